#pragma once

#include <QString>

#include <vector>

namespace bd {
class Conexao;
class Consulta;
}  // namespace bd

// One declaration of the index as the lists of declarations show it.
struct LinhaDeclaracao {
  int chave = 0;
  QString tipo;        // IN_PF_PJ: "1" person, "2" company
  QString numeroBase;  // NR_PF_PJ, without check digits
  QString nome;
  QString ano;
  QString arquivo;     // ARQUIVO, when the query reads it
  // The number with its check digits, formatted.
  QString CpfCnpj() const;
};

// The declarations the index lists, in the order of type and number.
namespace DeclaracoesIndice {

// Beginnings of the number, the name (any letter case) and the year; an empty one filters nothing.
struct Filtro {
  QString numero;
  QString nome;
  QString ano;
};

// Reads every row of the open query (columns TOLV_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA,
// and ARQUIVO when it has it).
std::vector<LinhaDeclaracao> Le(bd::Consulta& consulta);
// The declarations that match, each with its file's name when comArquivo; in a read-only
// transaction of its own. Throws bd::ErroBanco.
std::vector<LinhaDeclaracao> Lista(bd::Conexao& indice, const Filtro& filtro = {}, bool comArquivo = false);

// The companies' declarations of calendar years after 2004, those whose events can be changed; in
// a transaction of its own. Throws bd::ErroBanco.
std::vector<LinhaDeclaracao> EmpresasAlteraveis(bd::Conexao& indice);

}  // namespace DeclaracoesIndice
