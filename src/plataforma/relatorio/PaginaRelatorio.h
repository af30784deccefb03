#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QFont;
class QImage;

namespace relatorio {

class RecursosRelatorio;

// One thing a prepared page draws. Positions in 1/96 inch from the origin set by the last Origem
// item (a band's top left corner), or from the paper's top left corner before any.
struct ItemPagina {
  enum class Tipo : quint8 { Texto, Linha, Retangulo, Imagem, Origem };

  Tipo tipo = Tipo::Texto;
  // Retangulo: filled with `fundo`, framed with `cor` at `espessura`.
  bool preenche = false;
  bool moldura = false;
  // Texto: the font; Imagem: the image (indexes into the report's RecursosRelatorio).
  qint32 recurso = -1;
  // Texto: Qt alignment and text flags (word wrap).
  qint32 bandeiras = 0;
  QRgb cor = 0xff000000;
  QRgb fundo = 0;
  qreal espessura = 1;
  // Texto: its box; Linha: from the top left to the bottom right corner; Origem: the origin of
  // the items after it, from the paper's top left corner, at its top left.
  QRectF area;
  QString texto;

  bool operator==(const ItemPagina&) const = default;
};

// A page of a prepared report as a record of what it draws: texts with their box, font and
// alignment, lines, rectangles and images. Nothing is laid out until the page is drawn
// (DesenhaPagina), so a page is cheap to make, to keep and to write to a file.
class PaginaRelatorio {
 public:
  // No page: draws nothing.
  PaginaRelatorio() = default;
  PaginaRelatorio(std::shared_ptr<const RecursosRelatorio> recursos, const QSizeF& folha);

  bool nula() const { return !m_recursos; }
  // The paper, in 1/96 inch.
  const QSizeF& folha() const { return m_folha; }
  const std::vector<ItemPagina>& itens() const { return m_itens; }
  const RecursosRelatorio* recursos() const { return m_recursos.get(); }
  const std::shared_ptr<const RecursosRelatorio>& recursosCompartilhados() const { return m_recursos; }

  // Room for `itens` items, to be added without moving the ones before.
  void reserva(size_t itens) { m_itens.reserve(itens); }
  // Every text of a page comes in here (`fonte`: an index of the page's RecursosRelatorio).
  void adicionaTexto(const QRectF& caixa, const QString& texto, int fonte, int bandeiras, QRgb cor);
  void adicionaLinha(const QPointF& de, const QPointF& ate, QRgb cor, qreal espessura);
  // `fundo` invalid: not filled.
  void adicionaRetangulo(const QRectF& area, const QColor& fundo, bool moldura, QRgb cor, qreal espessura);
  void adicionaImagem(const QRectF& area, int imagem);
  // Where the next items are measured from (a band's corner), from the paper's corner.
  void defineOrigem(const QPointF& origem);
  // The items from `desde` on leave the page, to be put on another with acrescenta: bands that
  // move to the next page with the band that did not fit (`desde` is one of their origins).
  std::vector<ItemPagina> retira(size_t desde);
  // Items taken from another page, their bands `dy` lower.
  void acrescenta(std::vector<ItemPagina> itens, qreal dy);

  // The page as bytes, to be kept in a file, and back. le answers a null page when the bytes are
  // not a whole page of these resources (a damaged file).
  QByteArray grava() const;
  static PaginaRelatorio le(const QByteArray& bytes, std::shared_ptr<const RecursosRelatorio> recursos);

  bool operator==(const PaginaRelatorio& outra) const {
    return m_recursos == outra.m_recursos && m_folha == outra.m_folha && m_itens == outra.m_itens;
  }

 private:
  std::shared_ptr<const RecursosRelatorio> m_recursos;
  QSizeF m_folha;
  std::vector<ItemPagina> m_itens;
};

}  // namespace relatorio
