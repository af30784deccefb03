#include "plataforma/sistema/CodigoExterno.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <sys/stat.h>

#include "plataforma/sistema/Confianca.h"

namespace CodigoExterno {

namespace {

QString Recusada(const QString& caminho, const QString& motivo) {
  return QStringLiteral("A biblioteca %1 não foi carregada: %2 Peça ao administrador do computador que a instale "
                        "numa pasta em que outros usuários não possam gravar.")
      .arg(QDir::toNativeSeparators(caminho), motivo);
}

}  // namespace

void* Carrega(const QString& caminho, QString* recusa) {
  if (recusa) recusa->clear();
  if (caminho.isEmpty()) return nullptr;
  if (!caminho.startsWith(u'/')) {
    if (recusa)
      *recusa = QStringLiteral("A biblioteca %1 não foi carregada: o nome não diz em que pasta ela está. Indique o "
                               "caminho completo do arquivo.")
                    .arg(caminho);
    return nullptr;
  }
  const QString limpo = QDir::cleanPath(caminho);
  const QByteArray nativo = QFile::encodeName(limpo);
  // What is not there is missing, as before any check.
  struct stat info {};
  if (::lstat(nativo.constData(), &info) != 0) return nullptr;
  if (const QString motivo = Confianca::RecusaCodigo(limpo); !motivo.isEmpty()) {
    if (recusa) *recusa = Recusada(limpo, motivo);
    return nullptr;
  }
  // Every name of the path was just found to be one only root or the user may change: the loader
  // finds the same file.
  return ::dlopen(nativo.constData(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace CodigoExterno
