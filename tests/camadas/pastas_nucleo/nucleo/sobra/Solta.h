#pragma once
// Fixture: a folder that the floors do not name, whatever it includes.
#include "nucleo/modelo/TTolv.h"
