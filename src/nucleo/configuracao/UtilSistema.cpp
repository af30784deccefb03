/*
 * Hands web addresses and documents to the desktop shell.
 */
#include "nucleo/configuracao/UtilSistema.h"

#include <QUrl>

#include "nucleo/ganchos/CursorEspera.h"
#include "plataforma/sistema/Shell.h"

bool AbreEndereco(const QString& endereco) {
  const QString t = endereco.trimmed();
  if (t.isEmpty()) return false;
  return Shell().abre(QUrl::fromUserInput(t));
}

// The outcome of the open is ignored: true only says that a browser exists.
bool AbreSiteInternet(bool abre) {
  if (!Shell().temNavegador()) return false;
  if (abre) {
    CursorEspera espera;
    Shell().abre(QUrl(kSiteInternet));
  }
  return true;
}
