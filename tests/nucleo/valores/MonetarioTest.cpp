/*
 * Tests monetary values and totals. TMonetario filters typed text into an amount kept in
 * ten-thousandths, shown with two decimals or one, and throws EMonetarioInvalido past its cap.
 * TMonetarioTotal observes its terms, adding addends and subtracting subtrahends, and passes each
 * change on to its own observers, so totals can be chained. TDragMonetario carries an amount in a
 * drag both as an object and under its own MIME type. Contador counts change and release
 * notifications, which lets the tests check when notifications happen and that totals detach from
 * terms and observers.
 */
#include <gtest/gtest.h>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/DragMonetario.h"
#include "nucleo/valores/Monetario.h"
#include "nucleo/valores/MonetarioTotal.h"
#include "suporte/QtGtest.h"

#include <memory>
#include <optional>

// Its own scope: the test programs are built several files to a unit.
namespace monetario_testes {

namespace {

// Only the counts matter to these tests, not which value sent them.
struct Contador : IObservador {
  int alterados = 0;
  int liberados = 0;
  void Alterado(IObservavel*) override { ++alterados; }
  void Liberado(IObservavel*) override { ++liberados; }
};

struct CasoDigitado {
  const char16_t* digitado;
  const char* guardado;       // GetValor after the assignment, when accepted
  int codigo;                 // 108 when refused
  const char16_t* argumento;  // of the refusal
};

class TypedAmount : public testing::TestWithParam<CasoDigitado> {};

TEST_P(TypedAmount, FiltersCutsAndCaps) {
  const auto& c = GetParam();
  TMonetario m;
  // 70000 ten-thousandths is 7,00, the value every refused text must leave in place.
  m.SetValorMonetario(Valor::deDezMilesimos(70000));  // 7,00 before
  if (c.codigo == 0) {
    m.SetValor(QString::fromUtf16(c.digitado));
    EXPECT_EQ(m.GetValor(), QString::fromUtf8(c.guardado));
    return;
  }
  try {
    m.SetValor(QString::fromUtf16(c.digitado));
    FAIL() << "accepted";
  } catch (const EMonetarioInvalido& e) {
    EXPECT_EQ(e.Codigo(), c.codigo);
    EXPECT_EQ(e.Argumentos(), QStringView(c.argumento));
  }
  EXPECT_EQ(m.GetValor(), "7,00");  // unchanged
}

// Characters other than digits and the first comma are dropped, the minus sign too, so "R$ 1
// 000,5" gives 1000,50 and "1,2,3" gives 1,23. Decimals beyond two are cut, not rounded
// ("1.234,567" gives 1234,56). "abc" and the empty text give 0,00. Above 99999999999,99 the text
// is refused: "100000000000" with an empty argument, 30 digits with the text itself. "x,y" is
// refused with "," as its argument.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedAmount,
    testing::Values(CasoDigitado{u"1.234,567", "1234,56", 0, u""}, CasoDigitado{u"12,3", "12,30", 0, u""},
                    CasoDigitado{u"-15,00", "15,00", 0, u""}, CasoDigitado{u"abc", "0,00", 0, u""},
                    CasoDigitado{u"", "0,00", 0, u""}, CasoDigitado{u"1,2,3", "1,23", 0, u""},
                    CasoDigitado{u"R$ 1 000,5", "1000,50", 0, u""}, CasoDigitado{u",05", "0,05", 0, u""},
                    CasoDigitado{u"99999999999,99", "99999999999,99", 0, u""},
                    CasoDigitado{u"100000000000", "", 108, u""}, CasoDigitado{u"99999999999,999", "99999999999,99", 0, u""},
                    CasoDigitado{u"123456789012345678901234567890", "", 108, u"123456789012345678901234567890"},
                    CasoDigitado{u"x,y", "", 108, u","}));

// With one decimal, 2500 ten-thousandths (0,25) is shown and returned as "0,3", while the stored
// amount stays 2500. With two decimals, 12345000 shows as 1.234,50 with a thousands dot.
TEST(TMonetario, ShowsAndReturnsOneDecimalButKeepsFourDecimals) {
  TMonetario m;
  m.SetUmaDecimal(true);
  m.SetValorMonetario(Valor::deDezMilesimos(2500));
  EXPECT_EQ(m.GetFormatado(), "0,3");
  EXPECT_EQ(m.GetValor(), "0,3");
  EXPECT_EQ(m.GetValorMonetario().dezMilesimos(), 2500);
  m.SetUmaDecimal(false);
  m.SetValorMonetario(Valor::deDezMilesimos(12345000));
  EXPECT_EQ(m.GetFormatado(), "1.234,50");
}

// "10" is the same amount as "10,00", so only the first SetValor notifies. Limpar notifies every
// time, even on zero, bringing the count to 3. A refused text neither notifies nor marks the value
// modified.
TEST(TMonetario, NotifiesOnlyWhenTheAmountChangesButLimparAlways) {
  Contador contador;
  TMonetario m;
  m.AdicionaObservador(&contador);
  m.SetValor(QStringLiteral("10,00"));
  m.SetValor(QStringLiteral("10"));
  EXPECT_EQ(contador.alterados, 1);
  m.Limpar();
  m.Limpar();
  EXPECT_EQ(contador.alterados, 3);
  m.SetModificado(false);
  EXPECT_THROW(m.SetValor(QStringLiteral("100000000000")), EMonetarioInvalido);
  EXPECT_EQ(contador.alterados, 3);
  EXPECT_FALSE(m.GetModificado());
}

// SetValorImportacao returns a code instead of throwing and reads the last two digits as cents
// ("12345" gives 123,45, "5" gives 0,05). A non-digit or an empty text gives 71 and fifteen nines
// give 108, while thirteen nines reach exactly the cap. A refused import leaves the last value.
TEST(TMonetario, ImportTakesTwoImpliedDecimals) {
  TMonetario m;
  EXPECT_EQ(m.SetValorImportacao(QStringLiteral("000000000012345")), 0);
  EXPECT_EQ(m.GetValor(), "123,45");
  EXPECT_EQ(m.SetValorImportacao(QStringLiteral("12A45")), 71);
  EXPECT_EQ(m.SetValorImportacao(QStringLiteral("999999999999999")), 108);
  EXPECT_EQ(m.SetValorImportacao(QString()), 71);
  EXPECT_EQ(m.GetValor(), "123,45");
  EXPECT_EQ(m.SetValorImportacao(QStringLiteral("9999999999999")), 0);
  EXPECT_EQ(m.GetValor(), "99999999999,99");
  EXPECT_EQ(m.SetValorImportacao(QStringLiteral("5")), 0);
  EXPECT_EQ(m.GetValor(), "0,05");
}

// TNumero rounds to a whole number (1234567,5 gives 1234568) and formats it with dots between
// thousands.
TEST(TNumero, ShowsNoDecimals) {
  TNumero n;
  n.SetValor(QStringLiteral("1234567,5"));
  EXPECT_EQ(n.GetFormatado(), "1.234.568");
  EXPECT_EQ(n.GetValor(), "1234568");
}

// The order in which terms are added does not change the result: 10 − 25 is kept as −15.
// GetFormatado shows 0,00 and EhZero holds for the negative sum, and setting b to 4 gives 6,00.
TEST(TMonetarioTotal, SubtractsAndNeverShowsBelowZero) {
  TMonetario a, b;
  TMonetarioTotal total;
  total.AdicionaSubtraendo(b);
  total.AdicionaSomando(a);  // goes before the subtrahend
  a.SetValor(QStringLiteral("10"));
  b.SetValor(QStringLiteral("25"));
  EXPECT_EQ(total.GetValorInterno(), Valor::deReais(-15));
  EXPECT_EQ(total.GetFormatado(), "0,00");
  EXPECT_TRUE(total.EhZero());
  b.SetValor(QStringLiteral("4"));
  EXPECT_EQ(total.GetValor(), "6,00");
}

// Three months feed an annual total that feeds a general one. Each month's change reaches the
// general total's observer once (two changes, two notifications) and marks it modified. The sums
// are worked out when a value is read.
TEST(TMonetarioTotal, ChangesTravelUpAChainOfTotalsAndSumsWaitForTheRead) {
  Contador contador;
  TMonetario meses[3];
  TMonetarioTotal anual, geral;
  for (auto& m : meses) anual.AdicionaSomando(m);
  geral.AdicionaSomando(anual);
  geral.AdicionaObservador(&contador);
  geral.SetModificado(false);
  meses[0].SetValor(QStringLiteral("1,10"));
  meses[2].SetValor(QStringLiteral("2,20"));
  EXPECT_EQ(contador.alterados, 2);
  EXPECT_TRUE(geral.GetModificado());
  EXPECT_EQ(geral.GetValor(), "3,30");
  EXPECT_EQ(anual.GetValor(), "3,30");
  geral.RemoveObservador(&contador);
}

// Text given to SetValor and amounts given to SetValorMonetario do not change a total, which stays
// at the sum 5,00. Text over the cap still throws, and the single term remains.
TEST(TMonetarioTotal, CannotBeSetButValidatesTheText) {
  TMonetario a;
  TMonetarioTotal total;
  total.AdicionaSomando(a);
  a.SetValor(QStringLiteral("5"));
  total.SetValor(QStringLiteral("99"));
  total.SetValor(QString());
  total.SetValorMonetario(Valor::deReais(1));
  EXPECT_EQ(total.GetValor(), "5,00");
  EXPECT_THROW(total.SetValor(QStringLiteral("100000000000")), EMonetarioInvalido);
  EXPECT_EQ(total.QuantidadeTermos(), 1);
  EXPECT_EQ(total.GetValor(), "5,00");
}

// Limpar detaches the total from its terms: it is no longer their observer, and later changes
// leave it at 0,00.
TEST(TMonetarioTotal, LimparForgetsTheTerms) {
  TMonetario a;
  TMonetarioTotal total;
  total.AdicionaSomando(a);
  a.SetValor(QStringLiteral("5"));
  EXPECT_EQ(total.GetValor(), "5,00");
  total.Limpar();
  EXPECT_FALSE(a.TemObservador(&total));
  a.SetValor(QStringLiteral("6"));
  EXPECT_EQ(total.GetValor(), "0,00");
}

// Destroying an addend removes it from the total, leaving 2 of 3 terms. The rest gives 10 − 3 =
// 7,00, with the subtrahend still subtracted.
TEST(TMonetarioTotal, DestroyedAddendLeavesTheSubtrahendSubtracted) {
  auto somando = std::make_unique<TMonetario>();
  TMonetario subtraendo, outro;
  TMonetarioTotal total;
  total.AdicionaSomando(*somando);
  total.AdicionaSomando(outro);
  total.AdicionaSubtraendo(subtraendo);
  outro.SetValor(QStringLiteral("10"));
  subtraendo.SetValor(QStringLiteral("3"));
  somando.reset();
  EXPECT_EQ(total.QuantidadeTermos(), 2);
  EXPECT_EQ(total.GetValor(), "7,00");
}

// A destroyed total sends Liberado once to its observer and detaches from its term, so a later
// change of the term reaches no one.
TEST(TMonetarioTotal, DestructionReleasesItsObserversAndLeavesItsTerms) {
  Contador contador;
  TMonetario termo;
  {
    TMonetarioTotal total;
    total.AdicionaSomando(termo);
    total.AdicionaObservador(&contador);
  }
  EXPECT_EQ(contador.liberados, 1);
  termo.SetValor(QStringLiteral("1"));  // no dangling observer left behind
  EXPECT_EQ(contador.alterados, 0);
}

// "1.234,56" becomes 12345600 ten-thousandths. ValorDe reads it from the drag object and from a
// bare QMimeData holding only the kTipoMime bytes. It gives nullopt for plain text. A text over
// the cap throws already in the constructor.
TEST(TDragMonetario, CarriesTheAmountAsObjectAndAsPrivateType) {
  TDragMonetario arrasto(QStringLiteral("1.234,56"));
  EXPECT_EQ(arrasto.GetMonetario().GetValor(), "1234,56");
  EXPECT_EQ(TDragMonetario::ValorDe(&arrasto), Valor::deDezMilesimos(12345600));
  QMimeData copia;
  copia.setData(TDragMonetario::kTipoMime, arrasto.data(TDragMonetario::kTipoMime));
  EXPECT_EQ(TDragMonetario::ValorDe(&copia), Valor::deDezMilesimos(12345600));
  QMimeData texto;
  texto.setText(QStringLiteral("12"));
  EXPECT_EQ(TDragMonetario::ValorDe(&texto), std::nullopt);
  EXPECT_THROW(TDragMonetario(QStringLiteral("100000000000")), EMonetarioInvalido);
}

}  // namespace

}  // namespace monetario_testes
