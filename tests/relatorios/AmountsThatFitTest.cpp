#include <gtest/gtest.h>

#include "DeclaracaoMaxima.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace amounts_that_fit_testes {

using namespace relatorios_teste;

namespace {

// Every report over the declaration with the widest amounts: the output's watch fails the test for
// a text wider than its box and for two texts of a page that touch; the amounts print whole.
class WidestAmounts : public DeclaracaoMaxima {
 protected:
  void SetUp() override {
    DeclaracaoMaxima::SetUp();
    m_tolv = &Monta();
  }
  // The report's pages, each page's lines joined.
  QString Texto() const {
    QStringList r;
    for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) r << m_saida.Linhas(n).join(u'\n');
    return r.join(QStringLiteral("\n\f\n"));
  }
  void Confere(const char* relatorio) {
    SCOPED_TRACE(relatorio);
    ASSERT_GT(m_saida.paginas.quantidade(), 0);
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("50.000.000.000,00"))) << texto.toStdString();
  }
  TTolv* m_tolv = nullptr;
};

TEST_F(WidestAmounts, EveryDeclarationReportPrintsThemWithinTheirBoxes) {
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(*m_tolv, Indice(), true, true);
  Confere("analítico");
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(*m_tolv, Indice(), true, false);
  Confere("sintético");
  ExecutaRelatorio<TFoRelatoListBenef2010>(*m_tolv, Indice(), true);
  Confere("lista");
  ExecutaRelatorio<TFoRelatoResumo>(*m_tolv, Indice(), true);
  Confere("resumo");
  ExecutaRelatorio<TFoRelatoDeclaracaoDed>(*m_tolv, Indice(), true);
  Confere("completa");
  ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(*m_tolv, Indice(), true);
  Confere("mensal");
  // A month's figure and the year's of a line paid every month.
  EXPECT_TRUE(Texto().contains(QStringLiteral("10.000.000.000,00")));
  EXPECT_TRUE(Texto().contains(QStringLiteral("120.000.000.000,00")));
  ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), Indice(), true);
  Confere("gerencial");
}

}  // namespace

}  // namespace amounts_that_fit_testes
