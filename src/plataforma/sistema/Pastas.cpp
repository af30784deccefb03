/*
 * Gives the program folder (the executable's folder, unless definePrograma set another), its DADOS
 * and TEMP folders, and the system settings folder (TOLV_PASTA_SISTEMA, else /etc). Trailing
 * separators are stripped down to one character, so "/" stays "/".
 */
#include "plataforma/sistema/Pastas.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& sobreposta() {
  static QString pasta;
  return pasta;
}
}  // namespace

namespace Pastas {

QString programa() {
  QString pasta = sobreposta().isEmpty() ? QCoreApplication::applicationDirPath() : sobreposta();
  while (pasta.size() > 1 && (pasta.endsWith('/') || pasta.endsWith('\\'))) pasta.chop(1);
  return pasta;
}

void definePrograma(const QString& pasta) { sobreposta() = QDir::cleanPath(pasta); }

QString dados() { return programa() + QStringLiteral("/DADOS"); }

QString temp() { return programa() + QStringLiteral("/DADOS/TEMP"); }

bool abaixoDoPrograma(const QString& caminho) {
  const QString raiz = QDir::cleanPath(programa());
  // The size check keeps a root of "/" from holding every path. The added '/' keeps "/opt/tx/a"
  // out of "/opt/t", and the root itself is not counted as below it.
  return raiz.size() > 1 && QDir::cleanPath(QDir(caminho).absolutePath()).startsWith(raiz + u'/');
}

QString sistema() {
  QString pasta = qEnvironmentVariable("TOLV_PASTA_SISTEMA");
  if (pasta.isEmpty()) return QStringLiteral("/etc");
  while (pasta.size() > 1 && (pasta.endsWith('/') || pasta.endsWith('\\'))) pasta.chop(1);
  return pasta;
}

}  // namespace Pastas
