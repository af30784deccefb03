/*
 * Applies each copy, clear and change-flag operation to the current-year and previous-year series
 * together.
 */
#include "nucleo/valores/Compensacao.h"

void TCompensacao::CopiaPara(TCompensacao& destino) const {
  m_anoAtual.CopiaPara(destino.m_anoAtual);
  m_anoAnterior.CopiaPara(destino.m_anoAnterior);
}

void TCompensacao::ZeraValores() {
  ZeraAnoAtual();
  ZeraAnoAnterior();
}

void TCompensacao::SetModificado(bool modificado) {
  m_anoAtual.SetModificado(modificado);
  m_anoAnterior.SetModificado(modificado);
  m_modificado = modificado;
}

bool TCompensacao::GetModificado() const {
  // The series are asked only while the flag is false; a true answer is latched into the mutable
  // flag and stays until SetModificado(false) clears it.
  if (!m_modificado)
    m_modificado = m_anoAtual.TotalOuDecimoModificado() || m_anoAnterior.TotalOuDecimoModificado();
  return m_modificado;
}
