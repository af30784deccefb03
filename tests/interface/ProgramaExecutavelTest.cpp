#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

#include "ProgramaConduzido.h"
#include "ProgramaConstruido.h"
#include "nucleo/ImportacaoCortada.h"
#include "plataforma/sistema/BuscaIcu.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"
#include "suporte/CaminhosConstrucao.h"
#include "validador/ComandoImportacao.h"
#include "validador/ImportacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace programa_executavel_testes {

namespace {

// The program as built, run from a fresh program folder of its own.
class ProgramExecutable : public testing::Test {
 protected:
  void SetUp() override {
    programa = programa_construido::CopiaComBancos(pasta.caminho(), pasta.dados());
    ASSERT_FALSE(programa.isEmpty());
    processo.setProcessEnvironment(programa_construido::Ambiente(execucao.path()));
    processo.setProcessChannelMode(QProcess::MergedChannels);
  }
  void TearDown() override {
    if (processo.state() != QProcess::NotRunning) {
      processo.kill();
      processo.waitForFinished();
    }
  }

  // Waits for a file the running program writes.
  bool espera(const QString& arquivo, int ms) {
    const QDeadlineTimer prazo(ms);
    while (!QFileInfo::exists(arquivo) && !prazo.hasExpired()) {
      if (processo.state() == QProcess::NotRunning) return false;
      QThread::msleep(50);
    }
    return QFileInfo::exists(arquivo);
  }

  // gfix's full validation of a database of the program folder: its report, empty when sound.
  static QString valida(const QString& banco) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    // Started as the repair starts its tools.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    BuscaIcu::aplica(ambiente);
    gfix.setProcessEnvironment(ambiente);
    gfix.start(QStringLiteral(TOLV_GFIX), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                           QStringLiteral("SYSDBA"), banco});
    if (!gfix.waitForFinished(60000)) return QStringLiteral("gfix não terminou");
    const QString saida = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    return gfix.exitCode() == 0 ? saida : QStringLiteral("gfix %1: %2").arg(gfix.exitCode()).arg(saida);
  }

  PastaProgramaTemp pasta;
  QTemporaryDir execucao;
  QString programa;
  QProcess processo;
};

TEST_F(ProgramExecutable, EndsAtOnceWhenTheSystemAsksAndLeavesItsDatabasesSound) {
  if (!QFileInfo(QStringLiteral(TOLV_GFIX)).isExecutable()) GTEST_SKIP() << "gfix ausente";
  processo.start(programa);
  ASSERT_TRUE(processo.waitForStarted());
  // Written just before the index is attached; the news window then waits for the user.
  ASSERT_TRUE(espera(pasta.caminho() + QStringLiteral("/Firebird.conf"), 60000))
      << processo.readAll().toStdString();
  QThread::msleep(1500);
  ASSERT_EQ(::kill(pid_t(processo.processId()), SIGTERM), 0);
  ASSERT_TRUE(processo.waitForFinished(20000)) << "ainda rodando";
  const std::string saida = processo.readAll().toStdString();
  EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << saida;
  EXPECT_EQ(processo.exitCode(), 0) << saida;
  for (const char* banco : {"Tolv.FDB", "TOLV2014PD.FDB"})
    EXPECT_EQ(valida(pasta.dados() + u'/' + QString::fromLatin1(banco)), QString()) << banco;
}

// A restore of the last version cut short before it deleted a database its archive did not hold:
// the start completes it before the index opens.
TEST_F(ProgramExecutable, StartCompletesARestoreCutShort) {
  const QString sobra = pasta.dados() + QStringLiteral("/TOLV2014123456789092013.FDB");
  ASSERT_TRUE(QFile::copy(pasta.dados() + QStringLiteral("/TOLV2014PD.FDB"), sobra));
  const QString extracao = pasta.dados() + QStringLiteral("/TEMP/.restauracao-abc123");
  ASSERT_TRUE(QDir().mkpath(extracao));
  ASSERT_TRUE(QFile::setPermissions(extracao, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QString plano = pasta.dados() + QStringLiteral("/Restauracao.pendente");
  QFile f(plano);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("TOLV2014 RESTAURACAO 1\r\nPASTA|.restauracao-abc123\r\nAPAGA|TOLV2014123456789092013.FDB\r\n");
  f.close();
  ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  processo.start(programa);
  ASSERT_TRUE(processo.waitForStarted());
  const QDeadlineTimer prazo(60000);
  while ((QFileInfo::exists(plano) || QFileInfo::exists(extracao)) && !prazo.hasExpired() &&
         processo.state() != QProcess::NotRunning)
    QThread::msleep(50);
  EXPECT_FALSE(QFileInfo::exists(plano)) << processo.readAll().toStdString();
  EXPECT_FALSE(QFileInfo::exists(sobra));
  ::kill(pid_t(processo.processId()), SIGTERM);
  processo.waitForFinished(20000);
}

// A new declaration cut by a power cut while its import stored it, its database damaged: the first
// start removes it, its index row and its file, without reading its database, and nothing the engine
// says of a damaged database reaches the user.
TEST_F(ProgramExecutable, StartRemovesADamagedHalfMadeDeclarationWithoutReadingIt) {
  using namespace importacao_teste;
  const QString arquivo = pasta.caminho() + QStringLiteral("/entrada.txt");
  analise_teste::GravaArquivo(arquivo, ConteudoArquivo(Declaracao(Beneficiarios(3))));
  const ResultadoComando importada = RodaComandoImportacao(arquivo, pasta.caminho());
  ASSERT_EQ(importada.status, 0) << importada.saida.toStdString() << importada.erro.toStdString();
  const QString chave = kCnpj + QStringLiteral("2013");
  ASSERT_NO_FATAL_FAILURE(CortaImportacaoNova(chave));
  const QString banco = pasta.dados() + u'/' + kBanco;
  const QString marca = ImportacaoInacabada::CaminhoMarca(chave);
  processo.start(programa);
  ASSERT_TRUE(processo.waitForStarted());
  const QDeadlineTimer prazo(60000);
  while ((QFileInfo::exists(marca) || QFileInfo::exists(banco)) && !prazo.hasExpired() &&
         processo.state() != QProcess::NotRunning)
    QThread::msleep(50);
  // The notice waits for the user; the system's request to end closes it.
  ::kill(pid_t(processo.processId()), SIGTERM);
  processo.waitForFinished(20000);
  const QString saida = QString::fromUtf8(processo.readAll());
  EXPECT_FALSE(QFileInfo::exists(marca)) << saida.toStdString();
  EXPECT_FALSE(QFileInfo::exists(banco)) << saida.toStdString();
  EXPECT_EQ(pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT COUNT(*) FROM TOLVS")), QStringLiteral("0"));
  for (const char* lido : {"consistency check", "Invalid argument", "incompatível", "não pôde ser excluída"})
    EXPECT_FALSE(saida.contains(QString::fromUtf8(lido))) << saida.toStdString();
  TColecao::FechaConexoes();
}

// The end of the session (SIGTERM) while the import wizard stores into a declaration that existed,
// sent to the program as built, driven through its windows (tests/suporte/CondutorPrograma.cpp): the
// handler of its main takes it, the run says that what it stored will be undone, the program ends
// with the status of work cut short, and the declaration's next open puts it back as it was and
// tells it.
TEST_F(ProgramExecutable, AnImportTheSystemStopsIsUndoneAndToldAtTheNextOpen) {
  using namespace importacao_teste;
  const QString antes = pasta.caminho() + QStringLiteral("/antes.txt");
  analise_teste::GravaArquivo(antes, ConteudoArquivo(Declaracao(Beneficiarios(5, 20000))));
  const ResultadoComando importada = RodaComandoImportacao(antes, pasta.caminho());
  ASSERT_EQ(importada.status, 0) << importada.saida.toStdString() << importada.erro.toStdString();
  const QString arquivo = pasta.caminho() + QStringLiteral("/entrada.txt");
  analise_teste::GravaArquivo(arquivo, ConteudoArquivo(Declaracao(Beneficiarios(6000))));
  const QString sinal = execucao.filePath(QStringLiteral("armazenando"));
  QProcessEnvironment ambiente = programa_construido::Ambiente(execucao.path());
  programa_construido::Conduzido(ambiente, arquivo, sinal);
  processo.setProcessEnvironment(ambiente);
  processo.start(programa);
  ASSERT_TRUE(processo.waitForStarted());
  ASSERT_TRUE(espera(sinal, 60000)) << processo.readAll().toStdString();
  ASSERT_EQ(::kill(pid_t(processo.processId()), SIGTERM), 0);
  ASSERT_TRUE(processo.waitForFinished(30000)) << "ainda rodando";
  // What its boxes said (the driver writes each), their lines joined.
  const QString saida = QString::fromUtf8(processo.readAll()).replace(u'\n', u' ');
  EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << saida.toStdString();
  EXPECT_EQ(processo.exitCode(), 1) << saida.toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("A importação foi interrompida por um pedido de término do sistema. O que ela "
                                            "gravou será desfeito: a declaração voltará a ser como era antes dela")))
      << saida.toStdString();
  const QString banco = pasta.dados() + u'/' + kBanco;
  EXPECT_TRUE(ImportacaoInacabada::CopiaPendente(banco));

  {
    TColecaoTolv indice;
    const QString aviso = AbreContandoReposicao(indice);
    EXPECT_TRUE(aviso.contains(QStringLiteral("11.444.777/0001-61, ano-calendário 2013, não terminou: o que ela gravou foi "
                                              "desfeito, e a declaração voltou a ser como era antes dela")))
        << aviso.toStdString();
  }
  TColecao::FechaConexoes();
  EXPECT_FALSE(ImportacaoInacabada::CopiaPendente(banco));
  EXPECT_EQ(pasta.le(kBanco, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS")), QStringLiteral("5"));
  TColecao::FechaConexoes();
}

// The index cannot be attached at start: the program waits on the database's message (the user's
// OK; here the system's request to end closes it) and then ends with status 1, never a crash.
TEST_F(ProgramExecutable, AnIndexThatCannotBeOpenedIsToldAndEndsWithStatusOne) {
  ASSERT_TRUE(QFile::remove(pasta.dados() + QStringLiteral("/Tolv.FDB")));
  processo.start(programa);
  ASSERT_TRUE(processo.waitForStarted());
  ASSERT_TRUE(espera(pasta.caminho() + QStringLiteral("/Firebird.conf"), 60000))
      << processo.readAll().toStdString();
  ASSERT_FALSE(processo.waitForFinished(3000))
      << "terminou sem esperar a mensagem, status " << processo.exitCode() << ": " << processo.readAll().toStdString();
  ASSERT_GT(processo.processId(), 0);
  ASSERT_EQ(::kill(pid_t(processo.processId()), SIGTERM), 0);
  ASSERT_TRUE(processo.waitForFinished(20000)) << "ainda rodando";
  const std::string saida = processo.readAll().toStdString();
  EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << saida;
  EXPECT_EQ(processo.exitCode(), 1) << saida;
}

}  // namespace

}  // namespace programa_executavel_testes
