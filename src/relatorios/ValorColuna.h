#pragma once

#include "nucleo/valores/Valor.h"
#include "plataforma/bd/Campo.h"

// An amount column read exactly (an empty one reads as zero).
inline Valor ValorColuna(const bd::Campo& campo) { return Valor::deDezMilesimos(campo.dezMilesimos()); }
