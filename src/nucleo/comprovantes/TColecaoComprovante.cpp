/*
 * Serves as the single entry point that loads and saves income statements over three storage
 * collections built for one declaration. Loading first feeds the statement the beneficiary's lines
 * from the line source, by default the declaration's item collection. It then picks the person's
 * or the company's collection by the statement's dynamic type, and a person's statement also gets
 * its partial amounts. Saving dispatches the same way, and ordered reading is switched on or off
 * for all of them at once.
 */
#include "nucleo/comprovantes/TColecaoComprovante.h"

#include "nucleo/comprovantes/TColecaoCompensavel.h"
#include "nucleo/comprovantes/TColecaoComprovantePF.h"
#include "nucleo/comprovantes/TColecaoComprovantePJ.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/comprovantes/TComprovantePJ.h"
#include "nucleo/modelo/TTolv.h"

namespace {

// Returned when a person's statement was not sent to the store, and for every company's statement.
constexpr int kNadaGravado = 2;

}  // namespace

TColecaoComprovante::TColecaoComprovante(TTolv& declaracao)
    : m_pf(std::make_unique<TColecaoComprovantePF>(declaracao)),
      m_pj(std::make_unique<TColecaoComprovantePJ>(declaracao)),
      m_compensavel(std::make_unique<TColecaoCompensavel>(declaracao)),
      m_fonteLinhas([&declaracao](const TBeneficiarioTolv& beneficiario, const std::function<void(TTolvItem&)>& adiciona) {
        declaracao.GetItens().CarregaComprovante(beneficiario, adiciona);
      }),
      m_declaracao(declaracao) {}

TColecaoComprovante::~TColecaoComprovante() = default;

bool TColecaoComprovante::CarregaComprovante(TComprovante& comprovante) {
  // An empty source, set through DefineFonteLinhas, skips the lines and loads only what is stored.
  if (m_fonteLinhas)
    m_fonteLinhas(comprovante.GetBeneficiario(), [&comprovante](TTolvItem& linha) { comprovante.AdicionaItem(linha); });
  // A statement of neither kind gets only its lines.
  if (auto* pf = dynamic_cast<TComprovantePF*>(&comprovante)) {
    m_pf->CarregaComprovante(*pf);
    m_compensavel->CarregaComprovante(*pf);
  } else if (auto* pj = dynamic_cast<TComprovantePJ*>(&comprovante)) {
    m_pj->CarregaComprovante(*pj);
  }
  return true;
}

void TColecaoComprovante::SetLeituraOrdenada(bool ordenada) {
  // The lines collection switches too, so that lines and stored parts follow the same order during
  // a walk.
  m_declaracao.GetItens().SetLeituraOrdenada(ordenada);
  m_pf->SetLeituraOrdenada(ordenada);
  m_pj->SetLeituraOrdenada(ordenada);
  m_compensavel->SetLeituraOrdenada(ordenada);
}

int TColecaoComprovante::GravaComprovante(TComprovante& comprovante) {
  if (auto* pf = dynamic_cast<TComprovantePF*>(&comprovante)) {
    int resultado = kNadaGravado;
    if (pf->GetModificado() || pf->GetInfoComplementar().GetModificado()) resultado = m_pf->GravaComprovante(*pf);
    // The partial amounts are saved even when the statement itself is unchanged, because that
    // collection checks each item's own flag.
    m_compensavel->GravaComprovante(*pf);
    return resultado;
  }
  // The company store's answer is not passed on.
  if (auto* pj = dynamic_cast<TComprovantePJ*>(&comprovante)) m_pj->GravaComprovante(*pj);
  return kNadaGravado;
}
