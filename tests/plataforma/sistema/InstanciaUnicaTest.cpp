/*
 * Checks the single-instance lock kept in a folder: a second InstanciaUnica on the same folder
 * sees the first, and the first then emits pedidoParaMostrar. The lock goes with the first object.
 * A folder that cannot hold the lock still lets the program run. A lock left by a killed process
 * does not block a new copy; for that case the test program runs itself as a helper, selected by a
 * gtest filter and an environment variable, and follows its standard output.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

#include "suporte/QtGtest.h"

#include "plataforma/sistema/InstanciaUnica.h"

// Its own scope: the test programs are built several files to a unit.
namespace instancia_unica_testes {

namespace {

// Names the folder the helper process locks; when it is unset, the helper test skips.
constexpr char kVariavelAuxiliar[] = "TOLV_INSTANCIA_AUXILIAR";

// Runs the event loop until `pronto` holds or the time runs out.
template <typename F>
bool esperaAte(F pronto, int ms = 5000) {
  const QDeadlineTimer prazo(ms);
  while (!pronto() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return pronto();
}

}  // namespace

TEST(InstanciaUnica, SecondCopyAsksTheFirstToShowItselfAndLockGoesWithTheFirst) {
  QTemporaryDir dir;
  int pedidos = 0;
  {
    InstanciaUnica primeira(dir.path());
    QObject::connect(&primeira, &InstanciaUnica::pedidoParaMostrar, [&] { ++pedidos; });
    ASSERT_FALSE(primeira.existeInstanciaAnterior());
    EXPECT_TRUE(QFile::exists(primeira.caminhoTrava()));

    InstanciaUnica segunda(dir.path());
    EXPECT_TRUE(segunda.existeInstanciaAnterior());
    // The request reaches the first copy through the event loop, so it is waited for rather than
    // checked at once.
    EXPECT_TRUE(esperaAte([&] { return pedidos == 1; }));
  }
  // Both copies were destroyed with the scope above, so a new one finds no earlier instance.
  InstanciaUnica depois(dir.path());
  EXPECT_FALSE(depois.existeInstanciaAnterior());
}

TEST(InstanciaUnica, FolderThatCannotHoldTheLockLetsTheProgramRun) {
  QTemporaryDir dir;
  QFile arquivo(dir.path() + "/arquivo");
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  // The path runs through a regular file, so no lock can be made there, yet no earlier copy is
  // reported.
  InstanciaUnica instancia(dir.path() + "/arquivo/dentro");
  EXPECT_FALSE(instancia.existeInstanciaAnterior());
}

// Run as a separate process by the test below: holds the lock until killed.
TEST(InstanciaUnicaHelper, HoldsTheLockUntilKilled) {
  const QString pasta = qEnvironmentVariable(kVariavelAuxiliar);
  if (pasta.isEmpty()) GTEST_SKIP() << "only as the helper process of KilledCopyLeavesNoBlockingLock";
  InstanciaUnica instancia(pasta);
  ASSERT_FALSE(instancia.existeInstanciaAnterior());
  QObject::connect(&instancia, &InstanciaUnica::pedidoParaMostrar, [] {
    // Each request is flushed at once so that the parent reads it as it comes.
    std::printf("mostrar\n");
    std::fflush(stdout);
  });
  std::printf("pronto\n");
  std::fflush(stdout);
  // Serves requests for up to 30 s; the parent kills the process before then.
  QEventLoop laco;
  QTimer::singleShot(30000, &laco, &QEventLoop::quit);
  laco.exec();
}

TEST(InstanciaUnica, KilledCopyLeavesNoBlockingLock) {
  QTemporaryDir dir;
  QProcess auxiliar;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(kVariavelAuxiliar, dir.path());
  auxiliar.setProcessEnvironment(ambiente);
  auxiliar.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=InstanciaUnicaHelper.HoldsTheLockUntilKilled")});
  QByteArray saida;
  // Gathers output until the mark appears or 10 s pass; saida keeps everything read, so a mark
  // that came early is still found.
  const auto leu = [&](const char* marca) {
    const QDeadlineTimer prazo(10000);
    while (!saida.contains(marca) && !prazo.hasExpired()) {
      auxiliar.waitForReadyRead(100);
      saida += auxiliar.readAllStandardOutput();
    }
    return saida.contains(marca);
  };
  // Once pronto is read, the helper holds the lock before the second copy looks.
  ASSERT_TRUE(leu("pronto")) << saida.toStdString();

  InstanciaUnica segunda(dir.path());
  EXPECT_TRUE(segunda.existeInstanciaAnterior());
  EXPECT_TRUE(leu("mostrar")) << saida.toStdString();

  auxiliar.kill();  // SIGKILL: no clean-up runs, the lock file stays behind
  ASSERT_TRUE(auxiliar.waitForFinished(5000));
  ASSERT_TRUE(QFile::exists(segunda.caminhoTrava()));

  // The lock file is still there, but its dead holder no longer holds it, so terceira takes the
  // lock and quarta then sees terceira.
  InstanciaUnica terceira(dir.path());
  EXPECT_FALSE(terceira.existeInstanciaAnterior());
  InstanciaUnica quarta(dir.path());
  EXPECT_TRUE(quarta.existeInstanciaAnterior());
}

}  // namespace instancia_unica_testes
