/*
 * Keeps thirteen monthly amounts and a total that observes months 1 to 12, so writing a month
 * refreshes the total while month 13 stays outside it. The zero tests and the changed marks cover
 * the months and the total together.
 */
#include "nucleo/valores/SerieMensal.h"

TSerieMensal::TSerieMensal() {
  for (int mes = 1; mes <= 12; ++mes) m_total.AdicionaSomando(Mes(mes));
}

void TSerieMensal::Zera() {
  for (TMonetario& m : m_meses) m.SetValorMonetario(Valor());
}

void TSerieMensal::CopiaPara(TSerieMensal& destino) const {
  for (int i = 0; i < kMeses; ++i) destino.m_meses[i].SetValorMonetario(m_meses[i].GetValorMonetario());
}

bool TSerieMensal::EstaVazia() const {
  for (const TMonetario& m : m_meses)
    if (!m.EhZero()) return false;
  return true;
}

// Months 1 to 12 are judged only through their total.
bool TSerieMensal::SemValor() const { return Mes(13).EhZero() && m_total.EhZero(); }

void TSerieMensal::SetModificado(bool modificado) {
  for (TMonetario& m : m_meses) m.SetModificado(modificado);
  m_total.SetModificado(modificado);
}

bool TSerieMensal::TotalOuDecimoModificado() const { return m_total.GetModificado() || Mes(13).GetModificado(); }
