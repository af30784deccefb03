#pragma once

#include <QString>

#include <vector>

namespace bd {
class Conexao;
}

// A person responsible for declarations as the index keeps them for the header's choice list.
struct LinhaResponsavel {
  QString nrPf;  // the CPF's first nine digits
  QString cpf;   // formatted, with its check digits
  QString nome, ddd, telefone, ramal, fax, email;
};

// Every person of the index, in the order of the CPF. Throws bd::ErroBanco.
std::vector<LinhaResponsavel> ListaResponsaveis(bd::Conexao& indice);
