/*
 * Drives IndicePrincipal::VerificaExistenciaBancos against a temporary program folder. Each case
 * plants declaration databases in the data folder, queues the fake message box's answers in the
 * order the questions come, and runs the check. It then compares the messages shown, the files
 * left on disk and the rows the index collection lists. The fixture keeps the folder, the fake
 * box, the program guard and the index for one case. Its destructor closes the collections and
 * every connection before the members go. The ProgramStart cases run the whole program start with
 * the index's steps connected.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "controles/ExibicaoErros.h"
#include "interface/InicioFalso.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

#include "logica/IndicePrincipal.h"
#include "interface/ProgramaTolv.h"
#include "interface/TTolv2014.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Confianca.h"

// Its own scope: the test programs are built several files to a unit.
namespace indice_principal_testes {

namespace {

// orfao's default header belongs to this name: a file holding that header under another name is
// expected to end up renamed to it.
const QString kEmpresa = QStringLiteral("TOLV2014114447770001612013.FDB");
const QString kPessoa = QStringLiteral("TOLV2014123456789092012.FDB");

// The question names the file offered and its owner.
const QString kPerguntaUm = QStringLiteral(
    "Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja que essa declaração fique "
    "disponível para trabalho?\n\n%1, do usuário %2").arg(kEmpresa, Confianca::NomeUsuario(Confianca::Usuario()));

class Indice : public testing::Test {
 protected:
  // Not quitting on the last closed window keeps the program's windows from ending the application
  // between cases, and failure flags a previous case left are cleared before this one starts.
  Indice() {
    indice.SetMostraAviso(ExibeAviso);
    QApplication::setQuitOnLastWindowClosed(false);
    FalhasBanco::Limpa();
  }
  // Collections close before connections, and both close before the members are destroyed; pasta
  // is declared first and so goes last, after nothing holds its files open.
  ~Indice() override {
    indice.FecharColecoes();
    TColecao::FechaConexoes();
    FalhasBanco::Limpa();
  }

  // Full path of a file in the folder's data directory.
  QString dados(const QString& arquivo) const { return pasta.dados() + '/' + arquivo; }

  void roda(const QString& arquivo, const QString& sql) const { pasta.roda(arquivo, sql); }

  // A declaration database of this version holding a header, as a restore or a copy leaves it.
  void orfao(const QString& arquivo, const char* tipo = "2", const char* numero = "114447770001",
             const char* ano = "2013") const {
    // The header's natureza depends on tipo: '1' writes 9 and any other tipo writes 0. For
    // example, orfao(kPessoa, "1", "123456789", "2012") inserts ('1', '123456789', '2012',
    // 'DECLARANTE ORFAO', 9).
    pasta.copiaBanco("TOLV2014PD.FDB", arquivo);
    roda(arquivo, QStringLiteral("INSERT INTO TOLVS (IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR) "
                                 "VALUES ('%1', '%2', '%3', 'DECLARANTE ORFAO', %4)")
                      .arg(tipo, numero, ano, QString::fromLatin1(*tipo == '1' ? "9" : "0")));
  }
  // The same template, but with its VERSAO year changed, which the check then reports as a
  // database of an incompatible version.
  void incompativel(const QString& arquivo) const {
    pasta.copiaBanco("TOLV2014PD.FDB", arquivo);
    roda(arquivo, "UPDATE VERSAO SET ANO = 2013");
  }
  // Refreshes the collection first so rows added by the last check are seen, then returns each
  // ARQUIVO in query order, trimmed so that surrounding spaces do not count in the comparison.
  QStringList listadas() {
    QStringList nomes;
    TColecaoTolv& colecao = indice.GetColecaoTolv();
    colecao.Atualiza();
    bd::Consulta& lista = *colecao.GetConsultaAtual();
    for (lista.primeiro(); !lista.eof(); lista.proximo()) nomes << lista.campo("ARQUIVO").texto().trimmed();
    return nomes;
  }
  // One "title: text" entry per message shown, in the order they were shown, so a case can compare
  // the whole dialogue at once.
  QStringList textos() const {
    QStringList t;
    for (const auto& c : caixa.chamadas()) t << c.titulo + ": " + c.texto;
    return t;
  }

  // Members are destroyed in reverse order, so indice goes before guarda, caixa and pasta.
  PastaProgramaTemp pasta{true};
  CaixaMensagemFalsa caixa;
  GuardaPrograma guarda;
  IndicePrincipal indice;
};

// One orphan answered Yes: a single confirmation, then the declaration is listed and loads by its
// number with the header's name; LiberaItens releases what CarregaTolv loaded.
TEST_F(Indice, AnOrphanDatabaseAnsweredYesJoinsTheIndex) {
  orfao(kEmpresa);
  caixa.responde(ResultadoMensagem::Sim);
  ASSERT_TRUE(indice.IndiceVazio());

  indice.VerificaExistenciaBancos();

  EXPECT_EQ(textos(), QStringList({"Confirmação: " + kPerguntaUm}));
  EXPECT_EQ(caixa.ultima().flags, 36);
  EXPECT_FALSE(indice.IndiceVazio());
  EXPECT_EQ(listadas(), QStringList({kEmpresa}));
  TErros erros;
  TTolv tolv;
  tolv.SetErros(&erros);
  tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  ASSERT_TRUE(indice.GetColecaoTolv().CarregaTolv(tolv));
  EXPECT_EQ(tolv.GetContribuinte().GetNome().GetValor(), "DECLARANTE ORFAO");
  tolv.LiberaItens();
}

// The index row of an adopted file holds the order of the establishment responsible the file
// holds, whatever it is: none (as an import stores it), empty, or another establishment's.
class AdoptedOrder : public Indice, public testing::WithParamInterface<const char*> {};

// Both collections and connections are closed before reading, so pasta.le opens each file on its
// own; COALESCE turns NULL into a text so the None case compares like the others.
TEST_P(AdoptedOrder, IsTheOneTheFileHolds) {
  orfao(kEmpresa);
  roda(kEmpresa, QStringLiteral("UPDATE TOLVS SET NR_EST_RESP = %1").arg(QString::fromLatin1(GetParam())));
  caixa.responde(ResultadoMensagem::Sim);
  indice.VerificaExistenciaBancos();
  ASSERT_EQ(listadas(), QStringList({kEmpresa}));
  indice.FecharColecoes();
  TColecao::FechaConexoes();
  const QString ordem = QStringLiteral("SELECT COALESCE(NR_EST_RESP, '<nulo>') FROM TOLVS");
  EXPECT_EQ(pasta.le(QStringLiteral("Tolv.FDB"), ordem), pasta.le(kEmpresa, ordem));
}

// Test names may hold only letters, digits and underscores, so each SQL literal is mapped to a
// word.
INSTANTIATE_TEST_SUITE_P(Orders, AdoptedOrder, testing::Values("NULL", "''", "'0002'"),
                         [](const auto& i) {
                           const std::string p = i.param;
                           return p == "NULL" ? std::string("None") : p == "''" ? std::string("Empty") : std::string("Another");
                         });

// segundaResposta answers the deletion question; arquivoFica is whether both offered files should
// still exist afterwards.
struct CasoRecusa {
  const char* nome;
  int segundaResposta;
  bool arquivoFica;
};
class IndexRefusal : public Indice, public testing::WithParamInterface<CasoRecusa> {};

// Refusing the offer asks about deletion. Only a Yes to that deletes the two declarations. The
// index and the template stay in every case, and the index remains empty.
TEST_P(IndexRefusal, AnsweredNoTheFilesAreDeletedOnlyOnTheSecondYes) {
  orfao(kEmpresa);
  orfao(kPessoa, "1", "123456789", "2012");
  caixa.responde(ResultadoMensagem::Nao);
  caixa.responde(GetParam().segundaResposta);

  indice.VerificaExistenciaBancos();

  const QString usuario = Confianca::NomeUsuario(Confianca::Usuario());
  EXPECT_EQ(textos(), QStringList({"Confirmação: Existem 2 arquivos de banco de dados de declaração no diretório de "
                                   "trabalho. Deseja que essas declarações fiquem disponíveis para trabalho?\n\n" +
                                       kEmpresa + ", do usuário " + usuario + "\n" + kPessoa + ", do usuário " + usuario,
                                   "Confirmação: Deseja que estes arquivos sejam excluídos?"}));
  EXPECT_EQ(QFile::exists(dados(kEmpresa)), GetParam().arquivoFica);
  EXPECT_EQ(QFile::exists(dados(kPessoa)), GetParam().arquivoFica);
  EXPECT_TRUE(QFile::exists(dados("Tolv.FDB")));
  EXPECT_TRUE(QFile::exists(dados("TOLV2014PD.FDB")));
  EXPECT_TRUE(indice.IndiceVazio());
}

INSTANTIATE_TEST_SUITE_P(Answers, IndexRefusal,
                         testing::Values(CasoRecusa{"Deletes", ResultadoMensagem::Sim, false},
                                         CasoRecusa{"Keeps", ResultadoMensagem::Nao, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Two files of another version around one good file. The first Yes adopts kEmpresa, and the second
// deletes both incompatible files. The report then counts them: three messages in all.
TEST_F(Indice, FilesOfAnotherVersionAreAskedAboutOnceAndReported) {
  incompativel("TOLV2014114447770001612012.FDB");
  orfao(kEmpresa);
  incompativel("TOLV2014114447770002422013.FDB");
  caixa.responde(ResultadoMensagem::Sim);
  caixa.responde(ResultadoMensagem::Sim);

  indice.VerificaExistenciaBancos();

  const QStringList t = textos();
  ASSERT_EQ(t.size(), 3) << t.join('\n').toStdString();
  EXPECT_EQ(t[1],
            "Confirmação: Deseja que os arquivos com versão do banco de dados incompatível com esta versão do programa "
            "sejam excluídos?");
  EXPECT_EQ(t[2],
            "Informação: 2 arquivos não foram incorporados, pois versão do banco de dados é incompatível com esta "
            "versão do programa.");
  EXPECT_FALSE(QFile::exists(dados("TOLV2014114447770001612012.FDB")));
  EXPECT_FALSE(QFile::exists(dados("TOLV2014114447770002422013.FDB")));
  EXPECT_EQ(listadas(), QStringList({kEmpresa}));
}

// The unreadable file is reported last, in a warning of its own, and stays on disk, while the
// incompatible one is deleted after the Yes.
TEST_F(Indice, AFileThatCannotBeReadIsReportedApartAndKept) {
  incompativel("TOLV2014114447770001612012.FDB");
  {
    QFile f(dados("TOLV2014114447770002422013.FDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("um arquivo danificado");
  }
  caixa.responde(ResultadoMensagem::Sim);
  caixa.responde(ResultadoMensagem::Sim);

  indice.VerificaExistenciaBancos();

  const QStringList t = textos();
  ASSERT_EQ(t.size(), 4) << t.join('\n').toStdString();
  EXPECT_EQ(t[2],
            "Informação: Um arquivo não foi incorporado, pois a versão do banco de dados é incompatível com esta versão "
            "do programa.");
  EXPECT_EQ(t[3],
            "Aviso: Não foi possível ler os arquivos de banco de dados a seguir, que foram mantidos no diretório de "
            "trabalho: TOLV2014114447770002422013.FDB.");
  EXPECT_FALSE(QFile::exists(dados("TOLV2014114447770001612012.FDB")));
  EXPECT_TRUE(QFile::exists(dados("TOLV2014114447770002422013.FDB")));
}

// A No to the deletion question keeps the incompatible file; the report still counts it as not
// incorporated, and nothing is adopted.
TEST_F(Indice, AFileOfAnotherVersionKeptWhenTheUserSaysNo) {
  incompativel(kEmpresa);
  caixa.responde(ResultadoMensagem::Sim);
  caixa.responde(ResultadoMensagem::Nao);

  indice.VerificaExistenciaBancos();

  ASSERT_EQ(caixa.chamadas().size(), 3u);
  EXPECT_EQ(textos()[2],
            "Informação: Um arquivo não foi incorporado, pois a versão do banco de dados é incompatível com esta versão "
            "do programa.");
  EXPECT_TRUE(QFile::exists(dados(kEmpresa)));
  EXPECT_TRUE(indice.IndiceVazio());
}

// The lowercase file is renamed to kEmpresa. The copy of kPessoa's declaration keeps its name and
// earns the second message, a warning naming it. The confirmation is the first message.
TEST_F(Indice, AFileUnderAnotherNameTakesTheNameOfItsDeclaration) {
  orfao("tolv2014114447770001612013.fdb");
  orfao("TOLV2014123456789092012 - copia.FDB", "1", "123456789", "2012");
  orfao(kPessoa, "1", "123456789", "2012");
  caixa.responde(ResultadoMensagem::Sim);

  indice.VerificaExistenciaBancos();

  EXPECT_TRUE(QFile::exists(dados(kEmpresa)));
  EXPECT_FALSE(QFile::exists(dados("tolv2014114447770001612013.fdb")));
  // The copy of a declaration that has its own file stays, and the user is told.
  EXPECT_TRUE(QFile::exists(dados("TOLV2014123456789092012 - copia.FDB")));
  ASSERT_EQ(caixa.chamadas().size(), 2u);
  EXPECT_EQ(caixa.ultima().titulo, "Aviso");
  EXPECT_TRUE(caixa.ultima().texto.contains("TOLV2014123456789092012 - copia.FDB"));
  EXPECT_EQ(listadas(), QStringList({kPessoa, kEmpresa}));
}

// opcoes points the program at a fresh instance folder and the fake environment, connects the real
// index's steps into o.passos and turns executaLaco off.
class ProgramStart : public Indice {
 protected:
  ProgramStart() { ConfiguracoesTolv::GravaJahMostrou(true); }

  ProgramaTolv::Opcoes opcoes() {
    ProgramaTolv::Opcoes o;
    o.pastaInstancia = instancias.path();
    o.ambiente = &ambiente;
    indice.SetMostraAviso(ExibeAviso);
    indice.Conecta(o.passos);
    o.executaLaco = false;
    return o;
  }

  QTemporaryDir instancias;
  AmbienteFalso ambiente;
};

// The first start finds an empty index and offers the orphan. After that, the second start asks
// nothing, even with a new orphan in the folder. FecharColecoes lets the second program reopen the
// collections.
TEST_F(ProgramStart, TheProgramOpensTheIndexAndOffersTheOrphansOfAnEmptyOne) {
  orfao(kEmpresa);
  caixa.responde(ResultadoMensagem::Sim);
  {
    ProgramaTolv programa(opcoes());
    EXPECT_EQ(programa.executa(), 0);
    EXPECT_TRUE(programa.janela()->isVisible());
    EXPECT_TRUE(programa.janela()->passos().falhaBancoIndice() == FalhasBanco::Indice());
  }
  EXPECT_EQ(textos(), QStringList({"Confirmação: " + kPerguntaUm}));
  EXPECT_EQ(listadas(), QStringList({kEmpresa}));

  // With a declaration listed, the next start asks nothing.
  orfao(kPessoa, "1", "123456789", "2012");
  indice.FecharColecoes();
  caixa.limpa();
  ProgramaTolv programa(opcoes());
  EXPECT_EQ(programa.executa(), 0);
  EXPECT_TRUE(caixa.chamadas().empty());
}

// An index of another version makes executa return 1 with the window never shown, the index
// failure flag set and a single error message.
TEST_F(ProgramStart, AnIndexOfAnotherVersionStopsTheProgramBeforeItsWindow) {
  roda("Tolv.FDB", "UPDATE VERSAO SET ANO = 2013");
  ProgramaTolv programa(opcoes());
  EXPECT_EQ(programa.executa(), 1);
  EXPECT_FALSE(programa.janela()->isVisible());
  EXPECT_TRUE(FalhasBanco::Indice());
  EXPECT_EQ(textos(), QStringList({"Erro: A versão do banco de dados é incompatível com esta versão do programa."}));
}

}  // namespace

}  // namespace indice_principal_testes
