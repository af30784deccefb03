/*
 * Builds, for one run, the actions taken after each accepted record and the file analyser that
 * borrows them; Abre keeps the path for the import facade.
 */
#include "validador/TFachadaAnalise.h"

#include "validador/TAcoesContexto.h"
#include "validador/TAnalisadorArquivo.h"

// m_acoes is declared before m_analisador, so it exists when its pointer is handed over.
TFachadaAnalise::TFachadaAnalise(TArquivoDados& dados, IBancoAnalise& banco, ISondasBanco& sondas)
    : m_dados(dados),
      m_acoes(std::make_unique<TAcoesContexto>(dados, &sondas)),
      m_analisador(std::make_unique<TAnalisadorArquivo>(dados, m_acoes.get(), &banco)) {}

// The analyser goes before the actions it borrows.
TFachadaAnalise::~TFachadaAnalise() { m_analisador.reset(); }

bool TFachadaAnalise::Abre(const QString& arquivo) {
  // Kept even when opening fails.
  m_arquivo = arquivo;
  return m_analisador->Abre(arquivo);
}

void TFachadaAnalise::Fecha() { m_analisador->Fecha(); }
