#include "nucleo/mensagens/Pendencia.h"

// A finding's code is the second argument: a bare number there is refused.
void Acha(TErros& erros) { AdicionaPendencia<TErro>(erros, 292, {}, 1, {}, {}, 0); }
