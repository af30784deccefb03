// The sections outside the beneficiary lines: accumulated income of both kinds and the payments
// abroad, each under its titles, and the gates they share with the file's writer.

#include <QRegularExpression>

#include "VerificacaoTeste.h"
#include "entrega/TVerificacaoPendencias.h"
#include "entrega/VerificacaoSecoesComplementares.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "secoes/RemessaFalsas.h"
#include "suporte/ArquivosTeste.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace verificacao_secoes_complementares_testes {

namespace {

using namespace verificacao_teste;

// A company's declaration with one clean line of its own, so that only the section under test
// has findings.
class SupplementarySections : public WithIndex {
 protected:
  // Builds the company declaration with the three flags chosen here, seeds its single income line,
  // appends the case's SQL, runs the whole verification and returns only the rows after the
  // beneficiaries' title. The run's counter is kept in m_contador for the counting test.
  QStringList Executa(const QString& sql, bool advogado = false, bool remessa = false, bool fundos = false) {
    // The lambda captures the parameters by reference, so it can only be called while Executa is
    // still running.
    m_ajusta = [&](TTolv& t) {
      t.SetInAdvogado(advogado ? 1 : 0);
      t.SetInRemessa(remessa ? 1 : 0);
      t.SetInAdmFC(fundos ? 1 : 0);
    };
    // The declaration must exist before Roda can insert into it. The fixed line and the case's SQL
    // go in one script, so the case's rows sit beside that line.
    Cria(kMatriz);
    Roda(kMatriz, QStringLiteral(R"(
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)
  VALUES (1, 1, '0561', '1', '111444777', 'FULANO DE TAL', 1000);
)") + sql);
    // Declarations and services are set before the run, which reads both.
    m_run.SetDeclaracoes({Entrada(kMatriz)});
    m_run.SetServicos(&m_servicos);
    // The counter is filled by the run through its reference parameter.
    int contador = 0;
    EXPECT_TRUE(m_run.ExecutarVerificacao(contador));
    m_contador = contador;
    const QStringList linhas = Textos(m_run.GetLinhas());
    // Rows up to and including this title belong to the beneficiary lines. If it is missing,
    // indexOf gives -1, the next check fails, and the slice below starts at row 0.
    const qsizetype inicio = linhas.indexOf(QStringLiteral("20Beneficiários"));
    EXPECT_GE(inicio, 0) << linhas.join(u'\n').toStdString();
    // The rows end with the blank one that closes the declaration.
    EXPECT_EQ(linhas.back(), kFimDeclaracao);
    // Drops the title and the closing blank row. For example, with ten rows and the title at index
    // 3, mid(4, 10 - 3 - 2) keeps rows 4 to 8.
    return linhas.mid(inicio + 1, linhas.size() - inicio - 2);
  }
  // The run is given these through SetServicos.
  ServicosFalsos m_servicos;
  TVerificacaoPendencias m_run;
  // Set only by Executa; tests that skip it leave it at zero.
  int m_contador = 0;
};

// ---------------------------------------------------------------------------------------------
// Accumulated income of both kinds: one item per case, with the titles the run writes around it.

struct CasoRra {
  // Also the instance's test name, through the generator at the end of the instantiation.
  const char* nome;
  // Appended after kBeltrano, so its items can refer to that beneficiary's number.
  const char* sql;
  // Sets the lawyer flag, under which court items are checked.
  bool advogado;
  QStringList esperadas;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoRra& c, std::ostream* os) { *os << c.nome; }

// Gives the number used by the declarant items a name, which appears in their heading row
// "13529.982.247-25 - BELTRANO DA SILVA".
const char* const kBeltrano =
    "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '529982247', 'BELTRANO DA SILVA');\n";

class ChecksAccumulatedIncome : public SupplementarySections, public testing::WithParamInterface<CasoRra> {};

TEST_P(ChecksAccumulatedIncome, LinesOfTheSection) {
  const CasoRra& caso = GetParam();
  // Only the lawyer flag varies here; payments abroad and funds stay off.
  const QStringList linhas = Executa(QLatin1String(kBeltrano) + QLatin1String(caso.sql), caso.advogado);
  EXPECT_EQ(linhas, caso.esperadas) << linhas.join(u'\n').toStdString();
}

// A section without findings gives one row starting with "20". With findings it gives an "11"
// title, a "13" heading per item, and then the findings. In each finding, E or W comes first, then
// 57 for declarant items or 58 for court items, then the item's id (2, 3 or 4, matching
// RRA_ITEM_ID), then the field. Item 4's number has no beneficiary row, so its heading ends in an
// empty name.
INSTANTIATE_TEST_SUITE_P(
    AccumulatedIncome, ChecksAccumulatedIncome,
    testing::Values(
        CasoRra{"CleanDeclarant",
                "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, VL_RENDIME_MAR, QTDE_MESES_MAR) "
                "VALUES (1, '1', '529982247', 'SALARIOS ATRASADOS', 1000, 2)",
                false,
                {"20Rendimentos recebidos acumuladamente - Declarante"}},
        CasoRra{"DeclarantNatureAndAmounts",
                "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) VALUES (2, '1', '529982247', "
                "'XXXX')",
                false,
                {"11Rendimentos recebidos acumuladamente - Declarante", "13529.982.247-25 - BELTRANO DA SILVA",
                 "E 57 2 natureza Natureza dos rendimentos recebidos acumuladamente inválida.",
                 "E 57 2 valores Valores iguais a zero em todos os meses."}},
        CasoRra{"DeclarantIllnessWithoutReport",
                "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, IN_MOLESTIA, VL_MOLESTIA_FEV, "
                "QTDE_MESES_FEV) VALUES (3, '1', '529982247', 'APOSENTADORIA', 'S', 10, 1)",
                false,
                {"11Rendimentos recebidos acumuladamente - Declarante", "13529.982.247-25 - BELTRANO DA SILVA",
                 "W 57 3 data Data do laudo não informada."}},
        CasoRra{"CourtWithoutProcessAndInvalidCpf",
                "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, VL_RENDIME_FEV, "
                "QTDE_MESES_FEV) VALUES (4, '2', '111111111', 'APOSENTADORIA', 10, 1)",
                true,
                {"20Rendimentos recebidos acumuladamente - Declarante",
                 "20Justiça do trabalho/federal/estadual/Distrito Federal",
                 "11Rendimentos recebidos acumuladamente - Justiça", "13111.111.111-11 - ",
                 "E 58 4 cpfBeneficia CPF inválido.", "E 58 4 nomeBenefici Nome deve ter no mínimo duas letras.",
                 "E 58 4 processo Número de processo obrigatório."}},
        // The court's items go with the processes' indicator, as the file's writer takes them.
        CasoRra{"CourtWithoutIndicatorIsNotChecked",
                "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) VALUES (5, '2', '111111111', "
                "'XXXX')",
                false,
                {"20Rendimentos recebidos acumuladamente - Declarante"}}),
    [](const testing::TestParamInfo<CasoRra>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------
// Payments abroad: each beneficiary's findings under its row, each line's under its date.

struct CasoRemessa {
  // Also the instance's test name.
  const char* nome;
  const char* sql;
  // Rows after the beneficiaries' title. The accumulated-income title always comes first, because
  // that section has no items here.
  QStringList esperadas;
};

void PrintTo(const CasoRemessa& c, std::ostream* os) { *os << c.nome; }

class ChecksPaymentsAbroad : public SupplementarySections, public testing::WithParamInterface<CasoRemessa> {};

TEST_P(ChecksPaymentsAbroad, LinesOfTheSection) {
  const CasoRemessa& caso = GetParam();
  // Turns on the payments-abroad flag only, so no court or fund checks run.
  const QStringList linhas = Executa(QLatin1String(caso.sql), false, true);
  EXPECT_EQ(linhas, caso.esperadas) << linhas.join(u'\n').toStdString();
}

// A payee with a NIF, country 586 and relation '500', which the cases below treat as free of
// findings.
const char* const kBeneficiarioLimpo =
    "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
    "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (1, 'B123', 586, '1', 'JEAN PIERRE', '500');\n";

INSTANTIATE_TEST_SUITE_P(
    PaymentsAbroadRows, ChecksPaymentsAbroad,
    testing::Values(
        CasoRemessa{"NoLines",
                    "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
                    "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (1, 'B123', 586, '1', 'JEAN PIERRE', '500');",
                    {"20Rendimentos recebidos acumuladamente - Declarante",
                     "09Rendimentos pagos a residentes ou domiciliados no exterior", "10Beneficiário - JEAN PIERRE",
                     "E 8 1 0 Preencha valores e dados sobre rendimentos pagos."}},
        CasoRemessa{"UnknownCountryAndNoNif",
                    "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
                    "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (2, NULL, 9999, '1', 'DOIS', '500');\n"
                    "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                    "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
                    "VALUES (1, 2, '2013-05-01', '0473', 110, 10, 10.00, 1.50);",
                    {"20Rendimentos recebidos acumuladamente - Declarante",
                     "09Rendimentos pagos a residentes ou domiciliados no exterior", "10Beneficiário - DOIS",
                     "E 7 2 1 Código de país não existe.",
                     "E 7 2 3 Preenchimento do campo NIF ou do Motivo do não preenchimento obrigatório.",}},
        CasoRemessa{"LineWithoutDateOrAmount",
                    "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
                    "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (1, 'B123', 586, '1', 'JEAN PIERRE', '500');\n"
                    "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                    "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
                    "VALUES (1, 1, '2013-05-01', '0473', 110, 10, 10.00, 1.50);\n"
                    "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                    "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
                    "VALUES (2, 1, NULL, '0473', 110, 10, 0, 1.50);",
                    {"20Rendimentos recebidos acumuladamente - Declarante",
                     "09Rendimentos pagos a residentes ou domiciliados no exterior", "10Beneficiário - JEAN PIERRE",
                     "10         Data - ", "E 8 1 0 Data do pagamento inválida.",
                     "E 8 1 1 Rendimento pago não pode ser igual a zero."}},
        CasoRemessa{"Clean",
                    "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
                    "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (1, 'B123', 586, '1', 'JEAN PIERRE', '500');\n"
                    "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                    "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
                    "VALUES (1, 1, '2013-05-01', '0473', 110, 10, 10.00, 1.50);",
                    {"20Rendimentos recebidos acumuladamente - Declarante",
                     "20Rendimentos pagos a residentes ou domiciliados no exterior"}}),
    [](const testing::TestParamInfo<CasoRemessa>& info) { return std::string(info.param.nome); });

// A payee abroad that is a branch of a fund of the declaration, whose declarant administers
// funds: the run reads the declaration's funds for the payees of the declaration it checks.
TEST_F(SupplementarySections, APayeeAbroadThatIsABranchOfADeclarationsFund) {
  // The expected finding names the branch's formatted number. The fund row below has root 11222333
  // and branch 0001, and the payee has the same root with branch 0002.
  const QString filial = TErro::FormataMensagem(Mensagens::kFilialDeFundo, QStringLiteral("11.222.333/0002-62"));
  const QString sql = QStringLiteral(
      "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
      "VALUES (2, 0, '2', '112223330001', 'FUNDO RAIZ');\n"
      "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, TREM_NOME, "
      "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (1, 'B123', 586, '2', '112223330002', 'FILIAL DO FUNDO', '500');");
  // The fund-administration flag is what makes the run read the declaration's funds.
  const QStringList linhas = Executa(sql, false, true, true);
  // Exactly one row must carry this message, so it appears once for the payee.
  EXPECT_EQ(linhas.filter(filial).size(), 1) << linhas.join(u'\n').toStdString();
}

// The writer's golden declaration pays abroad only as the verification admits: its payments
// abroad are written as a declaration the program would let through.
TEST_F(SupplementarySections, TheWritersGoldenDeclarationPaysAbroadAsAdmitted) {
  // Sets the health-plan flag too, which Executa cannot set, so this test runs the steps by hand.
  m_ajusta = [](TTolv& t) {
    t.SetInRemessa(1);
    t.SetInAdmFC(1);
    t.SetInAdvogado(1);
    t.SetInPlanoSaude(1);
  };
  Cria(kMatriz);
  // Loads the writer's whole declaration script from the build's data directory instead of a small
  // case.
  Roda(kMatriz, QString::fromUtf8(conteudo(CaminhoConstrucao(TOLV_DADOS_ENTREGA "/empresa_original/declaracao.sql"))));
  m_run.SetDeclaracoes({Entrada(kMatriz)});
  m_run.SetServicos(&m_servicos);
  int contador = 0;
  EXPECT_TRUE(m_run.ExecutarVerificacao(contador));
  const QStringList linhas = Textos(m_run.GetLinhas());
  // Only the payments-abroad section has to come out clean; other sections may still have
  // findings.
  EXPECT_TRUE(linhas.contains(QStringLiteral("20Rendimentos pagos a residentes ou domiciliados no exterior")))
      << linhas.join(u'\n').toStdString();
}

// Every item of the sections counts as checked: two payments with three lines and two items.
TEST_F(SupplementarySections, CountsEachItemOfTheSections) {
  // Payee 2 has no relation code. Only the count is checked, not the rows.
  Executa(QLatin1String(kBeltrano) + QLatin1String(kBeneficiarioLimpo) + QStringLiteral(R"(
INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) VALUES (2, 'C', 586, '1', 'DOIS');
INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO) VALUES (1, 1, '2013-05-01', '0473', 1);
INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO) VALUES (2, 1, '2013-06-01', '0473', 1);
INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO) VALUES (3, 2, '2013-06-01', '0473', 1);
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) VALUES (1, '1', '529982247', 'XXXX');
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) VALUES (2, '1', '529982247', 'YYYY');
)"),
          false, true);
  // The line of the declarant, two items, two payments and their three lines.
  EXPECT_EQ(m_contador, 1 + 2 + 2 + 3);
  // The run's own tally must match the number it reported through the counter.
  EXPECT_EQ(m_run.GetVerificados(), m_contador);
}

}  // namespace

namespace {

// A stop asked while an item is listed ends the section before the next one, and no clean
// section is announced after it.
TEST_F(SupplementarySections, StopEndsTheSectionAtTheCurrentItem) {
  // Makes sure Para is asked only once, however many more times the rows change.
  bool pedida = false;
  // Runs on each change of the rows. The first time the newest row's field is "natureza", which is
  // item 1's nature finding, it stops the run.
  QObject::connect(&m_run, &TVerificacaoPendencias::LinhasMudaram, [&] {
    const std::vector<LinhaVerificacao>& linhas = m_run.GetLinhas();
    if (!pedida && !linhas.empty() && linhas.back().quemEh == QStringLiteral("natureza")) {
      pedida = true;
      m_run.Para();
    }
  });
  // Two items with bad natures and a payee with no lines. Without the stop, this would give two
  // nature findings and a row for DOIS.
  const QStringList linhas = Executa(QLatin1String(kBeltrano) + QStringLiteral(R"(
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) VALUES (1, '1', '529982247', 'XXXX');
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) VALUES (2, '1', '529982247', 'YYYY');
INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) VALUES (1, 'C', 586, '1', 'DOIS');
)"),
                                     false, true);
  EXPECT_TRUE(pedida);
  // Only item 1's finding is listed. Item 2 is never reached.
  EXPECT_EQ(linhas.filter(QStringLiteral("natureza")).size(), 1) << linhas.join(u'\n').toStdString();
  EXPECT_TRUE(linhas.filter(QStringLiteral("Beneficiário - DOIS")).isEmpty());
  // No section is announced as clean after the stop. The beneficiaries' own "20" title is not
  // counted, because Executa's slice starts after it.
  EXPECT_TRUE(linhas.filter(QRegularExpression(QStringLiteral("^20"))).isEmpty());
  EXPECT_TRUE(m_run.GetInterrompido());
}

}  // namespace

namespace {

// The declaration's reference tables are asked once per code for the whole walk, never once per
// beneficiary or line.
TEST(ConsultasDaVerificacao, AsksOncePerCode) {
  // The fake counts each question that reaches it in perguntasBanco and knows only country 586.
  remessa_teste::ConsultasFalsas banco;
  banco.paises = {586};
  // Sits in front of the fake and remembers each answer per code.
  ConsultasDaVerificacao consultas(banco);
  // Three rounds of the same four questions, twelve calls in all, with negative answers included.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(consultas.ExistePais(586));
    EXPECT_FALSE(consultas.ExistePais(9999));
    EXPECT_FALSE(consultas.ExisteRelacao(QStringLiteral("999")));
    EXPECT_FALSE(consultas.ExisteTipoRendimento(QStringLiteral("777")));
  }
  // Twelve calls become four questions, one per distinct code (586, 9999, "999", "777"). Both
  // found and missing answers are reused.
  EXPECT_EQ(banco.perguntasBanco, 4);
}

}  // namespace

}  // namespace verificacao_secoes_complementares_testes
