/*
 * Checks and stores the free-text nature. Valida accepts an empty text. Otherwise it refuses a
 * text shorter than 4 or longer than 50 characters, any '|', a run of more than three equal
 * characters, and any punctuation mark repeated in a row. After upper-casing, a text must also
 * hold at least one letter from A to Z. SetValor stores the text before checking and throws on a
 * refusal; CarregaValor and Limpar notify without checking.
 */
#include "secoes/TNaturezaRra.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

namespace {
constexpr int kMinimo = 4;
constexpr int kMaximo = 50;

bool pontuacao(QChar c) {
  return c == u',' || c == u'-' || c == u'.' || c == u'/' || c == u':' || c == u';';
}
}  // namespace

uint16_t TNaturezaRra::Valida(const QString& texto) {
  if (texto.isEmpty()) return 0;
  if (texto.size() > kMaximo || texto.size() < kMinimo) return Mensagens::kNaturezaRraInvalida;
  bool temLetra = false;
  QChar anterior;
  int sequencia = 0;
  for (QChar original : texto) {
    // Character by character, so that the length judged above is the length scanned.
    const QChar c = original.toUpper();
    if (c == u'|') return Mensagens::kNaturezaRraInvalida;
    // A blank neither starts nor breaks a run.
    if (c == u' ') continue;
    // Blanks are skipped and do not reset the run, so "AA AA" counts four A's in a row and is
    // refused.
    sequencia = (sequencia > 0 && c == anterior) ? sequencia + 1 : 1;
    anterior = c;
    if (sequencia > 3) return Mensagens::kNaturezaRraInvalida;
    if (sequencia > 1 && pontuacao(c)) return Mensagens::kNaturezaRraInvalida;
    if (c >= u'A' && c <= u'Z') temLetra = true;
  }
  return temLetra ? 0 : Mensagens::kNaturezaRraInvalida;
}

void TNaturezaRra::SetValor(const QString& texto) {
  m_texto = texto;
  if (const uint16_t codigo = ValidaNatureza()) throw TErro(codigo, texto);
  CarregaValor(texto);
}

void TNaturezaRra::CarregaValor(const QString& texto) {
  m_texto = texto;
  NotificaAlteracao();
}

void TNaturezaRra::Limpar() {
  m_texto.clear();
  NotificaAlteracao();
}
