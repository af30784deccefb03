#include "nucleo/mensagens/Erros.h"

// Braces in place of brackets: refused.
TErro Faz(const QString& texto) { return TErro{292, texto}; }
