/*
 * Checks the company statement, which turns each added line into one row per month with income,
 * for months 1 to 12. Each row keeps the code, month, income, withheld tax, IN4 flag and summary.
 * Rows follow the order of the lines and, within a line, the order of months. LocalizaLinha finds
 * a row by code and month. Other tests cover which regimes give rows, the modified flag shared by
 * the statement and its rows, and clearing.
 */
#include <gtest/gtest.h>

#include "nucleo/ComprovanteTeste.h"
#include "nucleo/comprovantes/TComprovantePJ.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_comprovante_pj_testes {

namespace {

using namespace comprovante_teste;

class CompanyStatement : public testing::Test {
 protected:
  // `in4` goes to Codigo and comes back as each row's IN4 flag.
  TTolvItem& Linha(const char* codigo, const char* regime, bool in4 = false) {
    return m_linhas.Nova(Codigo(codigo, regime, "Serviços profissionais", in4));
  }

  Linhas m_linhas;
  // Declared after m_linhas so the beneficiary exists before the statement binds to it.
  TComprovantePJ m_comprovante{m_linhas.m_beneficiario};
};

TEST_F(CompanyStatement, OneRowPerMonthWithIncomeInTheOrderOfTheLines) {
  TTolvItem& a = Linha("1708", "C");
  // Month 3 is filled before month 1, yet the rows come out as month 1 and then month 3.
  a.GetTributaveis().GetRendimento(3).SetValorMonetario(R("1.000,00"));
  a.GetTributaveis().GetRetido(3).SetValorMonetario(R("15,00"));
  // The compensation of 1 does not enter the row's tax, which stays 15,00.
  a.GetCompensacao().GetAnoAtual(3).SetValorMonetario(R("1,00"));
  a.GetTributaveis().GetRendimento(1).SetValorMonetario(R("500,00"));
  a.GetTributaveis().GetRetido(2).SetValorMonetario(R("9,00"));  // no income that month: no row
  a.GetTributaveis().GetRendimento(13).SetValorMonetario(R("700,00"));
  m_comprovante.AdicionaItem(a);
  TTolvItem& b = Linha("5952", "E", true);
  b.GetTributaveis().GetRendimento(12).SetValorMonetario(R("20,00"));
  m_comprovante.AdicionaItem(b);

  ASSERT_EQ(m_comprovante.GetQuantidadeLinhas(), 3);
  const struct {
    const char* codigo;
    int mes;
    const char* rendimento;
    const char* imposto;
    bool in4;
  } esperado[] = {{"1708", 1, "500,00", "0,00", false}, {"1708", 3, "1.000,00", "15,00", false}, {"5952", 12, "20,00", "0,00", true}};
  for (int i = 0; i < 3; ++i) {
    TRendimentoMensalPJ& l = m_comprovante.GetLinha(i);
    EXPECT_EQ(l.GetCodigo(), QString::fromLatin1(esperado[i].codigo));
    EXPECT_EQ(l.GetMes(), esperado[i].mes);
    EXPECT_EQ(T(l.GetRendimento()), QString::fromLatin1(esperado[i].rendimento));
    EXPECT_EQ(T(l.GetImposto()), QString::fromLatin1(esperado[i].imposto));
    EXPECT_EQ(l.GetIn4(), esperado[i].in4);
    EXPECT_EQ(l.GetDescricao(), QStringLiteral("Serviços profissionais"));
  }
  EXPECT_TRUE(m_comprovante.GetTemIn4());
  EXPECT_TRUE(m_comprovante.GetTemNaoIn4());
  EXPECT_EQ(m_comprovante.LocalizaLinha(QStringLiteral("1708"), 3), 1);
  EXPECT_EQ(m_comprovante.LocalizaLinha(QStringLiteral("5952"), 12), 2);
  EXPECT_EQ(m_comprovante.LocalizaLinha(QStringLiteral("1708"), 12), -1);
  // The rows keep their codes after the lines are gone.
  m_linhas.m_linhas.clear();
  EXPECT_EQ(m_comprovante.GetLinha(2).GetCodigo(), QStringLiteral("5952"));
}

TEST_F(CompanyStatement, FinancialAndNonTaxedLinesAndTheThirteenthAloneGiveNoRows) {
  // F and N lines have month-1 income, and the C line has only month 13. None of them gives a row,
  // yet all three count as items and the statement can still be printed.
  for (const char* regime : {"F", "N", "C"}) {
    TTolvItem& l = Linha("1708", regime);
    l.GetTributaveis().GetRendimento(13).SetValorMonetario(R("1,00"));
    if (*regime != 'C') l.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
    m_comprovante.AdicionaItem(l);
  }
  EXPECT_EQ(m_comprovante.GetQuantidadeLinhas(), 0);
  EXPECT_FALSE(m_comprovante.TemRendimentos());
  EXPECT_EQ(m_comprovante.GetQuantidadeItens(), 3);
  EXPECT_TRUE(m_comprovante.PodeImprimir());
}

TEST_F(CompanyStatement, ChangesAndClearing) {
  TTolvItem& a = Linha("1708", "C");
  a.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1,00"));
  m_comprovante.AdicionaItem(a);
  m_comprovante.SetModificado(false);
  EXPECT_FALSE(m_comprovante.GetModificado());
  m_comprovante.GetLinha(0).SetDescricao(QStringLiteral("Consultoria"));
  EXPECT_TRUE(m_comprovante.GetModificado());
  // Clearing the statement's flag clears the row's flag as well.
  m_comprovante.SetModificado(false);
  EXPECT_FALSE(m_comprovante.GetLinha(0).GetModificado());
  m_comprovante.GetInfoComplementarIn4().SetValor(QStringLiteral("IN4"));
  EXPECT_TRUE(m_comprovante.GetModificado());

  m_comprovante.Limpar();
  EXPECT_EQ(m_comprovante.GetQuantidadeLinhas(), 0);
  EXPECT_FALSE(m_comprovante.TemRendimentos());
  EXPECT_FALSE(m_comprovante.TemLinhaDeclaracao());
  EXPECT_EQ(m_comprovante.GetInfoComplementarIn4().GetValor(), QString());
}

}  // namespace

}  // namespace t_comprovante_pj_testes
