#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace bd {
class Conexao;
}  // namespace bd

// The statement of the income-statement page's beneficiary search: the beneficiaries of the lines
// and of the accumulated-income items, filtered by the number and name criteria, in kind and
// number order. Typed values reach the database only as bound parameters, LIKE patterns included;
// the number and name conditions are ranges the beneficiaries' indexes answer.
struct PesquisaComprovante {
  // Number criteria: 0 complete (or none when empty), 1 start of a CPF, 2 start of a CNPJ, 3 persons
  // only, 4 companies only.
  enum CriterioNi { kCompleto, kInicioCpf, kInicioCnpj, kSomentePF, kSomentePJ };
  // Name criteria: 0 exactly the name, 1 the start of the name, 2 the first word at the start
  // (and the others after it), 3 every word anywhere, in the typed order.
  enum CriterioNome { kIgual, kInicio, kPrimeiraPalavra, kTodasPalavras };

  // A beneficiary found, as the search lists it.
  struct Achado {
    QString tipo;    // IN_PF_PJ: "1" person, "2" company
    QString numero;  // NR_PF_PJ, without check digits
    QString nome;    // as stored
    // The number with its check digits, formatted.
    QString CpfCnpj() const;
  };

  QString sql;
  std::vector<std::pair<QString, QString>> parametros;

  // A complete number must be a valid CPF or CNPJ: its validation error is raised and no
  // statement is made.
  static PesquisaComprovante Monta(int criterioNi, const QString& ni, int criterioNome, const QString& nome);

  // The beneficiaries the statement finds on the declaration's database, in a read-only
  // transaction of its own. Throws bd::ErroBanco.
  std::vector<Achado> Le(bd::Conexao& banco) const;
};
