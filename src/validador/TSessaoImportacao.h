#pragma once

#include <QString>

#include <memory>

class ServicosSecoesBanco;
class TArquivoDados;
class TColecaoTolv;
class TExecucaoImportacao;

// Everything one use of the import holds, made together in the order they need each other: the
// checks of the sections, the run state with its findings log, the index of declarations and the
// run. The wizard keeps one until its report is printed; the command and the tests make their own.
class TSessaoImportacao {
 public:
  // The log goes to `caminhoLog`; the index is the caller's when given (not owned), else one of
  // the session's own.
  explicit TSessaoImportacao(const QString& caminhoLog, TColecaoTolv* indice = nullptr);
  ~TSessaoImportacao();
  TSessaoImportacao(const TSessaoImportacao&) = delete;
  TSessaoImportacao& operator=(const TSessaoImportacao&) = delete;

  TArquivoDados& Dados() { return *m_dados; }
  TExecucaoImportacao& Execucao() { return *m_execucao; }
  TColecaoTolv& Indice() { return *m_indice; }

 private:
  std::unique_ptr<ServicosSecoesBanco> m_servicos;
  std::unique_ptr<TArquivoDados> m_dados;
  std::unique_ptr<TColecaoTolv> m_indiceProprio;
  TColecaoTolv* m_indice;
  std::unique_ptr<TExecucaoImportacao> m_execucao;
};
