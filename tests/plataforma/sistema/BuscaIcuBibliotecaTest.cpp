// The library of the install that the engine's tools are given: beside the program, and only where
// no other user could have put it or could change it; else the tools go without it.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/BuscaIcu.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace busca_icu_biblioteca_testes {

namespace {

const QString kNome = QStringLiteral("libtolv_busca_icu.so");

// The build lays a copy beside this program, as beside the program of an install.
TEST(ToolsLibrary, IsTheOneBesideTheProgram) {
  EXPECT_EQ(BuscaIcu::biblioteca(), QCoreApplication::applicationDirPath() + u'/' + kNome);
}

TEST(ToolsLibrary, IsLeftOutWhereAnotherUserCouldHavePutIt) {
  QTemporaryDir dir;
  const QString pasta = dir.path() + QStringLiteral("/programa");
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QString arquivo = pasta + u'/' + kNome;
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u'/' + kNome, arquivo));
  const auto modo = [](const QString& caminho, mode_t m) { return ::chmod(QFile::encodeName(caminho).constData(), m) == 0; };
  ASSERT_TRUE(modo(pasta, 0755) && modo(arquivo, 0755));
  EXPECT_EQ(BuscaIcu::bibliotecaEm(pasta), arquivo);
  ASSERT_TRUE(modo(pasta, 01777));
  EXPECT_EQ(BuscaIcu::bibliotecaEm(pasta), arquivo) << "sticky: no one else may touch the name";
  ASSERT_TRUE(modo(pasta, 0777));
  EXPECT_EQ(BuscaIcu::bibliotecaEm(pasta), QString());
  ASSERT_TRUE(modo(pasta, 0755));
  ASSERT_TRUE(modo(arquivo, 0777));
  EXPECT_EQ(BuscaIcu::bibliotecaEm(pasta), QString());
  ASSERT_TRUE(modo(arquivo, 0755));
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(QFile::encodeName(arquivo).constData(), 65534, 65534), 0);
    EXPECT_EQ(BuscaIcu::bibliotecaEm(pasta), QString());
  }
  ASSERT_TRUE(QFile::remove(arquivo));
  ASSERT_TRUE(QFile::link(QCoreApplication::applicationDirPath() + u'/' + kNome, arquivo));
  EXPECT_EQ(BuscaIcu::bibliotecaEm(pasta), QString());
  ASSERT_TRUE(QFile::remove(arquivo));
  EXPECT_EQ(BuscaIcu::bibliotecaEm(pasta), QString());
}

}  // namespace

}  // namespace busca_icu_biblioteca_testes
