#include "nucleo/colecoes/Linhas.h"

#include "nucleo/colecoes/Cresceu.h"
#include "nucleo/modelo/Linha.h"
