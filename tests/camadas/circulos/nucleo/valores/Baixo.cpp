#include "nucleo/valores/Baixo.h"

#include "nucleo/valores/Alto.h"
