/*
 * Tests the monthly total reader on the DeclaracaoTotais fixture. SetUp loads a
 * TFoRelatoTotalMensalCodigo2010 report, builds a LeituraTotalMensal from its Leitura and the
 * calendar year, and calls LeTabelas before any row is read. Rows then come one at a time from
 * Proxima. While a row is current, JudicialDaLinha and AdvogadoDaLinha give what belongs to it.
 * The by-code tables (Isenta, Exterior, Rra, Resumo) are asked for separately. The tests check the
 * row order and month series, the pairing of judicial rows and lawyers with their rows (also with
 * extra rows stored after SetUp), the tables, and Reinicia.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "DeclaracaoTotais.h"
#include "relatorios/LeituraTotalMensal.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace leitura_total_mensal_testes {

using namespace relatorios_teste;
using L = LeituraTotalMensal;

namespace {

// The rows and tables of the fixture's declaration, read on the report's own snapshot.
class MonthlyTotalReader : public DeclaracaoTotais {
 protected:
  // Order matters: the base SetUp first, then the report is loaded with the built declaration, and
  // LeTabelas runs once so the table lookups have something to find. m_tolv is kept so a test can
  // reload the same declaration after storing more rows.
  void SetUp() override {
    DeclaracaoTotais::SetUp();
    m_relatorio = std::make_unique<TFoRelatoTotalMensalCodigo2010>(Indice());
    m_tolv = &Monta();
    ASSERT_TRUE(m_relatorio->Carrega(*m_tolv));
    m_leitor = std::make_unique<L>(m_relatorio->Leitura(), m_relatorio->Tolv().GetAnoCalendario());
    m_leitor->LeTabelas();
  }
  // Drains the reader. One LinhaCodigo is reused and copied into the vector after each Proxima
  // that returns true.
  std::vector<L::LinhaCodigo> Linhas() {
    std::vector<L::LinhaCodigo> linhas;
    L::LinhaCodigo l;
    while (m_leitor->Proxima(l)) linhas.push_back(l);
    return linhas;
  }
  // A row's key is tipo, numero and codigo joined by colons, e.g. "0:114447770001:0561".
  static QString Chaves(const std::vector<L::LinhaCodigo>& linhas) {
    QStringList r;
    for (const L::LinhaCodigo& l : linhas) r << QString::number(l.tipo) + u':' + l.numero + u':' + l.codigo;
    return r.join(u' ');
  }

  TTolv* m_tolv = nullptr;
  std::unique_ptr<TFoRelatoTotalMensalCodigo2010> m_relatorio;
  std::unique_ptr<L> m_leitor;
};

}  // namespace

// Rows come by source kind first (0 declarant, 2 processes, 3 RRA, 4 abroad), then by number and
// code.
TEST_F(MonthlyTotalReader, RowsComeBySourceThenCodeWithTheirMonths) {
  const auto linhas = Linhas();
  EXPECT_EQ(Chaves(linhas), QStringLiteral("0:114447770001:0561 0:114447770001:1708 2:00012345620138260100:1895 "
                                           "2:77001:1895 3:RRA:1889 4:REMESSA:0473"));
  // Two people under 0561: January and February summed, the thirteenth apart.
  const L::Meses& rendimento = linhas[0].series[0];
  // Months are 0-based: index 0 is January, 1 February, and 12 the thirteenth.
  EXPECT_EQ(rendimento[0], Valor::deTexto(u"1500,10"));
  EXPECT_EQ(rendimento[1], Valor::deTexto(u"2000"));
  EXPECT_EQ(rendimento[12], Valor::deTexto(u"900"));
  EXPECT_EQ(linhas[1].pfPjAmbos, QStringLiteral("J"));
}

// What streams beside the rows, as each row is read: its judicial row and its process's lawyer.
struct AoLado {
  QString chave;
  // Filled with a copy of what JudicialDaLinha points to, so the value stays after the reader
  // moves to the next row.
  std::optional<L::LinhaJudicial> judicial;
  // The lawyer's nome and tipo joined by "/". It stays empty when AdvogadoDaLinha is null, and is
  // "/" when an entry exists with both parts empty.
  QString advogado;
};

// Both lookups are made right after each Proxima, while that row is current. Of the six rows, only
// 2 and 3, the two process rows, have a judicial row.
TEST_F(MonthlyTotalReader, EachSourceAndCodeFindsOnlyItsOwnJudicialRowAndLawyer) {
  std::vector<AoLado> lidos;
  L::LinhaCodigo l;
  while (m_leitor->Proxima(l)) {
    AoLado a{QString::number(l.tipo) + u':' + l.numero + u':' + l.codigo, {}, {}};
    if (m_leitor->JudicialDaLinha()) a.judicial = *m_leitor->JudicialDaLinha();
    if (m_leitor->AdvogadoDaLinha()) a.advogado = m_leitor->AdvogadoDaLinha()->nome + u'/' + m_leitor->AdvogadoDaLinha()->tipo;
    lidos.push_back(a);
  }
  ASSERT_EQ(lidos.size(), 6u);
  EXPECT_FALSE(lidos[0].judicial);
  ASSERT_TRUE(lidos[2].judicial);
  EXPECT_EQ(lidos[2].judicial->numero, kProcessoLongo);
  // series[8] is the series the mix test below sums as the current-year amount; index 2 is the
  // third month.
  EXPECT_EQ(lidos[2].judicial->series[8][2], Valor::deTexto(u"40"));
  EXPECT_EQ(lidos[2].judicial->series[0][2], Valor::deTexto(u"700"));
  EXPECT_EQ(lidos[2].advogado, QStringLiteral("JOAO ADVOGADO/1"));
  ASSERT_TRUE(lidos[3].judicial);
  EXPECT_EQ(lidos[3].judicial->series[8][3], Valor::deTexto(u"11"));
  EXPECT_TRUE(lidos[3].judicial->series[0][2].ehZero());
  // The second process has no lawyer; no other row has one.
  EXPECT_EQ(lidos[3].advogado, QStringLiteral("/"));
  // The declarant's two rows, the RRA row and the abroad row have neither a judicial row nor a
  // lawyer.
  for (size_t i : {0u, 1u, 4u, 5u}) {
    EXPECT_FALSE(lidos[i].judicial) << lidos[i].chave.toStdString();
    EXPECT_TRUE(lidos[i].advogado.isEmpty()) << lidos[i].chave.toStdString();
  }
}

// Sources and codes interleave: funds and processes under several codes, judicial rows for some
// of them only, one for a code of no row; each row finds its own.
TEST_F(MonthlyTotalReader, JudicialRowsFollowTheRowsWhateverTheMix) {
  // The rows are stored straight into the declaration's own database after SetUp has already read
  // it.
  const QString banco = m_relatorio->Tolv().GetNomeBancoDeclaracao();
  // The lambda pre-increments item, so the first stored item is 101. Each judicial row uses the
  // item just stored.
  int item = 100;
  QStringList sql{QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO)"
                                 " VALUES (4, '3', '5', 1, '1')"),
                  QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO)"
                                 " VALUES (5, '2', '114447770001', 'FUNDO', 0)")};
  // Stores one line of 10 in January for the given source and code. When judicial is not empty, it
  // also stores a judicial row for that item with judicial as its current-year January amount.
  const auto linha = [&](int fonte, const char* codigo, const QString& judicial) {
    sql << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ,"
                          " E_NR_PF_PJ, VL_RENDIME_JAN) VALUES (%1, %2, '%3', '1', '123456789', 10)")
               .arg(++item)
               .arg(fonte)
               .arg(QLatin1StringView(codigo));
    if (!judicial.isEmpty())
      sql << QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_ANOATUAL_JAN) VALUES (%1, %2)").arg(item).arg(judicial);
  };
  linha(4, "1895", QStringLiteral("1"));
  linha(4, "5928", QString());
  linha(4, "9999", QStringLiteral("2"));  // no such code: no row, its judicial row is passed over
  linha(5, "6800", QStringLiteral("3"));
  linha(1, "3208", QStringLiteral("4"));
  m_pasta.roda(banco, sql.join(QStringLiteral(";\n")));
  // A new snapshot sees the rows just stored.
  m_relatorio = std::make_unique<TFoRelatoTotalMensalCodigo2010>(Indice());
  // Reloads m_tolv, the declaration SetUp built, and rebuilds the reader and its tables the same
  // way SetUp did.
  ASSERT_TRUE(m_relatorio->Carrega(*m_tolv));
  m_leitor = std::make_unique<L>(m_relatorio->Leitura(), m_relatorio->Tolv().GetAnoCalendario());
  m_leitor->LeTabelas();
  QStringList achados;
  L::LinhaCodigo l;
  while (m_leitor->Proxima(l)) {
    // Rows without a judicial row are skipped. Every judicial row found must match its row on
    // tipo, number and code.
    const L::LinhaJudicial* j = m_leitor->JudicialDaLinha();
    if (!j) continue;
    EXPECT_EQ(std::tie(j->tipo, j->numero, j->codigo), std::tie(l.tipo, l.numero, l.codigo));
    Valor anoAtual;
    // Summing series[8] over its months gives the current-year total, formatted with two decimals:
    // the "1" stored for 1895 under source 4 comes out 1,00.
    for (const Valor& v : j->series[8]) anoAtual += v;
    achados << l.numero + u':' + l.codigo + u'=' + anoAtual.formata(2, true);
  }
  // 5928 has a row but no judicial row, and 9999 has a judicial row but no row, so neither shows.
  // The process numbers sort as text: "0001…" before "5" before "77001".
  EXPECT_EQ(achados.join(u' '), QStringLiteral("114447770001:3208=4,00 114447770001:6800=3,00 "
                                               "00012345620138260100:1895=40,00 5:1895=1,00 77001:1895=11,00"));
}

// The tables are keyed by code. A code without an entry gives nullptr (Isenta of 1708) or an empty
// summary (Resumo of 9999).
TEST_F(MonthlyTotalReader, TablesByCodeHoldTheExemptIncomeAbroadRraAndSummaries) {
  const L::LinhaIsenta* isenta = m_leitor->Isenta(QStringLiteral("0561"));
  ASSERT_NE(isenta, nullptr);
  EXPECT_EQ(isenta->series[0][0], Valor::deTexto(u"300"));
  EXPECT_EQ(isenta->outro, Valor::deTexto(u"25,50"));
  EXPECT_EQ(m_leitor->Isenta(QStringLiteral("1708")), nullptr);

  // Abroad: dated payments in their months; the undated one's tax in the total only.
  const L::LinhaExterior* exterior = m_leitor->Exterior(QStringLiteral("0473"));
  ASSERT_NE(exterior, nullptr);
  // Index 2 is March and 3 April: 1000 + 400 = 1400 in totalRendimento.
  EXPECT_EQ(exterior->rendimento[2], Valor::deTexto(u"1000"));
  EXPECT_EQ(exterior->rendimento[3], Valor::deTexto(u"400"));
  EXPECT_EQ(exterior->totalRendimento, Valor::deTexto(u"1400"));
  EXPECT_EQ(exterior->totalImposto, Valor::deTexto(u"240"));

  // Rra is a list rather than a by-code lookup: two entries here, the first of tipo "1" with 4 in
  // the first month of series[6].
  ASSERT_EQ(m_leitor->Rra().size(), 2u);
  EXPECT_EQ(m_leitor->Rra()[0].tipo, QStringLiteral("1"));
  EXPECT_EQ(m_leitor->Rra()[0].series[6][0], Valor::deTexto(u"4"));

  EXPECT_EQ(m_leitor->Resumo(QStringLiteral("0561")), QStringLiteral("Rendimentos do trabalho assalariado"));
  EXPECT_TRUE(m_leitor->Resumo(QStringLiteral("9999")).isEmpty());
}

// Reinicia runs without another LeTabelas, and the same row keys must come out again.
TEST_F(MonthlyTotalReader, StartsOverAfterReinicia) {
  const QString primeira = Chaves(Linhas());
  m_leitor->Reinicia();
  EXPECT_EQ(Chaves(Linhas()), primeira);
}

}  // namespace leitura_total_mensal_testes
