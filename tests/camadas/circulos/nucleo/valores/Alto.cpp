#include "nucleo/valores/Alto.h"

#include "nucleo/valores/Baixo.h"
