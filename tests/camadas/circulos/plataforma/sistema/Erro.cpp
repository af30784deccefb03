#include "plataforma/sistema/Erro.h"

#include "plataforma/sistema/Pasta.h"
