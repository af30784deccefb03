#include <gtest/gtest.h>

#include "DeclaracaoMaxima.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"
#include "suporte/ConferenciaImpressao.h"

// Its own scope: the test programs are built several files to a unit.
namespace texts_on_paper_testes {

using namespace relatorios_teste;

namespace {

// The declaration reports over the declaration with the longest names and widest amounts, as a
// printer and a PDF file have them: every text at its font's size and within its box there.
class TextsOnPaper : public DeclaracaoMaxima {
 protected:
  void SetUp() override {
    DeclaracaoMaxima::SetUp();
    m_tolv = &Monta();
  }
  TTolv* m_tolv = nullptr;
};

TEST_F(TextsOnPaper, EveryDeclarationReportKeepsItsTextsInTheirBoxes) {
  using ConferenciaImpressao::Confere;
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(*m_tolv, Indice(), true, true);
  Confere(m_saida.paginas, QStringLiteral("totais por código - analítico"));
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(*m_tolv, Indice(), true, false);
  Confere(m_saida.paginas, QStringLiteral("totais por código - sintético"));
  ExecutaRelatorio<TFoRelatoListBenef2010>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("lista de beneficiários"));
  ExecutaRelatorio<TFoRelatoResumo>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("resumo"));
  ExecutaRelatorio<TFoRelatoDeclaracaoDed>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("declaração completa"), 4);
  ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("total mensal por código"));
  ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("gerencial"));
}

}  // namespace

}  // namespace texts_on_paper_testes
