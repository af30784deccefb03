/*
 * Wraps Durabilidade::Substitui, turning its reason into a sentence for the user that names the
 * destination file.
 */
#include "plataforma/compressao/SubstituicaoArquivo.h"

#include <QDir>

#include "plataforma/sistema/Durabilidade.h"

namespace compressao {

bool SubstituiArquivo(const QString& origem, const QString& destino, QString* erro) {
  QString motivo;
  if (Durabilidade::Substitui(origem, destino, &motivo)) return true;
  if (erro)
    *erro = QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(QDir::toNativeSeparators(destino), motivo);
  return false;
}

}  // namespace compressao
