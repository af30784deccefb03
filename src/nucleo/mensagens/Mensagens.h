#pragma once

#include <QString>

#include <cstdint>

// The catalogue of numbered messages, codes 0 to 316, each named once beside its text in
// Mensagens.inc: a caller names a message (Mensagens::kCpfInvalido), never its number, so a search
// for the name finds who shows it. The numbers are the program's own: message boxes, logs and help
// contexts show them. Read the texts through TErro: TErro::TextoMensagem gives a text as stored,
// TErro::FormataMensagem fills it.
namespace Mensagens {

#define MENSAGEM(nome, codigo, texto) inline constexpr uint16_t nome = codigo;
#include "nucleo/mensagens/Mensagens.inc"
#undef MENSAGEM

inline constexpr int kQuantidade = 317;

QString texto(int codigo);  // empty for a code outside the catalogue

}  // namespace Mensagens
