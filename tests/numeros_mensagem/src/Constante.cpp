#include <cstdint>

#include "nucleo/mensagens/Erros.h"

// A number under a name that is not the catalogue's: refused where it is raised.
namespace {
constexpr uint16_t kFalhaLeitura = 292;
}  // namespace

void Recusa() { throw TErro(kFalhaLeitura); }
