// Every report drawn by this program's tests: no text wider than its box.
#include "suporte/AmbienteTextos.h"
