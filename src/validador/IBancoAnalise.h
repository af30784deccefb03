#pragma once

#include "nucleo/colecoes/SomasDeclaracao.h"

// Which database the analysis works on: the template while the declarant is not known, then the
// declarant's own database when the declaration exists. The import run implements it over the
// shared declaration connection; an analysis without it reads reference data from wherever the
// collections already look.
class IBancoAnalise {
 public:
  virtual ~IBancoAnalise() = default;
  virtual void ConectaModelo() = 0;
  virtual void AbreBanco() = 0;
  virtual void FechaBanco() = 0;
  // The sums the declaration being imported into holds already; none for a new one.
  virtual SomasDeclaracao SomasArmazenadas() { return {}; }
  // The parts of a person's income statement that its stored lines add up to (the CPF's base).
  virtual SomasDeclaracao::ParcelasQuadros QuadrosArmazenados(const QString& cpf, const SomasDeclaracao::Regime& regime) {
    (void)cpf;
    (void)regime;
    return {};
  }
};
