#pragma once

// A box brought back into one of nucleo's folders is the box all the same.
#include "nucleo/ganchos/CaixaMensagem.h"
