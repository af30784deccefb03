/*
 * An empty class whose header includes Abertura.h, which in turn includes Erro.h.
 */
#pragma once

#include "plataforma/sistema/Abertura.h"

class Pasta {};
