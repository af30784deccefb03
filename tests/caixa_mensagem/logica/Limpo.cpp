// Names the box only in a comment: "controles/CaixaMensagem.h".
#include "nucleo/mensagens/TiposMensagem.h"
