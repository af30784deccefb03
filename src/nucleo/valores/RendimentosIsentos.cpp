/*
 * Groups six monthly series with four annual fields and resets, copies and tracks modification
 * across all of them. GetModificado caches its result in the mutable flag, and SetModificado sets
 * every member and the flag together.
 */
#include "nucleo/valores/RendimentosIsentos.h"

// This marks every member as not modified from the start.
TRendimentosIsentos::TRendimentosIsentos() { SetModificado(false); }

void TRendimentosIsentos::ZeraValores() {
  for (TSerieMensal& serie : m_series) serie.Zera();
  m_lucrosDividendos.Limpar();
  m_titularSocio.Limpar();
  m_outros.Limpar();
  m_especificarOutros.Limpar();
}

void TRendimentosIsentos::CopiaPara(TRendimentosIsentos& destino) const {
  for (int s = 0; s < kSeries; ++s) m_series[s].CopiaPara(destino.m_series[s]);
  // The destination's amounts go through SetValorMonetario, so its observers hear only of the
  // amounts that change.
  destino.m_outros.SetValorMonetario(m_outros.GetValorMonetario());
  destino.m_especificarOutros.SetValor(m_especificarOutros.GetValor());
  destino.m_titularSocio.SetValorMonetario(m_titularSocio.GetValorMonetario());
  destino.m_lucrosDividendos.SetValorMonetario(m_lucrosDividendos.GetValorMonetario());
}

bool TRendimentosIsentos::EstaVazio() const {
  for (const TSerieMensal& serie : m_series)
    if (!serie.EstaVazia()) return false;
  return true;
}

void TRendimentosIsentos::SetModificado(bool modificado) {
  for (TSerieMensal& serie : m_series) serie.SetModificado(modificado);
  m_lucrosDividendos.SetModificado(modificado);
  m_titularSocio.SetModificado(modificado);
  m_outros.SetModificado(modificado);
  m_especificarOutros.SetModificado(modificado);
  m_modificado = modificado;
}

bool TRendimentosIsentos::GetModificado() const {
  if (m_modificado) return true;
  for (const TSerieMensal& serie : m_series)
    if (serie.TotalOuDecimoModificado()) return m_modificado = true;
  // A false result is stored as well, so the flag holds the outcome of the last check.
  m_modificado = m_lucrosDividendos.GetModificado() || m_titularSocio.GetModificado() ||
                 m_outros.GetModificado() || m_especificarOutros.GetModificado();
  return m_modificado;
}
