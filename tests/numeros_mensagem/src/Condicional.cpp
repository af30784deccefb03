#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

// A branch of a conditional that is a number: refused.
void Recusa(bool vazio) { throw TErro(vazio ? Mensagens::kNenhumRegistro : 35); }
