#include "plataforma/relatorio/FonteRelatorio.h"

#include <QImage>

#include <vector>

namespace relatorio {

namespace {

QFont NovaFonte(qreal pontos, bool negrito, const QString& familia) {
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

}  // namespace

QFont FonteRelatorio(qreal pontos, bool negrito, const QString& familia) {
  // A report asks for its few fonts on every row: each is made once, and shared.
  struct Feita {
    qreal pontos;
    bool negrito;
    QString familia;
    QFont fonte;
  };
  // Kept to the end: a font must not outlive the application's font caches.
  thread_local auto* const feitas = new std::vector<Feita>();
  for (const Feita& f : *feitas)
    if (f.pontos == pontos && f.negrito == negrito && f.familia == familia) return f.fonte;
  if (feitas->size() >= 64) feitas->clear();
  feitas->push_back({pontos, negrito, familia, NovaFonte(pontos, negrito, familia)});
  return feitas->back().fonte;
}

const QPaintDevice& DispositivoMedida() {
  // An image has 96 dots per inch.
  static const QImage dispositivo(1, 1, QImage::Format_RGB32);
  return dispositivo;
}

}  // namespace relatorio
