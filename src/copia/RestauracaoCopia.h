#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "copia/PastaTrabalho.h"
#include "plataforma/compressao/Descompressor.h"

class TErros;
class TTolv;

// The work of a restore, apart from its window. An archive is first extracted into a folder of
// the run's own in the data folder's TEMP (only this user may enter it, so nothing checked there
// can be swapped before it is put in place; TEMP reached from the data folder's descriptor, never
// through a link), held by the run for its whole life (PastaTrabalho), and checked whole: every name
// it holds and every name its index lists must be a declaration database's (or the index's), the
// index must be there and list only files the archive holds, and the data must be of this program's
// year. Only then is anything of the data folder replaced, each file by one checked rename that keeps
// the mode of the file it replaces. The replacement follows a plan written into that same folder
// before its first step, where no other user can write or read: a restore cut short (the process
// killed, a failure after the first file) leaves the folder to the next start of the program or the
// next restore, which find it held by no live run and complete it from the plan, so that the index
// and the databases it lists never stay apart. Each file is on the disk before it takes its place,
// and the plan is on the disk before the first step and goes only once every step is: a power cut is
// completed as a kill. What is in TEMP besides the user's own folders (another user's, an import's)
// is never looked into nor removed.
class RestauracaoCopia {
 public:
  enum class Tipo { Base, Declaracao };

  // How a step ended. The code is the window's: 0 the archive could not be extracted, 1 it was
  // extracted, 2 the extraction was cancelled, -1 another establishment of the same company
  // stopped the restore. A step can fail with code 1: what came out of the archive was refused,
  // or replacing the files failed.
  static constexpr int kConflito = -1;
  struct Resultado {
    int codigo = compressao::Falhou;
    bool ok = false;
    QString mensagem;  // the reason, for the user; empty after a success or a cancel
  };

  // The archive's path as typed on the wizard's archive page.
  struct Arquivo {
    bool vazio = false;       // nothing typed: the page waits, with no message
    QString recusa;           // the message of a refusal; empty when accepted
    bool pastaFalta = false;  // refused because its folder is gone: the typed text is dropped
    QString pasta, caminho;   // when accepted: its folder and the whole path
    bool aceito() const { return !vazio && recusa.isEmpty(); }
  };
  static Arquivo ConfereArquivo(const QString& texto);
  // Whether the declaration a one-declaration archive's path names has a database here already.
  static bool DeclaracaoJaConsta(const QString& arquivo);

  explicit RestauracaoCopia(Tipo tipo);
  ~RestauracaoCopia();
  RestauracaoCopia(const RestauracaoCopia&) = delete;
  RestauracaoCopia& operator=(const RestauracaoCopia&) = delete;

  Tipo GetTipo() const { return m_tipo; }

  // Completes a restore cut short first (a failure to complete it stops here), then extracts the
  // archive into a folder of this run's own in TEMP and checks what came out (above). A failure
  // leaves no folder of this run's and the data folder as it was.
  Resultado Extrai(const QString& arquivo, const compressao::Progresso& progresso);
  // Asks the running extraction to stop at its next block.
  void Cancela();

  // The declarations the data folder's index lists now, to be weighed against the archive's; 0
  // when the index cannot be used.
  static int QuantidadeAtual();
  // After a whole database was extracted: the archive index's declarations and data year.
  int QuantidadeArquivo() const { return m_quantidadeArquivo; }
  int AnoArquivo() const { return m_anoArquivo; }
  // After one declaration was extracted: its database's name and the declaration it holds.
  const QString& Banco() const { return m_banco; }
  TTolv* Declaracao() const { return m_tolv.get(); }

  // Replaces the index and the declaration databases by the extracted ones and deletes the
  // other declaration databases of the data folder (never the template). `passo` is told each
  // file moved. On failure the files not reached yet are as they were.
  Resultado RestauraBase(const std::function<void()>& passo = {});
  // Puts the extracted declaration in place of its database and lists it in the index. A
  // company whose root already has another establishment's declaration of that year stops with
  // kConflito and kCopiaDeOutroEstabelecimento.
  Resultado RestauraDeclaracao();

  // Removes this run's folder and what was extracted into it; false when something stayed. Left
  // alone once its plan is written: it holds the files the plan still has to move. The destructor
  // does the same.
  bool Limpa();

  // What the restores cut short came to, completed from their plans.
  struct Conclusao {
    bool havia = false;      // a restore cut short was found
    bool concluida = true;   // every one found was completed
    QStringList erros;       // why one was not, for the user: it stays, to be completed
    QStringList avisos;      // a plan that was not followed (another user's, one set aside), told
  };
  // Completes every restore of this user's that was cut short: its folder in TEMP, held by no live
  // run, with the plan in it (one without a plan goes: an extraction cut short). A plan the last
  // version of the program left beside the data (DADOS/Restauracao.pendente) is taken up into its
  // extraction's folder when it is the user's own and no one else may change it; any other is never
  // followed and never stands in the way, and is told with its owner and what to do.
  static Conclusao CompletaPendentes();
  // Whether a plan of this user's waits to be completed.
  static bool HaPendente();
  // Called before each step of a replacement with its number (from 0; the last one, after every
  // file, before the plan is removed). Tests stop the work there as a kill would.
  static void DefineParada(std::function<void(int passo)> parada);

  // The index's rows copied into another index database, in place of its own: TOLVS and
  // RESPONSAVEIS emptied and filled in one transaction, committed after the last row (on failure
  // nothing changed), with the marks of the header commits (ConfirmacaoDupla); the key generator
  // follows the copied keys. Used when the index file itself cannot be replaced.
  static bool CopiaLinhasIndice(const QString& origem, const QString& destino, QString* erro);

 private:
  Resultado ConfereBase();
  Resultado ConfereDeclaracao();
  Resultado Falha(const QString& mensagem);
  // A file the extraction made, in its own folder.
  QString CaminhoExtraido(const QString& nome) const;
  struct Passo;
  struct Plano;
  // Writes the plan into the folder (unless it is being taken up: `retomada`), does its steps,
  // removes it and then the folder. `movido` is told each file put in place.
  static Resultado Executa(PastaTrabalho& pasta, const Plano& plano, bool retomada,
                           const std::function<void()>& movido = {});
  static bool GravaPlano(const PastaSegura& pasta, const Plano& plano, QString* erro);
  // The plan's removal on the disk; false (with the reason) when it stays.
  static bool RemovePlano(const PastaSegura& pasta, QString* erro = nullptr);
  // The plan under the name, read from the descriptor it was opened by, only when that is the
  // user's own (and, beside the data, when no one else may change it); nothing, with the reason to
  // follow a colon, when it cannot be followed.
  static std::optional<Plano> LePlano(const PastaSegura& pasta, const QString& nome, bool compartilhada,
                                      QString* motivo);
  // The last version's plan beside the data: moved into its extraction's folder when it may be
  // followed, else left or set aside; what the user is told of it (empty when nothing).
  static QString TomaPlanoAntigo();

  Tipo m_tipo;
  compressao::Descompressor m_descompressor;
  PastaTrabalho m_extracao;      // the extraction's own folder in TEMP
  bool m_planoGravado = false;   // its plan is written: the folder stays for the next start
  QString m_indiceExtraido;      // the extracted index's name as the archive spells it
  QStringList m_bancosIndice;    // the archive index's ARQUIVO, in its order
  QStringList m_extraidos;       // names of the extracted files
  int m_quantidadeArquivo = 0;
  int m_anoArquivo = 0;
  QString m_banco;
  std::unique_ptr<TErros> m_erros;
  std::unique_ptr<TTolv> m_tolv;
};

// At the program's start, before the index opens: completes the restores that were cut short and
// answers how it ended, for the user to be told (TrabalhosInterrompidos). Clears both
// database-failure flags when one was found, so that the index opens afresh from what came back.
RestauracaoCopia::Conclusao CompletaRestauracaoPendente();
