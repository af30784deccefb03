#include "nucleo/mensagens/Erros.h"

// A call spread over lines: refused all the same.
void Recusa(const QString& texto) {
  throw ETolvError(
      292,
      texto);
}
