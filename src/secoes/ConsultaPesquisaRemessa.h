#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "plataforma/bd/Dado.h"

namespace bd {
class Conexao;
class Consulta;
class Transacao;
}  // namespace bd

// What the payments-abroad search looks for; an empty criterion restricts nothing.
struct CriteriosPesquisaRemessa {
  QString tipoBeneficiario;  // "1" person, "2" company
  std::optional<int> pais;
  QString nif;   // the start of the NIF, as stored
  QString ni;    // the start of the CPF or CNPJ, with or without its separators
  QString nome;  // the start of the name, as stored
};

// The condition of the search with its parameters; every typed text goes in as a parameter.
struct FiltroPesquisaRemessa {
  QString condicao;
  QList<QPair<QString, bd::Dado>> parametros;
};

// One beneficiary found, as the search lists it.
struct LinhaPesquisaRemessa {
  int id = 0;     // TREM_ID
  QString tipo;   // "Pessoa Física" or "Pessoa Jurídica"
  QString pais;
  QString nif;
  QString ni;     // with its check digits, formatted
  QString nome;
};

// The search behind TfrmPesquisarRemessa, in a read-only transaction of its own on the
// declaration's connection. The rows are read as they are asked for, from a cursor kept open, in
// the database's order. Confirma ends the read; the destructor only rolls it back.
class ConsultaPesquisaRemessa {
 public:
  explicit ConsultaPesquisaRemessa(bd::Conexao& conexao);
  ~ConsultaPesquisaRemessa();

  // The condition for the criteria. A Brazilian number is found whether it was stored whole or
  // as its base without check digits: a typed number longer than a base also matches the base
  // whose check digits continue it.
  static FiltroPesquisaRemessa MontaFiltro(const CriteriosPesquisaRemessa& criterios);

  // Runs the search; raises bd::ErroBanco.
  void Executa(const CriteriosPesquisaRemessa& criterios);
  // Reads up to `maximo` more rows into `linhas`; false once the last row was read.
  bool Le(int maximo, std::vector<LinhaPesquisaRemessa>& linhas);
  bool Terminada() const { return m_terminada; }
  // Closes the cursor and commits the read: a read transaction held open would keep old row
  // versions alive.
  void Confirma();

 private:
  std::unique_ptr<bd::Transacao> m_transacao;
  std::unique_ptr<bd::Consulta> m_consulta;
  bool m_terminada = true;
};
