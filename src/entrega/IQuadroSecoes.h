#pragma once

#include <QString>

#include "nucleo/modelo/IQuadroVerificacao.h"

// What the section checks write into the verification run's result list and ask of the run,
// beyond what the annex checks do (IQuadroVerificacao). The run (TVerificacaoPendencias)
// implements it; the checks know only this.
class IQuadroSecoes : public IQuadroVerificacao {
 public:
  // The header rows of the sections.
  virtual void IncluiTituloRemessa() = 0;
  virtual void IncluiBeneficiarioRemessa(const QString& nome) = 0;
  virtual void IncluiCabecalhoPlanoSaude(const QString& ni) = 0;
  // 1 the declarant's accumulated income, 2 the court's.
  virtual void IncluiTituloRra(int tipo) = 0;
  virtual void IncluiBeneficiarioRra(const QString& texto) = 0;
  // Lets pending events run between items (the stop button, the repaints).
  virtual void ProcessaEventos() = 0;
  virtual int GetNumErros() const = 0;
  virtual void SetOcioso(bool ocioso) = 0;
};
