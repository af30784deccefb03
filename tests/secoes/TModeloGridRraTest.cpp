/*
 * Tests TModeloGridRra, the grid model over the monthly series of an accumulated-income item,
 * together with its widget TTolvGridRra. The fixture binds a hand-made item, in a 2013
 * declaration, to a model. The cases cover the months locked by the event month, the headers,
 * cells and live totals, truncation and refusal on storing, the shift caused by hiding the illness
 * column, the drop acceptance that depends on the item having an id, the behaviour with no item or
 * a destroyed one, and the row and column sizes worked out from the widget's dimensions.
 */
#include "secoes/gui/TModeloGridRra.h"

#include <gtest/gtest.h>

#include <memory>

#include "nucleo/valores/DragMonetario.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "secoes/gui/TTolvGridRra.h"
#include "secoes/TzuqRra.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_modelo_grid_rra_testes {

namespace {

using M = TModeloGridRra;

// Parses the displayed format, with a comma for decimals and dots for thousands, so V("1.000,00")
// is one thousand.
Valor V(const char* texto) { return Valor::deTexto(QString::fromUtf8(texto)); }

// An item of a declaration made by hand, bound to a grid model.
class AccumulatedIncomeGrid : public testing::Test {
 protected:
  // The calendar year is set before the item is bound, so the model sees a complete declaration.
  void SetUp() override {
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    modelo.SetRra(&item);
  }
  // Declared before item, so the declaration is built before the item that points to it and
  // outlives it.
  TTolv tolv;
  TzuqRra item{&tolv, 1};
  TModeloGridRra modelo;
};

// Which cells take a value, by the month of the special-situation event.
struct Bloqueio {
  // For event month m, months 1 to ultimoMesEditavel take values; the remaining months are locked.
  int mesEvento;
  int ultimoMesEditavel;
};

class EventLock : public AccumulatedIncomeGrid, public testing::WithParamInterface<Bloqueio> {};

// Column 0 holds the month names, so only the value columns, 1 to kColunas-1, are checked in every
// month.
TEST_P(EventLock, MonthsAfterTheEventTakeNoAmountAndAreNotReached) {
  tolv.SetMesEvento(uint8_t(GetParam().mesEvento));
  const int ultimo = GetParam().ultimoMesEditavel;
  for (int mes = 1; mes <= 12; ++mes)
    for (int col = 1; col < M::kColunas; ++col) {
      EXPECT_EQ(modelo.CelulaEditavel(col, mes), mes <= ultimo) << "mês " << mes << " coluna " << col;
      const auto pintura = modelo.PinturaDe(col, mes, {});
      EXPECT_EQ(pintura.pintor, mes <= ultimo ? M::Pintura::Celula : M::Pintura::CelulaFixa);
    }
  // The keyboard wraps from the last open month back to January, never into a locked one.
  EXPECT_EQ(modelo.MoveCelula({M::kColunas - 1, ultimo}, M::Proxima), QPoint(1, 1));
  EXPECT_TRUE(modelo.MovimentoVolta({M::kColunas - 1, ultimo}, M::Proxima));
  // The totals row is never entered.
  EXPECT_FALSE(modelo.CelulaEditavel(1, M::kLinhaTotais));
  // The editable area still ends at month 12 even when later months are locked.
  EXPECT_EQ(modelo.GetAreaEditavel().bottom(), 12);
}

// An event month of 99 leaves all twelve months open: a value beyond 12 locks nothing.
INSTANTIATE_TEST_SUITE_P(Cases, EventLock,
                         testing::Values(Bloqueio{5, 5}, Bloqueio{1, 1}, Bloqueio{11, 11}, Bloqueio{99, 12}));

// Columns 1 to 7 hold income, illness, official and private pension deductions, withheld tax,
// legal costs and months. Totals add live: 1000,00 + 234,50 = 1.234,50, and 12,5 + 3 = 15,5
// months, which keep one decimal. Headers break lines with "\r".
TEST_F(AccumulatedIncomeGrid, ColumnsShowTheItemsSeriesWithLiveTotals) {
  TValoresRra& v = item.GetValores();
  v.GetRendimento(1).SetValorMonetario(V("1.000,00"));
  v.GetRendimento(2).SetValorMonetario(V("234,50"));
  v.GetMolestia(3).SetValorMonetario(V("10,00"));
  v.GetDeducaoPO(1).SetValorMonetario(V("110,00"));
  v.GetDeducaoPA(1).SetValorMonetario(V("50,00"));
  v.GetRetido(1).SetValorMonetario(V("27,50"));
  v.GetCustas(2).SetValorMonetario(V("300,00"));
  v.GetMeses(1).SetValorMonetario(V("12,5"));
  v.GetMeses(2).SetValorMonetario(V("3"));
  EXPECT_EQ(modelo.GetTextoCelula(0, 0), u"Mês");
  EXPECT_EQ(modelo.GetTextoCelula(6, 0), u"Despesas\rAcão Judicial");
  EXPECT_EQ(modelo.GetTextoCelula(0, 3), u"Março");
  EXPECT_EQ(modelo.GetTextoCelula(0, M::kLinhaTotais), u"Totais");
  EXPECT_EQ(modelo.GetTextoCelula(1, 1), u"1.000,00");
  EXPECT_EQ(modelo.GetTextoEdicao(1, 1), u"1000,00");
  EXPECT_EQ(modelo.GetTextoCelula(1, M::kLinhaTotais), u"1.234,50");
  EXPECT_EQ(modelo.GetTextoCelula(2, 3), u"10,00");
  EXPECT_EQ(modelo.GetTextoCelula(3, 1), u"110,00");
  EXPECT_EQ(modelo.GetTextoCelula(4, 1), u"50,00");
  EXPECT_EQ(modelo.GetTextoCelula(5, 1), u"27,50");
  EXPECT_EQ(modelo.GetTextoCelula(6, M::kLinhaTotais), u"300,00");
  EXPECT_EQ(modelo.GetTextoCelula(7, 1), u"12,5");
  EXPECT_EQ(modelo.GetTextoCelula(7, M::kLinhaTotais), u"15,5");
  EXPECT_EQ(modelo.MaxDigitosInteiros(7, 1), 3);
  EXPECT_EQ(modelo.MaxDigitosInteiros(6, 1), 11);
}

// "12,345" is stored as 12,34, cut to two decimals. 999,9 months is accepted, but 999,91 is
// refused with 108, and both the month and the total keep 999,9.
TEST_F(AccumulatedIncomeGrid, StoredTextCutsTheDecimalsAndRefusedLeavesTheMonthAsItWas) {
  modelo.Grava(1, 4, QStringLiteral("12,345"));
  EXPECT_EQ(item.GetValores().GetRendimento(4).GetValorInterno(), V("12,34"));
  modelo.Grava(7, 4, QStringLiteral("999,9"));
  EXPECT_EQ(item.GetValores().GetMeses(4).GetValorInterno(), V("999,9"));
  try {
    modelo.Grava(7, 4, QStringLiteral("999,91"));
    FAIL() << "999,91 meses deveria ser recusado";
  } catch (const TErro& e) {
    EXPECT_EQ(e.Codigo(), 108);
  }
  EXPECT_EQ(item.GetValores().GetMeses(4).GetValorInterno(), V("999,9"));
  EXPECT_EQ(modelo.GetTextoCelula(7, M::kLinhaTotais), u"999,9");
}

// With illness hidden, one column fewer is shown and every later column moves left one place.
// Column 2 shows the official pension deduction, and column 6 shows the months total "2,0".
// Writing to column 2 stores only the deduction, and the hidden 70,00 returns when the column is
// shown again.
TEST_F(AccumulatedIncomeGrid, HiddenIllnessColumnShiftsTheFollowingAndKeepsTheAmounts) {
  item.GetValores().GetMolestia(1).SetValorMonetario(V("70,00"));
  item.GetValores().GetDeducaoPO(1).SetValorMonetario(V("11,00"));
  item.GetValores().GetMeses(1).SetValorMonetario(V("2"));
  modelo.SetHabilitarMolestia(false);
  EXPECT_EQ(modelo.ColCount(), M::kColunas - 1);
  EXPECT_EQ(modelo.GetTextoCelula(2, 0), u"Previdência\rOficial");
  EXPECT_EQ(modelo.GetTextoCelula(2, 1), u"11,00");
  EXPECT_EQ(modelo.GetTextoCelula(6, M::kLinhaTotais), u"2,0");
  EXPECT_EQ(modelo.MaxDigitosInteiros(6, 1), 3);
  EXPECT_EQ(modelo.ColunaExibida(M::kMolestia), -1);
  modelo.Grava(2, 1, QStringLiteral("12"));
  EXPECT_EQ(item.GetValores().GetDeducaoPO(1).GetValorInterno(), V("12"));
  EXPECT_EQ(item.GetValores().GetMolestia(1).GetValorInterno(), V("70"));
  modelo.SetHabilitarMolestia(true);
  EXPECT_EQ(modelo.GetTextoCelula(2, 1), u"70,00");
}

// Both the model and the widget refuse a dropped amount while the item's id is 0, and accept it
// once the item has id 7.
TEST_F(AccumulatedIncomeGrid, DroppedAmountOnlyEntersAStoredItem) {
  EXPECT_FALSE(modelo.AceitaArrasto(1, 1));
  item.SetId(7);
  EXPECT_TRUE(modelo.AceitaArrasto(1, 1));
  TTolvGridRra grade;
  grade.SetRra(&item);
  TDragMonetario dados(QStringLiteral("5,00"));
  EXPECT_TRUE(grade.AceitaSoltar({1, 1}, &dados));
  item.SetId(0);
  EXPECT_FALSE(grade.AceitaSoltar({1, 1}, &dados));
  grade.SetRra(nullptr);
}

// With no item, every cell and total reads 0,00, Grava is ignored without throwing, and no month
// is locked.
TEST(AccumulatedIncomeGridWithoutItem, ShowsZerosAndStoresNothing) {
  TModeloGridRra modelo;
  EXPECT_EQ(modelo.GetTextoCelula(3, 2), u"0,00");
  EXPECT_EQ(modelo.GetTextoCelula(3, M::kLinhaTotais), u"0,00");
  EXPECT_NO_THROW(modelo.Grava(3, 2, QStringLiteral("10")));
  EXPECT_FALSE(modelo.MesBloqueado(12));
}

// Destroying a bound item clears the model's pointer, so reads fall back to the behaviour without
// an item.
TEST(AccumulatedIncomeGridWithoutItem, DestroyedItemIsForgotten) {
  TModeloGridRra modelo;
  {
    TzuqRra item(nullptr, 2);
    modelo.SetRra(&item);
  }
  EXPECT_EQ(modelo.Rra(), nullptr);
  EXPECT_EQ(modelo.GetTextoCelula(1, 1), u"0,00");
}

TEST(AccumulatedIncomeGridDimensions, RowsAndColumnsByHeightAndWidthRoundedToEven) {
  // 269 high: rows of round((269 - 3) / 14) - 1 = 18; 269 - 18 * 14 - 3 = 14 left over.
  const auto d = TTolvGridRra::CalculaDimensoes(269, 589, 14, 8, 64, 0);
  EXPECT_EQ(d.alturaLinha, 18);
  EXPECT_EQ(d.alturaCabecalho, 18 + 7 + 7);
  // 2 * 18 + 14 - 32 = 18: the totals row takes two rows' height plus the 14 left over, less the
  // header.
  EXPECT_EQ(d.alturaTotais, 2 * 18 + 14 - d.alturaCabecalho);
  EXPECT_EQ(d.larguraColuna, 75);  // round(525 / 7)
  EXPECT_EQ(d.larguraUltima, 74);
  // Exact halves go to the even integer: (164 - 3) / 14 = 11.5 -> 12 rows of 11; 7 / 2 -> 4;
  // (133 - 64) / 6 = 11.5 -> 12.
  const auto e = TTolvGridRra::CalculaDimensoes(164, 133, 14, 7, 64, 0);
  EXPECT_EQ(e.alturaLinha, 11);
  // 11 + 4 + 7 = 22, where 4 is 7 / 2 rounded to even.
  EXPECT_EQ(e.alturaCabecalho, 11 + 4 + 7);
  EXPECT_EQ(e.larguraColuna, 12);
}

}  // namespace

}  // namespace t_modelo_grid_rra_testes
