/*
 * Tests the month grid models and the grids that size them. Parameterised cases build a model with
 * CriaModelo, point it at a Linha and apply an Ajuste with Aplica. They then check where
 * MoveCelula takes the current cell and whether the move wraps, which column titles show, which
 * cells take values, and how PinturaDe paints them. The GridValues fixture gives each test a fresh
 * Linha whose taxable incomes are reached through t, so values set on the line and values written
 * with Grava can be compared both ways. The last tests check the pure sizing functions against
 * fixed pixel numbers.
 */
#include "controles/TModeloGridMeses.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

#include "GradeTeste.h"
#include "controles/TTolvGridIsentos.h"
#include "controles/TTolvGridMeses.h"
#include "controles/TTolvGridRendimentosDeducoes.h"
#include "nucleo/mensagens/Erros.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_modelo_grid_meses_testes {

namespace {

using namespace grade_teste;
using D = TModeloGrid::Direcao;

// Grid coordinate as column then row, in the same order as QPoint's x and y.
struct Ponto {
  int col, lin;
};

// Moving the current cell ---------------------------------------------------------------------

struct Movimento {
  // Also becomes the generated test name, so it must be a valid identifier and unique within the
  // suite.
  const char* nome;
  Grade grade;
  Ajuste ajuste;
  Ponto de;
  D direcao;
  Ponto para;
  bool volta;  // the move wraps past the end (start) of the area: Tab leaves, Enter raises
};

// Lets gtest print a failing case by its name instead of the struct's bytes.
void PrintTo(const Movimento& m, std::ostream* os) { *os << m.nome; }

class GridMovement : public testing::TestWithParam<Movimento> {};

TEST_P(GridMovement, ReachesTheExpectedCell) {
  const Movimento& c = GetParam();
  Linha linha;
  auto modelo = CriaModelo(c.grade);
  // The Ajuste is applied before the move, so hidden columns, the event month and the 13th-salary
  // row all affect it.
  Aplica(*modelo, linha, c.ajuste);
  const QPoint destino = modelo->MoveCelula({c.de.col, c.de.lin}, c.direcao);
  EXPECT_EQ(destino, QPoint(c.para.col, c.para.lin));
  // MovimentoVolta is asked with the same start and direction, separately from the MoveCelula
  // result.
  EXPECT_EQ(modelo->MovimentoVolta({c.de.col, c.de.lin}, c.direcao), c.volta);
}

// Designated initialisers leave the unnamed Ajuste fields at their defaults. kPadrao keeps every
// one of them.
const Ajuste kPadrao{};
const Ajuste kSem13{.decimoTerceiro = false};
const Ajuste kEventoJunho{.mesEvento = 6};
const Ajuste kEventoJunhoSem13{.decimoTerceiro = false, .mesEvento = 6};

// In the income grid the moves span (1,1) to (7,14), and row 13 is never a target. A move down
// from December therefore lands on row 14, or on January of the next column when the 13th is off.
// With mesEvento 6, rows after June are skipped. When the 13th is also off, (7,6) is the last free
// cell and moving on from it wraps. Compensation moves only between columns 2 and 3. In the
// subjudice grid the move continues from column 8 of March to April.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridMovement,
    testing::Values(
        Movimento{"RightAtTheEndOfTheRowGoesToTheNextRow", Grade::Rendimentos, kPadrao, {7, 1}, D::Proxima, {1, 2}, false},
        Movimento{"RightAtTheEndOfTheAreaWrapsToTheStart", Grade::Rendimentos, kPadrao, {7, 14}, D::Proxima, {1, 1}, true},
        Movimento{"LeftAtTheStartGoesToTheEnd", Grade::Rendimentos, kPadrao, {1, 1}, D::Anterior, {7, 14}, true},
        Movimento{"LeftInTheMiddleDoesNotWrap", Grade::Rendimentos, kPadrao, {1, 2}, D::Anterior, {7, 1}, false},
        Movimento{"DownFromDecemberSkipsTheTotals", Grade::Rendimentos, kPadrao, {1, 12}, D::Abaixo, {1, 14}, false},
        Movimento{"DownFromDecemberWithout13GoesToTheNextColumn", Grade::Rendimentos, kSem13, {1, 12}, D::Abaixo, {2, 1}, false},
        Movimento{"UpFromJanuaryGoesToTheEndOfThePreviousColumn", Grade::Rendimentos, kPadrao, {2, 1}, D::Acima, {1, 14}, false},
        Movimento{"UpAtTheStartOfTheAreaGoesToTheEnd", Grade::Rendimentos, kPadrao, {1, 1}, D::Acima, {7, 14}, true},
        Movimento{"MonthsAfterTheEventAreSkipped", Grade::Rendimentos, kEventoJunho, {1, 6}, D::Abaixo, {1, 14}, false},
        Movimento{"RightFromABlockedJuneGoesTo13", Grade::Rendimentos, kEventoJunho, {7, 6}, D::Proxima, {1, 14}, false},
        // Tab must leave from the last cell that takes a value, even when the area's last
        // cell is locked.
        Movimento{"LastFreeCellBeforeTheEventLeaves", Grade::Rendimentos, kEventoJunhoSem13, {7, 6}, D::Proxima, {1, 1}, true},
        Movimento{"IllnessWithoutViewSkipsItsColumn", Grade::Rendimentos, Ajuste{.molestia = true}, {1, 1}, D::Proxima, {3, 1}, false},
        Movimento{"CompensationMovesOnlyInItsTwoColumns", Grade::Compensacao, kPadrao, {3, 1}, D::Proxima, {2, 2}, false},
        Movimento{"CompensationWrapsFromTheStartToTheEnd", Grade::Compensacao, kPadrao, {2, 1}, D::Anterior, {3, 14}, true},
        Movimento{"CompensationLeavesAtTheEnd", Grade::Compensacao, kPadrao, {3, 14}, D::Proxima, {2, 1}, true},
        Movimento{"ExemptSkipTheHiddenColumn", Grade::Isentos, Ajuste{.isentosOcultos = "6"}, {5, 1}, D::Proxima, {1, 2}, false},
        // Columns 3 to 6 have no thirteenth salary: the exempt grid ends at column 2.
        Movimento{"ExemptLeaveAt13OfColumn2", Grade::Isentos, Ajuste{.isentosOcultos = "6"}, {2, 14}, D::Proxima, {1, 1}, true},
        Movimento{"ExemptWithout13", Grade::Isentos, Ajuste{.decimoTerceiro = false, .isentosOcultos = "6"}, {5, 12}, D::Proxima, {1, 1}, true},
        Movimento{"SubJudiceUpToTheDeposit", Grade::SubJudice, kPadrao, {8, 3}, D::Proxima, {1, 4}, false}),
    [](const testing::TestParamInfo<Movimento>& i) { return std::string(i.param.nome); });

// Which cells take values, and what the columns are ------------------------------------------

struct Celula {
  int col, lin;
  // Expected CelulaEditavel result. For data cells it also chooses which painter is expected.
  bool editavel;
};

// One title-and-editing case: titulos is compared with the whole header row, and celulas lists
// sample cells to probe.
struct Colunas {
  const char* nome;
  Grade grade;
  Ajuste ajuste;
  QStringList titulos;
  // May be empty when only the titles are checked.
  std::vector<Celula> celulas;
};

void PrintTo(const Colunas& c, std::ostream* os) { *os << c.nome; }

class GridColumns : public testing::TestWithParam<Colunas> {};

TEST_P(GridColumns, TitlesAndEditing) {
  const Colunas& c = GetParam();
  Linha linha;
  auto modelo = CriaModelo(c.grade);
  Aplica(*modelo, linha, c.ajuste);
  // Titulos includes column 0, as the leading kMes entries show.
  EXPECT_EQ(Titulos(*modelo), c.titulos);
  for (const Celula& cel : c.celulas) {
    EXPECT_EQ(modelo->CelulaEditavel(cel.col, cel.lin), cel.editavel) << cel.col << ',' << cel.lin;
    // A cell that takes no value looks like a fixed one.
    if (cel.lin > 0 && cel.lin != 13 && cel.col > 0) {
      const auto p = modelo->PinturaDe(cel.col, cel.lin, {});
      EXPECT_EQ(p.pintor, cel.editavel ? TModeloGrid::Pintura::Celula : TModeloGrid::Pintura::CelulaFixa)
          << cel.col << ',' << cel.lin;
      // Every data cell is expected right-aligned, whether editable or not.
      EXPECT_EQ(p.alinhamento, TModeloGrid::Pintura::Direita);
    }
  }
}

// Title of column 0, shared by every case that has titles.
const QString kMes = QStringLiteral("Mês");

// deducoesOcultas removes columns from the title list: "O" drops Previdência Oficial, and "DOPEA"
// leaves only the income and the withheld tax. multiLinha splits titles at \r over two rows. The
// isentos grid without multiLinha shows empty titles. isentosOcultos makes the listed columns
// uneditable while their titles stay. With visaoMolestia and code 5928, the editable columns
// alternate from column 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridColumns,
    testing::Values(
        Colunas{"DefaultIncome", Grade::Rendimentos, kPadrao,
                {kMes, "Rendimento Tributável", "Deduções", "Previdência Oficial", "Previdência Priv e FAPI",
                 "Dependentes", "Pensão Alimentícia", "Imposto Retido"},
                {{1, 1, true}, {7, 14, true}, {3, 13, false}, {0, 5, false}, {4, 0, false}}},
        Colunas{"WithoutOfficialPension", Grade::Rendimentos, Ajuste{.deducoesOcultas = "O"},
                {kMes, "Rendimento Tributável", "Deduções", "Previdência Priv e FAPI", "Dependentes",
                 "Pensão Alimentícia", "Imposto Retido"},
                {{6, 1, true}}},
        Colunas{"CompanyWithoutDeductions", Grade::Rendimentos, Ajuste{.deducoesOcultas = "DOPEA"},
                {kMes, "Rendimento Tributável", "Imposto Retido"},
                {{2, 1, true}}},
        Colunas{"TwoRows", Grade::Rendimentos, Ajuste{.deducoesOcultas = "DPEA", .multiLinha = true},
                {kMes, "Rendimento\rTributável", "Previdência\rOficial", "Imposto\rRetido"},
                {}},
        Colunas{"IllnessWithoutView", Grade::Rendimentos, Ajuste{.molestia = true},
                {kMes, "Rendimento Tributável", "Rendimento Isento Moléstia Grave", "Deduções", "Previdência Oficial",
                 "Previdência Priv e FAPI", "Dependentes", "Pensão Alimentícia", "Imposto Retido"},
                {{1, 1, true}, {2, 1, false}, {3, 1, true}}},
        Colunas{"IllnessView5928",
                Grade::Rendimentos,
                Ajuste{.codigo = "5928", .molestia = true, .visaoMolestia = true},
                {kMes, "Rendimento Tributável", "Rendimento Isento Moléstia Grave", "Deduções", "Previdência Oficial",
                 "Previdência Priv e FAPI", "Dependentes", "Pensão Alimentícia", "Imposto Retido"},
                {{1, 1, false}, {2, 1, true}, {3, 1, false}, {4, 1, true}, {5, 1, false}, {6, 1, true}, {7, 1, false}, {8, 1, true}}},
        Colunas{"IllnessView5565WithoutIllness",
                Grade::Rendimentos,
                Ajuste{.codigo = "5565", .visaoMolestia = true},
                {kMes, "Rendimento Tributável", "Deduções", "Previdência Oficial", "Previdência Priv e FAPI",
                 "Dependentes", "Pensão Alimentícia", "Imposto Retido"},
                {{1, 1, true}, {3, 1, false}, {5, 1, true}}},
        Colunas{"EventInJune", Grade::Rendimentos, kEventoJunho,
                {kMes, "Rendimento Tributável", "Deduções", "Previdência Oficial", "Previdência Priv e FAPI",
                 "Dependentes", "Pensão Alimentícia", "Imposto Retido"},
                {{1, 6, true}, {1, 7, false}, {7, 12, false}, {1, 14, true}}},
        Colunas{"SubJudice", Grade::SubJudice, kPadrao,
                {kMes, "Rendimento Tributável", "Deduções", "Previdência\rOficial", "Previdência\rPriv e FAPI",
                 "Dependentes", "Pensão\rAlimentícia", "IRRF", "Depósito Judicial"},
                {{8, 14, true}, {1, 9, true}}},
        Colunas{"SubJudiceEventInMarch", Grade::SubJudice, Ajuste{.mesEvento = 3},
                {kMes, "Rendimento Tributável", "Deduções", "Previdência\rOficial", "Previdência\rPriv e FAPI",
                 "Dependentes", "Pensão\rAlimentícia", "IRRF", "Depósito Judicial"},
                {{8, 3, true}, {8, 4, false}}},
        Colunas{"Compensation", Grade::Compensacao, kEventoJunho,
                {kMes, "Imposto Retido", "Ano-calendário", "Anos Anteriores", "Total"},
                {{1, 1, false}, {2, 1, true}, {3, 14, true}, {4, 1, false}, {2, 7, false}}},
        Colunas{"ExemptWithoutTwoRowsHaveNoTitles", Grade::Isentos, kPadrao,
                {"", "", "", "", "", "", ""},
                {{1, 14, true}, {2, 14, true}, {3, 14, false}, {6, 14, false}, {6, 12, true}}},
        Colunas{"ExemptWithAHiddenColumn", Grade::Isentos, Ajuste{.isentosOcultos = "46", .multiLinha = true},
                {kMes, "Parcela Isenta\r65 Anos", "Bolsa\rMédico-Residente", "Diária e\rAjuda de Custo",
                 "Indenização e\rRescisão de Contrato", "Abono\rPecuniário", "Voluntário\rCopa"},
                {{4, 1, false}, {6, 1, false}, {5, 1, true}}},
        Colunas{"ExemptRetiredOver65", Grade::Isentos, Ajuste{.codigo = "3533", .multiLinha = true},
                {kMes, "Parcela isenta de aposentadoria para\rmaiores de 65 (sessenta e cinco) anos",
                 "Bolsa\rMédico-Residente", "Diária e\rAjuda de Custo", "Indenização e\rRescisão de Contrato",
                 "Abono\rPecuniário", "Voluntário\rCopa"},
                {}}),
    [](const testing::TestParamInfo<Colunas>& i) { return std::string(i.param.nome); });

// MapeiaColuna turns a visible column into a data column. Hiding or showing a column re-maps every
// column to its right.
TEST(MonthGridModel, HiddenColumnShiftsTheDataOfTheFollowingOnes) {
  TModeloGridRendimentosDeducoes m;
  // Built with the illness column hidden: grid columns 1 to 7 are data columns 1, 3 to 8.
  const int esperado[] = {0, 1, 3, 4, 5, 6, 7, 8};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(m.MapeiaColuna(c), esperado[c]) << c;
  // Hiding Previdência Oficial takes 8 visible columns down to 7, and visible column 3 then holds
  // kDeducaoPP.
  m.SetDeducaoPO(false);
  EXPECT_EQ(m.ColCount(), 7);
  EXPECT_EQ(m.MapeiaColuna(3), TModeloGridMesesDeducoes::kDeducaoPP);
  EXPECT_EQ(m.MapeiaColuna(6), TModeloGridMesesDeducoes::kRetido);
  // Showing the illness column places it at visible column 2 and pushes kDeducaoPP from 3 to 4.
  m.SetMolestia(true);
  EXPECT_EQ(m.ColCount(), 8);
  EXPECT_EQ(m.MapeiaColuna(2), TModeloGridMesesDeducoes::kMolestia);
  EXPECT_EQ(m.MapeiaColuna(4), TModeloGridMesesDeducoes::kDeducaoPP);
}

TEST(MonthGridModel, WithoutThirteenthTheTableEndsAtTheTotals) {
  Linha linha;
  TModeloGridRendimentosDeducoes m;
  m.SetTolvItem(&linha.item);
  m.SetDecimoTerceiro(false);
  // RowCount includes the header: the header, 12 months and the totals make 14, and the
  // 13th-salary row makes 15.
  EXPECT_EQ(m.RowCount(), 14);
  EXPECT_EQ(m.GetTextoCelula(0, 13), "Totais");
  // The editable rectangle still spans the totals row 13, which CelulaEditavel refuses on its own.
  EXPECT_EQ(m.GetAreaEditavel(), QRect(QPoint(1, 1), QPoint(7, 12)));
  m.SetDecimoTerceiro(true);
  EXPECT_EQ(m.RowCount(), 15);
  EXPECT_EQ(m.GetTextoCelula(0, 14), "13º Salário");
  EXPECT_EQ(m.GetAreaEditavel(), QRect(QPoint(1, 1), QPoint(7, 14)));
}

// Values, totals and stores ------------------------------------------------------------------

Valor R(const char* texto) { return Valor::deTexto(QString::fromLatin1(texto)); }

class GridValues : public testing::Test {
 protected:
  Linha linha;
  // Declared after linha because members initialise in declaration order, so t binds to a line
  // that is already built.
  TRendimentosTributaveis& t = linha.item.GetTributaveis();
};

TEST_F(GridValues, ShowsAmountsTotalsAndThe13thOnTheLastRow) {
  TModeloGridRendimentosDeducoes m;
  // Data index 13 is the 13th salary, shown on row 14. Months 1 and 2 add up in the totals row 13.
  t.GetRendimento(1).SetValorMonetario(R("1000"));
  t.GetRendimento(2).SetValorMonetario(R("234,5"));
  t.GetRendimento(13).SetValorMonetario(R("500"));
  // Without a line everything reads 0,00.
  EXPECT_EQ(m.GetTextoCelula(1, 1), "0,00");
  EXPECT_EQ(m.GetTextoCelula(1, 13), "0,00");
  m.SetTolvItem(&linha.item);
  // Display text has thousands separators and two decimals, while the edit text drops the
  // separator: 1000 shows as 1.000,00 but edits as 1000,00.
  EXPECT_EQ(m.GetTextoCelula(1, 1), "1.000,00");
  EXPECT_EQ(m.GetTextoEdicao(1, 1), "1000,00");
  EXPECT_EQ(m.GetTextoCelula(0, 2), "Fevereiro");
  // The annual total leaves the thirteenth salary out.
  EXPECT_EQ(m.GetTextoCelula(1, 13), "1.234,50");
  EXPECT_EQ(m.GetTextoCelula(1, 14), "500,00");
  // The item-model index has no header row, so index(0, 1) is January's income, the same cell as
  // GetTextoCelula(1, 1). Its value in ten-thousandths is 1000 × 10 000. The month column has no
  // such value.
  EXPECT_EQ(m.data(m.index(0, 1), TModeloGrid::PapelDezMilesimos).toLongLong(), 10'000'000);
  EXPECT_FALSE(m.data(m.index(0, 0), TModeloGrid::PapelDezMilesimos).isValid());
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Rendimento Tributável");
}

TEST_F(GridValues, StoresCuttingTheDecimalsAndTheTotalFollows) {
  TModeloGridRendimentosDeducoes m;
  m.SetTolvItem(&linha.item);
  // Decimals beyond two are cut, not rounded: 1234,5678 is stored as 1234,56.
  m.Grava(1, 3, QStringLiteral("1234,5678"));
  EXPECT_EQ(t.GetRendimento(3).GetValorMonetario(), R("1234,56"));
  EXPECT_EQ(m.GetTextoCelula(1, 13), "1.234,56");
  // Column 7 of row 14 is the withheld tax of the 13th, data index 13.
  m.Grava(7, 14, QStringLiteral("7,5"));
  EXPECT_EQ(t.GetRetido(13).GetValorMonetario(), R("7,5"));
  // CortaDecimais works on the text by position and does not parse it. In 1,2a34 the three
  // characters after the comma survive, the letter included. 12 has no comma and is kept whole.
  EXPECT_EQ(TModeloGridMeses::CortaDecimais(QStringLiteral("1,2a34")), "1,2a3");
  EXPECT_EQ(TModeloGridMeses::CortaDecimais(QStringLiteral("12")), "12");
}

TEST_F(GridValues, DeductionsAddUpInTheMonthsDeduction) {
  TModeloGridRendimentosDeducoes m;
  m.SetTolvItem(&linha.item);
  t.GetDeducao(4).SetValorMonetario(R("99"));  // another month keeps its own
  t.GetDeducaoDP(3).SetValorMonetario(R("5"));
  m.Grava(3, 3, QStringLiteral("10,00"));  // Previdência Oficial of March
  EXPECT_EQ(t.GetDeducaoPO(3).GetValorMonetario(), R("10"));
  // The month's deduction is rebuilt from its parts: 10 of Previdência Oficial plus the 5 of
  // GetDeducaoDP gives 15. April's 99 is not touched.
  EXPECT_EQ(t.GetDeducao(3).GetValorMonetario(), R("15"));
  EXPECT_EQ(m.GetTextoCelula(2, 3), "15,00");
  EXPECT_EQ(t.GetDeducao(4).GetValorMonetario(), R("99"));
  // Typing the total itself stores it as typed.
  m.Grava(2, 3, QStringLiteral("1"));
  EXPECT_EQ(t.GetDeducao(3).GetValorMonetario(), R("1"));
}

TEST_F(GridValues, SubJudiceStoresInItsSeriesAndNotInColumnsWithoutSeries) {
  TModeloGridSubJudiceDeducoes m;
  m.SetTolvItem(&linha.item);
  TSubJudice& s = linha.item.GetSubJudice();
  m.Grava(2, 1, QStringLiteral("50"));  // "Deduções": shows 0,00, stores nothing
  EXPECT_EQ(m.GetTextoCelula(2, 1), "0,00");
  EXPECT_TRUE(s.GetDeducao(1).EhZero());
  // Previdência Oficial goes into the subjudice series and into its deduction total, while the
  // taxable series stays at zero.
  m.Grava(3, 1, QStringLiteral("10"));
  m.Grava(8, 1, QStringLiteral("3"));
  EXPECT_EQ(s.GetDeducaoPO(1).GetValorMonetario(), R("10"));
  EXPECT_EQ(s.GetDeducao(1).GetValorMonetario(), R("10"));
  EXPECT_EQ(s.GetDeposito(1).GetValorMonetario(), R("3"));
  // Row 13 totals the deposit column. Only January's 3 was written.
  EXPECT_EQ(m.GetTextoCelula(8, 13), "3,00");
  EXPECT_TRUE(t.GetDeducaoPO(1).EhZero());
}

TEST_F(GridValues, CompensationTotalsWithheldAndCompensations) {
  TModeloGridCompensacao m;
  m.SetTolvItem(&linha.item);
  t.GetRetido(1).SetValorMonetario(R("5"));
  m.Grava(2, 1, QStringLiteral("10"));
  m.Grava(3, 2, QStringLiteral("1,5"));
  // Column 4 adds the withheld tax and both compensation columns: 5 + 10 = 15 in January. In the
  // totals row, 5 + 10 + 1,5 = 16,50.
  EXPECT_EQ(m.GetTextoCelula(4, 1), "15,00");
  EXPECT_EQ(m.GetTextoCelula(4, 13), "16,50");
  EXPECT_EQ(m.GetTextoCelula(1, 13), "5,00");
  // The totals row is painted as a total, even in the month column.
  EXPECT_EQ(m.PinturaDe(0, 13, {}).pintor, TModeloGrid::Pintura::CelulaTotal);
}

TEST_F(GridValues, ExemptWithout13thInTheColumnsThatLackIt) {
  TModeloGridIsentos m;
  m.SetTolvItem(&linha.item);
  linha.item.GetIsentos().GetDac(13).SetValorMonetario(R("4"));
  // Row 14 of column 3 shows nothing and is painted fixed, even though the line holds a value
  // there.
  EXPECT_EQ(m.GetTextoCelula(3, 14), "");
  EXPECT_EQ(m.PinturaDe(3, 14, {}).pintor, TModeloGrid::Pintura::CelulaFixa);
  // Column 2 does take a 13th: its row 14 writes data index 13 of GetBolsa.
  m.Grava(2, 14, QStringLiteral("8"));
  EXPECT_EQ(linha.item.GetIsentos().GetBolsa(13).GetValorMonetario(), R("8"));
}

TEST_F(GridValues, RefusedAmountRaisesTheErrorAndKeepsTheAmount) {
  TModeloGridRendimentosDeducoes m;
  m.SetTolvItem(&linha.item);
  t.GetRendimento(1).SetValorMonetario(R("7"));
  // A lone comma and an amount too large both raise code 108.
  for (const char* texto : {",", "999999999999"}) {
    try {
      m.Grava(1, 1, QString::fromLatin1(texto));
      ADD_FAILURE() << texto;
    } catch (const TErro& e) {
      EXPECT_EQ(e.Codigo(), 108) << texto;
    }
    // After a refused write, the earlier 7 is still in place.
    EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("7")) << texto;
  }
}

TEST_F(GridValues, WithoutALineNothingIsStored) {
  TModeloGridCompensacao m;
  // With no line set, Grava neither stores nor throws.
  EXPECT_NO_THROW(m.Grava(2, 1, QStringLiteral("10")));
  EXPECT_EQ(m.GetTextoCelula(2, 1), "0,00");
  // AceitaArrasto needs a line, and a line that was given a value through SetTolvItemDK.
  EXPECT_FALSE(m.AceitaArrasto(2, 1));
  m.SetTolvItem(&linha.item);
  EXPECT_FALSE(m.AceitaArrasto(2, 1));  // a line never stored
  linha.item.SetTolvItemDK(QStringLiteral("12"));
  EXPECT_TRUE(m.AceitaArrasto(2, 1));
}

TEST_F(GridValues, ChangeByCodeReachesTheGridOnce) {
  TModeloGridRendimentosDeducoes m;
  m.SetTolvItem(&linha.item);
  QSignalSpy mudou(&m, &QAbstractItemModel::dataChanged);
  t.GetRendimento(2).SetValorMonetario(R("3"));
  t.GetRetido(13).SetValorMonetario(R("1"));
  // Three changes in a row, ZeraDecimoTerceiro among them, emit nothing at once. A single
  // dataChanged comes once events are processed.
  linha.item.ZeraDecimoTerceiro();
  EXPECT_EQ(mudou.count(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(mudou.count(), 1);
}

TEST(MonthGridModel, DestroyedLineIsForgotten) {
  TTolv tolv;
  auto item = std::make_unique<TTolvItem>(tolv, tolv);
  TModeloGridIsentos m;
  m.SetTolvItem(item.get());
  // Destroying the line clears the model's pointer, and the cells read zero as if no line had been
  // set.
  item.reset();
  EXPECT_EQ(m.TolvItem(), nullptr);
  EXPECT_EQ(m.GetTextoCelula(1, 1), "0,00");
}

TEST(MonthGridModel, ChosenTitleStaysWhenTheGridResizes) {
  TTolvGridRendimentosDeducoes grade;
  grade.SetMultiLinha(true);
  // The title is set by data column. With the default columns, kRetido is visible column 7.
  grade.SetTituloColuna(TModeloGridMesesDeducoes::kRetido, QStringLiteral("Valor\rRetido"));
  grade.resize(700, 300);
  // Resizing and AjustaDimensoes must not bring the default title back.
  grade.AjustaDimensoes();
  EXPECT_EQ(grade.Modelo().GetTextoCelula(7, 0), "Valor\rRetido");
}

// Sizing --------------------------------------------------------------------------------------

TEST(GridDimensions, RowsAndColumnsRoundedToEven) {
  // In the widths expected, 76 + 6 × 75 = 526 = 590 − 64, with the leftover pixel going to column
  // 1.
  const auto d = TTolvGridMeses::CalculaDimensoes(269, 590, 15, 8, 64, 0, false);
  EXPECT_EQ(d.alturaLinha, 18);
  EXPECT_EQ(d.alturaCabecalho, 16);
  EXPECT_EQ(d.alturaTotais, 16);
  EXPECT_EQ(d.larguraDemais, 75);
  EXPECT_EQ(d.larguraColuna1, 76);
  // a = 11: half of it, 5.5, goes to 6.
  const auto m = TTolvGridMeses::CalculaDimensoes(269, 590, 15, 8, 64, 0, true);
  // With two-row titles the row drops to 17, the header takes 17 + 6 + 7 = 30, and the totals get
  // 2 × 17 + 11 − 30 = 15.
  EXPECT_EQ(m.alturaLinha, 17);
  EXPECT_EQ(m.alturaCabecalho, 17 + 6 + 7);
  EXPECT_EQ(m.alturaTotais, 2 * 17 + 11 - 30);
  // 525 / 2 = 262.5 goes to 262.
  const auto c = TTolvGridMeses::CalculaDimensoes(269, 589, 15, 3, 64, 0, false);
  EXPECT_EQ(c.larguraDemais, 262);
  // 589 − 64 = 525 split between two columns gives 262, and column 1 gets the odd pixel, 263.
  EXPECT_EQ(c.larguraColuna1, 263);
}

// Column 0 keeps 64, and the other 526 pixels go only to visible columns; hidden ones get 0. Two
// visible columns get 263 each, and one gets all 526. With all six visible, 86 + 5 × 88 = 526,
// with column 1 taking the smaller share.
TEST(GridDimensions, ExemptShareTheWidthAmongTheVisibleColumns) {
  using L = std::array<int, 7>;
  EXPECT_EQ(TTolvGridIsentos::LargurasColunas(590, 64, {true, true, true, true, true, true, true}),
            (L{64, 86, 88, 88, 88, 88, 88}));
  EXPECT_EQ(TTolvGridIsentos::LargurasColunas(590, 64, {true, false, true, false, true, false, false}),
            (L{64, 0, 263, 0, 263, 0, 0}));
  EXPECT_EQ(TTolvGridIsentos::LargurasColunas(590, 64, {true, false, false, true, false, false, false}),
            (L{64, 0, 0, 526, 0, 0, 0}));
}

}  // namespace

}  // namespace t_modelo_grid_meses_testes
