/*
 * Checks Valor, an amount held as a 64-bit count of ten-thousandths. The tests cover parsing text
 * with dots for thousands and a comma for decimals, formatting with half-away rounding, operators
 * that saturate at the ends of the range, and the checked sum that reports where they would
 * saturate.
 */
#include <gtest/gtest.h>

#include "nucleo/valores/Valor.h"
#include "suporte/QtGtest.h"

#include <optional>

// Its own scope: the test programs are built several files to a unit.
namespace valor_testes {

namespace {

// A text and its expected count of ten-thousandths, or nullopt where Valor::tenta must refuse it.
struct CasoTexto {
  const char16_t* texto;
  std::optional<int64_t> dezMil;
};

class ValueFromText : public testing::TestWithParam<CasoTexto> {};

TEST_P(ValueFromText, Converts) {
  const auto v = Valor::tenta(GetParam().texto);
  ASSERT_EQ(v.has_value(), GetParam().dezMil.has_value());
  if (v) {
    EXPECT_EQ(v->dezMilesimos(), *GetParam().dezMil);
  }
}

// Thousands dots must group digits by three, and at most four decimals are allowed. A lone "," and
// empty text are refused. Surrounding blanks are allowed, and either side of the comma may be
// empty. The largest accepted text, 922337203685477,5807, is INT64_MAX ten-thousandths, and one
// more is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueFromText,
    testing::Values(CasoTexto{u"1.234,56", 12345600}, CasoTexto{u"0,0001", 1}, CasoTexto{u"-0,01", -100},
                    CasoTexto{u" 1234,5 ", 12345000}, CasoTexto{u",5", 5000}, CasoTexto{u"7,", 70000},
                    CasoTexto{u"99.999.999.999,99", 999999999999900}, CasoTexto{u"12,34567", std::nullopt},
                    CasoTexto{u"1.23,00", std::nullopt}, CasoTexto{u"1234.567", std::nullopt},
                    CasoTexto{u",", std::nullopt}, CasoTexto{u"", std::nullopt}, CasoTexto{u"1a", std::nullopt},
                    CasoTexto{u"922337203685477,5807", INT64_MAX},
                    CasoTexto{u"922337203685477,5808", std::nullopt}));

struct CasoFormato {
  int64_t dezMil;
  int decimais;
  bool milhares;
  const char* esperado;
};

class ValueFormat : public testing::TestWithParam<CasoFormato> {};

TEST_P(ValueFormat, RoundsHalvesAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(Valor::deDezMilesimos(c.dezMil).formata(c.decimais, c.milhares), QString::fromUtf8(c.esperado));
}

// Halves round away from zero: 2500 is 0,25, which gives 0,3, and -2500 gives -0,3. -49 rounds to
// zero and prints without a sign. INT64_MIN with no decimals is -922337203685477,5808, rounded to
// -922337203685478. INT64_MAX at two decimals ends in 477,58.
INSTANTIATE_TEST_SUITE_P(
    Formats, ValueFormat,
    testing::Values(CasoFormato{12345000, 2, true, "1.234,50"}, CasoFormato{12345000, 2, false, "1234,50"},
                    CasoFormato{2500, 1, true, "0,3"}, CasoFormato{2499, 1, true, "0,2"},
                    CasoFormato{-2500, 1, true, "-0,3"}, CasoFormato{-49, 2, true, "0,00"},
                    CasoFormato{0, 2, true, "0,00"}, CasoFormato{999999999999900, 2, true, "99.999.999.999,99"},
                    CasoFormato{12345678, 0, true, "1.235"}, CasoFormato{10000000, 0, false, "1000"},
                    CasoFormato{1, 4, true, "0,0001"}, CasoFormato{INT64_MAX, 2, true, "922.337.203.685.477,58"},
                    CasoFormato{INT64_MIN, 4, true, "-922.337.203.685.477,5808"},
                    CasoFormato{INT64_MIN, 0, false, "-922337203685478"}, CasoFormato{9990000, 0, true, "999"},
                    CasoFormato{-12345678900000, 2, true, "-1.234.567.890,00"}));

// Negating INT64_MIN gives the maximum rather than overflowing. centavos rounds 123,4550 to 12346
// cents for either sign, while truncado(2) drops 123,9999 to 123,99. deTexto throws
// std::invalid_argument on text that tenta refuses.
TEST(Valor, ArithmeticSaturatesInsteadOfWrapping) {
  EXPECT_EQ(Valor::maximo() + Valor::deDezMilesimos(1), Valor::maximo());
  EXPECT_EQ(Valor::minimo() - Valor::deDezMilesimos(1), Valor::minimo());
  EXPECT_EQ(-Valor::deDezMilesimos(INT64_MIN), Valor::maximo());
  EXPECT_EQ(Valor::deCentavos(12345).dezMilesimos(), 1234500);
  EXPECT_EQ(Valor::deDezMilesimos(1234550).centavos(), 12346);
  EXPECT_EQ(Valor::deDezMilesimos(-1234550).centavos(), -12346);
  EXPECT_EQ(Valor::deDezMilesimos(1239999).truncado(2).dezMilesimos(), 1239900);
  EXPECT_LT(Valor::deTexto(u"1,00"), Valor::deTexto(u"1,01"));
  EXPECT_THROW(Valor::deTexto(u"abc"), std::invalid_argument);
}

// A sum that is printed or stored is checked: past the largest (or smallest) amount it is no
// figure, where the operators would stop at the largest and print it.
struct CasoSoma {
  int64_t a, b;
  std::optional<int64_t> soma;
};
class CheckedSum : public testing::TestWithParam<CasoSoma> {};

// tentaSoma and somaVerificada are checked against the same expectation: nullopt from the one
// means ESomaExcedida from the other.
TEST_P(CheckedSum, ReportsWhatWouldSaturate) {
  const CasoSoma& c = GetParam();
  const auto a = Valor::deDezMilesimos(c.a), b = Valor::deDezMilesimos(c.b);
  const std::optional<Valor> soma = Valor::tentaSoma(a, b);
  ASSERT_EQ(soma.has_value(), c.soma.has_value());
  if (c.soma) {
    EXPECT_EQ(soma->dezMilesimos(), *c.soma);
    EXPECT_EQ(Valor::somaVerificada(a, b).dezMilesimos(), *c.soma);
  } else {
    EXPECT_THROW(Valor::somaVerificada(a, b), ESomaExcedida);
  }
}

// Reaching INT64_MAX exactly is allowed, and one more is refused. Two halves whose sum rounds past
// the maximum are refused. A sum landing on INT64_MIN is refused as well. Opposite extremes cancel
// to zero.
INSTANTIATE_TEST_SUITE_P(
    Sums, CheckedSum,
    testing::Values(CasoSoma{12345600, 1, 12345601}, CasoSoma{INT64_MAX - 1, 1, INT64_MAX},
                    CasoSoma{INT64_MAX, 1, std::nullopt}, CasoSoma{INT64_MAX / 2 + 1, INT64_MAX / 2 + 1, std::nullopt},
                    CasoSoma{-INT64_MAX, -1, std::nullopt}, CasoSoma{INT64_MAX, -INT64_MAX, 0},
                    // 1.039.999.999.999.896,00: 800 lines of thirteen months of the largest amount.
                    CasoSoma{1039999999999896 / 2 * 10000, 1039999999999896 / 2 * 10000, std::nullopt}));

// The message quotes the largest amount at two decimals, in the same grouping that formata
// produces.
TEST(Valor, TheSumPastTheLargestSaysSoInPortuguese) {
  EXPECT_EQ(ESomaExcedida::Texto(),
            QStringLiteral("A soma dos valores passa de 922.337.203.685.477,58, o maior valor que o programa comporta."));
}

}  // namespace

}  // namespace valor_testes
