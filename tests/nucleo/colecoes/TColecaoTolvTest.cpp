/*
 * Tests the declaration collection TColecaoTolv against real database files: each test builds
 * declarations through the fixture's helpers, drives the collection's create, load, browse, delete
 * and save methods, then reads back the index database Tolv.FDB and each declaration's own
 * database to check what was written. The ComBancos base supplies m_pasta for file and SQL access,
 * m_caixa for recorded calls and m_falhas for reported database failures. Parameterised suites
 * cover duplicate declarants, deletion, file headers, indicators and root conflicts. The last
 * suites drive the two-phase header save, using the ConfirmacaoDupla and Durabilidade hooks to
 * inject failures at named moments and to observe the order of disk syncs and commits.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/ETolvError.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Durabilidade.h"
#include "suporte/VigiaLimbo.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_colecao_tolv_testes {

namespace {

using namespace declaracao_teste;

// kMatriz and kFilial share their first 12 characters, which tests take with left(12) as the
// common root; kFilial3 is a third establishment of that root, kOutraEmpresa has another root, and
// the 11-character kCpf makes Preenche pick the person's nature.
const QString kMatriz = QStringLiteral("11444777000161");
const QString kFilial = QStringLiteral("11444777000242");
const QString kFilial3 = QStringLiteral("11444777000323");
const QString kOutraEmpresa = QStringLiteral("33000167000101");
const QString kCpf = QStringLiteral("12345678909");
const QString kCpfResponsavel = QStringLiteral("98765432100");

// Builds the file name a declaration's database is expected to get, e.g. Banco(kMatriz) gives
// "TOLV2014" + "11444777000161" + "2013" + ".FDB"; tests compare it with GetArquivo and with names
// found in the data folder.
QString Banco(const QString& ni, const char* ano = "2013") {
  return QStringLiteral("TOLV2014") + ni + QString::fromLatin1(ano) + QStringLiteral(".FDB");
}

// A declaration with its own error list, as the program's owners make them.
struct Declaracao {
  // Declared before tolv, so it is constructed first and destroyed after it, and the pointer
  // handed to tolv stays valid for tolv's whole life.
  TErros erros;
  TTolv tolv;
  Declaracao() { tolv.SetErros(&erros); }
  // Items are released here explicitly; tests that use a bare TTolv instead call LiberaItens
  // themselves.
  ~Declaracao() { tolv.LiberaItens(); }
};

// Fixture shared by every suite in this file; derived fixtures add parameters or prepare a loaded
// declaration on top of it.
class DeclarationCollection : public ComBancos {
 protected:
  // The collection is created only after the base set-up has run, and TearDown resets it before
  // the base tears down, so it exists only inside the environment ComBancos prepares.
  void SetUp() override {
    ComBancos::SetUp();
    m_colecao = std::make_unique<TColecaoTolv>();
  }
  void TearDown() override {
    m_colecao.reset();
    ComBancos::TearDown();
  }

  // Fills a new declaration: the establishment responsible is the declarant, the person
  // responsible has a phone and an e-mail.
  static void Preenche(TTolv& t, const QString& ni, const char* ano = "2013", const QString& nome = "EMPRESA TESTE LTDA") {
    t.GetContribuinte().SetNi(ni);
    t.GetContribuinte().GetNome().SetValor(nome);
    t.GetEstabelecimentoResponsavel().SetNi(ni);
    t.SetAnoCalendario(QString::fromLatin1(ano));
    // The length alone selects the kind: an 11-character number such as kCpf gets nature 9, any
    // other gets nature 0, and later tests expect a person's declaration to read back with nature
    // 9.
    const bool pessoa = ni.size() == 11;
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(pessoa ? 9 : 0));
    TResponsavel& r = t.GetResponsavel();
    r.SetNi(kCpfResponsavel);
    r.GetNome().SetValor(QStringLiteral("FULANO DE TAL"));
    r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
    r.GetFone().GetNumero().SetValor(QStringLiteral("33334444"));
    r.GetFax().GetNumero().SetValor(QStringLiteral("33335555"));
    r.GetEmail().SetValor(QStringLiteral("fulano@exemplo.com.br"));
  }

  // A natureza of -1 keeps what Preenche chose; any value from 0 up replaces it. The local
  // Declaracao releases its items once Inclui has returned, so only the files and index rows
  // remain.
  void Cria(const QString& ni, const char* ano = "2013", int natureza = -1) {
    Declaracao d;
    Preenche(d.tolv, ni, ano);
    if (natureza >= 0) d.tolv.SetNatureza(d.tolv.GetNaturezas().BuscaNatureza(natureza));
    m_colecao->Inclui(d.tolv);
  }

  // Full path of a file in the data folder, used for existence checks and for opening extra
  // connections.
  QString Dados(const QString& arquivo) const { return m_pasta.dados() + '/' + arquivo; }

  // Le returns a query's single result as text, Roda executes statements, and LeIndice is Le aimed
  // at the index database Tolv.FDB.
  QString Le(const QString& arquivo, const QString& sql) const { return m_pasta.le(arquivo, sql); }
  void Roda(const QString& arquivo, const QString& sql) const { m_pasta.roda(arquivo, sql); }
  QString LeIndice(const QString& sql) const { return Le(QStringLiteral("Tolv.FDB"), sql); }

  // Held by pointer so a test can destroy the collection and build a new one mid-test.
  std::unique_ptr<TColecaoTolv> m_colecao;
};

// Creates a declaration with almost every header field set, then checks the new index row, the new
// database file and that a fresh object reloads every field.
TEST_F(DeclarationCollection, CreatesADeclarationWithItsRowAndItsDatabase) {
  Declaracao d;
  Preenche(d.tolv, kMatriz);
  d.tolv.GetEstabelecimentoResponsavel().SetNi(kFilial);
  d.tolv.GetRespCnpj().SetNi(kCpf);
  d.tolv.SetTipoDeclaracao(QStringLiteral("R"));
  d.tolv.GetNrRecibo().CarregaValor(QStringLiteral("123456789012"));
  d.tolv.SetInAdmFC(1);
  d.tolv.SetInCopa(1);
  d.tolv.SetInRemessa(1);
  d.tolv.SetInOstensivo(1);
  d.tolv.SetSituacaoEspecial(1);
  d.tolv.SetDataEvento(QStringLiteral("15/03/2013"));
  d.tolv.SetTipoEvento(1);
  // Inclui must assign the key, name the file from the declarant and year, and leave the
  // declaration connection on the new file.
  m_colecao->Inclui(d.tolv);

  EXPECT_FALSE(d.tolv.GetTolvDK().isEmpty());
  EXPECT_EQ(d.tolv.GetArquivo(), Banco(kMatriz));
  ASSERT_TRUE(QFile::exists(Dados(Banco(kMatriz))));
  EXPECT_EQ(QFileInfo(TColecao::GetBancoDeclaracao()->arquivo()).fileName(), Banco(kMatriz));
  // Reconta counts the index's rows; nothing is expected in m_caixa for a successful creation.
  EXPECT_EQ(m_colecao->Reconta(), 1);
  EXPECT_TRUE(m_caixa.chamadas().empty());

  // The index row, with the person responsible kept once per CPF.
  EXPECT_EQ(LeIndice("SELECT NR_PF_PJ || '|' || NM_NM_EMPR || '|' || IN_NATUREZADECLAR || '|' || NR_EST_RESP || '|' || "
                     "RESP_NO_CNPJ || '|' || SCP || '|' || IN_ENCERRA || '|' || ARQUIVO FROM TOLVS"),
            "114447770001|EMPRESA TESTE LTDA|0|0002|123456789|T|1|" + Banco(kMatriz));
  // Only one DDD column is written for the person responsible, the phone's 61, next to the fax
  // number; that is why the reloaded fax reports DDD 61 further down though it was never set. The
  // key is the first nine digits of kCpfResponsavel.
  EXPECT_EQ(LeIndice("SELECT NM_RESP || '|' || ED_DDD || '|' || ED_FAX FROM RESPONSAVEIS WHERE NR_PF = '987654321'"),
            "FULANO DE TAL|61|33335555");
  // The declaration's own header, its source 1 and its up-to-date summary.
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT NR_PF_PJ || '|' || IN_RETIFIC || '|' || RESP_PF || '|' || DATA_EVENTO FROM TOLVS"),
            "114447770001|R|987654321|2013-03-15");
  // Source 1 of the new database is the declarant itself, stored under its first 12 digits.
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 1"), "114447770001");
  // The summary of source 1 is already marked OK right after creation.
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT OK FROM RESUMOS WHERE E_FONTE_DK = 1"), "1");

  // Loading it back into a fresh object gives the same header.
  Declaracao lida;
  lida.tolv.GetContribuinte().SetNi(kMatriz);
  lida.tolv.SetAnoCalendario(QStringLiteral("2013"));
  ASSERT_TRUE(m_colecao->CarregaTolv(lida.tolv));
  const TTolv& t = lida.tolv;
  EXPECT_EQ(t.GetTolvDK(), d.tolv.GetTolvDK());
  EXPECT_EQ(t.GetContribuinte().GetNome().GetValor(), "EMPRESA TESTE LTDA");
  EXPECT_EQ(t.GetCodigoNatureza(), 0);
  EXPECT_EQ(t.GetTipoDeclaracao(), "R");
  EXPECT_EQ(t.GetSituacaoEspecial(), 1);
  EXPECT_EQ(t.GetDataEvento(), "15/03/2013");
  // The month is derived from the event date set earlier, "15/03/2013" giving 3.
  EXPECT_EQ(t.GetMesEvento(), 3);
  EXPECT_EQ(t.GetTipoEvento(), 1);
  EXPECT_EQ(lida.tolv.GetNrRecibo().GetValor(), "123456789012");
  // The index held only the order "0002"; loading rebuilds the full number with check digits,
  // kFilial.
  EXPECT_EQ(lida.tolv.GetEstabelecimentoResponsavel().GetNiDigitos(), kFilial);
  // The responsible CNPJ was stored as nine digits, "123456789", and must come back as the full
  // kCpf.
  EXPECT_EQ(lida.tolv.GetRespCnpj().GetNiDigitos(), kCpf);
  EXPECT_EQ(t.GetInAdmFC(), 1);
  EXPECT_EQ(t.GetInCopa(), 1);
  EXPECT_EQ(t.GetInRemessa(), 1);
  EXPECT_EQ(t.GetInOstensivo(), 1);
  // Never set on creation, so it must load as 0 while the indicators set to 1 load as 1.
  EXPECT_EQ(t.GetInPlanoSaude(), 0);
  TResponsavel& r = lida.tolv.GetResponsavel();
  EXPECT_EQ(r.GetNiDigitos(), kCpfResponsavel);
  EXPECT_EQ(r.GetFone().GetNumero().GetValor(), "33334444");
  EXPECT_EQ(r.GetFax().GetDDD().GetValor(), "61");
  EXPECT_EQ(r.GetEmail().GetValor(), "fulano@exemplo.com.br");
  EXPECT_EQ(lida.erros.GetQuantidade(), 0);
  EXPECT_EQ(lida.tolv.GetResumo().GetOk(), 1);
  // The collection keeps its own reference to the declaration last loaded, with the same key.
  ASSERT_NE(m_colecao->GetTolvCarregado(), nullptr);
  EXPECT_EQ(m_colecao->GetTolvCarregado()->GetTolvDK(), d.tolv.GetTolvDK());
}

// One duplicate case: the declarant's number, the EColecaoError code expected and its exact
// message.
struct CasoRepetida {
  const char* ni;
  int codigo;
  const char* mensagem;
};
class DeclarationCollectionRepeated : public DeclarationCollection, public testing::WithParamInterface<CasoRepetida> {};

// A second Inclui for a declarant and year already listed must throw without writing to the
// existing file.
TEST_P(DeclarationCollectionRepeated, RefusesADeclarationAlreadyListedAndTouchesNoFile) {
  const QString ni = QString::fromLatin1(GetParam().ni);
  Cria(ni);
  // Marks the existing database so that any rewrite of it would show up as a changed GERACAO.
  Roda(Banco(ni), "UPDATE VERSAO SET GERACAO = 'marca'");
  // The modification time is taken before the refused Inclui and must be the same afterwards.
  const QDateTime antes = QFileInfo(Dados(Banco(ni))).lastModified();

  Declaracao d;
  Preenche(d.tolv, ni);
  try {
    m_colecao->Inclui(d.tolv);
    FAIL() << "aceitou";
  } catch (const EColecaoError& e) {
    EXPECT_EQ(e.Codigo(), GetParam().codigo);
    EXPECT_EQ(e.GetMensagem(), QString::fromUtf8(GetParam().mensagem));
  }
  EXPECT_EQ(QFileInfo(Dados(Banco(ni))).lastModified(), antes);
  EXPECT_EQ(Le(Banco(ni), "SELECT GERACAO FROM VERSAO"), "marca");
  EXPECT_EQ(m_colecao->Reconta(), 1);
}

// A CNPJ duplicate reports code 46 and a CPF duplicate code 47, each message showing the number
// formatted with its punctuation and the year 2013.
INSTANTIATE_TEST_SUITE_P(
    Declarants, DeclarationCollectionRepeated,
    testing::Values(CasoRepetida{"11444777000161", 46,
                                 "Já existe declaração para o CNPJ 11.444.777/0001-61 no ano-calendário 2013. Utilize a "
                                 "opção abrir no menu declaração ou corrija."},
                    CasoRepetida{"12345678909", 47,
                                 "Já existe declaração para o CPF 123.456.789-09 no ano-calendário 2013. Utilize a opção "
                                 "abrir no menu declaração ou corrija."}));

// A database file already at the target name but absent from the index is renamed aside and a
// fresh database created in its place.
TEST_F(DeclarationCollection, CreatingOverAnUnlistedDatabaseKeepsThatFileAside) {
  m_pasta.copiaBanco("TOLV2014PD.FDB", Banco(kMatriz));
  // Source 7 is a marker telling the old file's content apart from the new one.
  Roda(Banco(kMatriz), "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (7, 0, '999')");

  Cria(kMatriz);

  EXPECT_EQ(Le(Banco(kMatriz), "SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = 7"), "0");
  // The kept file gets the name plus ".anterior-" and a suffix; exactly one such file must exist
  // and it must still hold the marker.
  const QStringList guardados = QDir(m_pasta.dados()).entryList({Banco(kMatriz) + ".anterior-*"}, QDir::Files);
  ASSERT_EQ(guardados.size(), 1);
  EXPECT_EQ(Le(guardados[0], "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 7"), "999");
  EXPECT_EQ(m_colecao->Reconta(), 1);
}

// Same as the previous test, but the unlisted file is the one the declaration connection is
// attached to when the new declaration is created.
TEST_F(DeclarationCollection, CreatingOverTheUnlistedFileTheConnectionHoldsKeepsItToo) {
  Cria(kMatriz);
  // Deleting the index row makes the file unlisted while the connection left by the first Cria
  // still points at it; Atualiza makes the collection re-read the index.
  Roda("Tolv.FDB", "DELETE FROM TOLVS");
  Roda(Banco(kMatriz), "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (7, 0, '999')");
  m_colecao->Atualiza();

  Cria(kMatriz);

  // After the old file is set aside, the connection must be attached again, now to the new file.
  EXPECT_TRUE(TColecao::GetBancoDeclaracao()->conectada());
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = 7"), "0");
  const QStringList guardados = QDir(m_pasta.dados()).entryList({Banco(kMatriz) + ".anterior-*"}, QDir::Files);
  ASSERT_EQ(guardados.size(), 1);
  EXPECT_EQ(Le(guardados[0], "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 7"), "999");
}

// Browsing reads the index alone: its order is persons first, then by number and by year, and it
// neither reconnects the declaration connection nor needs the files.
TEST_F(DeclarationCollection, ListsInOrderOfKindNumberAndYearWithoutMovingTheDeclarationConnection) {
  Cria(kOutraEmpresa);
  Cria(kCpf, "2012");
  Cria(kMatriz, "2012");
  Cria(kMatriz);
  // The connection is detached and its file name cleared, and one declaration's file is deleted,
  // so any browsing step that touched a file would show.
  TColecao::GetBancoDeclaracao()->desconecta();
  TColecao::GetBancoDeclaracao()->defineArquivo(QString());
  QFile::remove(Dados(Banco(kOutraEmpresa)));

  // The deleted file still counts, since Reconta counts index rows.
  EXPECT_EQ(m_colecao->Reconta(), 4);
  Declaracao d;
  QStringList lidas;
  // CarregaPrimeiro and CarregaProximo fill the same object in turn; NoFim ends the loop after the
  // last row.
  for (m_colecao->CarregaPrimeiro(d.tolv); !m_colecao->NoFim(); m_colecao->CarregaProximo(d.tolv))
    lidas << d.tolv.GetContribuinte().GetNiDigitos() + '/' + d.tolv.GetAnoCalendario();
  EXPECT_EQ(lidas, QStringList({kCpf + "/2012", kMatriz + "/2012", kMatriz + "/2013", kOutraEmpresa + "/2013"}));
  EXPECT_FALSE(TColecao::GetBancoDeclaracao()->conectada());
  EXPECT_FALSE(QFile::exists(Dados(Banco(kOutraEmpresa))));
}

// Summaries must be loaded whether a row is reached by browsing, on or off the connection's file,
// or by CarregaTolv.
TEST_F(DeclarationCollection, EveryRoadThatLoadsARowLoadsItsSummaries) {
  Cria(kMatriz);
  Cria(kCpf, "2012");
  // TOT_REND 1234.5678 must come back as 12345678 ten-thousandths, so four decimal places are
  // kept.
  Roda(Banco(kMatriz), "UPDATE RESUMOS SET TOT_BENEF = 3, TOT_REND = 1234.5678, OK = 1 WHERE E_FONTE_DK = 1");
  Roda(Banco(kCpf, "2012"), "UPDATE RESUMOS SET TOT_BENEF = 1, TOT_IRRF = 10, OK = 0 WHERE E_FONTE_DK = 1");
  // The last Cria left the declaration connection on the person's 2012 file, the one browsing
  // meets first.
  ASSERT_EQ(QFileInfo(TColecao::GetBancoDeclaracao()->arquivo()).fileName(), Banco(kCpf, "2012"));

  // Browsing the list: the declaration open on the connection, and one that is not.
  Declaracao d;
  m_colecao->CarregaPrimeiro(d.tolv);
  ASSERT_EQ(d.tolv.GetContribuinte().GetNiDigitos(), kCpf);
  EXPECT_EQ(d.tolv.GetResumo().GetTotIrrf().GetValorInterno(), Valor::deReais(10));
  EXPECT_EQ(d.tolv.GetResumo().GetOk(), 0);
  m_colecao->CarregaProximo(d.tolv);
  ASSERT_EQ(d.tolv.GetContribuinte().GetNiDigitos(), kMatriz);
  EXPECT_EQ(d.tolv.GetResumo().GetTotRend().GetValorInterno(), Valor::deDezMilesimos(12345678));
  EXPECT_EQ(d.tolv.GetResumo().GetTotBenef().GetValorInterno(), Valor::deReais(3));
  // kMatriz's TOT_IRRF was never set, so it must load as zero rather than keep the person's 10
  // from the previous row.
  EXPECT_TRUE(d.tolv.GetResumo().GetTotIrrf().GetValorInterno().ehZero());
  // The general summary carries the same amount as the summary of source 1.
  EXPECT_EQ(d.tolv.GetResumoGeral().GetTotRend().GetValorInterno(), Valor::deDezMilesimos(12345678));
  EXPECT_EQ(d.tolv.GetResumo().GetOk(), 1);
  // Browsing left the declaration connection where it was.
  EXPECT_EQ(QFileInfo(TColecao::GetBancoDeclaracao()->arquivo()).fileName(), Banco(kCpf, "2012"));

  // Loading the declaration to work on it.
  Declaracao aberta;
  aberta.tolv.GetContribuinte().SetNi(kMatriz);
  aberta.tolv.SetAnoCalendario(QStringLiteral("2013"));
  ASSERT_TRUE(m_colecao->CarregaTolv(aberta.tolv));
  EXPECT_EQ(aberta.tolv.GetResumo().GetTotRend().GetValorInterno(), Valor::deDezMilesimos(12345678));
  EXPECT_EQ(m_colecao->GetTolvCarregado()->GetResumo().GetTotRend().GetValorInterno(), Valor::deDezMilesimos(12345678));
}

// Localiza finds a row by key alone or by number and year; when the year has no row it returns
// false but still copies the declarant's name from another year's row.
TEST_F(DeclarationCollection, FindsByKeyByDeclarantAndYearAndNamesFromAnotherYear) {
  Cria(kMatriz, "2012");
  Declaracao criada;
  Preenche(criada.tolv, kMatriz);
  m_colecao->Inclui(criada.tolv);

  Declaracao porChave;
  // Only the key is set, and Localiza leaves the current query on the matching index row.
  porChave.tolv.SetTolvDK(criada.tolv.GetTolvDK());
  EXPECT_TRUE(m_colecao->Localiza(porChave.tolv));
  EXPECT_EQ(m_colecao->GetConsultaAtual()->campo("AN_RETENCA").texto(), "2013");

  Declaracao outroAno;
  outroAno.tolv.GetContribuinte().SetNi(kMatriz);
  outroAno.tolv.SetAnoCalendario(QStringLiteral("2011"));
  // kMatriz has rows for 2012 and 2013 only, so 2011 is not found, yet the name is filled.
  EXPECT_FALSE(m_colecao->Localiza(outroAno.tolv));
  EXPECT_EQ(outroAno.tolv.GetContribuinte().GetNome().GetValor(), "EMPRESA TESTE LTDA");
  EXPECT_FALSE(m_colecao->CarregaTolv(outroAno.tolv));

  Declaracao desconhecida;
  desconhecida.tolv.GetContribuinte().SetNi(kCpf);
  EXPECT_FALSE(m_colecao->Localiza(desconhecida.tolv));
  // No row at all for this number, so the name stays empty.
  EXPECT_TRUE(desconhecida.tolv.GetContribuinte().GetNome().GetValor().isEmpty());
}

// An index row whose NR_EST_RESP is '0000' loads the declarant as the establishment responsible;
// any other order is built on the declarant's root.
TEST_F(DeclarationCollection, LoadingARowWithoutOrderNumberTakesTheDeclarantAsEstablishment) {
  Cria(kFilial);
  // The direct SQL bypasses the collection; CarregaTolv still sees it here, and the second change
  // is followed by Atualiza before loading.
  Roda("Tolv.FDB", "UPDATE TOLVS SET NR_EST_RESP = '0000'");
  Declaracao d;
  d.tolv.GetContribuinte().SetNi(kFilial);
  ASSERT_TRUE(m_colecao->CarregaTolv(d.tolv));
  EXPECT_EQ(d.tolv.GetEstabelecimentoResponsavel().GetNiDigitos(), kFilial);

  Roda("Tolv.FDB", "UPDATE TOLVS SET NR_EST_RESP = '0001'");
  m_colecao->Atualiza();
  ASSERT_TRUE(m_colecao->CarregaTolv(d.tolv));
  // Order '0001' on the root of kFilial yields kMatriz with its check digits.
  EXPECT_EQ(d.tolv.GetEstabelecimentoResponsavel().GetNiDigitos(), kMatriz);
}

// A person's row loads as a person's whatever IN_GERACAO holds (imports once stored 0 there), also
// into a declaration without an error list, which would raise a value that breaks a rule.
TEST_F(DeclarationCollection, APersonsRowLoadsWithThePersonsNatureWhateverItsGenerationCode) {
  Cria(kCpf);
  // The value is put into the SQL as written, so "NULL" stores a null rather than text.
  for (const char* geracao : {"0", "NULL", "3", "9"}) {
    SCOPED_TRACE(geracao);
    Roda("Tolv.FDB", QStringLiteral("UPDATE TOLVS SET IN_GERACAO = %1").arg(QString::fromLatin1(geracao)));
    m_colecao->Atualiza();
    // A TTolv with no error list, as the leading comment describes; it is released by hand at the
    // end of each pass.
    TTolv tolv;
    tolv.GetContribuinte().SetNi(kCpf);
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    bool carregada = false;
    EXPECT_NO_THROW(carregada = m_colecao->CarregaTolv(tolv));
    EXPECT_TRUE(carregada);
    EXPECT_EQ(tolv.GetCodigoNatureza(), 9);
    tolv.LiberaItens();
  }
}

// "31/02/2013" is not a date; Inclui must throw ETolvError code 125 and leave no index row.
TEST_F(DeclarationCollection, AnEventDateThatIsNoDateIsRefusedBeforeAnythingIsWritten) {
  Declaracao d;
  Preenche(d.tolv, kMatriz);
  d.tolv.SetDataEvento(QStringLiteral("31/02/2013"));
  try {
    m_colecao->Inclui(d.tolv);
    FAIL() << "aceitou";
  } catch (const ETolvError& e) {
    EXPECT_EQ(e.Codigo(), 125);
  }
  EXPECT_EQ(m_colecao->Reconta(), 0);
}

// Whether the declaration's file still exists when Exclui is called.
struct CasoExclusao {
  const char* nome;
  bool arquivoPresente;
};
class DeclarationCollectionDeletion : public DeclarationCollection, public testing::WithParamInterface<CasoExclusao> {};

// Two declarations exist so the test can check that Exclui removes only the one asked for, its
// file and its row.
TEST_P(DeclarationCollectionDeletion, DeletesTheRowAndTheFile) {
  Cria(kOutraEmpresa);
  Declaracao d;
  Preenche(d.tolv, kMatriz);
  m_colecao->Inclui(d.tolv);
  if (!GetParam().arquivoPresente) {
    // The connection is detached first so the file can be removed from under the collection.
    TColecao::GetBancoDeclaracao()->desconecta();
    ASSERT_TRUE(QFile::remove(Dados(Banco(kMatriz))));
  }

  m_colecao->Exclui(d.tolv);

  EXPECT_FALSE(QFile::exists(Dados(Banco(kMatriz))));
  EXPECT_TRUE(QFile::exists(Dados(Banco(kOutraEmpresa))));
  EXPECT_EQ(m_colecao->Reconta(), 1);
  EXPECT_EQ(LeIndice("SELECT COUNT(*) FROM TOLVS"), "1");
  // After deletion the same object can no longer be found.
  EXPECT_FALSE(m_colecao->Localiza(d.tolv));
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// Each case is named by its nome field.
INSTANTIATE_TEST_SUITE_P(Files, DeclarationCollectionDeletion,
                         testing::Values(CasoExclusao{"Present", true}, CasoExclusao{"Missing", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A file held by another connection cannot be deleted: Exclui throws code 98 and the row, the file
// and the count stay as they were.
TEST_F(DeclarationCollection, AFileInUseIsNotDeletedAndKeepsItsRow) {
  Declaracao d;
  Preenche(d.tolv, kMatriz);
  m_colecao->Inclui(d.tolv);
  bd::Conexao outra(Dados(Banco(kMatriz)));
  outra.conecta();
  try {
    m_colecao->Exclui(d.tolv);
    FAIL() << "excluiu";
  } catch (const EColecaoError& e) {
    EXPECT_EQ(e.Codigo(), 98);
    EXPECT_EQ(e.GetMensagem(),
              "Não foi possível excluir a declaração: 11.444.777/0001-61.  Verifique se o arquivo está sendo utilizado "
              "por outro aplicativo.");
  }
  outra.desconecta();
  EXPECT_TRUE(QFile::exists(Dados(Banco(kMatriz))));
  EXPECT_EQ(m_colecao->Reconta(), 1);
  EXPECT_EQ(LeIndice("SELECT COUNT(*) FROM TOLVS"), "1");
}

// What the head-office change does: the declaration loaded, the order and check digits retyped.
class DeclarationCollectionHeadOffice : public DeclarationCollection {
 protected:
  // Lists and loads kMatriz by its root through SetNiPelaBase, with a marker source 5 in its
  // database, then retypes the number as kFilial so the next Salva performs the head-office
  // change.
  void SetUp() override {
    DeclarationCollection::SetUp();
    Cria(kMatriz);
    Roda(Banco(kMatriz), "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (5, 1, '555')");
    m_alterada.tolv.GetContribuinte().SetNiPelaBase(kMatriz.left(12));
    m_alterada.tolv.SetAnoCalendario(QStringLiteral("2013"));
    ASSERT_TRUE(m_colecao->CarregaTolv(m_alterada.tolv));
    m_alterada.tolv.GetContribuinte().SetNi(kFilial);
  }
  // Items are released before the base tear-down destroys the collection.
  void TearDown() override {
    m_alterada.tolv.LiberaItens();
    DeclarationCollection::TearDown();
  }
  Declaracao m_alterada;
};

// Salva renames the database to the new number's file name, rewrites the header and source 1 with
// the new 12 digits, carries the other sources over and updates the index row and its ARQUIVO.
TEST_F(DeclarationCollectionHeadOffice, TheRenamedDatabaseCarriesTheNewNumberInItsHeader) {
  m_colecao->Salva(m_alterada.tolv);

  EXPECT_FALSE(QFile::exists(Dados(Banco(kMatriz))));
  ASSERT_TRUE(QFile::exists(Dados(Banco(kFilial))));
  EXPECT_EQ(Le(Banco(kFilial), "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 5"), "555");
  EXPECT_EQ(Le(Banco(kFilial), "SELECT NR_PF_PJ || '|' || NM_NM_EMPR FROM TOLVS"), "114447770002|EMPRESA TESTE LTDA");
  EXPECT_EQ(Le(Banco(kFilial), "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 1"), "114447770002");
  EXPECT_EQ(LeIndice("SELECT NR_PF_PJ || '|' || ARQUIVO FROM TOLVS"), "114447770002|" + Banco(kFilial));
  EXPECT_EQ(m_alterada.tolv.GetArquivo(), Banco(kFilial));
  // The object keeps the old file name, and GetNiAlterado is back to 0.
  EXPECT_EQ(m_alterada.tolv.GetArquivoAnterior(), Banco(kMatriz));
  // Nothing is left for the main window to rename.
  EXPECT_EQ(m_alterada.tolv.GetNiAlterado(), 0);
  EXPECT_EQ(QFileInfo(TColecao::GetBancoDeclaracao()->arquivo()).fileName(), Banco(kFilial));
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// A stray file already bearing the new name is set aside with the ".anterior-" suffix before the
// rename, and the renamed database keeps the marker.
TEST_F(DeclarationCollectionHeadOffice, AStrayFileOfTheNewNameIsKeptAside) {
  m_pasta.copiaBanco("TOLV2014PD.FDB", Banco(kFilial));
  m_colecao->Salva(m_alterada.tolv);
  EXPECT_EQ(Le(Banco(kFilial), "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 5"), "555");
  EXPECT_EQ(QDir(m_pasta.dados()).entryList({Banco(kFilial) + ".anterior-*"}, QDir::Files).size(), 1);
}

// Another declaration already listed under kFilial makes Salva throw code 46, the same as a
// duplicate creation; the old file, its marker and its index row stay.
TEST_F(DeclarationCollectionHeadOffice, ANumberAlreadyListedIsRefusedAndNothingMoves) {
  Cria(kFilial);
  m_colecao->Atualiza();
  try {
    m_colecao->Salva(m_alterada.tolv);
    FAIL() << "aceitou";
  } catch (const EColecaoError& e) {
    EXPECT_EQ(e.Codigo(), 46);
  }
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 5"), "555");
  EXPECT_EQ(Le(Banco(kFilial), "SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = 5"), "0");
  EXPECT_EQ(LeIndice("SELECT COUNT(*) FROM TOLVS WHERE NR_PF_PJ = '114447770001'"), "1");
}

// A second connection on the old file stops the rename: Salva throws code 95, no file of the new
// name appears and the index still lists the old number.
TEST_F(DeclarationCollectionHeadOffice, AFileThatCannotBeRenamedKeepsTheIndexAsItWas) {
  bd::Conexao outra(Dados(Banco(kMatriz)));
  outra.conecta();
  try {
    m_colecao->Salva(m_alterada.tolv);
    FAIL() << "renomeou";
  } catch (const EColecaoError& e) {
    EXPECT_EQ(e.Codigo(), 95);
  }
  outra.desconecta();
  EXPECT_TRUE(QFile::exists(Dados(Banco(kMatriz))));
  EXPECT_FALSE(QFile::exists(Dados(Banco(kFilial))));
  EXPECT_EQ(LeIndice("SELECT NR_PF_PJ FROM TOLVS"), "114447770001");
}

// A database file whose index row was deleted is read by its header alone and adopted back into
// the index.
TEST_F(DeclarationCollection, AdoptsADatabaseFileThatTheIndexDoesNotList) {
  Declaracao d;
  Preenche(d.tolv, kCpf, "2012", QStringLiteral("JOSE DA SILVA"));
  d.tolv.SetInCopa(1);
  d.tolv.SetDataEvento(QStringLiteral("10/05/2012"));
  m_colecao->Inclui(d.tolv);
  Roda("Tolv.FDB", "DELETE FROM TOLVS");
  m_colecao->Atualiza();
  ASSERT_TRUE(m_colecao->Vazia());

  Declaracao achada;
  // LeCabecalhoBanco is static and reads the file directly by name, filling the object from the
  // file's own header.
  ASSERT_EQ(TColecaoTolv::LeCabecalhoBanco(Banco(kCpf, "2012"), achada.tolv), TColecaoTolv::Cabecalho::Lido);
  EXPECT_EQ(achada.tolv.GetArquivo(), Banco(kCpf, "2012"));
  EXPECT_EQ(achada.tolv.GetCodigoNatureza(), 9);
  EXPECT_EQ(achada.tolv.GetInCopa(), 1);
  // Adoption writes an index row and gives the object a key.
  m_colecao->RegistraBanco(achada.tolv);
  EXPECT_FALSE(achada.tolv.GetTolvDK().isEmpty());

  Declaracao aberta;
  aberta.tolv.GetContribuinte().SetNi(kCpf);
  aberta.tolv.SetAnoCalendario(QStringLiteral("2012"));
  ASSERT_TRUE(m_colecao->CarregaTolv(aberta.tolv));
  EXPECT_EQ(aberta.tolv.GetContribuinte().GetNome().GetValor(), "JOSE DA SILVA");
  EXPECT_EQ(aberta.tolv.GetDataEvento(), "10/05/2012");
  EXPECT_EQ(aberta.tolv.GetResponsavel().GetNiDigitos(), kCpfResponsavel);
  // The adopted row carries the nature read from the file, 9, and the file name.
  EXPECT_EQ(LeIndice("SELECT IN_NATUREZADECLAR || '|' || ARQUIVO FROM TOLVS"), "9|" + Banco(kCpf, "2012"));

  // Adopting it again keeps its one row.
  m_colecao->RegistraBanco(achada.tolv);
  EXPECT_EQ(m_colecao->Reconta(), 1);
}

// One header case: its name, the preparation and the outcome LeCabecalhoBanco must report.
struct CasoCabecalho {
  const char* nome;
  const char* preparo;  // run on a copy of the template
  TColecaoTolv::Cabecalho esperado;
};
class DeclarationCollectionHeader : public DeclarationCollection, public testing::WithParamInterface<CasoCabecalho> {};

TEST_P(DeclarationCollectionHeader, TellsWhatAFileHolds) {
  const QString arquivo = Banco(kMatriz);
  m_pasta.copiaBanco("TOLV2014PD.FDB", arquivo);
  const QString preparo = QString::fromLatin1(GetParam().preparo);
  // "lixo" overwrites the copy with bytes that are not a database; an empty preparation leaves the
  // template untouched, and any other text is run as SQL.
  if (preparo == "lixo") {
    QFile f(Dados(arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("isto nao e um banco de dados");
  } else if (!preparo.isEmpty()) {
    Roda(arquivo, preparo);
  }
  Declaracao d;
  EXPECT_EQ(TColecaoTolv::LeCabecalhoBanco(arquivo, d.tolv), GetParam().esperado);
}

// The template alone has no declaration row; a changed VERSAO year or version is Incompativel;
// unreadable bytes or an empty VERSAO table are Ilegivel; a TOLVS row yields Lido.
INSTANTIATE_TEST_SUITE_P(
    Files, DeclarationCollectionHeader,
    testing::Values(
        CasoCabecalho{"WithoutHeader", "", TColecaoTolv::Cabecalho::SemDeclaracao},
        CasoCabecalho{"YearOfAnotherEdition", "UPDATE VERSAO SET ANO = 2013", TColecaoTolv::Cabecalho::Incompativel},
        CasoCabecalho{"OldVersion", "UPDATE VERSAO SET VERSAO = 99", TColecaoTolv::Cabecalho::Incompativel},
        CasoCabecalho{"NotADatabase", "lixo", TColecaoTolv::Cabecalho::Ilegivel},
        CasoCabecalho{"WithoutVersion", "DELETE FROM VERSAO", TColecaoTolv::Cabecalho::Ilegivel},
        CasoCabecalho{"Valid",
                      "INSERT INTO TOLVS (IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR) "
                      "VALUES ('2', '114447770001', '2013', 'EMPRESA', 7)",
                      TColecaoTolv::Cabecalho::Lido}),
    [](const auto& info) { return std::string(info.param.nome); });

// The file's nature 6 must read as 8, its event date 1899-12-30 must give month 99, and the key
// stays empty because the file is not listed.
TEST_F(DeclarationCollection, AFileOfUnknownNatureIsAdoptedAsAnEntityWhoseNatureChanged) {
  m_pasta.copiaBanco("TOLV2014PD.FDB", Banco(kMatriz));
  Roda(Banco(kMatriz),
       "INSERT INTO TOLVS (IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR, DATA_EVENTO) "
       "VALUES ('2', '114447770001', '2013', 'EMPRESA', 6, '1899-12-30')");
  Declaracao d;
  ASSERT_EQ(TColecaoTolv::LeCabecalhoBanco(Banco(kMatriz), d.tolv), TColecaoTolv::Cabecalho::Lido);
  EXPECT_EQ(d.tolv.GetCodigoNatureza(), 8);
  EXPECT_EQ(d.tolv.GetMesEvento(), 99);
  EXPECT_TRUE(d.tolv.GetTolvDK().isEmpty());
}

// The declaration opened, its index row holding the indicators given, and its data as prepared.
struct CasoIndicadores {
  const char* nome;
  const char* ni;
  const char* indice;   // UPDATE TOLVS SET ... of the index row, or ""
  const char* dados;    // run on the declaration's database
  int admFcAntes;       // IN_ADM_FC of the opened declaration
  // expected in the declaration: IN_ADM_FC, IN_ADVOGADO, IN_REMESSA, IN_PLANOSAUDE, IN_SERVICONOTARIAL
  const char* declaracao;
  const char* linhaIndice;  // the same of the index row
};
// Parameterised by CasoIndicadores; the expected strings hold one digit per indicator in the order
// given in the struct.
class DeclarationCollectionIndicators : public DeclarationCollection, public testing::WithParamInterface<CasoIndicadores> {};

TEST_P(DeclarationCollectionIndicators, TurnsOnWhatTheDataCallForNeverOff) {
  const CasoIndicadores& c = GetParam();
  const QString ni = QString::fromLatin1(c.ni);
  Cria(ni);
  // An empty string skips the step; the first character is tested directly.
  if (*c.indice) Roda("Tolv.FDB", QStringLiteral("UPDATE TOLVS SET ") + QString::fromLatin1(c.indice));
  if (*c.dados) Roda(Banco(ni), QString::fromLatin1(c.dados));
  // Atualiza makes the collection re-read the index after the direct changes.
  m_colecao->Atualiza();
  Declaracao d;
  d.tolv.GetContribuinte().SetNi(ni);
  ASSERT_TRUE(m_colecao->CarregaTolv(d.tolv));
  // Overrides the loaded IN_ADM_FC so the declaration and its index row can differ before the
  // check.
  d.tolv.SetInAdmFC(uint8_t(c.admFcAntes));

  // VerificaIndicadores may turn indicators on from the declaration's data, in the object and in
  // the index row, but never turns one off.
  m_colecao->VerificaIndicadores(d.tolv);

  const TTolv& t = d.tolv;
  EXPECT_EQ(QStringLiteral("%1%2%3%4%5")
                .arg(t.GetInAdmFC())
                .arg(t.GetInAdvogado())
                .arg(t.GetInRemessa())
                .arg(t.GetInPlanoSaude())
                .arg(t.GetInServicoNotarial()),
            QString::fromLatin1(c.declaracao));
  // IN_REMESSA is stored as 'S' or another value, so the query maps 'S' to 1 to line it up with
  // the other digits.
  EXPECT_EQ(LeIndice("SELECT IN_ADM_FC || IN_ADVOGADO || IIF(IN_REMESSA = 'S', 1, 0) || IN_PLANOSAUDE || "
                     "IN_SERVICONOTARIAL FROM TOLVS"),
            QString::fromLatin1(c.linhaIndice));
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// Worked cases: a source of type 0 turns IN_ADM_FC on in both; a source of type 1 turns
// IN_ADVOGADO on, the declaration keeps its own IN_ADM_FC 1 while the index keeps its 0;
// indicators already on stay on without data; a remittance turns IN_REMESSA on; for a person a
// health-plan operator turns on both IN_PLANOSAUDE and IN_SERVICONOTARIAL.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationCollectionIndicators,
    testing::Values(
        CasoIndicadores{"NothingToChange", "11444777000161", "", "", 0, "00000", "00000"},
        CasoIndicadores{"FundTurnsOnTheIndicator", "11444777000161", "",
                        "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (2, 0, '1')", 0, "10000", "10000"},
        CasoIndicadores{"ProcessWithoutTurningOffTheDeclarationsFund", "11444777000161", "",
                        "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (2, 1, '1')", 1, "11000", "01000"},
        CasoIndicadores{"IndicatorOnWithoutDataStaysOn", "11444777000161", "IN_ADM_FC = 1, IN_REMESSA = 'S'",
                        "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '1')", 1, "10110", "10110"},
        CasoIndicadores{"PaymentAbroad", "11444777000161", "", "INSERT INTO TB_REMESSA (TREM_ID) VALUES (1)", 0,
                        "00100", "00100"},
        CasoIndicadores{"PersonWithHealthPlanIsNotaryHolder", "12345678909", "",
                        "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '1')", 0, "00011", "00011"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A declaration whose declarant was cleared makes VerificaIndicadores throw std::runtime_error
// "Arquivo Corrompido".
TEST_F(DeclarationCollection, ADeclarantOfUnknownKindIsACorruptFile) {
  Cria(kMatriz);
  Declaracao d;
  d.tolv.GetContribuinte().SetNi(kMatriz);
  ASSERT_TRUE(m_colecao->CarregaTolv(d.tolv));
  d.tolv.GetContribuinte().Limpar();
  // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception
  // type.
  EXPECT_THROW(
      {
        try {
          m_colecao->VerificaIndicadores(d.tolv);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Arquivo Corrompido");
          throw;
        }
      },
      std::runtime_error);
}

// A branch without its own declaration borrows the header of the root's declaration for the same
// year, provided one exists.
TEST_F(DeclarationCollection, AnotherEstablishmentOfTheRootLendsItsHeader) {
  Declaracao matriz;
  Preenche(matriz.tolv, kMatriz, "2013", QStringLiteral("ORGAO PUBLICO FEDERAL"));
  matriz.tolv.SetNatureza(matriz.tolv.GetNaturezas().BuscaNatureza(1));
  matriz.tolv.SetInAdvogado(1);
  matriz.tolv.SetInPlanoSaude(1);
  matriz.tolv.SetInRemessa(1);
  m_colecao->Inclui(matriz.tolv);
  // A 2012 declaration of the same root must not be the one lent for 2013.
  Cria(kMatriz, "2012");
  m_colecao->Atualiza();

  Declaracao filial;
  filial.tolv.GetContribuinte().SetNi(kFilial);
  filial.tolv.SetAnoCalendario(QStringLiteral("2013"));
  ASSERT_TRUE(m_colecao->BuscaOutroEstabelecimento(filial.tolv));
  EXPECT_EQ(filial.tolv.GetContribuinte().GetNome().GetValor(), "ORGAO PUBLICO FEDERAL");
  // Nature and the indicators set on the 2013 root declaration are copied to the branch.
  EXPECT_EQ(filial.tolv.GetCodigoNatureza(), 1);
  EXPECT_EQ(filial.tolv.GetInAdvogado(), 1);
  EXPECT_EQ(filial.tolv.GetInPlanoSaude(), 1);
  EXPECT_EQ(filial.tolv.GetInRemessa(), 1);
  EXPECT_EQ(filial.tolv.GetInAdmFC(), 0);
  QString outro = QStringLiteral("nenhum");
  // Yields the lending declaration's 12 digits, the root plus order 0001.
  m_colecao->GetNiOutroEstabelecimento(filial.tolv, outro);
  EXPECT_EQ(outro, "114447770001");
  // A public body's establishments keep their declarations side by side.
  EXPECT_FALSE(m_colecao->ExisteOutroEstabelecimento(filial.tolv));

  // Once the establishment has its own declaration, nothing is lent.
  filial.tolv.SetNatureza(filial.tolv.GetNaturezas().BuscaNatureza(1));
  m_colecao->Inclui(filial.tolv);
  m_colecao->Atualiza();
  Declaracao denovo;
  denovo.tolv.GetContribuinte().SetNi(kFilial);
  // denovo has no year set; with the branch now listed, nothing is lent and
  // GetNiOutroEstabelecimento leaves its argument untouched.
  EXPECT_FALSE(m_colecao->BuscaOutroEstabelecimento(denovo.tolv));
  outro = QStringLiteral("nenhum");
  m_colecao->GetNiOutroEstabelecimento(denovo.tolv, outro);
  EXPECT_EQ(outro, "nenhum");

  // A person has no establishments.
  Declaracao pessoa;
  pessoa.tolv.GetContribuinte().SetNi(kCpf);
  // A person's number returns false.
  EXPECT_FALSE(m_colecao->BuscaOutroEstabelecimento(pessoa.tolv));
}

// A private company, nature 0, listed for 2013 and 2004: ExisteEstabelecimentoPrivado reports it
// for either year, while ExisteOutroEstabelecimento reports it only for 2013.
TEST_F(DeclarationCollection, APrivateCompanyKeepsOneDeclarationPerRoot) {
  Cria(kMatriz, "2013", 0);
  Cria(kMatriz, "2004", 0);
  m_colecao->Atualiza();
  Declaracao filial;
  filial.tolv.GetContribuinte().SetNi(kFilial);
  filial.tolv.SetAnoCalendario(QStringLiteral("2013"));
  EXPECT_TRUE(m_colecao->ExisteEstabelecimentoPrivado(filial.tolv));
  EXPECT_TRUE(m_colecao->ExisteOutroEstabelecimento(filial.tolv));
  // Up to 2004 the rule did not exist.
  filial.tolv.SetAnoCalendario(QStringLiteral("2004"));
  EXPECT_TRUE(m_colecao->ExisteEstabelecimentoPrivado(filial.tolv));
  EXPECT_FALSE(m_colecao->ExisteOutroEstabelecimento(filial.tolv));
}

// One conflict case: the natures given to establishments 0001, 0002 and 0003 of the root, and
// whether 0001 is in conflict.
struct CasoConflito {
  const char* nome;
  int naturezas[3];  // of the establishments 0001, 0002 and 0003
  bool conflito;     // asked for establishment 0001
};
class DeclarationCollectionConflict : public DeclarationCollection, public testing::WithParamInterface<CasoConflito> {};

// ConflitoEstabelecimento takes the 12-digit root and a year; kOutraEmpresa, private but on
// another root, must not count.
TEST_P(DeclarationCollectionConflict, OnlyPublicBodiesShareARoot) {
  const QString nis[] = {kMatriz, kFilial, kFilial3};
  for (int i = 0; i < 3; ++i) Cria(nis[i], "2013", GetParam().naturezas[i]);
  Cria(kOutraEmpresa, "2013", 0);
  EXPECT_EQ(m_colecao->ConflitoEstabelecimento(kMatriz.left(12), QStringLiteral("2013")), GetParam().conflito);
  // No declaration of the root exists for 2012, so there is never a conflict for that year.
  EXPECT_FALSE(m_colecao->ConflitoEstabelecimento(kMatriz.left(12), QStringLiteral("2012")));
}

// Worked cases: natures 1, 2 and 1 give no conflict; a private 0002 beside 0001 gives one; when
// 0001 is the only private one it does not conflict with itself.
INSTANTIATE_TEST_SUITE_P(Natures, DeclarationCollectionConflict,
                         testing::Values(CasoConflito{"PublicBodies", {1, 2, 1}, false},
                                         CasoConflito{"AnotherPrivate", {1, 0, 1}, true},
                                         CasoConflito{"PrivateAgainstItself", {0, 1, 2}, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The index refuses to commit a row of the new number or of the name "RECUSADA", as a full disk
// would at the end of the save.
class DeclarationCollectionIndexRefusal : public DeclarationCollectionHeadOffice {
 protected:
  // The refusal is installed before the head-office set-up runs; the rows that set-up writes match
  // neither condition, so only the later saves are refused.
  void SetUp() override {
    RecusaConfirmacao(m_pasta, QStringLiteral("Tolv.FDB"),
                      QStringLiteral("EXISTS (SELECT 1 FROM TOLVS WHERE NR_PF_PJ = '114447770002' OR "
                                     "NM_NM_EMPR = 'RECUSADA')"));
    DeclarationCollectionHeadOffice::SetUp();
  }
};

// The index refusing the renamed row leaves the old database, its file name, its header and the
// index row as they were, with the object still on the old file.
TEST_F(DeclarationCollectionIndexRefusal, AHeadOfficeChangeTheIndexRefusesLeavesBothDatabasesAndTheFileAsTheyWere) {
  m_colecao->Salva(m_alterada.tolv);

  // The failure is flagged on the index side, recorded in m_falhas as not fatal, and nothing is
  // recorded in m_caixa.
  EXPECT_TRUE(FalhasBanco::Indice());
  // Reported, not ending the process; the collection itself shows nothing.
  ASSERT_FALSE(m_falhas.falhas().empty());
  EXPECT_TRUE(m_falhas.falhas().front().Mensagem().contains(QStringLiteral("confirmacao recusada")));
  EXPECT_EQ(m_falhas.falhas().front().GetLado(), EFalhaBanco::Lado::Indice);
  EXPECT_FALSE(m_falhas.falhas().front().Fatal());
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_FALSE(QFile::exists(Dados(Banco(kFilial))));
  ASSERT_TRUE(QFile::exists(Dados(Banco(kMatriz))));
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT NR_PF_PJ FROM TOLVS"), "114447770001");
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 5"), "555");
  EXPECT_EQ(LeIndice("SELECT NR_PF_PJ || '|' || ARQUIVO FROM TOLVS"), "114447770001|" + Banco(kMatriz));
  EXPECT_EQ(m_alterada.tolv.GetArquivo(), Banco(kMatriz));
}

// A save with closing whose index commit is refused keeps the declaration's amounts and both
// headers.
TEST_F(DeclarationCollectionIndexRefusal, AClosingTheIndexRefusesKeepsTheAmountsAndBothHeaders) {
  // March 100 and April 200: a closing at 2013-03-10 that took effect would zero April, as the
  // closing test below shows.
  Roda(Banco(kMatriz), "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                       "VL_RENDIME_MAR, VL_RENDIME_ABR) VALUES (1, 1, '0561', '1', '123456789', 100, 200)");
  Declaracao d;
  d.tolv.GetContribuinte().SetNiPelaBase(kMatriz.left(12));
  d.tolv.SetAnoCalendario(QStringLiteral("2013"));
  ASSERT_TRUE(m_colecao->CarregaTolv(d.tolv));
  d.tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("RECUSADA"));

  m_colecao->SalvaComEncerramento(d.tolv, QDate(2013, 3, 10));

  EXPECT_TRUE(FalhasBanco::Indice());
  EXPECT_FALSE(m_falhas.falhas().empty());
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT VL_RENDIME_MAR || '|' || VL_RENDIME_ABR FROM TOLV_ITENS"), "100.0000|200.0000");
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT NM_NM_EMPR FROM TOLVS"), "EMPRESA TESTE LTDA");
  EXPECT_EQ(LeIndice("SELECT NM_NM_EMPR FROM TOLVS"), "EMPRESA TESTE LTDA");
}

// The declaration's own database refusing the commit leaves the index untouched too.
TEST_F(DeclarationCollection, AClosingTheDeclarationRefusesLeavesTheIndexAsItWas) {
  Declaracao d;
  Preenche(d.tolv, kMatriz);
  m_colecao->Inclui(d.tolv);
  RecusaConfirmacao(m_pasta, Banco(kMatriz), QStringLiteral("EXISTS (SELECT 1 FROM TOLVS WHERE NM_NM_EMPR = 'RECUSADA')"));
  // The collection is destroyed and the connections closed, so the declaration's file is attached
  // again after the refusal was installed.
  m_colecao.reset();
  TColecao::FechaConexoes();
  m_colecao = std::make_unique<TColecaoTolv>();
  ASSERT_TRUE(m_colecao->CarregaTolv(d.tolv));
  d.tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("RECUSADA"));

  m_colecao->SalvaComEncerramento(d.tolv, QDate(2013, 3, 10));

  // Only the declaration side is flagged as failed, and both names remain the old one.
  EXPECT_TRUE(FalhasBanco::Declaracao());
  EXPECT_FALSE(FalhasBanco::Indice());
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT NM_NM_EMPR FROM TOLVS"), "EMPRESA TESTE LTDA");
  EXPECT_EQ(LeIndice("SELECT NM_NM_EMPR FROM TOLVS"), "EMPRESA TESTE LTDA");
}

// Index status, the check for the declarant's number used as a fund, and the closing of the year
// at a given date.
TEST_F(DeclarationCollection, StatusFundCnpjAndTheClosingOfTheYear) {
  Declaracao d;
  Preenche(d.tolv, kMatriz);
  m_colecao->Inclui(d.tolv);

  AtualizaStatusTolv(*m_colecao, d.tolv, 1);
  EXPECT_EQ(LeIndice("SELECT IN_STATUS FROM TOLVS"), "1");

  EXPECT_FALSE(CnpjUsadoEmFundo(*m_colecao, d.tolv));
  // A source of type 0 whose number is the declarant's 12 digits makes CnpjUsadoEmFundo true.
  Roda(Banco(kMatriz), "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, IN_TIPO, NR_PF_PJ) VALUES (3, '2', 0, '114447770001')");
  EXPECT_TRUE(CnpjUsadoEmFundo(*m_colecao, d.tolv));

  Roda(Banco(kMatriz),
       "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_MAR, "
       "VL_RENDIME_ABR, VL_RETIDO_DEZ, VL_RENDIME_13) VALUES (1, 1, '0561', '1', '123456789', 100, 200, 300, 400);"
       "INSERT INTO TB_REMESSA (TREM_ID) VALUES (1);"
       "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA) VALUES (1, 1, '2013-03-31');"
       "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA) VALUES (2, 1, '2013-04-01');");
  // Closing at 2013-03-10: March 100 and the thirteenth 400 stay, April 200 and December's
  // withheld 300 become 0; the remittance dated 2013-03-31 stays and the one dated 2013-04-01 is
  // deleted; TOT_REND becomes 100 + 400 = 500.
  AtualizaEncerramento(d.tolv.GetColecaoResumo(), QDate(2013, 3, 10));
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT VL_RENDIME_MAR || '|' || VL_RENDIME_ABR || '|' || VL_RETIDO_DEZ || '|' || "
                               "VL_RENDIME_13 FROM TOLV_ITENS"),
            "100.0000|0.0000|0.0000|400.0000");
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT COUNT(*) || '|' || MIN(TVRE_ID) FROM TB_VALOR_REMESSA"), "1|1");
  EXPECT_EQ(Le(Banco(kMatriz), "SELECT TOT_REND FROM RESUMOS WHERE E_FONTE_DK = 1"), "500");
}

// The import stores the header through both procedures, every parameter first reset by its type.
TEST_F(DeclarationCollection, TheImportsCallsOfBothHeaderProceduresFit) {
  // Calls the procedure of the same name in the declaration's database and in the index directly,
  // then checks CarregaTolv reads what they stored.
  m_pasta.copiaBanco("TOLV2014PD.FDB", Banco(kCpf));
  bd::Conexao declaracao(Dados(Banco(kCpf)));
  declaracao.conecta();
  bd::Conexao indice(Dados("Tolv.FDB"));
  indice.conecta();
  bd::Transacao td(declaracao);
  bd::Transacao ti(indice);
  bd::Procedimento d(td, "INCLUI_ATU_TOLV");
  bd::Procedimento i(ti, "INCLUI_ATU_TOLV");
  // Every input is first reset by its kind: DATA_GERA to TTolv::DataZero, DATA_EVENTO to
  // 1899-12-30, the NR_DISQ and NR_ESTAB families and TOLV_DK to 0, and all others to an empty
  // string; then the shared values are set.
  for (bd::Procedimento* p : {&d, &i}) {
    p->prepara();
    for (const QString& nome : p->entradas())
      p->param(nome, nome == "DATA_GERA"     ? bd::Dado(TTolv::DataZero())
                     : nome == "DATA_EVENTO" ? bd::Dado(QDate(1899, 12, 30))
                     : nome.startsWith("NR_DISQ") || nome.startsWith("NR_ESTAB") || nome == "TOLV_DK" ? bd::Dado(0)
                                                                                                        : bd::Dado(""));
    p->param("AN_RETENCA", "2013");
    p->param("IN_RETIFIC", "R");
    p->param("NR_RECIBO", "123456789012");
    p->param("RESP_PF", "987654321");
    p->param("NM_RESP", "FULANO DE TAL");
    p->param("IN_LUCDIV", "N");
    p->param("IN_PF_PJ", "1");
    p->param("NR_PF_PJ", "123456789");
    p->param("NM_NM_EMPR", "JOSE DA SILVA");
    p->param("IN_NATUREZADECLAR", 9);
    p->param("IN_REMESSA", "S");
    p->param("DATA_EVENTO", "15/06/2013");
    p->param("IN_ENCERRA", 1);
    p->param("TIPO_EVENTO", "2");
    p->param("IN_PLANOSAUDE", 1);
    p->param("IN_GERACAO", "0");
    p->param("IN_OSTENSIVO", "N");
  }
  // IN_TIPO goes to the declaration only; TOLV_DK as a null, SCP and ARQUIVO go to the index only.
  d.param("IN_TIPO", 0);
  i.param("TOLV_DK", bd::Dado());
  i.param("SCP", "F");
  i.param("ARQUIVO", Banco(kCpf));
  d.executa();
  i.executa();
  // Both transactions are committed and both connections detached before the collection loads the
  // declaration through its own connections.
  td.commit();
  ti.commit();
  declaracao.desconecta();
  indice.desconecta();

  Declaracao lida;
  lida.tolv.GetContribuinte().SetNi(kCpf);
  ASSERT_TRUE(m_colecao->CarregaTolv(lida.tolv));
  // IN_ENCERRA 1 reads back as situação especial 1, matching the first test where
  // SetSituacaoEspecial(1) produced IN_ENCERRA 1 in the index row.
  EXPECT_EQ(lida.tolv.GetSituacaoEspecial(), 1);
  EXPECT_EQ(lida.tolv.GetDataEvento(), "15/06/2013");
  EXPECT_EQ(lida.tolv.GetTipoEvento(), 2);
  // IN_REMESSA "S" reads back as indicator 1, and the event date passed as text loads as
  // "15/06/2013".
  EXPECT_EQ(lida.tolv.GetInRemessa(), 1);
  EXPECT_EQ(lida.tolv.GetTipoDeclaracao(), "R");
  EXPECT_EQ(Le(Banco(kCpf), "SELECT NM_NM_EMPR || '|' || IN_ENCERRA FROM TOLVS"), "JOSE DA SILVA|1");
}

// A header's save in two phases, of the declarant's number or of a new one (the head-office
// change): the company's declaration listed and loaded, a new name typed, and the number given.
struct CasoGravacao {
  const char* nome;
  const char* ni;               // the number it is saved under
  bool conclusaoFalha = false;  // the declaration's commit cannot be completed at once either
  bool marcaSome = false;       // the index's mark gone before the declaration is attached again
};
// Lets googletest print a case by its name.
void PrintTo(const CasoGravacao& c, std::ostream* os) { *os << c.nome; }

// Loads kMatriz by its root, then sets the parameter's number, the same one or kFilial, and a new
// name, so Salva either keeps the file or performs the head-office change.
class HeaderSaveInTwoPhases : public DeclarationCollection, public testing::WithParamInterface<CasoGravacao> {
 protected:
  void SetUp() override {
    DeclarationCollection::SetUp();
    Cria(kMatriz);
    m_declaracao.tolv.GetContribuinte().SetNiPelaBase(kMatriz.left(12));
    m_declaracao.tolv.SetAnoCalendario(QStringLiteral("2013"));
    ASSERT_TRUE(m_colecao->CarregaTolv(m_declaracao.tolv));
    m_declaracao.tolv.GetContribuinte().SetNi(Ni());
    m_declaracao.tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA DEPOIS LTDA"));
  }
  void TearDown() override {
    // Both hooks are cleared with an empty function so no later test runs this test's callbacks.
    Durabilidade::DefineObservador({});
    ConfirmacaoDupla::DefineParada({});
    m_declaracao.tolv.LiberaItens();
    DeclarationCollection::TearDown();
  }
  QString Ni() const { return QString::fromLatin1(GetParam().ni); }
  // The declarant's name in the index and in the declaration's database of the number saved.
  QStringList Nomes() const {
    // Reads the index first and then the database of the number saved, so both must hold the new
    // name after a save.
    return {LeIndice("SELECT NM_NM_EMPR FROM TOLVS"), Le(Banco(Ni()), "SELECT NM_NM_EMPR FROM TOLVS")};
  }

  Declaracao m_declaracao;
};

// One save under the same number and one under kFilial, the head-office change.
const CasoGravacao kGravacoes[] = {{"SameNumber", "11444777000161"}, {"NewNumber", "11444777000242"}};

// With the engine's forced writes off (as an import runs) nothing else puts the declaration's
// prepare on the disk: a power cut after the index's commit would find no transaction in limbo.
TEST_P(HeaderSaveInTwoPhases, PutsThePrepareOnTheDiskBeforeTheIndexCommits) {
  const QString arquivo = Dados(Banco(Ni()));
  QStringList ordem;
  // Runs on every file sync; only syncs of the declaration's file under the number saved are
  // recorded, with a count of prepared transactions seen at that moment.
  Durabilidade::DefineObservador([&](Durabilidade::Evento evento, const QString& caminho) {
    if (evento != Durabilidade::Evento::ArquivoSincronizado || caminho != arquivo) return;
    // A prepare records its description in the database as it is made. Attached without deciding:
    // the save's own transaction is the one prepared.
    const bd::Conexao::DecisaoLimbo decisao = bd::Conexao::defineDecisaoLimbo({});
    bd::Conexao outra(arquivo);
    outra.conecta();
    bd::Conexao::defineDecisaoLimbo(decisao);
    bd::Transacao leitura(outra, bd::OpcoesTransacao::somenteLeitura());
    // Counts the engine's transactions in state 1; the test expects exactly one, the save's own
    // prepare.
    bd::Consulta preparadas(leitura, QStringLiteral("SELECT COUNT(*) FROM RDB$TRANSACTIONS WHERE RDB$TRANSACTION_STATE = 1"));
    preparadas.abre();
    ordem << QStringLiteral("declaração no disco, %1 preparada").arg(preparadas.campo(1).inteiro());
  });
  // Records when the save reaches the moment DeclaracaoPreparada, which must come after the sync
  // above.
  ConfirmacaoDupla::DefineParada([&](ConfirmacaoDupla::Momento m) {
    if (m == ConfirmacaoDupla::Momento::DeclaracaoPreparada) ordem << QStringLiteral("índice confirma");
  });
  m_colecao->Salva(m_declaracao.tolv);
  // The disk sync with one prepared transaction must precede the index commit, and both databases
  // end with the new name and no failure.
  EXPECT_EQ(ordem, QStringList({QStringLiteral("declaração no disco, 1 preparada"), QStringLiteral("índice confirma")}));
  EXPECT_EQ(Nomes(), QStringList({QStringLiteral("EMPRESA DEPOIS LTDA"), QStringLiteral("EMPRESA DEPOIS LTDA")}));
  EXPECT_TRUE(m_falhas.falhas().empty()) << m_falhas.mensagens().join(u'\n').toStdString();
}

// The index committed, then the declaration's own commit fails (a seam makes it): the save is kept,
// and completed in this process before the declaration is used again; when even that fails it is
// told as kept and to be completed, and the next open completes it, both databases then holding the
// header. So also when the index's mark is gone before the declaration is attached again, so that
// the decision rolls the failed commit back: told as done only once the declaration holds the
// header. The failed transaction is never ended from another attachment while the one that
// prepared it still holds it. Never "not saved", and the next save of the header works.
using HeaderSaveWithAFailedLastCommit = HeaderSaveInTwoPhases;

TEST_P(HeaderSaveWithAFailedLastCommit, IsKeptAndCompletedBeforeTheNextUse) {
  const CasoGravacao& c = GetParam();
  // Observes limbo transactions for the whole test; at the end at least one must have been decided
  // and none left in acompanhadas.
  const VigiaLimbo vigia;
  // The hook throws at IndiceConfirmado in every case, at Conclusao too when conclusaoFalha, and
  // on marcaSome deletes the index's confirmation marks at Conclusao before the declaration is
  // attached again.
  ConfirmacaoDupla::DefineParada([this, &c](ConfirmacaoDupla::Momento m) {
    if (m == ConfirmacaoDupla::Momento::Conclusao && c.marcaSome)
      Roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO"));
    if (m == ConfirmacaoDupla::Momento::IndiceConfirmado || (c.conclusaoFalha && m == ConfirmacaoDupla::Momento::Conclusao))
      throw bd::ErroBanco(QStringLiteral("falha de gravação simulada"));
  });
  m_colecao->Salva(m_declaracao.tolv);
  // Cleared before the reload and second save so those run without injected failures.
  ConfirmacaoDupla::DefineParada({});
  // When the completion could not finish at once, one non-fatal message tells the save is kept and
  // will be completed, and exactly one transaction is in limbo in the declaration's file.
  if (c.conclusaoFalha || c.marcaSome) {
    ASSERT_EQ(m_falhas.mensagens(),
              QStringList({QStringLiteral("As alterações foram salvas, mas não puderam ser concluídas agora no banco de "
                                          "dados da declaração: serão concluídas quando a declaração for aberta "
                                          "novamente. Mensagem retornada: falha de gravação simulada.")}));
    EXPECT_FALSE(m_falhas.falhas()[0].Fatal());
    EXPECT_EQ(bd::Conexao::transacoesEmLimbo(Dados(Banco(Ni()))).size(), 1u);
    // The main window lets the declaration go, and opens it again.
    FalhasBanco::Limpa();
  } else {
    // When completion at Conclusao succeeded, no failure is reported and no limbo transaction
    // remains.
    EXPECT_TRUE(m_falhas.falhas().empty()) << m_falhas.mensagens().join(u'\n').toStdString();
    EXPECT_TRUE(bd::Conexao::transacoesEmLimbo(Dados(Banco(Ni()))).empty());
  }
  EXPECT_EQ(m_declaracao.tolv.GetArquivo(), Banco(Ni()));

  // The next use in this process: the declaration opens under the number kept with both databases
  // holding the header, and saves again.
  Declaracao outra;
  outra.tolv.GetContribuinte().SetNi(Ni());
  outra.tolv.SetAnoCalendario(QStringLiteral("2013"));
  // Loading under the number kept must complete any transaction left in limbo, so both databases
  // hold the new name afterwards.
  ASSERT_TRUE(m_colecao->CarregaTolv(outra.tolv));
  EXPECT_EQ(outra.tolv.GetContribuinte().GetNome().GetValor(), QStringLiteral("EMPRESA DEPOIS LTDA"));
  EXPECT_EQ(Nomes(), QStringList({QStringLiteral("EMPRESA DEPOIS LTDA"), QStringLiteral("EMPRESA DEPOIS LTDA")}));
  EXPECT_TRUE(bd::Conexao::transacoesEmLimbo(Dados(Banco(Ni()))).empty());
  EXPECT_GE(vigia.decididas(), 1);
  EXPECT_TRUE(vigia.acompanhadas().isEmpty()) << vigia.acompanhadas().join(u' ').toStdString();
  outra.tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA TERCEIRA LTDA"));
  // Clears the recorded failures so the second save is judged alone.
  m_falhas.limpa();
  // A second save of the header must succeed and reach both databases.
  m_colecao->Salva(outra.tolv);
  EXPECT_TRUE(m_falhas.falhas().empty()) << m_falhas.mensagens().join(u'\n').toStdString();
  EXPECT_EQ(Nomes(), QStringList({QStringLiteral("EMPRESA TERCEIRA LTDA"), QStringLiteral("EMPRESA TERCEIRA LTDA")}));
}

// Each number runs three ways: completed at once, completed at the next open after the completion
// also fails, and with the index's mark deleted before the declaration is attached again.
const CasoGravacao kUltimaConfirmacao[] = {{"SameNumberCompletedAtOnce", "11444777000161", false},
                                           {"SameNumberCompletedAtTheNextOpen", "11444777000161", true},
                                           {"SameNumberRolledBackByTheDecision", "11444777000161", false, true},
                                           {"NewNumberCompletedAtOnce", "11444777000242", false},
                                           {"NewNumberCompletedAtTheNextOpen", "11444777000242", true},
                                           {"NewNumberRolledBackByTheDecision", "11444777000242", false, true}};
// Cases are named by their nome field.
INSTANTIATE_TEST_SUITE_P(Moments, HeaderSaveWithAFailedLastCommit, testing::ValuesIn(kUltimaConfirmacao),
                         [](const auto& i) { return std::string(i.param.nome); });

// Runs the two-phase ordering test for the same number and for the head-office change.
INSTANTIATE_TEST_SUITE_P(Numbers, HeaderSaveInTwoPhases, testing::ValuesIn(kGravacoes),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace t_colecao_tolv_testes
