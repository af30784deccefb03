/*
 * Builds a band's drawing items and its child bands. Every adder goes through novo, which appends
 * an item to the deque in the band's current font; the adder then sets the fields its kind uses. A
 * deque that only grows at the back keeps the references returned earlier valid.
 */
#include "plataforma/relatorio/Banda.h"

#include "plataforma/relatorio/FonteRelatorio.h"

namespace relatorio {

// Items start in an 8-point report font until setFonte changes it.
Banda::Banda(Tipo tipo, qreal altura) : m_tipo(tipo), m_altura(altura), m_fonte(FonteRelatorio(8)) {}

Banda::~Banda() = default;

ItemBanda& Banda::texto(const QRectF& area, const QString& texto, Qt::Alignment alinhamento) {
  ItemBanda& item = novo(ItemBanda::Tipo::Texto, area);
  item.texto = texto;
  item.alinhamento = alinhamento;
  return item;
}

ItemBanda& Banda::campo(const QRectF& area, std::function<QString()> valor, Qt::Alignment alinhamento) {
  // A field is a text item with an empty fixed text; its valor supplies the text when the band
  // prints.
  ItemBanda& item = texto(area, QString(), alinhamento);
  item.valor = std::move(valor);
  return item;
}

ItemBanda& Banda::linha(const QPointF& de, const QPointF& ate, qreal espessura) {
  ItemBanda& item = novo(ItemBanda::Tipo::Linha, QRectF(de, ate));
  item.espessura = espessura;
  return item;
}

ItemBanda& Banda::retangulo(const QRectF& area, const QColor& fundo, bool moldura) {
  ItemBanda& item = novo(ItemBanda::Tipo::Retangulo, area);
  item.fundo = fundo;
  item.moldura = moldura;
  return item;
}

ItemBanda& Banda::imagem(const QRectF& area, const QImage& imagem) {
  ItemBanda& item = novo(ItemBanda::Tipo::Imagem, area);
  item.imagem = imagem;
  return item;
}

Banda& Banda::adicionaFilha(qreal altura) {
  // The child copies this band's font as it is now, so a later setFonte on this band does not
  // reach it.
  m_filhas.push_back(std::make_unique<Banda>(Tipo::Filha, altura));
  m_filhas.back()->setFonte(m_fonte);
  return *m_filhas.back();
}

}  // namespace relatorio
