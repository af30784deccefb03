#pragma once

#include "suporte/VigiaTextos.h"

namespace relatorios_teste {

// Included by one file of a test program: every report its tests draw is watched, and a text
// wider than its box fails the running test.
inline testing::Environment* const kAmbienteTextos = testing::AddGlobalTestEnvironment(new AmbienteTextos);

}  // namespace relatorios_teste
