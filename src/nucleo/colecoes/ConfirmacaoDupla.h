#pragma once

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
// file and the number of its transaction); the declaration's transaction is prepared with that mark
// as the description the engine keeps beside it, and its file is synchronised (the import writes
// with the engine's forced writes off); the index's commits, keeping its side and the mark at once;
// then the declaration's commits. A stop after the prepare leaves the declaration's transaction in
// limbo, holding its rows: the next attachment of that database ends it by what the index says
// (InstalaDecisao), committed when the index kept the mark and rolled back when not, so that both
// hold the header before or both the header after. The mark is found by the description, or by the
// transaction's number where a commit that failed half-way took the description with it. One found
// in limbo that the index does not know (left by an earlier build) has no decision recorded: it is
// rolled back, the declaration keeping what it held before it.
class ConfirmacaoDupla {
 public:
  // Moments of a header's save where a test stops the process as a kill would, or makes what
  // follows fail. A number change (MudancaNomeBanco) first gives the declaration's file its new name: where
  // the disk cannot give a file a second name, the record of the change is on the disk and the file
  // not yet renamed (RegistroNome); then the file has its new name, beside the old one or in its
  // place (NomeNovo). Then the declaration's side is prepared and on the disk (the index commits
  // next), the index committed (the declaration commits next: a seam that throws bd::ErroBanco here
  // stands for that commit failing), and that failed commit let go with its attachment, about to be
  // completed by attaching the declaration again (throwing here stands for that failing too). Where
  // the declaration attached again does not hold the header, the two moments come again for the
  // commit that gives it the header the index kept. Last, a number change decided, the name the
  // index does not list still there (NomeDecidido). Apart, the put-back of a copy an import kept
  // aside (ImportacaoInacabada): the index has taken back the header the copy holds, and the copy is
  // not yet in the declaration's place (CabecalhoDevolvido; throwing here stands for the rename
  // failing).
  enum class Momento {
    RegistroNome, NomeNovo, DeclaracaoPreparada, IndiceConfirmado, Conclusao, NomeDecidido, CabecalhoDevolvido
  };
  static void DefineParada(std::function<void(Momento)> parada);
  // Where the work reaches a moment: the seam installed, if any, runs.
  static void Chega(Momento momento);

  // Which side kept nothing, or what is left to complete.
  enum class Falha {
    Nenhuma,     // both sides kept
    Indice,      // the index refused (its mark or its commit): nothing kept, both rolled back
    Declaracao,  // the declaration refused its prepare or its file could not reach the disk:
                 // nothing kept, both rolled back
    Conclusao,   // kept: the index committed, but the declaration's side could not be committed,
                 // nor completed at once by attaching the declaration again and, where the
                 // declaration does not show the header stored, by giving it the header the index
                 // kept; left to its next attachment (the caller's connection is left detached when
                 // a commit failed)
  };
  struct Resultado {
    Falha falha = Falha::Nenhuma;
    QString mensagem;  // the engine's (or the system's) text of what failed
    bool guardado() const { return falha == Falha::Nenhuma || falha == Falha::Conclusao; }
  };
  // Keeps what `declaracao` and `indice` hold as one change: `declaracao` is on `conexaoDeclaracao`,
  // the declaration's database, and `indice` on `conexaoIndice`. Raises nothing for a refusal of
  // either database: the answer says which. When the declaration's own commit fails, its connection
  // is let go and attached again (what else it held is rolled back), and success is answered only
  // once the declaration holds the header stored: the one the failed commit wrote or, where the
  // decision rolled that back (its mark gone), the one the index kept, given in a commit of two
  // phases of its own.
  static Resultado Confirma(bd::Transacao& declaracao, bd::Conexao& conexaoDeclaracao, bd::Conexao& conexaoIndice,
                            bd::Transacao& indice);

  // Makes every attachment of this process end what a stop left in limbo by the decision above, and
  // take a declaration's file under the second name a number change gives it until the index decides
  // (MudancaNomeBanco::ParDaTroca; any other second name is refused). Every program runs it first
  // thing in its main, before anything attaches a database.
  static void InstalaDecisao();
  // Ends, in the database file, what a stop left in limbo: the file is attached and let go. False,
  // with the reason, when it could not be attached.
  static bool Encerra(const QString& arquivo, QString* erro = nullptr);
  // The marks of a declaration's file dropped, in the index's transaction: its database is being put
  // back from a copy made before the commits they record, and numbers its transactions as before them
  // (a mark left would decide a later transaction of the same number). Nothing when the index keeps no
  // marks. Throws bd::ErroBanco.
  static void Esquece(bd::Transacao& indice, const QString& arquivo);
  // The marks of one index database into another (where the rows of an index are copied into
  // another one); nothing when the first has none.
  static void CopiaMarcas(bd::Transacao& de, bd::Conexao& conexaoPara, bd::Transacao& para);
};
