#pragma once

// The kinds of a message and the answers of the box, in the program's message-box numbering; apart
// from the box itself so that the cores can name them without reaching it.
namespace TipoMensagem {
inline constexpr int Aviso = 0;
inline constexpr int Erro = 1;
inline constexpr int Informacao = 2;
inline constexpr int Confirmacao = 3;
}  // namespace TipoMensagem

namespace ResultadoMensagem {
inline constexpr int Nenhum = 0;
inline constexpr int Ok = 1;
inline constexpr int Sim = 6;
inline constexpr int Nao = 7;
}  // namespace ResultadoMensagem

// The caption and the flags (Windows message-box numbering) that a message of a kind is shown
// with: 0 "Aviso" 64, 1 "Erro" 16, 2 "Informação" 64, any other "Confirmação" 36.
namespace TipoMensagem {
inline const char16_t* Titulo(int tipo) {
  switch (tipo) {
    case Aviso: return u"Aviso";
    case Erro: return u"Erro";
    case Informacao: return u"Informação";
    default: return u"Confirmação";
  }
}
inline int Flags(int tipo) {
  switch (tipo) {
    case Aviso:
    case Informacao: return 64;
    case Erro: return 16;
    default: return 36;
  }
}
}  // namespace TipoMensagem
