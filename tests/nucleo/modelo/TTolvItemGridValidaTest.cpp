/*
 * Drives TTolvItemGridValida, the month checks of a line's grid, through table cases. Each Caso
 * sets up a declaration (person or company number, year, special situation) and gives the line a
 * revenue code built from table columns. It then fills one month through a filler lambda, runs one
 * of the three month checks, and drains the warning queue with RetiraCodigo, expecting the codes
 * in order and then 0. The last test shows the exempt check adding to the queue others left, while
 * the suspended check starts it empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/modelo/TTolvItemGridValida.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tolv_item_grid_valida_testes {

namespace {

Valor R(const char* texto) { return Valor::deTexto(QString::fromLatin1(texto)); }

// A revenue-code row as the table would give it.
TCodigoRetencao Codigo(const char* codigo, const char* deducao, bool subJudice) {
  TCodigoRetencao::Colunas colunas;
  colunas.ano = QStringLiteral("2013");
  colunas.codRetencao = QString::fromLatin1(codigo);
  colunas.anexo = QStringLiteral("0");
  // A ';'-separated list of the deduction kinds the code admits; empty admits none.
  colunas.deducao = QString::fromLatin1(deducao);
  // The suspension column holds "T" or "F".
  colunas.subJudice = subJudice ? QStringLiteral("T") : QStringLiteral("F");
  TCodigoRetencao c;
  c.CarregaColunas(colunas, 0);
  return c;
}

enum class Forma { Rendimentos, SubJudice, Isentos };

// One case: year, code, which check, month, a filler for that month and the codes expected in
// queue order; empresa gives the declarant a company number and situacaoEspecial sets the special
// situation.
struct Caso {
  const char* nome;
  const char* ano;
  TCodigoRetencao codigo;
  Forma forma;
  int mes;
  std::function<void(TTolvItem&, int)> preenche;
  std::vector<uint16_t> avisos;
  bool empresa = false;
  bool situacaoEspecial = false;
};

class MonthWarnings : public testing::TestWithParam<Caso> {};

TEST_P(MonthWarnings, QueuesTheWarningsInOrder) {
  const Caso& c = GetParam();
  TTolv tolv;
  // The declarant's number decides person or company, which the company-salary cases read.
  tolv.GetContribuinte().SetNi(c.empresa ? QStringLiteral("11444777000161") : QStringLiteral("12345678909"));
  tolv.SetAnoCalendario(QString::fromLatin1(c.ano));
  if (c.situacaoEspecial) tolv.SetSituacaoEspecial(1);
  TTolvItem linha(tolv, tolv);
  linha.SetCodigoRetencao(c.codigo);
  c.preenche(linha, c.mes);

  TTolvItemGridValida verificador;
  if (c.forma == Forma::Rendimentos) verificador.ValidaMesRendimentos(linha, c.mes);
  if (c.forma == Forma::SubJudice) verificador.ValidaMesSubJudice(linha, c.mes);
  if (c.forma == Forma::Isentos) verificador.ValidaMesIsentos(linha, c.mes);
  std::vector<uint16_t> avisos;
  while (verificador.TemMensagens()) avisos.push_back(verificador.RetiraCodigo());
  EXPECT_EQ(avisos, c.avisos);
  // An empty queue answers 0.
  EXPECT_EQ(verificador.RetiraCodigo(), 0);
}

// Names each case after nome, which must therefore be a valid test name.
std::string NomeCaso(const testing::TestParamInfo<Caso>& info) { return info.param.nome; }

// kSalario admits all four listed deduction kinds and suspension, kSoPrevidencia and kSoPensao one
// kind each, kComissoes none, and kRetencaoListada neither deductions nor suspension.
const TCodigoRetencao kSalario = Codigo("0561", "1;2;3;4", true);
const TCodigoRetencao kSoPrevidencia = Codigo("3533", "1", true);
const TCodigoRetencao kSoPensao = Codigo("3562", "4", true);
const TCodigoRetencao kComissoes = Codigo("8045", "", true);
const TCodigoRetencao kRetencaoListada = Codigo("6147", "", false);

// Taxable income, total deduction, dependants, withheld, illness income, compensations.
std::function<void(TTolvItem&, int)> Tributaveis(const char* t, const char* d, const char* dp, const char* r,
                                                 const char* m = "0", const char* ca = "0", const char* cp = "0",
                                                 const char* molestia = "N") {
  // Captures the texts by value, since the lambda runs after this call returns; every field is
  // set, zeros included.
  return [=](TTolvItem& l, int mes) {
    TRendimentosTributaveis& s = l.GetTributaveis();
    s.GetRendimento(mes).SetValorMonetario(R(t));
    // Deductions plus withheld are weighed against income: 700 + 300 equal to 1.000,00 gives 146,
    // 800 + 300 gives 145, 100 + 300 gives nothing.
    s.GetDeducao(mes).SetValorMonetario(R(d));
    // Dependants pass at 359,42 in 2014 and 343,94 in 2013, while 360,00 and 340,00 give that
    // year's code, 149 or 150; kSoPrevidencia gets no such warning.
    s.GetDeducaoDP(mes).SetValorMonetario(R(dp));
    // With kComissoes withheld 1.000,01 against 1.000,00 gives 151; with kRetencaoListada equal
    // gives 164 and above 163; with kSoPensao withheld equal to income gives 152.
    s.GetRetido(mes).SetValorMonetario(R(r));
    // With no income and the indicator on, 600 of deductions gives 144 and 550 nothing, beside 500
    // of illness income and 50 of dependants; with 100 of income the usual comparison gives 145.
    // For kSalario illness income gives 311 in May but not April.
    s.GetMolestia(mes).SetValorMonetario(R(m));
    // Compensations join the sum: 300 + 200 + 500 equal to 1.000,00 gives 148, 300 + 200 + 400 +
    // 200 gives 147; under kComissoes withheld plus compensation gives 153 above and 154 equal.
    l.GetCompensacao().GetAnoAtual(mes).SetValorMonetario(R(ca));
    l.GetCompensacao().GetAnoAnterior(mes).SetValorMonetario(R(cp));
    l.GetInMolestia().SetValor(QString::fromLatin1(molestia));
  };
}

// Suspended income, its total deduction and dependants, tax not withheld, deposit; and the
// taxable income and withheld tax of the line.
std::function<void(TTolvItem&, int)> Suspensos(const char* ts, const char* ds, const char* dps, const char* rs,
                                               const char* dep, const char* t = "0", const char* r = "0") {
  return [=](TTolvItem& l, int mes) {
    TSubJudice& s = l.GetSubJudice();
    s.GetRendimento(mes).SetValorMonetario(R(ts));
    s.GetDeducao(mes).SetValorMonetario(R(ds));
    s.GetDeducaoDP(mes).SetValorMonetario(R(dps));
    // With kRetencaoListada, not-withheld equal to income gives 158, a deposit equal 160, both at
    // 1.000,01 give 157 then 159, and 400 + 700 gives 161 while 400 + 600 gives 162.
    s.GetRetido(mes).SetValorMonetario(R(rs));
    // Under kSalario deductions plus deposit, 600 + 400, give 156 at the income and 155 at 400,01
    // of deposit; 100,00 of suspended dependants gives 150.
    s.GetDeposito(mes).SetValorMonetario(R(dep));
    l.GetTributaveis().GetRendimento(mes).SetValorMonetario(R(t));
    // Not-withheld completes the taxable side: 900 withheld + 100 against 1.000 gives 148, 100,01
    // gives 147, and a code without suspension gives nothing.
    l.GetTributaveis().GetRetido(mes).SetValorMonetario(R(r));
  };
}

std::function<void(TTolvItem&, int)> Isentos(const char* rip65, const char* copa) {
  return [=](TTolvItem& l, int mes) {
    // Over-65 pensions bound at 1.710,78 in 2013 (228 above) and 1.787,77 in 2014 (227 above); for
    // a company declarant under kSalario any amount gives 310 in May, not April, and a person
    // declarant gets none.
    l.GetIsentos().GetRip65(mes).SetValorMonetario(R(rip65));
    // Cup amounts pass at 3.110,00 and give 306 from 3.110,01; with the special situation the
    // bound is 3.374,75.
    l.GetIsentos().GetCopa(mes).SetValorMonetario(R(copa));
  };
}

// Income of 100.000,01 gives 54 and 100.000,00 nothing. The last case shows the order of one run:
// deduction comparison 145, dependants 149, income limit 54.
INSTANTIATE_TEST_SUITE_P(
    Incomes, MonthWarnings,
    testing::Values(
        Caso{"DeductionsAndTaxEqualTheIncome", "2013", kSalario, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "700,00", "0", "300,00"), {146}},
        Caso{"DeductionsAndTaxExceedTheIncome", "2013", kSalario, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "800,00", "0", "300,00"), {145}},
        Caso{"TaxAndDeductionsBelowTheIncome", "2013", kSoPrevidencia, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "100,00", "0", "300,00"), {}},
        Caso{"CompensationsMakeUpTheIncome", "2013", kSoPrevidencia, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "300,00", "0", "200,00", "0", "500,00"), {148}},
        Caso{"CompensationsExceedTheIncome", "2013", kSoPrevidencia, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "300,00", "0", "200,00", "0", "400,00", "200,00"), {147}},
        Caso{"IllnessWithoutIncomeDeductionsAboveTheExemptAmount", "2013", kSoPrevidencia, Forma::Rendimentos, 3,
             Tributaveis("0", "600,00", "50,00", "300,00", "500,00", "0", "0", "S"), {144}},
        Caso{"IllnessWithoutIncomeDeductionsWithinTheExemptAmount", "2013", kSoPrevidencia, Forma::Rendimentos, 3,
             Tributaveis("0", "550,00", "50,00", "300,00", "500,00", "0", "0", "S"), {}},
        Caso{"IllnessWithIncomeIsComparedAsUsual", "2013", kSoPrevidencia, Forma::Rendimentos, 3,
             Tributaveis("100,00", "600,00", "0", "0", "500,00", "0", "0", "S"), {145}},
        Caso{"DependantsWhole2014", "2014", kSalario, Forma::Rendimentos, 3, Tributaveis("0", "0", "359,42", "0"), {}},
        Caso{"DependantsBroken2014", "2014", kSalario, Forma::Rendimentos, 3, Tributaveis("0", "0", "360,00", "0"),
             {149}},
        Caso{"DependantsWhole2013", "2013", kSalario, Forma::Rendimentos, 3, Tributaveis("0", "0", "343,94", "0"), {}},
        Caso{"DependantsBroken2013", "2013", kSalario, Forma::Rendimentos, 3, Tributaveis("0", "0", "340,00", "0"),
             {150}},
        Caso{"NoDependants", "2013", kSalario, Forma::Rendimentos, 3, Tributaveis("0", "0", "0", "0"), {}},
        Caso{"DependantsOfACodeWithout", "2013", kSoPrevidencia, Forma::Rendimentos, 3,
             Tributaveis("0", "0", "340,00", "0"), {}},
        Caso{"IllnessIncomeOfSalariesInApril", "2013", kSalario, Forma::Rendimentos, 4,
             Tributaveis("1.000,00", "0", "0", "0", "100,00"), {}},
        Caso{"IllnessIncomeOfSalariesInMay", "2013", kSalario, Forma::Rendimentos, 5,
             Tributaveis("1.000,00", "0", "0", "0", "100,00"), {311}},
        Caso{"AlimonyAloneIsNoDeductionCode", "2013", kSoPensao, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "0", "0", "1.000,00"), {152}},
        Caso{"WithheldAboveTheIncome", "2013", kComissoes, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "0", "0", "1.000,01"), {151}},
        Caso{"WithheldAndCompensationsAboveTheIncome", "2013", kComissoes, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "0", "0", "600,00", "0", "500,00"), {153}},
        Caso{"WithheldAndCompensationsEqualTheIncome", "2013", kComissoes, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "0", "0", "600,00", "0", "0", "400,00"), {154}},
        Caso{"ListedCodeWithheldEqualsTheIncome", "2013", kRetencaoListada, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "0", "0", "1.000,00"), {164}},
        Caso{"ListedCodeWithheldAboveTheIncome", "2013", kRetencaoListada, Forma::Rendimentos, 3,
             Tributaveis("1.000,00", "0", "0", "1.000,01"), {163}},
        Caso{"IncomeAboveTheLimit", "2013", kComissoes, Forma::Rendimentos, 3,
             Tributaveis("100.000,01", "0", "0", "0"), {54}},
        Caso{"IncomeAtTheLimit", "2013", kComissoes, Forma::Rendimentos, 3, Tributaveis("100.000,00", "0", "0", "0"),
             {}},
        Caso{"SeveralChecksInOrder", "2014", kSalario, Forma::Rendimentos, 6,
             Tributaveis("100.000,01", "100.000,02", "0,01", "0"), {145, 149, 54}}),
    NomeCaso);

// Month 2 throughout; each case sets only the suspended series its name tells, and the last reuses
// the kSoPrevidencia deduction list with suspension off.
INSTANTIATE_TEST_SUITE_P(
    SubJudice, MonthWarnings,
    testing::Values(
        Caso{"DepositEqualsTheIncome", "2013", kRetencaoListada, Forma::SubJudice, 2,
             Suspensos("1.000,00", "0", "0", "0", "1.000,00"), {160}},
        Caso{"NotWithheldEqualsTheIncome", "2013", kRetencaoListada, Forma::SubJudice, 2,
             Suspensos("1.000,00", "0", "0", "1.000,00", "0"), {158}},
        Caso{"BothAboveTheIncome", "2013", kRetencaoListada, Forma::SubJudice, 2,
             Suspensos("1.000,00", "0", "0", "1.000,01", "1.000,01"), {157, 159}},
        Caso{"NotWithheldAndDepositExceedTheIncome", "2013", kRetencaoListada, Forma::SubJudice, 2,
             Suspensos("1.000,00", "0", "0", "400,00", "700,00"), {161}},
        Caso{"NotWithheldAndDepositMakeUpTheIncome", "2013", kRetencaoListada, Forma::SubJudice, 2,
             Suspensos("1.000,00", "0", "0", "400,00", "600,00"), {162}},
        Caso{"NotWithheldAndDepositBelowTheIncome", "2013", kRetencaoListada, Forma::SubJudice, 2,
             Suspensos("1.000,00", "0", "0", "400,00", "500,00"), {}},
        Caso{"DeductionsAndDepositEqualTheIncome", "2013", kSalario, Forma::SubJudice, 2,
             Suspensos("1.000,00", "600,00", "0", "0", "400,00"), {156}},
        Caso{"DeductionsAndDepositExceedTheIncome", "2013", kSalario, Forma::SubJudice, 2,
             Suspensos("1.000,00", "600,00", "0", "0", "400,01"), {155}},
        Caso{"SuspendedDependantsBroken", "2013", kSalario, Forma::SubJudice, 2,
             Suspensos("1.000,00", "100,00", "100,00", "0", "0"), {150}},
        Caso{"NotWithheldCompletesTheTaxableIncome", "2013", kSalario, Forma::SubJudice, 2,
             Suspensos("0", "0", "0", "100,00", "0", "1.000,00", "900,00"), {148}},
        Caso{"NotWithheldExceedsTheTaxableIncome", "2013", kSalario, Forma::SubJudice, 2,
             Suspensos("0", "0", "0", "100,01", "0", "1.000,00", "900,00"), {147}},
        Caso{"NotWithheldOfACodeWithoutSuspension", "2013", Codigo("3533", "1", false), Forma::SubJudice, 2,
             Suspensos("0", "0", "0", "100,01", "0", "1.000,00", "900,00"), {}}),
    NomeCaso);

// The trailing booleans are empresa and situacaoEspecial.
INSTANTIATE_TEST_SUITE_P(
    Exempt, MonthWarnings,
    testing::Values(
        Caso{"CupVolunteersAboveFiveMinimumWages", "2013", kSalario, Forma::Isentos, 6, Isentos("0", "3.110,01"),
             {306}},
        Caso{"CupVolunteersAtFiveMinimumWages", "2013", kSalario, Forma::Isentos, 6, Isentos("0", "3.110,00"), {}},
        Caso{"CupVolunteersInASpecialSituation", "2013", kSalario, Forma::Isentos, 6, Isentos("0", "3.374,75"), {},
             false, true},
        Caso{"CupVolunteersAboveTheSpecialSituationLimit", "2013", kSalario, Forma::Isentos, 6,
             Isentos("0", "3.374,76"), {306}, false, true},
        Caso{"RetireesOver65Above2013Limit", "2013", kSalario, Forma::Isentos, 2, Isentos("1.710,79", "0"), {228}},
        Caso{"RetireesOver65At2013Limit", "2013", kSalario, Forma::Isentos, 2, Isentos("1.710,78", "0"), {}},
        Caso{"RetireesOver65Above2014Limit", "2014", kSalario, Forma::Isentos, 2, Isentos("1.787,78", "0"), {227}},
        Caso{"RetireesOver65Between2013And2014Limits", "2014", kSalario, Forma::Isentos, 2, Isentos("1.787,77", "0"),
             {}},
        Caso{"RetireesOver65OfACompanysSalariesInMay", "2013", kSalario, Forma::Isentos, 5, Isentos("100,00", "0"),
             {310}, true},
        Caso{"RetireesOver65OfACompanysSalariesInApril", "2013", kSalario, Forma::Isentos, 4, Isentos("100,00", "0"),
             {}, true},
        Caso{"RetireesOver65OfAPersonsSalariesInMay", "2013", kSalario, Forma::Isentos, 5, Isentos("100,00", "0"),
             {}}),
    NomeCaso);

// Income of 200.000,00 gives 54 and cup income of 5.000,00 gives 306, queued together; a second
// exempt run refills the queue, and the suspended check then leaves it empty.
TEST(TTolvItemGridValida, ExemptChecksAddToTheQueueAndTheOthersStartItAfresh) {
  TTolv tolv;
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  TTolvItem linha(tolv, tolv);
  linha.SetCodigoRetencao(kComissoes);
  linha.GetTributaveis().GetRendimento(1).SetValorMonetario(R("200.000,00"));
  linha.GetIsentos().GetCopa(1).SetValorMonetario(R("5.000,00"));

  TTolvItemGridValida verificador;
  verificador.ValidaMesRendimentos(linha, 1);
  verificador.ValidaMesIsentos(linha, 1);
  EXPECT_EQ(verificador.RetiraCodigo(), 54);
  EXPECT_EQ(verificador.RetiraCodigo(), 306);
  EXPECT_FALSE(verificador.TemMensagens());

  verificador.ValidaMesIsentos(linha, 1);
  verificador.ValidaMesSubJudice(linha, 1);
  EXPECT_FALSE(verificador.TemMensagens());
}

}  // namespace

}  // namespace t_tolv_item_grid_valida_testes
