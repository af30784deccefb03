/*
 * Tests three reports and their readers over declarations built in a test folder: the summary
 * (TFoRelatoResumo and LeituraRelatoResumo), the beneficiary list (TFoRelatoListBenef2010 and
 * LeituraListaBeneficiarios) and the management report (TFoRelatoGerencial and
 * LeituraRelatoGerencial). A company declaration is created by Cria and filled by running Script,
 * a SQL text whose placeholders set every month of its amounts. Tests then run a whole report
 * through ExecutaRelatorio and search its pages' text, load a report and inspect its Dados, or
 * call a reader inside the read-only snapshot that NaDeclaracao opens. Other tests cover the
 * notice shown for a missing or unreadable declaration database, headings repeated on every page,
 * and the helpers LinhasVisiveis and NiFormatado.
 */
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

#include "RelatoriosTeste.h"
#include "controles/ExibicaoErros.h"
#include "nucleo/colecoes/ConexaoDeclaracaoPropria.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/valores/Ni.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/relatorio/IDestinoPaginas.h"
#include "relatorios/LeituraListaBeneficiarios.h"
#include "relatorios/LeituraRelatoGerencial.h"
#include "relatorios/LeituraRelatoResumo.h"
#include "relatorios/SomasRelatorio.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"

// Its own scope: the test programs are built several files to a unit.
namespace lista_resumo_gerencial_testes {

using namespace relatorios_teste;

namespace {

// kCnpj gives a company declaration and the two CPFs give person ones. The management tests rely
// on kCpf sorting before kOutroCpf.
const QString kCnpj = QStringLiteral("11444777000161");
const QString kCpf = QStringLiteral("11144477735");
const QString kOutroCpf = QStringLiteral("52998224725");

// Every month of a series set to `valor` (in the database's unit), the thirteenth included.
QString Meses(const QString& serie, const char* valor) {
  // Thirteen column suffixes: the twelve months, then "13".
  static const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                       "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
  QStringList partes;
  // Each part reads e.g. "VL_RENDIME_JAN = 1.00". The joined text goes after an unconditional SET,
  // so it updates every row of the table.
  for (const char* m : kMeses) partes << QStringLiteral("%1_%2 = %3").arg(serie, QLatin1String(m), QLatin1String(valor));
  return partes.join(QStringLiteral(", "));
}

// A company's declaration with a line of every kind: two of the declarant's own (one with a
// judicial row and exempt income), a fund with one line, two processes of the federal court with
// one line each (the fund stored without a process kind), two RRA items, and two payees abroad whose three payments are not adjacent.
const char* const kDeclaracao = R"(
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '111444777', 'ANA LIMA');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '529982247', 'BRUNO COSTA');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '114447770001', 'CASA LTDA');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', '114447770001', 'FUNDO ALFA', 0);
INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO)
  VALUES (3, '00000000000000000001', 1, '1', '1', '111444777', 'DR ANA');
INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO) VALUES (4, '00000000000000000002', 1, '1');
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (1, 1, '0561', '1', '111444777');
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (2, 1, '3208', '1', '529982247');
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (3, 2, '3208', '2', '114447770001');
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (4, 3, '0561', '1', '529982247');
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (5, 4, '0561', '1', '111444777');
UPDATE TOLV_ITENS SET @RENDIMENTOS@, @RETIDOS@;
INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK) VALUES (1);
UPDATE JUDICIAIS SET @DEPOSITOS@;
INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK) VALUES (4);
UPDATE JUDICIAIS SET VL_RENDIME_JAN = 7.00 WHERE E_TOLV_ITEM_DK = 4;
INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO) VALUES (1, 55000, 'AUXILIO');
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, NR_ADVOGADO, VL_RENDIME_MAR, QTDE_MESES_MAR)
  VALUES (1, '1', '111444777', 'SALARIOS', '123', '11444777', 100.00, 3);
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_ABR)
  VALUES (2, '1', '529982247', 'PENSAO', '123', 200.00);
INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, TREM_NI)
  VALUES (1, 'N1', 586, '1', 'JOHN', '111444777');
INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME)
  VALUES (2, 'N2', 586, '1', 'MARY');
INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 1, '0473', 1.00, 0.10);
INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (2, 2, '0473', 2.00, 0.20);
INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (3, 1, '0473', 3.00, 0.30);
)";

// Every TOLV_ITENS row gets 1.00 income and 0.15 tax in each of 13 months. Only item 1's JUDICIAIS
// row exists when the deposits update runs, so only it gets 0.20 a month. Item 4's judicial row is
// inserted afterwards and holds just 7.00 in January.
QString Script() {
  return QString::fromUtf8(kDeclaracao)
      .replace(QStringLiteral("@RENDIMENTOS@"), Meses(QStringLiteral("VL_RENDIME"), "1.00"))
      .replace(QStringLiteral("@RETIDOS@"), Meses(QStringLiteral("VL_RETIDO"), "0.15"))
      .replace(QStringLiteral("@DEPOSITOS@"), Meses(QStringLiteral("VL_DEPOSITO"), "0.20"));
}

// Every text line of every page, in order.
QStringList Todas(const relatorio::PaginasRelatorio& paginas) {
  // Flattens the pages' lines so a search ignores where pages break.
  QStringList todas;
  for (const QStringList& pagina : LeitorPaginas::LinhasDasPaginas(paginas)) todas << pagina;
  return todas;
}

// True when any line contains trecho as a substring.
bool Tem(const QStringList& linhas, const QString& trecho) {
  for (const QString& l : linhas)
    if (l.contains(trecho)) return true;
  return false;
}

class ManagementSummaryList : public ComDeclaracoes {
 protected:
  // Sets the fund, lawyer and remittance marks in Cria's callback before Script stores the rows in
  // the declaration's own database.
  TTolv& Empresa() {
    TTolv& t = Cria(kCnpj, QStringLiteral("EMPRESA MODELO LTDA"), [](TTolv& tolv) {
      tolv.SetInAdmFC(1);
      tolv.SetInAdvogado(1);
      tolv.SetInRemessa(1);
    });
    m_pasta.roda(t.GetNomeBancoDeclaracao(), Script());
    return t;
  }
  // `le` in a read-only snapshot of the declaration's own database.
  template <class F>
  void NaDeclaracao(const TTolv& t, F le) {
    // A separate connection to the declaration's database. le runs inside the snapshot
    // transaction, which is committed once le returns.
    ConexaoDeclaracaoPropria conexao(t.GetNomeBancoDeclaracao());
    bd::Transacao leitura(conexao.Conexao(), bd::OpcoesTransacao::retratoLeitura());
    le(leitura);
    leitura.commit();
  }
};

// Runs the summary to the screen and checks the printed totals. The two own lines are items 1 and
// 2, both under source 1.
TEST_F(ManagementSummaryList, SummaryPrintsTheDatabaseCountsAndEveryMonthOfTheYear) {
  TTolv& empresa = Empresa();
  ExecutaRelatorio<TFoRelatoResumo>(empresa, Indice(), true);
  ASSERT_EQ(m_saida.chamadas, QStringList{"tela"});
  const QStringList linhas = Todas(m_saida.paginas);
  ASSERT_FALSE(linhas.isEmpty());
  // The codes of the lines, of the payments abroad and of the RRA items, sorted.
  EXPECT_TRUE(Tem(linhas, QStringLiteral("0473 0561 1889 3208"))) << linhas.join('\n').toStdString();
  // Two own lines of 13 months of 1,00 each: 26,00; tax 0,15 a month: 3,90; deposits 0,20 × 13.
  EXPECT_TRUE(Tem(linhas, QStringLiteral("26,00")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("3,90")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("2,60")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Outros")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Justiça Federal")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - Declarante")));
  // Empresa sets no cup mark, so the cup volunteers' row stays out.
  EXPECT_FALSE(Tem(linhas, QStringLiteral("Voluntários da copa")));
  // The thirteenth-salary note must be on each page, checked page by page.
  for (int p = 1; p <= m_saida.paginas.quantidade(); ++p)
    EXPECT_TRUE(Tem(m_saida.Linhas(p), QStringLiteral("Os valores incluem o Décimo Terceiro Salário")));
}

// Inspects Dados without printing. JOHN's two payments (ids 1 and 3) have MARY's between them, yet
// JOHN counts once. That gives 3 payments, 2 payees and 1,00 + 2,00 + 3,00 = 6,00.
TEST_F(ManagementSummaryList, SummaryCountsEachPayeeAbroadOnceHoweverItsPaymentsCome) {
  TTolv& empresa = Empresa();
  TFoRelatoResumo resumo(Indice());
  ASSERT_TRUE(resumo.Carrega(empresa));
  resumo.Prepara();
  const TFoRelatoResumo::Dados& d = resumo.GetDados();
  EXPECT_EQ(d.pagamentosExterior, 3);
  EXPECT_EQ(d.beneficiariosExterior, 2);
  ASSERT_EQ(d.exterior.size(), 1u);
  EXPECT_EQ(d.exterior[0].titulo, "Pessoa Física");
  EXPECT_EQ(d.exterior[0].valores[0].second, "2");
  EXPECT_EQ(d.exterior[0].valores[1].second, "6,00");
  EXPECT_EQ(d.beneficiariosDeclarante, 2);
  EXPECT_EQ(d.fundos, 1);
  EXPECT_EQ(d.linhasFundos, 1);
  // Both processes (sources 3 and 4) are of kind '1', counted at index 0 with one line each.
  EXPECT_EQ(d.processos[0], 2);
  EXPECT_EQ(d.linhasProcessos[0], 2);
  EXPECT_EQ(d.rraDeclarante, 2);
  ASSERT_EQ(d.justica.size(), 1u);
  EXPECT_EQ(d.justica[0].valores[0].second, "2");
  // valores[9] of the court block holds the 7,00 stored in January of item 4's judicial row.
  EXPECT_EQ(d.justica[0].valores[9].second, "7,00");
}

// The summary's reader on its own: the fund block follows the declarant's kind, not the rows
// the database holds, and the cup volunteers' row the declaration's mark.
TEST_F(ManagementSummaryList, SummaryReaderFollowsTheDeclarantsKindAndTheCupMark) {
  TTolv& empresa = Empresa();
  NaDeclaracao(empresa, [](bd::Transacao& t) {
    // Labels of a block, to check which rows it has.
    const auto rotulos = [](const std::vector<DadosResumo::Par>& pares) {
      QStringList r;
      for (const auto& par : pares) r << par.first;
      return r;
    };
    // Read as a person without the cup mark: no fund block, and the last exempt row is Outros with
    // item 1's 55000 shown as 55.000,00.
    const DadosResumo pessoa = LeituraRelatoResumo::Le(t, true, false);
    EXPECT_TRUE(pessoa.fundo.empty());
    EXPECT_FALSE(rotulos(pessoa.isentos).contains(QStringLiteral("Voluntários da copa")));
    EXPECT_EQ(pessoa.isentos.back().first, "Outros");
    EXPECT_EQ(pessoa.isentos.back().second, "55.000,00");
    // Read as a company with the mark: eleven fund rows. The single fund and its single line give
    // 1 and 1, and 13 months of 1,00 give 13,00.
    const DadosResumo empresa = LeituraRelatoResumo::Le(t, false, true);
    ASSERT_EQ(empresa.fundo.size(), 11u);
    EXPECT_EQ(empresa.fundo[0].second, "1");
    EXPECT_EQ(empresa.fundo[1].second, "1");
    EXPECT_EQ(empresa.fundo[2].second, "13,00");
    EXPECT_TRUE(rotulos(empresa.isentos).contains(QStringLiteral("Voluntários da copa")));
    EXPECT_EQ(empresa.isentos.back().first, "Outros");
    // Both read the same rows otherwise.
    EXPECT_EQ(pessoa.codigos, empresa.codigos);
    EXPECT_EQ(pessoa.codigos, (QStringList{"0473", "0561", "1889", "3208"}));
    EXPECT_EQ(pessoa.rendimentos, empresa.rendimentos);
    ASSERT_EQ(pessoa.rra.size(), 1u);
    // valores[1] sums the two RRA items, 100,00 + 200,00 = 300,00. valores[7] is item 1's 3
    // months, shown with one decimal.
    EXPECT_EQ(pessoa.rra[0].valores[1].second, "300,00");
    EXPECT_EQ(pessoa.rra[0].valores[7].second, "3,0");
  });
}

// A person declaration with no rows: no fund block, no court, and zero amounts still printed. The
// pages are prepared straight into a PaginasRelatorio rather than through ExecutaRelatorio.
TEST_F(ManagementSummaryList, SummaryOfAnEmptyPersonDeclarationPrintsZerosAndNoFundBlock) {
  TTolv& pessoa = Cria(kCpf, QStringLiteral("JOSE DA SILVA"));
  TFoRelatoResumo resumo(Indice());
  ASSERT_TRUE(resumo.Carrega(pessoa));
  resumo.Prepara();
  EXPECT_TRUE(resumo.GetDados().fundo.empty());
  EXPECT_TRUE(resumo.GetDados().codigos.isEmpty());
  relatorio::PaginasRelatorio paginas(100);
  resumo.Relatorio().preparaTudo(paginas);
  const QStringList linhas = Todas(paginas);
  EXPECT_FALSE(Tem(linhas, QStringLiteral("Fundos ou clubes de investimento")));
  EXPECT_FALSE(Tem(linhas, QStringLiteral("Federal")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("0,00")));
}

// Only January and the thirteenth columns are filled. Cup 1,00 + 4,00 = 5,00 shows the thirteenth
// is summed, and the RIP65 thirteenth alone gives 2,50.
TEST_F(ManagementSummaryList, SummaryCountsTheThirteenthMonthOfEveryExemptSeries) {
  TTolv& t = Cria(kCnpj, QStringLiteral("EMPRESA COPA"), [](TTolv& tolv) { tolv.SetInCopa(1); });
  m_pasta.roda(t.GetNomeBancoDeclaracao(),
               QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
                              "VALUES (1, 1, '0561', '1', '111444777');\n"
                              "INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_COPA_JAN, VL_COPA_13, VL_RIP65_13) "
                              "VALUES (1, 1.00, 4.00, 2.50);\n"));
  TFoRelatoResumo resumo(Indice());
  ASSERT_TRUE(resumo.Carrega(t));
  resumo.Prepara();
  QMap<QString, QString> isentos;
  for (const auto& [rotulo, valor] : resumo.GetDados().isentos) isentos.insert(rotulo, valor);
  EXPECT_EQ(isentos.value(QStringLiteral("Voluntários da copa")), "5,00");
  EXPECT_EQ(isentos.value(QStringLiteral("Parc. isenção aposent. 65 anos")), "2,50");
}

// The summary finds the lines' codes through their index, each from the one before: every code
// the lines hold comes out once, whatever its length, its characters or how many lines share it,
// as the plain statement over every line lists them.
TEST_F(ManagementSummaryList, SummaryListsEveryCodeOfTheLinesWhateverItsShape) {
  // Eighteen lines whose codes repeat, prefix one another (056, 0561, 0569), carry leading or
  // trailing spaces, non-ASCII or punctuation characters, or are empty. i % 3 == 0 puts a line
  // under source 1, the rest under source 2, and each gets its own number 100000000 + i.
  TTolv& t = Cria(kCnpj, QStringLiteral("EMPRESA CODIGOS"));
  const QStringList codigos = {"0561", "0561", "0561", "0562", "056",  "0569", "056:", "1",   "12 ",
                               " 561", "A9Z~", "A9Z",  "abc",  "05É1", "05Éz", "",     "9999", "999"};
  QString sql;
  for (int i = 0; i < codigos.size(); ++i)
    sql += QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
                          "VALUES (%1, %2, '%3', '1', '%4');\n")
               .arg(i + 1)
               .arg(i % 3 == 0 ? 1 : 2)
               .arg(codigos[i])
               .arg(100000000 + i);
  m_pasta.roda(t.GetNomeBancoDeclaracao(), sql);
  // The expected list comes from a plain DISTINCT over all lines, trimmed, without empty codes and
  // repeats, then sorted. That leaves 15 codes: the three 0561 count once and the empty one drops.
  NaDeclaracao(t, [](bd::Transacao& leitura) {
    QStringList esperados;
    bd::Consulta todos(leitura, QStringLiteral("SELECT DISTINCT TRIB_TRIBU FROM TOLV_ITENS"));
    for (todos.abre(); !todos.eof(); todos.proximo()) {
      const QString codigo = todos.campo(1).nulo() ? QString() : todos.campo(1).texto().trimmed();
      if (!codigo.isEmpty() && !esperados.contains(codigo)) esperados << codigo;
    }
    std::sort(esperados.begin(), esperados.end());
    ASSERT_EQ(esperados.size(), 15);
    EXPECT_EQ(LeituraRelatoResumo::Le(leitura, false, false).codigos, esperados);
  });
}

TEST_F(ManagementSummaryList, SummaryNeverCommitsTheOpenDeclarationsPendingWork) {
  TTolv& empresa = Empresa();
  TErros erros;
  TTolv aberta;
  aberta.SetErros(&erros);
  aberta.SetTolvDK(empresa.GetTolvDK());
  ASSERT_TRUE(Indice().CarregaTolv(aberta));
  bd::Transacao& pendente = aberta.GetTransacaoDeclaracao();
  bd::Consulta(pendente, QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                        "E_NR_PF_PJ) VALUES (99, 1, '0588', '1', '111444777')"))
      .executa();
  ExecutaRelatorio<TFoRelatoResumo>(empresa, Indice(), false);
  ASSERT_EQ(m_saida.chamadas, QStringList{"impressora"});
  // The report saw the committed declaration only, and the pending line is still the window's.
  EXPECT_FALSE(Tem(Todas(m_saida.paginas), QStringLiteral("0588")));
  // The pending transaction is still active. After the rollback, the database holds only Script's
  // 5 lines, so nothing of the pending insert was committed.
  ASSERT_TRUE(pendente.ativa());
  pendente.rollback();
  EXPECT_EQ(m_pasta.le(empresa.GetNomeBancoDeclaracao(), QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS")), "5");
  aberta.LiberaItens();
}

// The list's reader on its own: lines in section order with their joined rows, the RRA rows,
// then the payees abroad with their payments summed; Reinicia walks it all again.
TEST_F(ManagementSummaryList, BeneficiaryListReaderStreamsEachPhaseInOrder) {
  TTolv& empresa = Empresa();
  TErros erros;
  TTolv tolv;
  tolv.SetErros(&erros);
  tolv.SetTolvDK(empresa.GetTolvDK());
  // LeTolv reads the index entry into a separate TTolv, which the reader takes together with the
  // snapshot.
  ASSERT_TRUE(Indice().LeTolv(tolv));
  NaDeclaracao(empresa, [&](bd::Transacao& t) {
    using L = LeituraListaBeneficiarios;
    L leitura(t, tolv);
    // Two passes, each after Reinicia, so the second walk over every phase must give the same
    // results.
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez);
      leitura.Reinicia();
      QStringList secoes, rras, exteriores;
      std::vector<L::Linha> linhas;
      while (leitura.Proximo()) {
        if (leitura.GetFase() == L::Fase::Linhas) {
          linhas.push_back(leitura.GetLinha());
          secoes << leitura.GetLinha().secao + u':' + leitura.GetLinha().codigo;
        }
        if (leitura.GetFase() == L::Fase::Rra) {
          const L::Rra& r = leitura.GetRra();
          // Amounts and months come as integers scaled by 10000: 100.00 becomes 1000000 and 3
          // months becomes 30000, as in the expected strings below.
          rras << QStringLiteral("%1 %2 %3 %4 %5").arg(r.tipo, r.cpf, r.natureza).arg(r.rendimento).arg(r.meses);
        }
        if (leitura.GetFase() == L::Fase::Exterior) {
          const L::Exterior& e = leitura.GetExterior();
          exteriores << QStringLiteral("%1 %2 %3 %4").arg(e.nif, e.nome).arg(e.valor).arg(e.irrf);
        }
      }
      EXPECT_EQ(leitura.GetFase(), L::Fase::Fim);
      EXPECT_FALSE(leitura.Proximo());
      // The fund stored without a process kind lists among the funds, not the declarant's lines.
      EXPECT_EQ(secoes, (QStringList{"-1:0561", "-1:3208", "0:3208", "1:0561", "1:0561"}));
      ASSERT_EQ(linhas.size(), 5u);
      EXPECT_EQ(linhas[0].nomeBeneficiario, "ANA LIMA");
      // valores[0] is 13 × 1,00 = 13,00, scaled to 130000; valores[24] is 55000 scaled to
      // 550000000.
      EXPECT_EQ(linhas[0].valores[0], 130000);       // 13 months of 1,00
      EXPECT_EQ(linhas[0].valores[15], 26000);       // the judicial deposits, 13 × 0,20
      EXPECT_EQ(linhas[0].valores[24], 550000000);   // others exempt
      EXPECT_EQ(linhas[0].descricaoOutros, "AUXILIO");
      EXPECT_EQ(linhas[1].valores[15], 0);           // no judicial row: zero
      EXPECT_EQ(linhas[2].nomeFundo, "FUNDO ALFA");
      EXPECT_EQ(linhas[3].numeroFundo, "00000000000000000001");
      EXPECT_EQ(linhas[3].nomeAdvogado, "DR ANA");
      EXPECT_EQ(linhas[3].valores[9], 70000);        // suspended income of 7,00
      // Within a process, the row without a lawyer first.
      EXPECT_EQ(rras, (QStringList{"1 529982247 PENSAO 2000000 0", "1 111444777 SALARIOS 1000000 30000"}));
      // JOHN's payments 1,00 + 3,00 and taxes 0,10 + 0,30 are summed into one row, though MARY's
      // payment lies between them.
      EXPECT_EQ(exteriores, (QStringList{"N1 JOHN 40000 4000", "N2 MARY 20000 2000"}));
    }
  });
}

TEST_F(ManagementSummaryList, BeneficiaryListListsEverySectionAndCountsWhatItPrinted) {
  TTolv& empresa = Empresa();
  ExecutaRelatorio<TFoRelatoListBenef2010>(empresa, Indice(), true);
  ASSERT_EQ(m_saida.chamadas, QStringList{"tela"});
  const QStringList linhas = Todas(m_saida.paginas);
  // Five lines, two RRA beneficiaries and two payees abroad.
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Quantidade de beneficiários: 9"))) << linhas.join('\n').toStdString();
  // The stored CPF 111444777 is printed with its check digits as 111.444.777-35.
  EXPECT_TRUE(Tem(linhas, QStringLiteral("111.444.777-35 - ANA LIMA")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Fundo ou Clube de Investimento:")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("FUNDO ALFA")));
  // The other exempt income's description under its row.
  const int outros = int(linhas.indexOf(QRegularExpression(QStringLiteral("^Outros .*"))));
  ASSERT_GE(outros, 0);
  EXPECT_TRUE(linhas.value(outros + 1).contains(QStringLiteral("AUXILIO"))) << linhas.join('\n').toStdString();
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")));
  // The lawyer's 8 digits padded to 9 before the check digits.
  EXPECT_TRUE(Tem(linhas, QStringLiteral("011.444.777-")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("MARY")));
}

// Preparing the same report twice gives the same pages, and Quantidade is 9 both times, so the
// count does not add up across preparations.
TEST_F(ManagementSummaryList, BeneficiaryListPreparedTwicePrintsTheSamePagesAndCount) {
  TTolv& empresa = Empresa();
  TFoRelatoListBenef2010 lista(Indice());
  ASSERT_TRUE(lista.Carrega(empresa));
  lista.Prepara();
  relatorio::PaginasRelatorio primeira(100), segunda(100);
  lista.Relatorio().preparaTudo(primeira);
  const int64_t quantidade = lista.Quantidade();
  lista.Relatorio().preparaTudo(segunda);
  EXPECT_EQ(quantidade, 9);
  EXPECT_EQ(lista.Quantidade(), quantidade);
  EXPECT_EQ(LeitorPaginas::LinhasDasPaginas(primeira), LeitorPaginas::LinhasDasPaginas(segunda));
}

// A source kind, a section and a beneficiary kind, plus whether exempt rows exist, with the line
// indexes expected shown and hidden.
struct CasoLinhas {
  int fonte, secao, beneficiario;
  bool isentos;
  std::vector<int> visiveis, ocultas;
};

class VisibleLines : public testing::TestWithParam<CasoLinhas> {};

TEST_P(VisibleLines, TheLastRuleThatAppliesWins) {
  using L = TFoRelatoListBenef2010;
  const CasoLinhas& c = GetParam();
  // LinhasVisiveis returns a bitmask in which bit v set means line v is shown.
  const uint32_t linhas = L::LinhasVisiveis(c.fonte, c.secao, c.beneficiario, c.isentos);
  for (int v : c.visiveis) EXPECT_TRUE(linhas & (1u << v)) << v;
  for (int o : c.ocultas) EXPECT_FALSE(linhas & (1u << o)) << o;
}

using L = TFoRelatoListBenef2010;
// The cases cover each source and beneficiary kind in section -1, then sections 0 to 3 for a
// company source. In section 0 the isentos flag turns on kOutros and kEsIrrf.
INSTANTIATE_TEST_SUITE_P(
    Rules, VisibleLines,
    testing::Values(CasoLinhas{kNiCpf, -1, kNiCpf, false, {L::kTributaveis, L::kRip65, L::kOutros}, {L::kLucros, L::kTitular}},
                    CasoLinhas{kNiCpf, -1, kNiCnpj, false, {L::kTributaveis, L::kAnoAtual, L::kEsDeposito}, {L::kPrevOficial, L::kOutros}},
                    CasoLinhas{kNiCnpj, -1, kNiCpf, false, {L::kLucros, L::kTitular, L::kCopa}, {}},
                    CasoLinhas{kNiCnpj, -1, kNiCnpj, false, {L::kTributaveis, L::kRetido}, {L::kAnoAtual, L::kOutros}},
                    CasoLinhas{kNiCnpj, 0, kNiCpf, false, {L::kTributaveis, L::kRetido}, {L::kOutros, L::kEsIrrf}},
                    CasoLinhas{kNiCnpj, 0, kNiCpf, true, {L::kOutros, L::kEsIrrf, L::kLucros}, {}},
                    CasoLinhas{kNiCnpj, 1, kNiCpf, false, {L::kEsIrrf, L::kAnosAnteriores}, {L::kMolestia, L::kOutros}},
                    CasoLinhas{kNiCnpj, 2, kNiCpf, false, {L::kPrevPrivada, L::kEsPrevOficial}, {L::kMolestia, L::kRip65, L::kOutros}},
                    CasoLinhas{kNiCnpj, 3, kNiCnpj, false, {L::kEsDeposito}, {L::kPrevOficial}}));

struct CasoNumero {
  QString base, tipo, esperado;
};

class PrintedNumbers : public testing::TestWithParam<CasoNumero> {};

// Kind 1 completes a CPF with its check digits and kind 2 formats a CNPJ. Kind 3, and a base with
// a letter, come back unchanged.
TEST_P(PrintedNumbers, CompletesAndFormatsStoredNumbers) {
  EXPECT_EQ(SomasRelatorio::NiFormatado(GetParam().base, GetParam().tipo), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintedNumbers,
                         testing::Values(CasoNumero{"111444777", "1", "111.444.777-35"},
                                         CasoNumero{"114447770001", "2", "11.444.777/0001-61"},
                                         CasoNumero{"00000000000000000001", "3", "00000000000000000001"},
                                         CasoNumero{"12A", "1", "12A"}));

// Three declarations, the second's database file deleted, and the report run twice. Each run must
// show exactly one box titled Erro and leave no FalhasBanco flag set.
TEST_F(ManagementSummaryList, ManagementReportNamesAMissingDatabaseAndStopsThere) {
  // The report's order is persons by number, then companies: the missing one is the middle one.
  Cria(kCpf, QStringLiteral("PRIMEIRA PESSOA"));
  TTolv& segunda = Cria(kOutroCpf, QStringLiteral("SEGUNDA PESSOA"));
  Empresa();
  // The path as the message names it: the data folder, a slash and the database name.
  const QString perdido = m_pasta.dados() + u'/' + segunda.GetNomeBancoDeclaracao();
  ASSERT_TRUE(QFile::remove(perdido));
  for (int vez = 0; vez < 2; ++vez) {
    m_saida.chamadas.clear();
    // Counts the boxes before each run, since the first pass has already added one.
    const size_t antes = m_caixa.chamadas().size();
    TFoRelatoGerencial::ImprimirRelatorioGerencial(Indice(), true, PedidoExecucao{ExibeAviso});
    ASSERT_EQ(m_saida.chamadas, QStringList{"tela"}) << vez;
    ASSERT_EQ(m_caixa.chamadas().size(), antes + 1);
    const QString mensagem = m_caixa.ultima().texto;
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") +
                                    perdido + QStringLiteral(". Mensagem retornada: ")))
        << mensagem.toStdString();
    EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
    EXPECT_FALSE(FalhasBanco::Declaracao());
    EXPECT_FALSE(FalhasBanco::Indice());
    // The pages before it stay; nothing after it prints.
    const QStringList linhas = Todas(m_saida.paginas);
    EXPECT_TRUE(Tem(linhas, QStringLiteral("PRIMEIRA PESSOA"))) << linhas.join('\n').toStdString();
    EXPECT_TRUE(Tem(linhas, QStringLiteral("Relatório gerencial")));
    EXPECT_FALSE(Tem(linhas, QStringLiteral("SEGUNDA PESSOA")));
    EXPECT_FALSE(Tem(linhas, QStringLiteral("EMPRESA MODELO LTDA")));
  }
}

// The management reader on its own: the index's order, a key the index lacks (nothing to tell)
// and a database gone (its text to tell, no box, no failure mark).
TEST_F(ManagementSummaryList, ManagementReaderOrdersTheIndexAndReturnsWhatItCouldNotRead) {
  // Created as the company, the second person, then the first person. Chaves still lists the first
  // person, the second person, then the company.
  TTolv& empresa = Empresa();
  TTolv& segunda = Cria(kOutroCpf, QStringLiteral("SEGUNDA PESSOA"));
  TTolv& primeira = Cria(kCpf, QStringLiteral("PRIMEIRA PESSOA"));
  EXPECT_EQ(LeituraRelatoGerencial::Chaves(),
            (QStringList{primeira.GetTolvDK(), segunda.GetTolvDK(), empresa.GetTolvDK()}));
  BlocoGerencial bloco;
  // Starts non-empty so a successful Le can be seen to clear it.
  QString falha = QStringLiteral("antes");
  ASSERT_TRUE(LeituraRelatoGerencial::Le(Indice(), primeira.GetTolvDK(), bloco, falha, true));
  EXPECT_TRUE(falha.isEmpty());
  EXPECT_TRUE(bloco.pessoa);
  EXPECT_EQ(bloco.declarante[1].second, "PRIMEIRA PESSOA");
  EXPECT_FALSE(LeituraRelatoGerencial::Le(Indice(), QStringLiteral("999"), bloco, falha, true));
  EXPECT_TRUE(falha.isEmpty());
  const QString perdido = m_pasta.dados() + u'/' + segunda.GetNomeBancoDeclaracao();
  ASSERT_TRUE(QFile::remove(perdido));
  EXPECT_FALSE(LeituraRelatoGerencial::Le(Indice(), segunda.GetTolvDK(), bloco, falha, true));
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") + perdido +
                               QStringLiteral(". Mensagem retornada: ")))
      << falha.toStdString();
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_FALSE(FalhasBanco::Declaracao());
  EXPECT_FALSE(FalhasBanco::Indice());
}

// A database that opens but cannot be read (here a database of another kind in its place) is told
// as a reading failure with the engine's words, never as a connection that failed; the report ends
// there as for a missing one.
TEST_F(ManagementSummaryList, ManagementReportTellsAReadingFailureAsWhatItIs) {
  Cria(kCpf, QStringLiteral("PRIMEIRA PESSOA"));
  TTolv& segunda = Cria(kOutroCpf, QStringLiteral("SEGUNDA PESSOA"));
  // The second person's database file is replaced by a copy of the folder's Tolv.FDB, after the
  // open declaration connection is let go.
  const QString alheio = m_pasta.dados() + u'/' + segunda.GetNomeBancoDeclaracao();
  // Let go first: an attached file would still be read for the one put in its place.
  if (bd::Conexao* declaracao = TColecao::GetBancoDeclaracao(); declaracao && declaracao->conectada())
    declaracao->desconecta();
  ASSERT_TRUE(QFile::remove(alheio));
  ASSERT_TRUE(QFile::copy(m_pasta.dados() + QStringLiteral("/Tolv.FDB"), alheio));
  const size_t antes = m_caixa.chamadas().size();
  TFoRelatoGerencial::ImprimirRelatorioGerencial(Indice(), true, PedidoExecucao{ExibeAviso});
  ASSERT_EQ(m_caixa.chamadas().size(), antes + 1);
  const QString mensagem = m_caixa.ultima().texto;
  EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível ler a declaração do banco de dados ") + alheio +
                                  QStringLiteral(". Mensagem retornada: ")))
      << mensagem.toStdString();
  // The message must not contain the connection wording at all.
  EXPECT_FALSE(mensagem.contains(QStringLiteral("conexão"))) << mensagem.toStdString();
  EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  const QStringList linhas = Todas(m_saida.paginas);
  EXPECT_TRUE(Tem(linhas, QStringLiteral("PRIMEIRA PESSOA")));
  EXPECT_FALSE(Tem(linhas, QStringLiteral("SEGUNDA PESSOA")));
}

// Reads one company block directly with LeDeclaracao. The codes come as one string with a trailing
// space.
TEST_F(ManagementSummaryList, ManagementReportBlockOfACompanyAndOfAPerson) {
  TTolv& empresa = Empresa();
  // A person with SetSituacaoEspecial(1) and SetTipoEvento(2), added before the whole report runs.
  // An empty TTolv is passed below, and the pages still show blocks from the index's declarations.
  Cria(kCpf, QStringLiteral("JOSE DA SILVA"), [](TTolv& t) { t.SetSituacaoEspecial(1); t.SetTipoEvento(2); });
  TFoRelatoGerencial gerencial(Indice());
  TFoRelatoGerencial::Bloco bloco;
  ASSERT_TRUE(gerencial.LeDeclaracao(empresa.GetTolvDK(), bloco));
  EXPECT_FALSE(bloco.pessoa);
  EXPECT_EQ(bloco.codigos, "0473 0561 1889 3208 ");
  EXPECT_TRUE(bloco.temExterior);
  // Federal: two processes with one line each.
  bool federal = false;
  for (const auto& q : bloco.quantidades)
    if (q.rotulo == "Federal") {
      federal = true;
      EXPECT_EQ(q.quantidades, "2");
      EXPECT_EQ(q.beneficiarios, "2");
    }
  EXPECT_TRUE(federal);
  ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), Indice(), false);
  const QStringList linhas = Todas(m_saida.paginas);
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Saída definitiva do país:"))) << linhas.join('\n').toStdString();
  EXPECT_TRUE(Tem(linhas, QStringLiteral("CPF do responsável perante CNPJ:")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")));
}

// Item 3 matches item 1 on beneficiary, process, lawyer and nature. So one row shows 100,00 +
// 50,00 = 150,00 and 3 + 1 = 4,0 months, and the count stays 9. The lawyer's number gets kind '1'
// and a BENEFICIARIOS row, whose name is printed beside Advogado.
TEST_F(ManagementSummaryList, BeneficiaryListGroupsEquivalentAccumulatedIncomeAndNamesTheLawyer) {
  TTolv& empresa = Empresa();
  // A second item of ANA LIMA's process, lawyer and nature: one row with both sums, counted once.
  m_pasta.roda(empresa.GetNomeBancoDeclaracao(),
               QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, NR_ADVOGADO, "
                              "VL_RENDIME_JUN, QTDE_MESES_JUN) VALUES (3, '1', '111444777', 'SALARIOS', '123', '11444777', "
                              "50.00, 1);\n"
                              "UPDATE RRA_ITEM SET IN_PF_PJ_ADVOGADO = '1' WHERE NR_ADVOGADO = '11444777';\n"
                              "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '11444777', "
                              "'DR PEDRO ADVOGADO');\n"));
  ExecutaRelatorio<TFoRelatoListBenef2010>(empresa, Indice(), true);
  const QStringList linhas = Todas(m_saida.paginas);
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Quantidade de beneficiários: 9"))) << linhas.join('\n').toStdString();
  int anas = 0;
  for (const QString& l : linhas)
    if (l.contains(QStringLiteral("CPF 111.444.777-35 Nome ANA LIMA"))) ++anas;
  EXPECT_EQ(anas, 1);
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Rendimento tributável 150,00"))) << linhas.join('\n').toStdString();
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Quantidade de meses 4,0")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Rendimento isento (moléstia grave) 0,00")));
  // The lawyer's name beside its title.
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Advogado DR PEDRO ADVOGADO")));
  EXPECT_TRUE(Tem(linhas, QStringLiteral("Natureza: SALARIOS")));
}

TEST_F(ManagementSummaryList, BeneficiaryListPrintsTheProcessHeadingOnEveryPageOfItsSection) {
  TTolv& empresa = Empresa();
  QString sql;
  // Sixteen more lines under process source 3, enough for its section to run over more than one
  // page. Every page showing one of them must repeat the court title and the process heading with
  // its lawyer.
  for (int i = 0; i < 16; ++i)
    sql += QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, "
                          "VL_RENDIME_JAN) VALUES (%1, 3, '0561', '1', '%2', 'AUTOR %1', 10);\n")
               .arg(100 + i)
               .arg(600000000 + i);
  m_pasta.roda(empresa.GetNomeBancoDeclaracao(), sql);
  ExecutaRelatorio<TFoRelatoListBenef2010>(empresa, Indice(), true);
  int paginasDoProcesso = 0;
  for (const QStringList& pagina : LeitorPaginas::LinhasDasPaginas(m_saida.paginas)) {
    if (!Tem(pagina, QStringLiteral("- AUTOR "))) continue;
    ++paginasDoProcesso;
    EXPECT_TRUE(Tem(pagina, QStringLiteral("Justiça do trabalho/federal/estadual e do Distrito Federal:")));
    EXPECT_TRUE(Tem(pagina, QStringLiteral("Número do processo 00000000000000000001 CPF 111.444.777-35 Advogado DR ANA")))
        << pagina.join('\n').toStdString();
  }
  EXPECT_GE(paginasDoProcesso, 2);
}

// A list whose first line is a fund's: its first page was headed before the line was read, and
// still shows the fund's heading once.
TEST_F(ManagementSummaryList, BeneficiaryListStartingWithAFundHeadsItsFirstPage) {
  // A company whose only line belongs to a fund (source 2), so the list begins inside the fund
  // section.
  TTolv& t = Cria(kCnpj, QStringLiteral("EMPRESA DE FUNDOS SA"));
  m_pasta.roda(t.GetNomeBancoDeclaracao(),
               QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                              "'114447770001', 'FUNDO BETA', 0);\n"
                              "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                              "NM_NM_EMPR, VL_RENDIME_JAN) VALUES (1, 2, '6800', '1', '111444777', 'ANA LIMA', 10);\n"));
  ExecutaRelatorio<TFoRelatoListBenef2010>(t, Indice(), true);
  const QString primeira = m_saida.Linhas(1).join('\n');
  EXPECT_EQ(primeira.count(QStringLiteral("Fundo ou Clube de Investimento:")), 1) << primeira.toStdString();
  EXPECT_TRUE(primeira.contains(QStringLiteral("CNPJ: 11.444.777/0001-61 Nome empresarial FUNDO BETA")));
  EXPECT_TRUE(primeira.contains(QStringLiteral("111.444.777-35 - ANA LIMA")));
}

// Accumulated income of both kinds and payees abroad over several pages each: every page of a
// kind carries its title, every page of the payees abroad the title and the column titles, as a
// fund's or a process's pages carry its heading; and none of them the thirteenth salary's note.
TEST_F(ManagementSummaryList, BeneficiaryListHeadsEveryPageOfAccumulatedIncomeAndOfPaymentsAbroad) {
  TTolv& empresa = Empresa();
  m_pasta.roda(empresa.GetNomeBancoDeclaracao(),
               Repete(10, 89,
                      QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO,"
                                     " VL_RENDIME_JAN) VALUES (:I, IIF(:I < 50, '1', '2'), LPAD(:I, 9, '0'),"
                                     " IIF(:I < 50, 'DO DECLARANTE ', 'DA JUSTICA ') || :I, 'P' || :I, 10);\n"
                                     "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO,"
                                     " TREM_NOME) VALUES (:I, 'NIF' || :I, 249, '2', 'PAYEE ' || :I);")));
  ExecutaRelatorio<TFoRelatoListBenef2010>(empresa, Indice(), true);
  const QString rra = QStringLiteral("Rendimentos recebidos acumuladamente - RRA - ");
  const QString exterior = QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");
  const QString nota = QStringLiteral("Os valores incluem o Décimo Terceiro Salário");
  QMap<QString, int> paginas;
  const auto todas = LeitorPaginas::LinhasDasPaginas(m_saida.paginas);
  for (size_t n = 0; n < todas.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const QString pagina = todas[n].join(u'\n');
    const bool declarante = pagina.contains(QStringLiteral("Natureza: DO DECLARANTE"));
    const bool justica = pagina.contains(QStringLiteral("Natureza: DA JUSTICA"));
    const bool remessas = pagina.contains(QStringLiteral("PAYEE "));
    // A page holds at most one of the three kinds, so the title it needs is unambiguous.
    ASSERT_LE(int(declarante) + int(justica) + int(remessas), 1) << pagina.toStdString();
    const QString titulo = declarante ? rra + QStringLiteral("Declarante")
                           : justica  ? rra + QStringLiteral("Justiça")
                           : remessas ? exterior
                                      : QString();
    if (titulo.isEmpty()) continue;
    ++paginas[titulo];
    // The title appears exactly once on each page of its kind; pages of none of the kinds are
    // skipped.
    EXPECT_EQ(pagina.count(titulo), 1) << pagina.toStdString();
    if (remessas) {
      EXPECT_TRUE(pagina.contains(QStringLiteral("NIF Nome Valor IRRF País PF/PJ CPF/CNPJ"))) << pagina.toStdString();
    }
    EXPECT_FALSE(pagina.contains(nota)) << pagina.toStdString();
  }
  // Each kind must span at least two pages for the per-page check to mean anything.
  EXPECT_GE(paginas.value(rra + QStringLiteral("Declarante")), 2);
  EXPECT_GE(paginas.value(rra + QStringLiteral("Justiça")), 2);
  EXPECT_GE(paginas.value(exterior), 2);
  // The declarant's own lines still carry the note.
  EXPECT_TRUE(m_saida.Linhas(1).join(u'\n').contains(nota));
}

// The list's lines come sorted, every one read before the first: meanwhile the list asks its
// destination to go on (a preview keeps its window alive and hears its close button), and, told
// to stop there, lists nothing.
TEST_F(ManagementSummaryList, BeneficiaryListAsksToGoOnWhileItsLinesAreSorted) {
  TTolv& empresa = Empresa();
  TFoRelatoListBenef2010 lista(Indice());
  ASSERT_TRUE(lista.Carrega(empresa));
  lista.Prepara();
  relatorio::Relatorio& rel = lista.Relatorio();
  bool lendo = false;
  // aoIniciar is wrapped so lendo is true only while the original start step runs. The destination
  // counts how many continua calls fall within it.
  const auto inicio = rel.aoIniciar;
  rel.aoIniciar = [&] {
    lendo = true;
    inicio();
    lendo = false;
  };
  // A destination that drops pages, counts continua calls made while the lines are being read, and
  // answers with segue.
  struct Destino : relatorio::IDestinoPaginas {
    explicit Destino(const bool& lendo) : lendo(lendo) {}
    void recebe(const relatorio::PaginaRelatorio&) override {}
    bool continua() override {
      perguntas += lendo;
      return segue;
    }
    const bool& lendo;
    int perguntas = 0;
    bool segue = true;
  } destino(lendo);
  rel.prepara(destino);
  EXPECT_GE(destino.perguntas, 1);
  const int64_t todos = lista.Quantidade();
  EXPECT_GT(todos, 0);
  // Told to stop: asked exactly once during reading, nothing is listed, and Quantidade is 0.
  destino.segue = false;
  destino.perguntas = 0;
  rel.prepara(destino);
  EXPECT_EQ(destino.perguntas, 1);
  EXPECT_EQ(lista.Quantidade(), 0);
  // And it lists them all again.
  destino.segue = true;
  rel.prepara(destino);
  EXPECT_EQ(lista.Quantidade(), todos);
}

// Source 5 is a process of kind '2' with no lines. A second court block still appears, with 1
// process, 0 lines and every amount 0,00.
TEST_F(ManagementSummaryList, SummaryPrintsACourtWhoseProcessesHaveNoLines) {
  TTolv& empresa = Empresa();
  m_pasta.roda(empresa.GetNomeBancoDeclaracao(),
               QStringLiteral("INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO) VALUES "
                              "(5, '00000000000000000005', 1, '2')"));
  TFoRelatoResumo resumo(Indice());
  ASSERT_TRUE(resumo.Carrega(empresa));
  resumo.Prepara();
  const auto& justica = resumo.GetDados().justica;
  ASSERT_EQ(justica.size(), 2u);
  EXPECT_EQ(justica[0].titulo, "Justiça Federal");
  EXPECT_EQ(justica[1].titulo, "Justiça do Trabalho");
  EXPECT_EQ(justica[1].valores[0].second, "1");
  EXPECT_EQ(justica[1].valores[1].second, "0");
  for (size_t i = 2; i < justica[1].valores.size(); ++i) EXPECT_EQ(justica[1].valores[i].second, "0,00") << i;
  ExecutaRelatorio<TFoRelatoResumo>(empresa, Indice(), true);
  EXPECT_TRUE(Tem(Todas(m_saida.paginas), QStringLiteral("Justiça do Trabalho")));
}

// Each block of the management report on its own condition, the codes always; the amounts after
// an "R$" that stands in one column per block; a long name over as many lines as it takes.
TEST_F(ManagementSummaryList, ManagementReportPrintsEachBlockOnItsOwn) {
  const QString nome = QStringLiteral("COMPANHIA DE ABASTECIMENTO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS E BEBIDAS DO "
                                      "PLANALTO CENTRAL E DAS REGIOES NORTE E NORDESTE SA FINAL");
  // A company with the health-plan mark, a name long enough to wrap, and Script's rows.
  TTolv& saude = Cria(kCnpj, nome, [](TTolv& t) { t.SetInPlanoSaude(1); });
  m_pasta.roda(saude.GetNomeBancoDeclaracao(), Script());
  // A second company with no marks and no rows, which still prints its codes heading.
  Cria(QStringLiteral("33000167000101"), QStringLiteral("SEM INDICADORES SA"));
  ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), Indice(), true);
  const QStringList linhas = Todas(m_saida.paginas);
  const QString tudo = linhas.join('\n');
  // Codes for both companies, the health-plan block only for the marked one, and no abroad block
  // since neither has the remittance mark.
  EXPECT_EQ(tudo.count(QStringLiteral("Códigos de receita")), 2) << tudo.toStdString();
  EXPECT_TRUE(tudo.contains(QStringLiteral("0473 0561 1889 3208")));
  EXPECT_EQ(tudo.count(QStringLiteral("Operadoras - Plano de saúde")), 1);
  EXPECT_TRUE(tudo.contains(QStringLiteral("Valor pago: R$ 0,00")));
  EXPECT_FALSE(tudo.contains(QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")));
  EXPECT_TRUE(tudo.contains(QRegularExpression(QStringLiteral("Rendimentos tributáveis: R\\$ [0-9.]+,[0-9]{2}"))))
      << tudo.toStdString();
  // The whole name, and what follows it below its last line.
  EXPECT_TRUE(tudo.simplified().contains(QStringLiteral("Nome empresarial: ") + nome)) << tudo.toStdString();
  const auto textos = LeitorPaginas::Textos(m_saida.paginas.pagina(1));
  const auto* fim = LeitorPaginas::Procura(textos, QStringLiteral("FINAL"));
  const auto* ano = LeitorPaginas::Procura(textos, QStringLiteral("Ano-calendário:"));
  ASSERT_TRUE(fim && ano);
  // The Ano-calendário baseline lies more than 8 units below FINAL's, so the line after the name
  // clears its last line.
  EXPECT_GT(ano->base.y(), fim->base.y() + 8);
  // The "R$" of the totals' column (left half of the page), of the suspended column, each one column.
  // The first declaration's block: up to its codes.
  const auto* codigos = LeitorPaginas::Procura(textos, QStringLiteral("Códigos de receita"));
  ASSERT_TRUE(codigos);
  std::vector<qreal> esquerda, direita;
  for (const auto& t : textos)
    if (t.texto == QLatin1String("R$") && t.base.y() < codigos->base.y())
      (t.base.x() < 397 ? esquerda : direita).push_back(t.base.x());
  ASSERT_GE(esquerda.size(), 5u);
  ASSERT_GE(direita.size(), 4u);
  // Every R$ in a column must sit within half a unit of that column's first one.
  for (qreal x : esquerda) EXPECT_NEAR(x, esquerda.front(), 0.5);
  for (qreal x : direita) EXPECT_NEAR(x, direita.front(), 0.5);
}

// Blocks of companies with every part and of persons with few, names of one line and of two:
// wherever a page ends, a declarant's number and name are on the page of the figures below them.
TEST_F(ManagementSummaryList, ManagementReportNeverEndsAPageWithADeclarantsName) {
  const QString longo = QStringLiteral(" DE ABASTECIMENTO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS E BEBIDAS DO PLANALTO "
                                       "CENTRAL E DAS REGIOES NORTE E NORDESTE SA");
  // Five companies, each given the remittance and health-plan marks and Script's rows. The odd
  // ones get the long name, so it wraps.
  const char* const cnpjs[] = {"11444777000161", "33000167000101", "11222333000181", "60701190000104", "00000000000191"};
  for (int i = 0; i < 5; ++i) {
    TTolv& t = Cria(QString::fromLatin1(cnpjs[i]), QStringLiteral("EMPRESA %1").arg(i) + (i % 2 ? longo : QString()),
                    [](TTolv& tolv) {
                      tolv.SetInRemessa(1);
                      tolv.SetInPlanoSaude(1);
                    });
    m_pasta.roda(t.GetNomeBancoDeclaracao(), Script());
  }
  Cria(kCpf, QStringLiteral("PRIMEIRA PESSOA"));
  Cria(kOutroCpf, QStringLiteral("SEGUNDA PESSOA"));
  ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), Indice(), true);
  const auto paginas = LeitorPaginas::LinhasDasPaginas(m_saida.paginas);
  ASSERT_GE(paginas.size(), 3u);
  int blocos = 0;
  for (size_t n = 0; n < paginas.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const QStringList& linhas = paginas[n];
    for (qsizetype i = 0; i < linhas.size(); ++i) {
      // A block starts at a CNPJ: or CPF: line. The rest of that page must still reach the block's
      // Ano-calendário line.
      if (!linhas[i].startsWith(QStringLiteral("CNPJ:")) && !linhas[i].startsWith(QStringLiteral("CPF:"))) continue;
      ++blocos;
      const bool comAno = std::any_of(linhas.begin() + i, linhas.end(),
                                      [](const QString& l) { return l.startsWith(QStringLiteral("Ano-calendário:")); });
      EXPECT_TRUE(comAno) << linhas.join(u'\n').toStdString();
    }
  }
  // Five companies and two persons: seven blocks, each counted once.
  EXPECT_EQ(blocos, 7);
}

}  // namespace

}  // namespace lista_resumo_gerencial_testes
