/*
 * Stores the text untouched and only raises the changed mark.
 */
#include "nucleo/valores/TextoMarcado.h"

void TTextoMarcado::SetValor(const QString& texto) {
  m_texto = texto;
  SetModificado(true);
}
