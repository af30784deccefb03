#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "logica/FiltroDeclaracoes.h"

class TColecao;
namespace bd {
class Consulta;
class Transacao;
}  // namespace bd

// The declarations a list shows, read in batches so that a list of thousands shows at once and
// its filters run in the database. The statement runs on the cursor's own transaction on the
// index connection ("read_committed", "rec_version", "nowait"), made on the first opening and
// kept while the cursor lives; it only reads, and its end rolls back.
class CursorDeclaracoes {
 public:
  struct Linha {
    int chave = 0;       // TOLV_DK
    QString tipo;        // IN_PF_PJ: "1" person, "2" company
    QString numero;      // NR_PF_PJ, without check digits
    QString nome;        // NM_NM_EMPR
    QString ano;         // AN_RETENCA
    QString arquivo;     // ARQUIVO
    int status = 0;      // IN_STATUS: 1 written, 2 transmitted
    QString cpfCnpj;     // the number with its check digits, formatted
  };

  explicit CursorDeclaracoes(TColecao& indice);
  ~CursorDeclaracoes();
  CursorDeclaracoes(const CursorDeclaracoes&) = delete;
  CursorDeclaracoes& operator=(const CursorDeclaracoes&) = delete;

  // Runs the list's statement with the clause, in place of the one before. False when it does
  // not open: the collection reports a failure to open (TColecao::TentaAbrirDataSet: it marks the
  // run failed); a statement that cannot be prepared leaves its message in `falha`.
  bool Abre(const FiltroDeclaracoes::Clausula& clausula, QString& falha);
  // Up to `quantas` rows more. A failure ends the reading: the rows read before it come back
  // and its message is left in `falha`.
  std::vector<Linha> Le(int quantas, QString& falha);
  // No rows left to read (or nothing open).
  bool Fim() const { return m_fim; }

 private:
  TColecao& m_indice;
  std::unique_ptr<bd::Transacao> m_transacao;
  std::unique_ptr<bd::Consulta> m_consulta;
  bool m_fim = true;
};
