/*
 * Exercises monthly income series: each line holds thirteen slots, and only months 1 to 12 enter
 * its totals. The tests cover the modified flag, deduction summing, copying and clearing.
 * TRendimentosTributaveis is the base, and TSubJudice derives from it and adds deposits.
 * TCompensacao holds a current-year and a previous-year series. TRendimentosIsentos keeps monthly
 * lines plus annual amounts and a free-text description.
 */
#include <gtest/gtest.h>

#include "nucleo/valores/Compensacao.h"
#include "nucleo/valores/RendimentosIsentos.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "nucleo/valores/SubJudice.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace rendimentos_testes {

namespace {

// Month 13's 50,00 is held but not totalled. Index 14 is past the range and throws
// std::out_of_range. ZeraRendimento clears the income line, and retained was never set.
TEST(TRendimentosTributaveis, TotalsCoverMonthsOneToTwelveOnly) {
  TRendimentosTributaveis r;
  r.GetRendimento(1).SetValor(QStringLiteral("100,00"));
  r.GetRendimento(13).SetValor(QStringLiteral("50,00"));
  EXPECT_EQ(r.GetTotalRendimento().GetValor(), "100,00");
  EXPECT_FALSE(r.EstaVazio());
  EXPECT_FALSE(r.SemRendimento());
  EXPECT_TRUE(r.SemRetido());
  r.ZeraRendimento();
  EXPECT_TRUE(r.EstaVazio());
  EXPECT_TRUE(r.SemRendimento());
  EXPECT_THROW(r.GetRetido(14), std::out_of_range);
}

// A freshly built series reports modified for the three taxable kinds but not for the exempt one.
// SetModificado(false) is how a caller marks the state as saved.
TEST(TRendimentosTributaveis, NewSeriesReportModifiedUntilCleared) {
  TRendimentosTributaveis r;
  TSubJudice s;
  TCompensacao c;
  TRendimentosIsentos i;
  EXPECT_TRUE(r.GetModificado());
  EXPECT_TRUE(s.GetModificado());
  EXPECT_TRUE(c.GetModificado());
  EXPECT_FALSE(i.GetModificado());
  r.SetModificado(false);
  s.SetModificado(false);
  c.SetModificado(false);
  EXPECT_FALSE(r.GetModificado());
  EXPECT_FALSE(s.GetModificado());
  EXPECT_FALSE(c.GetModificado());
}

// Writing month 13, which no total covers, still sets the flag, and so does writing month 5 of
// another line. After SetModificado(false) the flag stays clear until the next write.
TEST(TRendimentosTributaveis, ModifiedByAMonthThroughItsTotalOrByTheThirteenth) {
  TRendimentosTributaveis r;
  r.SetModificado(false);
  r.GetRetido(13).SetValor(QStringLiteral("1"));
  EXPECT_TRUE(r.GetModificado());
  r.GetRetido(13).SetValor(QStringLiteral("2"));
  r.SetModificado(false);
  EXPECT_FALSE(r.GetModificado());
  r.GetMolestia(5).SetValor(QStringLiteral("3"));
  EXPECT_TRUE(r.GetModificado());
}

// Moving a thirteenth-month amount from one kind of deduction to another keeps the total
// deduction: the line must still be seen as changed, or the move would never be saved.
TEST(TRendimentosTributaveis, ThirteenthMonthDeductionKindCountsAsChange) {
  TRendimentosTributaveis r;
  r.GetDeducaoPO(13).SetValor(QStringLiteral("10"));
  r.SomaDeducoes();
  r.SetModificado(false);
  r.GetDeducaoPO(13).Limpar();
  r.GetDeducaoPP(13).SetValor(QStringLiteral("10"));
  // SomaDeducoes recomputes month 13's deduction as 10,00, the same total as before the move.
  r.SomaDeducoes();
  EXPECT_EQ(r.GetDeducao(13).GetValor(), "10,00");
  EXPECT_TRUE(r.GetModificado());
}

// Each month's deduction is the sum of PO, PP, DP and PA, and the sum is not held to the size of
// its parts: 99999999999,99 + 1 + 2 + 3 = 100000000005,99.
TEST(TRendimentosTributaveis, SomaDeducoesAddsTheFourKindsBeyondTheCap) {
  TRendimentosTributaveis r;
  for (int mes : {1, 13}) {
    r.GetDeducaoPO(mes).SetValor(QStringLiteral("99999999999,99"));
    r.GetDeducaoPP(mes).SetValor(QStringLiteral("1,00"));
    r.GetDeducaoDP(mes).SetValor(QStringLiteral("2,00"));
    r.GetDeducaoPA(mes).SetValor(QStringLiteral("3,00"));
  }
  r.SomaDeducoes();
  EXPECT_EQ(r.GetDeducao(1).GetValor(), "100000000005,99");
  EXPECT_EQ(r.GetDeducao(13).GetValor(), "100000000005,99");
  // The yearly total equals month 1's sum alone, so month 13 is again left out. Month 2, never
  // set, stays zero.
  EXPECT_EQ(r.GetTotalDeducao().GetValor(), "100000000005,99");
  EXPECT_TRUE(r.GetDeducao(2).EhZero());
}

TEST(TRendimentosTributaveis, MatrixHoldsTheObjectsAndCopyCopiesValues) {
  TRendimentosTributaveis origem, destino;
  // The matrix is indexed by line kind and month minus one, so [kRetido][12] is month 13 and
  // [kMolestia][2] is month 3. Its entries point into the object, so writing through one changes
  // the series.
  TRendimentosTributaveis::MatrizValores matriz{};
  origem.GetMatrizValores(matriz);
  EXPECT_EQ(matriz[TRendimentosTributaveis::kRetido][12], &origem.GetRetido(13));
  EXPECT_EQ(matriz[TRendimentosTributaveis::kDeducaoPA][0], &origem.GetDeducaoPA(1));
  matriz[TRendimentosTributaveis::kMolestia][2]->SetValor(QStringLiteral("7"));
  // CopiaPara carries values, and the destination's total follows them. Clearing the source
  // afterwards leaves the copy intact.
  origem.CopiaPara(destino);
  EXPECT_EQ(destino.GetMolestia(3).GetValor(), "7,00");
  EXPECT_EQ(destino.GetTotalMolestia().GetValor(), "7,00");
  origem.ZeraValores();
  EXPECT_TRUE(origem.EstaVazio());
  EXPECT_FALSE(destino.EstaVazio());
}

// Deposits behave like a thirteen-slot line: month 13 alone counts for SemDeposito and for the
// flag. ZeraValores called through a base reference also clears the deposits.
TEST(TSubJudice, DepositsAndTheirStates) {
  TSubJudice s, copia;
  EXPECT_TRUE(s.SemDeposito());
  s.SetModificado(false);
  s.GetDeposito(13).SetValor(QStringLiteral("4"));
  EXPECT_TRUE(s.GetModificado());
  EXPECT_FALSE(s.SemDeposito());
  s.GetDeposito(13).Limpar();
  EXPECT_TRUE(s.SemDeposito());
  s.GetDeposito(2).SetValor(QStringLiteral("8"));
  s.GetRendimento(2).SetValor(QStringLiteral("9"));
  s.CopiaPara(copia);
  EXPECT_EQ(copia.GetTotalDeposito().GetValor(), "8,00");
  EXPECT_EQ(copia.GetTotalRendimento().GetValor(), "9,00");
  TRendimentosTributaveis& base = s;
  base.ZeraValores();
  EXPECT_TRUE(s.GetDeposito(2).EhZero());
}

// Either series alone keeps the object non-empty, and month 13 of the previous year is enough.
TEST(TCompensacao, TwoSeriesWithTheirStates) {
  TCompensacao c, copia;
  c.SetModificado(false);
  c.GetAnoAnterior(13).SetValor(QStringLiteral("1"));
  EXPECT_TRUE(c.GetModificado());
  EXPECT_TRUE(c.SemAnoAtual());
  EXPECT_FALSE(c.SemAnoAnterior());
  EXPECT_FALSE(c.EstaVazio());
  c.GetAnoAtual(12).SetValor(QStringLiteral("2"));
  c.CopiaPara(copia);
  EXPECT_EQ(copia.GetTotalAnoAtual().GetValor(), "2,00");
  c.ZeraValores();
  EXPECT_TRUE(c.EstaVazio());
}

// The description keeps its leading and trailing blanks. Annual amounts and month 13 set the flag
// just as monthly values do.
TEST(TRendimentosIsentos, ModifiedByDescriptionAnnualOrThirteenth) {
  TRendimentosIsentos i;
  i.GetAnualEspecificarOutros().SetValor(QStringLiteral(" bolsa "));
  EXPECT_TRUE(i.GetModificado());
  EXPECT_EQ(i.GetAnualEspecificarOutros().GetValor(), " bolsa ");
  i.SetModificado(false);
  i.GetCopa(13).SetValor(QStringLiteral("1"));
  EXPECT_TRUE(i.GetModificado());
  i.SetModificado(false);
  i.GetAnualTitularSocio().SetValor(QStringLiteral("1"));
  EXPECT_TRUE(i.GetModificado());
}

// Only monthly slots count toward EstaVazio, not annual amounts or the description. CopiaPara and
// ZeraValores still cover both of these.
TEST(TRendimentosIsentos, EmptinessLooksAtMonthsOnly) {
  TRendimentosIsentos i, copia;
  i.GetAnualLucrosDiv96().SetValor(QStringLiteral("10"));
  i.GetAnualOutros().SetValor(QStringLiteral("20"));
  i.GetAnualEspecificarOutros().SetValor(QStringLiteral("outros"));
  EXPECT_TRUE(i.EstaVazio());
  i.GetDac(4).SetValor(QStringLiteral("3"));
  EXPECT_FALSE(i.EstaVazio());
  EXPECT_EQ(i.GetTotal(TRendimentosIsentos::kDac).GetValor(), "3,00");
  i.CopiaPara(copia);
  EXPECT_EQ(copia.GetAnualLucrosDiv96().GetValor(), "10,00");
  EXPECT_EQ(copia.GetAnualOutros().GetValor(), "20,00");
  EXPECT_EQ(copia.GetAnualEspecificarOutros().GetValor(), "outros");
  EXPECT_EQ(copia.GetDac(4).GetValor(), "3,00");
  i.ZeraValores();
  EXPECT_TRUE(i.EstaVazio());
  EXPECT_TRUE(i.GetAnualLucrosDiv96().EhZero());
  EXPECT_TRUE(i.GetAnualEspecificarOutros().GetValor().isEmpty());
}

}  // namespace

}  // namespace rendimentos_testes
