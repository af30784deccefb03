#include "VigiaTextos.h"

// Every report drawn by these tests: no text wider than its box.
namespace {
[[maybe_unused]] testing::Environment* const kAmbiente =
    testing::AddGlobalTestEnvironment(new relatorios_teste::AmbienteTextos);
}  // namespace
