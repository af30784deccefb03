#include "nucleo/modelo/Linha.h"

#include "nucleo/modelo/Declaracao.h"
