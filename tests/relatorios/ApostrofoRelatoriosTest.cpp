#include <gtest/gtest.h>

#include <functional>

#include "RelatoriosTeste.h"
#include "logica/CatalogoRelatorios.h"
#include "nucleo/valores/Responsavel.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace apostrofo_relatorios_testes {

using namespace relatorios_teste;

namespace {

// A report of a print kind that prints the responsible person's name, run on the declaration
// with the apostrophes' decision given.
struct CasoNome {
  const char* nome;
  int tipo;
  std::function<void(TTolv&, TColecaoTolv&, bool apostrofoViraBranco)> roda;
};

void PrintTo(const CasoNome& c, std::ostream* os) { *os << c.nome; }

class ResponsiblePersonsName : public ComDeclaracoes, public testing::WithParamInterface<CasoNome> {
 protected:
  TTolv& Monta() {
    TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"), [](TTolv& d) {
      d.GetResponsavel().SetNi(QStringLiteral("52998224725"));
      // A name keyed with an apostrophe is kept, flagged, as typed.
      d.GetResponsavel().GetNome().SetNomeComErro(QStringLiteral("ANA D'ÁVILA"));
    });
    m_pasta.roda(t.GetNomeBancoDeclaracao(),
                 QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                                "NM_NM_EMPR, VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (1, 1, '0561', '1', '111444777', "
                                "'FULANO DE TAL', 1000.00, 10.00)"));
    return t;
  }
  QString Paginas() const {
    QStringList r;
    for (int p = 1; p <= m_saida.paginas.quantidade(); ++p) r << m_saida.Linhas(p);
    return r.join(u'\n');
  }
};

}  // namespace

// Each kind's report prints the name as its row of the catalogue decides (the declaration's
// reports keep the apostrophe), and a blanking decision would show on paper.
TEST_P(ResponsiblePersonsName, PrintsItsApostrophesAsTheKindsRowDecides) {
  TTolv& tolv = Monta();
  const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorTipo(GetParam().tipo);
  ASSERT_NE(linha, nullptr);
  GetParam().roda(tolv, Indice(), *linha->apostrofoViraBranco);
  const QString mantido = Paginas();
  EXPECT_TRUE(mantido.contains(QStringLiteral("Ana D'avila"))) << mantido.toStdString();
  GetParam().roda(tolv, Indice(), true);
  const QString branco = Paginas();
  EXPECT_TRUE(branco.contains(QStringLiteral("Ana D Avila"))) << branco.toStdString();
  EXPECT_FALSE(branco.contains(QStringLiteral("D'avila")));
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ResponsiblePersonsName,
    testing::Values(
        CasoNome{"CompleteDeclaration", 1,
                 [](TTolv& t, TColecaoTolv& i, bool b) {
                   ExecutaRelatorio<TFoRelatoDeclaracaoDed>(PedidoExecucao{{}, b}, t, i, true);
                 }},
        CasoNome{"AllStatements", 3,
                 [](TTolv& t, TColecaoTolv&, bool b) { TFoImprComprovante::ImprimirComprovantes(t, QString(), true, {}, b); }},
        CasoNome{"OneBeneficiarysStatement", 4,
                 [](TTolv& t, TColecaoTolv&, bool b) {
                   TFoImprComprovante::ImprimirComprovantes(t, QStringLiteral("111.444.777-35"), true, {}, b);
                 }},
        CasoNome{"MonthlyTotals", 8,
                 [](TTolv& t, TColecaoTolv& i, bool b) {
                   ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(PedidoExecucao{{}, b}, t, i, true);
                 }},
        CasoNome{"ManagementReport", 9,
                 [](TTolv&, TColecaoTolv& i, bool b) { TFoRelatoGerencial::ImprimirRelatorioGerencial(i, true, {{}, b}); }}),
    [](const testing::TestParamInfo<CasoNome>& info) { return std::string(info.param.nome); });

}  // namespace apostrofo_relatorios_testes
