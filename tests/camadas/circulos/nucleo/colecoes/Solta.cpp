#include "nucleo/colecoes/Solta.h"
