/*
 * An empty class whose header includes Erro.h; Erro's source then includes Pasta.h.
 */
#pragma once

#include "plataforma/sistema/Erro.h"

class Abertura {};
