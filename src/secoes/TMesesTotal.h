#pragma once

#include "nucleo/TotalVivo.h"
#include "secoes/TMeses.h"

// A live total of observed month counts (TTotalVivo).
class TMesesTotal : public TTotalVivo<TMeses> {};
