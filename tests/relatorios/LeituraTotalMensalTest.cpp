#include <gtest/gtest.h>

#include "DeclaracaoTotais.h"
#include "relatorios/LeituraTotalMensal.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

using namespace relatorios_teste;
using L = LeituraTotalMensal;

namespace {

// The rows and tables of the fixture's declaration, read on the report's own snapshot.
class MonthlyTotalReader : public DeclaracaoTotais {
 protected:
  void SetUp() override {
    DeclaracaoTotais::SetUp();
    m_relatorio = std::make_unique<TFoRelatoTotalMensalCodigo2010>(Indice());
    ASSERT_TRUE(m_relatorio->Carrega(Monta()));
    m_leitor = std::make_unique<L>(m_relatorio->Leitura(), m_relatorio->Tolv().GetAnoCalendario());
    m_leitor->LeTabelas();
  }
  std::vector<L::LinhaCodigo> Linhas() {
    std::vector<L::LinhaCodigo> linhas;
    L::LinhaCodigo l;
    while (m_leitor->Proxima(l)) linhas.push_back(l);
    return linhas;
  }
  static QString Chaves(const std::vector<L::LinhaCodigo>& linhas) {
    QStringList r;
    for (const L::LinhaCodigo& l : linhas) r << QString::number(l.tipo) + u':' + l.numero + u':' + l.codigo;
    return r.join(u' ');
  }

  std::unique_ptr<TFoRelatoTotalMensalCodigo2010> m_relatorio;
  std::unique_ptr<L> m_leitor;
};

}  // namespace

TEST_F(MonthlyTotalReader, RowsComeBySourceThenCodeWithTheirMonths) {
  const auto linhas = Linhas();
  EXPECT_EQ(Chaves(linhas), QStringLiteral("0:114447770001:0561 0:114447770001:1708 2:00012345620138260100:1895 "
                                           "2:77001:1895 3:RRA:1889 4:REMESSA:0473"));
  // Two people under 0561: January and February summed, the thirteenth apart.
  const L::Meses& rendimento = linhas[0].series[0];
  EXPECT_EQ(rendimento[0], Valor::deTexto(u"1500,10"));
  EXPECT_EQ(rendimento[1], Valor::deTexto(u"2000"));
  EXPECT_EQ(rendimento[12], Valor::deTexto(u"900"));
  EXPECT_EQ(linhas[1].pfPjAmbos, QStringLiteral("J"));
}

TEST_F(MonthlyTotalReader, EachSourceAndCodeFindsOnlyItsOwnJudicialRow) {
  const auto linhas = Linhas();
  ASSERT_GE(linhas.size(), 4u);
  EXPECT_EQ(m_leitor->Judicial(linhas[0]), nullptr);
  const L::LinhaJudicial* longo = m_leitor->Judicial(linhas[2]);
  ASSERT_NE(longo, nullptr);
  EXPECT_EQ(longo->series[8][2], Valor::deTexto(u"40"));
  EXPECT_EQ(longo->series[0][2], Valor::deTexto(u"700"));
  const L::LinhaJudicial* curto = m_leitor->Judicial(linhas[3]);
  ASSERT_NE(curto, nullptr);
  EXPECT_EQ(curto->series[8][3], Valor::deTexto(u"11"));
  EXPECT_TRUE(curto->series[0][2].ehZero());
}

TEST_F(MonthlyTotalReader, TablesByKeyHoldTheCodesExemptIncomeAbroadRraLawyersAndSummaries) {
  const L::LinhaIsenta* isenta = m_leitor->Isenta(QStringLiteral("0561"));
  ASSERT_NE(isenta, nullptr);
  EXPECT_EQ(isenta->series[0][0], Valor::deTexto(u"300"));
  EXPECT_EQ(isenta->outro, Valor::deTexto(u"25,50"));
  EXPECT_EQ(m_leitor->Isenta(QStringLiteral("1708")), nullptr);

  // Abroad: dated payments in their months; the undated one's tax in the total only.
  const L::LinhaExterior* exterior = m_leitor->Exterior(QStringLiteral("0473"));
  ASSERT_NE(exterior, nullptr);
  EXPECT_EQ(exterior->rendimento[2], Valor::deTexto(u"1000"));
  EXPECT_EQ(exterior->rendimento[3], Valor::deTexto(u"400"));
  EXPECT_EQ(exterior->totalRendimento, Valor::deTexto(u"1400"));
  EXPECT_EQ(exterior->totalImposto, Valor::deTexto(u"240"));

  ASSERT_EQ(m_leitor->Rra().size(), 2u);
  EXPECT_EQ(m_leitor->Rra()[0].tipo, QStringLiteral("1"));
  EXPECT_EQ(m_leitor->Rra()[0].series[6][0], Valor::deTexto(u"4"));

  const L::Advogado* advogado = m_leitor->AdvogadoDe(kProcessoLongo);
  ASSERT_NE(advogado, nullptr);
  EXPECT_EQ(advogado->nome, QStringLiteral("JOAO ADVOGADO"));
  EXPECT_EQ(m_leitor->AdvogadoDe(QStringLiteral("99999")), nullptr);

  EXPECT_EQ(m_leitor->Resumo(QStringLiteral("0561")), QStringLiteral("Rendimentos do trabalho assalariado"));
  EXPECT_TRUE(m_leitor->Resumo(QStringLiteral("9999")).isEmpty());
}

TEST_F(MonthlyTotalReader, StartsOverAfterReinicia) {
  const QString primeira = Chaves(Linhas());
  m_leitor->Reinicia();
  EXPECT_EQ(Chaves(Linhas()), primeira);
}
