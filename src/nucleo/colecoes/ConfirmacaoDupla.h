#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd

// The commit that keeps a declaration's header in the index and in the declaration's database
// together, both or neither, wherever the process stops.
//
// The index's transaction takes a new mark (a row of CONFIRMACOES_CABECALHO with the declaration's
// file); the declaration's transaction is prepared with that mark as the description the engine
// keeps beside it; the index's commits, keeping its side and the mark at once; then the
// declaration's commits. A stop after the prepare leaves the declaration's transaction in limbo,
// holding its rows: the next attachment of that database ends it by what the index says
// (InstalaDecisao), committed when the index kept the mark and rolled back when not, so that both
// hold the header before or both the header after. One found in limbo without this program's mark
// (left by an earlier build) has no decision recorded: it is rolled back, the declaration keeping
// what it held before it.
class ConfirmacaoDupla {
 public:
  // The moments between the two phases, where a test stops the process as a kill would.
  enum class Momento { DeclaracaoPreparada, IndiceConfirmado };
  static void DefineParada(std::function<void(Momento)> parada);

  // `declaracao` and `indice` hold the two sides of one change; `indice` is on `conexaoIndice` and
  // `arquivo` is the declaration's database.
  ConfirmacaoDupla(bd::Transacao& declaracao, bd::Conexao& conexaoIndice, bd::Transacao& indice, const QString& arquivo);

  // The steps, in this order; each raises bd::ErroBanco. After a failure of one of the first three
  // the caller rolls both transactions back. The last one that fails lets the declaration's
  // transaction go prepared: the index kept its side, and the next attachment of the database
  // commits it.
  void MarcaIndice();
  void PreparaDeclaracao();
  void ConfirmaIndice();
  void ConfirmaDeclaracao();

  // Makes every attachment of this process end what a stop left in limbo by the decision above.
  // Done by the first connection the collections make, and by whoever attaches a declaration on
  // its own; once is enough.
  static void InstalaDecisao();
  // Ends, in the database file, what a stop left in limbo: the file is attached and let go. False,
  // with the reason, when it could not be attached.
  static bool Encerra(const QString& arquivo, QString* erro = nullptr);
  // The marks of one index database into another (where the rows of an index are copied into
  // another one); nothing when the first has none.
  static void CopiaMarcas(bd::Transacao& de, bd::Conexao& conexaoPara, bd::Transacao& para);

 private:
  bd::Transacao& m_declaracao;
  bd::Conexao& m_conexaoIndice;
  bd::Transacao& m_indice;
  QString m_arquivo;
  QByteArray m_descricao;
};
