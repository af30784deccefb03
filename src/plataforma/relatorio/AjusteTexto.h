#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace relatorio {

struct ItemBanda;

// Texts fitted to their boxes, for reports laid out in 1/96 inch (the default unit): measured as
// the pages measure them, so that what fits here fits on every device.

// A text's width on one line in the font: its bounding box, as the pages give it room. Each text
// is measured once per font while it lasts.
qreal LarguraTexto(const QFont& fonte, const QString& texto);
// The text fits the width on one line, told by its characters' advances where they leave room
// enough, else measured.
bool CabeNumaLinha(const QFont& fonte, const QString& texto, qreal largura);

// The font made smaller, by half points down to `minimo`, until the text fits the width.
QFont FonteQueCabe(QFont fonte, const QString& texto, qreal largura, qreal minimo = 6);

// A text made of digits, '.', ',' and '-' only: an amount, a count or a code as the reports print
// them.
bool EhQuantia(QStringView texto);
// An amount's width (EhQuantia holds) as LarguraTexto gives it, summed from the widths of its
// characters in the font, measured once per font.
qreal LarguraDaQuantia(const QFont& fonte, QStringView quantia);
// The smallest size an amount shrinks to, below any `minimo`: a figure is never cut.
inline constexpr qreal kMenorQuantia = 3;
// FonteQueCabe for an amount: measured by LarguraDaQuantia, and going on shrinking below `minimo`
// (down to kMenorQuantia) until it fits whole.
QFont FonteDaQuantia(QFont fonte, QStringView quantia, qreal largura, qreal minimo = 6);

// The text surely lays out on one line of the width in the font, as its characters' advances
// tell without laying it out: printable characters of Latin-1 that the font itself draws. False
// for an empty text, and when it cannot tell.
bool NumaLinha(const QFont& fonte, const QString& texto, qreal largura);
// The height a text of one line (of the characters NumaLinha admits) takes in the font, laid out
// with the text flags (Qt::AlignmentFlag, Qt::TextFlag), measured once per font and flags.
qreal AlturaDeUmaLinha(const QFont& fonte, int bandeiras);

// A text wrapped in lines of the width: the height it takes and whether a line must break inside
// a word (one is wider than the width).
struct TextoQuebrado {
  qreal altura = 0;
  bool quebraPalavra = false;
};
TextoQuebrado QuebraTexto(const QFont& fonte, const QString& texto, qreal largura);
// The lines of a text wrapped in lines of the width, as the page lays them out (breaking inside a
// word too with `quebraPalavra`, as QuebraTexto tells): for a text cut where a page ends.
// With `paragrafos`, the paragraph (what lies between two line feeds, from 0) each line belongs to.
QStringList LinhasQuebradas(const QFont& fonte, const QString& texto, qreal largura, bool quebraPalavra,
                            std::vector<qsizetype>* paragrafos = nullptr);
// A word of the text (what lies between two line-break opportunities) is wider than the width in
// the font: wrapped between its words, the text would run out of its box. Told by its characters'
// advances where they leave room enough, else laid out as QuebraTexto does.
bool PalavraMaisLarga(const QFont& fonte, const QString& texto, qreal largura);

// How a text fits a box `largura` wide (1/96 inch): on one line in `fonte` when it fits; else on
// one line in `fonte` made smaller by half points down to `minimo`; longer still, wrapped in lines
// of that smallest size (inside a word too when one is wider than the box: `quebraPalavra`), as
// tall as `altura`.
struct Encaixe {
  QFont fonte;
  bool quebra = false;
  bool quebraPalavra = false;
  qreal altura = 0;
};
Encaixe EncaixaTexto(const QFont& fonte, const QString& texto, qreal largura, qreal minimo);

// Fits a text item to its box for the text it prints now (its valor, or its fixed text): on one
// line in `fonte`, with `alinhamento`, when it fits; else on one line in `fonte` made smaller by
// half points down to `minimo`; longer still, wrapped in lines of `minimo` points from the top of
// the box. Returns the height the wrapped text takes, 0 when it stays on one line. The box keeps
// its size: the caller makes room for the lines (ItemBanda::cresce, or the band's height).
qreal CabeNaCaixa(ItemBanda& item, const QFont& fonte, qreal minimo, Qt::Alignment alinhamento);

}  // namespace relatorio
