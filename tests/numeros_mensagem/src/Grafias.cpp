#include "nucleo/mensagens/Erros.h"

// The first message, a suffix, another base: numbers all the same, refused.
void Recusa() { throw TErro(0); }
QString Texto() { return TErro::TextoMensagem(292u); }
bool Tem(const TErros& erros) { return erros.ContemCodigo(0x124); }
