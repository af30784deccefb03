#pragma once

#include <QString>

#include <vector>

namespace bd {
class Conexao;
}

// A state of the federation as the index lists it.
struct UfIndice {
  QString sigla;  // upper case
  QString nome;
};

// The states of the index's table, in its order. Throws bd::ErroBanco.
std::vector<UfIndice> ListaUfs(bd::Conexao& indice);
