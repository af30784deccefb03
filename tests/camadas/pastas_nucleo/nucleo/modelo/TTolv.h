#pragma once
// Fixture: the declaration and its collections share a floor and may include each other.
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/valores/Valor.h"
#include "nucleo/mensagens/Erros.h"
