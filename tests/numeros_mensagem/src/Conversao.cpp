#include <cstdint>

#include "nucleo/mensagens/Erros.h"

// A number converted or in brackets: refused.
void Recusa() { throw TErro(uint16_t(292)); }
QString Texto() { return TErro::TextoMensagem((35)); }
