/*
 * Builds the table from message code to text at compile time by expanding the catalogue entries
 * and placing each text at its code's index, so the order of the entries does not matter. texto
 * reads that table and gives an empty string for a code below 0 or from kQuantidade up.
 */
#include "nucleo/mensagens/Mensagens.h"

#include <array>

namespace {

// The texts indexed by code, whatever the order of the list.
constexpr std::array<const char16_t*, Mensagens::kQuantidade> MontaTextos() {
  struct Item {
    uint16_t codigo;
    const char16_t* texto;
  };
  constexpr Item kItens[] = {
#define MENSAGEM(nome, codigo, texto) {codigo, texto},
#include "nucleo/mensagens/Mensagens.inc"
#undef MENSAGEM
  };
  std::array<const char16_t*, Mensagens::kQuantidade> textos{};
  for (const Item& item : kItens) textos[item.codigo] = item.texto;
  return textos;
}

constexpr std::array<const char16_t*, Mensagens::kQuantidade> kTextos = MontaTextos();

}  // namespace

namespace Mensagens {

QString texto(int codigo) {
  if (codigo < 0 || codigo >= kQuantidade) return {};
  return QString::fromUtf16(kTextos[codigo]);
}

}  // namespace Mensagens
