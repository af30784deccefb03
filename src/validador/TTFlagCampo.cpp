/*
 * Keeps each line's rejected warning-field positions as rows in line order, and reads them back
 * with a forward-only cursor or with a binary search.
 */
#include "validador/TTFlagCampo.h"

#include <algorithm>

void TTFlagCampo::GravaLinha(int64_t linha) {
  // An empty list adds no row, so Quantidade counts only lines that have positions.
  if (!m_atual.empty()) m_linhas.push_back({linha, m_atual});
}

const TTFlagCampo::Campos& TTFlagCampo::CamposDaLinha(int64_t linha) {
  while (m_cursor < m_linhas.size() && m_linhas[m_cursor].linha < linha) ++m_cursor;
  if (m_cursor < m_linhas.size() && m_linhas[m_cursor].linha == linha) return m_linhas[m_cursor++].campos;
  return m_vazia;
}

const TTFlagCampo::Campos* TTFlagCampo::CamposGravados(int64_t linha) const {
  // The binary search relies on rows having been appended in rising line order.
  const auto it = std::lower_bound(m_linhas.begin(), m_linhas.end(), linha,
                                   [](const Linha& l, int64_t procurada) { return l.linha < procurada; });
  return it != m_linhas.end() && it->linha == linha ? &it->campos : nullptr;
}

void TTFlagCampo::Limpa() {
  m_atual.clear();
  m_linhas.clear();
  m_cursor = 0;
}
