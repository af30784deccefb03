#include "plataforma/lista/Lista.h"

#include "plataforma/lista/Item.h"
