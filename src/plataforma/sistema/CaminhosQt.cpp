#include "plataforma/sistema/CaminhosQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

// Outside any namespace, as the resource's registration must be.
static void RegistraConfiguracao() { Q_INIT_RESOURCE(configuracao_qt); }

namespace CaminhosQt {

void Fixa() {
  RegistraConfiguracao();
  const QString programa =
      QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir().canonicalPath();
  const QByteArray doUsuario = qgetenv("QT_PLUGIN_PATH");
  const bool tinha = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
  QStringList pastas;
  for (const QString& pasta : QFile::decodeName(doUsuario).split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
    const QString canonica = QDir(pasta).canonicalPath();
    if (!canonica.isEmpty() && !pastas.contains(canonica)) pastas << canonica;
  }
  const QString sistema = QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).canonicalPath();
  if (!sistema.isEmpty() && !pastas.contains(sistema)) pastas << sistema;
  // The application object adds its folder to the list it finds, and keeps out only the folders
  // that list had before and lost since. So the folder goes into the list first, through the one
  // way in (QT_PLUGIN_PATH, read as the list is first made), and out of it at once.
  if (!programa.isEmpty() && !pastas.contains(programa)) {
    qputenv("QT_PLUGIN_PATH", doUsuario.isEmpty() ? QFile::encodeName(programa)
                                                  : doUsuario + ':' + QFile::encodeName(programa));
    QCoreApplication::libraryPaths();
    if (tinha)
      qputenv("QT_PLUGIN_PATH", doUsuario);
    else
      qunsetenv("QT_PLUGIN_PATH");
  }
  QCoreApplication::setLibraryPaths(pastas);
}

}  // namespace CaminhosQt
