#pragma once

#include "nucleo/Valor.h"
#include "plataforma/bd/Campo.h"

// An amount column read exactly (an empty one reads as zero).
inline Valor ValorColuna(const bd::Campo& campo) { return Valor::deDezMilesimos(campo.dezMilesimos()); }
