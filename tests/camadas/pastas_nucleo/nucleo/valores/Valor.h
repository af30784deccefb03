#pragma once
// Fixture: a value may read the findings below it, not the declaration above it.
#include "nucleo/mensagens/Erros.h"
#include "../modelo/TTolv.h"
#include "plataforma/bd/Consulta.h"
