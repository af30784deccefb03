#include <gtest/gtest.h>

#include <QFontMetricsF>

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
  for (int i = 0; i < 5; ++i)
    m_pasta.roda(t.GetNomeBancoDeclaracao(),
                 QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                                " VL_RENDIME_JAN) VALUES (%1, 1, '%2', '1', '%3', 100)")
                     .arg(i + 1)
                     .arg(QLatin1StringView(codigos[i]))
                     .arg(600000000 + i));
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

}  // namespace t_fo_relato_benef_por_codigo2010_testes
