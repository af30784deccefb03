/*
 * Checks the collection that stores the declaration's annexes, funds and court processes, as rows
 * of FONTES with a RESUMOS row of totals, against a test database. Most tests seed it with
 * ComFundosEProcessos; as the expectations read it, key 1 is the declarant's own row, 2 and 3 are
 * funds, 4 and 5 are processes, and 2 and 4 have summaries. The list calls need an open list
 * first: the Abre... calls choose which rows and in what order, CarregaPrimeiro and CarregaProximo
 * fill a TAnexoFC, and NoFim turns true only after moving past the last row. Saves, deletes and
 * the lookups run straight on the database, and the tests check the stored rows with Coluna.
 * m_erros collects validation messages and m_caixa records dialog calls.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

#include "nucleo/AnexosTeste.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TResumo.h"
#include "plataforma/bd/Consulta.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_colecao_anexo_testes {

namespace {

// Adds nothing to anexos_teste::ComAnexos; the tests use its m_tolv, m_erros, m_caixa, Roda,
// Coluna and ComFundosEProcessos.
class AnnexCollection : public anexos_teste::ComAnexos {};
using anexos_teste::kNumeroFederal;
using anexos_teste::kNumeroTrabalho;

// A collection built on an unseeded database: loading the first annex clears whatever the caller
// put in it rather than leaving it untouched.
TEST_F(AnnexCollection, AnEmptyListClearsTheAnnexAndCountsNothing) {
  TColecaoAnexo colecao(m_tolv);
  TAnexoFC anexo(m_tolv);
  anexo.SetFonteDK(QStringLiteral("9"));
  anexo.GetIdentificacao().SetNi(QStringLiteral("12345678000195"));
  anexo.SetTipoProcesso(1);
  colecao.CarregaPrimeiro(anexo);
  EXPECT_TRUE(anexo.GetFonteDK().isEmpty());
  EXPECT_TRUE(anexo.GetContribuinte().GetNiDigitos().isEmpty());
  EXPECT_EQ(anexo.GetTipoProcesso(), TAnexoFC::kSemJustica);
  EXPECT_TRUE(colecao.NoInicio());
  EXPECT_TRUE(colecao.NoFim());
  // Kinds 0, 1 and 2 are each checked; the streamed kind names the one that fails.
  for (int tipo : {0, 1, 2}) EXPECT_EQ(colecao.ContaAnexos(tipo), 0) << tipo;
  EXPECT_EQ(colecao.ContaProcessos(), 0);
  anexo.SetFonteDK(QStringLiteral("2"));
  // Even with no funds stored, the position comes back as 1, not 0 or -1.
  EXPECT_EQ(colecao.PosicaoFundo(anexo), 1);
  EXPECT_EQ(colecao.FundoMesmaRaiz(QStringLiteral("12345678000195")), QStringLiteral("SemErro"));
  // None of these calls on an empty list may open a dialog.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// The default list puts funds first, by CNPJ, so CLUBE BETA (11.222.333) comes before FUNDO ALFA
// (12.345.678) even though its key is higher; the processes follow.
TEST_F(AnnexCollection, WalksTheAnnexesByKindAndNumberWithTheirLawyerCourtAndSummary) {
  ComFundosEProcessos();
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  // Two funds plus two processes; the declarant's row 1 is not one of them.
  EXPECT_EQ(colecao.GetTotal(), 4);
  // Built as a process, yet it loads funds too: each row sets the annex's identification kind (0
  // for a fund, 1 for a process).
  TAnexoFC anexo(m_tolv, TAnexoFC::kProcesso);

  colecao.CarregaPrimeiro(anexo);
  EXPECT_EQ(anexo.GetFonteDK(), QStringLiteral("3"));
  EXPECT_EQ(anexo.GetContribuinte().GetNiFormatado(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(anexo.GetContribuinte().GetNome().GetValor(), QStringLiteral("CLUBE BETA"));
  EXPECT_EQ(anexo.GetIdentificacao().GetTipoIdentificacao(), 0);
  // Source 3 has no RESUMOS row, so its total reads as zero.
  EXPECT_EQ(anexo.GetResumo().GetTotRend().GetValorInterno(), Valor());
  EXPECT_EQ(colecao.GetChaveAtual(), 3);

  colecao.CarregaProximo(anexo);
  EXPECT_EQ(anexo.GetFonteDK(), QStringLiteral("2"));
  EXPECT_EQ(anexo.GetResumo().GetTotRend().GetValorInterno(), Valor::deReais(100));

  colecao.CarregaProximo(anexo);
  EXPECT_EQ(anexo.GetFonteDK(), QStringLiteral("4"));
  EXPECT_EQ(anexo.GetContribuinte().GetNiDigitos(), kNumeroFederal);
  EXPECT_EQ(anexo.GetIdentificacao().GetTipoIdentificacao(), 1);
  EXPECT_EQ(anexo.GetTipoProcesso(), 0);
  EXPECT_EQ(anexo.GetAdvogado().GetNiFormatado(), QStringLiteral("98.765.432/0001-98"));
  EXPECT_EQ(anexo.GetAdvogado().GetNome().GetValor(), QStringLiteral("ESCRITORIO GAMA"));
  // 2505000 ten-thousandths is 250,50; other tests read the same total as 25050 hundredths from
  // the database.
  EXPECT_EQ(anexo.GetResumo().GetTotRend().GetValorInterno(), Valor::deDezMilesimos(2505000));

  colecao.CarregaProximo(anexo);
  EXPECT_EQ(anexo.GetFonteDK(), QStringLiteral("5"));
  EXPECT_EQ(anexo.GetTipoProcesso(), 1);
  EXPECT_EQ(anexo.GetAdvogado().GetNiFormatado(), QStringLiteral("529.982.247-25"));
  // A source without summary row shows zeros, not the previous annex's totals.
  EXPECT_EQ(anexo.GetResumo().GetTotRend().GetValorInterno(), Valor());
  // NoFim stays false while the last row is loaded and turns true only once the load moves past
  // it.
  EXPECT_FALSE(colecao.NoFim());
  colecao.CarregaProximo(anexo);
  EXPECT_TRUE(colecao.NoFim());

  // One kind at a time, and the reports' order.
  colecao.AbreAnexosTipo(TAnexoFC::kProcesso);
  // Restricted to processes, the list holds keys 4 and 5 alone.
  EXPECT_EQ(colecao.GetTotal(), 2);
  colecao.CarregaPrimeiro(anexo);
  EXPECT_EQ(anexo.GetFonteDK(), QStringLiteral("4"));
  // The summary recalculation's load: the lawyer's kind as stored, no summary read.
  colecao.CarregaProximoCompleto(anexo);
  EXPECT_EQ(anexo.GetFonteDK(), QStringLiteral("5"));
  EXPECT_EQ(anexo.GetAdvogado().GetTipo(), kNiCpf);
  // Still 250,50, the total of process 4 loaded before, since this load reads no summary.
  EXPECT_EQ(anexo.GetResumo().GetTotRend().GetValorInterno(), Valor::deDezMilesimos(2505000));
  // The report order gives the same sequence as the default list: 3, 2, 4, 5.
  colecao.AbreFontesImpressao();
  QStringList chaves;
  for (colecao.CarregaPrimeiro(anexo); !colecao.NoFim(); colecao.CarregaProximo(anexo)) chaves << anexo.GetFonteDK();
  EXPECT_EQ(chaves, QStringList({"3", "2", "4", "5"}));
  EXPECT_EQ(m_erros.GetQuantidade(), 0);
}

// Navigation goes by key, 2 then 3, unlike the list, which goes by CNPJ.
TEST_F(AnnexCollection, NavigatesFundsAndProcessesInKeyOrder) {
  ComFundosEProcessos();
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC fundo(m_tolv);
  colecao.NavegaFundo(fundo, QStringLiteral("PRI"));
  EXPECT_EQ(fundo.GetFonteDK(), QStringLiteral("2"));
  EXPECT_EQ(fundo.GetContribuinte().GetNiFormatado(), QStringLiteral("12.345.678/0001-95"));
  EXPECT_EQ(fundo.GetContribuinte().GetNome().GetValor(), QStringLiteral("FUNDO ALFA"));
  EXPECT_EQ(fundo.GetResumo().GetTotRend().GetValorInterno(), Valor::deReais(100));
  // Positions count from 1.
  EXPECT_EQ(colecao.PosicaoFundo(fundo), 1);
  colecao.NavegaFundo(fundo, QStringLiteral("NEXT"));
  EXPECT_EQ(fundo.GetFonteDK(), QStringLiteral("3"));
  EXPECT_EQ(colecao.PosicaoFundo(fundo), 2);
  colecao.NavegaFundo(fundo, QStringLiteral("NEXT"));  // none after the last: left as it was
  EXPECT_EQ(fundo.GetFonteDK(), QStringLiteral("3"));
  EXPECT_EQ(fundo.GetContribuinte().GetNome().GetValor(), QStringLiteral("CLUBE BETA"));
  // PREV from key 3 goes back to 2, and ULT goes to the highest key, 3.
  colecao.NavegaFundo(fundo, QStringLiteral("PREV"));
  EXPECT_EQ(fundo.GetFonteDK(), QStringLiteral("2"));
  colecao.NavegaFundo(fundo, QStringLiteral("ULT"));
  EXPECT_EQ(fundo.GetFonteDK(), QStringLiteral("3"));

  // A third process stored without court.
  Roda(QStringLiteral("INSERT INTO FONTES VALUES (6, '2', '99999999999999999', '', 1, NULL, NULL, NULL, '0');"));
  // Key 6 was inserted with a stored court of '0', which loads as kSemJustica below.
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  colecao.NavegaProcesso(processo, QStringLiteral("PRI"));
  EXPECT_EQ(processo.GetFonteDK(), QStringLiteral("4"));
  EXPECT_EQ(processo.GetContribuinte().GetNiDigitos(), kNumeroFederal);
  EXPECT_EQ(processo.GetTipoProcesso(), 0);
  EXPECT_EQ(processo.GetAdvogado().GetNome().GetValor(), QStringLiteral("ESCRITORIO GAMA"));
  colecao.NavegaProcesso(processo, QStringLiteral("NEXT"));
  EXPECT_EQ(processo.GetFonteDK(), QStringLiteral("5"));
  // Process 5 has court kind 1 and a CPF lawyer, formatted here with its check digits.
  EXPECT_EQ(processo.GetTipoProcesso(), 1);
  EXPECT_EQ(processo.GetAdvogado().GetNiFormatado(), QStringLiteral("529.982.247-25"));
  // Neither the court nor the lawyer of the process shown before stays.
  colecao.NavegaProcesso(processo, QStringLiteral("NEXT"));
  EXPECT_EQ(processo.GetFonteDK(), QStringLiteral("6"));
  EXPECT_EQ(processo.GetTipoProcesso(), TAnexoFC::kSemJustica);
  EXPECT_TRUE(processo.GetAdvogado().GetNiDigitos().isEmpty());
  // The lawyer's informed flag is reset too, not only its number.
  EXPECT_EQ(processo.GetAdvogado().GetInformado(), 0);
  colecao.NavegaProcesso(processo, QStringLiteral("PREV"));
  EXPECT_EQ(processo.GetFonteDK(), QStringLiteral("5"));
  colecao.NavegaProcesso(processo, QStringLiteral("ULT"));
  EXPECT_EQ(processo.GetFonteDK(), QStringLiteral("6"));
  EXPECT_EQ(m_erros.GetQuantidade(), 0);
}

// A process is found only when both its number and its court kind match.
TEST_F(AnnexCollection, FindsAProcessByNumberAndCourt) {
  ComFundosEProcessos();
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  processo.GetIdentificacao().SetNi(kNumeroTrabalho);
  processo.SetTipoProcesso(1);
  ASSERT_TRUE(colecao.BuscaProcesso(processo));
  EXPECT_EQ(processo.GetFonteDK(), QStringLiteral("5"));
  // The search also sets the annex's position, 1 for key 5.
  EXPECT_EQ(processo.GetPosicao(), 1);
  EXPECT_EQ(processo.GetAdvogado().GetNome().GetValor(), QStringLiteral("MARIA ADVOGADA"));

  TAnexoFC outro(m_tolv, TAnexoFC::kProcesso);
  outro.GetIdentificacao().SetNi(kNumeroTrabalho);
  outro.SetTipoProcesso(0);
  // The same number under court 0 is not stored, and the annex's key stays empty after the failed
  // search.
  EXPECT_FALSE(colecao.BuscaProcesso(outro));
  EXPECT_TRUE(outro.GetFonteDK().isEmpty());
  // Without court the search is for a process stored without court.
  outro.SetTipoProcesso(TAnexoFC::kSemJustica);
  EXPECT_FALSE(colecao.BuscaProcesso(outro));
}

// Names stored with characters the rules reject still load exactly as stored; the rule is reported
// through m_erros, never by refusing the row.
TEST_F(AnnexCollection, StoredNamesThatBreakTheRulesAreLoadedAndListed) {
  ComFundosEProcessos();
  Roda(QStringLiteral("UPDATE FONTES SET NM_NM_EMPR = 'FUNDO # ALFA' WHERE FONTE_DK = 2;"
                      "UPDATE FONTES SET NM_ADVOGADO = 'MARIA @ ADVOGADA' WHERE FONTE_DK = 5;"));
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC fundo(m_tolv);
  colecao.NavegaFundo(fundo, QStringLiteral("PRI"));
  EXPECT_EQ(fundo.GetContribuinte().GetNome().GetValor(), QStringLiteral("FUNDO # ALFA"));
  // Loading the fund named with '#' adds the invalid-characters message.
  EXPECT_TRUE(m_erros.ContemCodigo(Mensagens::kCaracteresInvalidosNomeOuEmpresa));

  m_erros.Limpa();
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  colecao.NavegaProcesso(processo, QStringLiteral("ULT"));
  EXPECT_EQ(processo.GetAdvogado().GetNome().GetValor(), QStringLiteral("MARIA @ ADVOGADA"));
  // After clearing, only the lawyer's '@' name gives a message: one message for one bad name.
  EXPECT_EQ(m_erros.GetQuantidade(), 1);

  processo.SetTipoProcesso(1);
  // Searching a process by its number and court succeeds despite its bad lawyer name.
  EXPECT_TRUE(colecao.BuscaProcesso(processo));
  colecao.AbreAnexos();
  TAnexoFC qualquer(m_tolv, TAnexoFC::kProcesso);
  // The loop body is empty; it only walks every row, and the last one loaded stays in the annex.
  for (colecao.CarregaPrimeiro(qualquer); !colecao.NoFim(); colecao.CarregaProximo(qualquer)) {
  }
  EXPECT_EQ(qualquer.GetFonteDK(), QStringLiteral("5"));
  // Neither the load nor the walk over bad names opens a dialog.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// Starts from an empty database: the first save inserts a key and a summary row with OK 1.
TEST_F(AnnexCollection, ANewFundIsInsertedOnceWithAZeroedSummary) {
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC fundo(m_tolv);
  fundo.GetIdentificacao().SetNi(QStringLiteral("12345678000195"));
  fundo.GetIdentificacao().GetNome().SetValor(QStringLiteral("FUNDO ALFA"));
  colecao.SalvaAnexo(fundo);
  ASSERT_FALSE(fundo.GetFonteDK().isEmpty());
  const QString chave = fundo.GetFonteDK();
  EXPECT_EQ(Coluna(QStringLiteral("SELECT OK FROM RESUMOS WHERE E_FONTE_DK = ") + chave), QStringList({"1"}));

  fundo.GetIdentificacao().GetNome().SetValor(QStringLiteral("FUNDO ALFA RENOMEADO"));
  // A second save of the same annex updates its row in place; the key does not change and no
  // second row appears.
  colecao.SalvaAnexo(fundo);
  EXPECT_EQ(fundo.GetFonteDK(), chave);
  EXPECT_EQ(Coluna(QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE FONTE_DK > 1")),
            QStringList({"FUNDO ALFA RENOMEADO"}));
  // The CNPJ 12345678000195 is stored without its check digits, as 123456780001. The lawyer number
  // is stored empty, not NULL (COALESCE gives ''), and a fund's TIPO_PROCESSO is 0.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT IN_PF_PJ || '|' || NR_PF_PJ || '|' || IN_TIPO || '|' || "
                                  "COALESCE(NR_ADVOGADO, 'nulo') || '|' || TIPO_PROCESSO FROM FONTES "
                                  "WHERE FONTE_DK > 1")),
            QStringList({"2|123456780001|0||0"}));
  // ContaAnexos(0) counts funds, and only the one just stored exists.
  EXPECT_EQ(colecao.ContaAnexos(0), 1);
}

TEST_F(AnnexCollection, AnAnnexWithoutKeyWhoseNumberIsStoredIsNeverStoredTwice) {
  ComFundosEProcessos();
  // The declarant is a person: its funds' rows carry "1", which the number lookup does not
  // expect, so only the database knows the fund is there.
  Roda(QStringLiteral("UPDATE FONTES SET IN_PF_PJ = '1' WHERE FONTE_DK = 2;"));
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC fundo(m_tolv);
  fundo.GetIdentificacao().SetNi(QStringLiteral("12345678000195"));
  fundo.GetIdentificacao().GetNome().SetValor(QStringLiteral("FUNDO ALFA"));
  // With IN_PF_PJ '1', the in-memory lookup by number misses the fund.
  EXPECT_FALSE(colecao.LocalizaAnexo(fundo));
  colecao.SalvaAnexo(fundo);
  // The save still reuses key 2 instead of inserting a duplicate; the database check catches what
  // the lookup missed.
  EXPECT_EQ(fundo.GetFonteDK(), QStringLiteral("2"));
  EXPECT_EQ(colecao.ContaAnexos(0), 2);
  // Its totals are kept.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT CAST(TOT_REND * 100 AS BIGINT) FROM RESUMOS WHERE E_FONTE_DK = 2")),
            QStringList({"10000"}));
}

// Saving a process whose number and court are already stored updates that row (key 4), replacing
// its lawyer.
TEST_F(AnnexCollection, AProcessIsStoredOncePerNumberAndCourt) {
  ComFundosEProcessos();
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC mesmo(m_tolv, TAnexoFC::kProcesso);
  mesmo.GetIdentificacao().SetNi(kNumeroFederal);
  mesmo.SetTipoProcesso(0);
  mesmo.GetAdvogado().SetNi(QStringLiteral("52998224725"));
  mesmo.GetAdvogado().GetNome().SetValor(QStringLiteral("NOVO ADVOGADO"));
  colecao.SalvaProcesso(mesmo);
  EXPECT_EQ(mesmo.GetFonteDK(), QStringLiteral("4"));
  EXPECT_EQ(colecao.ContaProcessos(), 2);
  // The lawyer's kind 1 (a person), the CPF without check digits (529982247) and the new name are
  // stored together.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT IN_PF_PJ_ADVOGADO || NR_ADVOGADO || NM_ADVOGADO FROM FONTES "
                                  "WHERE FONTE_DK = 4")),
            QStringList({"1529982247NOVO ADVOGADO"}));
  // 250,50 read as 25050 hundredths: the process's summary survives the update.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT CAST(TOT_REND * 100 AS BIGINT) FROM RESUMOS WHERE E_FONTE_DK = 4")),
            QStringList({"25050"}));

  // The same number under another court counts as a different process and gets new key 6.
  TAnexoFC outraJustica(m_tolv, TAnexoFC::kProcesso);
  outraJustica.GetIdentificacao().SetNi(kNumeroFederal);
  outraJustica.SetTipoProcesso(2);
  colecao.SalvaProcesso(outraJustica);
  EXPECT_EQ(outraJustica.GetFonteDK(), QStringLiteral("6"));
  EXPECT_EQ(outraJustica.GetTipoAnexo(), TAnexoFC::kProcesso);
  EXPECT_EQ(outraJustica.GetTipoProcesso(), 2);
  EXPECT_EQ(colecao.ContaProcessos(), 3);
  // "311" means TIPO_PROCESSO 3 (court kind 2 is stored plus one), IN_TIPO 1 for a process, and a
  // new summary row with OK 1.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT TIPO_PROCESSO || IN_TIPO || OK FROM FONTES JOIN RESUMOS "
                                  "ON E_FONTE_DK = FONTE_DK WHERE FONTE_DK = 6")),
            QStringList({"311"}));
  EXPECT_EQ(m_erros.GetQuantidade(), 0);
}

// A process numbered by a CPF is saved through SalvaAnexo, and the lawyer's number set on it does
// not reach the row.
TEST_F(AnnexCollection, AProcessIdentifiedByACpfIsStoredAsAPersonWithoutLawyer) {
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  processo.SetTipoAnexo(TAnexoFC::kProcesso);
  processo.GetIdentificacao().SetNi(QStringLiteral("52998224725"));
  processo.GetAdvogado().SetNi(QStringLiteral("11144477735"));
  processo.SetTipoProcesso(1);
  colecao.SalvaAnexo(processo);
  // Stored as '1' and 529982247, with IN_TIPO 1 and TIPO_PROCESSO 2 for court kind 1. The lawyer
  // columns come back empty, not NULL, since the COALESCE does not fall back to 'nulo'.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT IN_PF_PJ || '|' || NR_PF_PJ || '|' || IN_TIPO || '|' || "
                                  "COALESCE(IN_PF_PJ_ADVOGADO || NR_ADVOGADO || NM_ADVOGADO, 'nulo') || '|' || "
                                  "TIPO_PROCESSO "
                                  "FROM FONTES WHERE FONTE_DK > 1")),
            QStringList({"1|529982247|1||2"}));
}

TEST_F(AnnexCollection, DeletingAnAnnexTakesItsLinesAndSummaryWithIt) {
  ComFundosEProcessos();
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  EXPECT_EQ(colecao.GetTotal(), 4);
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  processo.SetFonteDK(QStringLiteral("4"));
  colecao.ExcluiAnexo(processo);
  EXPECT_EQ(Coluna(QStringLiteral("SELECT FONTE_DK FROM FONTES ORDER BY FONTE_DK")), QStringList({"1", "2", "3", "5"}));
  EXPECT_EQ(Coluna(QStringLiteral("SELECT TOLV_ITEM_DK FROM TOLV_ITENS")), QStringList({"12"}));
  EXPECT_EQ(Coluna(QStringLiteral("SELECT E_FONTE_DK FROM RESUMOS")), QStringList({"2"}));
  EXPECT_EQ(colecao.GetTotal(), 3);
  // After the delete, the lookup by key no longer finds the process.
  EXPECT_FALSE(colecao.LocalizaAnexo(processo));

  // The declarant's own source never goes.
  TAnexoFC declarante(m_tolv);
  declarante.SetFonteDK(QStringLiteral("1"));
  // Asked to delete key 1, the collection leaves the declarant's row in place.
  colecao.ExcluiAnexo(declarante);
  EXPECT_EQ(Coluna(QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = 1")), QStringList({"1"}));
}

TEST_F(AnnexCollection, AnswersTheQuestionsOfThePagesAndChecks) {
  ComFundosEProcessos();
  Roda(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID) VALUES (1);"
                      "INSERT INTO TB_REMESSA (TREM_ID) VALUES (2);"
                      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) VALUES (7, '2', '123456780001');"));
  // The lines' trigger may have made the row already; only the name matters here.
  Roda(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                      "VALUES ('1', '111444777', 'JOSE') MATCHING (IN_PF_PJ, NR_PF_PJ);"));

  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  EXPECT_EQ(colecao.ContaAnexos(0), 2);
  EXPECT_EQ(colecao.ContaAnexos(1), 2);
  // Kind 3 counts TB_REMESSA rows, not FONTES rows: the two just inserted.
  EXPECT_EQ(colecao.ContaAnexos(3), 2);  // payments abroad
  EXPECT_EQ(colecao.ContaProcessos(), 2);
  EXPECT_EQ(colecao.TipoDaFonte(4), 1);
  EXPECT_EQ(colecao.TipoDaFonte(3), 0);
  // An unknown key gives 0, the same answer as a fund.
  EXPECT_EQ(colecao.TipoDaFonte(99), 0);

  // Funds are compared by the eight-digit CNPJ root: 12345678000276 shares 12345678 with FUNDO
  // ALFA, so its name comes back; no match gives the literal "SemErro".
  EXPECT_EQ(colecao.FundoMesmaRaiz(QStringLiteral("12345678000276")), QStringLiteral("FUNDO ALFA"));
  EXPECT_EQ(colecao.FundoMesmaRaiz(QStringLiteral("55566677000183")), QStringLiteral("SemErro"));
  // Only a fund counts, never the declarant's row or a process.
  EXPECT_EQ(colecao.FundoMesmaRaiz(QStringLiteral("00012345000165")), QStringLiteral("SemErro"));
  // A '%' in the number is matched as a character, not as a pattern, so it finds nothing.
  EXPECT_EQ(colecao.FundoMesmaRaiz(QStringLiteral("1234%")), QStringLiteral("SemErro"));

  // Operators are looked up by the stored twelve-digit number.
  EXPECT_TRUE(colecao.ExisteOperadora(QStringLiteral("123456780001")));
  EXPECT_FALSE(colecao.ExisteOperadora(QStringLiteral("112223330001")));

  // The name is found only when the number and the kind (1 a person, 2 a company) both match;
  // otherwise the result is an empty string.
  EXPECT_EQ(colecao.BuscaNomeAdvogado(1, QStringLiteral("529982247")), QStringLiteral("MARIA ADVOGADA"));
  EXPECT_EQ(colecao.BuscaNomeAdvogado(2, QStringLiteral("529982247")), QString());
  EXPECT_EQ(colecao.BuscaNomeAdvogado(2, QStringLiteral("987654320001")), QStringLiteral("ESCRITORIO GAMA"));
  EXPECT_EQ(colecao.BuscaNomeBeneficiario(1, QStringLiteral("111444777")), QStringLiteral("JOSE"));
  EXPECT_EQ(colecao.BuscaNomeBeneficiario(2, QStringLiteral("111444777")), QString());

  // A fund whose root a stored process uses (roots are compared as stored).
  TAnexoFC fundo(m_tolv);
  fundo.GetIdentificacao().SetNi(QStringLiteral("00012345000165"));
  EXPECT_TRUE(colecao.RaizEmOutroTipo(fundo));
  fundo.GetIdentificacao().SetNi(QStringLiteral("55566677000183"));
  EXPECT_FALSE(colecao.RaizEmOutroTipo(fundo));

  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  processo.GetAdvogado().SetNi(QStringLiteral("12345678000276"));
  // A lawyer whose CNPJ root matches a fund's is a fund; a different root, or a CPF, is not.
  EXPECT_TRUE(colecao.AdvogadoEhFundo(processo));
  processo.GetAdvogado().SetNi(QStringLiteral("98765432000198"));
  EXPECT_FALSE(colecao.AdvogadoEhFundo(processo));
  processo.GetAdvogado().SetNi(QStringLiteral("12345678909"));
  EXPECT_FALSE(colecao.AdvogadoEhFundo(processo));
}

// The root questions read the database on each call, so they see rows inserted after they were
// first asked.
TEST_F(AnnexCollection, RootQuestionsSeeAnnexesStoredLaterAndLeaveTheListWhereItWas) {
  ComFundosEProcessos();
  TColecaoAnexo& colecao = m_tolv.GetColecaoAnexo();
  TAnexoFC fundo(m_tolv);
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  fundo.GetIdentificacao().SetNi(QStringLiteral("55566677000183"));
  processo.GetAdvogado().SetNi(QStringLiteral("98765432000198"));
  EXPECT_FALSE(colecao.RaizEmOutroTipo(fundo));
  EXPECT_FALSE(colecao.AdvogadoEhFundo(processo));
  // Process 6 shares root 55566677 with the fund asked about, and fund 7's 987654320001 has the
  // lawyer's root 98765432.
  Roda(QStringLiteral("INSERT INTO FONTES VALUES (6, '2', '55566677620135010001', 'PROCESSO NOVO', 1, NULL, NULL, NULL, '1');"
                      "INSERT INTO FONTES VALUES (7, '2', '987654320001', 'FUNDO DELTA', 0, NULL, NULL, NULL, '0');"));
  EXPECT_TRUE(colecao.RaizEmOutroTipo(fundo));
  EXPECT_TRUE(colecao.AdvogadoEhFundo(processo));

  // Asking moves nothing on the list a page shows.
  colecao.Primeiro();
  colecao.Proximo();
  // The key of the row the list cursor is on, after Primeiro and one Proximo.
  const int atual = colecao.GetConsultaAtual()->campo(QStringLiteral("FONTE_DK")).inteiro();
  fundo.GetIdentificacao().SetNi(QStringLiteral("00012345000165"));
  EXPECT_TRUE(colecao.RaizEmOutroTipo(fundo));
  // Answering a question does not move the list's cursor.
  EXPECT_EQ(colecao.GetConsultaAtual()->campo(QStringLiteral("FONTE_DK")).inteiro(), atual);

  // Nor does the kind of list on show change the answers.
  colecao.AbreAnexosTipo(1);
  processo.GetAdvogado().SetNi(QStringLiteral("12345678000276"));
  EXPECT_TRUE(colecao.AdvogadoEhFundo(processo));
  colecao.AbreAnexosTipo(0);
  EXPECT_TRUE(colecao.RaizEmOutroTipo(fundo));
}

// A -1 option means no filter on that field. For the CNPJ, 0 matches the whole number and 1
// matches its start. For the name, 0 is a whole match, 1 a prefix and 2 all words in any order.
// The keys are the expected results, in order.
struct CasoPesquisaFundo {
  int opcaoCnpj;
  int opcaoNome;
  const char* cnpj;
  const char* nome;
  std::vector<int> chaves;
};

class FundSearch : public AnnexCollection, public testing::WithParamInterface<CasoPesquisaFundo> {};

TEST_P(FundSearch, FiltersByCnpjAndName) {
  // An extra fund 6 with an accented name shares FUNDO ALFA's root and start, to tell the name
  // options apart.
  ComFundosEProcessos(
      QStringLiteral("fundo-agil"),
      QStringLiteral("INSERT INTO FONTES VALUES (6, '2', '123456780002', 'FUNDO ALFA ÁGIL', 0, NULL, NULL, NULL, '0');"));
  const CasoPesquisaFundo& caso = GetParam();
  std::vector<int> chaves;
  m_tolv.GetColecaoAnexo().PesquisarFundos(
      caso.opcaoCnpj, caso.opcaoNome, QString::fromUtf8(caso.cnpj), QString::fromUtf8(caso.nome),
      [&](int chave, const QString& numero, const QString& nome) {
        EXPECT_FALSE(numero.isEmpty());
        EXPECT_FALSE(nome.isEmpty());
        chaves.push_back(chave);
      });
  EXPECT_EQ(chaves, caso.chaves);
}

// Results come in CNPJ order (3, 2, 6). Punctuation in the CNPJ is ignored ("12.345.6" becomes the
// prefix 123456). Name matching ignores case, even on Á. '%' and '_' are matched as plain
// characters. A double space between words still matches, and two filters must both hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, FundSearch,
    testing::Values(CasoPesquisaFundo{-1, -1, "", "", {3, 2, 6}},  // every fund, by CNPJ
                    CasoPesquisaFundo{0, -1, "123456780001", "", {2}},
                    CasoPesquisaFundo{0, -1, "12.345.678/0001-95", "", {2}},
                    CasoPesquisaFundo{1, -1, "12.345.6", "", {2, 6}},
                    CasoPesquisaFundo{1, -1, "1%", "", {}},
                    CasoPesquisaFundo{-1, 0, "", "FUNDO ALFA", {2}},
                    CasoPesquisaFundo{-1, 0, "", "fundo alfa", {2}},
                    CasoPesquisaFundo{-1, 1, "", "FUNDO ALFA", {2, 6}},
                    CasoPesquisaFundo{-1, 1, "", "FUNDO_ALFA", {}},
                    CasoPesquisaFundo{-1, 1, "", "%", {}},
                    CasoPesquisaFundo{-1, 2, "", "ágil fundo", {6}},
                    CasoPesquisaFundo{-1, 2, "", "BETA  CLUBE", {3}},
                    CasoPesquisaFundo{1, 2, "1234", "ALFA", {2, 6}}));

// Options work as in fund search. justica filters by the stored court value (court kind plus one),
// and 0 means any court. The ni options filter the lawyer's number.
struct CasoPesquisaProcesso {
  int opcaoNumero;
  int opcaoNi;
  int opcaoNome;
  const char* numero;
  int justica;
  const char* ni;
  const char* nome;
  std::vector<int> chaves;
};

class ProcessSearch : public AnnexCollection, public testing::WithParamInterface<CasoPesquisaProcesso> {};

TEST_P(ProcessSearch, FiltersByNumberCourtAndLawyer) {
  ComFundosEProcessos();
  const CasoPesquisaProcesso& caso = GetParam();
  std::vector<int> chaves;
  std::vector<int> justicas;
  m_tolv.GetColecaoAnexo().PesquisarProcessos(
      caso.opcaoNumero, caso.opcaoNi, caso.opcaoNome, QString::fromUtf8(caso.numero), caso.justica,
      QString::fromUtf8(caso.ni), QString::fromUtf8(caso.nome),
      [&](int chave, const QString&, int tipoProcesso, const QString&, const QString&, const QString&) {
        chaves.push_back(chave);
        justicas.push_back(tipoProcesso);
      });
  EXPECT_EQ(chaves, caso.chaves);
  // The court reported is the stored value: key 4 (court 0) reports 1 and key 5 (court 1) reports
  // 2.
  for (size_t i = 0; i < chaves.size(); ++i) EXPECT_EQ(justicas[i], chaves[i] == 4 ? 1 : 2);
}

// Option 3 finds the process whose lawyer is a CPF (5) and option 4 the one whose lawyer is a CNPJ
// (4), with no text needed. A number prefix uses the digits of the number. The last case finds
// nothing because its filters all apply together.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessSearch,
    testing::Values(CasoPesquisaProcesso{-1, -1, -1, "", 0, "", "", {4, 5}},
                    CasoPesquisaProcesso{0, -1, -1, "0001234-56.2013.5.01.0001", 0, "", "", {4}},
                    CasoPesquisaProcesso{0, -1, -1, "0001234", 0, "", "", {}},
                    CasoPesquisaProcesso{1, -1, -1, "0001234", 0, "", "", {4}},
                    CasoPesquisaProcesso{1, -1, -1, "_", 0, "", "", {}},
                    CasoPesquisaProcesso{-1, -1, -1, "", 2, "", "", {5}},
                    CasoPesquisaProcesso{-1, 0, -1, "", 0, "529.982.247-25", "", {5}},
                    CasoPesquisaProcesso{-1, 0, -1, "", 0, "98.765.432/0001-98", "", {4}},
                    CasoPesquisaProcesso{-1, 1, -1, "", 0, "5299", "", {5}},
                    CasoPesquisaProcesso{-1, 2, -1, "", 0, "5299", "", {}},
                    CasoPesquisaProcesso{-1, 3, -1, "", 0, "", "", {5}},
                    CasoPesquisaProcesso{-1, 4, -1, "", 0, "", "", {4}},
                    CasoPesquisaProcesso{-1, -1, 2, "", 0, "", "advogada", {5}},
                    CasoPesquisaProcesso{1, -1, 1, "1", 1, "", "ESC", {}}));

// The verification collection, made by CreateVerificacao, reads every process joined with its
// lines; a process without lines (5) still gives one row, with an empty line key.
TEST_F(AnnexCollection, TheProcessesVerificationReadsEveryLineOfEveryProcess) {
  ComFundosEProcessos();
  // The federal process's firm has the root of a fund.
  Roda(QStringLiteral("UPDATE FONTES SET NR_ADVOGADO = '123456780002' WHERE FONTE_DK = 4;"));
  const auto colecao = TColecaoAnexo::CreateVerificacao(m_tolv);
  bd::Consulta* aberta = colecao->AbreProcessosVerificacao();
  ASSERT_NE(aberta, nullptr);
  bd::Consulta& linhas = *aberta;
  QStringList lidas;
  QStringList fontes;
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  for (; !linhas.eof(); linhas.proximo()) {
    fontes << linhas.campo(QStringLiteral("FONTE_DK")).texto();
    colecao->CarregaProcessoVerificacao(processo, linhas);
    lidas << processo.GetFonteDK() + u'/' + linhas.campo(QStringLiteral("TOLV_ITEM_DK")).texto() + u'/' +
                 linhas.campo(QStringLiteral("ADVOGADO_EH_FUNDO")).texto() + u'/' +
                 QString::number(processo.GetTipoProcesso()) + u'/' + processo.GetAdvogado().GetNiFormatado();
    EXPECT_EQ(processo.GetContribuinte().GetTipo(), kNiProcesso);
    EXPECT_EQ(processo.GetIdentificacao().GetTipoIdentificacao(), 1);
    // The line's columns stand where the lines are read by position.
    EXPECT_EQ(linhas.nomeCampo(1), QStringLiteral("TOLV_ITEM_DK"));
    // Readers that read the lines by position rely on these columns staying at 1, 6 and 109.
    EXPECT_EQ(linhas.nomeCampo(6), QStringLiteral("VL_RENDIME_JAN"));
    EXPECT_EQ(linhas.nomeCampo(109), QStringLiteral("VL_MOLESTIA_13"));
  }
  // The rows of one process come together.
  EXPECT_EQ(fontes, QStringList({"4", "4", "5"}));
  // The order of lines inside one process is not fixed, so the rows are sorted before comparing.
  lidas.sort();
  // The firm is formatted from its stored twelve digits, with check digits added:
  // 12.345.678/0002-76.
  EXPECT_EQ(lidas, QStringList({"4/10/1/0/12.345.678/0002-76", "4/11/1/0/12.345.678/0002-76", "5//0/1/529.982.247-25"}));
  // After the loop the annex holds the last row read, process 5's number.
  EXPECT_EQ(processo.GetContribuinte().GetNiDigitos(), kNumeroTrabalho);
}

}  // namespace

}  // namespace t_colecao_anexo_testes
