#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace relatorio {

class Relatorio;

// One thing a band draws. Positions are in the report's unit (1/96 inch) from the band's top
// left corner.
struct ItemBanda {
  enum class Tipo { Texto, Linha, Retangulo, Imagem };

  ItemBanda() = default;
  // Made in its font at once: a default font asks the application for its own, and the bands of
  // a long report make hundreds of thousands of items.
  ItemBanda(Tipo tipo, const QRectF& area, const QFont& fonte) : tipo(tipo), area(area), fonte(fonte) {}

  Tipo tipo = Tipo::Texto;
  QRectF area;
  // Texto: the fixed text, or, when valor is set, what it answers when the band prints.
  QString texto;
  std::function<QString()> valor;
  QFont fonte;
  Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  bool quebraLinha = false;
  // With quebraLinha, a line may also break inside a word: for a text with a word wider than the box.
  bool quebraPalavra = false;
  // The text may need more height than its area: the band grows to hold it.
  bool cresce = false;
  // Smaller first, then taller: a text too long for one line of its box prints in its font made
  // smaller by half points down to `encolheAte` points, and, too long at that size as well, wraps
  // in lines of that size from the top of its box (inside a word too when one is wider than the
  // box), growing as a `cresce` text does. Fitted each time the band prints, from `fonte` (a
  // size in points), which stays as it is. 0: off. On one line the text grows only with
  // `cresce`, and its box keeps its height.
  qreal encolheAte = 0;
  // What the band grows by for its growing texts: a frame or a rule around one stretches its
  // bottom down by it (Retangulo: its height; Linha: its lower end); an item under one moves down
  // by it.
  // A growing text that stretches is as tall as its lines (its area at least), not as the rest of
  // the band, and ends on a whole dot of the page, as the frame around it.
  // A text that may grow (`cresce`, `encolheAte`) under another, the two side by side at least in
  // part, moves down by what the one above grew (and was moved by), unless it prints nothing: lines
  // of a name one under the other; the band grows by what the lowest of them reaches.
  bool estica = false;
  bool desce = false;
  // A growing text that may be cut between its lines where a page ends: its band starts in the
  // room left on the page (when the band and a line of the text fit there) and goes on over as
  // many pages as it needs. Any other growing text whose band is taller than a page starts the
  // next page, as a band that does not fit, and is cut so from there: nothing is drawn past the
  // page footer. Every growing text of the band is cut by the same pieces, each as many of its
  // lines as the piece's room holds. Each piece is the band drawn again around the lines it
  // holds: its title and other fixed items repeat, its frames close on each page, and the band's
  // children follow the last piece.
  bool divide = false;
  // A cut text's rows under a heading, in paragraphs (what lies between its line feeds, from 0):
  // the heading's paragraphs, `cabecalho` to before `primeira`, never end a piece without the
  // first line of paragraph `primeira`, and a piece that starts among the rows (`primeira` to
  // `ultima`) shows the heading again above them. Asked for each time the band is cut, for the
  // text it prints then.
  struct Cabecalho {
    qsizetype cabecalho = 0;
    qsizetype primeira = 0;
    qsizetype ultima = 0;
  };
  std::function<std::vector<Cabecalho>()> cabecalhos;
  // Only on the pieces of a cut text after the first, under the band's title (a line saying that
  // the box goes on): there the band's items from its top down move down by its height.
  bool naContinuacao = false;
  QColor cor = Qt::black;
  // Retangulo: fill (invalid: none) and frame; Linha: from the area's top left to its bottom right.
  QColor fundo;
  bool moldura = true;
  qreal espessura = 1;
  QImage imagem;
  bool visivel = true;
};

// A horizontal strip of a report: a title, a page header or footer, a detail, a group header or
// footer, a sub-detail's bands, the summary, or a child printed right below another band. The
// report owns its bands; references to bands and to their items stay valid for its life.
class Banda {
 public:
  enum class Tipo {
    Titulo,
    CabecalhoPagina,
    CabecalhoGrupo,
    Detalhe,
    SubDetalhe,
    RodapeGrupo,
    Resumo,
    RodapePagina,
    Filha,
  };

  Banda(Tipo tipo, qreal altura);
  ~Banda();
  Banda(const Banda&) = delete;
  Banda& operator=(const Banda&) = delete;

  Tipo tipo() const { return m_tipo; }
  qreal altura() const { return m_altura; }
  void setAltura(qreal altura) { m_altura = altura; }
  // A disabled band is skipped, with its children.
  bool habilitada() const { return m_habilitada; }
  void setHabilitada(bool habilitada) { m_habilitada = habilitada; }
  // The band always starts a page (unless nothing but the page header is on the current one).
  bool novaPagina() const { return m_novaPagina; }
  void setNovaPagina(bool nova) { m_novaPagina = nova; }
  // A heading that never ends a page without what follows it: when the band printed next does
  // not fit below it, this one goes to the next page too (with the kept bands right before it),
  // unless they opened their page. A band of no height between them keeps them together.
  bool mantemComSeguinte() const { return m_mantemComSeguinte; }
  void setMantemComSeguinte(bool mantem) { m_mantemComSeguinte = mantem; }
  // Background of the whole strip; invalid: none.
  const QColor& fundo() const { return m_fundo; }
  void setFundo(const QColor& cor) { m_fundo = cor; }
  // The font of the items added after this call.
  void setFonte(const QFont& fonte) { m_fonte = fonte; }
  const QFont& fonte() const { return m_fonte; }

  ItemBanda& texto(const QRectF& area, const QString& texto,
                   Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
  ItemBanda& campo(const QRectF& area, std::function<QString()> valor,
                   Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
  ItemBanda& linha(const QPointF& de, const QPointF& ate, qreal espessura = 1);
  ItemBanda& retangulo(const QRectF& area, const QColor& fundo = QColor(), bool moldura = true);
  ItemBanda& imagem(const QRectF& area, const QImage& imagem);
  const std::deque<ItemBanda>& itens() const { return m_itens; }
  std::deque<ItemBanda>& itens() { return m_itens; }

  // A band printed right below this one every time this one prints (and skipped with it).
  Banda& adicionaFilha(qreal altura);
  const std::vector<std::unique_ptr<Banda>>& filhas() const { return m_filhas; }

  // Runs before each printing of the band: false skips it this time (and its children). The
  // event may change the band (height, items, enabled children) for this printing.
  std::function<bool()> antesDeImprimir;
  // Runs after each printing of the band, before its children.
  std::function<void()> depoisDeImprimir;

 private:
  ItemBanda& novo(ItemBanda::Tipo tipo, const QRectF& area) { return m_itens.emplace_back(tipo, area, m_fonte); }

  Tipo m_tipo;
  qreal m_altura;
  bool m_habilitada = true;
  bool m_novaPagina = false;
  bool m_mantemComSeguinte = false;
  QColor m_fundo;
  QFont m_fonte;
  std::deque<ItemBanda> m_itens;
  std::vector<std::unique_ptr<Banda>> m_filhas;
};

}  // namespace relatorio
