#pragma once

#include "nucleo/CaixaMensagem.h"
