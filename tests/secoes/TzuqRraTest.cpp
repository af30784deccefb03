/*
 * Checks the rules of TzuqRra items in memory, with no database: the factory, the field rules of
 * VerificaItem, the month rules of VerificaMes, the whole-item rules of VerificaConsistencia, the
 * wording of the findings, and Limpar. Each parameterised suite builds a Declaracao, takes
 * ItemValido and applies the case's change. It then compares the whole ordered list of findings,
 * each reduced to an Achado. The verification flag on TVerificacaoEmCurso is shared by every test,
 * so tests that turn it on turn it off again before comparing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "secoes/TRraTipoFactory.h"
#include "secoes/TzuqRra.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_rra_testes {

namespace {

// These are the declarant's two possible numbers; the cases make the beneficiary or the lawyer
// equal to one of them.
const QString kCpfDeclarante = QStringLiteral("11144477735");
const QString kCnpjDeclarante = QStringLiteral("11444777000161");
const QString kCpfBeneficiario = QStringLiteral("52998224725");

Valor V(const char* texto) { return Valor::deTexto(QString::fromUtf8(texto)); }

// A finding as the tests compare it: code, kind, field, argument.
struct Achado {
  int codigo;
  int tipo;
  std::string campo;
  std::string argumento;
  bool operator==(const Achado&) const = default;
};

// gtest finds this overload by name in the type's namespace and uses it to print a failing Achado.
void PrintTo(const Achado& a, std::ostream* os) {
  *os << "{" << a.codigo << ", " << a.tipo << ", " << a.campo << ", \"" << a.argumento << "\"}";
}

// Keeps only code, kind, field and arguments; object, owner and buttons are checked separately in
// the tests.
std::vector<Achado> Achados(const TErros& erros) {
  std::vector<Achado> achados;
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    const TErro& e = erros.GetErro(i);
    achados.push_back({e.Codigo(), e.Tipo(), e.QuemEh().toStdString(), e.Argumentos().toStdString()});
  }
  return achados;
}

// A declaration of the regular year, its declarant a company (nature 2, a public body) or a person.
class Declaracao {
 public:
  // The year defaults to 2013; the withholding cases also use 2012. Only a company declarant is
  // given nature code 2.
  explicit Declaracao(bool pessoa, const QString& ano = QStringLiteral("2013")) {
    m_tolv.GetContribuinte().SetNi(pessoa ? kCpfDeclarante : kCnpjDeclarante);
    m_tolv.RefazNaturezasPermitidas();
    m_tolv.SetAnoCalendario(ano);
    if (!pessoa) m_tolv.SetCodigoNatureza(2);
  }
  TTolv& tolv() { return m_tolv; }

 private:
  TTolv m_tolv;
};

// An item with nothing to report: a named beneficiary, a nature, a process and January's income
// over one month.
std::unique_ptr<TzuqRra> ItemValido(TTolv& tolv, uint8_t tipo) {
  auto item = TRraTipoFactory::CriaRra(tolv, tipo);
  // Key 7 comes back as the owner (AQuemPertence) of every finding.
  item->SetId(7);
  item->GetBeneficiario().SetNi(kCpfBeneficiario);
  item->GetBeneficiario().GetNome().SetValor(QStringLiteral("JOSE DA SILVA"));
  item->GetNatureza().SetValor(QStringLiteral("Aposentadoria"));
  item->GetProcesso().CarregaValor(QStringLiteral("00012345620135010001"));
  item->GetValores().GetRendimento(1).SetValorMonetario(V("1000"));
  // One month for January's 1000 keeps the month rules quiet. Month 3, the one MonthRules changes,
  // starts empty.
  item->GetValores().GetMeses(1).SetValorMonetario(V("1"));
  return item;
}

TEST(RraTipoFactory, MakesItemsOfTheTwoTypesOnly) {
  TTolv tolv;
  EXPECT_EQ(TRraTipoFactory::CriaRra(tolv, 1)->GetTipo(), 1);
  EXPECT_EQ(TRraTipoFactory::CriaRra(tolv, 2)->GetDeclaracao(), &tolv);
  // Any type other than 1 and 2 gives nullptr, here both 3 and 0.
  EXPECT_EQ(TRraTipoFactory::CriaRra(tolv, 3), nullptr);
  EXPECT_EQ(TRraTipoFactory::CriaRraSemDeclaracao(2)->GetDeclaracao(), nullptr);
  EXPECT_EQ(TRraTipoFactory::CriaRraSemDeclaracao(0), nullptr);
}

// One FieldRules case: the item type and declarant kind, a change to the valid item, and the
// findings expected from VerificaItem.
struct CasoCampo {
  const char* nome;
  uint8_t tipo;
  bool declarantePessoa;
  std::function<void(TzuqRra&)> altera;
  std::vector<Achado> esperados;
};
class FieldRules : public testing::TestWithParam<CasoCampo> {};

TEST_P(FieldRules, ListsTheFindings) {
  Declaracao declaracao(GetParam().declarantePessoa);
  auto item = ItemValido(declaracao.tolv(), GetParam().tipo);
  // altera may be empty, and calling an empty std::function would throw bad_function_call.
  if (GetParam().altera) GetParam().altera(*item);
  TErros erros;
  item->VerificaItem(erros);
  EXPECT_EQ(Achados(erros), GetParam().esperados);
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    // Every finding carries the item's type as its object (57 for type 1, 58 for type 2), key 7 as
    // its owner, and no buttons.
    EXPECT_EQ(erros.GetErro(i).Objeto(), GetParam().tipo == 1 ? 57 : 58);
    EXPECT_EQ(erros.GetErro(i).AQuemPertence(), "7");
    EXPECT_EQ(erros.GetErro(i).Botoes(), 0);
  }
}

// Leaves the valid item as it is.
void SemAdvogado(TzuqRra&) {}

// Beneficiary rules: an empty number gives 38 and a wrong check digit 35. The declarant's own CPF
// gives 1 only when the declarant is a person; with a company declarant the same CPF passes. A
// type 2 item needs a process (40) without a hyphen (173), while type 1 may leave it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRules,
    testing::Values(
        CasoCampo{"Valid", 1, false, SemAdvogado, {}},
        CasoCampo{"EmptyCpf", 1, false, [](TzuqRra& i) { i.GetBeneficiario().Limpar(); },
                  {{38, 1, "cpfBeneficiario", ""}}},
        CasoCampo{"InvalidCpf", 1, false,
                  [](TzuqRra& i) { i.GetBeneficiario().SetNiComErro(QStringLiteral("52998224724")); },
                  {{35, 1, "cpfBeneficiario", ""}}},
        CasoCampo{"DeclarantBeneficiary", 1, true,
                  [](TzuqRra& i) { i.GetBeneficiario().SetNi(kCpfDeclarante); },
                  {{1, 1, "cpfBeneficiario", "111.444.777-35"}}},
        CasoCampo{"CompanyNeverBeneficiary", 1, false,
                  [](TzuqRra& i) { i.GetBeneficiario().SetNi(kCpfDeclarante); }, {}},
        CasoCampo{"EmptyName", 2, false, [](TzuqRra& i) { i.GetBeneficiario().GetNome().Limpar(); },
                  {{75, 1, "nomeBeneficiario", ""}}},
        CasoCampo{"Nature", 1, false,
                  [](TzuqRra& i) { i.GetNatureza().CarregaValor(QStringLiteral("1234")); },
                  {{279, 1, "natureza", ""}}},
        CasoCampo{"ProcessOptionalForTheDeclarant", 1, false, [](TzuqRra& i) { i.GetProcesso().Limpar(); }, {}},
        CasoCampo{"ProcessRequiredInCourt", 2, false, [](TzuqRra& i) { i.GetProcesso().Limpar(); },
                  {{40, 1, "processo", ""}}},
        CasoCampo{"ProcessWithHyphen", 2, false,
                  [](TzuqRra& i) { i.GetProcesso().CarregaValor(QStringLiteral("123-4")); },
                  {{173, 1, "processo", ""}}},
        CasoCampo{"InvalidLawyer", 1, false,
                  [](TzuqRra& i) {
                    // SetNiComErro keeps a number with a wrong check, which yields 35 on
                    // niAdvogado; the name is filled so only the number is at fault.
                    i.GetAdvogado().SetNiComErro(QStringLiteral("12345678900"));
                    i.GetAdvogado().GetNome().SetValor(QStringLiteral("MARIA SOUZA"));
                  },
                  {{35, 1, "niAdvogado", ""}}},
        CasoCampo{"LawyerPersonIsTheDeclarant", 1, true,
                  [](TzuqRra& i) {
                    // With a person declarant, a lawyer with the declarant's CPF gives 288. The
                    // argument carries the three parts that fill the message.
                    i.GetAdvogado().SetNi(kCpfDeclarante);
                    i.GetAdvogado().GetNome().SetValor(QStringLiteral("MARIA SOUZA"));
                  },
                  {{288, 1, "niAdvogado", "CPF;advogado;CPF"}}},
        CasoCampo{"OfficeIsTheDeclarant", 2, false,
                  [](TzuqRra& i) {
                    // The company declarant's own CNPJ as a type 2 office gives the same code,
                    // with the office wording.
                    i.GetAdvogado().SetNi(kCnpjDeclarante);
                    i.GetAdvogado().GetNome().SetValor(QStringLiteral("SOUZA ADVOGADOS"));
                  },
                  {{288, 1, "niAdvogado", "CNPJ;escritório de advocacia;CNPJ"}}},
        CasoCampo{"LawyerOfAnotherKind", 1, true,
                  [](TzuqRra& i) {
                    // This CNPJ differs from the person declarant's CPF, so nothing is found.
                    i.GetAdvogado().SetNi(kCnpjDeclarante);
                    i.GetAdvogado().GetNome().SetValor(QStringLiteral("SOUZA ADVOGADOS"));
                  },
                  {}},
        CasoCampo{"OfficesName", 1, false,
                  [](TzuqRra& i) { i.GetAdvogado().SetNi(QStringLiteral("11222333000181")); },
                  {{50, 1, "nomeAdvogado", ""}}}),
    [](const testing::TestParamInfo<CasoCampo>& info) { return std::string(info.param.nome); });

// One month's amounts and whether a verification runs.
struct CasoMes {
  // One case for month 3: the amounts as typed text, and whether the check runs as part of a
  // declaration verification.
  const char* nome;
  const char* rendimento;
  const char* molestia;
  const char* meses;
  const char* retido;
  const char* custas;
  bool verificacao;
  std::vector<Achado> esperados;
};
class MonthRules : public testing::TestWithParam<CasoMes> {};

TEST_P(MonthRules, ListsTheFindings) {
  Declaracao declaracao(false);
  auto item = ItemValido(declaracao.tolv(), 1);
  TValoresRra& v = item->GetValores();
  v.GetRendimento(3).SetValorMonetario(V(GetParam().rendimento));
  v.GetMolestia(3).SetValorMonetario(V(GetParam().molestia));
  v.GetMeses(3).SetValorMonetario(V(GetParam().meses));
  v.GetRetido(3).SetValorMonetario(V(GetParam().retido));
  v.GetCustas(3).SetValorMonetario(V(GetParam().custas));
  // The flag is set only around VerificaMes and cleared before the comparison, so a failing
  // expectation cannot leave it on.
  TVerificacaoEmCurso::instancia().DefineListaComDeclaracao(GetParam().verificacao);
  TErros erros;
  item->VerificaMes(3, erros);
  TVerificacaoEmCurso::instancia().DefineListaComDeclaracao(false);
  EXPECT_EQ(Achados(erros), GetParam().esperados);
}

// The argument of every month 3 finding: the beneficiary's formatted CPF and the month's short
// name, after the leading number.
const std::string kMarco = "1889 529.982.247-25 Mar";

// Months without any income give 283 only during verification, and an exempt amount counts as
// income there. Income or an exempt amount without months gives 284 at any time. For withheld plus
// costs: 200+800 = 1000 equals the income (166), 200+800,01 = 1000,01 exceeds it (165), and
// 200+799,99 passes. An exempt 1000 adds nothing, so 200 against 0 exceeds (165).
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthRules,
    testing::Values(CasoMes{"Empty", "0", "0", "0", "0", "0", true, {}},
                    CasoMes{"MonthsWithoutIncomeInVerification", "0", "0", "3", "0", "0", true,
                            {{283, 1, "valores", kMarco}}},
                    CasoMes{"MonthsWithoutIncomeInTheEditor", "0", "0", "3", "0", "0", false, {}},
                    CasoMes{"MonthsWithExempt", "0", "10", "3", "0", "0", true, {}},
                    CasoMes{"IncomeWithoutMonths", "100", "0", "0", "0", "0", false, {{284, 0, "valores", kMarco}}},
                    CasoMes{"ExemptWithoutMonths", "0", "100", "0", "0", "0", true, {{284, 0, "valores", kMarco}}},
                    CasoMes{"DeductionsEqual", "1000", "0", "1", "200", "800", false, {{166, 0, "valores", kMarco}}},
                    CasoMes{"DeductionsGreater", "1000", "0", "1", "200", "800,01", false,
                            {{165, 0, "valores", kMarco}}},
                    CasoMes{"ExemptDoesNotCount", "0", "1000", "1", "200", "0", false, {{165, 0, "valores", kMarco}}},
                    CasoMes{"DeductionsSmaller", "1000", "0", "1", "200", "799,99", false, {}}),
    [](const testing::TestParamInfo<CasoMes>& info) { return std::string(info.param.nome); });

struct CasoConsistencia {
  // Adds the calendar year to the FieldRules setup; altera may be nullptr.
  const char* nome;
  uint8_t tipo;
  bool declarantePessoa;
  const char* ano;
  std::function<void(TzuqRra&)> altera;
  std::vector<Achado> esperados;
};
class ConsistencyRules : public testing::TestWithParam<CasoConsistencia> {};

TEST_P(ConsistencyRules, ListsTheFindings) {
  Declaracao declaracao(GetParam().declarantePessoa, QString::fromLatin1(GetParam().ano));
  auto item = ItemValido(declaracao.tolv(), GetParam().tipo);
  if (GetParam().altera) GetParam().altera(*item);
  TErros erros;
  item->VerificaConsistencia(erros);
  EXPECT_EQ(Achados(erros), GetParam().esperados);
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    const int codigo = erros.GetErro(i).Codigo();
    // Only findings 59 and 286 carry buttons, with the value 4; all others carry 0.
    EXPECT_EQ(erros.GetErro(i).Botoes(), codigo == 59 || codigo == 286 ? 4 : 0) << codigo;
  }
}

// Sets InMolestia to S and the report date to the given text, which may be empty.
void Molestia(TzuqRra& i, const char* laudo) {
  i.GetInMolestia().SetValor(QStringLiteral("S"));
  i.GetDataLaudo().SetValor(QString::fromLatin1(laudo));
}

// A report flag needs a date: an empty one or the stored empty date 30/12/1899 both give 226. For
// a type 1 item with a company declarant, withholding above the table gives 285: in 2013, 2000 ×
// 7,5 % − 128,31 = 21,69 passes and 21,70 fails. In 2012, any withholding fails the same way. Type
// 2 items and person declarants get no such finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsistencyRules,
    testing::Values(
        CasoConsistencia{"Nothing", 1, false, "2013", nullptr, {}},
        CasoConsistencia{"ReportMissing", 2, false, "2013", [](TzuqRra& i) { Molestia(i, ""); },
                         {{226, 0, "data", ""}}},
        CasoConsistencia{"ReportZero", 2, false, "2013", [](TzuqRra& i) { Molestia(i, "30/12/1899"); },
                         {{226, 0, "data", ""}}},
        // 1.710,18 is free of tax in 2013; 2.000,00 owes 7,5 % less 128,31: 21,69.
        CasoConsistencia{"WithheldAtTheTable", 1, false, "2013",
                         [](TzuqRra& i) {
                           i.GetValores().GetRendimento(1).SetValorMonetario(V("2000"));
                           i.GetValores().GetRetido(1).SetValorMonetario(V("21,69"));
                         },
                         {}},
        CasoConsistencia{"WithheldAboveTheTable", 1, false, "2013",
                         [](TzuqRra& i) {
                           i.GetValores().GetRendimento(1).SetValorMonetario(V("2000"));
                           i.GetValores().GetRetido(1).SetValorMonetario(V("21,70"));
                         },
                         {{285, 0, "valores", ""}}},
        CasoConsistencia{"WithheldWithoutTableInTheYear", 1, false, "2012",
                         [](TzuqRra& i) { i.GetValores().GetRetido(1).SetValorMonetario(V("0,01")); },
                         {{285, 0, "valores", ""}}},
        CasoConsistencia{"WithheldInCourt", 2, false, "2012",
                         [](TzuqRra& i) { i.GetValores().GetRetido(1).SetValorMonetario(V("0,01")); }, {}},
        CasoConsistencia{"WithheldOfAPerson", 1, true, "2012",
                         [](TzuqRra& i) { i.GetValores().GetRetido(1).SetValorMonetario(V("0,01")); }, {}},
        CasoConsistencia{"ExemptBeforeTheReport", 2, false, "2013",
                         [](TzuqRra& i) {
                           // Exempt amounts in months before the report month give 224. Only April
                           // is named, because June comes after May.
                           Molestia(i, "15/05/2013");
                           i.GetValores().GetMolestia(4).SetValorMonetario(V("10"));
                           i.GetValores().GetMolestia(6).SetValorMonetario(V("10"));
                         },
                         {{224, 1, "valores", "1889 529.982.247-25 Abr"}}},
        CasoConsistencia{"ReportOfAnEarlierYear", 2, false, "2013",
                         [](TzuqRra& i) {
                           // A report from an earlier year lies before every month, so no month is
                           // flagged.
                           Molestia(i, "15/05/2012");
                           i.GetValores().GetMolestia(4).SetValorMonetario(V("10"));
                         },
                         {}},
        CasoConsistencia{"ReportOfALaterYear", 2, false, "2013",
                         [](TzuqRra& i) {
                           // A report in a later year lies after every month; February and April
                           // both qualify, yet only the first, February, is named.
                           Molestia(i, "15/03/2014");
                           i.GetValores().GetMolestia(2).SetValorMonetario(V("10"));
                           i.GetValores().GetMolestia(4).SetValorMonetario(V("10"));
                         },
                         {{224, 1, "valores", "1889 529.982.247-25 Fev"}}},
        CasoConsistencia{"AllZero", 2, false, "2013", [](TzuqRra& i) { i.GetValores().ZeraValores(); },
                         {{59, 1, "valores", ""}}},
        CasoConsistencia{"MonthsAtTheLimit", 2, false, "2013",
                         [](TzuqRra& i) {
                           // Month 1 here replaces the 1 from ItemValido: 900 + 99,9 = 999,9 is
                           // allowed, while 900 + 100 = 1000 gives 286.
                           i.GetValores().GetMeses(1).SetValorMonetario(V("900"));
                           i.GetValores().GetMeses(2).SetValorMonetario(V("99,9"));
                         },
                         {}},
        CasoConsistencia{"MonthsBeyondTheLimit", 2, false, "2013",
                         [](TzuqRra& i) {
                           i.GetValores().GetMeses(1).SetValorMonetario(V("900"));
                           i.GetValores().GetMeses(2).SetValorMonetario(V("100"));
                         },
                         {{286, 1, "valores", ""}}}),
    [](const testing::TestParamInfo<CasoConsistencia>& info) { return std::string(info.param.nome); });

// The findings read as the user sees them, arguments in place.
TEST(TzuqRra, FindingsReadAsTheirMessages) {
  Declaracao pessoa(true);
  auto item = ItemValido(pessoa.tolv(), 1);
  item->GetBeneficiario().SetNi(kCpfDeclarante);
  item->GetAdvogado().SetNi(kCpfDeclarante);
  item->GetAdvogado().GetNome().SetValor(QStringLiteral("MARIA SOUZA"));
  // Months 3 and 4 have no income, and each gets its own message while the flag is on. With
  // January's 1 they sum to 1 + 999,9 + 0,1 = 1001, above 999,9.
  item->GetValores().GetMeses(3).SetValorMonetario(V("999,9"));
  item->GetValores().GetMeses(4).SetValorMonetario(V("0,1"));
  TVerificacaoEmCurso::instancia().DefineListaComDeclaracao(true);
  TErros erros;
  // Findings from VerificaItem come first, then those of VerificaConsistencia, in the order of the
  // list below.
  item->VerificaItem(erros);
  item->VerificaConsistencia(erros);
  TVerificacaoEmCurso::instancia().DefineListaComDeclaracao(false);
  QStringList mensagens;
  for (int i = 0; i < erros.GetQuantidade(); ++i) mensagens << erros.GetErro(i).GetMensagem();
  EXPECT_EQ(mensagens, QStringList({
                           QStringLiteral("O declarante não pode ser beneficiário dele mesmo: 111.444.777-35."),
                           QStringLiteral("O CPF do advogado não pode ser igual ao CPF do declarante."),
                           QStringLiteral("Quantidade meses preenchido sem a informação dos valores do rendimento "
                                          "recebido acumuladamente: 1889 111.444.777-35 Mar."),
                           QStringLiteral("Quantidade meses preenchido sem a informação dos valores do rendimento "
                                          "recebido acumuladamente: 1889 111.444.777-35 Abr."),
                           QStringLiteral("O somatório da coluna quantidade de meses não pode ser maior que 999,9."),
                       }));
  // FormataMensagem fills the message's slots in order from the semicolon-separated argument.
  EXPECT_EQ(TErro::FormataMensagem(Mensagens::kNiIgualAoDeclarante, QStringLiteral("CNPJ;escritório de advocacia;CNPJ")),
            "O CNPJ do escritório de advocacia não pode ser igual ao CNPJ do declarante.");
}

TEST(TzuqRra, ClearingKeepsTypeAndDeclarationAndEmptiesTheRest) {
  Declaracao declaracao(false);
  auto item = ItemValido(declaracao.tolv(), 2);
  item->GetAdvogado().SetNi(QStringLiteral("11222333000181"));
  item->GetInMolestia().SetValor(QStringLiteral("S"));
  item->GetDataLaudo().SetValor(QStringLiteral("01/02/2013"));
  // Limpar resets the key and every field, but keeps the type and the declaration.
  item->Limpar();
  EXPECT_EQ(item->GetId(), 0);
  EXPECT_EQ(item->GetTipo(), 2);
  EXPECT_EQ(item->GetDeclaracao(), &declaracao.tolv());
  EXPECT_TRUE(item->GetBeneficiario().GetNiDigitos().isEmpty());
  EXPECT_TRUE(item->GetBeneficiario().GetNome().GetValor().isEmpty());
  EXPECT_TRUE(item->GetAdvogado().GetNiDigitos().isEmpty());
  EXPECT_TRUE(item->GetNatureza().GetValor().isEmpty());
  EXPECT_TRUE(item->GetProcesso().GetValor().isEmpty());
  // InMolestia clears to N, and the report date becomes empty, not 30/12/1899.
  EXPECT_EQ(item->GetInMolestia().GetValor(), "N");
  EXPECT_TRUE(item->GetDataLaudo().GetValor().isEmpty());
  EXPECT_TRUE(item->GetValores().EstaVazio());
  EXPECT_FALSE(item->GetValores().GetModificado());
}

}  // namespace

}  // namespace tzuq_rra_testes
