// The built program in a program folder other users may write: a qt.conf and a plug-in folder put
// beside it are never read, and its engine keeps its lock files in a folder of the user's alone.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/stat.h>

#include "interface/ProgramaConstruido.h"
#include "plataforma/sistema/Confianca.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace codigo_programa_testes {

namespace {

class ProgramFolderCode : public testing::Test {
 protected:
  void SetUp() override {
    programa = programa_construido::CopiaComBancos(pasta.caminho(), pasta.dados());
    ASSERT_FALSE(programa.isEmpty());
  }
  void TearDown() override {
    if (processo.state() != QProcess::NotRunning) {
      processo.kill();
      processo.waitForFinished();
    }
  }

  // Starts the program and waits until `pronto` holds (or it ends): false when it never did.
  bool Inicia(const QProcessEnvironment& ambiente, const std::function<bool()>& pronto) {
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa);
    if (!processo.waitForStarted()) return false;
    const QDeadlineTimer prazo(60000);
    while (!pronto() && !prazo.hasExpired() && processo.state() == QProcess::Running) QThread::msleep(50);
    return pronto();
  }
  // The system asks it to end; its exit status (-1: it did not end by itself).
  int Encerra() {
    ::kill(pid_t(processo.processId()), SIGTERM);
    if (!processo.waitForFinished(20000)) return -1;
    return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
  }
  // Written just before the index is attached, once Qt and its platform are up.
  bool Iniciado() const { return QFileInfo::exists(pasta.caminho() + QStringLiteral("/Firebird.conf")); }

  PastaProgramaTemp pasta;
  QTemporaryDir execucao;
  QString programa;
  QProcess processo;
};

// A qt.conf (and a qt6.conf) that would send Qt to a prefix with no platform, and a folder of
// generic plug-ins holding one the start is asked to load: the start works as usual and loads
// nothing of them. The same plug-in where the user's own QT_PLUGIN_PATH names it is loaded.
TEST_F(ProgramFolderCode, AQtConfAndAPluginFolderPlantedBesideItAreNotRead) {
  for (const char* nome : {"/qt.conf", "/qt6.conf"}) {
    QFile conf(pasta.caminho() + QString::fromLatin1(nome));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPrefix=/nada\nPlugins=/nada/plugins\n");
  }
  const QString plugin = CaminhoConstrucao(TOLV_GENERICO_MARCA);
  ASSERT_TRUE(QDir().mkpath(pasta.caminho() + QStringLiteral("/generic")));
  ASSERT_TRUE(QFile::copy(plugin, pasta.caminho() + QStringLiteral("/generic/") + QFileInfo(plugin).fileName()));
  const QString marca = execucao.path() + QStringLiteral("/marca");
  QProcessEnvironment ambiente = programa_construido::Ambiente(execucao.path());
  ambiente.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("marca"));
  ambiente.insert(QStringLiteral("TOLV_MARCA_PLUGIN"), marca);
  ambiente.remove(QStringLiteral("QT_PLUGIN_PATH"));

  ASSERT_TRUE(Inicia(ambiente, [this] { return Iniciado(); })) << processo.readAll().toStdString();
  EXPECT_EQ(Encerra(), 0);
  const QString saida = QString::fromUtf8(processo.readAll());
  EXPECT_FALSE(QFileInfo::exists(marca)) << "o plug-in ao lado do programa foi carregado";
  EXPECT_FALSE(saida.contains(QStringLiteral("platform plugin"))) << saida.toStdString();

  QFile::remove(pasta.caminho() + QStringLiteral("/Firebird.conf"));
  ambiente.insert(QStringLiteral("QT_PLUGIN_PATH"), QFileInfo(QFileInfo(plugin).path()).path());
  ASSERT_TRUE(Inicia(ambiente, [this] { return Iniciado(); })) << processo.readAll().toStdString();
  EXPECT_EQ(Encerra(), 0);
  EXPECT_TRUE(QFileInfo::exists(marca)) << "o plug-in da QT_PLUGIN_PATH do usuário não foi carregado";
}

// The engine's lock files of the index are in the user's runtime folder, in a folder only the user
// may enter, and not in the folder every user shares.
TEST_F(ProgramFolderCode, TheEngineKeepsItsLockFilesInAFolderOfTheUsersOwn) {
  const QString travas = execucao.path() + QStringLiteral("/tolv2014-firebird");
  const auto daBase = [&travas] {
    QStringList nomes;
    for (const QString& nome : QDir(travas).entryList(QDir::Files))
      if (nome.startsWith(QStringLiteral("fb_lock_"))) nomes << nome;
    return nomes;
  };
  QProcessEnvironment ambiente = programa_construido::Ambiente(execucao.path());
  ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
  ASSERT_TRUE(Inicia(ambiente, [&] { return !daBase().isEmpty(); })) << processo.readAll().toStdString();
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(travas).constData(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, mode_t(0700));
  EXPECT_TRUE(Confianca::DoUsuario(info));
  for (const QString& nome : daBase())
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/firebird/") + nome)) << nome.toStdString();
  EXPECT_EQ(Encerra(), 0) << processo.readAll().toStdString();
}

}  // namespace

}  // namespace codigo_programa_testes
