// Qt's configuration and plug-in folders, as this test program set them before its application
// object (tests/suporte/MainGui.cpp), as the program does.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QResource>

#include <gtest/gtest.h>

#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace caminhos_qt_testes {

namespace {

// The application object exists: the folder of the program is out of the plug-in search, the
// system's is in it, and the configuration is the program's own, which names the system's prefix.
TEST(QtFolders, ThePluginSearchLeavesTheProgramsFolderOut) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  const QString programa = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
  const QStringList pastas = QCoreApplication::libraryPaths();
  EXPECT_FALSE(pastas.contains(programa)) << pastas.join(u':').toStdString();
  EXPECT_TRUE(pastas.contains(QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).canonicalPath()))
      << pastas.join(u':').toStdString();

  QFile configuracao(QStringLiteral(":/qt/etc/qt.conf"));
  ASSERT_TRUE(configuracao.open(QIODevice::ReadOnly));
  const QByteArray texto = configuracao.readAll();
  EXPECT_TRUE(texto.startsWith("[Paths]\nPrefix=/")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("\nPlugins=")) << texto.toStdString();
  const QString prefixo = QLibraryInfo::path(QLibraryInfo::PrefixPath);
  EXPECT_NE(QDir(prefixo).canonicalPath(), programa);
  EXPECT_TRUE(QFileInfo(prefixo).isDir()) << prefixo.toStdString();
}

}  // namespace

}  // namespace caminhos_qt_testes
