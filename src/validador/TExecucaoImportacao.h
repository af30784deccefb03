#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "validador/TArquivoDados.h"

class TColecaoTolv;
class TErros;
class TFachadaAnalise;
class TFachadaImportacao;
class TImportacao;
class TTolv;

// One use of the import, in the order the wizard runs it and without any window: the header
// pre-analysis with the declarant's data, the question whether the declarant already has a
// declaration of the year, then the analysis and the import pass. The wizard drives it page by
// page; the command and the tests run it with the wizard's default choices (ImportaArquivo).
//
// The run state and the index are not owned. Long work processes the caller's events (set on the
// run state) at most every 50 ms; Cancela asks the pass that runs to stop at its next line, and
// nothing is freed until the pass has returned.
class TExecucaoImportacao {
 public:
  enum class Fase : uint8_t { Nenhuma = 0, Analise = 1, Importacao = 2 };
  // How the analysis and the import ended.
  enum class Fim { Falhou, Interrompido, RraRecusado, Concluido };

  TExecucaoImportacao(TArquivoDados& dados, TColecaoTolv& indice);
  ~TExecucaoImportacao();
  TExecucaoImportacao(const TExecucaoImportacao&) = delete;
  TExecucaoImportacao& operator=(const TExecucaoImportacao&) = delete;

  // Why the path cannot be imported, told before anything opens it: "arquivo não encontrado ou
  // ilegível" for nothing there, a folder, what is not a regular file (a pipe, a device) or a
  // file the user may not read; empty for a file that can be read.
  static QString RecusaArquivo(const QString& arquivo);

  // The progress of the analysis (the header pre-analysis included) and of the import pass.
  void DefineProgresso(TArquivoDados::Progresso analise, TArquivoDados::Progresso importacao);

  // A fresh declaration object, the file opened and the header pre-analysed. When the run did not
  // fail, whether a declaration of the declarant and the file's year exists (DeclaracaoExiste of
  // the run state) and, when none does, whether another establishment of the root has one.
  // Whatever fails that the pre-analysis did not handle fails the run, Erro() telling it in
  // Portuguese for the caller to show; nothing stays open.
  void PreAnalisa(const QString& arquivo);
  // Loads into Tolv() the declarant's declaration of that year and special situation from the
  // index; true when it exists (the shared declaration connection then points at its database).
  bool CarregaDeclaracaoDoAno(const QString& ano, bool especial);
  // Another establishment of the declarant's CNPJ root has a declaration of Tolv()'s year.
  bool CalculaOutroEstabelecimento();
  bool OutroEstabelecimento() const { return m_outroEstabelecimento; }
  // The year the import goes to: the run state's year, database key and special flag, the
  // existence of the declaration, and the seven indicators of the declaration that exists.
  void DefineAno(const QString& ano, bool especial, bool existe);
  // The run state's seven indicators taken from the declaration loaded in Tolv().
  void AdotaIndicadores();

  // The analysis, then, when it went to the end, the import pass, unless accumulated income is
  // both in the database and in the file and `confirmaRra` says no (nothing is then imported).
  // Whatever fails on the way that no pass handled (an engine error, a read, any exception) fails
  // the run: Erro() tells it in Portuguese, the run's caller is told it, nothing stays open.
  Fim AnalisaEImporta(const std::function<bool()>& confirmaRra);
  // Asks the pass that runs to stop at its next line: a stop of the analysis empties the log and
  // the counters once it returned. The user's stop.
  void Cancela();
  // Leaves a run that waits between its pages (none may be running): the analysis reader closed
  // and, when the header was analysed already, the log and the counters emptied and the run
  // stopped as the user's.
  void Abandona();
  // The analysis reader of a pre-analysed file closed, as when the user goes back to the file.
  void FechaAnalise();

  // The whole run with the wizard's default choices: the declaration the file names (or the
  // existing one of its year, whose stored lines are kept on a conflict), accumulated income
  // imported again when the database holds some. A path RecusaArquivo refuses fails at once.
  Fim ImportaArquivo(const QString& arquivo);

  Fase GetFase() const { return m_fase; }
  bool Trabalhando() const { return m_fase != Fase::Nenhuma; }
  TArquivoDados& Dados() { return m_dados; }
  TTolv& Tolv() { return *m_tolv; }
  TImportacao& Driver() { return *m_driver; }
  // Why the run failed outside the findings (the file could not be opened again, the database
  // refused); empty otherwise.
  const QString& Erro() const { return m_erro; }
  // The time since the pre-analysis started ("<days>d hh:nn:ss").
  QString TempoDecorrido();

 private:
  void LiberaAnalise();
  Fim Passes(const std::function<bool()>& confirmaRra);
  // The run failed for `motivo` (the failure's own text; empty when it has none) in the pass
  // under way; what it held let go.
  void Falha(const QString& motivo);

  TArquivoDados& m_dados;
  TColecaoTolv& m_indice;
  std::unique_ptr<TImportacao> m_driver;
  std::unique_ptr<TErros> m_erros;
  std::unique_ptr<TTolv> m_tolv;
  std::unique_ptr<TFachadaAnalise> m_analise;
  std::unique_ptr<TFachadaImportacao> m_importacao;
  TArquivoDados::Progresso m_progressoAnalise;
  TArquivoDados::Progresso m_progressoImportacao;
  Fase m_fase = Fase::Nenhuma;
  bool m_canceladoNaAnalise = false;
  bool m_outroEstabelecimento = false;
  QString m_erro;
};
