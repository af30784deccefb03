/*
 * Checks typed text against the cap of an amount and stores nothing.
 */
#include "nucleo/valores/MonetarioTotal.h"

void TMonetarioTotal::SetValor(const QString& texto) {
  if (const auto valor = InterpretaTexto(texto)) VerificaLimite(*valor);
}
