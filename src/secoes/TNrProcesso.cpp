/*
 * Validates and stores a process number. Valida checks, in this order: presence (unless optional),
 * at most 20 characters, only plain ASCII letters and digits, and no more letters than digits.
 * SetValor keeps a refused number and throws; CarregaValor and Limpar notify.
 */
#include "secoes/TNrProcesso.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

namespace {
constexpr int kMaximo = 20;
}  // namespace

uint16_t TNrProcesso::Valida(const QString& numero, bool opcional) {
  if (numero.isEmpty() && !opcional) return Mensagens::kProcessoObrigatorio;
  if (numero.size() > kMaximo) return Mensagens::kProcessoInvalido;
  if (numero.isEmpty()) return 0;
  int letras = 0;
  int digitos = 0;
  for (QChar c : numero) {
    if (c >= u'0' && c <= u'9')
      ++digitos;
    else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
      ++letras;
    else
      return Mensagens::kCaracteresProcesso;
  }
  // Ties pass: "A1" gives 0, "AB1" gives kSomenteLetras.
  return letras > digitos ? Mensagens::kSomenteLetras : 0;
}

void TNrProcesso::SetValor(const QString& texto) {
  m_numero = texto;
  if (const uint16_t codigo = ValidaProcesso()) throw TErro(codigo, texto);
  CarregaValor(texto);
}

void TNrProcesso::CarregaValor(const QString& texto) {
  m_numero = texto;
  NotificaAlteracao();
}

void TNrProcesso::Limpar() {
  m_numero.clear();
  NotificaAlteracao();
}
