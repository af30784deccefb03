#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <ostream>

#include "DeclaracaoTotais.h"
#include "controles/ExibicaoErros.h"
#include "suporte/LeitorPaginas.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_relato_benef_por_codigo2010_testes {

using namespace relatorios_teste;

namespace {

class TotalsByCode : public DeclaracaoTotais {
 protected:
  void Executa(const TTolv& tolv, bool analitico, bool visualiza = true) {
    ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(ExibeAviso, tolv, Indice(), visualiza, analitico);
  }
  // The line after the first line of page `pagina` that is `titulo` (captions over values).
  QString Apos(int pagina, const QString& titulo, int salto = 1) const {
    const QStringList linhas = m_saida.Linhas(pagina);
    const int i = int(linhas.indexOf(titulo));
    return i >= 0 && i + salto < linhas.size() ? linhas[i + salto] : QString();
  }
};

const QString kNota = QStringLiteral("** Os valores incluem o Décimo Terceiro Salário");

}  // namespace

TEST_F(TotalsByCode, AnalyticPrintsEveryLineThenTheCodesTotals) {
  Executa(Monta(), true);
  EXPECT_EQ(m_saida.chamadas, QStringList{"tela"});
  const QStringList paginas = Paginas();
  ASSERT_EQ(paginas.size(), 6);
  EXPECT_TRUE(paginas[0].contains("Totais por código - analítico"));
  // Each line's yearly amounts include its thirteenth salary.
  EXPECT_TRUE(paginas[0].contains("Beneficiário: 111.222.333-96 - ANA LIMA | Tributáveis Previdência oficial "
                                  "Prev. privada/Fapi Dependentes Pensão alimentícia Imposto retido | "
                                  "3.900,10 110,00 0,00 0,00 0,00 100,01"));
  EXPECT_TRUE(paginas[0].contains("Quantidade de beneficiários 2 | Totais do código 0561 (Rendimentos do trabalho "
                                  "assalariado) | Tributáveis Previdência oficial Prev. privada/Fapi Dependentes "
                                  "Pensão alimentícia Imposto retido | 4.400,10 110,00 0,00 0,00 0,00 150,01"));
  // A company's line and a companies-only code: no deduction captions.
  EXPECT_TRUE(paginas[0].contains("PRESTADORA LTDA | Tributáveis Imposto retido | 10.000,00 150,00"));
  EXPECT_TRUE(paginas[0].contains("Totais do código 1708 (Remuneração de serviços profissionais prestados por pessoa "
                                  "jurídica) | Tributáveis Imposto retido | 10.000,00 150,00"));

  // Each process with its heading, its own compensation and suspended income.
  // The process heading: each title before its value, the lawyer's titles as the lawyer is.
  EXPECT_TRUE(paginas[1].contains("Número do processo 00012345620138260100 CPF 111.444.777-35 | Advogado JOAO ADVOGADO"))
      << paginas[1].toStdString();
  EXPECT_TRUE(paginas[1].contains("Total das compensação judicial | Ano-calendário Anos anteriores | 40,00 0,00"));
  EXPECT_TRUE(paginas[1].contains("IRRF Depósito judicial | 700,00 0,00 0,00 0,00 0,00 7,00 0,00"));
  EXPECT_TRUE(paginas[2].contains("Número do processo 77001 CPF/CNPJ | Advogado/Escritório de advocacia |"))
      << paginas[2].toStdString();
  EXPECT_TRUE(paginas[2].contains("Total das compensação judicial | Ano-calendário Anos anteriores | 11,00 0,00"));
  EXPECT_FALSE(paginas[2].contains("exigibilidade suspensa"));
  // The footer's note on the pages of lines and annexes only.
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(paginas[n].contains(kNota)) << n;
  for (int n = 3; n < 6; ++n) EXPECT_FALSE(paginas[n].contains(kNota)) << n;

  // Accumulated income by kind, then the payments abroad with their count and sums.
  EXPECT_TRUE(paginas[3].contains("Rendimentos recebidos acumuladamente - RRA - Declarante"));
  EXPECT_TRUE(paginas[3].contains("Beneficiário: 333.444.555-08  EVA RAMOS"));
  EXPECT_TRUE(paginas[4].contains("Rendimentos recebidos acumuladamente - RRA - Justiça"));
  EXPECT_TRUE(paginas[4].contains("Número do processo/requerimento 555 CPF advogado 111.444.777-35"));
  EXPECT_TRUE(paginas[4].contains("70,00 0,00 0,00 0,00 7,00 0,00 0,0"));
  EXPECT_TRUE(paginas[5].contains("Quantidade de beneficiários 3 | Totais do código 0473"));
  EXPECT_TRUE(paginas[5].contains("Tributáveis Imposto retido | 1.600,00 240,00"));
}

TEST_F(TotalsByCode, SyntheticPrintsOnlyTheTotals) {
  Executa(Monta(), false);
  const QStringList paginas = Paginas();
  ASSERT_EQ(paginas.size(), 6);
  const QString tudo = Tudo();
  EXPECT_TRUE(paginas[0].contains("Totais por código - sintético"));
  EXPECT_FALSE(tudo.contains("Beneficiário:"));
  EXPECT_FALSE(tudo.contains("Totais do código"));
  EXPECT_TRUE(paginas[0].contains("Quantidade de beneficiários 2 | Rendimentos | Tributáveis"));
  EXPECT_TRUE(paginas[0].contains("4.400,10 110,00 0,00 0,00 0,00 150,01"));
  EXPECT_TRUE(paginas[1].contains("Compensação judicial | Ano-calendário Anos anteriores | 40,00 0,00"));
  // An RRA kind counts its items; its months are summed.
  EXPECT_TRUE(paginas[3].contains("Quantidade de Beneficiários 2"));
  EXPECT_TRUE(paginas[3].contains("350,00 0,00 0,00 0,00 0,00 0,00 4,0"));
  EXPECT_TRUE(paginas[5].contains("Quantidade de beneficiários 3 | Rendimentos | Tributáveis Imposto retido | 1.600,00 240,00"));
}

TEST_F(TotalsByCode, ARepeatedPreparationPrintsTheSamePages) {
  TTolv& t = Monta();
  Executa(t, true);
  const QStringList primeira = Paginas();
  Executa(t, true, false);
  EXPECT_EQ(Paginas(), primeira);
}

TEST_F(TotalsByCode, NothingToPrintIsToldAndNothingPrints) {
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  for (bool analitico : {true, false}) {
    m_caixa.limpa();
    Executa(t, analitico);
    EXPECT_TRUE(m_saida.chamadas.isEmpty());
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().texto, "Não existem dados a serem impressos.");
  }
}

TEST_F(TotalsByCode, SumsAreExactToTheCent) {
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  InsereCentavos(t);
  Executa(t, false);
  EXPECT_TRUE(Tudo().contains("Quantidade de beneficiários 30 | Rendimentos | Tributáveis Previdência oficial Prev. privada/Fapi "
                                "Dependentes Pensão alimentícia Imposto retido | 3,00 0,00 0,00 0,00 0,00 2,10"))
      << Tudo().toStdString();
}

TEST_F(TotalsByCode, ACodesLinesAreTotalledTogetherWhateverTheirOrder) {
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  // Keys in the order typed: the codes interleave.
  const char* const codigos[] = {"0561", "3208", "0561", "3208", "0561"};
  QStringList sql;
  for (int i = 0; i < 5; ++i)
    sql << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                          " VL_RENDIME_JAN) VALUES (%1, 1, '%2', '1', '%3', 100)")
               .arg(i + 1)
               .arg(QLatin1StringView(codigos[i]))
               .arg(600000000 + i);
  m_pasta.roda(t.GetNomeBancoDeclaracao(), sql.join(QStringLiteral(";\n")));
  Executa(t, false);
  const QString tudo = Tudo();
  EXPECT_EQ(tudo.count("Código de receita: 0561"), 1);
  EXPECT_EQ(tudo.count("Código de receita: 3208"), 1);
  EXPECT_TRUE(tudo.contains("Quantidade de beneficiários 3 | Rendimentos | Tributáveis"));
  EXPECT_TRUE(tudo.contains("| 300,00 0,00 0,00 0,00 0,00 0,00"));
  EXPECT_TRUE(tudo.contains("Quantidade de beneficiários 2 | Rendimentos | Tributáveis"));
}

// The exempt strip's nine right-aligned captions: two neighbours must stand clearly apart, or
// "Lucros e dividendos" and "Valores pagos a titular ou" read as one caption.
TEST_F(TotalsByCode, NeighbouringExemptCaptionsStandApart) {
  Executa(Monta(), true);
  const auto textos = LeitorPaginas::Textos(m_saida.paginas.pagina(1));
  const auto* lucros = LeitorPaginas::Procura(textos, QStringLiteral("Lucros e dividendos"));
  const auto* titular = LeitorPaginas::Procura(textos, QStringLiteral("Valores pagos a titular"));
  ASSERT_TRUE(lucros && titular);
  ASSERT_NEAR(lucros->base.y(), titular->base.y(), 0.5);
  const qreal fimLucros = lucros->base.x() + QFontMetricsF(lucros->fonte).horizontalAdvance(lucros->texto);
  EXPECT_GE(titular->base.x() - fimLucros, 8.0) << lucros->texto.toStdString() << " | " << titular->texto.toStdString();
}

// The synthetic variant's totals in regular type, the analytic's in bold.
TEST_F(TotalsByCode, SyntheticTotalsAreInRegularType) {
  TTolv& t = Monta();
  for (bool analitico : {true, false}) {
    Executa(t, analitico);
    const auto textos = LeitorPaginas::Textos(m_saida.paginas.pagina(1));
    for (const char* rotulo : {"Quantidade de beneficiários", "Previdência oficial", "Imposto retido"}) {
      const LeitorPaginas::Texto* total = nullptr;
      // The last one on the page: the totals come after the lines.
      for (const auto& x : textos)
        if (x.texto == QString::fromUtf8(rotulo)) total = &x;
      ASSERT_TRUE(total) << rotulo;
      EXPECT_EQ(total->fonte.bold(), analitico) << rotulo << " " << analitico;
    }
  }
}

namespace {

struct FonteUnica {
  const char* nome;
  SoFonte fonte;
  const char* titulo;
  bool nota;  // the thirteenth salary's note on the source's page
};
void PrintTo(const FonteUnica& f, std::ostream* os) { *os << f.nome; }

class TotalsByCodeOfOneSource : public TotalsByCode, public testing::WithParamInterface<FonteUnica> {};

}  // namespace

// A declarant without lines of its own: page 1 holds the page heading alone, and the source
// starts page 2 under its own heading, never read as the declarant's; the thirteenth salary's
// note only under the figures of a fund or a process.
TEST_P(TotalsByCodeOfOneSource, StartsOnPageTwoUnderItsHeading) {
  TTolv& t = MontaSo(GetParam().fonte);
  for (bool analitico : {true, false}) {
    SCOPED_TRACE(analitico);
    Executa(t, analitico);
    EXPECT_TRUE(m_saida.Linhas(1).join(u'|').contains("EMPRESA DE TESTE LTDA"));
    EsperaFonteNaSegundaPagina(QString::fromUtf8(GetParam().titulo), QStringLiteral("Código de receita:"));
    const QStringList paginas = Paginas();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_FALSE(paginas[0].contains(kNota));
    EXPECT_EQ(paginas[1].contains(kNota), GetParam().nota);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TotalsByCodeOfOneSource,
    testing::Values(FonteUnica{"Fund", SoFonte::Fundo, "Fundo ou clube de investimentos:", true},
                    FonteUnica{"Process", SoFonte::Processo,
                               "Justiça do trabalho/federal/estadual/Distrito Federal", true},
                    FonteUnica{"AccumulatedIncome", SoFonte::Rra,
                               "Rendimentos recebidos acumuladamente - RRA - Declarante", false},
                    FonteUnica{"Abroad", SoFonte::Exterior,
                               "Rendimentos pagos a residentes ou domiciliados no exterior", false}),
    [](const testing::TestParamInfo<FonteUnica>& info) { return std::string(info.param.nome); });

// A fund or a process without lines still has its page, under its heading, with no code.
TEST_F(TotalsByCode, AnAnnexWithoutLinesHasItsHeadingPage) {
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  m_pasta.roda(
      t.GetNomeBancoDeclaracao(),
      QStringLiteral(
          "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)"
          " VALUES (1, 1, '0561', '1', '111222333', 'ANA LIMA', 1000.00);\n"
          "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', '999888777000', 'FUNDO VAZIO', 0);\n"
          "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) VALUES (3, '3', '77001', '', 1, '2')"));
  for (bool analitico : {true, false}) {
    SCOPED_TRACE(analitico);
    Executa(t, analitico);
    const QStringList paginas = Paginas();
    ASSERT_EQ(paginas.size(), 3) << Tudo().toStdString();
    EXPECT_TRUE(paginas[0].contains("Código de receita: 0561"));
    EXPECT_TRUE(paginas[1].contains("Fundo ou clube de investimentos: | 99.988.877/7000-"));
    EXPECT_TRUE(paginas[1].contains("FUNDO VAZIO"));
    EXPECT_TRUE(paginas[2].contains("Número do processo 77001"));
    for (int n = 1; n < 3; ++n) {
      EXPECT_FALSE(paginas[n].contains("Código de receita")) << n;
      EXPECT_FALSE(paginas[n].contains("Quantidade de beneficiários")) << n;
    }
  }
}

// Many beneficiaries, names of one line and of two, and many accumulated-income rows: wherever a
// page ends, a code's or a beneficiary's heading is on the page of its figures, and an
// accumulated-income row (its process, lawyer, nature, amounts and beneficiary) on one page.
TEST_F(TotalsByCode, NoPageEndsWithAHeadingWhoseFiguresAreOnTheNext) {
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  m_pasta.roda(t.GetNomeBancoDeclaracao(),
               QStringLiteral("SET TERM ^ ;\n"
                              "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
                              "  WHILE (I <= 160) DO BEGIN\n"
                              "    INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,\n"
                              "      NM_NM_EMPR, VL_RENDIME_JAN, VL_RETIDO_JAN)\n"
                              "    VALUES (:I, 1, IIF(:I <= 70, '0561', IIF(:I <= 110, '3208', '1708')), '1',\n"
                              "      LPAD(:I, 9, '0'), 'BENEFICIARIO ' || :I || RPAD('', MOD(:I * 37, 130), ' NOME'),\n"
                              "      1000, 100);\n"
                              "    IF (:I <= 60) THEN\n"
                              "      INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO,\n"
                              "        VL_RENDIME_JAN, QTDE_MESES_JAN)\n"
                              "      VALUES (:I, '1', LPAD(:I, 9, '0'), 'NATUREZA ' || :I || RPAD('', MOD(:I * 53, 85), ' LONGA'),\n"
                              "        LPAD(:I, 20, '0'), 100, 1);\n"
                              "    I = I + 1;\n"
                              "  END\n"
                              "END^\n"
                              "SET TERM ; ^\n"));
  Executa(t, true);
  const int paginas = m_saida.paginas.quantidade();
  ASSERT_GT(paginas, 16);
  int paginasRra = 0;
  for (int n = 1; n <= paginas; ++n) {
    SCOPED_TRACE(n);
    const QStringList linhas = m_saida.Linhas(n);
    const bool rra = linhas.join(u'|').contains("Rendimentos recebidos acumuladamente - RRA");
    paginasRra += rra;
    // After the page's last heading, its figures: the captions of the amounts, or the RRA row's
    // beneficiary.
    int titulo = -1;
    for (int i = 0; i < linhas.size(); ++i)
      if (linhas[i].startsWith("Código de receita:") || linhas[i].startsWith("Rendimentos Beneficiário:") ||
          linhas[i].startsWith("Número do processo/requerimento"))
        titulo = i;
    ASSERT_GE(titulo, 0) << linhas.join(u'\n').toStdString();
    bool figuras = false;
    for (int i = titulo + 1; i < linhas.size() && !figuras; ++i)
      figuras = linhas[i].startsWith(rra ? "Beneficiário:" : "Tributáveis");
    EXPECT_TRUE(figuras) << linhas.join(u'\n').toStdString();
  }
  EXPECT_GT(paginasRra, 4);
}

}  // namespace t_fo_relato_benef_por_codigo2010_testes
