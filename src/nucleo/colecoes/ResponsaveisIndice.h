#pragma once

#include <QString>

#include <vector>

#include "nucleo/colecoes/LinhaTolvs.h"

namespace bd {
class Conexao;
}

// A person responsible for declarations as the index keeps them for the header's choice list.
struct LinhaResponsavel {
  QString nrPf;  // the CPF's first nine digits
  QString cpf;   // formatted, with its check digits
  // Its row: the name as stored, every other text without surrounding blanks.
  LinhaTolvs linha;
  QString Nome() const { return linha.Texto(LinhaTolvs::kNmResp); }
};

// Every person of the index, in the order of the CPF. Throws bd::ErroBanco.
std::vector<LinhaResponsavel> ListaResponsaveis(bd::Conexao& indice);
