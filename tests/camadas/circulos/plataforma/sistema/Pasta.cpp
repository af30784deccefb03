#include "plataforma/sistema/Pasta.h"
