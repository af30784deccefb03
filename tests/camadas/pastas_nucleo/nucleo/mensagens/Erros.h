#pragma once
// Fixture: the lowest floor reaches up into the values.
#include <QString>
#include "Pendencia.h"
#include "nucleo/valores/Valor.h"
