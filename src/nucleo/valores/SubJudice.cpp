/*
 * Each override first runs the taxable-series version, then does the same to the deposit series,
 * so zeroing, copying and the changed marks cover the deposits too.
 */
#include "nucleo/valores/SubJudice.h"

void TSubJudice::ZeraValores() {
  TRendimentosTributaveis::ZeraValores();
  ZeraDepositos();
}

void TSubJudice::CopiaPara(TSubJudice& destino) const {
  TRendimentosTributaveis::CopiaPara(destino);
  m_depositos.CopiaPara(destino.m_depositos);
}

void TSubJudice::SetModificado(bool modificado) {
  TRendimentosTributaveis::SetModificado(modificado);
  m_depositos.SetModificado(modificado);
}

bool TSubJudice::GetModificado() const {
  return TRendimentosTributaveis::GetModificado() || m_depositos.TotalOuDecimoModificado();
}
