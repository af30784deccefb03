/*
 * Holds two monthly series of amounts, each with its total, and hands out references into them so
 * callers edit months and totals in place. The object cannot be copied or assigned, so moving
 * values between objects goes through CopiaPara. Its change flag combines its own latched flag
 * with what the series report. The error list is kept only as a raw pointer.
 */
#pragma once

#include "nucleo/valores/SerieMensal.h"

class TErros;

// Tax compensated by judicial decision, of the calendar year (VL_ANOATUAL_) and of previous
// years (VL_ANOANTERIOR_).
class TCompensacao {
 public:
  TCompensacao() = default;
  TCompensacao(const TCompensacao&) = delete;
  TCompensacao& operator=(const TCompensacao&) = delete;

  TMonetario& GetAnoAtual(int mes) { return m_anoAtual.Mes(mes); }
  TMonetario& GetAnoAnterior(int mes) { return m_anoAnterior.Mes(mes); }
  TMonetarioTotal& GetTotalAnoAtual() { return m_anoAtual.Total(); }
  TMonetarioTotal& GetTotalAnoAnterior() { return m_anoAnterior.Total(); }
  const TSerieMensal& GetSerieAnoAtual() const { return m_anoAtual; }
  const TSerieMensal& GetSerieAnoAnterior() const { return m_anoAnterior; }
  TSerieMensal& GetSerieAnoAtual() { return m_anoAtual; }
  TSerieMensal& GetSerieAnoAnterior() { return m_anoAnterior; }

  void CopiaPara(TCompensacao& destino) const;
  void ZeraAnoAtual() { m_anoAtual.Zera(); }
  void ZeraAnoAnterior() { m_anoAnterior.Zera(); }
  void ZeraValores();
  // Emptiness uses the series' EstaVazia while the Sem… queries use SemValor; the two tests are
  // different and not interchangeable.
  bool EstaVazio() const { return m_anoAtual.EstaVazia() && m_anoAnterior.EstaVazia(); }
  bool SemAnoAtual() const { return m_anoAtual.SemValor(); }
  bool SemAnoAnterior() const { return m_anoAnterior.SemValor(); }

  void SetErros(TErros* erros) { m_erros = erros; }
  void SetModificado(bool modificado);
  bool GetModificado() const;

 private:
  TSerieMensal m_anoAtual;
  TSerieMensal m_anoAnterior;
  TErros* m_erros = nullptr;
  // Mutable so that the const GetModificado can latch a change it detects in either series.
  mutable bool m_modificado = false;
};
