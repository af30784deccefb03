/*
 * Base statement bookkeeping. AdicionaItem counts lines and marks those of the declaration itself.
 * Limpar resets that count and mark along with both texts and the health-plan entries.
 */
#include "nucleo/comprovantes/TComprovante.h"

#include "nucleo/modelo/TTolvItem.h"

TComprovante::TComprovante(TBeneficiarioTolv& beneficiario) : m_beneficiario(&beneficiario) {}

TComprovante::~TComprovante() = default;

void TComprovante::AdicionaItem(TTolvItem& linha) {
  // Once set by one line with indicator "0", the mark stays until Limpar.
  if (linha.GetIndicadorAnexo() == u"0") m_temLinhaDeclaracao = true;
  ++m_quantidadeItens;
}

void TComprovante::Limpar() {
  m_infoComplementar.Limpar();
  m_infoComplementarIn4.Limpar();
  m_planosSaude.clear();
  m_quantidadeItens = 0;
  m_temLinhaDeclaracao = false;
}
