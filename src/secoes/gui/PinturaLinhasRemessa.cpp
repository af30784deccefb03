/*
 * Paints each cell of the payments-abroad grids itself, in place of the style's painting: a
 * row-parity background, bold black text on the selected row, and elided or wrapped text inset 4
 * by 2 pixels. sizeHint measures with the same insets and a bold font, so a row does not need more
 * room once it is selected.
 */
#include "secoes/gui/PinturaLinhasRemessa.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTableView>

#include <algorithm>

#include "controles/PaletaTolv.h"

void PinturaLinhasRemessa::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  const auto* tabela = qobject_cast<const QTableView*>(opcao.widget);
  // In a table view the whole row's selection decides, even for cells outside the selection;
  // elsewhere only the cell's own state does.
  const bool selecionada = tabela ? tabela->selectionModel() && tabela->selectionModel()->isRowSelected(indice.row())
                                  : bool(opcao.state & QStyle::State_Selected);
  p->save();
  // Row 0 is the first row, odd when counted from 1, so it takes kImpar.
  p->fillRect(opcao.rect, PaletaTolv::cor(indice.row() % 2 == 0 ? kImpar : kPar));
  QFont fonte = opcao.font;
  fonte.setBold(selecionada);
  p->setFont(fonte);
  p->setPen(selecionada ? QColor(Qt::black) : PaletaTolv::cor(PaletaTolv::kTexto));
  const QVariant alinhamento = indice.data(Qt::TextAlignmentRole);
  int flags = alinhamento.isValid() ? alinhamento.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
  const QRect area = opcao.rect.adjusted(4, 2, -4, -2);
  const QString texto = indice.data().toString();
  if (tabela && tabela->wordWrap()) {
    // Wrapped text is anchored to the top of the cell instead of the model's vertical centring.
    flags = (flags & ~Qt::AlignVCenter) | Qt::AlignTop | Qt::TextWordWrap;
    p->drawText(area, flags, texto);
  } else {
    p->drawText(area, flags, QFontMetrics(fonte).elidedText(texto, Qt::ElideRight, area.width()));
  }
  p->restore();
}

QSize PinturaLinhasRemessa::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  QFont fonte = opcao.font;
  fonte.setBold(true);
  const QFontMetrics medida(fonte);
  const QString texto = indice.data().toString();
  const auto* tabela = qobject_cast<const QTableView*>(opcao.widget);
  // The 8 and the 4 are the two sides of paint's 4-by-2 inset.
  if (!tabela || !tabela->wordWrap()) return {medida.horizontalAdvance(texto) + 8, medida.height() + 4};
  // The wrap width is the column width less the inset, at least 1; the 10000-pixel height only
  // leaves boundingRect room to lay out every line.
  const int largura = std::max(1, tabela->columnWidth(indice.column()) - 8);
  const QRect r = medida.boundingRect(QRect(0, 0, largura, 10000), Qt::TextWordWrap, texto);
  return {largura + 8, r.height() + 4};
}
