/*
 * Shows the message "x" with caption "Aviso" and flags 64 through the controls' box.
 */
#include "nucleo/Avisa.h"

#include "controles/CaixaMensagem.h"

void Avisa() { MostraMensagem("x", "Aviso", 64); }
