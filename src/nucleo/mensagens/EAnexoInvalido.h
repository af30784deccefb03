#pragma once

#include "nucleo/mensagens/Erros.h"

// A bad identification or lawyer of a fund, club or process annex.
TOLV_ERRO_DERIVADO(EAnexoInvalido)
