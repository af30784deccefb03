// Fixture: a collection knows its declaration, but not a folder left out of the order.
#include "nucleo/modelo/TTolv.h"
#include "../valores/Valor.h"
#include "nucleo/sobra/Solta.h"
