/*
 * Checks each validation rule of TzuqValorRemessa one field at a time, then the full pass. A
 * fixture builds a payment line where every field passes. The line is tied to a TzuqRemessa that
 * carries fake consultations and a fake declaration. Each Caso applies one change through a
 * builder lambda, calls ValidaCampo with its index, and compares the returned error with what
 * GetErro keeps. Indices 3, 5 and 8 report under fields 2, 4 and 7. The plain tests cover the
 * order of ValidaTodos, which lookup each kind rule asks, when EConversaoRemessa is raised, and
 * the static FormaTributacaoPermitida.
 */
#include <gtest/gtest.h>

#include <functional>

#include "secoes/ConversaoRemessa.h"
#include "secoes/RemessaFalsas.h"
#include "secoes/TzuqRemessa.h"
#include "suporte/QtGtest.h"
#include "secoes/TzuqValorRemessa.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_valor_remessa_testes {

namespace {

using remessa_teste::ConsultasFalsas;
using remessa_teste::DeclaracaoFalsa;

// A payment to a person in Paraguay, of a company of nature 0, whose every field passes.
class PaymentWithFakes : public testing::Test {
 protected:
  // The line gets its consultations and declaration only through m_remessa, so the counters on
  // m_consultas in later tests see the line's own lookups.
  void SetUp() override {
    m_remessa.SetInTipoBeneficiario(QStringLiteral("1"));
    m_remessa.SetCdPais(QStringLiteral("586"));
    m_remessa.SetDeclaracao(&m_declaracao);
    m_remessa.SetConsultas(&m_consultas);
    m_valor.SetRemessa(&m_remessa);
    m_valor.SetData(QStringLiteral("15/07/2013"));
    m_valor.SetVlRendimentoPago(QStringLiteral("1000,00"));
    m_valor.SetCdRetencao(QStringLiteral("0473"));
    m_valor.SetCdFormaTributacao(QStringLiteral("10"));
    m_valor.SetVlIrrf(QStringLiteral("150,00"));
    m_valor.SetCdTipoRendimento(QStringLiteral("300"));
  }

  // These are declared before m_remessa and m_valor, which keep pointers to them; members are
  // destroyed in reverse order, so the fakes outlive both.
  ConsultasFalsas m_consultas;
  DeclaracaoFalsa m_declaracao;
  TzuqRemessa m_remessa;
  TzuqValorRemessa m_valor;
};

// A codigo of 0 means the change must leave no error. Otherwise campo is the expected NumeroCampo,
// which need not equal indice.
struct Caso {
  const char* nome;
  uint8_t indice;
  std::function<void(TzuqValorRemessa&, TzuqRemessa&, DeclaracaoFalsa&)> muda;
  uint16_t codigo = 0;
  int campo = 0;
  const char16_t* mensagem = u"";
};

class PaymentRule : public PaymentWithFakes, public testing::WithParamInterface<Caso> {};

TEST_P(PaymentRule, GivesTheFieldsError) {
  const Caso& caso = GetParam();
  caso.muda(m_valor, m_remessa, m_declaracao);
  const TzuqErro* erro = m_valor.ValidaCampo(caso.indice);
  if (caso.codigo == 0) {
    EXPECT_EQ(erro, nullptr) << erro->Codigo();
    EXPECT_TRUE(m_valor.EhValido());
    return;
  }
  ASSERT_NE(erro, nullptr);
  EXPECT_EQ(erro->Codigo(), caso.codigo);
  EXPECT_EQ(erro->NumeroCampo(), caso.campo);
  EXPECT_EQ(erro->Tipo(), 0);
  EXPECT_EQ(erro->Mensagem(), QString::fromUtf16(caso.mensagem));
  // GetErro hands back the very object ValidaCampo returned.
  EXPECT_EQ(m_valor.GetErro(), erro);
}

// gtest needs these names to be unique within each instantiation and made only of letters, digits
// and underscores.
std::string NomeCaso(const testing::TestParamInfo<Caso>& info) { return info.param.nome; }

// Each builder captures only the raw pointer, which holds because every argument is a string
// literal with static storage.
auto Data(const char* v) {
  return [v](TzuqValorRemessa& l, TzuqRemessa&, DeclaracaoFalsa&) { l.SetData(QString::fromLatin1(v)); };
}
auto Pago(const char* v) {
  return [v](TzuqValorRemessa& l, TzuqRemessa&, DeclaracaoFalsa&) { l.SetVlRendimentoPago(QString::fromLatin1(v)); };
}
auto Irrf(const char* v) {
  return [v](TzuqValorRemessa& l, TzuqRemessa&, DeclaracaoFalsa&) { l.SetVlIrrf(QString::fromLatin1(v)); };
}
// The defaults repeat the fixture, so a case states only what it changes. A nullopt nature stands
// for a declaration that gives none.
auto Codigo(const char* codigo, const char* tipo = "1", const char* pais = "586", std::optional<int> natureza = 0,
            bool administrador = false) {
  return [=](TzuqValorRemessa& l, TzuqRemessa& r, DeclaracaoFalsa& d) {
    l.SetCdRetencao(QString::fromLatin1(codigo));
    r.SetInTipoBeneficiario(QString::fromLatin1(tipo));
    r.SetCdPais(QString::fromLatin1(pais));
    d.natureza = natureza;
    d.administrador = administrador;
  };
}
auto Forma(const char* forma, const char* irrf) {
  return [=](TzuqValorRemessa& l, TzuqRemessa&, DeclaracaoFalsa&) {
    l.SetCdFormaTributacao(QString::fromLatin1(forma));
    l.SetVlIrrf(QString::fromLatin1(irrf));
  };
}
// The kind rules also read the revenue code, the beneficiary kind and the cup flag, so all of them
// are reset here.
auto Tipo(const char* tipo, const char* beneficiario = "1", bool copa = false, const char* codigo = "0473") {
  return [=](TzuqValorRemessa& l, TzuqRemessa& r, DeclaracaoFalsa& d) {
    l.SetCdTipoRendimento(QString::fromLatin1(tipo));
    l.SetCdRetencao(QString::fromLatin1(codigo));
    r.SetInTipoBeneficiario(QString::fromLatin1(beneficiario));
    d.copa = copa;
  };
}

INSTANTIATE_TEST_SUITE_P(Date, PaymentRule,
                         testing::Values(Caso{"Empty", 0, Data(""), 206, 0, u"Data do pagamento inválida."},
                                         Caso{"Filled", 0, Data("01/01/2013")}),
                         NomeCaso);

constexpr const char16_t* kRendimentoZero = u"Rendimento pago não pode ser igual a zero.";

// "0", "000" and an empty amount are refused with 213, while "0,00" passes like any positive
// amount.
INSTANTIATE_TEST_SUITE_P(
    IncomePaid, PaymentRule,
    testing::Values(Caso{"Zero", 1, Pago("0"), 213, 1, kRendimentoZero},
                    Caso{"Zeros", 1, Pago("000"), 213, 1, kRendimentoZero},
                    Caso{"Empty", 1, Pago(""), 213, 1, kRendimentoZero},
                    Caso{"ZeroWithDecimals", 1, Pago("0,00")}, Caso{"Whole", 1, Pago("100")},
                    Caso{"Cent", 1, Pago("0,01")}),
    NomeCaso);

constexpr const char16_t* kCodigoInvalido = u"O código de receita não é válido ou não deve ser informado na Tolv.";

// Through index 2, kind "1" is a person, "2" is a company, and an empty kind is refused for a
// person-only code. Through index 3, "J" and "F" pass the exclusive codes. Code 9003 fails only
// for nature 0, 9002 needs the administrator flag, and 0610 passes only with country 586.
INSTANTIATE_TEST_SUITE_P(
    RevenueCode, PaymentRule,
    testing::Values(
        Caso{"Unknown", 2, Codigo("1234"), 208, 2, kCodigoInvalido},
        Caso{"Empty", 2, Codigo(""), 208, 2, kCodigoInvalido},
        Caso{"UnknownThroughImport", 3, Codigo("1234"), 208, 2, kCodigoInvalido},
        Caso{"NatureNotAllowed", 2, Codigo("9003", "1", "586", 0), 69, 2,
             u"Código de receita não permitido para a natureza do declarante informada."},
        Caso{"NatureAllowed", 2, Codigo("9003", "1", "586", 2)},
        Caso{"DeclarationWithoutNature", 2, Codigo("9003", "1", "586", std::nullopt)},
        Caso{"FundNotAdministering", 2, Codigo("9002", "1", "586", 0, false), 208, 2, kCodigoInvalido},
        Caso{"FundAdministering", 2, Codigo("9002", "1", "586", 0, true)},
        Caso{"CompanyOnlyForAPerson", 2, Codigo("9001", "1"), 67, 2,
             u"Código de receita exclusivo para beneficiário pessoa jurídica."},
        Caso{"PersonOnlyForACompany", 2, Codigo("0610", "2"), 68, 2,
             u"Código de receita exclusivo para beneficiário pessoa física."},
        Caso{"PersonOnlyWithoutKind", 2, Codigo("0610", ""), 68, 2,
             u"Código de receita exclusivo para beneficiário pessoa física."},
        Caso{"CompanyOnlyForAnImportedCompany", 3, Codigo("9001", "J")},
        Caso{"PersonOnlyForAnImportedPerson", 3, Codigo("0610", "F")},
        Caso{"BothForACompany", 2, Codigo("0473", "2")},
        Caso{"ParaguayCodeInParaguay", 2, Codigo("0610", "1", "586")},
        Caso{"ParaguayCodeInAnotherCountry", 2, Codigo("0610", "1", "63"), 312, 2,
             u"Código de receita não permitido para o país informado."}),
    NomeCaso);

constexpr const char16_t* kFormaZero = u"Forma de tributação não permitida para IRRF igual a R$ 0,00.";
constexpr const char16_t* kFormaNaoZero = u"Forma de tributação não permitida para IRRF diferente de R$ 0,00.";

// A non-numeric form is not judged at all. An empty or unknown form gives 215 with zero IRRF and
// 216 otherwise. Form 40 takes only zero ("0", "0,00" or empty), form 10 only non-zero ("1.150,00"
// is read with its thousands dot), and form 50 takes either.
INSTANTIATE_TEST_SUITE_P(
    TaxationForm, PaymentRule,
    testing::Values(Caso{"NonNumericIsNotChecked", 4, Forma("1a", "0")},
                    Caso{"EmptyWithZeroIrrf", 4, Forma("", "0"), 215, 4, kFormaZero},
                    Caso{"EmptyWithIrrf", 4, Forma("", "150,00"), 216, 4, kFormaNaoZero},
                    Caso{"UnknownWithZeroIrrf", 4, Forma("99", "0"), 215, 4, kFormaZero},
                    Caso{"ZeroOnlyWithZero", 4, Forma("40", "0")},
                    Caso{"ZeroOnlyWithEmptyIrrf", 4, Forma("40", "")},
                    Caso{"ZeroOnlyWithZeroAndDecimals", 4, Forma("40", "0,00")},
                    Caso{"ZeroOnlyWithIrrf", 4, Forma("40", "1,00"), 216, 4, kFormaNaoZero},
                    Caso{"ZeroOnlyWithIrrfThroughImport", 5, Forma("40", "1,00"), 216, 4, kFormaNaoZero},
                    Caso{"WithWithholdingWithZero", 4, Forma("10", "0"), 215, 4, kFormaZero},
                    Caso{"WithWithholdingWithEmptyIrrf", 4, Forma("10", ""), 215, 4, kFormaZero},
                    Caso{"WithWithholdingWithIrrf", 4, Forma("10", "1.150,00")},
                    Caso{"AnyWithZero", 4, Forma("50", "0")}, Caso{"AnyWithIrrf", 4, Forma("50", "3")}),
    NomeCaso);

// An empty IRRF is refused here even though the form rule counts it as zero.
INSTANTIATE_TEST_SUITE_P(IrrfGiven, PaymentRule,
                         testing::Values(Caso{"Empty", 6, Irrf(""), 211, 6, u"Valor de IRRF inválido."},
                                         Caso{"Zero", 6, Irrf("0")}),
                         NomeCaso);

constexpr const char16_t* kTipoInvalido = u"Tipo de rendimento inválido.";
constexpr const char16_t* kTipoNaoExiste = u"Tipo de rendimento não existe.";

// Index 7 asks the table. There the cup kind 240 for a company gets only the general 212.
INSTANTIATE_TEST_SUITE_P(
    IncomeKindInTheTable, PaymentRule,
    testing::Values(Caso{"Short", 7, Tipo("11"), 212, 7, kTipoInvalido},
                    Caso{"Existing", 7, Tipo("300")},
                    Caso{"Unknown", 7, Tipo("999"), 217, 7, kTipoNaoExiste},
                    Caso{"CupKindForACompany", 7, Tipo("240", "2"), 212, 7, kTipoInvalido},
                    Caso{"CupKindForAPersonWithoutCup", 7, Tipo("250", "1", false)}),
    NomeCaso);

// Index 8 asks the cache, which gives the cup kinds their own errors, 308 and 309. With code 0610,
// kind 300 is refused with 313 while 110 passes.
INSTANTIATE_TEST_SUITE_P(
    IncomeKindInTheCache, PaymentRule,
    testing::Values(
        Caso{"Short", 8, Tipo("11"), 212, 7, kTipoInvalido}, Caso{"Existing", 8, Tipo("300")},
        Caso{"CupKindForACompany", 8, Tipo("240", "2", true), 308, 7,
             u"Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física."},
        Caso{"CupKindWithoutCup", 8, Tipo("240", "1", false), 309, 7,
             u"Esse tipo de rendimento só pode ser utilizado quando o indicador de declarante que efetuou pagamentos "
             u"relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014 for igual a \"S\"."},
        Caso{"CupKindWithCup", 8, Tipo("250", "1", true)},
        Caso{"Unknown", 8, Tipo("999"), 217, 7, kTipoNaoExiste},
        Caso{"OtherKindInTheParaguayCode", 8, Tipo("300", "1", false, "0610"), 313, 7,
             u"Tipo de rendimento não permitido para o código informado."},
        Caso{"KindOfTheParaguayCode", 8, Tipo("110", "1", false, "0610")}),
    NomeCaso);

// The empty IRRF fails both the IRRF rule and the form rule, giving six errors. The run order is
// not by field number, and fields 2 and 7 appear once each although two indices report under each.
TEST_F(PaymentWithFakes, ValidaTodosFollowsTheOrderOfTheRules) {
  m_valor.SetData(QString());
  m_valor.SetCdRetencao(QStringLiteral("1234"));
  m_valor.SetCdTipoRendimento(QStringLiteral("11"));
  m_valor.SetVlRendimentoPago(QStringLiteral("0"));
  m_valor.SetVlIrrf(QString());
  m_valor.ValidaTodos();
  std::vector<std::pair<int, int>> achados;
  for (const TzuqErro& e : m_valor.GetErros()) achados.emplace_back(e.Codigo(), e.NumeroCampo());
  const std::vector<std::pair<int, int>> esperados{{206, 0}, {208, 2}, {212, 7}, {213, 1}, {211, 6}, {215, 4}};
  EXPECT_EQ(achados, esperados);
  EXPECT_EQ(m_valor.GetErro(), &m_valor.GetErros().front());
  // Indices past the last rule return null, even with errors pending on the line.
  for (uint8_t indice : {9, 42}) EXPECT_EQ(m_valor.ValidaCampo(indice), nullptr);
}

// ValidaTodos asks only the cache, leaving the database count at 1, so the full pass runs the
// cache form of the kind rule.
TEST_F(PaymentWithFakes, TheKindAsksTheTableOrTheCacheAndANonNumberFailsInTheCache) {
  m_valor.ValidaCampo(TzuqValorRemessa::kTipoRendimento);
  EXPECT_EQ(m_consultas.perguntasBanco, 1);
  EXPECT_EQ(m_consultas.perguntasCache, 0);
  m_valor.ValidaTodos();
  EXPECT_TRUE(m_valor.EhValido());
  EXPECT_EQ(m_consultas.perguntasBanco, 1);
  EXPECT_EQ(m_consultas.perguntasCache, 1);
  // Checked one field at a time, a kind or an IRRF that cannot be read as a number raises instead
  // of giving an error.
  m_valor.SetCdTipoRendimento(QStringLiteral("1x0"));
  EXPECT_THROW(m_valor.ValidaCampo(TzuqValorRemessa::kTipoRendimentoEmCache), EConversaoRemessa);
  m_valor.SetCdTipoRendimento(QStringLiteral("300"));
  m_valor.SetVlIrrf(QStringLiteral("abc"));
  EXPECT_THROW(m_valor.ValidaCampo(TzuqValorRemessa::kFormaTributacao), EConversaoRemessa);
}

// The full check of a stored line never raises: what a rule cannot read is that rule's finding.
TEST_F(PaymentWithFakes, ValidaTodosDoesNotRaiseWithAnUnreadableAmount) {
  // The full pass turns the same inputs into 212 on field 7 and 211 on field 6, and the form rule,
  // which raised when run alone, adds nothing.
  m_valor.SetCdTipoRendimento(QStringLiteral("1x0"));
  m_valor.SetVlIrrf(QStringLiteral("abc"));
  EXPECT_NO_THROW(m_valor.ValidaTodos());
  std::vector<std::pair<int, int>> achados;
  for (const TzuqErro& e : m_valor.GetErros()) achados.emplace_back(e.Codigo(), e.NumeroCampo());
  const std::vector<std::pair<int, int>> esperados{{212, 7}, {211, 6}};
  EXPECT_EQ(achados, esperados);
}

TEST_F(PaymentWithFakes, TheFormAllowsTheIrrfByTheTablesMarks) {
  // A form below 40 that the table allows with zero tax: the flags decide, not the code.
  m_consultas.formas[10].inZero = QStringLiteral("V");
  // In the fixture's table, form 10 refuses a zero IRRF (the WithWithholdingWithZero case);
  // setting inZero makes the static check accept "0".
  EXPECT_TRUE(TzuqValorRemessa::FormaTributacaoPermitida(m_consultas, QStringLiteral("10"), QStringLiteral("0")));
  m_consultas.formas[45] = {45, QStringLiteral("F"), QStringLiteral("Acima de 40"), QStringLiteral("V")};
  EXPECT_TRUE(TzuqValorRemessa::FormaTributacaoPermitida(m_consultas, QStringLiteral("45"), QStringLiteral("9,99")));
  EXPECT_FALSE(TzuqValorRemessa::FormaTributacaoPermitida(m_consultas, QStringLiteral("45"), QString()));
  EXPECT_FALSE(TzuqValorRemessa::FormaTributacaoPermitida(m_consultas, QString(), QStringLiteral("0")));
  EXPECT_FALSE(TzuqValorRemessa::FormaTributacaoPermitida(m_consultas, QStringLiteral(" "), QStringLiteral("0")));
  // ValidaCampo reads the same table, so form 45 with IRRF "0" gives 215. gtest builds a new
  // fixture per test, so these table edits stay within this test.
  m_valor.SetCdFormaTributacao(QStringLiteral("45"));
  m_valor.SetVlIrrf(QStringLiteral("0"));
  ASSERT_NE(m_valor.ValidaCampo(TzuqValorRemessa::kFormaTributacao), nullptr);
  EXPECT_EQ(m_valor.GetErro()->Codigo(), 215);
}

// With no remessa, the consultations go to the line directly. Code 0610 is then refused with 68,
// as for the empty kind in PersonOnlyWithoutKind.
TEST(TzuqValorRemessa, WithoutBeneficiaryTheCodeHasNoKindOrCountry) {
  ConsultasFalsas consultas;
  TzuqValorRemessa valor;
  valor.SetConsultas(&consultas);
  valor.SetCdRetencao(QStringLiteral("0473"));
  EXPECT_EQ(valor.ValidaCampo(TzuqValorRemessa::kCdRetencao), nullptr);
  valor.SetCdRetencao(QStringLiteral("0610"));
  ASSERT_NE(valor.ValidaCampo(TzuqValorRemessa::kCdRetencao), nullptr);
  EXPECT_EQ(valor.GetErro()->Codigo(), 68);
}

}  // namespace

}  // namespace tzuq_valor_remessa_testes
