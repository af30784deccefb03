/*
 * Checks TMonetarioMais65, an amount whose upper bound depends on the calendar year set with
 * SetAnoCalendario. A value over the year's bound is refused with that year's code before the
 * ordinary bound is tested. A refused value leaves the amount at zero, and the error carries no
 * argument. SetValorImportacao takes the fixed-width import text and returns the code instead of
 * throwing.
 */
#include <gtest/gtest.h>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/TMonetarioMais65.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_monetario_mais65_testes {

namespace {

struct CasoTeto {
  const char* ano;
  const char* valor;
  int mensagem;  // 0 accepted
};

class Over65Cap : public testing::TestWithParam<CasoTeto> {};

TEST_P(Over65Cap, TheYearsCapIsCheckedBeforeTheOrdinaryOne) {
  TMonetarioMais65 valor;
  valor.SetAnoCalendario(QString::fromLatin1(GetParam().ano));
  const QString texto = QString::fromLatin1(GetParam().valor);
  if (GetParam().mensagem == 0) {
    EXPECT_NO_THROW(valor.SetValor(texto));
    EXPECT_EQ(valor.GetFormatado(), texto);
    return;
  }
  try {
    valor.SetValor(texto);
    FAIL() << "accepted";
  } catch (const EMonetarioInvalido& e) {
    EXPECT_EQ(e.Codigo(), GetParam().mensagem);
    EXPECT_EQ(e.Argumentos(), QString());
  }
  EXPECT_TRUE(valor.EhZero());
}

// Pairs bracket a year's bound by one cent: for example, 2009 refuses 18.649,68 and accepts
// 18.649,67. In 2013 a million is accepted, while a hundred billion gets 108 from the ordinary
// check.
INSTANTIATE_TEST_SUITE_P(Cases, Over65Cap,
                         testing::Values(CasoTeto{"1999", "11.700,01", 111}, CasoTeto{"2001", "11.700,00", 0},
                                         CasoTeto{"2002", "16.231,45", 112}, CasoTeto{"2005", "16.231,44", 0},
                                         CasoTeto{"2006", "16.249,45", 113}, CasoTeto{"2006", "16.249,44", 0},
                                         CasoTeto{"2007", "17.077,98", 114}, CasoTeto{"2008", "17.846,54", 115},
                                         CasoTeto{"2009", "18.649,68", 116}, CasoTeto{"2009", "18.649,67", 0},
                                         CasoTeto{"2013", "1.000.000,00", 0},
                                         CasoTeto{"2013", "100.000.000.000,00", 108}));

TEST(TMonetarioMais65, TheImportFieldGetsTheCapsMessage) {
  TMonetarioMais65 valor;
  valor.SetAnoCalendario(QStringLiteral("2007"));
  // The import text is fifteen digits with two implied decimals. "000000001707798" is 17.077,98,
  // the 2007 amount refused above with 114. One cent less is accepted and stored as "17077,97".
  EXPECT_EQ(valor.SetValorImportacao(QStringLiteral("000000001707798")), 114);
  EXPECT_EQ(valor.SetValorImportacao(QStringLiteral("000000001707797")), 0);
  EXPECT_EQ(valor.GetValor(), QStringLiteral("17077,97"));
  // Sums set directly are not checked.
  valor.SetValorMonetario(Valor::deReais(20000));
  EXPECT_EQ(valor.GetValor(), QStringLiteral("20000,00"));
}

}  // namespace

}  // namespace t_monetario_mais65_testes
