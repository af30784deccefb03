/*
 * Keeps one owner of beneficiary lines: its identity, own summary, revenue-code collection and
 * lines collection, the last three created on first use. Limpar frees the lines and summary and
 * clears the identity and source key. LimparParaOutraFonte resets the same way but keeps the
 * lines' prepared statements, so the next lines collection this owner opens starts with them.
 */
#include "nucleo/modelo/TTolvAnexo.h"

#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TResumo.h"

TTolvAnexo::TTolvAnexo() : TTolvAnexo(std::make_unique<TContribuinte>()) {}

TTolvAnexo::TTolvAnexo(std::unique_ptr<TContribuinte> identidade)
    : m_contribuinte(std::move(identidade)), m_resumo(std::make_unique<TResumo>(this)) {}

TTolvAnexo::~TTolvAnexo() { LiberaColecoesDoDono(); }

void TTolvAnexo::LiberaColecoesDoDono() {
  LiberaItens();
  LiberaColecaoCodigoRetencao();
}

void TTolvAnexo::LiberaColecaoCodigoRetencao() { m_codigosRetencao.reset(); }

void TTolvAnexo::Limpar() {
  // Called with the class name so that an override (TTolv frees all its collections) does not run
  // from here; only this owner's lines and held statements go.
  TTolvAnexo::LiberaItens();
  m_resumo.reset();
  m_contribuinte->LimpaTudo();
  m_fonteDK.clear();
}

void TTolvAnexo::LimparParaOutraFonte() {
  // Takes the statements from a live lines collection, or else the ones still held from an earlier
  // reset; Limpar would otherwise free them.
  std::unique_ptr<PreparoLinhas> preparo = m_itens ? m_itens->EntregaPreparo() : std::move(m_preparoItens);
  Limpar();
  m_preparoItens = std::move(preparo);
}

void TTolvAnexo::LiberaItens() {
  m_itens.reset();
  m_preparoItens.reset();
}

void TTolvAnexo::Atribui(TTolvAnexo& destino) {
  destino.m_fonteDK = m_fonteDK;
  m_contribuinte->CopiaPara(*destino.m_contribuinte);
  GetResumo().CopiaPara(destino.GetResumo());
}

TColecaoCodigoRetencao& TTolvAnexo::GetColecaoCodigoRetencao() {
  if (!m_codigosRetencao) m_codigosRetencao = std::make_unique<TColecaoCodigoRetencao>(*this);
  return *m_codigosRetencao;
}

TColecaoTolvItem& TTolvAnexo::GetItens() {
  // Hands any statements kept by LimparParaOutraFonte to the new collection; the held pointer is
  // empty afterwards.
  if (!m_itens) m_itens = std::make_unique<TColecaoTolvItem>(GetDeclaracao(), *this, std::move(m_preparoItens));
  return *m_itens;
}

TResumo& TTolvAnexo::GetResumo() {
  if (!m_resumo) m_resumo = std::make_unique<TResumo>(this);
  return *m_resumo;
}
