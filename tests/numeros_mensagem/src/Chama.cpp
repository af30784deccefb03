#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

// Bare numbers where a message is raised or formatted: refused.
void Recusa(const QString& texto) { throw TErro(292, texto); }
QString Formata() { return TErro::FormataMensagem(35, {}); }

// The catalogue's names, and numbers that are no message: left alone.
void Aceita(const QString& texto) { throw TErro(Mensagens::kNenhumRegistro, texto); }
QString Texto() { return TErro::TextoMensagem(Mensagens::kCpfInvalido) + QString::number(35); }
