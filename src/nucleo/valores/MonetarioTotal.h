#pragma once

#include "nucleo/valores/Monetario.h"
#include "nucleo/valores/TotalVivo.h"

// A live total of observed amounts (TTotalVivo).
class TMonetarioTotal : public TTotalVivo<TMonetario> {
 public:
  // Validates the text and stores nothing.
  void SetValor(const QString& texto) override;
};
