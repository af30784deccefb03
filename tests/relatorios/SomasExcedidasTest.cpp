#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DeclaracaoMaxima.h"
#include "controles/ExibicaoErros.h"
#include "nucleo/colecoes/ColunasMeses.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "relatorios/SomasRelatorio.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace somas_excedidas_testes {

using namespace relatorios_teste;

namespace {

// The largest amount the program holds, as a saturated sum would print it.
const QString kSaturada = QStringLiteral("922.337.203.685.477,58");

// The declaration of the largest amounts pushed past the limit from outside, as the file
// would have left it: 720 more lines of the declarant under 0561 with the largest amount in every
// month of their taxable income, so that the declarant's taxable income, that of code 0561 and a
// month's twelve of it pass 922.337.203.685.477,58 (a line's year and a month of a code do not).
class DeclarationPastTheLimit : public DeclaracaoEnorme {
 protected:
  void SetUp() override {
    DeclaracaoEnorme::SetUp();
    QStringList colunas;
    for (int m = 0; m < 13; ++m) colunas << ColunaMes(QStringLiteral("VL_RENDIME"), m);
    const QString lista = colunas.join(u',');
    m_pasta.roda(QStringLiteral("TOLV2014%1%2.FDB").arg(kDeclarante, QStringLiteral("2013")),
                 QStringLiteral("SET TERM ^ ;\n"
                                "EXECUTE BLOCK AS DECLARE I INTEGER = 1001; BEGIN\n"
                                "  WHILE (I < 1721) DO BEGIN\n"
                                "    INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                                "      NM_NM_EMPR, %1)\n"
                                "      SELECT :I, 1, '0561', '1', 200000000 + :I, 'BENEFICIARIO EMPURRADO', %1\n"
                                "      FROM TOLV_ITENS WHERE TOLV_ITEM_DK = 1;\n"
                                "    I = I + 1;\n"
                                "  END\n"
                                "END^\n"
                                "SET TERM ; ^\n")
                     .arg(lista));
  }
  QString Texto() const {
    QStringList r;
    for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) r << m_saida.Linhas(n).join(u'\n');
    return r.join(QStringLiteral("\n\f\n"));
  }
};

// Written straight to a PDF file (the printer "PDF"): the sum past the limit leaves no file, and
// the failure carries the report's own words for it.
TEST_F(DeclarationPastTheLimit, NoPdfIsWrittenForAReportThatCannotBeMade) {
  TFoRelatoBenefPorCodigo2010 relatorio(Indice(), false);
  ASSERT_TRUE(relatorio.Carrega(m_enorme));
  relatorio.Prepara();
  const QString pdf = m_pasta.caminho() + QStringLiteral("/sintetico.pdf");
  QString erro;
  EXPECT_THROW(relatorio::EscrevePdf(relatorio.Relatorio(), pdf, &erro), SomasRelatorio::ESomaRelatorio);
  EXPECT_FALSE(QFile::exists(pdf));
}

struct Caso {
  const char* nome;
  std::function<void(TTolv&, TColecaoTolv&)> roda;
  // The report sums past the limit and says it cannot be made; otherwise it prints whole, each
  // figure within the limit, a line's year among them (the largest amount this many times).
  bool recusa;
  int ano = 0;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class EveryReport : public DeclarationPastTheLimit, public testing::WithParamInterface<Caso> {};

// A report whose sums pass the largest amount says it cannot be made, as an error, and puts out
// nothing that passes for it; one without such a sum prints whole. None prints a saturated figure.
TEST_P(EveryReport, SaysItCannotOrPrintsNoWrongFigure) {
  const Caso& caso = GetParam();
  m_caixa.limpa();
  caso.roda(m_enorme, Indice());
  const QString texto = Texto();
  EXPECT_FALSE(texto.contains(kSaturada)) << texto.toStdString();
  if (!caso.recusa) {
    EXPECT_TRUE(m_caixa.chamadas().empty());
    ASSERT_GT(m_saida.paginas.quantidade(), 0);
    EXPECT_FALSE(m_saida.paginas.incompletas());
    EXPECT_TRUE(texto.contains(Vezes(caso.ano))) << Vezes(caso.ano).toStdString();
    return;
  }
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  // The whole declaration is refused, or, over many, the report ends before the one that cannot be,
  // which it names as the user knows it.
  if (std::string(caso.nome) == "Gerencial") {
    EXPECT_EQ(m_caixa.ultima().texto,
              QStringLiteral("O relatório não pode incluir a declaração 11.444.777/0001-61 - ") + kNomeEmpresa +
                  QStringLiteral(", ano-calendário 2013: uma soma dos seus valores passa de 922.337.203.685.477,58, o "
                                 "maior valor que o programa comporta."));
    EXPECT_TRUE(m_saida.paginas.quantidade() == 0 || m_saida.paginas.incompletas());
  } else {
    EXPECT_EQ(m_caixa.ultima().texto, SomasRelatorio::ESomaRelatorio::Texto());
    EXPECT_TRUE(m_saida.paginas.quantidade() == 0 || m_saida.paginas.incompletas());
  }
}

INSTANTIATE_TEST_SUITE_P(
    PastTheLimit, EveryReport,
    testing::Values(
        Caso{"Analitico",
             [](TTolv& t, TColecaoTolv& i) {
               ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(PedidoExecucao{ExibeAviso}, t, i, true, true);
             },
             true},
        Caso{"Sintetico",
             [](TTolv& t, TColecaoTolv& i) {
               ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(PedidoExecucao{ExibeAviso}, t, i, true, false);
             },
             true},
        Caso{"Mensal",
             [](TTolv& t, TColecaoTolv& i) {
               ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(PedidoExecucao{ExibeAviso}, t, i, true);
             },
             true},
        Caso{"Resumo",
             [](TTolv& t, TColecaoTolv& i) { ExecutaRelatorio<TFoRelatoResumo>(PedidoExecucao{ExibeAviso}, t, i, true); },
             true},
        Caso{"Gerencial",
             [](TTolv&, TColecaoTolv& i) {
               TFoRelatoGerencial::ImprimirRelatorioGerencial(i, true, PedidoExecucao{ExibeAviso});
             },
             true},
        // Straight to the printer: the same refusal, nothing printed as the report.
        Caso{"AnaliticoNaImpressora",
             [](TTolv& t, TColecaoTolv& i) {
               ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(PedidoExecucao{ExibeAviso}, t, i, false, true);
             },
             true},
        Caso{"Lista",
             [](TTolv& t, TColecaoTolv& i) {
               ExecutaRelatorio<TFoRelatoListBenef2010>(PedidoExecucao{ExibeAviso}, t, i, true);
             },
             false, 13},
        Caso{"Completa",
             [](TTolv& t, TColecaoTolv& i) {
               ExecutaRelatorio<TFoRelatoDeclaracaoDed>(PedidoExecucao{ExibeAviso}, t, i, true);
             },
             false, 12}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// The management report over three declarations, the second pushed past the largest amount from
// outside by the fewest lines of the largest taxable income that take it there (710): the first
// declaration's block is kept, the report stops before the second, named by its declarant, and
// what was made is marked incomplete, in the preview as on the printer: no PDF is written of it.
class ManagementReportPastTheLimit : public ComDeclaracoes, public testing::WithParamInterface<bool> {};

TEST_P(ManagementReportPastTheLimit, KeepsThePagesMadeMarkedIncomplete) {
  Cria(QStringLiteral("11144477735"), QStringLiteral("PRIMEIRA PESSOA"));
  TTolv& excedida = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA ALEM DO LIMITE LTDA"));
  Cria(QStringLiteral("33000167000101"), QStringLiteral("EMPRESA SEGUINTE LTDA"));
  QStringList colunas, valores;
  for (int m = 0; m < 13; ++m) {
    colunas << ColunaMes(QStringLiteral("VL_RENDIME"), m);
    valores << QStringLiteral("99999999999.99");
  }
  m_pasta.roda(excedida.GetNomeBancoDeclaracao(),
               Repete(1, 710,
                      QStringLiteral("    INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                     "E_NR_PF_PJ, NM_NM_EMPR, %1) VALUES (:I, 1, '0561', '1', 100000000 + :I, "
                                     "'BENEFICIARIO', %2);")
                          .arg(colunas.join(u','), valores.join(u','))));
  TFoRelatoGerencial::ImprimirRelatorioGerencial(Indice(), GetParam(), PedidoExecucao{ExibeAviso});
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("O relatório não pode incluir a declaração 11.444.777/0001-61 - EMPRESA ALEM DO LIMITE LTDA, "
                           "ano-calendário 2013: uma soma dos seus valores passa de 922.337.203.685.477,58, o maior "
                           "valor que o programa comporta."));
  ASSERT_GT(m_saida.paginas.quantidade(), 0);
  EXPECT_TRUE(m_saida.paginas.incompletas());
  QStringList linhas;
  for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) linhas << m_saida.Linhas(n);
  const QString texto = linhas.join(u'\n');
  EXPECT_TRUE(texto.contains(QStringLiteral("PRIMEIRA PESSOA"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("EMPRESA ALEM DO LIMITE")));
  EXPECT_FALSE(texto.contains(QStringLiteral("EMPRESA SEGUINTE")));
  const QString pdf = m_pasta.caminho() + QStringLiteral("/gerencial.pdf");
  QString erro;
  EXPECT_FALSE(relatorio::GravaPdf(m_saida.paginas, 1, m_saida.paginas.quantidade(), pdf, QStringLiteral("gerencial"), &erro));
  EXPECT_EQ(erro, relatorio::kPaginasIncompletas);
  EXPECT_FALSE(QFile::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(PreviewAndPrinter, ManagementReportPastTheLimit, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Preview" : "Printer");
                         });

// A code's block of judicial compensation or of suspended taxation shows when its amounts add up
// above zero. That sum may pass the largest amount while every amount and every total of the code
// fits, each a part of a different sum the declaration keeps within it: the fewest lines of the
// largest amount in every month of the block's series that take it past.
struct CasoBloco {
  const char* nome;
  bool analitico;
  QStringList series;  // of JUDICIAIS, every month and the thirteenth at the largest amount
  int linhas;
  QString titulo;  // the block's title among the code's totals
};
void PrintTo(const CasoBloco& c, std::ostream* os) { *os << c.nome; }

class BlockShownBySumPastTheLimit : public ComDeclaracoes, public testing::WithParamInterface<CasoBloco> {};

TEST_P(BlockShownBySumPastTheLimit, TotalsPerCodePrintTheBlock) {
  const CasoBloco& caso = GetParam();
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DECLARANTE LTDA"));
  QStringList colunas, valores;
  for (const QString& serie : caso.series)
    for (int m = 0; m < 13; ++m) {
      colunas << ColunaMes(serie, m);
      valores << QStringLiteral("99999999999.99");
    }
  m_pasta.roda(t.GetNomeBancoDeclaracao(),
               Repete(1, caso.linhas,
                      QStringLiteral("    INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                     "E_NR_PF_PJ, NM_NM_EMPR, TEM_SUBJUDICE) VALUES (:I, 1, '0561', '1', 100000000 + :I, "
                                     "'BENEFICIARIO', 1);\n"
                                     "    INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, %1) VALUES (:I, %2);")
                          .arg(colunas.join(u','), valores.join(u','))));
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(PedidoExecucao{ExibeAviso}, t, Indice(), true, caso.analitico);
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
  ASSERT_GT(m_saida.paginas.quantidade(), 0);
  EXPECT_FALSE(m_saida.paginas.incompletas());
  // The code's total of one series: every line's year and thirteenth, whole.
  Valor total;
  for (int i = 0; i < 13 * caso.linhas; ++i) total += Valor::deTexto(u"99.999.999.999,99");
  const QStringList ultima = m_saida.Linhas(m_saida.paginas.quantidade());
  const QString texto = ultima.join(u'\n');
  EXPECT_TRUE(ultima.contains(caso.titulo)) << texto.toStdString();
  EXPECT_TRUE(texto.contains(total.formata(2, true))) << texto.toStdString();
}

const QStringList kSuspensas = {QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_DEDUCAO_PO"),
                                QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("VL_DEDUCAO_DP"),
                                QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_RETIDO"),
                                QStringLiteral("VL_DEPOSITO")};
const QStringList kCompensacao = {QStringLiteral("VL_ANOATUAL"), QStringLiteral("VL_ANOANTERIOR")};

// 102 lines of seven series, 355 of two: one line fewer stays within the largest amount.
INSTANTIATE_TEST_SUITE_P(
    SmallestThatCrosses, BlockShownBySumPastTheLimit,
    testing::Values(CasoBloco{"SuspendedAnalytic", true, kSuspensas, 102,
                              QStringLiteral("Total da tributação com exigibilidade suspensa")},
                    CasoBloco{"SuspendedSynthetic", false, kSuspensas, 102,
                              QStringLiteral("Tributação com exigibilidade suspensa")},
                    CasoBloco{"CompensationAnalytic", true, kCompensacao, 355,
                              QStringLiteral("Total das compensação judicial")},
                    CasoBloco{"CompensationSynthetic", false, kCompensacao, 355,
                              QStringLiteral("Compensação judicial")}),
    [](const testing::TestParamInfo<CasoBloco>& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace somas_excedidas_testes
