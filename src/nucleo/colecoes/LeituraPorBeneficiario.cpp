/*
 * Serves the rows of one ordered statement beneficiary by beneficiary: Posiciona reruns the
 * statement only when asked for a key before the last one (or when it is closed), then skips rows
 * whose key compares lower; Corresponde and Proximo then step through the matching rows.
 */
#include "nucleo/colecoes/LeituraPorBeneficiario.h"

#include "plataforma/bd/Campo.h"

LeituraPorBeneficiario::LeituraPorBeneficiario(QString colunaTipo, QString colunaNumero)
    : m_colunaTipo(std::move(colunaTipo)), m_colunaNumero(std::move(colunaNumero)) {}

int LeituraPorBeneficiario::Compara(const QString& tipo, const QString& numero) const {
  if (!m_colunaTipo.isEmpty()) {
    const int t = m_consulta.campo(m_colunaTipo).texto().trimmed().compare(tipo);
    if (t != 0) return t;
  }
  // Numbers of one kind have one length: text order is number order, as the statement sorts them.
  return m_consulta.campo(m_colunaNumero).texto().trimmed().compare(numero);
}

bool LeituraPorBeneficiario::Posiciona(const QString& tipo, const QString& numero) {
  const QString t = m_colunaTipo.isEmpty() ? QString() : tipo;
  // With no kind column `t` is empty on both sides, so only numbers decide: positioned at number
  // "500", asking for "300" reruns the statement, while "700" keeps reading forward.
  const bool volta = m_posicionada && (t < m_tipo || (t == m_tipo && numero < m_numero));
  if (volta || !m_consulta.aberta()) {
    m_consulta.fecha();
    m_consulta.abre();
  }
  m_tipo = t;
  m_numero = numero;
  m_posicionada = true;
  while (!m_consulta.eof() && Compara(m_tipo, m_numero) < 0) m_consulta.proximo();
  return Corresponde();
}

bool LeituraPorBeneficiario::Corresponde() const {
  return m_posicionada && m_consulta.aberta() && !m_consulta.eof() && Compara(m_tipo, m_numero) == 0;
}

void LeituraPorBeneficiario::Proximo() { m_consulta.proximo(); }

// Clearing the flag keeps Corresponde false and makes the next Posiciona reopen the closed
// statement.
void LeituraPorBeneficiario::Fecha() {
  m_consulta.fecha();
  m_posicionada = false;
}
