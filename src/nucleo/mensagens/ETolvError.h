#pragma once

#include "nucleo/mensagens/Erros.h"

// A bad value of a declaration's header.
TOLV_ERRO_DERIVADO(ETolvError)
