/*
 * Builds one import session's parts in dependency order (the section checks, the run state that
 * logs findings, an index of its own when the caller gives none, and the run over them), then
 * wires the checks to the run's driver and unwires them before teardown.
 */
#include "validador/TSessaoImportacao.h"

#include "nucleo/colecoes/TColecaoTolv.h"
#include "validador/ServicosSecoesBanco.h"
#include "validador/TArquivoDados.h"
#include "validador/TExecucaoImportacao.h"
#include "validador/TImportacao.h"

// The initializers follow the members' declaration order, which this chain needs: the run state
// gets the checks, and the run gets the run state and whichever index m_indice chose.
TSessaoImportacao::TSessaoImportacao(const QString& caminhoLog, TColecaoTolv* indice)
    : m_servicos(std::make_unique<ServicosSecoesBanco>()),
      m_dados(std::make_unique<TArquivoDados>(caminhoLog, m_servicos.get())),
      m_indiceProprio(indice ? nullptr : std::make_unique<TColecaoTolv>()),
      m_indice(indice ? indice : m_indiceProprio.get()),
      m_execucao(std::make_unique<TExecucaoImportacao>(*m_dados, *m_indice)) {
  // The run must already exist here, because the checks take its driver as their probes.
  m_servicos->DefineSondas(&m_execucao->Driver());
}

// In reverse order of need: the run, the index, the run state, and its checks last.
TSessaoImportacao::~TSessaoImportacao() {
  // The checks must drop the driver pointer before the run that owns the driver is destroyed.
  m_servicos->DefineSondas(nullptr);
  m_execucao.reset();
  m_indiceProprio.reset();
  m_dados.reset();
}
