#include "nucleo/colecoes/Cresceu.h"

#include "nucleo/modelo/Declaracao.h"
