#pragma once

#include <QString>

#include <memory>

class IBancoAnalise;
class ISondasBanco;
class TAcoesContexto;
class TAnalisadorArquivo;
class TArquivoDados;

// What the header pre-analysis and the analysis of one run work with: the analysis reader and
// the declaration element (inside the file analyser) and the actions taken after each accepted
// record. Made for one run, freed once the analysis is over.
class TFachadaAnalise {
 public:
  // The database and its probes are not owned; they outlive the facade.
  TFachadaAnalise(TArquivoDados& dados, IBancoAnalise& banco, ISondasBanco& sondas);
  ~TFachadaAnalise();
  TFachadaAnalise(const TFachadaAnalise&) = delete;
  TFachadaAnalise& operator=(const TFachadaAnalise&) = delete;

  // Opens the file for the two passes (see TArquivo::Abre).
  bool Abre(const QString& arquivo);
  void Fecha();
  const QString& Arquivo() const { return m_arquivo; }

  TAnalisadorArquivo& Analisador() { return *m_analisador; }
  TArquivoDados& Dados() { return m_dados; }

 private:
  TArquivoDados& m_dados;
  QString m_arquivo;
  std::unique_ptr<TAcoesContexto> m_acoes;
  std::unique_ptr<TAnalisadorArquivo> m_analisador;
};
