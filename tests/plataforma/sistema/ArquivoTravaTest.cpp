#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

#include "plataforma/sistema/ArquivoTrava.h"

// Its own scope: the test programs are built several files to a unit.
namespace arquivo_trava_testes {

namespace {

using Resultado = ArquivoTrava::Resultado;

mode_t Modo(const QString& caminho) {
  struct stat info {};
  EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &info), 0);
  return info.st_mode & 07777;
}

// One holder at a time, let go with its object; the file stays, every user's to open whatever the
// umask; a file that is not to be made is never made (a check of a mark must not leave one).
TEST(ArquivoTrava, OneHolderAtATimeAndTheFileStaysEveryUsers) {
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("a.lck"));
  ArquivoTrava ausente(caminho);
  EXPECT_EQ(ausente.Trava(false), Resultado::Falhou);
  EXPECT_EQ(ausente.Codigo(), ENOENT);
  EXPECT_FALSE(QFile::exists(caminho));
  {
    ArquivoTrava primeira(caminho);
    ASSERT_EQ(primeira.Trava(), Resultado::Travada);
    EXPECT_GE(primeira.Descritor(), 0);
    EXPECT_EQ(Modo(caminho), mode_t(0666));
    ArquivoTrava segunda(caminho);
    EXPECT_EQ(segunda.Trava(), Resultado::Ocupada);
    EXPECT_EQ(segunda.Trava(false), Resultado::Ocupada);
    EXPECT_LT(segunda.Descritor(), 0);
  }
  EXPECT_TRUE(QFile::exists(caminho));
  // One its owner left without permissions gets them back.
  ASSERT_TRUE(QFile::setPermissions(caminho, {}));
  ArquivoTrava terceira(caminho);
  EXPECT_EQ(terceira.Trava(false), Resultado::Travada);
  EXPECT_EQ(Modo(caminho), mode_t(0666));
  terceira.Solta();
  EXPECT_EQ(ArquivoTrava(caminho).Trava(), Resultado::Travada);
}

// A record of the user's own: made for the user alone whatever the umask (one whose permissions were
// widened gets the user's alone back), and another user's file under its name is never taken nor
// changed, whoever may open it.
TEST(ArquivoTrava, AUsersOwnIsTheUsersAloneAndAnotherUsersIsNeverTaken) {
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("a.importando"));
  const mode_t mascara = ::umask(0);
  {
    ArquivoTrava propria(caminho, ArquivoTrava::Uso::Proprio);
    ASSERT_EQ(propria.Trava(), Resultado::Travada);
    EXPECT_EQ(Modo(caminho), mode_t(0600));
  }
  ::umask(mascara);
  ASSERT_TRUE(QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
  EXPECT_EQ(ArquivoTrava(caminho, ArquivoTrava::Uso::Proprio).Trava(false), Resultado::Travada);
  EXPECT_EQ(Modo(caminho), mode_t(0600));
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ASSERT_TRUE(QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
  ASSERT_EQ(::chown(QFile::encodeName(caminho).constData(), 65534, 65534), 0);
  ArquivoTrava alheia(caminho, ArquivoTrava::Uso::Proprio);
  EXPECT_EQ(alheia.Trava(), Resultado::Alheia);
  EXPECT_EQ(alheia.Trava(false, true), Resultado::Alheia);
  EXPECT_LT(alheia.Descritor(), 0);
  EXPECT_FALSE(alheia.Dono().isEmpty());
  EXPECT_EQ(Modo(caminho), mode_t(0606));
  // A lock every user shares takes it, as before.
  EXPECT_EQ(ArquivoTrava(caminho).Trava(false), Resultado::Travada);
}

}  // namespace

}  // namespace arquivo_trava_testes
