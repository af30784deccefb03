#include "plataforma/sistema/Abertura.h"

#include "Pasta.h"
