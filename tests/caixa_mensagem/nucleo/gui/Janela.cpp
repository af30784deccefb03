// A window of the layer may show the box.
#include "controles/CaixaMensagem.h"
