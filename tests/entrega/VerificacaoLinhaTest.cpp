// The pendency check of one beneficiary line: one table of cases per family of rules, each case
// a line and the findings of that family it must get (kind, code, field and arguments), then the
// message texts exactly, the fields by kind of line and the warnings cap.

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <set>

#include "entrega/TVerificacaoTolvItem.h"
#include "nucleo/LinhasTeste.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolvItem.h"

// Its own scope: the test programs are built several files to a unit.
namespace verificacao_linha_testes {

namespace {

// kPessoa has 11 digits and kEmpresa 14, and Prepara picks the beneficiary's name by that length;
// the findings show them punctuated, as 111.444.777-35 and 33.000.167/0001-01.
const QString kPessoa = QStringLiteral("11144477735");
const QString kEmpresa = QStringLiteral("33000167000101");

// Amounts are written as the cases show them: a dot groups thousands and a comma comes before the
// cents. So "20.000,01" is one cent above the limit of "20.000,00", which the Deductions cases
// compare.
Valor R(const char* texto) { return Valor::deTexto(QString::fromUtf8(texto)); }

// The line as the lines collection leaves it: key, beneficiary, and the code with its row.
void Prepara(TTolvItem& l, const QString& numero, const char* codigo) {
  // Clearing comes first so that a reused line starts without the previous amounts.
  // MessagesAsTheUserReadsThem checks one TTolvItem four times and depends on this.
  l.Limpa();
  // The key "77" is what a finding reports as QuemEh; MessagesAsTheUserReadsThem checks it.
  l.SetTolvItemDK(QStringLiteral("77"));
  l.GetBeneficiario().SetNiComErro(numero);
  // Eleven digits gives a person's name. Any other length, such as the 14-digit branch numbers of
  // BranchOfAManagedFund, gives the company name.
  l.GetBeneficiario().GetNome().SetNomeComErro(numero.size() == 11 ? QStringLiteral("FULANO DE TAL")
                                                                   : QStringLiteral("EMPRESA BENEFICIARIA LTDA"));
  // The code is set twice: on the beneficiary, and on the line's own code row below, which the
  // checks read for what the code admits.
  l.GetBeneficiario().SetCodigoRetencao(QString::fromLatin1(codigo));
  TCodigoRetencao& c = l.GetCodigoRetencao();
  c.Limpar();
  c.SetCodigo(QString::fromLatin1(codigo));
  c.SetAno(l.GetDeclaracao().GetAnoCalendario());
  // Process lines (GetLinhaProcesso() == 1) look the code up under annex "2", and every other line
  // under its own annex indicator. FieldsByKind must therefore call SetLinhaProcesso before
  // Prepara, or the process line would get the wrong row.
  c.SetAnexo(l.GetLinhaProcesso() == 1 ? QStringLiteral("2") : l.GetIndicadorAnexo());
  // BuscaCodigo fills the row from the annex's code collection, matched by code, year and annex. A
  // code that is not there, such as "9999", leaves a row that LineIdentification expects to
  // produce finding 72.
  l.GetAnexo().GetColecaoCodigoRetencao().BuscaCodigo(c);
}

// The findings as "E 117 25 <arguments>" (W for a warning), in the order made.
QStringList Achados(const TErros& erros, const std::set<int>& codigos = {}) {
  // Findings are kept in the order the check added them, so the expected lists are
  // order-sensitive.
  QStringList r;
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    const TErro& e = erros.GetErro(i);
    // An empty family keeps every finding. Otherwise only codes in the set pass, so a case sees
    // only its own family's rules.
    if (!codigos.empty() && !codigos.count(e.Codigo())) continue;
    // Tipo 1 is written as E and anything else as W. For example, "E 117 25 8045;8045
    // 111.444.777-35 Mar" is an error with code 117, field 25, and the arguments as the rule
    // joined them.
    r << QStringLiteral("%1 %2 %3 %4").arg(e.Tipo() == 1 ? "E" : "W").arg(e.Codigo()).arg(e.Objeto()).arg(e.Argumentos());
  }
  return r;
}

using Preparo = std::function<void(TTolvItem&, TTolv&)>;

// One table row: the name doubles as the gtest case name, prepara shapes the line, and esperados
// lists the findings in order.
struct Caso {
  const char* nome;
  Preparo prepara;
  QStringList esperados;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nome; }

// A company's declaration of 2013 with its database (the code table is most of what the checks
// read): the template is not copied under its own name, so that each case stays cheap.
class WithLine : public testing::Test {
 protected:
  // Roda runs SQL against this copy only, so a case can add rows, as BranchOfAManagedFund does
  // with FONTES.
  static inline const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

  void SetUp() override {
    // Database failures recorded by an earlier case are cleared before this case copies its
    // databases.
    FalhasBanco::Limpa();
    m_pasta.copiaBanco(QStringLiteral("Tolv.FDB"));
    m_pasta.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
    // The declarant's number and the year 2013 are set after the copies. Prepara reads the year
    // for the code row, DeclarantBeneficiaryOfItself reuses this number, and MedicalReport treats
    // any date in 2014 as after the calendar year.
    m_tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    m_tolv.SetAnoCalendario(QStringLiteral("2013"));
  }
  void TearDown() override {
    // Items are released before the collections' connections are closed.
    m_tolv.LiberaItens();
    TColecao::FechaConexoes();
  }
  void Roda(const QString& sql) { m_pasta.roda(kBanco, sql); }

  QStringList Verifica(const Preparo& prepara, const std::set<int>& familia) {
    // A new line is built for each call, with the declaration as both its declaration and its
    // owner. It is therefore a declarant line, and nothing from an earlier call within the same
    // test remains on it.
    TTolvItem linha(m_tolv, m_tolv);
    prepara(linha, m_tolv);
    // All findings collect in this one TErros. Achados filters them only after Verifica returns,
    // so rules from other families still run.
    TErros erros(true);
    TVerificacaoTolvItem verificacao(m_tolv);
    verificacao.Verifica(linha, erros);
    return Achados(erros, familia);
  }

  PastaProgramaTemp m_pasta;
  CaixaMensagemFalsa m_caixa;
  FalhasBancoRegistradas m_falhas;
  TTolv m_tolv;
};

// A person's line under the code, with its amounts set by `valores`.
Preparo Pessoa(const char* codigo, std::function<void(TTolvItem&)> valores) {
  // The capture copies the pointer and the function. The codes are string literals, so the Preparo
  // can run after Pessoa has returned.
  return [=](TTolvItem& l, TTolv&) {
    Prepara(l, kPessoa, codigo);
    valores(l);
  };
}
Preparo Empresa(const char* codigo, std::function<void(TTolvItem&)> valores) {
  return [=](TTolvItem& l, TTolv&) {
    Prepara(l, kEmpresa, codigo);
    valores(l);
  };
}

// gtest requires each instantiated name to be unique and made only of letters, digits and
// underscores, so every case name must follow that rule.
std::string NomeCaso(const testing::TestParamInfo<Caso>& info) { return info.param.nome; }

// ---------------------------------------------------------------------------------------------
// Codes that lapsed: any amount of any month, each series with its own field and form.

class ExtinctCodes : public WithLine, public testing::WithParamInterface<Caso> {};

TEST_P(ExtinctCodes, ListsEachMonthWithAmounts) {
  EXPECT_EQ(Verifica(GetParam().prepara, {117, 118}), GetParam().esperados);
}

// A person under 8045 and any beneficiary under 6799 are reported for each month with an amount.
// The field follows the series: 25 for taxable income, 27 for suspended amounts, 26 for
// compensation. The last two add their series name to the arguments.
INSTANTIATE_TEST_SUITE_P(
    Line, ExtinctCodes,
    testing::Values(
        Caso{"PersonIn8045WithheldInMarch",
             Pessoa("8045", [](TTolvItem& l) { l.GetTributaveis().GetRetido(3).SetValorMonetario(R("10,00")); }),
             {"E 117 25 8045;8045 111.444.777-35 Mar"}},
        Caso{"CompanyIn8045SaysNothing",
             Empresa("8045", [](TTolvItem& l) { l.GetTributaveis().GetRetido(3).SetValorMonetario(R("10,00")); }), {}},
        Caso{"JanuaryAndThirteenth",
             Pessoa("8045",
                    [](TTolvItem& l) {
                      // January's income and the thirteenth's deduction each produce their own
                      // finding. A single cent is enough, and the thirteenth is shown as "13º".
                      l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
                      l.GetTributaveis().GetDeducao(13).SetValorMonetario(R("0,01"));
                    }),
             {"E 117 25 8045;8045 111.444.777-35 Jan", "E 117 25 8045;8045 111.444.777-35 13º"}},
        Caso{"SuspendedJudicialDeposit",
             Pessoa("8045", [](TTolvItem& l) { l.GetSubJudice().GetDeposito(7).SetValorMonetario(R("0,01")); }),
             {"E 117 27 8045;8045 Exigibilidade Suspensa 111.444.777-35 Jul"}},
        Caso{"CompensationOfPreviousYears",
             Pessoa("8045", [](TTolvItem& l) { l.GetCompensacao().GetAnoAnterior(12).SetValorMonetario(R("5,00")); }),
             {"E 117 26 8045;8045 Compensação 111.444.777-35 Dez"}},
        Caso{"OtherLapsedCodeForAnyBeneficiary",
             Empresa("6799", [](TTolvItem& l) { l.GetTributaveis().GetRetido(1).SetValorMonetario(R("1,00")); }),
             {"E 118 25 6799;6799 33.000.167/0001-01 Jan"}},
        Caso{"WithoutAmountSaysNothing", Pessoa("3251", [](TTolvItem&) {}), {}}),
    NomeCaso);

// ---------------------------------------------------------------------------------------------
// The report date of the serious-illness exemption.

void Molestia(TTolvItem& l, const char* data, std::initializer_list<int> meses) {
  // Sets the illness indicator "S", the report date as typed, and 100,00 in the illness column for
  // each listed month. With an empty list, only the indicator and the date are set.
  l.GetInMolestia().SetValor(QStringLiteral("S"));
  l.GetDataLaudo().SetValor(QString::fromLatin1(data));
  for (int mes : meses) l.GetTributaveis().GetMolestia(mes).SetValorMonetario(R("100,00"));
}

class MedicalReport : public WithLine, public testing::WithParamInterface<Caso> {};

// The three codes of this family are 224 (a month before the report), 225 (a bad date) and 226 (no
// date).
TEST_P(MedicalReport, DateAndEarlierMonths) { EXPECT_EQ(Verifica(GetParam().prepara, {224, 225, 226}), GetParam().esperados); }

// With no date there is a single warning, even across three months. "30/12/1899" counts as no
// date. With a June report, May reports but June does not, and 13 counts as December. A report
// from 2012 leaves all of 2013 after it. Indicator "N" or code 3208 silences the rule.
INSTANTIATE_TEST_SUITE_P(
    Line, MedicalReport,
    testing::Values(
        Caso{"WithoutDateWarnsOnce", Pessoa("0561", [](TTolvItem& l) { Molestia(l, "", {1, 2, 3}); }),
             {"W 226 25 0561 111.444.777-35 "}},
        Caso{"NullDateFromTheDatabaseIsNoDate", Pessoa("0561", [](TTolvItem& l) { Molestia(l, "30/12/1899", {4}); }),
             {"W 226 25 0561 111.444.777-35 "}},
        Caso{"MonthBeforeTheReportsMonth", Pessoa("0561", [](TTolvItem& l) { Molestia(l, "15/06/2013", {5, 6}); }),
             {"E 224 25 0561 111.444.777-35 Mai"}},
        Caso{"EachEarlierMonth", Pessoa("0561", [](TTolvItem& l) { Molestia(l, "15/06/2013", {1, 5, 7}); }),
             {"E 224 25 0561 111.444.777-35 Jan", "E 224 25 0561 111.444.777-35 Mai"}},
        Caso{"ThirteenthCountsAsDecember",
             Pessoa("0561", [](TTolvItem& l) { Molestia(l, "10/12/2013", {11, 12, 13}); }),
             {"E 224 25 0561 111.444.777-35 Nov"}},
        Caso{"ReportOfAnEarlierYear", Pessoa("0561", [](TTolvItem& l) { Molestia(l, "01/03/2012", {1}); }), {}},
        Caso{"WithoutIllnessIndicator",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      Molestia(l, "", {1});
                      // The indicator is reset to "N" after Molestia, so the amounts and the
                      // missing date remain but no finding is made.
                      l.GetInMolestia().SetValor(QStringLiteral("N"));
                    }),
             {}},
        Caso{"CodeWithoutIllnessExemption", Pessoa("3208", [](TTolvItem& l) { Molestia(l, "", {1}); }), {}},
        Caso{"DateThatDoesNotExist",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      // "31/02/2013" has the right form but names no day, and it is reported as
                      // 225 on field 22, like a date outside the year.
                      Molestia(l, "31/02/2013", {});
                      l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
                    }),
             {"E 225 22 0561;111.444.777-35"}},
        Caso{"DateAfterTheCalendarYear",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      // The day after the end of calendar year 2013, as set in SetUp.
                      Molestia(l, "01/01/2014", {});
                      l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
                    }),
             {"E 225 22 0561;111.444.777-35"}}),
    NomeCaso);

// ---------------------------------------------------------------------------------------------
// Deductions and the monthly amounts, at the limits.

class Deductions : public WithLine, public testing::WithParamInterface<Caso> {};

// Codes 55 and 56 are the 20.000,00 person limits on deductions and on withheld tax, 58 is the
// company's 100.000,00 limit, and 60 is a deduction the code or beneficiary does not admit.
TEST_P(Deductions, ByBeneficiaryAndCode) {
  EXPECT_EQ(Verifica(GetParam().prepara, {55, 56, 58, 60}), GetParam().esperados);
}

// Each limit is exclusive: exactly 20.000,00, or 100.000,00 for a company, stays quiet, and one
// cent more warns. A company under 0561 still gets code 60, because the deduction rule checks the
// beneficiary as well as the code.
INSTANTIATE_TEST_SUITE_P(
    Line, Deductions,
    testing::Values(
        Caso{"CodeWithoutDeduction",
             Pessoa("3208", [](TTolvItem& l) { l.GetTributaveis().GetDeducao(4).SetValorMonetario(R("0,01")); }),
             {"E 60 25 3208 111.444.777-35 Abr"}},
        Caso{"CodeWithDeduction",
             Pessoa("0561", [](TTolvItem& l) { l.GetTributaveis().GetDeducao(4).SetValorMonetario(R("100,00")); }), {}},
        Caso{"SuspendedDeductionWithoutDeductionInTheCode",
             Pessoa("3208", [](TTolvItem& l) { l.GetSubJudice().GetDeducao(4).SetValorMonetario(R("1,00")); }),
             {"E 60 25 3208 Exigibilidade Suspensa 111.444.777-35 Abr"}},
        Caso{"CompanyEvenWithACodeThatAllows",
             Empresa("0561",
                     [](TTolvItem& l) {
                       // Two series, two findings: the taxable deduction first and the suspended
                       // one second, each with its month.
                       l.GetTributaveis().GetDeducao(5).SetValorMonetario(R("1,00"));
                       l.GetSubJudice().GetDeducao(6).SetValorMonetario(R("1,00"));
                     }),
             {"E 60 25 0561 33.000.167/0001-01 Mai", "E 60 25 0561 Exigibilidade Suspensa 33.000.167/0001-01 Jun"}},
        Caso{"WithheldOfTwentyThousandDoesNotWarn",
             Pessoa("0561", [](TTolvItem& l) { l.GetTributaveis().GetRetido(6).SetValorMonetario(R("20.000,00")); }),
             {}},
        Caso{"WithheldAboveTwentyThousand",
             Pessoa("0561", [](TTolvItem& l) { l.GetTributaveis().GetRetido(6).SetValorMonetario(R("20.000,01")); }),
             {"W 56 25 0561 111.444.777-35 Jun"}},
        Caso{"CompensationsAddToTheWithheld",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      // Both compensations add to the withheld amount: 10.000,00 + 5.000,00 +
                      // 5.000,01 = 20.000,01, one cent over, so August warns with 56 on the
                      // taxable field.
                      l.GetTributaveis().GetRetido(8).SetValorMonetario(R("10.000,00"));
                      l.GetCompensacao().GetAnoAtual(8).SetValorMonetario(R("5.000,00"));
                      l.GetCompensacao().GetAnoAnterior(8).SetValorMonetario(R("5.000,01"));
                    }),
             {"W 56 25 0561 111.444.777-35 Ago"}},
        Caso{"DeductionsAboveTwentyThousand",
             Pessoa("0561", [](TTolvItem& l) { l.GetTributaveis().GetDeducao(13).SetValorMonetario(R("20.000,01")); }),
             {"W 55 25 0561 111.444.777-35 13º"}},
        Caso{"CompanyWithheldAHundredThousand",
             Empresa("1708", [](TTolvItem& l) { l.GetTributaveis().GetRetido(2).SetValorMonetario(R("100.000,00")); }),
             {}},
        Caso{"CompanyWithheldAboveAHundredThousand",
             Empresa("1708", [](TTolvItem& l) { l.GetTributaveis().GetRetido(2).SetValorMonetario(R("100.000,01")); }),
             {"W 58 25 1708 33.000.167/0001-01 Fev"}}),
    NomeCaso);

// ---------------------------------------------------------------------------------------------
// The tax of the monthly table, for the person beneficiaries of a public body.

struct CasoTabela {
  // natureza is given to BuscaNatureza before the check. rendimento and retido go into both
  // January and February, and avisa says whether warning 285 is expected.
  const char* nome;
  int natureza;
  const char* codigo;
  const char* rendimento;
  const char* retido;
  bool avisa;
};
std::ostream& operator<<(std::ostream& os, const CasoTabela& c) { return os << c.nome; }

class TaxTable : public WithLine, public testing::WithParamInterface<CasoTabela> {};

TEST_P(TaxTable, WithheldInTheYearAgainstTheTable) {
  const CasoTabela& c = GetParam();
  // The nature is set on the shared declaration before the line is prepared. Nature 0
  // ("OtherNature") keeps the same amounts from warning.
  m_tolv.SetNatureza(m_tolv.GetNaturezas().BuscaNatureza(c.natureza));
  const QStringList achados = Verifica(Pessoa(c.codigo,
                                              [&](TTolvItem& l) {
                                                for (int mes : {1, 2}) {
                                                  l.GetTributaveis().GetRendimento(mes).SetValorMonetario(R(c.rendimento));
                                                  l.GetTributaveis().GetRetido(mes).SetValorMonetario(R(c.retido));
                                                }
                                              }),
                                       {285});
  // The warning carries only the code and the beneficiary, with no month, so one finding stands
  // for the whole line.
  EXPECT_EQ(achados, c.avisa ? QStringList{QStringLiteral("W 285 25 %1 111.444.777-35").arg(c.codigo)} : QStringList{});
}

// 2.000,00 in 2013: 7,5 % is 150,00, less 128,31 = 21,69 a month.
INSTANTIATE_TEST_SUITE_P(Line, TaxTable,
                         testing::Values(CasoTabela{"EqualToTheTable", 2, "0561", "2.000,00", "21,69", false},
                                         CasoTabela{"OneCentAbove", 2, "0561", "2.000,00", "21,70", true},
                                         CasoTabela{"ExemptInTheTable", 2, "3208", "1.710,18", "0,01", true},
                                         CasoTabela{"OtherNature", 0, "0561", "2.000,00", "21,70", false},
                                         CasoTabela{"CodeNotListed", 2, "5706", "2.000,00", "21,70", false}),
                         [](const testing::TestParamInfo<CasoTabela>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------------------------
// The rules after the months: suspended amounts, compensation, the year's withheld tax, the
// thirteenth salary, the empty line, the dispensed code, the other exempt income.

class YearlyAmounts : public WithLine, public testing::WithParamInterface<Caso> {};

TEST_P(YearlyAmounts, AfterTheMonths) {
  // Every rule the cases below touch is listed, including 59, the empty-line error. A case that
  // sets some amount therefore proves that its line is not counted as empty.
  EXPECT_EQ(Verifica(GetParam().prepara, {59, 61, 62, 63, 64, 65, 136, 235, 236, 314}), GetParam().esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Line, YearlyAmounts,
    testing::Values(
        Caso{"CodeWithoutSuspendedLiability",
             Pessoa("6799",
                    [](TTolvItem& l) {
                      // A 6799 line with a suspended deposit and a current-year compensation gets
                      // 62 and 63, without a month.
                      l.GetSubJudice().GetDeposito(2).SetValorMonetario(R("1,00"));
                      l.GetCompensacao().GetAnoAtual(2).SetValorMonetario(R("1,00"));
                    }),
             {"E 62 25 6799 111.444.777-35", "E 63 25 6799 111.444.777-35"}},
        Caso{"CompanyWithoutSuspendedLiability",
             Empresa("5706",
                     [](TTolvItem& l) {
                       l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("500,00"));
                       l.GetTributaveis().GetRetido(1).SetValorMonetario(R("50,00"));
                       // A company under 5706 with suspended income and a previous-year
                       // compensation gets 64 and 65 instead.
                       l.GetSubJudice().GetRendimento(3).SetValorMonetario(R("1,00"));
                       l.GetCompensacao().GetAnoAnterior(3).SetValorMonetario(R("1,00"));
                     }),
             {"E 64 25 5706 33.000.167/0001-01", "E 65 25 5706 33.000.167/0001-01"}},
        Caso{"CompanyWithholdsMoreThanTheIncome",
             Empresa("1708",
                     [](TTolvItem& l) {
                       // 1.000,00 withheld against 900,00 of income is an error for code 1708. The
                       // finding names no month.
                       l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("900,00"));
                       l.GetTributaveis().GetRetido(2).SetValorMonetario(R("1.000,00"));
                     }),
             {"E 314 25 1708 33.000.167/0001-01"}},
        Caso{"FundCompanyOnlyWarns",
             Empresa("6800",
                     [](TTolvItem& l) {
                       // The same excess under code 6800 is only a warning.
                       l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("900,00"));
                       l.GetTributaveis().GetRetido(1).SetValorMonetario(R("1.000,00"));
                     }),
             {"W 314 25 6800 33.000.167/0001-01"}},
        Caso{"WithheldEqualToTheIncome",
             Empresa("1708",
                     [](TTolvItem& l) {
                       // Withheld tax equal to the income is allowed; only an excess is reported.
                       l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1.000,00"));
                       l.GetTributaveis().GetRetido(1).SetValorMonetario(R("1.000,00"));
                     }),
             {}},
        Caso{"UndueThirteenth",
             Pessoa("3208",
                    [](TTolvItem& l) {
                      // Code 3208 admits no thirteenth, so each of the three series gets its own
                      // 61 finding, the suspended and compensation ones carrying their series
                      // names.
                      l.GetTributaveis().GetRendimento(13).SetValorMonetario(R("1,00"));
                      l.GetSubJudice().GetDeposito(13).SetValorMonetario(R("1,00"));
                      l.GetCompensacao().GetAnoAtual(13).SetValorMonetario(R("1,00"));
                    }),
             {"E 61 25 3208 111.444.777-35 13º", "E 61 25 3208 Exigibilidade Suspensa 111.444.777-35 13º",
              "E 61 25 3208 Compensação 111.444.777-35 13º"}},
        Caso{"ThirteenthOfAPerson",
             Pessoa("0561", [](TTolvItem& l) { l.GetTributaveis().GetRendimento(13).SetValorMonetario(R("1,00")); }),
             {}},
        Caso{"ThirteenthOfACompany",
             Empresa("0561", [](TTolvItem& l) { l.GetTributaveis().GetRetido(13).SetValorMonetario(R("1,00")); }),
             {"E 61 25 0561 33.000.167/0001-01 13º"}},
        Caso{"ZeroedLine", Pessoa("0561", [](TTolvItem&) {}), {"E 59 25 0561 111.444.777-35"}},
        Caso{"OnlyOthersInTheYear",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      // The year's other exempt income, with a description, is enough to keep 59
                      // away; no monthly amount is needed.
                      l.GetIsentos().GetAnualOutros().SetValorMonetario(R("10,00"));
                      l.GetIsentos().GetAnualEspecificarOutros().SetValor(QStringLiteral("Prêmio de loteria"));
                    }),
             {}},
        Caso{"WaivedUpToTenReais",
             Pessoa("5706", [](TTolvItem& l) { l.GetTributaveis().GetRetido(4).SetValorMonetario(R("10,00")); }),
             {"W 136 25 111.444.777-35"}},
        Caso{"NotWaivedAbove",
             Pessoa("5706", [](TTolvItem& l) { l.GetTributaveis().GetRetido(4).SetValorMonetario(R("10,01")); }), {}},
        Caso{"OthersWithoutDescription",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      // With an amount, a description that the rule rejects gives 235 on the
                      // amount's field 52.
                      l.GetIsentos().GetAnualOutros().SetValorMonetario(R("10,00"));
                      l.GetIsentos().GetAnualEspecificarOutros().SetValor(QStringLiteral("aaaa"));
                    }),
             {"E 235 52 : 0561 111.444.777-35"}},
        Caso{"DescriptionWithoutAmount",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      // The January income keeps 59 away, so only 236 remains: a description with
                      // no amount, on field 51.
                      l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
                      l.GetIsentos().GetAnualEspecificarOutros().SetValor(QStringLiteral("Prêmio"));
                    }),
             {"E 236 51 : 0561 111.444.777-35"}},
        Caso{"BlankDescription",
             Pessoa("0561",
                    [](TTolvItem& l) {
                      l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
                      // A description of blanks counts as none, so neither 235 nor 236 appears.
                      l.GetIsentos().GetAnualEspecificarOutros().SetValor(QStringLiteral("   "));
                    }),
             {}}),
    NomeCaso);

// ---------------------------------------------------------------------------------------------
// The beneficiary, the code and the declarant.

class LineIdentification : public WithLine, public testing::WithParamInterface<Caso> {};

TEST_P(LineIdentification, BeneficiaryCodeAndDeclarant) {
  // No family filter here, so each case lists every finding of its line. "LineWithoutFault" proves
  // that a 3208 person line with one income passes every rule.
  EXPECT_EQ(Verifica(GetParam().prepara, {}), GetParam().esperados);
}

// Any non-zero amount, so the line is never reported as empty.
Valor Algo() { return R("1.000,00"); }

INSTANTIATE_TEST_SUITE_P(
    Line, LineIdentification,
    testing::Values(
        Caso{"LineWithoutFault",
             Pessoa("3208", [](TTolvItem& l) { l.GetTributaveis().GetRendimento(1).SetValorMonetario(Algo()); }), {}},
        Caso{"InvalidCpf",
             [](TTolvItem& l, TTolv&) {
               // The invalid number is echoed as given, without punctuation, on field 23. That
               // field is also the declarant's in FieldsByKind.
               Prepara(l, QStringLiteral("11144477700"), "3208");
               l.GetTributaveis().GetRendimento(1).SetValorMonetario(Algo());
             },
             {"E 35 23 11144477700"}},
        Caso{"PersonsOnlyCodeForACompany",
             Empresa("3208", [](TTolvItem& l) { l.GetTributaveis().GetRendimento(1).SetValorMonetario(Algo()); }),
             {"E 68 22 3208;33.000.167/0001-01"}},
        Caso{"UnknownCode",
             Pessoa("9999", [](TTolvItem& l) { l.GetTributaveis().GetRendimento(1).SetValorMonetario(Algo()); }),
             {"E 72 22 9999;111.444.777-35"}},
        Caso{"DeclarantBeneficiaryOfItself",
             [](TTolvItem& l, TTolv&) {
               // The beneficiary is the declarant's own number from SetUp, which gives 179.
               Prepara(l, QStringLiteral("11444777000161"), "5706");
               l.GetTributaveis().GetRendimento(1).SetValorMonetario(Algo());
               l.GetTributaveis().GetRetido(1).SetValorMonetario(R("100,00"));
             },
             {"E 179 22 5706;11.444.777/0001-61"}},
        Caso{"OstensivePartnerMayBeBeneficiary",
             [](TTolvItem& l, TTolv& t) {
               // The ostensive-partner indicator allows that same line to pass.
               t.SetInOstensivo(1);
               Prepara(l, QStringLiteral("11444777000161"), "5706");
               l.GetTributaveis().GetRendimento(1).SetValorMonetario(Algo());
               l.GetTributaveis().GetRetido(1).SetValorMonetario(R("100,00"));
             },
             {}}),
    NomeCaso);

// A company of a fund's CNPJ root, other than the head office, while the declarant administers funds.
TEST_F(WithLine, BranchOfAManagedFund) {
  // The fund row goes into this case's database copy before any line is checked.
  Roda(QStringLiteral("INSERT INTO FONTES VALUES (2, '2', '123456780001', 'FUNDO ALFA', 0, NULL, NULL, NULL, '0');"));
  // Builds a Preparo for a given number under code 5706, with one amount.
  auto filial = [](const char* numero) {
    return [=](TTolvItem& l, TTolv&) {
      Prepara(l, QString::fromLatin1(numero), "5706");
      l.GetTributaveis().GetRendimento(1).SetValorMonetario(Algo());
    };
  };
  // With the indicator on, only the other establishment of the inserted root (0002) reports 294.
  // The head office (0001) and an unrelated company do not, and with the indicator off the rule
  // does not report at all.
  m_tolv.SetInAdmFC(1);
  EXPECT_EQ(Verifica(filial("12345678000276"), {294}), QStringList{"E 294 23 12.345.678/0002-76"});
  EXPECT_EQ(Verifica(filial("12345678000195"), {294}), QStringList{});
  EXPECT_EQ(Verifica(filial("33000167000101"), {294}), QStringList{});
  m_tolv.SetInAdmFC(0);
  EXPECT_EQ(Verifica(filial("12345678000276"), {294}), QStringList{});
}

// ---------------------------------------------------------------------------------------------
// The monthly consistency warnings come through with the field of their grid.

TEST_F(WithLine, ConsistencyWarningsOfTheMonth) {
  // Each warning names the field of the grid its month belongs to. February's withheld tax equal
  // to its income gives 146 on field 25. March's suspended deposit equal to its income gives 156
  // on field 27. The March value in GetRip65 gives 228 on field 50.
  const QStringList achados = Verifica(Pessoa("0561",
                                              [](TTolvItem& l) {
                                                l.GetTributaveis().GetRendimento(2).SetValorMonetario(R("1.000,00"));
                                                l.GetTributaveis().GetRetido(2).SetValorMonetario(R("1.000,00"));
                                                l.GetSubJudice().GetRendimento(3).SetValorMonetario(R("100,00"));
                                                l.GetSubJudice().GetDeposito(3).SetValorMonetario(R("100,00"));
                                                l.GetIsentos().GetRip65(3).SetValorMonetario(R("2.000,00"));
                                              }),
                                       {});
  EXPECT_EQ(achados, QStringList({"W 146 25 0561 111.444.777-35 Fev", "W 156 27 0561 111.444.777-35 Mar",
                                  "W 228 50 0561 111.444.777-35 Mar"}));
}

// ---------------------------------------------------------------------------------------------
// Texts exactly as the user reads them, and the keys of the finding.

TEST_F(WithLine, MessagesAsTheUserReadsThem) {
  // The line, the errors and the check are built once and reused for the four calls below.
  // erros.Limpa and Prepara's own clearing keep the calls independent.
  TTolvItem linha(m_tolv, m_tolv);
  TErros erros(true);
  TVerificacaoTolvItem verificacao(m_tolv);
  auto mensagens = [&](const Preparo& prepara) {
    erros.Limpa();
    prepara(linha, m_tolv);
    verificacao.Verifica(linha, erros);
    QStringList r;
    // GetMensagem gives the full text shown to the user, with the arguments filled in and a
    // closing period.
    for (int i = 0; i < erros.GetQuantidade(); ++i) r << erros.GetErro(i).GetMensagem();
    return r;
  };
  EXPECT_EQ(mensagens(Pessoa("8045",
                             [](TTolvItem& l) {
                               l.GetTributaveis().GetRendimento(3).SetValorMonetario(R("100,00"));
                               l.GetTributaveis().GetRetido(3).SetValorMonetario(R("1,00"));
                             })),
            QStringList({"O código de receita 8045, conforme ADE Vemra nº 9/2002, a partir de 17 de janeiro de 2002, "
                         "aplica-se somente a beneficiário pessoa jurídica: 8045 111.444.777-35 Mar."}));
  // A suspended deduction under 3208 and a thirteenth give two messages, in that order. The
  // January income keeps the empty-line error out.
  EXPECT_EQ(mensagens(Pessoa("3208",
                             [](TTolvItem& l) {
                               l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
                               l.GetSubJudice().GetDeducao(4).SetValorMonetario(R("1,00"));
                               l.GetTributaveis().GetRendimento(13).SetValorMonetario(R("1,00"));
                             })),
            QStringList({"Dedução indevida para código/beneficiário: 3208 Exigibilidade Suspensa 111.444.777-35 Abr.",
                         "Décimo terceiro indevido para o código de receita 3208 111.444.777-35 13º."}));
  // With no month argument, the text ends in " .".
  EXPECT_EQ(mensagens(Pessoa("0561", [](TTolvItem& l) { Molestia(l, "", {2}); })),
            QStringList({"Data do laudo não informada: 0561 111.444.777-35 ."}));
  // A withheld 1,00 under 5706 gives the waiver warning. The 1,00 of other exempt income, with no
  // description, gives the "Outros" error.
  EXPECT_EQ(mensagens(Pessoa("5706",
                             [](TTolvItem& l) {
                               l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("100,00"));
                               l.GetTributaveis().GetRetido(1).SetValorMonetario(R("1,00"));
                               l.GetIsentos().GetAnualOutros().SetValorMonetario(R("1,00"));
                             })),
            QStringList({"Para o código de receita 5706 beneficiários com os valores de IRRF anual menor ou igual a "
                         "R$ 10,00 estão dispensados de apresentação: 111.444.777-35.",
                         "Outros (especificar) inválido ou não informado: 5706 111.444.777-35."}));
  // Only the findings of the last call remain. The first belongs to "1", the declarant's page,
  // because the line is owned by the declaration itself.
  ASSERT_EQ(erros.GetQuantidade(), 2);
  EXPECT_EQ(erros.GetErro(0).AQuemPertence(), QStringLiteral("1"));
  EXPECT_EQ(erros.GetErro(0).QuemEh(), QStringLiteral("77"));
}

// ---------------------------------------------------------------------------------------------
// The same findings lead to the fields of the page of the line's kind.

struct CasoCampos {
  const char* nome;
  int tipo;  // 0 declarant, 1 fund, 2 process
  QStringList esperados;
};
std::ostream& operator<<(std::ostream& os, const CasoCampos& c) { return os << c.nome; }

class FieldsByKind : public WithLine, public testing::WithParamInterface<CasoCampos> {};

TEST_P(FieldsByKind, EachRecordWithItsFields) {
  declaracao_teste::Anexo anexo(m_tolv, QStringLiteral("4"));
  // The declarant case owns the line through the declaration. Fund and process lines belong to an
  // annex keyed "4", which the findings then report as their owner.
  TTolvAnexo& dono = GetParam().tipo == 0 ? static_cast<TTolvAnexo&>(m_tolv) : anexo;
  TTolvItem linha(m_tolv, dono);
  // Set before Prepara, which reads it to choose annex "2" for the code row.
  if (GetParam().tipo == 2) linha.SetLinhaProcesso(1);
  // An invalid CPF, code 8045 with a suspended deposit in January, and a description without an
  // amount give the three findings compared below.
  Prepara(linha, QStringLiteral("11144477700"), "8045");
  linha.GetSubJudice().GetDeposito(1).SetValorMonetario(R("1,00"));
  linha.GetIsentos().GetAnualEspecificarOutros().SetValor(QStringLiteral("Prêmio"));
  TErros erros(true);
  TVerificacaoTolvItem(m_tolv).Verifica(linha, erros);
  QStringList campos;
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    const TErro& e = erros.GetErro(i);
    // Codes 35, 117 and 236 in the expected lists; findings of other codes are ignored.
    if (e.Codigo() == Mensagens::kCpfInvalido || e.Codigo() == Mensagens::kVigencia8045 ||
        e.Codigo() == Mensagens::kOutrosSemValor)
      campos << QStringLiteral("%1:%2:%3").arg(e.Codigo()).arg(e.Objeto()).arg(e.AQuemPertence());
  }
  EXPECT_EQ(campos, GetParam().esperados);
}

// The same three rules point to a different field on each page. The declarant uses 23, 27 and 51.
// A fund uses 31, 35 and 59. A process uses 39, 43 and 59, so only the description field is shared
// with funds.
INSTANTIATE_TEST_SUITE_P(Line, FieldsByKind,
                         testing::Values(CasoCampos{"Declarant", 0, {"35:23:1", "117:27:1", "236:51:1"}},
                                         CasoCampos{"Fund", 1, {"35:31:4", "117:35:4", "236:59:4"}},
                                         CasoCampos{"Process", 2, {"35:39:4", "117:43:4", "236:59:4"}}),
                         [](const testing::TestParamInfo<CasoCampos>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------------------------
// Once the program-wide cap of warnings is reached, the warning rules are not run; errors are.

TEST_F(WithLine, AfterTheWarningLimitOnlyErrors) {
  TErros erros(true);
  // One more warning than the limit is added to reach it. LimiteAvisosAtingido is static, so the
  // state outlives erros.Limpa below.
  for (int i = 0; i <= TErros::GetLimiteAvisos(); ++i)
    erros.Adiciona(TErro::CreatePendencia(Mensagens::kRetidoMaior20000, {}, 0, TErro::kBotaoOk, 0, {}, {}, 25));
  ASSERT_TRUE(TErros::LimiteAvisosAtingido());
  erros.Limpa();
  TTolvItem linha(m_tolv, m_tolv);
  Prepara(linha, kPessoa, "3208");
  // Equal income and withheld tax above 20.000,00 would otherwise warn under 146 and 56. With the
  // cap reached, only the deduction error of code 3208 remains.
  linha.GetTributaveis().GetRendimento(2).SetValorMonetario(R("30.000,00"));
  linha.GetTributaveis().GetRetido(2).SetValorMonetario(R("30.000,00"));
  linha.GetTributaveis().GetDeducao(2).SetValorMonetario(R("1,00"));
  TVerificacaoTolvItem(m_tolv).Verifica(linha, erros);
  EXPECT_EQ(Achados(erros), QStringList{"E 60 25 3208 111.444.777-35 Fev"});
}

}  // namespace

}  // namespace verificacao_linha_testes
