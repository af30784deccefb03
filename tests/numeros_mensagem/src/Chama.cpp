#include "nucleo/mensagens/Erros.h"

// Bare numbers where a message is raised or formatted: refused.
void Recusa(const QString& texto) { throw TErro(292, texto); }
QString Formata() { return TErro::FormataMensagem(35, {}); }
