#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Every report over the largest amounts: a line's year past 999.999.999.999,99 and sums of
// fifteen integer digits fit their boxes, whole (the output's watch fails a text wider than its box
// and two texts that touch), and read back whole from the PDF the user prints.
struct Caso {
  const char* nome;
  std::function<void(TTolv&, TColecaoTolv&)> roda;
  // How many times the largest amount each figure expected adds up.
  std::vector<int> vezes;
  bool pdf = false;
};

class LargestAmounts : public DeclaracaoEnorme, public testing::WithParamInterface<Caso> {};

TEST_P(LargestAmounts, PrintWholeWithinTheirBoxes) {
  const Caso& caso = GetParam();
  caso.roda(m_enorme, Indice());
  ASSERT_GT(m_saida.paginas.quantidade(), 0);
  QStringList paginas;
  for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) paginas << m_saida.Linhas(n).join(u'\n');
  const QString texto = paginas.join(u'\f');
  const QString pdf = caso.pdf ? m_saida.TextoPdf(m_pasta.caminho() + QStringLiteral("/relatorio.pdf")) : QString();
  for (int n : caso.vezes) {
    const QString figura = Vezes(n);
    EXPECT_TRUE(texto.contains(figura)) << figura.toStdString();
    if (caso.pdf) {
      EXPECT_TRUE(pdf.contains(figura)) << figura.toStdString() << "\n" << pdf.toStdString();
    }
  }
}

// 80 lines of the declarant, a fund's, one per court, two RRA items and two payees abroad paid
// every month: a line's year is 13 largest amounts, its twelve months 12, an RRA item's year 12.
INSTANTIATE_TEST_SUITE_P(
    EveryReport, LargestAmounts,
    testing::Values(
        Caso{"Lista",
             [](TTolv& t, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoListBenef2010>(t, i, true); },
             {13, 12},
             true},
        // The declarant's taxable income, its yearly exempt values, a fund's or court's line, the
        // payees abroad of a kind and the health plan's holders.
        Caso{"Resumo", [](TTolv& t, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoResumo>(t, i, true); },
             {80 * 13, 80, 13, 12},
             true},
        // Taxable income of every line and of the RRA items; every exempt amount of the declaration;
        // the payments abroad.
        Caso{"Gerencial", [](TTolv&, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), i, true); },
             {84 * 13 + 2 * 12, 84 * (5 * 13 + 12 + 3) + 84 * 13 + 2 * 12, 2 * 12},
             true},
        Caso{"Analitico",
             [](TTolv& t, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(t, i, true, true); },
             {13, 80 * 13}},
        Caso{"Sintetico",
             [](TTolv& t, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(t, i, true, false); },
             {80 * 13}},
        Caso{"Completa", [](TTolv& t, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoDeclaracaoDed>(t, i, true); },
             {12}},
        Caso{"Mensal", [](TTolv& t, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(t, i, true); },
             {12, 80, 80 * 12}}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace amounts_that_fit_testes
