#include "controles/TErroEdit.h"
#include "secoes/gui/ServicosEditor.h"

// Functions that hand a code on to where a message is shown or kept: a bare number refused there,
// the first message's among them.
void Recusa() { ServicosEditor::RecusaEntrada(0); }
void Guarda() { TErroEdit::GuardaErro(292); }
