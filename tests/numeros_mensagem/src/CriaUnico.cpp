#include <memory>

#include "nucleo/mensagens/Erros.h"

// Made through std::make_unique: the code is the first argument all the same.
void Acha(TErros& erros) { erros.Adiciona(std::make_unique<ETolvError>(292, QString())); }
