#pragma once

#include <QString>

#include <memory>

class TArquivoDados;
class TArquivoI;
class TFachadaAnalise;

// What the import pass works with: the import reader, which reads the file again from its first
// line and hands over the lines the analysis found importable. Made from the analysis facade of
// the same run, before that one is freed.
class TFachadaImportacao {
 public:
  explicit TFachadaImportacao(TFachadaAnalise& analise);
  ~TFachadaImportacao();
  TFachadaImportacao(const TFachadaImportacao&) = delete;
  TFachadaImportacao& operator=(const TFachadaImportacao&) = delete;

  const QString& Arquivo() const { return m_arquivo; }
  // Opens the file from its first line with Leitor().Abre(Arquivo()) (see TArquivo::Abre).
  TArquivoI& Leitor() { return *m_leitor; }
  TArquivoDados& Dados() { return m_dados; }

 private:
  TArquivoDados& m_dados;
  QString m_arquivo;
  std::unique_ptr<TArquivoI> m_leitor;
};
