#pragma once

#include "nucleo/valores/TotalVivo.h"
#include "secoes/TMeses.h"

// A live total of observed month counts (TTotalVivo).
class TMesesTotal : public TTotalVivo<TMeses> {};
