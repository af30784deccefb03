/*
 * Tests the value types TNaturezaRra, TNrProcesso, TMeses, TMesesTotal and TValoresRra. A refusal
 * surfaces as a thrown TErro, whose code CodigoLancado extracts, and Contador counts change
 * notifications. TMesesTotal sums the TMeses added to it and follows their changes. TValoresRra
 * holds numbered series with their totals and tracks emptiness and modification.
 */
#include <gtest/gtest.h>

#include <optional>

#include "nucleo/mensagens/Erros.h"
#include "secoes/TMeses.h"
#include "secoes/TMesesTotal.h"
#include "secoes/TNaturezaRra.h"
#include "secoes/TNrProcesso.h"
#include "secoes/TValoresRra.h"

// Its own scope: the test programs are built several files to a unit.
namespace valores_rra_testes {

namespace {

// Counts the change notifications of a value.
class Contador : public IObservador {
 public:
  void Alterado(IObservavel*) override { ++alteracoes; }
  void Liberado(IObservavel*) override {}
  int alteracoes = 0;
};

// Returns the code of a thrown TErro, or nothing if the call returns. Any other exception passes
// on and fails the test.
template <class F>
std::optional<int> CodigoLancado(F&& chamada) {
  try {
    chamada();
  } catch (const TErro& e) {
    return e.Codigo();
  }
  return std::nullopt;
}

Valor V(const char* texto) { return Valor::deTexto(QString::fromUtf8(texto)); }

struct CasoNatureza {
  const char* texto;
  int codigo;
};
class AccumulatedIncomeNature : public testing::TestWithParam<CasoNatureza> {};

// The static check and the loaded instance must agree on every text; 0 means accepted, 279
// refused.
TEST_P(AccumulatedIncomeNature, ValidatesTheText) {
  const QString texto = QString::fromUtf8(GetParam().texto);
  EXPECT_EQ(TNaturezaRra::Valida(texto), GetParam().codigo) << GetParam().texto;
  TNaturezaRra natureza;
  natureza.CarregaValor(texto);
  EXPECT_EQ(natureza.ValidaNatureza(), GetParam().codigo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccumulatedIncomeNature,
    testing::Values(CasoNatureza{"", 0}, CasoNatureza{"Diferenças salariais de 2010", 0},
                    CasoNatureza{"Abc", 279}, CasoNatureza{"Abcd", 0},
                    CasoNatureza{"Pensões por morte acumulada em processo trabalhista", 279},  // 51
                    CasoNatureza{"Pensão por morte acumulada em processo trabalhista", 0},   // 50
                    CasoNatureza{"1234", 279}, CasoNatureza{"aAaA", 279}, CasoNatureza{"AAA A", 279},
                    CasoNatureza{"AAA B", 0}, CasoNatureza{"Pensão alimentícia.", 0},
                    CasoNatureza{"Pensao.. x", 279}, CasoNatureza{"Pensao, , x", 279},
                    CasoNatureza{"Pensao|x", 279}, CasoNatureza{"!?!?", 279}, CasoNatureza{"ÁÉÍÓ ÇÃ", 279}));

// A refused text is still stored, but nobody is notified and the value is not marked modified. An
// accepted text does both, once.
TEST(AccumulatedIncomeNatureValue, ARefusedTextStaysButNobodyIsTold) {
  TNaturezaRra natureza;
  Contador contador;
  natureza.AdicionaObservador(&contador);
  EXPECT_EQ(CodigoLancado([&] { natureza.SetValor(QStringLiteral("12345")); }), 279);
  EXPECT_EQ(natureza.GetValor(), "12345");
  EXPECT_EQ(contador.alteracoes, 0);
  EXPECT_FALSE(natureza.GetModificado());

  natureza.SetValor(QStringLiteral("Aposentadoria"));
  EXPECT_EQ(natureza.GetValor(), "Aposentadoria");
  EXPECT_EQ(contador.alteracoes, 1);
  EXPECT_TRUE(natureza.GetModificado());
  // natureza is destroyed after contador, so the observer is removed first.
  natureza.RemoveObservador(&contador);
}

struct CasoProcesso {
  const char* numero;
  bool opcional;
  int codigo;
};
class ProcessNumberValue : public testing::TestWithParam<CasoProcesso> {};

// CarregaValor stores without raising. SetValor throws the same code ValidaProcesso returns, and
// the text is kept either way.
TEST_P(ProcessNumberValue, ValidatesTheNumber) {
  TNrProcesso processo;
  processo.SetOpcional(GetParam().opcional);
  processo.CarregaValor(QString::fromUtf8(GetParam().numero));
  EXPECT_EQ(processo.ValidaProcesso(), GetParam().codigo) << GetParam().numero;
  const auto lancado = CodigoLancado([&] { processo.SetValor(QString::fromUtf8(GetParam().numero)); });
  EXPECT_EQ(lancado.value_or(0), GetParam().codigo);
  EXPECT_EQ(processo.GetValor(), QString::fromUtf8(GetParam().numero));
}

// Twenty digits pass while 21 characters give 37. A hyphen or an accented letter gives 173 when
// optional, and "ABC12" gives 174 when not.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessNumberValue,
                         testing::Values(CasoProcesso{"", false, 40}, CasoProcesso{"", true, 0},
                                         CasoProcesso{"123456789012345678901", true, 37},
                                         CasoProcesso{"12345-6789012345678901", false, 37},
                                         CasoProcesso{"12345-6", true, 173}, CasoProcesso{"ÁB12", true, 173},
                                         CasoProcesso{"ABC12", false, 174}, CasoProcesso{"AB12", false, 0},
                                         CasoProcesso{"12345678901234567890", false, 0}));

// A refused count keeps the value the user had: nothing is ever replaced by 0.
struct CasoMeses {
  const char* texto;
  std::optional<int64_t> dezMilesimos;  // nothing: refused with 108
  const char* exibido;
};
class MonthsSetValor : public testing::TestWithParam<CasoMeses> {};

// Starting at 7 shows that a refused text leaves 7 in place.
TEST_P(MonthsSetValor, ParsesTheText) {
  TMeses meses;
  meses.SetValorMonetario(V("7"));
  const auto lancado = CodigoLancado([&] { meses.SetValor(QString::fromUtf8(GetParam().texto)); });
  if (GetParam().dezMilesimos) {
    EXPECT_FALSE(lancado.has_value());
    // The amount is stored in ten-thousandths, so "12" becomes 120000.
    EXPECT_EQ(meses.GetValorMonetario().dezMilesimos(), *GetParam().dezMilesimos);
    EXPECT_EQ(meses.GetFormatado(), QString::fromUtf8(GetParam().exibido));
  } else {
    EXPECT_EQ(lancado, 108);
    EXPECT_EQ(meses.GetValorMonetario(), V("7"));
  }
}

// Up to 999,9 passes, while 999,91, 1000 and "," give 108. Empty or non-numeric text becomes 0
// without error. Decimals past the second are dropped ("12,345" stores 12,34), and the display
// shows one ("12,3"). Dots are skipped, so " 1.0 " reads as 10.
INSTANTIATE_TEST_SUITE_P(Cases, MonthsSetValor,
                         testing::Values(CasoMeses{"12", 120000, "12,0"}, CasoMeses{"999,9", 9999000, "999,9"},
                                         CasoMeses{"999,91", std::nullopt, ""}, CasoMeses{"1000", std::nullopt, ""},
                                         CasoMeses{"12.345,6", std::nullopt, ""},
                                         CasoMeses{"10000,5", std::nullopt, ""},
                                         CasoMeses{"1000000", std::nullopt, ""}, CasoMeses{",", std::nullopt, ""},
                                         CasoMeses{"", 0, "0,0"}, CasoMeses{"abc", 0, "0,0"},
                                         CasoMeses{"12,34", 123400, "12,3"}, CasoMeses{"12,345", 123400, "12,3"},
                                         CasoMeses{"0000012,5", 125000, "12,5"}, CasoMeses{" 1.0 ", 100000, "10,0"}));

TEST(MonthsTotal, RecomputesOnlyAfterATermChanged) {
  TMeses janeiro;
  TMeses fevereiro;
  TMesesTotal total;
  total.AdicionaSomando(janeiro);
  total.AdicionaSomando(fevereiro);
  Contador contador;
  total.AdicionaObservador(&contador);

  janeiro.SetValor(QStringLiteral("2,5"));
  fevereiro.SetValorMonetario(V("3"));
  // There is one notification for each term change.
  EXPECT_EQ(contador.alteracoes, 2);
  EXPECT_EQ(total.GetValorMonetario(), V("5,5"));
  EXPECT_EQ(total.GetFormatado(), "5,5");
  // A value set on the total does not stick; the total keeps the sum of its terms.
  total.SetValorMonetario(V("100"));
  EXPECT_EQ(total.GetValorMonetario(), V("5,5"));
  janeiro.SetValorMonetario(V("-1"));  // a negative count counts as nothing
  EXPECT_EQ(total.GetValorMonetario(), V("3"));
  total.RemoveObservador(&contador);

  {
    TMeses passageiro;
    passageiro.SetValorMonetario(V("4"));
    // A term added later joins the sum at once: 3 + 4 = 7.
    total.AdicionaSomando(passageiro);
    EXPECT_EQ(total.GetValorMonetario(), V("7"));
  }
  // The destroyed term left the total on its own.
  EXPECT_EQ(total.QuantidadeTermos(), 2);
  EXPECT_EQ(total.GetValorMonetario(), V("3"));
  total.Limpar();
  EXPECT_EQ(total.QuantidadeTermos(), 0);
  EXPECT_TRUE(total.GetValorMonetario().ehZero());
}

TEST(AccumulatedIncomeAmounts, TotalsFollowTheMonthsAndEmptinessSeesEverySeries) {
  TValoresRra valores;
  EXPECT_TRUE(valores.EstaVazio());
  EXPECT_FALSE(valores.GetModificado());

  // A negative amount alone leaves the set empty.
  valores.GetCustas(1).SetValorMonetario(V("-5"));
  EXPECT_TRUE(valores.EstaVazio());
  valores.GetCustas(3).SetValor(QStringLiteral("10,00"));
  valores.GetCustas(12).SetValor(QStringLiteral("2,50"));
  valores.GetMeses(2).SetValor(QStringLiteral("1,5"));
  valores.GetMeses(12).SetValor(QStringLiteral("3"));
  EXPECT_EQ(valores.GetTotalCustas().GetValorMonetario(), V("12,5"));
  EXPECT_EQ(valores.GetTotalMeses().GetValorMonetario(), V("4,5"));
  EXPECT_FALSE(valores.EstaVazio());
  EXPECT_TRUE(valores.GetModificado());

  valores.SetModificado(false);
  EXPECT_FALSE(valores.GetModificado());
  // ZeraValores zeroes the series and totals and marks the set modified again.
  valores.ZeraValores();
  EXPECT_TRUE(valores.EstaVazio());
  EXPECT_TRUE(valores.GetTotalCustas().GetValorMonetario().ehZero());
  EXPECT_TRUE(valores.GetModificado());

  // One small positive amount in the rendimento, meses or retido series is enough to make the set
  // non-empty and modified.
  for (auto marca : {0, 1, 2}) {
    TValoresRra v;
    if (marca == 0) v.GetRendimento(5).SetValorMonetario(V("0,01"));
    if (marca == 1) v.GetMeses(7).SetValorMonetario(V("0,1"));
    if (marca == 2) v.GetRetido(13).SetValorMonetario(V("1"));
    EXPECT_FALSE(v.EstaVazio()) << marca;
    EXPECT_TRUE(v.GetModificado()) << marca;
  }
}

}  // namespace

}  // namespace valores_rra_testes
