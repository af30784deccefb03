#include "plataforma/sistema/BuscaIcu.h"

#include <QFile>

#include <dlfcn.h>

namespace BuscaIcu {

QString biblioteca() {
  const void* marca = dlsym(RTLD_DEFAULT, "tolv_busca_icu_curta");
  Dl_info info{};
  if (!marca || !dladdr(marca, &info) || !info.dli_fname) return {};
  return QFile::decodeName(info.dli_fname);
}

void aplica(QProcessEnvironment& ambiente) {
  const QString arquivo = biblioteca();
  // The loader splits the list at blanks and colons, with no escape: such a path cannot be given.
  if (arquivo.isEmpty() || arquivo.contains(u' ') || arquivo.contains(u':')) return;
  const QString antes = ambiente.value(QStringLiteral("LD_PRELOAD"));
  ambiente.insert(QStringLiteral("LD_PRELOAD"), antes.isEmpty() ? arquivo : arquivo + u':' + antes);
}

}  // namespace BuscaIcu
