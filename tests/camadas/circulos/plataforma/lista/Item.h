/*
 * An empty class whose header includes Lista.h, while Lista's source includes Item.h.
 */
#pragma once

#include "plataforma/lista/Lista.h"

class Item {};
