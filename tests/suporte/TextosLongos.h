#pragma once

#include <QString>

// A text of `tamanho` characters made of `pedaco` over and over, its last a wide 'W': the
// longest a field may hold, at its widest.
inline QString TextoLongo(const QString& pedaco, int tamanho) {
  QString texto;
  while (texto.size() < tamanho) texto += pedaco;
  return texto.left(tamanho - 1) + u'W';
}
