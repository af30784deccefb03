#include "plataforma/relatorio/FonteRelatorio.h"

#include <QImage>

namespace relatorio {

QFont FonteRelatorio(qreal pontos, bool negrito, const QString& familia) {
  QString nome = familia;
  if (nome.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) nome = QStringLiteral("Liberation Sans");
  else if (nome.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0) nome = QStringLiteral("Liberation Mono");
  else if (nome.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0) nome = QStringLiteral("Liberation Serif");
  QFont fonte(nome);
  fonte.setPointSizeF(pontos);
  fonte.setBold(negrito);
  fonte.setStyleHint(QFont::SansSerif);
  return fonte;
}

const QPaintDevice& DispositivoMedida() {
  // An image has 96 dots per inch.
  static const QImage dispositivo(1, 1, QImage::Format_RGB32);
  return dispositivo;
}

}  // namespace relatorio
