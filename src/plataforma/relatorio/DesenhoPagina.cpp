#include "plataforma/relatorio/DesenhoPagina.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"

namespace relatorio {

double PixelsPorUnidade(const QPainter& pintor) { return pintor.device()->logicalDpiX() / 96.0; }

void DesenhaPagina(QPainter& pintor, const PaginaRelatorio& pagina, double pixelsPorUnidade) {
  const RecursosRelatorio* recursos = pagina.recursos();
  if (!recursos) return;
  // Drawn at the device's own resolution; the zoom is the painter's.
  const double natural = PixelsPorUnidade(pintor);
  if (natural <= 0) return;
  const auto& fontes = recursos->resolvidas(*pintor.device());
  const auto ponto = [natural](qreal x, qreal y) { return QPointF(x * natural, y * natural); };
  const auto area = [natural](const QRectF& r) {
    return QRectF(r.x() * natural, r.y() * natural, r.width() * natural, r.height() * natural);
  };
  pintor.save();
  pintor.setPen(QPen(Qt::black));
  pintor.setBrush(Qt::NoBrush);
  pintor.setBackgroundMode(Qt::TransparentMode);
  // Lines and frames land on whole pixels, as on paper.
  pintor.setRenderHint(QPainter::Antialiasing, false);
  pintor.scale(pixelsPorUnidade / natural, pixelsPorUnidade / natural);
  const QTransform base = pintor.transform();
  // Texts are laid out in the page's unit, where they were measured, and the device draws them
  // scaled: at its own resolution a font takes other whole pixels, and a line that fitted its
  // box would break or run over it.
  const bool escalaTextos = !RecursosRelatorio::ResolucaoDaPagina(*pintor.device());
  QTransform origem = base;
  bool emTextos = false;
  const auto modoTextos = [&](bool textos) {
    if (!escalaTextos || textos == emTextos) return;
    emTextos = textos;
    pintor.setTransform(textos ? QTransform::fromScale(natural, natural) * origem : origem);
  };
  int fonteAtual = -1;
  for (const ItemPagina& item : pagina.itens()) {
    switch (item.tipo) {
      case ItemPagina::Tipo::Texto: {
        const RecursosRelatorio::FonteResolvida& fonte = fontes[size_t(item.recurso)];
        if (item.recurso != fonteAtual) {
          pintor.setFont(fonte.fonte);
          fonteAtual = item.recurso;
        }
        const QPen& caneta = pintor.pen();
        if (caneta.color().rgba() != item.cor || caneta.style() != Qt::SolidLine || caneta.widthF() != 1)
          pintor.setPen(QColor::fromRgba(item.cor));
        modoTextos(true);
        const QRectF caixa = item.area.translated(0, fonte.descida);
        pintor.drawText(escalaTextos ? caixa : area(caixa), item.bandeiras, item.texto);
        break;
      }
      case ItemPagina::Tipo::Linha: {
        modoTextos(false);
        pintor.setPen(QPen(QColor::fromRgba(item.cor), item.espessura * natural));
        // As a polyline of two points: a line rounds its ends to pixels otherwise than a page
        // has always drawn it.
        const QPointF pontos[2] = {ponto(item.area.left(), item.area.top()), ponto(item.area.right(), item.area.bottom())};
        pintor.drawPolyline(pontos, 2);
        break;
      }
      case ItemPagina::Tipo::Retangulo:
        modoTextos(false);
        if (item.preenche) {
          // Filled as a path: a filled rectangle rounds its edges to pixels otherwise than a page
          // has always filled it.
          QPainterPath caminho;
          caminho.addRect(area(item.area));
          pintor.fillPath(caminho, QColor::fromRgba(item.fundo));
        }
        if (item.moldura) {
          pintor.setPen(QPen(QColor::fromRgba(item.cor), item.espessura * natural));
          pintor.setBrush(Qt::NoBrush);
          pintor.drawRect(area(item.area));
        }
        break;
      case ItemPagina::Tipo::Imagem: {
        modoTextos(false);
        const QImage& imagem = recursos->imagem(item.recurso);
        if (!imagem.isNull()) pintor.drawImage(area(item.area), imagem);
        break;
      }
      case ItemPagina::Tipo::Origem:
        origem = QTransform::fromTranslate(item.area.x() * natural, item.area.y() * natural) * base;
        pintor.setTransform(emTextos ? QTransform::fromScale(natural, natural) * origem : origem);
        break;
    }
  }
  pintor.restore();
}

}  // namespace relatorio
