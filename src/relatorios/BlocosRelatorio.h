#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <utility>
#include <vector>

#include "plataforma/relatorio/AjusteTexto.h"

namespace relatorio {
class Banda;
struct ItemBanda;
}

// The printed pieces the summary, the beneficiary list and the management report share: grey
// block titles, columns of captions with their amounts, the quantities table and the footer note
// on the thirteenth salary.
namespace BlocosRelatorio {

using Par = std::pair<QString, QString>;
inline constexpr qreal kLinha = 14;
// Room a text leaves in its box, so that two boxes side by side never read as one.
inline constexpr qreal kFolga = 2;

// The total an amount box is sized for: ten of the largest amounts a declaration keeps
// ("99.999.999.999,99") added up. A wider amount prints smaller in the box.
inline const QString kQuantiaMaxima = QStringLiteral("999.999.999.999,99");
// An amount, a count or a code as the reports print them, whose width is summed from its
// characters' widths; and the size below any `minimo` it may shrink to.
using relatorio::EhQuantia;
using relatorio::kMenorQuantia;
// A text's width in a font as the pages draw it (in 1/96 inch). An amount's is summed from the
// widths of its characters in the font, measured once per font.
qreal LarguraTexto(const QFont& fonte, const QString& texto);
// The width of an amount box in the font: kQuantiaMaxima and a little room.
qreal LarguraQuantia(const QFont& fonte);
// The font made smaller, by half points down to `minimo`, until the text fits the width; an
// amount goes on shrinking below `minimo` (down to kMenorQuantia) until it fits whole.
QFont FonteQueCabe(QFont fonte, const QString& texto, qreal largura, qreal minimo = 6);

// Every single-line text of the band prints, when it would not leave a little room in its box, in
// its font made smaller by half points down to `minimo`: a figure is never cut or run into its
// neighbour. Measured each time the band prints, after its own event has set its texts; called
// once the band's items are all added. AjustaArvore does it for the band and all its children.
void AjustaTextos(relatorio::Banda& banda, qreal minimo = 6);
void AjustaArvore(relatorio::Banda& banda, qreal minimo = 6);
// The same for the band's amounts alone (EhQuantia), the other texts left in their own font.
void AjustaQuantias(relatorio::Banda& banda);

// The smallest size a long text shrinks to before it wraps: the size of the reports' smallest
// amounts, legible on paper.
inline constexpr qreal kMenorTexto = 7;

// A value that may be long (a name, a description): in `fonte` made smaller down to kMenorTexto to
// fit one line of the area's width, or, longer still, wrapped over as many lines of kMenorTexto as
// it needs, from the area's top (a word wider than the area breaks too: a company's name may have
// no blank). Returns the height it takes (at least the area's). `porUnidade` is the report's unit
// in 1/96 inch (relatorio::Mm(1) for a report laid out in millimetres).
qreal TextoLongo(relatorio::Banda& banda, const QRectF& area, const QString& texto, const QFont& fonte,
                 Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter, qreal porUnidade = 1);
// The same for an item of the band whose text changes from one printing to the next (a name):
// fitted each time the band prints, after its own event, from the item's font as it is now (or the
// one `fonteDoTexto` answers then); wrapped, the band grows under its lines, so the item stands at
// the band's bottom. Called after any AjustaTextos of the band, to have the last word on its font.
void TextoLongoQueCresce(relatorio::Banda& banda, relatorio::ItemBanda& item,
                         std::function<QFont()> fonteDoTexto = {});

// A block's title on the light grey strip (RGB E9 E9 E9), 18 high.
void Titulo(relatorio::Banda& banda, qreal largura, const QString& texto);
void TituloCampo(relatorio::Banda& banda, qreal largura, std::function<QString()> texto);
// A column: its title in bold, then a caption and its amount (right-aligned in a box sized for
// kQuantiaMaxima, a wider amount smaller) per row; a row without an amount is a sub-heading, in
// bold. With `moeda`, an "R$" before every amount, all of them in one column at the left edge of
// the widest amount (of `maisLarga` wide, or of the column's own when 0; never beyond the box's
// edge). Returns the height used.
qreal Coluna(relatorio::Banda& banda, qreal x, qreal y, qreal largura, const QString& titulo,
             const std::vector<Par>& pares, bool moeda = false, qreal maisLarga = 0);
// `n` rows whose captions and amounts `pares` gives when the band prints.
void ColunaCampos(relatorio::Banda& banda, qreal x, qreal y, qreal largura, size_t n,
                  std::function<const std::vector<Par>&()> pares);
// Texts side by side in equal columns (the first left-aligned, the others right-aligned).
void Colunas(relatorio::Banda& banda, qreal y, qreal largura, const QStringList& textos, bool negrito);
void ColunasCampos(relatorio::Banda& banda, qreal y, qreal largura, int n, std::function<QString(int)> texto);

// A row of the quantities table: caption, "Quantidades", "Beneficiários/código"; a heading row
// prints its caption in bold and no values.
struct Quantidade {
  QString rotulo, quantidades, beneficiarios;
  bool titulo = false;
};
// The table under the titles "Quantidades" and "Beneficiários/código"; sets the band's height.
void TabelaQuantidades(relatorio::Banda& banda, qreal largura, const std::vector<Quantidade>& linhas);

// Under the page footer: "**" and " Os valores incluem o Décimo Terceiro Salário", on the pages
// for which `imprime` answers true.
void RodapeDecimoTerceiro(relatorio::Banda& rodape, qreal largura, std::function<bool()> imprime);

}  // namespace BlocosRelatorio
