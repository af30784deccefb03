/*
 * Adds one monthly deposit series to the taxable series. The base operations reach it through the
 * overrides, and its month 13 and its total count toward the changed mark.
 */
#pragma once

#include "nucleo/valores/RendimentosTributaveis.h"

// The taxable series under suspended exigibility, plus the judicial deposits (VL_DEPOSITO_).
class TSubJudice : public TRendimentosTributaveis {
 public:
  TMonetario& GetDeposito(int mes) { return m_depositos.Mes(mes); }
  TMonetarioTotal& GetTotalDeposito() { return m_depositos.Total(); }
  const TSerieMensal& GetDepositos() const { return m_depositos; }
  TSerieMensal& GetDepositos() { return m_depositos; }

  void ZeraDepositos() { m_depositos.Zera(); }
  void ZeraValores() override;
  // Not virtual: through a TRendimentosTributaveis reference only the taxable series are copied.
  void CopiaPara(TSubJudice& destino) const;
  bool SemDeposito() const { return m_depositos.SemValor(); }

  void SetModificado(bool modificado) override;
  bool GetModificado() const override;

 private:
  TSerieMensal m_depositos;
};
