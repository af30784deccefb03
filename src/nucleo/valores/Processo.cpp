/*
 * Stores free process text with a changed flag, and validates process numbers by their characters,
 * their balance of letters and digits, and their length.
 */
#include "nucleo/valores/Processo.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/UtilTexto.h"

namespace {

bool letra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
}  // namespace

void TTextoProcesso::SetValor(const QString& texto) {
  m_texto = texto;
  m_alterado = true;
}

int TProcesso::ValidaProcesso(const QString& texto, bool opcional) {
  if (texto.isEmpty()) return opcional ? 0 : Mensagens::kProcessoObrigatorio;
  // A text accepted by SomenteNumeros that is all zeros once trimmed and left-padded to twenty,
  // such as "000", is invalid.
  if (SomenteNumeros(texto) && Apara(texto).rightJustified(20, u'0') == QStringLiteral("00000000000000000000"))
    return Mensagens::kProcessoInvalido;
  int letras = 0;
  int digitos = 0;
  for (QChar c : texto) {
    if (letra(c))
      ++letras;
    else if (c >= u'0' && c <= u'9')
      ++digitos;
    else
      return Mensagens::kCaracteresProcesso;
  }
  if (letras > digitos) return Mensagens::kSomenteLetras;
  // Length is checked after the characters, so an overlong text with a stray symbol reports 173.
  if (texto.size() > 20) return Mensagens::kProcessoInvalido;
  return 0;
}
