/*
 * Shows the page's live value table (TEdicaoRemessa::Valores) as a Qt table model without caching
 * anything: row count, cell text and captions are read from the table each time a view asks. This
 * is why Atualiza must follow any move, save or new line, or views keep stale rows. Each column
 * maps to a field through CelulasRemessa, which also formats the text. Edits go through the
 * Atribuicao callback, and setData refuses every edit until SetAtribuicao has given one.
 */
#include "secoes/gui/TModeloValoresRemessa.h"

#include <algorithm>

#include "plataforma/bd/Dado.h"
#include "secoes/CelulasRemessa.h"
#include "secoes/TEdicaoRemessa.h"
#include "secoes/TTabelaEditavel.h"

namespace {

const char* const kTitulos[] = {"Data", "Código de receita", "Tipo de rendimento", "Forma de tributação",
                                "Valor pago em R$", "IRRF"};

}  // namespace

TModeloValoresRemessa::TModeloValoresRemessa(TEdicaoRemessa& edicao, QObject* pai)
    : QAbstractTableModel(pai), m_edicao(edicao) {}

void TModeloValoresRemessa::Atualiza() {
  beginResetModel();
  endResetModel();
}

int TModeloValoresRemessa::rowCount(const QModelIndex& pai) const {
  if (pai.isValid()) return 0;
  const TTabelaEditavel& v = m_edicao.Valores();
  if (!v.Aberta()) return 0;
  // One row is added after the stored lines while a line is being inserted, or while the table is
  // empty. For example, 3 stored lines while inserting give 4 rows, and an empty table gives 1 row
  // to type into.
  return v.Quantidade() + (v.Inserindo() || v.Vazia() ? 1 : 0);
}

int TModeloValoresRemessa::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : TEdicaoRemessa::kColunasValor;
}

int TModeloValoresRemessa::LinhaAtual() const {
  const TTabelaEditavel& v = m_edicao.Valores();
  // The line being appended sits after every stored line, so its row equals the stored count.
  if (v.Inserindo()) return v.Quantidade();
  // Table positions are one-based, as ValorEm(linha + 1) in Texto also assumes. Position 3 is row
  // 2, and a position of 0 is clamped to row 0.
  return std::max(0, v.Posicao() - 1);
}

bool TModeloValoresRemessa::LinhaVazia(int linha) const {
  const TTabelaEditavel& v = m_edicao.Valores();
  return linha >= v.Quantidade() && !v.Inserindo();
}

QString TModeloValoresRemessa::Texto(int linha, int coluna, bool edicao) const {
  // Out-of-range columns and the blank row give an empty text, never a table read.
  if (coluna < 0 || coluna >= TEdicaoRemessa::kColunasValor || LinhaVazia(linha)) return {};
  TTabelaEditavel& v = m_edicao.Valores();
  const QString campo = CelulasRemessa::Campo(coluna);
  // The current line is read through Valor and any other row through ValorEm at its one-based
  // position.
  const bd::Dado dado = linha == LinhaAtual() ? v.Valor(campo) : v.ValorEm(linha + 1, campo);
  return CelulasRemessa::Texto(m_edicao, coluna, dado, edicao);
}

QVariant TModeloValoresRemessa::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid()) return {};
  switch (papel) {
    case Qt::DisplayRole: return Texto(indice.row(), indice.column(), false);
    case Qt::EditRole: return Texto(indice.row(), indice.column(), true);
    case Qt::TextAlignmentRole:
      // Columns from ColRendimentoPago onward are right-aligned; the earlier ones are
      // left-aligned.
      return indice.column() >= TEdicaoRemessa::ColRendimentoPago ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                  : int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
  }
}

bool TModeloValoresRemessa::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
  if (!indice.isValid() || papel != Qt::EditRole || !m_atribuicao) return false;
  // The text the user left is compared with what the cell holds: nothing changed, nothing to do.
  const QString texto = valor.toString();
  if (texto == Texto(indice.row(), indice.column(), true)) return false;
  if (!m_atribuicao(indice.row(), indice.column(), texto)) return false;
  // The whole row is reported as changed, not only the edited cell, so views repaint every column
  // of the line.
  emit dataChanged(index(indice.row(), 0), index(indice.row(), TEdicaoRemessa::kColunasValor - 1));
  return true;
}

QVariant TModeloValoresRemessa::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || secao < 0 || secao >= TEdicaoRemessa::kColunasValor) return {};
  // kTitulos holds six captions, so this indexing assumes kColunasValor is at most six.
  if (papel == Qt::DisplayRole) return QString::fromUtf8(kTitulos[secao]);
  return {};
}

Qt::ItemFlags TModeloValoresRemessa::flags(const QModelIndex& indice) const {
  if (!indice.isValid()) return Qt::NoItemFlags;
  // Every valid cell is editable, including the blank row.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
