#include "plataforma/sistema/BuscaIcu.h"

#include <QFileInfo>

#include "plataforma/sistema/Confianca.h"

namespace BuscaIcu {

namespace {

const QString kArquivo = QStringLiteral("libtolv_busca_icu.so");

}  // namespace

QString biblioteca() {
  const QString programa = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return programa.isEmpty() ? QString() : bibliotecaEm(QFileInfo(programa).path());
}

QString bibliotecaEm(const QString& pasta) {
  const QString arquivo = pasta + u'/' + kArquivo;
  // Whoever may put a file beside the program must not have it run in the user's tools.
  return Confianca::RecusaCodigo(arquivo).isEmpty() ? arquivo : QString();
}

void aplica(QProcessEnvironment& ambiente) {
  const QString arquivo = biblioteca();
  // The loader splits the list at blanks and colons, with no escape: such a path cannot be given.
  if (arquivo.isEmpty() || arquivo.contains(u' ') || arquivo.contains(u':')) return;
  const QString antes = ambiente.value(QStringLiteral("LD_PRELOAD"));
  ambiente.insert(QStringLiteral("LD_PRELOAD"), antes.isEmpty() ? arquivo : arquivo + u':' + antes);
}

}  // namespace BuscaIcu
