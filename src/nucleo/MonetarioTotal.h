#pragma once

#include "nucleo/Monetario.h"
#include "nucleo/TotalVivo.h"

// A live total of observed amounts (TTotalVivo).
class TMonetarioTotal : public TTotalVivo<TMonetario> {
 public:
  // Validates the text and stores nothing.
  void SetValor(const QString& texto) override;
};
