/*
 * Checks how a person's income statement spreads hand-made report lines over its boxes according
 * to each line's regime. Box 3 takes taxable income, deductions and tax, box 4 takes exempt income
 * and a joined description, and box 5 takes exclusive-taxation amounts and the net thirteenth
 * salary. Each test fills lines through the Linhas helper, hands them to the statement with
 * AdicionaItem and reads the totals back as formatted text through T. Partial amounts typed for P
 * lines move value from box 5 to box 3, and AjustaParcial keeps them within bounds. Further tests
 * cover the nature of income, the modified flag, clearing and the complementary-information text.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "nucleo/ComprovanteTeste.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_comprovante_pf_testes {

namespace {

using namespace comprovante_teste;

// Summary given to every line unless a test names another; the tests on listed income and notes
// read summaries like this back as text.
const char kResumoC[] = "Rendimento do trabalho assalariado";

// One parameter row: `nome` names the generated test, `regime` is the letter passed to Codigo, and
// `preenche` writes amounts into the fresh line before it is added.
struct CasoLinha {
  const char* nome;
  const char* regime;
  std::function<void(TTolvItem&)> preenche;
};

// A statement over hand-made lines of one beneficiary.
class PersonStatement : public testing::Test {
 protected:
  // Creates a line in m_linhas with the given regime, code and summary. The statement sees nothing
  // until the caller has filled the line and passed it to Adiciona.
  TTolvItem& Linha(const char* regime, const char* codigo = "0561", const char* resumo = kResumoC) {
    return m_linhas.Nova(Codigo(codigo, regime, resumo));
  }
  void Adiciona(TTolvItem& linha) { m_comprovante.AdicionaItem(linha); }

  Linhas m_linhas;
  // Declared after m_linhas so the beneficiary it is bound to already exists; swapping the two
  // members would bind the statement to an unbuilt object.
  TComprovantePF m_comprovante{m_linhas.m_beneficiario};
};

// A line with a little of everything: income, deductions, tax and compensations, suspended amounts
// and every exempt kind, months 1 to 12 and 13.
void LinhaCompleta(TTolvItem& l) {
  TRendimentosTributaveis& t = l.GetTributaveis();
  t.GetRendimento(1).SetValorMonetario(R("1.000,00"));
  t.GetRendimento(2).SetValorMonetario(R("2.000,00"));
  t.GetRendimento(13).SetValorMonetario(R("500,00"));
  t.GetDeducaoPO(1).SetValorMonetario(R("110,00"));
  t.GetDeducaoPP(1).SetValorMonetario(R("50,00"));
  t.GetDeducaoDP(1).SetValorMonetario(R("189,59"));
  t.GetDeducaoPA(1).SetValorMonetario(R("200,00"));
  // The total deduction equals the four kinds, 110 + 50 + 189,59 + 200 = 549,59. Box 3 reads the
  // kinds, while box 5 subtracts this total for E lines.
  t.GetDeducao(1).SetValorMonetario(R("549,59"));
  t.GetRetido(1).SetValorMonetario(R("100,00"));
  t.GetRetido(13).SetValorMonetario(R("30,00"));
  t.GetMolestia(1).SetValorMonetario(R("80,00"));
  t.GetMolestia(13).SetValorMonetario(R("8,00"));
  l.GetCompensacao().GetAnoAtual(2).SetValorMonetario(R("10,00"));
  l.GetCompensacao().GetAnoAnterior(3).SetValorMonetario(R("5,00"));
  TSubJudice& s = l.GetSubJudice();
  s.GetDeducaoPO(1).SetValorMonetario(R("10,00"));
  s.GetDeducaoPP(1).SetValorMonetario(R("5,00"));
  s.GetDeducaoPA(1).SetValorMonetario(R("20,00"));
  TRendimentosIsentos& i = l.GetIsentos();
  i.GetRip65(1).SetValorMonetario(R("100,00"));
  i.GetRip65(13).SetValorMonetario(R("50,00"));
  i.GetDac(1).SetValorMonetario(R("20,00"));
  i.GetPdv(1).SetValorMonetario(R("30,00"));
  i.GetBolsa(1).SetValorMonetario(R("40,00"));
  i.GetBolsa(13).SetValorMonetario(R("4,00"));
  i.GetCopa(1).SetValorMonetario(R("60,00"));
  i.GetCopa(13).SetValorMonetario(R("6,00"));
  i.GetAp(1).SetValorMonetario(R("70,00"));
  i.GetAnualLucrosDiv96().SetValorMonetario(R("90,00"));
  i.GetAnualTitularSocio().SetValorMonetario(R("11,00"));
  i.GetAnualOutros().SetValorMonetario(R("12,00"));
  i.GetAnualEspecificarOutros().SetValor(QStringLiteral("Seguro"));
}

// ---- Box 3 ----

struct CasoQuadro3 {
  CasoLinha linha;
  std::array<const char*, 5> totais;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoQuadro3& c, std::ostream* os) { *os << c.linha.nome; }

class Box3 : public PersonStatement, public testing::WithParamInterface<CasoQuadro3> {};

TEST_P(Box3, TakesTheLineByItsRegime) {
  TTolvItem& linha = Linha(GetParam().linha.regime);
  GetParam().linha.preenche(linha);
  Adiciona(linha);
  TQuadroRendTributaveis& q3 = m_comprovante.GetQuadro3();
  // Compares GetTotal(1) to GetTotal(5) with totais[0] to totais[4], in order.
  for (int l = 1; l <= 5; ++l) EXPECT_EQ(T(q3.GetTotal(l)), QString::fromLatin1(GetParam().totais[l - 1])) << "line " << l;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Box3,
    testing::Values(
        // Months 1 to 12 only; both deductions of a kind (also under suspended exigibility);
        // the tax with both compensations.
        CasoQuadro3{{"C", "C", LinhaCompleta}, {"3.000,00", "120,00", "55,00", "220,00", "115,00"}},
        CasoQuadro3{{"COnlyThirteenth", "C", [](TTolvItem& l) { l.GetTributaveis().GetRendimento(13).SetValorMonetario(R("1.000,00")); }},
                    {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        CasoQuadro3{{"E", "E", LinhaCompleta}, {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        CasoQuadro3{{"PWithoutPartial", "P", LinhaCompleta}, {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        CasoQuadro3{{"OtherRegime", "N", LinhaCompleta}, {"0,00", "0,00", "0,00", "0,00", "0,00"}},
        CasoQuadro3{{"F", "F", LinhaCompleta}, {"0,00", "0,00", "0,00", "0,00", "0,00"}}),
    [](const auto& info) { return std::string(info.param.linha.nome); });

// ---- Box 4 ----

struct CasoQuadro4 {
  CasoLinha linha;
  // Lines 01 to 07, then the sums of cash allowance, medical residents, world cup and others.
  std::array<const char*, 11> valores;
  // The joined text that box 4 is expected to report.
  const char* descricao;
};
void PrintTo(const CasoQuadro4& c, std::ostream* os) { *os << c.linha.nome; }

class Box4 : public PersonStatement, public testing::WithParamInterface<CasoQuadro4> {};

TEST_P(Box4, TakesTheLineByItsRegime) {
  TTolvItem& linha = Linha(GetParam().linha.regime);
  GetParam().linha.preenche(linha);
  Adiciona(linha);
  TQuadroRendIsentos& q4 = m_comprovante.GetQuadro4();
  // The eleven fields in the same order as `valores` in CasoQuadro4.
  const std::array<TMonetario*, 11> valores{&q4.GetLinha01(),   &q4.GetLinha02(),   &q4.GetLinha03(),
                                            &q4.GetLinha04(),   &q4.GetLinha05(),   &q4.GetLinha06(),
                                            &q4.GetLinha07(),   &q4.GetSomaAbono(), &q4.GetSomaBolsa(),
                                            &q4.GetSomaCopa(),  &q4.GetSomaOutros()};
  for (size_t i = 0; i < valores.size(); ++i)
    EXPECT_EQ(T(*valores[i]), QString::fromLatin1(GetParam().valores[i])) << "value " << i;
  EXPECT_EQ(q4.GetDescricao().GetValor(), QString::fromUtf8(GetParam().descricao));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Box4,
    testing::Values(
        // The 65-or-more portion and serious illness count month 13; the medical residents' grant
        // too, but in line 07 only; world cup and cash allowance months 1 to 12.
        CasoQuadro4{{"C", "C", LinhaCompleta},
                    {"150,00", "20,00", "88,00", "90,00", "11,00", "30,00", "186,00", "70,00", "44,00", "60,00", "12,00"},
                    "Benefícios indiretos e reembolso de despesas recebidos por Voluntários da Fifa, da Subsidiária Fifa "
                    "no Brasil ou do LOC, Bolsas de estudo pagos ou creditados aos médicos-residentes, Abono pecuniário, "
                    "Seguro"},
        CasoQuadro4{{"E", "E", LinhaCompleta},
                    {"0,00", "0,00", "88,00", "0,00", "0,00", "0,00", "12,00", "0,00", "0,00", "0,00", "0,00"},
                    "Seguro"},
        CasoQuadro4{{"P", "P", LinhaCompleta},
                    {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                    ""},
        CasoQuadro4{{"CWithoutExempt", "C", [](TTolvItem& l) { l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("5,00")); }},
                    {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                    ""},
        CasoQuadro4{{"COnlyMedicalResidentsOfTheThirteenth", "C",
                     [](TTolvItem& l) { l.GetIsentos().GetBolsa(13).SetValorMonetario(R("7,00")); }},
                    {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "7,00", "0,00", "7,00", "0,00", "0,00"},
                    "Bolsas de estudo pagos ou creditados aos médicos-residentes"}),
    [](const auto& info) { return std::string(info.param.linha.nome); });

TEST_F(PersonStatement, EachPhraseOnceButEveryLinesOwnDescription) {
  for (int i = 0; i < 2; ++i) {
    TTolvItem& linha = Linha("C");
    linha.GetIsentos().GetCopa(1).SetValorMonetario(R("1,00"));
    linha.GetIsentos().GetAnualOutros().SetValorMonetario(R("2,00"));
    linha.GetIsentos().GetAnualEspecificarOutros().SetValor(QStringLiteral("Aluguel"));
    Adiciona(linha);
  }
  TTolvItem& exclusiva = Linha("E");
  exclusiva.GetIsentos().GetAnualEspecificarOutros().SetValor(QStringLiteral("Aluguel"));
  Adiciona(exclusiva);
  EXPECT_EQ(m_comprovante.GetQuadro4().GetDescricao().GetValor(),
            QStringLiteral("Benefícios indiretos e reembolso de despesas recebidos por Voluntários da Fifa, da "
                           "Subsidiária Fifa no Brasil ou do LOC, Aluguel, Aluguel, Aluguel"));
  EXPECT_EQ(T(m_comprovante.GetQuadro4().GetLinha07()), QStringLiteral("6,00"));
}

// ---- Box 5 ----

struct CasoQuadro5 {
  CasoLinha linha;
  const char* linha01;
  const char* linha02;
};
void PrintTo(const CasoQuadro5& c, std::ostream* os) { *os << c.linha.nome; }

class Box5 : public PersonStatement, public testing::WithParamInterface<CasoQuadro5> {};

TEST_P(Box5, TakesTheLineByItsRegime) {
  TTolvItem& linha = Linha(GetParam().linha.regime);
  GetParam().linha.preenche(linha);
  Adiciona(linha);
  EXPECT_EQ(T(m_comprovante.GetQuadro5().GetLinha01()), QString::fromLatin1(GetParam().linha01));
  EXPECT_EQ(T(m_comprovante.GetQuadro5().GetTotalLinha02()), QString::fromLatin1(GetParam().linha02));
}

void DecimoTerceiro(TTolvItem& l) {
  TRendimentosTributaveis& t = l.GetTributaveis();
  t.GetRendimento(13).SetValorMonetario(R("1.000,00"));
  t.GetDeducaoPO(13).SetValorMonetario(R("100,00"));
  t.GetDeducaoPP(13).SetValorMonetario(R("50,00"));
  t.GetDeducaoDP(13).SetValorMonetario(R("20,00"));
  t.GetDeducaoPA(13).SetValorMonetario(R("30,00"));
  t.GetRetido(13).SetValorMonetario(R("40,00"));
  l.GetCompensacao().GetAnoAtual(13).SetValorMonetario(R("10,00"));
  l.GetCompensacao().GetAnoAnterior(13).SetValorMonetario(R("5,00"));
}

void Exclusiva(TTolvItem& l) {
  TRendimentosTributaveis& t = l.GetTributaveis();
  t.GetRendimento(1).SetValorMonetario(R("1.000,00"));
  t.GetDeducao(1).SetValorMonetario(R("100,00"));
  t.GetRetido(1).SetValorMonetario(R("50,00"));
  l.GetCompensacao().GetAnoAnterior(1).SetValorMonetario(R("10,00"));
  t.GetRendimento(13).SetValorMonetario(R("200,00"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Box5,
    testing::Values(
        // The net thirteenth salary: income less the four deductions, the tax and both compensations.
        CasoQuadro5{{"CThirteenth", "C", DecimoTerceiro}, "745,00", "0,00"},
        CasoQuadro5{{"CNegativeThirteenth", "C",
                     [](TTolvItem& l) {
                       l.GetTributaveis().GetRendimento(13).SetValorMonetario(R("100,00"));
                       l.GetTributaveis().GetDeducaoPO(13).SetValorMonetario(R("200,00"));
                     }},
                    "0,00", "0,00"},
        // Income less the total deduction and the tax with its compensations.
        CasoQuadro5{{"E", "E", Exclusiva}, "200,00", "840,00"},
        // Until a partial amount is typed the whole line is in box 5.
        CasoQuadro5{{"PWithoutPartial", "P", Exclusiva}, "200,00", "940,00"},
        CasoQuadro5{{"OtherRegime", "N", Exclusiva}, "200,00", "0,00"},
        CasoQuadro5{{"F", "F", Exclusiva}, "0,00", "0,00"}),
    [](const auto& info) { return std::string(info.param.linha.nome); });

// The first E line alone nets 100 − 300 = −200, and box 5 shows 0,00. Adding 1.000 then gives 800,
// not 1.000, so each line's negative remainder stays in the sum and only the shown total is
// floored at zero.
TEST_F(PersonStatement, ExclusiveLinesAddUpEvenWhenOneLeavesLessThanNothing) {
  TTolvItem& negativa = Linha("E");
  negativa.GetTributaveis().GetRendimento(1).SetValorMonetario(R("100,00"));
  negativa.GetTributaveis().GetRetido(1).SetValorMonetario(R("300,00"));
  Adiciona(negativa);
  EXPECT_EQ(T(m_comprovante.GetQuadro5().GetTotalLinha02()), QStringLiteral("0,00"));
  TTolvItem& positiva = Linha("E");
  positiva.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1.000,00"));
  Adiciona(positiva);
  EXPECT_EQ(T(m_comprovante.GetQuadro5().GetTotalLinha02()), QStringLiteral("800,00"));
}

// ---- Partial items ----

TEST_F(PersonStatement, APartialAmountMovesFromBox5ToBox3) {
  TTolvItem& assalariado = Linha("C");
  assalariado.GetTributaveis().GetRendimento(1).SetValorMonetario(R("500,00"));
  assalariado.GetTributaveis().GetRetido(1).SetValorMonetario(R("5,00"));
  Adiciona(assalariado);
  // Only the P line gets a partial entry, found by code: 3533 is at index 0, while the C line's
  // 0561 gives −1.
  TTolvItem& parcial = Linha("P", "3533", "Aposentadoria");
  parcial.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1.000,00"));
  parcial.GetTributaveis().GetRetido(1).SetValorMonetario(R("100,00"));
  Adiciona(parcial);
  ASSERT_EQ(m_comprovante.QuantidadeParciais(), 1);
  EXPECT_EQ(m_comprovante.IndiceParcial(QStringLiteral("3533")), 0);
  EXPECT_EQ(m_comprovante.IndiceParcial(QStringLiteral("0561")), -1);

  TRendimentoParcial& p = m_comprovante.GetParcial(0);
  // A fresh partial entry starts with nothing typed.
  EXPECT_TRUE(p.EstaZerado());
  p.GetRendimento().SetValor(QStringLiteral("400,00"));
  p.GetImposto().SetValor(QStringLiteral("30,00"));
  EXPECT_FALSE(p.EstaZerado());
  TQuadroRendTributaveis& q3 = m_comprovante.GetQuadro3();
  EXPECT_EQ(T(q3.GetTotalQ3L1()), QStringLiteral("900,00"));
  EXPECT_EQ(T(q3.GetTotalQ3L5()), QStringLiteral("35,00"));
  EXPECT_EQ(T(p.GetRestoRendimento()), QStringLiteral("600,00"));
  EXPECT_EQ(T(p.GetRestoImposto()), QStringLiteral("70,00"));
  EXPECT_EQ(T(m_comprovante.GetQuadro5().GetTotalLinha02()), QStringLiteral("530,00"));
}

// The P line's income and tax, the typed partial income and tax, and the values expected after
// AjustaParcial.
struct CasoAjuste {
  const char* rendimentoLinha;
  const char* impostoLinha;
  const char* rendimento;
  const char* imposto;
  const char* rendimentoAjustado;
  const char* impostoAjustado;
};

class AdjustsPartial : public PersonStatement, public testing::WithParamInterface<CasoAjuste> {};

TEST_P(AdjustsPartial, KeepsThePartialWithinTheLineAndBox5TaxWithinItsIncome) {
  const CasoAjuste& c = GetParam();
  TTolvItem& linha = Linha("P");
  linha.GetTributaveis().GetRendimento(1).SetValorMonetario(R(c.rendimentoLinha));
  // The line's tax is entered only as a current-year compensation.
  linha.GetCompensacao().GetAnoAtual(1).SetValorMonetario(R(c.impostoLinha));
  Adiciona(linha);
  TRendimentoParcial& p = m_comprovante.GetParcial(0);
  p.GetRendimento().SetValorMonetario(R(c.rendimento));
  p.GetImposto().SetValorMonetario(R(c.imposto));
  m_comprovante.AjustaParcial(0);
  EXPECT_EQ(T(p.GetRendimento()), QString::fromLatin1(c.rendimentoAjustado));
  EXPECT_EQ(T(p.GetImposto()), QString::fromLatin1(c.impostoAjustado));
  m_comprovante.AjustaParcial(1);  // beyond the count: nothing
  // A negative index is called as well; neither out-of-range call has its result checked.
  m_comprovante.AjustaParcial(-1);
}

// In case 2, income 1.500 is cut to the line's 1.000, leaving box 5 no income, so the tax rises
// from 50 to the whole 100. In case 3, the tax of 500 is cut to the line's 100. In case 4, 80 is
// cut to the partial income of 50. In case 5, box 5 would keep 5 of income against 90 of tax, so
// the partial tax rises to 90 − 5 = 85. In case 6, it becomes 300 − 100 = 200, above the partial
// income of 0,00, so the box 5 limit wins.
INSTANTIATE_TEST_SUITE_P(Cases, AdjustsPartial,
                         testing::Values(CasoAjuste{"1.000,00", "100,00", "400,00", "30,00", "400,00", "30,00"},
                                         // Income cut to the line's; box 5 then has tax and no income.
                                         CasoAjuste{"1.000,00", "100,00", "1.500,00", "50,00", "1.000,00", "100,00"},
                                         CasoAjuste{"1.000,00", "100,00", "400,00", "500,00", "400,00", "100,00"},
                                         // Tax cut to the partial income.
                                         CasoAjuste{"1.000,00", "100,00", "50,00", "80,00", "50,00", "50,00"},
                                         CasoAjuste{"100,00", "90,00", "95,00", "0,00", "95,00", "85,00"},
                                         CasoAjuste{"100,00", "300,00", "0,00", "0,00", "0,00", "200,00"}));

// ---- Statement ----

TEST_F(PersonStatement, OnlyFinancialLinesGiveNoIncomeButCount) {
  // An F line counts as an item and as a declaration line, yet gives no income and no principal
  // summary.
  TTolvItem& f = Linha("F");
  f.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
  Adiciona(f);
  EXPECT_FALSE(m_comprovante.TemRendimentos());
  EXPECT_EQ(m_comprovante.GetQuantidadeItens(), 1);
  EXPECT_TRUE(m_comprovante.TemLinhaDeclaracao());
  EXPECT_EQ(m_comprovante.GetResumoPrincipal(), QString());
}

TEST_F(PersonStatement, OnlyAnnexLinesAreNotOfTheDeclaration) {
  // A line made with Nova's true flag counts as income but not as a declaration line.
  TTolvItem& linha = m_linhas.Nova(Codigo("6800", "C", "Fundos"), true);
  Adiciona(linha);
  EXPECT_TRUE(m_comprovante.TemRendimentos());
  EXPECT_FALSE(m_comprovante.TemLinhaDeclaracao());
}

TEST_F(PersonStatement, TheLineWithTheLargestIncomeNamesTheNatureAndATieKeepsTheFirst) {
  const auto adiciona = [this](const char* codigo, const char* resumo, const char* rendimento) {
    TTolvItem& l = Linha("C", codigo, resumo);
    l.GetTributaveis().GetRendimento(1).SetValorMonetario(R(rendimento));
    Adiciona(l);
  };
  adiciona("0561", "Trabalho", "100,00");
  adiciona("0588", "Autônomo", "100,00");
  // Equal incomes of 100 keep the line added first.
  EXPECT_EQ(m_comprovante.GetNatureza().GetValor(), QStringLiteral("Trabalho"));
  // A larger income by one cent takes over the nature and the principal summary.
  adiciona("3208", "Aluguéis", "100,01");
  EXPECT_EQ(m_comprovante.GetNatureza().GetValor(), QStringLiteral("Aluguéis"));
  EXPECT_EQ(m_comprovante.GetResumoPrincipal(), QStringLiteral("Aluguéis"));
  EXPECT_TRUE(m_comprovante.NaturezaPadrao());
  // NaturezaPadrao ignores surrounding spaces and letter case, accented capitals included, but any
  // other wording gives false.
  m_comprovante.GetNatureza().SetValor(QStringLiteral("  aluguÉis "));
  EXPECT_TRUE(m_comprovante.NaturezaPadrao());
  m_comprovante.GetNatureza().SetValor(QStringLiteral("Aluguel de imóvel"));
  EXPECT_FALSE(m_comprovante.NaturezaPadrao());
}

TEST_F(PersonStatement, ABeneficiaryWithHundredsOfLinesGetsAllOfThem) {
  constexpr int kLinhas = 300;
  for (int i = 0; i < kLinhas; ++i) {
    // Even values of i make C lines and odd values make P lines, with codes 1000 to 1299.
    TTolvItem& l = Linha(i % 2 ? "P" : "C", QString::number(1000 + i).toLatin1().constData());
    l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
    Adiciona(l);
  }
  EXPECT_EQ(m_comprovante.QuantidadeTotais(), kLinhas);
  EXPECT_EQ(m_comprovante.QuantidadeParciais(), kLinhas / 2);
  // Code 1299 is the 150th P line, so its index is 149. The 150 C lines fill box 3 and the 150 P
  // lines without partials fill box 5, at 1,00 each.
  EXPECT_EQ(m_comprovante.IndiceParcial(QStringLiteral("1299")), kLinhas / 2 - 1);
  EXPECT_EQ(T(m_comprovante.GetQuadro3().GetTotalQ3L1()), QStringLiteral("150,00"));
  EXPECT_EQ(T(m_comprovante.GetQuadro5().GetTotalLinha02()), QStringLiteral("150,00"));
}

TEST_F(PersonStatement, FillingTwiceAddsTwiceAndClearingStartsOver) {
  // Code 3223 is one that feeds the pension note, so Limpar's reset of that note can be checked.
  TTolvItem& c = Linha("C", "3223", "Previdência");
  LinhaCompleta(c);
  TTolvItem& p = Linha("P");
  p.GetTributaveis().GetRendimento(1).SetValorMonetario(R("10,00"));
  // The RRA box, health plans and complementary text are extra state that Limpar must also clear.
  m_comprovante.GetListaRra().Adiciona(std::make_unique<TQuadroRRA>());
  m_comprovante.GetPlanosSaude() << "|O|" << "123456780001" << "Operadora" << "1,00";
  m_comprovante.GetInfoComplementar().SetValor(QStringLiteral("Texto"));
  // Adding the same lines again is not deduplicated: 2 × 3.000 = 6.000, two partial entries and
  // four items.
  for (int i = 0; i < 2; ++i) {
    Adiciona(c);
    Adiciona(p);
  }
  EXPECT_EQ(T(m_comprovante.GetQuadro3().GetTotalQ3L1()), QStringLiteral("6.000,00"));
  EXPECT_EQ(m_comprovante.QuantidadeParciais(), 2);
  EXPECT_EQ(m_comprovante.GetQuantidadeItens(), 4);

  m_comprovante.Limpar();
  EXPECT_FALSE(m_comprovante.TemRendimentos());
  EXPECT_FALSE(m_comprovante.TemRra());
  EXPECT_FALSE(m_comprovante.TemLinhaDeclaracao());
  EXPECT_FALSE(m_comprovante.GetNotaPrevidencia());
  EXPECT_EQ(m_comprovante.QuantidadeParciais(), 0);
  EXPECT_EQ(m_comprovante.GetQuantidadeItens(), 0);
  EXPECT_TRUE(m_comprovante.GetPlanosSaude().isEmpty());
  EXPECT_EQ(m_comprovante.GetInfoComplementar().GetValor(), QString());
  EXPECT_EQ(m_comprovante.GetNatureza().GetValor(), QString());
  EXPECT_EQ(m_comprovante.GetQuadro4().GetDescricao().GetValor(), QString());
  for (int l = 1; l <= 5; ++l) EXPECT_EQ(T(m_comprovante.GetQuadro3().GetTotal(l)), QStringLiteral("0,00"));
  EXPECT_EQ(T(m_comprovante.GetQuadro5().GetTotalLinha02()), QStringLiteral("0,00"));

  // Filled again, the boxes count once and the phrases come back.
  Adiciona(c);
  // After clearing, one addition counts once, 3.000, and the box 4 phrases are rebuilt.
  EXPECT_EQ(T(m_comprovante.GetQuadro3().GetTotalQ3L1()), QStringLiteral("3.000,00"));
  EXPECT_TRUE(m_comprovante.GetQuadro4().GetDescricao().GetValor().startsWith(QStringLiteral("Benefícios")));
}

TEST_F(PersonStatement, ChangesAreSeenUntilTheStatementIsMarkedUnchanged) {
  TTolvItem& p = Linha("P");
  p.GetTributaveis().GetRendimento(1).SetValorMonetario(R("10,00"));
  Adiciona(p);
  // Adding a line marks the statement modified; the flag must be reset before each edit is
  // checked.
  EXPECT_TRUE(m_comprovante.GetModificado());
  m_comprovante.SetModificado(false);
  EXPECT_FALSE(m_comprovante.GetModificado());

  // Each edit reaches a different owned object: a partial, the texts, box 4 and box 3. Each one
  // alone must raise the statement's flag.
  const std::array<std::function<void()>, 5> mudancas{
      [&] { m_comprovante.GetParcial(0).GetImposto().SetValor(QStringLiteral("1,00")); },
      [&] { m_comprovante.GetInfoComplementar().SetValor(QStringLiteral("x")); },
      [&] { m_comprovante.GetNatureza().SetValor(QStringLiteral("x")); },
      [&] { m_comprovante.GetQuadro4().GetLinha01().SetValor(QStringLiteral("1,00")); },
      [&] { m_comprovante.GetQuadro3().GetLinha(2).SetValor(QStringLiteral("1,00")); },
  };
  for (size_t i = 0; i < mudancas.size(); ++i) {
    mudancas[i]();
    EXPECT_TRUE(m_comprovante.GetModificado()) << i;
    m_comprovante.SetModificado(false);
    EXPECT_FALSE(m_comprovante.GetModificado()) << i;
  }
  // Box 5 answers for its own flag only.
  m_comprovante.GetQuadro5().GetLinha01().SetValor(QStringLiteral("1,00"));
  EXPECT_FALSE(m_comprovante.GetModificado());
  m_comprovante.GetQuadro5().SetModificado(true);
  // Setting box 5's own flag is what the statement reports.
  EXPECT_TRUE(m_comprovante.GetModificado());
}

TEST_F(PersonStatement, BoxFourLineOneTakesTheCapOfTheDeclarationsYear) {
  // The helper's declaration starts under the year 2013.
  EXPECT_EQ(m_comprovante.GetQuadro4().GetLinha01().GetAnoCalendario(), QStringLiteral("2013"));
  m_linhas.m_tolv.SetAnoCalendario(QStringLiteral("2006"));
  // Built after the year is set to 2006. The statement made before keeps answering as under 2013,
  // so the year is taken when a statement is built.
  TComprovantePF antigo(m_linhas.m_beneficiario);
  // The same digits give a return of 113 under 2006 and 0 under 2013.
  EXPECT_EQ(antigo.GetQuadro4().GetLinha01().SetValorImportacao(QStringLiteral("000000001624945")), 113);
  EXPECT_EQ(m_comprovante.GetQuadro4().GetLinha01().SetValorImportacao(QStringLiteral("000000001624945")), 0);
}

// ---- Complementary information ----

TEST_F(PersonStatement, OtherExemptIncomeIsListedByKind) {
  QStringList linhas;
  m_comprovante.AdicionaInfoIsentosOutros(linhas);
  // With no lines nothing is appended, not even the heading.
  EXPECT_TRUE(linhas.isEmpty());
  TTolvItem& l = Linha("C");
  LinhaCompleta(l);
  // Raises the cash allowance to 1.070 so a thousands separator appears. The others amount of 12
  // and the other exempt kinds are not part of this list.
  l.GetIsentos().GetAp(1).SetValorMonetario(R("1.070,00"));
  Adiciona(l);
  m_comprovante.AdicionaInfoIsentosOutros(linhas);
  EXPECT_EQ(linhas, QStringList({
                        QStringLiteral("Rendimentos isentos outros:"),
                        QStringLiteral(" - Benefícios indiretos e reembolso de despesas recebidos por Voluntário da Fifa, "
                                       "da Subsidiária Fifa no Brasil ou do LOC: R$60,00"),
                        QStringLiteral(" - Bolsas de estudo pagos ou creditados aos médicos-residentes: R$ 44,00"),
                        QStringLiteral(" - Abono pecuniário: R$ 1.070,00"),
                    }));
}

TEST_F(PersonStatement, IncomeOfSeveralCodesIsListedOnlyWithMoreThanOneLine) {
  TTolvItem& a = Linha("C", "0561", "Trabalho");
  a.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1.234,56"));
  Adiciona(a);
  QStringList linhas;
  m_comprovante.AdicionaInfoRendimentos(linhas);
  // A single line lists nothing.
  EXPECT_TRUE(linhas.isEmpty());
  // A second line with zero income makes both lines listed, in the order they were added, each
  // with its taxable income.
  Adiciona(Linha("P", "3533", "Aposentadoria"));
  m_comprovante.AdicionaInfoRendimentos(linhas);
  EXPECT_EQ(linhas, QStringList({
                        QStringLiteral("Os rendimentos seguintes estão informados na linha 01, quadro 3 e/ou linha 02, "
                                       "quadro 05:"),
                        QStringLiteral(" - Trabalho: R$ 1.234,56"),
                        QStringLiteral(" - Aposentadoria: R$ 0,00"),
                    }));
}

TEST_F(PersonStatement, SuspendedIncomeIsListedWithItsDepositsUnderAHeading) {
  QStringList linhas{QStringLiteral("antes")};
  Adiciona(Linha("C", "0561", "Sem suspensão"));
  m_comprovante.AdicionaInfoSubJudice(linhas);
  // A line with no suspended values appends nothing, not even the heading.
  EXPECT_EQ(linhas, QStringList{QStringLiteral("antes")});

  TTolvItem& a = Linha("C", "0561", "Trabalho");
  a.GetSubJudice().GetRendimento(1).SetValorMonetario(R("1.000,00"));
  Adiciona(a);
  TTolvItem& b = Linha("C", "0588", "Autônomo");
  b.GetSubJudice().GetRendimento(2).SetValorMonetario(R("500,00"));
  b.GetSubJudice().GetDeposito(2).SetValorMonetario(R("75,00"));
  b.GetSubJudice().GetRendimento(13).SetValorMonetario(R("300,00"));
  b.GetSubJudice().GetDeducaoPO(13).SetValorMonetario(R("30,00"));
  b.GetSubJudice().GetDeposito(13).SetValorMonetario(R("20,00"));
  Adiciona(b);
  // The heading is preceded by 232 spaces. Each line with suspended values gets its summary, then
  // months 1 to 12 with their deposit when one exists. Month 13 is shown net of its deduction, 300
  // − 30 = 250, with a deposit of 20.
  m_comprovante.AdicionaInfoSubJudice(linhas);
  EXPECT_EQ(linhas, QStringList({
                        QStringLiteral("antes"),
                        QString(232, u' ') +
                            QStringLiteral("Os rendimentos e os impostos depositados judicialmente, se for o caso, a "
                                           "seguir discriminados não foram adicionados às linhas 01 e 05 do Quadro 3, e "
                                           "linha 01 do Quadro 5, em razão de estarem com exigibilidade suspensa por "
                                           "determinação judicial."),
                        QStringLiteral(" - Trabalho:"),
                        QStringLiteral("    Rendimento Tributável: R$ 1.000,00"),
                        QStringLiteral(" - Autônomo:"),
                        QStringLiteral("    Rendimento Tributável: R$ 500,00   Depósito Judicial: R$ 75,00"),
                        QStringLiteral("    Décimo Terceiro Salário: R$ 250,00   Depósito Judicial: R$ 20,00"),
                    }));
}

TEST_F(PersonStatement, HealthPlansAreListedByOperatorWithTheirDependants) {
  QStringList linhas{QStringLiteral("antes")};
  // Entries come in groups of four: marker, number, name and value. An |O| group is an operator,
  // and a |D| group is a dependant listed under the preceding operator.
  m_comprovante.GetPlanosSaude() << "|O|" << "123456780001" << "SAUDE BOA" << "1234,5"
                                 << "|D|" << "529982247" << "MARIA DA SILVA" << "100"
                                 << "|D|" << "" << QString(70, u'N') << "12345678,9"
                                 << "|O|" << "" << "SEM NUMERO" << "0";
  m_comprovante.AdicionaInfoPlanosSaude(linhas);
  // The dependants' header is written only before an operator's first dependant; the second
  // operator has none and gets no header.
  const QString cabecalho = QStringLiteral("   Valor pago no ano referente aos dependentes:\r\n    CPF") +
                            QString(11, u' ') + QStringLiteral("\tNome") + QString(56, u' ') +
                            QStringLiteral("\tValor\r\n");
  // The operator's value is padded to 18 characters: "1.234,50" takes 10 spaces and "0,00" takes
  // 14. A dependant's number column is 18 wide, and an empty number gives 18 spaces. The name is
  // padded or cut to 60 characters, 14 + 46, with 70 letters cut to 60. The value is right-aligned
  // in 13 characters after "R$ ".
  EXPECT_EQ(linhas, QStringList({
                        QStringLiteral("antes"),
                        QStringLiteral("\r\n"),
                        QStringLiteral("Pagamentos a planos de saúde:"),
                        QStringLiteral("  Operadora: 12.345.678/0001-95 - SAUDE BOA\r\n   Valor pago no ano referente ao "
                                       "titular: R$ 1.234,50") + QString(10, u' '),
                        cabecalho,
                        QStringLiteral("    529.982.247-25\tMARIA DA SILVA") + QString(46, u' ') +
                            QStringLiteral("\tR$ ") + QString(7, u' ') + QStringLiteral("100,00"),
                        QString(18, u' ') + u'\t' + QString(60, u'N') + QStringLiteral("\tR$ 12.345.678,90"),
                        QStringLiteral("  Operadora:  - SEM NUMERO\r\n   Valor pago no ano referente ao titular: R$ 0,00") +
                            QString(14, u' '),
                    }));
}

TEST_F(PersonStatement, HealthPlanEntriesOutOfStepAreListedRaw) {
  QStringList linhas;
  // Three entries do not make a group of four, so the entries are copied unchanged.
  m_comprovante.GetPlanosSaude() << "|O|" << "123456780001" << "SAUDE BOA";
  m_comprovante.AdicionaInfoPlanosSaude(linhas);
  EXPECT_EQ(linhas, QStringList({"|O|", "123456780001", "SAUDE BOA"}));
}

TEST_F(PersonStatement, PensionAndProfitSharingNotes) {
  QStringList linhas;
  m_comprovante.AdicionaInfoPrevidencia(linhas);
  m_comprovante.AdicionaInfoPlr(linhas);
  EXPECT_TRUE(linhas.isEmpty());

  // Codes 3223 and 3540 feed the pension note, 2 × 1.000,10 = 2.000,20; 0561 does not.
  for (const char* codigo : {"3223", "3540", "0561"}) {
    TTolvItem& l = Linha("C", codigo);
    l.GetIsentos().GetAnualOutros().SetValorMonetario(R("1.000,10"));
    Adiciona(l);
  }
  // The profit sharing amount is 10.000 − 1.000 − 500 = 8.500; the compensation of 7 does not
  // reduce it. Each note starts with an empty entry.
  TTolvItem& plr = Linha("E", "3562", "Participação nos lucros");
  plr.GetTributaveis().GetRendimento(3).SetValorMonetario(R("10.000,00"));
  plr.GetTributaveis().GetDeducaoPA(3).SetValorMonetario(R("1.000,00"));
  plr.GetTributaveis().GetRetido(3).SetValorMonetario(R("500,00"));
  plr.GetCompensacao().GetAnoAtual(3).SetValorMonetario(R("7,00"));  // not tax withheld
  Adiciona(plr);
  m_comprovante.AdicionaInfoPrevidencia(linhas);
  m_comprovante.AdicionaInfoPlr(linhas);
  EXPECT_EQ(linhas, QStringList({
                        QString(),
                        QStringLiteral("O total informado na linha 07 do Quadro 4 já inclui o valor abatido de imposto "
                                       "sobre a renda"),
                        QStringLiteral(" relativo às contribuições efetuadas a título de previdência complementar no "
                                       "período compreendido"),
                        QStringLiteral(" entre 1º de janeiro de 1989 a 31 de dezembro de 1995, correspondente a R$ "
                                       "2.000,20."),
                        QString(),
                        QStringLiteral("O total informado na linha 02 do Quadro 5 já inclui o valor total pago a título "
                                       "de PLR"),
                        QStringLiteral(" correspondente a R$ 8.500,00."),
                    }));
}

}  // namespace

}  // namespace t_comprovante_pf_testes
