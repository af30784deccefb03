/*
 * Decides for each key whether a memo takes it, and cuts pasted text to the line limit.
 */
#include "relatorios/LimitesComprovante.h"

#include <QStringList>

namespace LimitesComprovante {

QString Recusa(const QString& texto, bool enter, bool apaga, int maximo) {
  if (apaga) return {};
  // An empty text counts as one line; at 15 lines only Enter is refused.
  const int linhas = texto.isEmpty() ? 1 : int(texto.count(u'\n')) + 1;
  if ((enter && linhas >= kLinhas) || linhas > kLinhas) return kLimiteLinhas;
  if (texto.size() >= maximo) return kLimiteCaracteres;
  return {};
}

QString Corta(const QString& texto) {
  QStringList linhas = texto.split(u'\n');
  if (linhas.size() <= kLinhas) return texto;
  linhas.resize(kLinhas);
  return linhas.join(u'\n');
}

}  // namespace LimitesComprovante
