/*
 * Tests the field rules of a payments-abroad beneficiary without a database, using fakes for the
 * declaration and for the lookup queries. A beneficiary that passes every rule gets one field
 * changed, and ValidaCampo is asked for that field's index; it returns the error or null and sets
 * the current error that EhValido and GetErro report. ValidaTodos instead collects every error in
 * field order. Each parameter case holds a change, the index and the expected code, field number
 * and message. The address texts are run as every field against every text, and the last test
 * checks which form of the identification number is kept for storage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "secoes/ConversaoRemessa.h"
#include "secoes/RemessaFalsas.h"
#include "secoes/TzuqRemessa.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_remessa_testes {

namespace {

using remessa_teste::ConsultasFalsas;
using remessa_teste::DeclaracaoFalsa;

// A company abroad whose every field passes.
void Preenche(TzuqRemessa& r) {
  r.SetInTipoBeneficiario(QStringLiteral("2"));
  r.SetCdPais(QStringLiteral("586"));
  r.SetNif(QStringLiteral("AB123"));
  r.SetInBenefDispensaNif(QStringLiteral("N"));
  r.SetInPaisDispensaNif(QStringLiteral("N"));
  r.SetCdRelFonteBeneficiario(QStringLiteral("500"));
  // A number with valid check digits for a company, matching kind "2" above, so the number rule
  // passes as filled.
  r.SetNiComErro(QStringLiteral("11222333000181"));
  r.GetNome().SetNomeComErro(QStringLiteral("Empresa Exterior Ltda"));
  r.SetLogradouro(QStringLiteral("Calle Mayor"));
  r.SetNumero(QStringLiteral("123A"));
  r.SetComplemento(QStringLiteral("Sala 4"));
  r.SetBairro(QStringLiteral("Centro"));
  r.SetCxPostal(QStringLiteral("12345"));
  r.SetCidade(QStringLiteral("Asunción"));
  r.SetEstado(QStringLiteral("Central"));
  r.SetTelefone(QStringLiteral("595211234"));
}

// Fills the passing beneficiary and points it at the two fakes; the fakes are declared first, so
// they are built before it and destroyed after it.
class PaymentsAbroadWithFakes : public testing::Test {
 protected:
  void SetUp() override {
    Preenche(m_remessa);
    m_remessa.SetDeclaracao(&m_declaracao);
    m_remessa.SetConsultas(&m_consultas);
  }

  ConsultasFalsas m_consultas;
  DeclaracaoFalsa m_declaracao;
  TzuqRemessa m_remessa;
};

// One case of a field rule: what to change in the passing beneficiary, the index asked and the
// error item expected (code 0: none).
struct Caso {
  const char* nome;
  // Index passed to ValidaCampo; it can differ from the field number the error reports.
  uint8_t indice;
  // Changes the beneficiary and, for some rules, the fake declaration's settings before the check.
  std::function<void(TzuqRemessa&, DeclaracaoFalsa&)> muda;
  // 0 means the rule must pass and leave the beneficiary valid.
  uint16_t codigo = 0;
  // Field number expected in the error: the cached country asked by index 2 reports field 1, and
  // the NIF rule asked by index 3 can report field 4.
  int campo = 0;
  const char16_t* mensagem = u"";
};

std::string NomeCaso(const testing::TestParamInfo<Caso>& info) { return info.param.nome; }

class PaymentsAbroadRule : public PaymentsAbroadWithFakes, public testing::WithParamInterface<Caso> {};

// On a pass the streamed code is evaluated only if the check fails, that is only when erro is not
// null.
TEST_P(PaymentsAbroadRule, GivesTheFieldsError) {
  const Caso& caso = GetParam();
  caso.muda(m_remessa, m_declaracao);
  const TzuqErro* erro = m_remessa.ValidaCampo(caso.indice);
  if (caso.codigo == 0) {
    EXPECT_EQ(erro, nullptr) << erro->Codigo();
    EXPECT_TRUE(m_remessa.EhValido());
    return;
  }
  ASSERT_NE(erro, nullptr);
  EXPECT_EQ(erro->Codigo(), caso.codigo);
  EXPECT_EQ(erro->NumeroCampo(), caso.campo);
  // Every error these rules give has type 0.
  EXPECT_EQ(erro->Tipo(), 0);
  EXPECT_EQ(erro->Mensagem(), QString::fromUtf16(caso.mensagem));
  EXPECT_FALSE(m_remessa.EhValido());
  // The current error is the same object ValidaCampo returned, not a copy.
  EXPECT_EQ(m_remessa.GetErro(), erro);
}

auto Tipo(const char* v) {
  // The helpers capture the text pointers by value; they point at string literals, so the lambdas
  // may outlive the call.
  return [v](TzuqRemessa& r, DeclaracaoFalsa&) { r.SetInTipoBeneficiario(QString::fromLatin1(v)); };
}
auto Pais(const char* v) {
  return [v](TzuqRemessa& r, DeclaracaoFalsa&) { r.SetCdPais(QString::fromLatin1(v)); };
}
auto Nif(const char* nif, const char* beneficiario, const char* pais) {
  return [=](TzuqRemessa& r, DeclaracaoFalsa&) {
    r.SetNif(QString::fromLatin1(nif));
    r.SetInBenefDispensaNif(QString::fromLatin1(beneficiario));
    r.SetInPaisDispensaNif(QString::fromLatin1(pais));
  };
}
auto Relacao(const char* tipo, const char* codigo, uint8_t declarante) {
  return [=](TzuqRemessa& r, DeclaracaoFalsa& d) {
    r.SetInTipoBeneficiario(QString::fromLatin1(tipo));
    r.SetCdRelFonteBeneficiario(QString::fromLatin1(codigo));
    // Sets the kind of the declarant's number in the fake, which the relation rule depends on.
    d.tipoNi = declarante;
  };
}
auto Ni(const char* tipo, const char* numero, bool verificando = false, bool administrador = false) {
  return [=](TzuqRemessa& r, DeclaracaoFalsa& d) {
    r.SetInTipoBeneficiario(QString::fromLatin1(tipo));
    r.SetNiComErro(QString::fromLatin1(numero));
    // The fund-branch rule needs both fake flags; each case below sets them explicitly.
    d.verificando = verificando;
    d.administrador = administrador;
  };
}
auto Nome(const char* tipo, const char16_t* nome) {
  return [=](TzuqRemessa& r, DeclaracaoFalsa&) {
    r.SetInTipoBeneficiario(QString::fromLatin1(tipo));
    r.GetNome().SetNomeComErro(QString::fromUtf16(nome));
  };
}
// Takes a pointer to any one-argument setter, so the same helper serves each single-text field.
auto Campo(void (TzuqRemessa::*setter)(const QString&), const char16_t* valor) {
  return [=](TzuqRemessa& r, DeclaracaoFalsa&) { (r.*setter)(QString::fromUtf16(valor)); };
}

INSTANTIATE_TEST_SUITE_P(BeneficiaryKind, PaymentsAbroadRule,
                         testing::Values(Caso{"Empty", 0, Tipo(""), 193, 0, u"Informe o tipo de beneficiário."},
                                         Caso{"Person", 0, Tipo("1")}, Caso{"Company", 0, Tipo("2")}),
                         NomeCaso);

// Index 1 asks the declaration's table and index 2 the cache; both report field 1 with the same
// codes.
INSTANTIATE_TEST_SUITE_P(
    Country, PaymentsAbroadRule,
    testing::Values(Caso{"Empty", 1, Pais(""), 195, 1, u"Informe o país de residência."},
                    Caso{"Existing", 1, Pais("586")},
                    Caso{"Unknown", 1, Pais("999"), 229, 1, u"Código de país não existe."},
                    Caso{"EmptyInTheCache", 2, Pais(""), 195, 1, u"Informe o país de residência."},
                    Caso{"ExistingInTheCache", 2, Pais("586")},
                    Caso{"UnknownInTheCache", 2, Pais("999"), 229, 1, u"Código de país não existe."}),
    NomeCaso);

constexpr const char16_t* kNifObrigatorio =
    u"Preenchimento do campo NIF ou do Motivo do não preenchimento obrigatório.";

// A filled NIF needs both waivers "N"; an empty one needs exactly one waiver "S". Both "S" reports
// the beneficiary waiver, field 4, code 280, and a bar gives 196.
INSTANTIATE_TEST_SUITE_P(
    Nif, PaymentsAbroadRule,
    testing::Values(Caso{"EmptyWithoutWaiver", 3, Nif("", "N", "N"), 290, 3, kNifObrigatorio},
                    Caso{"FilledWithTheBeneficiarysWaiver", 3, Nif("X1", "S", "N"), 290, 3, kNifObrigatorio},
                    Caso{"FilledWithTheCountrysWaiver", 3, Nif("X1", "N", "S"), 290, 3, kNifObrigatorio},
                    Caso{"EmptyWithBothWaivers", 3, Nif("", "S", "S"), 280, 4,
                         u"Indicador de beneficiário dispensado do Número de Identificação Fiscal inválido."},
                    Caso{"WithBar", 3, Nif("AB|12", "N", "N"), 196, 3, u"Número de identificação fiscal inválido."},
                    Caso{"EmptyWaivedByTheBeneficiary", 3, Nif("", "S", "N")},
                    Caso{"EmptyWaivedByTheCountry", 3, Nif("", "N", "S")},
                    Caso{"Filled", 3, Nif("AB123", "N", "N")}),
    NomeCaso);

constexpr const char16_t* kRelacaoInvalida = u"Relação fonte pagadora/beneficiário inválida.";

// An empty or blank code fails only for a company beneficiary with a declarant of kind kNiCnpj;
// unknown codes such as 510 fail for either kind.
INSTANTIATE_TEST_SUITE_P(
    Relation, PaymentsAbroadRule,
    testing::Values(Caso{"CompanyWithoutCodeDeclarantCompany", 6, Relacao("2", "", kNiCnpj), 197, 6, kRelacaoInvalida},
                    Caso{"CompanyWithBlankCode", 6, Relacao("2", "   ", kNiCnpj), 197, 6, kRelacaoInvalida},
                    Caso{"CompanyWithoutCodeDeclarantPerson", 6, Relacao("2", "", kNiCpf)},
                    Caso{"PersonWithoutCode", 6, Relacao("1", "", kNiCnpj)},
                    Caso{"ExistingCode", 6, Relacao("2", "900", kNiCnpj)},
                    Caso{"UnknownCode", 6, Relacao("2", "510", kNiCnpj), 197, 6, kRelacaoInvalida},
                    Caso{"PersonWithUnknownCode", 6, Relacao("1", "999", kNiCpf), 197, 6, kRelacaoInvalida}),
    NomeCaso);

// Empty passes; bad check digits give 35 or 36, a length fitting neither kind 34, and the wrong
// kind 220 or 221. Code 294 fires only with both flags set and only for 11444777000242 here; the
// head office and another root's branch pass.
INSTANTIATE_TEST_SUITE_P(
    Ni, PaymentsAbroadRule,
    testing::Values(
        Caso{"Empty", 8, Ni("2", "")}, Caso{"CpfOfAPerson", 8, Ni("1", "12345678909")},
        Caso{"CnpjOfACompany", 8, Ni("2", "11222333000181")},
        Caso{"InvalidCpf", 8, Ni("1", "12345678900"), 35, 8, u"CPF inválido."},
        Caso{"InvalidCnpj", 8, Ni("2", "11222333000180"), 36, 8, u"CNPJ inválido."},
        Caso{"LengthWithoutKind", 8, Ni("1", "12345"), 34, 8, u"CPF/CNPJ inválido: ."},
        Caso{"CpfForACompany", 8, Ni("2", "12345678909"), 220, 8, u"CNPJ inválido: ."},
        Caso{"CnpjForAPerson", 8, Ni("1", "11222333000181"), 221, 8, u"CPF inválido: ."},
        Caso{"FundBranchInVerification", 8, Ni("2", "11444777000242", true, true), 294, 8,
             u"Beneficiário não pode ser filial de fundo ou clube de investimento: 11.444.777/0002-42."},
        Caso{"FundBranchOutsideVerification", 8, Ni("2", "11444777000242", false, true)},
        Caso{"FundBranchNotAdministering", 8, Ni("2", "11444777000242", true, false)},
        Caso{"FundHeadOffice", 8, Ni("2", "11444777000161", true, true)},
        Caso{"BranchOfAnotherRoot", 8, Ni("2", "11222333000262", true, true)}),
    NomeCaso);

constexpr const char16_t* kNomeInvalido = u"Nome inválido.";

// More than three of a letter in a row fails, even across blanks and case changes, as do a doubled
// full stop or comma, digits only and accented letters only. A bar gives 287, worded by the kind.
INSTANTIATE_TEST_SUITE_P(
    Name, PaymentsAbroadRule,
    testing::Values(Caso{"Empty", 9, Nome("1", u""), 198, 9, kNomeInvalido},
                    Caso{"TwoWords", 9, Nome("1", u"Maria Silva")},
                    Caso{"ThreeAlike", 9, Nome("1", u"Caaasa Silva")},
                    Caso{"FourAlike", 9, Nome("1", u"Maaaaria"), 198, 9, kNomeInvalido},
                    Caso{"FourAlikeBetweenBlanks", 9, Nome("1", u"Ma a aa"), 198, 9, kNomeInvalido},
                    Caso{"FourAlikeUpperAndLowerCase", 9, Nome("2", u"Casa AAaa"), 198, 9, kNomeInvalido},
                    Caso{"TwoFullStops", 9, Nome("2", u"Silva.. Ltda"), 198, 9, kNomeInvalido},
                    Caso{"TwoCommasBetweenBlanks", 9, Nome("2", u"Silva, , Ltda"), 198, 9, kNomeInvalido},
                    Caso{"OneFullStop", 9, Nome("2", u"Silva. Ltda")},
                    Caso{"DigitsOnly", 9, Nome("2", u"12345"), 198, 9, kNomeInvalido},
                    Caso{"AccentedLettersOnly", 9, Nome("1", u"Éã Çô"), 198, 9, kNomeInvalido},
                    Caso{"BarOfACompany", 9, Nome("2", u"Empresa | Ltda"), 287, 9,
                         u"Caracteres inválidos no nome empresarial: |."},
                    Caso{"BarOfAPerson", 9, Nome("1", u"Maria | Silva"), 287, 9,
                         u"Caracteres inválidos no nome: |."}),
    NomeCaso);

// Digits with an optional letter pass; a slash, a blank, letters only or "ª" give 201.
INSTANTIATE_TEST_SUITE_P(
    StreetNumber, PaymentsAbroadRule,
    testing::Values(Caso{"Empty", 12, Campo(&TzuqRemessa::SetNumero, u"")},
                    Caso{"Digits", 12, Campo(&TzuqRemessa::SetNumero, u"123")},
                    Caso{"DigitsAndLetter", 12, Campo(&TzuqRemessa::SetNumero, u"12b")},
                    Caso{"Bar", 12, Campo(&TzuqRemessa::SetNumero, u"12/3"), 201, 12, u"Número do logradouro inválido."},
                    Caso{"Blank", 12, Campo(&TzuqRemessa::SetNumero, u"12 3"), 201, 12,
                         u"Número do logradouro inválido."},
                    Caso{"LettersOnly", 12, Campo(&TzuqRemessa::SetNumero, u"SN"), 201, 12,
                         u"Número do logradouro inválido."},
                    Caso{"AccentedLetter", 12, Campo(&TzuqRemessa::SetNumero, u"12ª"), 201, 12,
                         u"Número do logradouro inválido."}),
    NomeCaso);

// Postal code and phone accept only digits or nothing; a hyphen, a letter or a blank fails.
INSTANTIATE_TEST_SUITE_P(
    PostalCodeAndPhone, PaymentsAbroadRule,
    testing::Values(Caso{"PostalCodeEmpty", 11, Campo(&TzuqRemessa::SetCxPostal, u"")},
                    Caso{"PostalCodeDigits", 11, Campo(&TzuqRemessa::SetCxPostal, u"01234")},
                    Caso{"PostalCodeWithHyphen", 11, Campo(&TzuqRemessa::SetCxPostal, u"0123-4"), 200, 11,
                         u"Código postal inválido."},
                    Caso{"PostalCodeWithLetter", 11, Campo(&TzuqRemessa::SetCxPostal, u"SW1A"), 200, 11,
                         u"Código postal inválido."},
                    Caso{"PhoneEmpty", 15, Campo(&TzuqRemessa::SetTelefone, u"")},
                    Caso{"PhoneDigits", 15, Campo(&TzuqRemessa::SetTelefone, u"595211234")},
                    Caso{"PhoneWithHyphen", 15, Campo(&TzuqRemessa::SetTelefone, u"595-21"), 204, 15,
                         u"Telefone inválido."},
                    Caso{"PhoneWithBlank", 15, Campo(&TzuqRemessa::SetTelefone, u"595 21"), 204, 15,
                         u"Telefone inválido."}),
    NomeCaso);

// The address texts share one rule; each field has its own message and its own words for '|'.
struct CampoTexto {
  const char* nome;
  // Index asked, and also the field number the error must carry.
  uint8_t indice;
  void (TzuqRemessa::*setter)(const QString&);
  // Code and message of the field's own rule; a bar always gives 287 with the text in barra.
  uint16_t codigo;
  const char16_t* mensagem;
  const char16_t* barra;
};
// Nada: no error; Proprio: the field's own code and message; Barra: 287 with the field's bar
// wording.
enum class Esperado { Nada, Proprio, Barra };
struct Texto {
  const char* nome;
  const char16_t* valor;
  Esperado esperado;
};

// Combine crosses the five fields with the ten texts, fifty tests in all.
class PaymentsAbroadTextRule : public PaymentsAbroadWithFakes, public testing::WithParamInterface<std::tuple<CampoTexto, Texto>> {};

TEST_P(PaymentsAbroadTextRule, GivesTheFieldsError) {
  const auto& [campo, texto] = GetParam();
  (m_remessa.*campo.setter)(QString::fromUtf16(texto.valor));
  const TzuqErro* erro = m_remessa.ValidaCampo(campo.indice);
  if (texto.esperado == Esperado::Nada) {
    EXPECT_EQ(erro, nullptr);
    return;
  }
  ASSERT_NE(erro, nullptr);
  EXPECT_EQ(erro->NumeroCampo(), campo.indice);
  if (texto.esperado == Esperado::Proprio) {
    EXPECT_EQ(erro->Codigo(), campo.codigo);
    EXPECT_EQ(erro->Mensagem(), QString::fromUtf16(campo.mensagem));
  } else {
    EXPECT_EQ(erro->Codigo(), 287);
    EXPECT_EQ(erro->Mensagem(), QString::fromUtf16(campo.barra));
  }
}

// Unlike names, address texts accept repeated punctuation ("Av.. 5"); with "aaaa|" the bar error
// wins over the repeated letters.
INSTANTIATE_TEST_SUITE_P(
    AddressTexts, PaymentsAbroadTextRule,
    testing::Combine(
        testing::Values(
            CampoTexto{"Complement", 10, &TzuqRemessa::SetComplemento, 199, u"Complemento inválido.",
                       u"Caracteres inválidos no complemento: |."},
            CampoTexto{"City", 13, &TzuqRemessa::SetCidade, 202, u"Cidade inválida.",
                       u"Caracteres inválidos na cidade: |."},
            CampoTexto{"Street", 14, &TzuqRemessa::SetLogradouro, 203, u"Logradouro inválido.",
                       u"Caracteres inválidos no logradouro: |."},
            CampoTexto{"District", 16, &TzuqRemessa::SetBairro, 205, u"Bairro inválido.",
                       u"Caracteres inválidos no bairro: |."},
            CampoTexto{"State", 17, &TzuqRemessa::SetEstado, 218, u"Estado/província Inválida.",
                       u"Caracteres inválidos no estado: |."}),
        testing::Values(Texto{"Empty", u"", Esperado::Nada}, Texto{"Blanks", u"   ", Esperado::Nada},
                        Texto{"Accented", u"São Paulo", Esperado::Nada},
                        Texto{"RepeatedPunctuation", u"Av.. 5", Esperado::Nada},
                        Texto{"DigitsOnly", u"12345", Esperado::Proprio},
                        Texto{"AccentedOnly", u"Ééé", Esperado::Proprio},
                        Texto{"FourAlike", u"Rua Xxxx", Esperado::Proprio},
                        Texto{"FourAlikeBetweenBlanks", u"aa aa", Esperado::Proprio},
                        Texto{"Bar", u"Rua | 5", Esperado::Barra},
                        Texto{"BarAndFourAlike", u"aaaa|", Esperado::Barra})),
    [](const testing::TestParamInfo<std::tuple<CampoTexto, Texto>>& info) {
      // Joins both names, so City with Bar becomes "CityBar".
      return std::string(std::get<0>(info.param).nome) + std::get<1>(info.param).nome;
    });

// Invalid waivers and an unknown relation code go unnoticed by indices without a rule, here 4, 5,
// 7, 18 and 255.
TEST_F(PaymentsAbroadWithFakes, IndicesWithoutRuleReportNothingAndValidaTodosReportsTheWaivers) {
  m_remessa.SetInBenefDispensaNif(QStringLiteral("X"));
  m_remessa.SetInPaisDispensaNif(QString());
  m_remessa.SetCdRelFonteBeneficiario(QStringLiteral("qualquer"));
  for (uint8_t indice : {4, 5, 7, 18, 255}) {
    EXPECT_EQ(m_remessa.ValidaCampo(indice), nullptr) << int(indice);
    EXPECT_TRUE(m_remessa.EhValido()) << int(indice);
  }
  // Restores a known relation code so the full check below reports only the two waivers.
  m_remessa.SetCdRelFonteBeneficiario(QStringLiteral("500"));
  m_remessa.ValidaTodos();
  ASSERT_EQ(m_remessa.GetErros().size(), 2u);
  EXPECT_EQ(m_remessa.GetErros()[0].Codigo(), 280);
  EXPECT_EQ(m_remessa.GetErros()[0].NumeroCampo(), 4);
  EXPECT_EQ(m_remessa.GetErros()[1].Codigo(), 281);
  EXPECT_EQ(m_remessa.GetErros()[1].NumeroCampo(), 5);
  EXPECT_EQ(m_remessa.GetErros()[1].Mensagem(),
            QStringLiteral("Indicador de que o país não exige Número de Identificação Fiscal inválido."));
}

// A fresh beneficiary with several bad fields; NIF and relation give nothing, since the NIF is
// waived and the kind is empty.
TEST_F(PaymentsAbroadWithFakes, ValidaTodosListsEachErrorInFieldOrderWithoutACurrentError) {
  TzuqRemessa r;
  r.SetConsultas(&m_consultas);
  r.SetDeclaracao(&m_declaracao);
  r.SetInBenefDispensaNif(QStringLiteral("X"));
  r.SetNiComErro(QStringLiteral("12345678900"));
  r.SetComplemento(QStringLiteral("1"));
  r.SetCxPostal(QStringLiteral("a"));
  r.SetNumero(QStringLiteral("/"));
  r.SetCidade(QStringLiteral("2"));
  r.SetLogradouro(QStringLiteral("3"));
  r.SetTelefone(QStringLiteral("b"));
  r.SetBairro(QStringLiteral("4"));
  r.SetEstado(QStringLiteral("5"));
  ASSERT_NE(r.ValidaCampo(TzuqRemessa::kTipoBeneficiario), nullptr);
  r.ValidaTodos();
  std::vector<std::pair<int, int>> achados;
  for (const TzuqErro& e : r.GetErros()) achados.emplace_back(e.Codigo(), e.NumeroCampo());
  const std::vector<std::pair<int, int>> esperados{{193, 0},  {195, 1},  {280, 4},  {281, 5},  {35, 8},
                                                   {198, 9},  {199, 10}, {200, 11}, {201, 12}, {202, 13},
                                                   {203, 14}, {204, 15}, {205, 16}, {218, 17}};
  EXPECT_EQ(achados, esperados);
  EXPECT_FALSE(r.EhValido());
  // After the full check the current error is the first item of the list.
  EXPECT_EQ(r.GetErro(), &r.GetErros().front());
  // A single rule that passes leaves the list of the full check standing.
  r.SetInTipoBeneficiario(QStringLiteral("1"));
  // The single rule passes, yet the beneficiary stays invalid because the full check's list is
  // still there.
  EXPECT_EQ(r.ValidaCampo(TzuqRemessa::kTipoBeneficiario), nullptr);
  EXPECT_FALSE(r.EhValido());
}

// The fake counts each lookup: index kPais asks the declaration's table once, kPaisEmCache asks
// only the cache.
TEST_F(PaymentsAbroadWithFakes, TheCountryAsksTheDeclarationsTableOrTheCacheByTheIndex) {
  m_remessa.ValidaCampo(TzuqRemessa::kPais);
  EXPECT_EQ(m_consultas.perguntasBanco, 1);
  EXPECT_EQ(m_consultas.perguntasCache, 0);
  m_remessa.ValidaCampo(TzuqRemessa::kPaisEmCache);
  EXPECT_EQ(m_consultas.perguntasBanco, 1);
  EXPECT_EQ(m_consultas.perguntasCache, 1);
  // A country that is not a number fails its conversion, as the import expects.
  m_remessa.SetCdPais(QStringLiteral("PY"));
  // In the cache lookup a country that is not a number raises EConversaoRemessa instead of giving
  // an error item.
  EXPECT_THROW(m_remessa.ValidaCampo(TzuqRemessa::kPaisEmCache), EConversaoRemessa);
}

// The full check of a stored beneficiary never raises: a country that is not a number does not exist.
TEST_F(PaymentsAbroadWithFakes, ValidaTodosDoesNotRaiseWithAnUnreadableCountry) {
  // The same unreadable country under the full check gives code 229 on field kPais, the first item
  // of the list.
  m_remessa.SetCdPais(QStringLiteral("PY"));
  EXPECT_NO_THROW(m_remessa.ValidaTodos());
  ASSERT_FALSE(m_remessa.GetErros().empty());
  EXPECT_EQ(m_remessa.GetErros().front().Codigo(), 229);
  EXPECT_EQ(m_remessa.GetErros().front().NumeroCampo(), int(TzuqRemessa::kPais));
}

TEST(TzuqRemessa, TheStoredNumberIsTheBaseOnlyOfAValidNumber) {
  TzuqRemessa r;
  // With no number the stored form is empty and the kind indicator is "0".
  EXPECT_EQ(r.GetNiArmazenado(), QString());
  EXPECT_EQ(r.GetInPfPj(), "0");
  r.SetNiComErro(QStringLiteral("123.456.789-09"));
  // Punctuation is dropped and the two check digits are cut, so "123.456.789-09" keeps "123456789"
  // with kind "1".
  EXPECT_EQ(r.GetNiArmazenado(), "123456789");
  EXPECT_EQ(r.GetInPfPj(), "1");
  r.SetNiComErro(QStringLiteral("11222333000181"));
  // Fourteen digits keep a twelve-digit base and kind "2".
  EXPECT_EQ(r.GetNiArmazenado(), "112223330001");
  EXPECT_EQ(r.GetInPfPj(), "2");
  // Cut to a base, a number typed wrong would come back with right check digits: it stays whole.
  r.SetNiComErro(QStringLiteral("12345678900"));
  EXPECT_EQ(r.GetNiArmazenado(), "12345678900");
}

}  // namespace

}  // namespace tzuq_remessa_testes
