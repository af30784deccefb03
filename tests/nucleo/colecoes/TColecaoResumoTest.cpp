/*
 * Tests how summaries of totals per source are stored in and loaded from RESUMOS, how the general
 * summary adds the sources up, and how the summaries are recomputed from stored lines. The fixture
 * writes rows straight into TOLV_ITENS, JUDICIAIS and the other tables through its own committed
 * connections, so each test sees the collection only through the database. Expected totals come
 * from two places: feeding each line to TResumo::AtualizaComItem, or SQL sums in
 * Recalculation::Esperado. Amounts are compared as internal ten-thousandth values, so any rounding
 * in storing or summing makes a test fail.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/modelo/RecalculoResumo.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Compensacao.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "nucleo/valores/SubJudice.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_colecao_resumo_testes {

namespace {

using namespace declaracao_teste;

// Column suffixes of the monthly series: index m-1 holds month m and index 12 the thirteenth
// entry. Every series column is a prefix plus one of these.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// Builds a value from text with a comma before the decimals and dots between thousands, as in
// R("1.100,00") for 1100.
Valor R(const char* texto) { return Valor::deTexto(QString::fromLatin1(texto)); }

// A beneficiary line with its series and the source it belongs to.
struct Linha {
  // Key of the FONTES row the line is stored under. Here 1 is the declarant's own source, the one
  // mapped to m_tolv.GetResumo().
  int fonte = 1;
  // Stored as T/F in DEDUCAO_ESPECIALIZADA and passed to the summary view. The tests call
  // SomaDeducoes on a line only when this is set.
  bool especializada = true;
  // When set, TEM_SUBJUDICE becomes 1 and Insere also writes a JUDICIAIS row with the sub judice
  // and compensation series.
  bool judicial = false;
  TRendimentosTributaveis tributaveis;
  TSubJudice subJudice;
  TCompensacao compensacao;

  // The series are passed by address, so this Linha must stay alive and in place for as long as
  // the returned view is used.
  TResumo::Linha Visao(const QString& chave) {
    return {chave, 2, especializada, QStringLiteral("2013"), &tributaveis, &compensacao, &subJudice};
  }
};

// Fixture on ComDeclaracao, with helpers that write to the declaration's database outside the
// collection under test.
class SummaryCollection : public ComDeclaracao {
 protected:
  // Runs statements on the declaration's database through a connection of its own, committed.
  void Roda(const QString& sql) {
    // The statements are committed before returning, so a later read by the collection finds them.
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    bd::Script(t).executa(sql);
    t.commit();
  }

  // Stores a line straight into its tables: the lines collection's procedures are not needed
  // to check what the summaries make of the stored rows.
  void Insere(bd::Transacao& t, int chave, Linha& l) {
    using RT = TRendimentosTributaveis;
    // Eight taxable series of 13 month columns each, so the TOLV_ITENS insert has 7 key columns
    // plus 104 series columns.
    const std::vector<std::pair<const char*, const TSerieMensal*>> linha = {
        {"VL_RENDIME_", &l.tributaveis.GetSerie(RT::kRendimento)},
        {"VL_DEDUCAO_", &l.tributaveis.GetSerie(RT::kDeducao)},
        {"VL_DEDUCAO_PO_", &l.tributaveis.GetSerie(RT::kDeducaoPO)},
        {"VL_DEDUCAO_PP_", &l.tributaveis.GetSerie(RT::kDeducaoPP)},
        {"VL_DEDUCAO_DP_", &l.tributaveis.GetSerie(RT::kDeducaoDP)},
        {"VL_DEDUCAO_PA_", &l.tributaveis.GetSerie(RT::kDeducaoPA)},
        {"VL_RETIDO_", &l.tributaveis.GetSerie(RT::kRetido)},
        {"VL_MOLESTIA_", &l.tributaveis.GetSerie(RT::kMolestia)}};
    InsereSeries(t, "TOLV_ITENS",
                 {{"TOLV_ITEM_DK", chave},
                  {"E_FONTE_DK", l.fonte},
                  {"TRIB_TRIBU", "0561"},
                  {"E_IN_PF_PJ", "1"},
                  {"E_NR_PF_PJ", QString::number(100000000 + chave)},
                  {"DEDUCAO_ESPECIALIZADA", l.especializada ? "T" : "F"},
                  {"TEM_SUBJUDICE", l.judicial ? 1 : 0}},
                 linha);
    // Lines without the judicial flag get no JUDICIAIS row, matching the TEM_SUBJUDICE of 0 just
    // stored.
    if (!l.judicial) return;
    // The sub judice amounts, the deposits and both compensation series: 1 key column plus 130
    // month columns.
    const std::vector<std::pair<const char*, const TSerieMensal*>> judicial = {
        {"VL_RENDIME_", &l.subJudice.GetSerie(RT::kRendimento)},
        {"VL_DEDUCAO_", &l.subJudice.GetSerie(RT::kDeducao)},
        {"VL_DEDUCAO_PO_", &l.subJudice.GetSerie(RT::kDeducaoPO)},
        {"VL_DEDUCAO_PP_", &l.subJudice.GetSerie(RT::kDeducaoPP)},
        {"VL_DEDUCAO_DP_", &l.subJudice.GetSerie(RT::kDeducaoDP)},
        {"VL_DEDUCAO_PA_", &l.subJudice.GetSerie(RT::kDeducaoPA)},
        {"VL_RETIDO_", &l.subJudice.GetSerie(RT::kRetido)},
        {"VL_DEPOSITO_", &l.subJudice.GetDepositos()},
        {"VL_ANOATUAL_", &l.compensacao.GetSerieAnoAtual()},
        {"VL_ANOANTERIOR_", &l.compensacao.GetSerieAnoAnterior()}};
    InsereSeries(t, "JUDICIAIS", {{"E_TOLV_ITEM_DK", chave}}, judicial);
  }

  // Builds one INSERT with a placeholder per column and binds values by position, starting at 1,
  // in the order the columns were listed: keys first, then each series' months JAN through DEZ and
  // 13.
  static void InsereSeries(bd::Transacao& t, const char* tabela,
                           const std::vector<std::pair<QString, bd::Dado>>& chaves,
                           const std::vector<std::pair<const char*, const TSerieMensal*>>& series) {
    QStringList colunas;
    std::vector<bd::Dado> valores;
    for (const auto& [coluna, valor] : chaves) {
      colunas << coluna;
      valores.push_back(valor);
    }
    for (const auto& [prefixo, serie] : series)
      for (int m = 1; m <= 13; ++m) {
        colunas << QString::fromLatin1(prefixo) + QString::fromLatin1(kMeses[m - 1]);
        // Each month is bound as its raw ten-thousandths, so the stored amount equals the
        // in-memory value exactly.
        valores.emplace_back(bd::DezMilesimos{serie->Mes(m).GetValorInterno().dezMilesimos()});
      }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    bd::Consulta insere(t, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QString::fromLatin1(tabela), colunas.join(", "), marcas.join(", ")));
    for (size_t i = 0; i < valores.size(); ++i) insere.param(int(i) + 1, valores[i]);
    insere.executa();
  }
};

// Saves the declarant's summary with every total set and reads it into a fresh summary. A second
// save must update the single row rather than add one.
TEST_F(SummaryCollection, StoresAndLoadsTheTotalsOfASource) {
  TColecaoResumo& resumos = m_tolv.GetColecaoResumo();
  EXPECT_TRUE(resumos.Vazia());
  TResumo& proprio = m_tolv.GetResumo();
  proprio.Zera();
  for (int t = 0; t < TResumo::kTotais; ++t)
    proprio.GetTotal(TResumo::Total(t))
        .SetValorMonetario(t == 0 ? Valor::deReais(3) : Valor::deDezMilesimos(t * 123457 - 600000));
  resumos.GravaResumo(proprio);
  EXPECT_EQ(resumos.GetTotal(), 1);

  TResumo lido(&m_tolv);
  resumos.CarregaResumo(lido);
  EXPECT_EQ(lido.GetOk(), 1);
  for (int t = 0; t < TResumo::kTotais; ++t)
    EXPECT_EQ(lido.GetTotal(TResumo::Total(t)).GetValorInterno(), proprio.GetTotal(TResumo::Total(t)).GetValorInterno())
        << t;

  // A second save replaces the row.
  proprio.GetTotRend().SetValorMonetario(R("1,2345"));
  // Clearing the mark must be stored too: the reload below expects 0.
  proprio.SetOk(0);
  resumos.GravaResumo(proprio);
  resumos.CarregaResumo(lido);
  EXPECT_EQ(lido.GetTotRend().GetValorInterno(), R("1,2345"));
  EXPECT_EQ(lido.GetOk(), 0);
  EXPECT_EQ(resumos.GetTotal(), 1);
  // Nothing may have been recorded by m_caixa during the saves and loads.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// Loading leaves a summary untouched when its source has no row, and saving is skipped when the
// owner has no key.
TEST_F(SummaryCollection, ASourceWithoutRowOrKeyIsLeftAlone) {
  TColecaoResumo& resumos = m_tolv.GetColecaoResumo();
  m_tolv.GetResumo().Zera();
  resumos.GravaResumo(m_tolv.GetResumo());

  Anexo semLinha(m_tolv, QStringLiteral("7"));
  semLinha.GetResumo().GetTotIrrf().SetValorMonetario(R("9,00"));
  // Source 7 has no RESUMOS row, so the value set just before must survive the load.
  resumos.CarregaResumo(semLinha.GetResumo());
  EXPECT_EQ(semLinha.GetResumo().GetTotIrrf().GetValorInterno(), R("9,00"));

  // An annex not stored yet is not written.
  Anexo novo(m_tolv, {});
  novo.GetResumo().GetTotIrrf().SetValorMonetario(R("5,00"));
  resumos.GravaResumo(novo.GetResumo());
  // Only the declarant's row saved above is counted; the keyless annex added none.
  EXPECT_EQ(resumos.Reconta(), 1);
  EXPECT_FALSE(resumos.LocalizaResumo(novo.GetResumo()));
}

// Each load reads the source's row as it is stored now, whatever rows were read before.
TEST_F(SummaryCollection, LoadsTheRowOfTheSourceAsStoredNow) {
  Roda(QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (2, 3, 200.25, 1);"
                      "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (3, 1, 7, 1);"));
  TColecaoResumo& resumos = m_tolv.GetColecaoResumo();
  Anexo dois(m_tolv, QStringLiteral("2"));
  resumos.CarregaResumo(dois.GetResumo());
  EXPECT_EQ(dois.GetResumo().GetTotRend().GetValorInterno(), R("200,25"));
  // Changed through another connection between two loads. The second load must see 50 and mark 0,
  // so nothing is kept from the first read.
  Roda(QStringLiteral("UPDATE RESUMOS SET TOT_REND = 50, OK = 0 WHERE E_FONTE_DK = 2;"));
  resumos.CarregaResumo(dois.GetResumo());
  EXPECT_EQ(dois.GetResumo().GetTotRend().GetValorInterno(), R("50,00"));
  EXPECT_EQ(dois.GetResumo().GetOk(), 0);
  Anexo tres(m_tolv, QStringLiteral("3"));
  resumos.CarregaResumo(tres.GetResumo());
  EXPECT_EQ(tres.GetResumo().GetTotRend().GetValorInterno(), R("7,00"));
}

// Loads the declarant's summary and the general one, first without annexes and then with them.
TEST_F(SummaryCollection, OpeningADeclarationLoadsItsSummaries) {
  Roda(
      QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (1, 2, 100.5, 1);"
                     "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (2, 3, 200.25, 1);"
                     "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (3, 1, 0.0001, 0);"));
  m_tolv.CarregaResumos();
  // Without annexes the general summary takes only source 1: 100.5 of income and 2 beneficiaries.
  EXPECT_EQ(m_tolv.GetResumo().GetTotRend().GetValorInterno(), R("100,50"));
  EXPECT_EQ(m_tolv.GetResumoGeral().GetTotRend().GetValorInterno(), R("100,50"));
  EXPECT_EQ(m_tolv.GetResumoGeral().GetTotBenef().GetValorInterno(), Valor::deReais(2));

  // With annexes the general summary is the total of every source, up to date only when all are.
  m_tolv.SetInAdmFC(1);
  // After SetInAdmFC(1) the general totals add all three rows: 100.5 + 200.25 + 0.0001 = 300.7501
  // of income and 2 + 3 + 1 = 6 beneficiaries. Source 3's OK of 0 makes the general mark 0.
  m_tolv.CarregaResumos();
  EXPECT_EQ(m_tolv.GetResumo().GetTotRend().GetValorInterno(), R("100,50"));
  EXPECT_EQ(m_tolv.GetResumoGeral().GetTotRend().GetValorInterno(), R("300,7501"));
  EXPECT_EQ(m_tolv.GetResumoGeral().GetTotBenef().GetValorInterno(), Valor::deReais(6));
  EXPECT_EQ(m_tolv.GetResumoGeral().GetOk(), 0);
  EXPECT_EQ(m_tolv.GetColecaoResumo().GetTotal(), 3);

  // A database failure of the run leaves the summaries as they are.
  FalhasBanco::DefineDeclaracao(true);
  // While FalhasBanco::DefineDeclaracao(true) is in force, the load must keep the 1,00 set here
  // rather than the stored 100,50.
  m_tolv.GetResumo().GetTotRend().SetValorMonetario(R("1,00"));
  m_tolv.GetColecaoResumo().CarregaResumo(m_tolv.GetResumo());
  EXPECT_EQ(m_tolv.GetResumo().GetTotRend().GetValorInterno(), R("1,00"));
}

// Builds 40 random lines over sources 1 to 3. After AtualizaResumos, the stored rows, the stored
// general total and TResumo::Calcula must all agree with summing the same lines one by one.
TEST_F(SummaryCollection, RecomputedFromTheDatabaseEqualsLineByLine) {
  // Lines of the declarant and of two annexes; a third annex has no line.
  Roda(
      QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (2, 0, '222222222222');"
                     "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (3, 1, '333');"
                     "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (4, 0, '444444444444');"));
  // A fixed seed, so every run builds the same lines.
  std::mt19937 gerador(2014);
  auto valor = [&gerador] {
    // Up to 99,999,999,999 ten-thousandths, just under ten million per month and series.
    return Valor::deDezMilesimos(std::uniform_int_distribution<int64_t>(0, 99'999'999'999)(gerador));
  };
  std::vector<std::unique_ptr<Linha>> linhas;
  for (int i = 0; i < 40; ++i) {
    auto l = std::make_unique<Linha>();
    // Spreads the 40 lines as 14 to source 1 (i = 0, 3, ..., 39) and 13 each to sources 2 and 3.
    // Source 4 gets none.
    l->fonte = 1 + i % 3;
    // Every fourth line, starting at i = 1, keeps no deductions of its own.
    l->especializada = i % 4 != 1;
    // The lines with i % 3 == 2 are exactly those of source 3, so that source has no judicial
    // rows.
    l->judicial = i % 3 != 2;
    using RT = TRendimentosTributaveis;
    for (int m = 1; m <= 13; ++m) {
      // A month of these series is filled only when gerador() % 3 is not zero, so some months stay
      // unset.
      for (auto s : {RT::kRendimento, RT::kMolestia, RT::kRetido, RT::kDeducaoPO, RT::kDeducaoPP, RT::kDeducaoDP,
                     RT::kDeducaoPA})
        if (gerador() % 3) l->tributaveis.GetSerie(s).Mes(m).SetValorMonetario(valor());
      // A line that keeps deductions of its own stores their sum; another one may hold anything.
      l->tributaveis.GetSerie(RT::kDeducao).Mes(m).SetValorMonetario(valor());
      // Only on lines with deductions of their own is the random total replaced by the sum of the
      // four kinds.
      if (l->especializada) l->tributaveis.SomaDeducoes();
      if (!l->judicial) continue;
      for (auto s : {RT::kRendimento, RT::kRetido, RT::kDeducaoPO, RT::kDeducaoPP, RT::kDeducaoDP, RT::kDeducaoPA})
        l->subJudice.GetSerie(s).Mes(m).SetValorMonetario(valor());
      l->subJudice.SomaDeducoes();
      l->subJudice.GetDeposito(m).SetValorMonetario(valor());
      l->compensacao.GetAnoAtual(m).SetValorMonetario(valor());
      l->compensacao.GetAnoAnterior(m).SetValorMonetario(valor());
    }
    linhas.push_back(std::move(l));
  }

  // Stored as they are: a line without deductions of its own keeps whatever total it had.
  {
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    int k = 0;
    // Keys run from 1 to 40 in the order of linhas, the same numbering the line-by-line pass below
    // uses.
    for (auto& l : linhas) Insere(t, ++k, *l);
    t.commit();
  }
  // Line by line, as the lines collection keeps them.
  Anexo fundo(m_tolv, QStringLiteral("2")), processo(m_tolv, QStringLiteral("3")), vazio(m_tolv, QStringLiteral("4"));
  // Source 4 is not in the map: it has no lines and is checked separately after the recomputation.
  std::map<int, TResumo*> porFonte = {{1, &m_tolv.GetResumo()}, {2, &fundo.GetResumo()}, {3, &processo.GetResumo()}};
  TResumo geral(&m_tolv);
  geral.Zera();
  for (auto& [fonte, resumo] : porFonte) resumo->Zera();
  int chave = 0;
  for (auto& l : linhas) {
    const QString k = QString::number(++chave);
    // Each line goes into its source's summary and into geral, so geral ends up as the sum over
    // every source.
    porFonte[l->fonte]->AtualizaComItem({}, l->Visao(k));
    geral.AtualizaComItem({}, l->Visao(k));
  }

  TColecaoResumo& resumos = m_tolv.GetColecaoResumo();
  // Recomputes and stores every source's row. That makes four rows, one of them for the lineless
  // source 4.
  resumos.AtualizaResumos();
  EXPECT_EQ(resumos.GetTotal(), 4);
  for (auto& [fonte, esperado] : porFonte) {
    // A fresh summary with the same owner reads the stored row, so the comparison is against the
    // database, not the objects above.
    TResumo lido(esperado->GetDono());
    resumos.CarregaResumo(lido);
    EXPECT_EQ(lido.GetOk(), 1);
    for (int t = 0; t < TResumo::kTotais; ++t)
      EXPECT_EQ(lido.GetTotal(TResumo::Total(t)).GetValorInterno(),
                esperado->GetTotal(TResumo::Total(t)).GetValorInterno())
          << "fonte " << fonte << ' ' << TResumo::NomeColuna(TResumo::Total(t));
  }
  TResumo doVazio(&vazio);
  doVazio.GetTotRend().SetValorMonetario(R("1,00"));
  resumos.CarregaResumo(doVazio);
  // The stored row of a source without lines holds zeros and is marked up to date, replacing the
  // 1,00 set just before.
  EXPECT_TRUE(doVazio.GetTotRend().GetValorInterno().ehZero());
  EXPECT_EQ(doVazio.GetOk(), 1);

  TResumo total(&m_tolv);
  // The stored general total must equal geral, the line-by-line sum over all sources.
  resumos.CarregaResumoTotal(total);
  for (int t = 0; t < TResumo::kTotais; ++t)
    EXPECT_EQ(total.GetTotal(TResumo::Total(t)).GetValorInterno(), geral.GetTotal(TResumo::Total(t)).GetValorInterno())
        << TResumo::NomeColuna(TResumo::Total(t));

  // The direct sums over the whole database agree as well.
  TResumo calculado(&m_tolv);
  calculado.Zera();
  // Calcula sums over the whole database directly. Only the nine amount totals are compared with
  // geral.
  calculado.Calcula(*TColecao::GetBancoDeclaracao());
  for (auto t : {TResumo::kTotRend, TResumo::kTotDed, TResumo::kTotIrrf, TResumo::kTotAnoAtu, TResumo::kTotAnoAnt,
                 TResumo::kTotRendSubjud, TResumo::kTotDedSubjud, TResumo::kTotIrrfSubjud, TResumo::kTotDepSubjud})
    EXPECT_EQ(calculado.GetTotal(t).GetValorInterno(), geral.GetTotal(t).GetValorInterno()) << TResumo::NomeColuna(t);
  // Calcula leaves the beneficiary count as it was, here the zero set by Zera.
  EXPECT_TRUE(calculado.GetTotBenef().GetValorInterno().ehZero());
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// Checks Calcula's sums for one line with exempt amounts, two remittance amounts and a health plan
// with two holders and one dependant.
TEST_F(SummaryCollection, CalculaSumsExemptIncomeAbroadAndHealthPlans) {
  Roda(QStringLiteral(
      "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN, "
      "VL_RENDIME_13, VL_DEDUCAO_PO_FEV, VL_DEDUCAO_PA_13, VL_DEDUCAO_JAN, VL_RETIDO_DEZ, VL_MOLESTIA_MAR, "
      "VL_MOLESTIA_13) VALUES (1, 1, '0561', '1', '111444777', 1000, 100, 10, 5, 999, 7.5, 20, 2);"
      "INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_JAN, VL_RIP65_13, VL_DAC_FEV, VL_PDV_MAR, VL_AP_ABR, "
      "VL_BOLSA_13, VL_COPA_DEZ, VL_COPA_13, VL_ANUAL_OUTRO, VL_ANUAL_LUCDIV, VL_ANUAL_TITSOC) "
      "VALUES (1, 1, 2, 3, 4, 5, 6, 7, 1000, 8, 9, 10);"
      "INSERT INTO TB_REMESSA (TREM_ID) VALUES (1);"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 1, 500.01, "
      "75);"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (2, 1, 0.99, 1);"
      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '114447770001');"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (1, 1, '111444777', 300);"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (2, 1, '222333444', 0.5);"
      "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_VL_PAGO) VALUES (1, 1, 'FILHO', 120);"));
  m_tolv.GetColecaoResumo();
  TResumo r(&m_tolv);
  r.Zera();
  r.GetTotBenef().SetValorMonetario(Valor::deReais(8));
  // Exempt income expected below is 3 + 3 + 4 + 5 + 6 + 7 from the series, 8 + 9 + 10 of annual
  // amounts and 20 + 2 of serious illness, 77 in all. The cup's thirteenth of 1000 does not count.
  r.Calcula(*TColecao::GetBancoDeclaracao());
  // Income is 1000 in January plus 100 in the thirteenth.
  EXPECT_EQ(r.GetTotRend().GetValorInterno(), R("1.100,00"));
  // The four deductions, not the line's own total.
  EXPECT_EQ(r.GetTotDed().GetValorInterno(), R("15,00"));
  EXPECT_EQ(r.GetTotIrrf().GetValorInterno(), R("7,50"));
  // Exempt series (the cup's without its thirteenth), annual amounts, serious illness.
  EXPECT_EQ(r.GetIsentos().GetValorInterno(), R("77,00"));
  // Remittances add 500.01 + 0.99 = 501, and their withholding 75 + 1 = 76.
  EXPECT_EQ(r.GetRemessa().GetValorInterno(), R("501,00"));
  EXPECT_EQ(r.GetRetidoRemessa().GetValorInterno(), R("76,00"));
  EXPECT_EQ(r.GetQtdeOperadoras().GetValor(), "1");
  EXPECT_EQ(r.GetQtdeTitulares().GetValor(), "2");
  EXPECT_EQ(r.GetQtdeDependentes().GetValor(), "1");
  // The holders paid 300 + 0.5. The dependant's 120 is counted on its own.
  EXPECT_EQ(r.GetValorTitulares().GetValorInterno(), R("300,50"));
  EXPECT_EQ(r.GetValorDependentes().GetValorInterno(), R("120,00"));
  EXPECT_TRUE(r.GetTotDepSubjud().GetValorInterno().ehZero());
  // The beneficiary count of 8 set before Calcula comes out unchanged.
  EXPECT_EQ(r.GetTotBenef().GetValorInterno(), Valor::deReais(8));
}

// Lines of the declarant, of a fund and of a process, some with judicial and exempt child rows,
// stored with deductions equal to the sum of their four kinds; RESUMOS holds stale rows marked
// out of date.
class Recalculation : public SummaryCollection {
 protected:
  // Stores lines i = 1 to 30. Lines with i % 3 == 0 go to source 1, with 1 to source 2 and with 2
  // to source 3, ten each. Even lines are judicial, and source 1's lines also get an ISENTOS row.
  // Stale rows exist for sources 1, 2 and 4 but none for 3.
  void SetUp() override {
    SummaryCollection::SetUp();
    Roda(QStringLiteral(
        "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (2, 0, '2', '222222222222', 'FUNDO');"
        "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (3, 1, '3', '00012345620134010001', 'PROCESSO');"
        "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (4, 0, '2', '444444444444', 'SEM LINHAS');"
        "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (1, 99, 1.5, 0);"
        "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (2, 98, 2.5, 0);"
        "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (4, 97, 3.5, 0);"));
    std::mt19937 gerador(1125);
    auto valor = [&gerador] {
      // Up to 9,999,999,999,999 ten-thousandths, about a billion per month. Thirty lines of 13
      // months still sum well inside int64_t.
      return Valor::deDezMilesimos(std::uniform_int_distribution<int64_t>(0, 9'999'999'999'999)(gerador));
    };
    using RT = TRendimentosTributaveis;
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    for (int i = 1; i <= 30; ++i) {
      Linha l;
      l.fonte = 1 + i % 3;
      l.judicial = i % 2 == 0;
      for (int m = 1; m <= 13; ++m) {
        for (auto s : {RT::kRendimento, RT::kRetido, RT::kDeducaoPO, RT::kDeducaoPP, RT::kDeducaoDP, RT::kDeducaoPA})
          if (gerador() % 4) l.tributaveis.GetSerie(s).Mes(m).SetValorMonetario(valor());
        // Every line here keeps its own deductions, since especializada stays true. So its stored
        // VL_DEDUCAO_ equals the four kinds, which lets Esperado sum that column.
        l.tributaveis.SomaDeducoes();
        if (!l.judicial) continue;
        for (auto s : {RT::kRendimento, RT::kRetido, RT::kDeducaoPO, RT::kDeducaoPA})
          l.subJudice.GetSerie(s).Mes(m).SetValorMonetario(valor());
        l.subJudice.SomaDeducoes();
        l.subJudice.GetDeposito(m).SetValorMonetario(valor());
        l.compensacao.GetAnoAtual(m).SetValorMonetario(valor());
        l.compensacao.GetAnoAnterior(m).SetValorMonetario(valor());
      }
      Insere(t, i, l);
      if (i % 3 == 0) {
        bd::Consulta isento(t, QStringLiteral("INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_JAN, VL_ANUAL_OUTRO) "
                                              "VALUES (?, 123.4567, 89)"));
        isento.param(1, i);
        isento.executa();
        // Each ISENTOS row is also flagged on its line through TEM_ISENTO.
        bd::Consulta marca(t, QStringLiteral("UPDATE TOLV_ITENS SET TEM_ISENTO = 1 WHERE TOLV_ITEM_DK = ?"));
        marca.param(1, i);
        marca.executa();
      }
    }
    t.commit();
    // These settings apply to the CarregaResumos call that ends the setup. Its loaded state is
    // what the tests start from.
    m_tolv.SetTolvDK(QStringLiteral("1"));
    m_tolv.SetFonteDK(QStringLiteral("1"));
    m_tolv.SetInAdmFC(1);
    m_tolv.SetInAdvogado(1);
    m_tolv.CarregaResumos();
  }

  // The totals of the sources' stored rows (all of them when `fonte` is 0), summed by the
  // database.
  std::array<int64_t, TResumo::kTotais> Esperado(int fonte) {
    // Builds SUM(COALESCE(xJAN, 0) + ... + COALESCE(x13, 0)) for a column prefix x, so an unset
    // month adds zero instead of making the whole line's sum NULL.
    auto meses = [](const char* serie) {
      QStringList m;
      for (const char* mes : kMeses) m << QStringLiteral("COALESCE(%1%2, 0)").arg(QLatin1String(serie), QLatin1String(mes));
      return QStringLiteral("SUM(") + m.join(" + ") + u')';
    };
    // Both queries end with this filter. The judicial sums are therefore limited by the source of
    // the joined line.
    const QString filtro = fonte ? QStringLiteral(" WHERE I.E_FONTE_DK = %1").arg(fonte) : QString();
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    bd::Consulta linhas(t, QStringLiteral("SELECT COUNT(*), %1, %2, %3 FROM TOLV_ITENS I%4")
                               .arg(meses("I.VL_RENDIME_"), meses("I.VL_DEDUCAO_"), meses("I.VL_RETIDO_"), filtro));
    bd::Consulta judiciais(t, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM JUDICIAIS J "
                                             "JOIN TOLV_ITENS I ON I.TOLV_ITEM_DK = J.E_TOLV_ITEM_DK%7")
                                  .arg(meses("J.VL_ANOATUAL_"), meses("J.VL_ANOANTERIOR_"), meses("J.VL_RENDIME_"),
                                       meses("J.VL_DEDUCAO_"), meses("J.VL_RETIDO_"), meses("J.VL_DEPOSITO_"), filtro));
    linhas.abre();
    judiciais.abre();
    std::array<int64_t, TResumo::kTotais> e{};
    // The line count is scaled by 10000 to match the ten-thousandths of the other totals: 10 lines
    // give 100000.
    e[TResumo::kTotBenef] = linhas.campo(1).inteiro64() * 10000;
    // Takes the three totals from kTotRend on to be income, deductions and withheld, in the order
    // of the select's columns.
    for (int i = 0; i < 3; ++i) e[size_t(TResumo::kTotRend + i)] = linhas.campo(2 + i).dezMilesimos();
    // Likewise the six totals from kTotAnoAtu take current year, previous year, income,
    // deductions, withheld and deposits, in that order. Every other total stays 0.
    for (int i = 0; i < 6; ++i) e[size_t(TResumo::kTotAnoAtu + i)] = judiciais.campo(1 + i).dezMilesimos();
    return e;
  }

  // Flattens a summary to raw ten-thousandths, so whole summaries compare with one EXPECT_EQ.
  static std::array<int64_t, TResumo::kTotais> Totais(const TResumo& r) {
    std::array<int64_t, TResumo::kTotais> v{};
    for (int i = 0; i < TResumo::kTotais; ++i) v[size_t(i)] = r.GetTotal(TResumo::Total(i)).GetValorInterno().dezMilesimos();
    return v;
  }

  // The stored row of a source, as the database has it: its totals and its mark.
  std::pair<std::array<int64_t, TResumo::kTotais>, int> Gravado(const QString& fonte) {
    // A throwaway owner with the source's key, so the row is read from the database and no loaded
    // summary is touched.
    Anexo dono(m_tolv, fonte);
    TResumo lido(&dono);
    m_tolv.GetColecaoResumo().CarregaResumo(lido);
    return {Totais(lido), lido.GetOk()};
  }
};

// Runs a full recomputation and checks the in-memory summaries and every stored row against the
// database sums.
TEST_F(Recalculation, TotalsEqualTheStoredAmountsOfEverySource) {
  RecalculoResumo recalculo(m_tolv);
  int chamadas = 0, ultima = 0;
  // The callback receives the number of lines processed so far, and the last one must be all 30.
  recalculo.DefineProgresso([&](int linhas) { ++chamadas, ultima = linhas; }, 0);
  EXPECT_EQ(recalculo.TotalLinhas(), 30);
  ASSERT_TRUE(recalculo.Executa());
  EXPECT_EQ(ultima, 30);
  EXPECT_GE(chamadas, 1);

  EXPECT_EQ(Totais(m_tolv.GetResumo()), Esperado(1));
  EXPECT_EQ(m_tolv.GetResumo().GetOk(), 1);
  EXPECT_EQ(Totais(m_tolv.GetResumoGeral()), Esperado(0));
  EXPECT_EQ(m_tolv.GetResumoGeral().GetOk(), 1);
  // There are judicial lines, so the general summary reports them.
  EXPECT_EQ(m_tolv.GetResumoGeral().GetJudicial(), 1);
  for (int fonte : {1, 2, 3}) {
    const auto [totais, ok] = Gravado(QString::number(fonte));
    EXPECT_EQ(totais, Esperado(fonte)) << "fonte " << fonte;
    EXPECT_EQ(ok, 1) << "fonte " << fonte;
  }
  // A source without lines is stored as zeros, up to date.
  const auto [vazio, okVazio] = Gravado(QStringLiteral("4"));
  // Source 4 had a stale row with 97 beneficiaries and 3.5 of income. After the run every total is
  // 0.
  EXPECT_EQ(vazio, (std::array<int64_t, TResumo::kTotais>{}));
  EXPECT_EQ(okVazio, 1);

  // Opening the declaration again finds the same totals, up to date.
  m_tolv.CarregaResumos();
  // Reloaded from RESUMOS, the general summary still matches, so the run stored what it computed.
  EXPECT_EQ(Totais(m_tolv.GetResumoGeral()), Esperado(0));
  EXPECT_EQ(m_tolv.GetResumoGeral().GetOk(), 1);
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// Cancels the recomputation at two points and checks that neither the summaries in memory nor
// RESUMOS change.
TEST_F(Recalculation, ACancelHalfWayChangesNothing) {
  // Snapshots of the stale state loaded by SetUp, including the out-of-date marks.
  const auto geralAntes = Totais(m_tolv.GetResumoGeral());
  const auto proprioAntes = Totais(m_tolv.GetResumo());
  ASSERT_EQ(m_tolv.GetResumoGeral().GetOk(), 0);
  std::map<int, std::pair<std::array<int64_t, TResumo::kTotais>, int>> gravados;
  // Source 3 has no stored row to compare. The row count below shows that none was added for it.
  for (int fonte : {1, 2, 4}) gravados[fonte] = Gravado(QString::number(fonte));

  // Cancelled in the declarant's lines, and in the last annex's.
  for (int cancelaEm : {5, 29}) {
    RecalculoResumo recalculo(m_tolv);
    recalculo.DefineProgresso(
        [&](int linhas) {
          // Cancels from inside the callback once the given number of lines has been processed.
          if (linhas == cancelaEm) recalculo.Cancela();
        },
        0);
    EXPECT_FALSE(recalculo.Executa()) << cancelaEm;
    EXPECT_TRUE(recalculo.Cancelado());
    EXPECT_EQ(Totais(m_tolv.GetResumoGeral()), geralAntes);
    EXPECT_EQ(Totais(m_tolv.GetResumo()), proprioAntes);
    EXPECT_EQ(m_tolv.GetResumoGeral().GetOk(), 0);
    EXPECT_EQ(m_tolv.GetResumo().GetOk(), 0);
    for (const auto& [fonte, gravado] : gravados) EXPECT_EQ(Gravado(QString::number(fonte)), gravado) << fonte;
    // Still the three stale rows: the cancelled run added no row for source 3.
    EXPECT_EQ(m_pasta.le(kBanco, QStringLiteral("SELECT COUNT(*) FROM RESUMOS")), QStringLiteral("3"));
  }
}

}  // namespace

}  // namespace t_colecao_resumo_testes
