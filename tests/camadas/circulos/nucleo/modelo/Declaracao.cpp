#include "nucleo/modelo/Declaracao.h"

#include "nucleo/colecoes/Linhas.h"
#include "nucleo/colecoes/Solta.h"
