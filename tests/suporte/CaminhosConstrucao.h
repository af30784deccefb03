#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// The build gives the tests and benchmarks the files they read (its databases, its programs, the
// golden files) relative to the build folder: an absolute path compiled in would keep a clone in
// another folder from the shared compiler cache. The build folder is the first folder above the
// running program that holds CMake's cache.
inline QString PastaConstrucao() {
  static const QString pasta = [] {
    QDir dir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir();
    while (!dir.exists(QStringLiteral("CMakeCache.txt")) && dir.cdUp()) {
    }
    return dir.absolutePath();
  }();
  return pasta;
}

// A path the build named; an absolute one (a system program) is kept as it is, and so is a
// closing slash, which callers append names to.
inline QString CaminhoConstrucao(const char* caminho) {
  const QString nome = QString::fromUtf8(caminho);
  const QString limpo = QDir::cleanPath(QDir(PastaConstrucao()).filePath(nome));
  return nome.endsWith(u'/') ? limpo + u'/' : limpo;
}
