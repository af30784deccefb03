/*
 * Draws the pictures of the lines pages' tool buttons and builds those buttons, and gives the
 * colours and focus test those pages share. desenha paints one Glifo into a fresh 16×16
 * transparent image in the heading colour. botao gives that image to a TTolvButton fixed at 26×24
 * with no tab stop.
 */
#include "interface/ComumLinhas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"

namespace ComumLinhas {

namespace {

// The buttons' pictures, drawn in the colour of the page's headings.
QImage desenha(Glifo g) {
  // A premultiplied ARGB image filled transparent, so only the strokes show over the button's
  // face.
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor cor(0x57, 0x87, 0x9F);
  p.setPen(QPen(cor, 1.6));
  p.setBrush(cor);
  // x is the triangle's left edge: it spans x to x+6 and y 3 to 13, with its tip at y 8. For x = 5
  // pointing right the corners are (5,3), (11,8) and (5,13).
  const auto triangulo = [&p](bool direita, double x) {
    QPainterPath t;
    if (direita) {
      t.moveTo(x, 3);
      t.lineTo(x + 6, 8);
      t.lineTo(x, 13);
    } else {
      t.moveTo(x + 6, 3);
      t.lineTo(x, 8);
      t.lineTo(x + 6, 13);
    }
    t.closeSubpath();
    p.drawPath(t);
  };
  switch (g) {
    case Glifo::Pesquisar:
      // No brush, so the lens stays hollow; the handle runs from its rim at (9,9) out to (14,14).
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(2, 2, 8, 8));
      p.drawLine(QPointF(9, 9), QPointF(14, 14));
      break;
    case Glifo::Primeiro:
      // The bar at x 3 stands just left of the triangle, which spans 5 to 11.
      p.drawLine(QPointF(3, 3), QPointF(3, 13));
      triangulo(false, 5);
      break;
    case Glifo::Anterior:
      triangulo(false, 5);
      break;
    case Glifo::Proximo:
      triangulo(true, 5);
      break;
    case Glifo::Ultimo:
      triangulo(true, 5);
      // The bar at x 13 stands just right of the triangle, which ends at 11.
      p.drawLine(QPointF(13, 3), QPointF(13, 13));
      break;
    case Glifo::Inclui:
      p.setPen(QPen(cor, 2.2));
      p.drawLine(QPointF(8, 3), QPointF(8, 13));
      p.drawLine(QPointF(3, 8), QPointF(13, 8));
      break;
    case Glifo::Exclui:
      // Exclui is the one picture with its own red pen instead of the heading colour.
      p.setPen(QPen(QColor(0xB0, 0x30, 0x30), 2.2));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case Glifo::Desfaz: {
      p.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree. The arc starts at the top (90°) and sweeps
      // 270° clockwise, which leaves the upper-left quarter open.
      p.drawArc(QRectF(3, 4, 10, 9), 90 * 16, -270 * 16);
      QPainterPath ponta;
      ponta.moveTo(8, 1.5);
      ponta.lineTo(4.5, 4);
      ponta.lineTo(8, 6.5);
      // The brush comes back so that the arrowhead at the arc's top end is filled.
      p.setBrush(cor);
      p.drawPath(ponta);
      break;
    }
  }
  return img;
}

}  // namespace

TTolvButton* botao(const char* nome, QWidget* pai, Glifo g, const QString& dica) {
  auto* b = new TTolvButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->SetGlyph(desenha(g));
  b->setToolTip(dica);
  b->SetTabStop(false);
  b->setFixedSize(26, 24);
  return b;
}

QColor corMoldura() { return PaletaTolv::cor(0xDED0B9); }
QColor corCaixa() { return PaletaTolv::cor(0xEDE8DF); }

// A null widget gives false; otherwise it must be visible and enabled, with a focus policy other
// than NoFocus.
bool podeFocar(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

}  // namespace ComumLinhas
