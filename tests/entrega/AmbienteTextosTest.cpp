#include "suporte/VigiaTextos.h"

// Its own scope: the test programs are built several files to a unit.
namespace ambiente_textos_testes {

// Every report drawn by these tests: no text wider than its box.
namespace {
[[maybe_unused]] testing::Environment* const kAmbiente =
    testing::AddGlobalTestEnvironment(new relatorios_teste::AmbienteTextos);
}  // namespace

}  // namespace ambiente_textos_testes
