/*
 * Exercises the shared database layer of the collections through two small collections defined
 * here: ColecaoItens, over an ITEM table and an INCLUI_ITEM procedure added to a declaration file
 * copied from a template, and ColecaoIndice, over the index database. Every test starts from a
 * temporary program folder with the failure flags cleared. TearDown closes the shared connections
 * before clearing the flags again, so no connection or mark carries over to the next test. The
 * helpers roda and texto reach a file through a connection of their own, so a check sees only
 * committed data. The tests cover version checks and upgrades, failures that are raised or only
 * recorded, copies from the template, the end of a use, and navigation flags.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoDe.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"
#include "suporte/CaixaTeste.h"
#include "suporte/FalhasBancoRegistradas.h"
#include "suporte/PastaProgramaTemp.h"
#include "plataforma/sistema/Pastas.h"

#include <cstdio>
#include <cstdlib>

// Its own scope: the test programs are built several files to a unit.
namespace t_colecao_testes {

namespace {

// The only message the version tests accept from any recorded failure; the cases differ only in
// how many of those failures are shown.
const QString kIncompativel = QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.");
// Default declaration file. One test passes it in lower case to check that the collection treats
// it as the same file.
const QString kDeclaracao = QStringLiteral("TOLV2014111444777352013.FDB");

using Lado = EFalhaBanco::Lado;

// The row type ITEM loads into. The navigation test starts with id -5 so that a load that read
// nothing stays visible.
struct Registro {
  int id = 0;
  QString nome;
};

// An ordinary collection over a table ITEM of the declaration database.
class ColecaoItens : public TColecaoDe<Registro> {
 public:
  // The transaction is read-committed, which lets one ColecaoItens see another's commits on the
  // shared connection, as the retaining-commit test expects. The base is given this transaction
  // before the declaration database is opened, and the queries and procedure are bound to it
  // afterwards.
  explicit ColecaoItens(const QString& arquivo = kDeclaracao, bool forcaCopia = false)
      : m_propria({"read_committed", "rec_version", "nowait"}) {
    DefineTransacao(&m_propria);
    AbrirBancoDeclaracao(arquivo, forcaCopia);
    // When the open marked a side, for instance after an incompatible version, the queries stay
    // unbound and the procedure is not created; tests of that path only read the flags.
    if (FalhasBanco::Alguma()) return;
    m_consultaLista.defineTransacao(&m_propria);
    // Ordered by ID, so the navigation test's first, next and last loads follow the keys 1, 2, 3.
    m_consultaLista.defineSql(QStringLiteral("SELECT ID, NOME FROM ITEM ORDER BY ID"));
    m_consultaTotal.defineTransacao(&m_propria);
    m_consultaTotal.defineSql(QStringLiteral("SELECT COUNT(*) AS Total FROM ITEM"));
    m_consultaComando.defineTransacao(&m_propria);
    // Bound to the collection's own transaction, like the queries, so a save and the reads of the
    // same collection share one transaction.
    m_procedimento = std::make_unique<bd::Procedimento>(m_propria, QStringLiteral("INCLUI_ITEM"));
  }
  // Before its own transaction goes.
  ~ColecaoItens() override { DesfazPendente(true); }

  // Commits with retaining, so the transaction stays active and later loads and saves go on in it.
  // When the procedure does not run, for example while the index is marked unusable, it returns
  // false and nothing is committed.
  bool Inclui(int id, const QString& nome) {
    if (!IncluiSemConfirmar(id, nome)) return false;
    ConfirmaTransacaoRetendo();
    return true;
  }
  // A save left for the end of the use, as a batch leaves it.
  bool IncluiSemConfirmar(int id, const QString& nome) {
    // Called on every save. Saves that follow a retaining commit rely on this call being accepted
    // while the transaction is already active.
    IniciaTransacao();
    m_procedimento->param("ID", id);
    m_procedimento->param("NOME", nome);
    // Returns false when nothing ran. A database error is raised as a fatal EFalhaBanco instead,
    // as the failing-procedure test shows.
    return ExecutaProcedure(*m_procedimento);
  }
  // One query object is reused and its SQL is replaced on each call. The command test expects a
  // failing statement to raise the fatal failure of the declaration side.
  bool Comando(const QString& sql) {
    m_consultaComando.defineSql(sql);
    return ExecutaConsulta(m_consultaComando);
  }
  bd::Consulta& Lista() { return m_consultaLista; }
  bd::Transacao& Transacao() { return m_propria; }
  // These two accessors expose the base's raw flags, so the empty-table loop can check both after
  // every kind of load.
  bool NoInicioFlag() const { return m_noInicio; }
  bool NoFimFlag() const { return m_noFim; }

 protected:
  // Closing first makes every open run the SQL again, so rows committed since the last open are
  // picked up, as Atualiza followed by GetTotal expects.
  void AbreConsulta(bd::Consulta& consulta) override {
    consulta.fecha();
    AbreDataSet(consulta);
  }
  void CarregaObjeto(Registro& r, bd::Consulta& dados) override {
    r.id = dados.campo("ID").inteiro();
    r.nome = dados.campo("NOME").texto();
  }

 private:
  // A member, so it is destroyed only after the destructor body has run DesfazPendente on it.
  bd::Transacao m_propria;
};

// A collection of the index database.
class ColecaoIndice : public TColecao {
 public:
  // Connects to the shared index database. If that leaves the index marked unusable, the command
  // query gets no transaction.
  ColecaoIndice() {
    ConectarBancoIndice();
    if (FalhasBanco::Indice()) return;
    m_consultaComando.defineTransacao(m_transacaoIndice.get());
  }
  bool Comando(const QString& sql) {
    m_consultaComando.defineSql(sql);
    return ExecutaConsulta(m_consultaComando);
  }

 protected:
  // Unlike ColecaoItens, this does not close the query before reopening it.
  void AbreConsulta(bd::Consulta& consulta) override { AbreDataSet(consulta); }
  // Answering true makes this collection's command failures come out on the index side, as
  // TColecaoCommand expects.
  bool EhColecaoIndice() const override { return true; }
};

class TColecaoBase : public testing::Test {
 protected:
  void SetUp() override { FalhasBanco::Limpa(); }
  void TearDown() override {
    // Connections are closed before the flags are cleared, so a failure caused by closing cannot
    // leave a mark on the next test.
    TColecao::FechaConexoes();
    FalhasBanco::Limpa();
  }

  QString arquivo(const QString& nome) const { return m_pasta.dados() + "/" + nome; }

  // Sorted case-sensitively so the result compares with fixed lists: "TOLV2014PD.FDB" comes before
  // "Tolv.FDB" because 'O' sorts before 'o'.
  QStringList arquivos() const {
    QStringList l = QDir(m_pasta.dados()).entryList(QDir::Files);
    l.sort(Qt::CaseSensitive);
    return l;
  }

  // Runs a script on a file through a connection of its own, committed.
  void roda(const QString& nome, const QString& script) {
    // A separate connection and transaction, committed at the end, so any collection opened later
    // sees the script's changes.
    bd::Conexao c(arquivo(nome));
    c.conecta();
    bd::Transacao t(c);
    bd::Script(t).executa(script);
    t.commit();
  }

  // Returns the first column of the first row as text, or "<nada>" when there is no row. It reads
  // through its own connection, so uncommitted work of a collection does not show; the end-of-use
  // tests rely on that.
  QString texto(const QString& nome, const QString& sql) {
    bd::Conexao c(arquivo(nome));
    c.conecta();
    bd::Transacao t(c);
    bd::Consulta q(t, sql);
    q.abre();
    return q.eof() ? QStringLiteral("<nada>") : q.campo(1).texto();
  }

  // SET TERM switches the statement terminator to ^ so the semicolons inside the procedure body do
  // not end the statement early. INCLUI_ITEM raises E_RECUSA when NOME is 'recusa', which gives
  // the failure tests a refusal on demand.
  void criaDeclaracaoComItens() {
    m_pasta.copiaBanco("TOLV2014PD.FDB", kDeclaracao);
    roda(kDeclaracao, QStringLiteral(
                          "CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));"
                          "CREATE EXCEPTION E_RECUSA 'Recusado pelo banco';"
                          "SET TERM ^ ;"
                          "CREATE PROCEDURE INCLUI_ITEM (ID INTEGER, NOME VARCHAR(20)) AS BEGIN"
                          "  IF (NOME = 'recusa') THEN EXCEPTION E_RECUSA;"
                          "  INSERT INTO ITEM VALUES (:ID, :NOME); END^"
                          "SET TERM ; ^"));
  }

  PastaProgramaTemp m_pasta{true};
  // Tests check that m_caixa.chamadas() stays empty, because the core never shows anything itself.
  // m_falhas.falhas() holds the failures that were recorded but not raised.
  CaixaTeste m_caixa;
  FalhasBancoRegistradas m_falhas;
};

// With fresh copies, the index reads version 120 and the declaration reads 140 with its generation
// text, and neither connection records a failure or a call.
TEST_F(TColecaoBase, ConnectsBothDatabasesWithoutWarnings) {
  ColecaoIndice indice;
  EXPECT_EQ(TColecao::GetBancoIndice()->arquivo(), arquivo("Tolv.FDB"));
  EXPECT_TRUE(TColecao::GetBancoIndice()->conectada());
  EXPECT_EQ(indice.GetVersao(), 120);
  criaDeclaracaoComItens();
  ColecaoItens itens;
  EXPECT_EQ(TColecao::GetBancoDeclaracao()->arquivo(), arquivo(kDeclaracao));
  EXPECT_EQ(itens.GetVersao(), 140);
  EXPECT_EQ(itens.GetGeracao(), QString::fromUtf8("Versão 1.5"));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_TRUE(m_falhas.falhas().empty());
  EXPECT_FALSE(FalhasBanco::Alguma());
}

TEST_F(TColecaoBase, IndexConnectionNeverGoesToTheTemplate) {
  // Asked for before any index collection exists.
  bd::Conexao* c = TColecao::GetBancoIndice();
  EXPECT_EQ(c->arquivo(), arquivo("Tolv.FDB"));
  bd::Consulta q(*c, QStringLiteral("SELECT VERSAO FROM VERSAO"));
  q.abre();
  EXPECT_EQ(q.campo(1).inteiro(), 120);
}

// One version case. ano, versao and geracao are written into VERSAO before the collection opens.
// mensagens counts recorded failures with Exibe true, and falha is the expected flag of the side.
// The *Final fields are what VERSAO must hold afterwards. codretAtualizado tells whether the
// upgrade rewrote the CODRET row.
struct CasoVersao {
  bool indice;
  int ano;
  int versao;
  const char* geracao;  // nullptr: null
  bool comCodret;
  int mensagens;
  bool falha;
  int anoFinal;
  int versaoFinal;
  const char* geracaoFinal;
  bool codretAtualizado;
};

class TColecaoVersion : public TColecaoBase, public testing::WithParamInterface<CasoVersao> {
 protected:
  // A throw-away CODRET when the database has none, with the two rows the upgrade touches.
  bool temCodret(const QString& nome) {
    // Counts the CODRET entries in the system table, so the answer is "1" exactly when the table
    // exists.
    return texto(nome, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CODRET'") == "1";
  }

  // The table is created with its row only when it is missing. The row is then always reset to '1'
  // and '1', so an upgrade that rewrites it shows in the final check.
  void preparaCodret(const QString& nome) {
    if (!temCodret(nome))
      roda(nome, QStringLiteral(
                     "CREATE TABLE CODRET (ANO VARCHAR(4), COD_RETENCAO VARCHAR(4), PF_PJ_AMBOS VARCHAR(1), "
                     "RESUMO VARCHAR(100), REGIME VARCHAR(10), COMPROVANTE VARCHAR(10), ANEXO VARCHAR(1), "
                     "DEDUCAO VARCHAR(20), RENDIMENTOS_ISENTOS VARCHAR(20), IN4 VARCHAR(1), SUBJUDICE VARCHAR(1), "
                     "NAT_DECLARANTE VARCHAR(20), DECIMO_TERCEIRO VARCHAR(1));"
                     "INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO, DEDUCAO, RENDIMENTOS_ISENTOS) "
                     "VALUES ('2013', '3540', '0', '1', '1');"));
    roda(nome, QStringLiteral("UPDATE CODRET SET DEDUCAO = '1', RENDIMENTOS_ISENTOS = '1' "
                              "WHERE COD_RETENCAO = '3540' AND ANEXO = '0';"));
  }
};

TEST_P(TColecaoVersion, ChecksAndUpgradesAsPlanned) {
  const CasoVersao& c = GetParam();
  const QString nome = c.indice ? QStringLiteral("Tolv.FDB") : kDeclaracao;
  // Only the declaration needs copying; the index file is already in the folder.
  if (!c.indice) m_pasta.copiaBanco("TOLV2014PD.FDB", kDeclaracao);
  if (c.comCodret)
    preparaCodret(nome);
  else if (temCodret(nome))
    roda(nome, "DROP TABLE CODRET;");
  // A null geracao becomes the SQL literal NULL; "Versão 1.4" becomes 'Versão 1.4', quoted.
  const QString geracao = c.geracao ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.geracao)) : QStringLiteral("NULL");
  roda(nome, c.indice ? QStringLiteral("UPDATE VERSAO SET ANO = %1, VERSAO = %2;").arg(c.ano).arg(c.versao)
                      : QStringLiteral("UPDATE VERSAO SET ANO = %1, VERSAO = %2, GERACAO = %3;")
                            .arg(c.ano).arg(c.versao).arg(geracao));

  if (c.indice) {
    ColecaoIndice colecao;
    EXPECT_EQ(FalhasBanco::Indice(), c.falha);
    EXPECT_FALSE(FalhasBanco::Declaracao());
  } else {
    // The index is opened before the declaration, so only the declaration's own check can set the
    // declaration flag.
    ColecaoIndice indice;
    ColecaoItens colecao;
    EXPECT_EQ(FalhasBanco::Declaracao(), c.falha);
    EXPECT_FALSE(FalhasBanco::Indice());
  }
  TColecao::FechaConexoes();

  // Told once, never as a failure that ends the process; the core itself shows nothing.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // Every recorded failure must be the incompatible-version one of the case's side. Only the ones
  // marked to be shown are counted.
  int exibidas = 0;
  for (const EFalhaBanco& f : m_falhas.falhas()) {
    EXPECT_EQ(f.Mensagem(), kIncompativel);
    EXPECT_EQ(f.GetLado(), c.indice ? Lado::Indice : Lado::Declaracao);
    EXPECT_FALSE(f.Fatal());
    exibidas += f.Exibe() ? 1 : 0;
  }
  EXPECT_EQ(exibidas, c.mensagens);
  EXPECT_EQ(texto(nome, "SELECT ANO FROM VERSAO"), QString::number(c.anoFinal));
  EXPECT_EQ(texto(nome, "SELECT VERSAO FROM VERSAO"), QString::number(c.versaoFinal));
  if (!c.indice) {
    EXPECT_EQ(texto(nome, "SELECT GERACAO FROM VERSAO"), QString::fromUtf8(c.geracaoFinal));
  }
  if (c.comCodret) {
    // With the upgrade, the row reads "1;2;3;4|1;5;6"; without it, the "1|1" that preparaCodret
    // left.
    EXPECT_EQ(texto(nome, "SELECT DEDUCAO || '|' || RENDIMENTOS_ISENTOS FROM CODRET "
                          "WHERE COD_RETENCAO = '3540' AND ANEXO = '0'"),
              c.codretAtualizado ? "1;2;3;4|1;5;6" : "1|1");
  }
}

// For example, the case {true, 2013, 110, ..., true}: an index from 2013 at version 110 is marked
// failed and told once, yet it ends at 2014/120 with CODRET rewritten. Without CODRET, the
// 2014/110 index is left at 110 and no failure is recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, TColecaoVersion,
    testing::Values(
        // index: current, newer, old (upgraded), wrong year (told once, still upgraded), too old
        CasoVersao{true, 2014, 120, nullptr, true, 0, false, 2014, 120, "", false},
        CasoVersao{true, 2014, 140, nullptr, true, 0, false, 2014, 140, "", false},
        CasoVersao{true, 2014, 110, nullptr, true, 0, false, 2014, 120, "", true},
        CasoVersao{true, 2013, 110, nullptr, true, 1, true, 2014, 120, "", true},
        CasoVersao{true, 2013, 90, nullptr, true, 1, true, 2013, 90, "", false},
        CasoVersao{true, 2014, 110, nullptr, false, 0, false, 2014, 110, "", false},  // no CODRET: kept, retried later
        // declaration side
        CasoVersao{false, 2014, 140, "Versão 1.5", true, 0, false, 2014, 140, "Versão 1.5", false},
        CasoVersao{false, 2014, 120, nullptr, true, 0, false, 2014, 120, "Versão 1.5", false},
        CasoVersao{false, 2014, 110, "Versão 1.4", true, 0, false, 2014, 140, "Versão 1.4", true},
        CasoVersao{false, 2013, 140, "Versão 1.5", true, 1, true, 2013, 140, "Versão 1.5", false},
        CasoVersao{false, 2014, 50, "", true, 1, true, 2014, 50, "", false}));

// A procedure refusal is fatal and shown, and belongs to neither side (Lado::Nenhum). Its message
// carries the database's text after the fixed prefix, and no side flag is set.
TEST_F(TColecaoBase, FailingProcedureRaisesTheFatalFailureWithTheDatabaseMessage) {
  criaDeclaracaoComItens();
  ColecaoItens itens;
  EXPECT_TRUE(itens.Inclui(1, "um"));
  const EFalhaBanco falha = FalhaDe([&] { itens.Inclui(2, "recusa"); });
  EXPECT_TRUE(falha.Fatal());
  EXPECT_TRUE(falha.Exibe());
  EXPECT_EQ(falha.GetLado(), Lado::Nenhum);
  EXPECT_TRUE(falha.Mensagem().startsWith("Não foi possível executar a procedure INCLUI_ITEM. Mensagem retornada: "))
      << falha.Mensagem().toStdString();
  EXPECT_TRUE(falha.Mensagem().contains("Recusado pelo banco"));
  // Shown and ended by the program's guard, never from here.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_FALSE(FalhasBanco::Alguma());
}

// While the index is marked unusable, every operation returns at once: false, a total of -1, an
// empty collection, no failure recorded. Reconta after the mark is cleared shows nothing was
// written.
TEST_F(TColecaoBase, WithAnUnusableIndexNothingRuns) {
  criaDeclaracaoComItens();
  ColecaoItens itens;
  FalhasBanco::DefineIndice(true);
  EXPECT_FALSE(itens.Inclui(1, "um"));
  EXPECT_FALSE(itens.Comando("DELETE FROM ITEM"));
  EXPECT_FALSE(itens.AbreDataSet(itens.Lista()));
  EXPECT_FALSE(itens.TentaAbrirDataSet(itens.Lista()));
  EXPECT_FALSE(itens.Lista().aberta());
  EXPECT_EQ(itens.GetTotal(), -1);
  EXPECT_TRUE(itens.Vazia());
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_TRUE(m_falhas.falhas().empty());
  FalhasBanco::DefineIndice(false);
  EXPECT_EQ(itens.Reconta(), 0);  // nothing was written
}

// indice picks which collection runs the bad command; falhaIndice is the side its failure must
// name.
struct CasoComando {
  bool indice;
  bool falhaIndice;
};

class TColecaoCommand : public TColecaoBase, public testing::WithParamInterface<CasoComando> {};

TEST_P(TColecaoCommand, FailingCommandRaisesTheFailureOfItsSide) {
  criaDeclaracaoComItens();
  ColecaoIndice indice;
  ColecaoItens itens;
  const EFalhaBanco falha = FalhaDe([&] {
    if (GetParam().indice)
      indice.Comando("DELETE FROM NAO_HA");
    else
      itens.Comando("DELETE FROM NAO_HA");
  });
  EXPECT_TRUE(falha.Fatal());
  EXPECT_EQ(falha.GetLado(), GetParam().falhaIndice ? Lado::Indice : Lado::Declaracao);
  EXPECT_TRUE(falha.Mensagem().startsWith("Não foi possível executar a consulta. Mensagem retornada: "));
  // The guard marks the side: the collection leaves the flags alone.
  EXPECT_FALSE(FalhasBanco::Alguma());
  // The collection leaves the flags alone; Marca sets the flag of the failure's side.
  falha.Marca();
  EXPECT_EQ(FalhasBanco::Indice(), GetParam().falhaIndice);
  EXPECT_EQ(FalhasBanco::Declaracao(), !GetParam().falhaIndice);
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

INSTANTIATE_TEST_SUITE_P(Sides, TColecaoCommand, testing::Values(CasoComando{true, true}, CasoComando{false, false}));

// TentaAbrirDataSet records a non-fatal failure and sets the declaration flag. AbreDataSet on the
// same query raises a fatal failure whose message ends with the closing notice after a "\r".
TEST_F(TColecaoBase, OpeningAFailingQueryEndsOrOnlyWarns) {
  criaDeclaracaoComItens();
  ColecaoItens itens;
  bd::Consulta errada(itens.Transacao(), QStringLiteral("SELECT NADA FROM ITEM"));
  EXPECT_FALSE(itens.TentaAbrirDataSet(errada));
  EXPECT_TRUE(FalhasBanco::Declaracao());
  ASSERT_EQ(m_falhas.falhas().size(), 1u);
  EXPECT_FALSE(m_falhas.falhas()[0].Fatal());
  EXPECT_EQ(m_falhas.falhas()[0].GetLado(), Lado::Declaracao);
  EXPECT_TRUE(m_falhas.falhas()[0].Mensagem().startsWith("Não foi possível abrir a consulta. Mensagem retornada: "));

  const EFalhaBanco falha = FalhaDe([&] { itens.AbreDataSet(errada); });
  EXPECT_TRUE(falha.Fatal());
  EXPECT_EQ(falha.GetLado(), Lado::Declaracao);
  EXPECT_TRUE(falha.Mensagem().startsWith("Não foi possível abrir a consulta. Mensagem retornada: "));
  EXPECT_TRUE(falha.Mensagem().endsWith(
      ".\rO programa será fechado automaticamente. Por favor entrar em contato com o suporte Tolv."));
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(TColecaoBase, TransactionThatDoesNotStartRaisesTheDeclarationFailure) {
  criaDeclaracaoComItens();
  ColecaoItens itens;
  // The shared declaration connection is cut under the collection, so the next transaction cannot
  // start.
  TColecao::GetBancoDeclaracao()->desconecta();
  const EFalhaBanco falha = FalhaDe([&] { itens.IniciaTransacao(); });
  EXPECT_TRUE(falha.Fatal());
  EXPECT_EQ(falha.GetLado(), Lado::Declaracao);
  EXPECT_TRUE(falha.Mensagem().startsWith("Não foi possível iniciar a transação. Mensagem retornada: "));
}

TEST_F(TColecaoBase, MissingIndexRaisesTheConnectionMessageOnlyOnce) {
  QFile::remove(arquivo("Tolv.FDB"));
  // The temporary is built and destroyed inside FalhaDe; only its constructor's connection attempt
  // matters.
  const EFalhaBanco falha = FalhaDe([] { ColecaoIndice(); });
  EXPECT_TRUE(falha.Fatal());
  EXPECT_TRUE(falha.Exibe());
  EXPECT_EQ(falha.GetLado(), Lado::Indice);
  EXPECT_TRUE(falha.Mensagem().startsWith("Não foi possível estabelecer a conexão com o banco de dados " +
                                          arquivo("Tolv.FDB") + ". Mensagem retornada: "));
  // Once the index is marked unusable, its connection's failure is not told again.
  falha.Marca();
  // A second failure is still raised after Marca, but with Exibe false, so it is not told again.
  EXPECT_FALSE(FalhaDe([] { ColecaoIndice(); }).Exibe());
}

TEST(TColecaoShutdown, FatalFailureWithoutHandlerEndsWithStatusOne) {
  // The threadsafe style runs the test binary again in the child, restricted to this test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AvisaFalhaBanco(EFalhaBanco(QStringLiteral("falhou"), EFalhaBanco::Lado::Declaracao)),
              testing::ExitedWithCode(1), "falhou");
}

// A program that returns from main, or calls exit, with the shared connections open: they are
// closed before the database layer's own state goes, and the process ends cleanly.
TEST_F(TColecaoBase, ConnectionsOpenWhenTheProgramEndsAreClosed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again in a program folder of its own: it takes this one's.
  const char* kPasta = "TOLV_TESTE_SAIDA_COM_CONEXOES";
  // The child runs this test from the start with a new temporary folder of its own. The variable
  // is already set there, so it keeps the parent's folder; it is cleared afterwards so later tests
  // do not inherit it.
  if (qEnvironmentVariableIsEmpty(kPasta)) qputenv(kPasta, QFile::encodeName(m_pasta.caminho()));
  // The child connects the index and opens the template twice, the second time with it already
  // open, then exits without closing; status 0 with "conectadas" on stderr shows the exit ran
  // cleanly.
  EXPECT_EXIT(
      {
        Pastas::definePrograma(qEnvironmentVariable(kPasta));
        TColecao::GetBancoIndice();
        TColecao::ConectaBancoModelo();
        TColecao::ConectaBancoModelo();
        std::fprintf(stderr, "conectadas\n");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "conectadas");
  qunsetenv(kPasta);
}

// Two collections share one connection (the pointer comparison) but each has its own transaction.
// Before the retaining commit the reader sees 0 rows, after it 1, and the writer's transaction is
// still active.
TEST_F(TColecaoBase, CommitRetendoShowsTheWorkToAnotherTransaction) {
  criaDeclaracaoComItens();
  ColecaoItens escreve;
  ColecaoItens le;  // the same declaration connection, a transaction of its own
  EXPECT_EQ(TColecao::GetBancoDeclaracao(), TColecao::GetBancoDeclaracao());
  escreve.IniciaTransacao();
  bd::Procedimento p(escreve.Transacao(), QStringLiteral("INCLUI_ITEM"));
  p.param("ID", 1);
  p.param("NOME", "um");
  ASSERT_TRUE(TColecao::ExecutaProcedure(p));
  EXPECT_EQ(le.Reconta(), 0);
  escreve.ConfirmaTransacaoRetendo();
  EXPECT_TRUE(escreve.Transacao().ativa());
  EXPECT_EQ(le.Reconta(), 1);
  EXPECT_EQ(escreve.Reconta(), 1);
}

TEST_F(TColecaoBase, MissingFileComesFromTheTemplateWithoutCheckingTheVersion) {
  {
    ColecaoItens nova;
    EXPECT_TRUE(QFile::exists(arquivo(kDeclaracao)));
    EXPECT_EQ(nova.GetVersao(), -1);  // a fresh copy is not checked
    roda(kDeclaracao, "CREATE TABLE MARCA (X INTEGER); INSERT INTO MARCA VALUES (7);");
  }
  {
    // The same file again, in another letter case and with a forced copy: left as it is.
    ColecaoItens mesma(kDeclaracao.toLower(), true);
    EXPECT_EQ(texto(kDeclaracao, "SELECT X FROM MARCA"), "7");
    EXPECT_TRUE(TColecao::GetBancoDeclaracao()->conectada());
  }
  m_pasta.copiaBanco("TOLV2014PD.FDB", "OUTRA.FDB");
  { ColecaoItens outra(QStringLiteral("OUTRA.FDB")); }
  {
    ColecaoItens deVolta;  // found on disk now: checked
    EXPECT_EQ(deVolta.GetVersao(), 140);
  }
  { ColecaoItens outra(QStringLiteral("OUTRA.FDB")); }
  { ColecaoItens forcada(kDeclaracao, true); }  // a forced copy replaces the file
  EXPECT_EQ(texto(kDeclaracao, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MARCA'"), "0");
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// The refusal `f` raises when the template cannot be copied: no failure of the connection, which
// would end the program, and no failure mark; empty when it raises none.
template <typename F>
QString RecusaDaCopia(F&& f) {
  // When f raises nothing, the result is empty. An EFalhaBanco is reported as a test failure and
  // also yields empty.
  try {
    f();
  } catch (const bd::ErroBanco& e) {
    EXPECT_FALSE(FalhasBanco::Alguma());
    return e.mensagem();
  } catch (const EFalhaBanco& falha) {
    ADD_FAILURE() << "falha da conexão: " << falha.Mensagem().toStdString();
  }
  return {};
}

// Without the template, the refusal names it. Only the index file remains, so no partial copy is
// left. Once the template is back, the next collection creates the file.
TEST_F(TColecaoBase, FailingCopyLeavesNothingAndIsToldToTheCaller) {
  QFile::remove(TColecao::ArquivoModelo());
  EXPECT_EQ(RecusaDaCopia([] { ColecaoItens(); }),
            QStringLiteral("Não foi possível ler o arquivo %1: o arquivo ou a pasta não existe.")
                .arg(TColecao::ArquivoModelo()));
  EXPECT_EQ(arquivos(), QStringList{"Tolv.FDB"});
  // Once the template is back, the next collection makes the file.
  m_pasta.copiaBanco("TOLV2014PD.FDB");
  { ColecaoItens nova; }
  EXPECT_TRUE(QFile::exists(arquivo(kDeclaracao)));
}

// An open connection to the template makes a forced copy refuse with a message naming it. The
// existing file keeps MARCA, and no file is added to the folder.
TEST_F(TColecaoBase, OpenTemplateIsNotCopied) {
  m_pasta.copiaBanco("TOLV2014PD.FDB", kDeclaracao);
  roda(kDeclaracao, "CREATE TABLE MARCA (X INTEGER);");
  auto modelo = TColecao::CriaConexaoModelo();
  const QString recusa = RecusaDaCopia([] { ColecaoItens(kDeclaracao, true); });
  EXPECT_TRUE(recusa.contains("TOLV2014PD.FDB")) << recusa.toStdString();
  EXPECT_EQ(texto(kDeclaracao, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MARCA'"), "1");
  EXPECT_EQ(arquivos(), (QStringList{"TOLV2014111444777352013.FDB", "TOLV2014PD.FDB", "Tolv.FDB"}));
}

// The end of a use: what a collection saved and left uncommitted is kept only when its user
// says so; one that goes without Confirma rolls it back.
struct CasoFim {
  // Used as the suffix of the test's name by the generator passed to INSTANTIATE_TEST_SUITE_P.
  const char* nome;
  bool confirma;
  const char* guardados;
};

class TColecaoEnd : public TColecaoBase, public testing::WithParamInterface<CasoFim> {};

TEST_P(TColecaoEnd, KeepsOnlyWhatItsUserConfirmed) {
  criaDeclaracaoComItens();
  {
    ColecaoItens itens;
    ASSERT_TRUE(itens.IncluiSemConfirmar(1, "um"));
    if (GetParam().confirma) itens.Confirma();
  }
  EXPECT_EQ(texto(kDeclaracao, "SELECT COUNT(*) FROM ITEM"), GetParam().guardados);
  EXPECT_TRUE(m_falhas.falhas().empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, TColecaoEnd,
                         testing::Values(CasoFim{"Confirmed", true, "1"}, CasoFim{"NotConfirmed", false, "0"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A commit trigger refuses whenever ITEM has a row. Confirma raises that refusal as a fatal
// declaration failure. Afterwards the row is gone and nothing is recorded, so the rollback in the
// destructor raised nothing.
TEST_F(TColecaoBase, RefusedConfirmaRaisesTheFailureWhereItHappensAndNothingStays) {
  criaDeclaracaoComItens();
  // The database refuses the commit, as a full disk would.
  roda(kDeclaracao, QStringLiteral("CREATE EXCEPTION E_CONFIRMACAO 'confirmacao recusada';"
                                   "SET TERM ^ ;"
                                   "CREATE TRIGGER RECUSA ON TRANSACTION COMMIT AS BEGIN"
                                   "  IF (EXISTS (SELECT 1 FROM ITEM)) THEN EXCEPTION E_CONFIRMACAO; END^"
                                   "SET TERM ; ^"));
  {
    ColecaoItens itens;
    ASSERT_TRUE(itens.IncluiSemConfirmar(1, "um"));
    const EFalhaBanco falha = FalhaDe([&] { itens.Confirma(); });
    EXPECT_TRUE(falha.Fatal());
    EXPECT_EQ(falha.GetLado(), Lado::Declaracao);
    EXPECT_TRUE(falha.Mensagem().startsWith("Não foi possível salvar as alterações. Mensagem retornada: "))
        << falha.Mensagem().toStdString();
    EXPECT_TRUE(falha.Mensagem().contains("confirmacao recusada"));
  }
  EXPECT_EQ(texto(kDeclaracao, "SELECT COUNT(*) FROM ITEM"), "0");
  EXPECT_TRUE(m_falhas.falhas().empty());
}

TEST_F(TColecaoBase, LoadNavigationMarksStartAndEnd) {
  criaDeclaracaoComItens();
  ColecaoItens itens;
  Registro r{-5, "intocado"};
  // On the empty table every kind of load leaves both flags set and r untouched.
  for (int passo = 0; passo < 6; ++passo) {
    switch (passo) {
      case 0: itens.CarregaPrimeiro(r); break;
      case 1: itens.CarregaAnterior(r); break;
      case 2: itens.CarregaProximo(r); break;
      case 3: itens.CarregaProximoCompleto(r); break;
      case 4: itens.CarregaUltimo(r); break;
      default: itens.CarregaAtual(r); break;
    }
    EXPECT_TRUE(itens.NoInicioFlag() && itens.NoFimFlag()) << passo;
    EXPECT_EQ(r.id, -5) << passo;
  }
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(itens.Inclui(i, QStringLiteral("n%1").arg(i)));
  itens.Atualiza();
  EXPECT_EQ(itens.GetTotal(), 3);
  itens.CarregaPrimeiro(r);
  EXPECT_EQ(r.id, 1);
  EXPECT_TRUE(itens.NoInicio());
  EXPECT_FALSE(itens.NoFim());
  itens.CarregaProximo(r);
  EXPECT_EQ(r.id, 2);
  EXPECT_FALSE(itens.NoInicio() || itens.NoFim());
  itens.CarregaUltimo(r);
  EXPECT_EQ(r.id, 3);
  EXPECT_TRUE(itens.NoFim());
  EXPECT_FALSE(itens.NoInicio());
  itens.CarregaProximo(r);  // past the end: the last row again, the end flagged
  EXPECT_EQ(r.id, 3);
  EXPECT_TRUE(itens.NoFim());
  // From the last row: one step back gives 2, and two more give 1. The second of those is already
  // at the start, so it stays on 1 and flags the start.
  itens.CarregaAnterior(r);
  EXPECT_EQ(r.id, 2);
  EXPECT_FALSE(itens.NoInicio());
  itens.CarregaAnterior(r);
  itens.CarregaAnterior(r);
  EXPECT_EQ(r.id, 1);
  EXPECT_TRUE(itens.NoInicio());
}

}  // namespace

}  // namespace t_colecao_testes
