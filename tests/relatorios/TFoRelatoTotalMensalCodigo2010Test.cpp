#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "DeclaracaoTotais.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_relato_total_mensal_codigo2010_testes {

using namespace relatorios_teste;

namespace {

class MonthlyTotal : public DeclaracaoTotais {
 protected:
  void Executa(const TTolv& tolv, bool visualiza = true) {
    ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(tolv, Indice(), visualiza);
  }
  // The line of page `pagina` that starts with `inicio`, after the `depois`-th line that starts
  // with `ancora` (the first when none).
  QString Linha(int pagina, const QString& inicio, const QString& ancora = {}, int depois = 1) const {
    const QStringList linhas = m_saida.Linhas(pagina);
    int i = 0;
    if (!ancora.isEmpty()) {
      for (int vistas = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(ancora) && ++vistas == depois) break;
    }
    for (; i < linhas.size(); ++i)
      if (linhas[i].startsWith(inicio)) return linhas[i];
    return {};
  }
  static QString Meses(const QString& titulo, QStringList valores) {
    return titulo + u' ' + valores.join(u' ');
  }
};

const QString z = QStringLiteral("0,00");

}  // namespace

TEST_F(MonthlyTotal, EachSourceAndCodeWithItsMonthsTotalsAndThirteenth) {
  Executa(Monta());
  EXPECT_EQ(m_saida.chamadas, QStringList{"tela"});
  ASSERT_EQ(m_saida.paginas.quantidade(), 5);
  // The declarant: two people under 0561, summed month by month; the total leaves the 13º out.
  EXPECT_EQ(Linha(1, "Código receita"), "Código receita 0561 - Rendimentos do trabalho assalariado");
  EXPECT_EQ(Linha(1, "Rendimentos tributáveis"),
            Meses("Rendimentos tributáveis", {"1.500,10", "2.000,00", z, z, z, z, z, z, z, z, z, z, "3.500,10", "900,00"}));
  EXPECT_EQ(Linha(1, "Imposto retido"),
            Meses("Imposto retido", {"150,01", z, z, z, z, z, z, z, z, z, z, z, "150,01", z}));
  // Exempt income of the code: the over-65 portion with its 13º, the other income once a year.
  EXPECT_EQ(Linha(1, "Parcela isenta"),
            Meses("Parcela isenta de aposentadoria - 65 anos", {"300,00", z, z, z, z, z, z, z, z, z, z, z, "300,00", z}));
  EXPECT_EQ(Linha(1, "Outros"), "Outros 25,50");
  // 1708 is for companies only: no deduction row, no 13º, no exempt income.
  EXPECT_EQ(Linha(1, "Previdência oficial", "Código receita 1708"), QString());
  EXPECT_EQ(Linha(1, "Rendimentos tributáveis", "Código receita 1708"),
            Meses("Rendimentos tributáveis", {z, z, z, z, "10.000,00", z, z, z, z, z, z, z, "10.000,00"}));

  // Accumulated income: both kinds on one page, each with its own title and sums.
  const QString rra = m_saida.Linhas(4).join(QStringLiteral(" | "));
  EXPECT_LT(rra.indexOf("RRA - Declarante"), rra.indexOf("RRA - Justiça"));
  EXPECT_EQ(rra.count("Código receita 1889 - Rendimentos recebidos acumuladamente"), 2);
  EXPECT_EQ(Linha(4, "Rendimentos tributáveis"),
            Meses("Rendimentos tributáveis", {"150,00", "200,00", z, z, z, z, z, z, z, z, z, z, "350,00"}));
  EXPECT_EQ(Linha(4, "Quantidade de meses"),
            Meses("Quantidade de meses", {"4,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "4,0"}));
  EXPECT_EQ(Linha(4, "Imposto retido", "Rendimentos recebidos acumuladamente - RRA - Justiça"),
            Meses("Imposto retido", {z, z, z, z, z, z, z, z, z, z, z, "7,00", "7,00"}));

  // Payments abroad: March and April in their months; the undated payment's tax counts in the
  // withheld total only.
  EXPECT_TRUE(m_saida.Linhas(5).contains("Rendimentos pagos a residentes ou domiciliados no exterior"));
  EXPECT_EQ(Linha(5, "Rendimentos tributáveis"),
            Meses("Rendimentos tributáveis", {z, z, "1.000,00", "400,00", z, z, z, z, z, z, z, z, "1.400,00"}));
  EXPECT_EQ(Linha(5, "Imposto retido"),
            Meses("Imposto retido", {z, z, "150,00", "60,00", z, z, z, z, z, z, z, z, "240,00"}));
}

TEST_F(MonthlyTotal, EachProcessShowsItsOwnCompensationAndSuspendedIncome) {
  Executa(Monta());
  ASSERT_EQ(m_saida.paginas.quantidade(), 5);
  // The first process, with a 20-character number: its heading, lawyer, compensation and the
  // suspended income found under its whole number.
  EXPECT_TRUE(m_saida.Linhas(2).contains("Número do processo CPF Advogado"));
  EXPECT_TRUE(m_saida.Linhas(2).contains("00012345620138260100 111.444.777-35 JOAO ADVOGADO"));
  EXPECT_EQ(Linha(2, "Ano-calendário "), Meses("Ano-calendário", {z, z, "40,00", z, z, z, z, z, z, z, z, z, "40,00", z}));
  EXPECT_EQ(Linha(2, "Rendimentos tributáveis", "Tributação com exigibilidade suspensa"),
            Meses("Rendimentos tributáveis", {z, z, "700,00", z, z, z, z, z, z, z, z, z, "700,00", z}));
  EXPECT_EQ(Linha(2, "IRRF"), Meses("IRRF", {z, z, "7,00", z, z, z, z, z, z, z, z, z, "7,00", z}));
  // The second process under the same code never shows the first one's figures.
  EXPECT_TRUE(m_saida.Linhas(3).contains("Número do processo CPF/CNPJ Advogado/Escritório de advocacia"));
  EXPECT_EQ(Linha(3, "Ano-calendário "), Meses("Ano-calendário", {z, z, z, "11,00", z, z, z, z, z, z, z, z, "11,00", z}));
  EXPECT_EQ(Linha(3, "Rendimentos tributáveis", "Tributação com exigibilidade suspensa"),
            Meses("Rendimentos tributáveis", {z, z, z, z, z, z, z, z, z, z, z, z, z, z}));
}

TEST_F(MonthlyTotal, SumsAreExactAndEveryMonthCounts) {
  TTolv& t = Monta();
  // Amounts that have no exact binary form, over many lines, and a line whose only amount is
  // in December: the sums are exact to the cent.
  InsereCentavos(t);
  Executa(t);
  EXPECT_EQ(Linha(1, "Rendimentos tributáveis", "Código receita 3208"),
            Meses("Rendimentos tributáveis", {"3,00", z, z, z, z, z, z, z, z, z, z, z, "3,00"}));
  EXPECT_EQ(Linha(1, "Imposto retido", "Código receita 3208"),
            Meses("Imposto retido", {z, z, z, z, z, z, z, z, z, z, z, "2,10", "2,10"}));
}

TEST_F(MonthlyTotal, ARepeatedPreparationPrintsTheSamePages) {
  TTolv& t = Monta();
  Executa(t);
  const QStringList primeira = Paginas();
  // Printed straight away, and prepared twice over (a page count first): nothing counted twice.
  Executa(t, false);
  EXPECT_EQ(Paginas(), primeira);
  EXPECT_EQ(m_saida.chamadas, QStringList({"tela", "impressora"}));
}

TEST_F(MonthlyTotal, RowRulesFollowTheCodeAndTheSource) {
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  const QString banco = t.GetNomeBancoDeclaracao();
  // 5928 belongs to process annexes.
  QStringList sql{QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO)"
                                 " VALUES (2, '3', '99001', 1, '1')")};
  for (const char* codigo : {"5928", "6904", "0588"})
    sql << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                          " VL_RENDIME_JAN) SELECT COALESCE(MAX(TOLV_ITEM_DK), 0) + 1, %2, '%1', '1', '123456789',"
                          " 1 FROM TOLV_ITENS")
               .arg(QLatin1StringView(codigo))
               .arg(QLatin1StringView(codigo) == QLatin1StringView("5928") ? 2 : 1);
  m_pasta.roda(banco, sql.join(QStringLiteral(";\n")));
  Executa(t);
  struct Caso {
    const char* codigo;
    bool deducoes, privada, molestia, treze;
  };
  const Caso casos[] = {
      {"5928", false, false, true, false},  // an illness code but not a deduction code
      {"6904", true, false, false, false},  // no private pension, no 13º
      {"0588", true, true, false, true},
  };
  QStringList linhas;
  for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) linhas += m_saida.Linhas(n);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const int de = int(std::find_if(linhas.begin(), linhas.end(),
                                    [&](const QString& l) { return l.startsWith(QStringLiteral("Código receita ") + c.codigo); }) -
                       linhas.begin());
    ASSERT_LT(de, linhas.size());
    int ate = de + 1;
    while (ate < linhas.size() && !linhas[ate].startsWith("Código receita") && !linhas[ate].startsWith("Data:")) ++ate;
    const QString bloco = linhas.mid(de, ate - de).join(QStringLiteral(" | "));
    EXPECT_EQ(bloco.contains("Previdência oficial"), c.deducoes);
    EXPECT_EQ(bloco.contains("Previdência privada/Fapi"), c.privada);
    EXPECT_EQ(bloco.contains("moléstia grave"), c.molestia);
    EXPECT_EQ(bloco.contains("13º"), c.treze);
  }
}

// Many codes, some with compensation and suspended income, some with exempt income: wherever a
// page ends, each heading (a code's, a compensation's, a suspended or exempt block's) is on the
// page of its first row.
TEST_F(MonthlyTotal, NoPageEndsWithAHeadingWhoseRowsAreOnTheNext) {
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
  const QStringList codigos =
      QStringLiteral("0561 0588 1708 3208 3223 3277 3426 3533 3540 3556 3562 3579 3746 3770 4085 4397 4407 4409 5204 5557 "
                     "5565 5706 5936 5952 5960 5979 5987 6147 6175 6188 6190 6228 6230 6243 6256 6891 6904 8045 8468 8739 "
                     "8767 8850 8863 9060 9385")
          .split(u' ');
  QStringList sql;
  for (int i = 0; i < codigos.size(); ++i) {
    sql << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                          " VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%1, 1, '%2', '1', '%3', 100, 10)")
               .arg(i + 1)
               .arg(codigos[i])
               .arg(700000000 + i);
    if (i % 3 == 0)
      sql << QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_FEV, VL_ANOATUAL_FEV) VALUES (%1, 50, 5)")
                 .arg(i + 1);
    if (i % 5 == 2 && i % 3 != 0)
      sql << QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_ABR) VALUES (%1, 20)").arg(i + 1);
    if (i % 4 == 1)
      sql << QStringLiteral("INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_MAR, VL_ANUAL_OUTRO) VALUES (%1, 30, 3)")
                 .arg(i + 1);
  }
  m_pasta.roda(t.GetNomeBancoDeclaracao(), sql.join(QStringLiteral(";\n")));
  Executa(t);
  const int paginas = m_saida.paginas.quantidade();
  ASSERT_GT(paginas, 4);
  const QStringList titulos = {QStringLiteral("Código receita"), QStringLiteral("Compensação judicial"),
                               QStringLiteral("Tributação com exigibilidade suspensa"), QStringLiteral("Rendimentos isentos")};
  for (int n = 1; n <= paginas; ++n) {
    SCOPED_TRACE(n);
    const QStringList linhas = m_saida.Linhas(n);
    // After the page's last heading, one of its rows: amounts, not the month titles nor the footer.
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i)
      if (std::any_of(titulos.begin(), titulos.end(), [&](const QString& t) { return linhas[i].startsWith(t); })) ultimo = i;
    ASSERT_GE(ultimo, 0) << linhas.join(u'\n').toStdString();
    bool linha = false;
    for (qsizetype i = ultimo + 1; i < linhas.size() && !linha; ++i)
      linha = !linhas[i].startsWith(QStringLiteral("Jan ")) && linhas[i].contains(u',') && !linhas[i].startsWith("Data:");
    EXPECT_TRUE(linha) << linhas.join(u'\n').toStdString();
  }
}

namespace {

struct FonteUnica {
  const char* nome;
  SoFonte fonte;
  const char* titulo;
};
void PrintTo(const FonteUnica& f, std::ostream* os) { *os << f.nome; }

class MonthlyTotalOfOneSource : public MonthlyTotal, public testing::WithParamInterface<FonteUnica> {};

}  // namespace

// A declarant without lines of its own: page 1 holds the page heading and the declarant band
// alone, and the source starts page 2 under its own heading, never read as the declarant's.
TEST_P(MonthlyTotalOfOneSource, StartsOnPageTwoUnderItsHeading) {
  Executa(MontaSo(GetParam().fonte));
  const QString primeira = m_saida.Linhas(1).join(u'|');
  EXPECT_TRUE(primeira.contains("Total mensal por código"));
  EXPECT_TRUE(primeira.contains("Responsável pelo preenchimento"));
  EsperaFonteNaSegundaPagina(QString::fromUtf8(GetParam().titulo), QStringLiteral("Código receita"));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MonthlyTotalOfOneSource,
    testing::Values(FonteUnica{"Fund", SoFonte::Fundo, "Fundo ou clube de investimento"},
                    FonteUnica{"Process", SoFonte::Processo,
                               "Justiça federal/trabalho/estadual ou do Distrito Federal"},
                    FonteUnica{"AccumulatedIncome", SoFonte::Rra,
                               "Rendimentos recebidos acumuladamente - RRA - Declarante"},
                    FonteUnica{"Abroad", SoFonte::Exterior,
                               "Rendimentos pagos a residentes ou domiciliados no exterior"}),
    [](const testing::TestParamInfo<FonteUnica>& info) { return std::string(info.param.nome); });

}  // namespace t_fo_relato_total_mensal_codigo2010_testes
