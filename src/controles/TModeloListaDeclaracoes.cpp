/*
 * Exposes the declarations read by a cursor as a Qt table model, adding rows one kPagina page at a
 * time through canFetchMore and fetchMore. Abre resets the model and reads the first page; Garante
 * and Procura pull further pages on demand, so a row index is usable only once that row has been
 * read. The current row is drawn bold with a marker in the vertical header. Optional marks are
 * kept by record key in m_marcas, apart from the row list. Cursor failures are shown to the user
 * and end the reading, but rows already read are kept.
 */
#include "controles/TModeloListaDeclaracoes.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "controles/CaixaMensagem.h"

namespace {

// Row backgrounds alternate between the first two colours; kIndicador colours the current-row
// marker in the vertical header.
constexpr QRgb kLinhaImpar = 0xD1DCE2;
constexpr QRgb kLinhaPar = 0xDCE5EC;
constexpr QRgb kIndicador = 0x002D52;

// A written declaration: a diskette.
QPixmap IconeGravada() {
  // The icon is drawn on a transparent 16 by 16 fill so the row background shows through.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QColor(0x1F4E79));
  g.setBrush(QColor(0x336EB1));
  g.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
  g.setPen(Qt::NoPen);
  g.setBrush(Qt::white);
  g.drawRect(QRectF(4, 2, 8, 5));
  g.setBrush(QColor(0x1F4E79));
  g.drawRect(QRectF(9, 3, 2, 3));
  g.setBrush(QColor(0xDFE8ED));
  g.drawRect(QRectF(4, 9, 8, 5));
  return p;
}

// A transmitted declaration: a check mark on a green disc.
QPixmap IconeTransmitida() {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QColor(0x2E7D32));
  g.setBrush(QColor(0x43A047));
  g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  QPen traco(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  g.setPen(traco);
  g.setBrush(Qt::NoBrush);
  QPainterPath v;
  v.moveTo(4.5, 8.2);
  v.lineTo(7, 10.7);
  v.lineTo(11.5, 5.5);
  g.drawPath(v);
  return p;
}

const QPixmap& Icone(int status) {
  // Each icon is painted once, on first use, and reused after that.
  static const QPixmap gravada = IconeGravada();
  static const QPixmap transmitida = IconeTransmitida();
  // Status 2 gets the transmitted icon and any other value the written one, though data asks for
  // an icon only for statuses 1 and 2.
  return status == 2 ? transmitida : gravada;
}

}  // namespace

TModeloListaDeclaracoes::TModeloListaDeclaracoes(TColecao& indice, bool comMarcas, QObject* pai)
    : QAbstractTableModel(pai), m_cursor(indice), m_comMarcas(comMarcas) {}

TModeloListaDeclaracoes::~TModeloListaDeclaracoes() = default;

bool TModeloListaDeclaracoes::Abre(const FiltroDeclaracoes::Clausula& clausula) {
  // The reset wraps the clearing, the open and the first read, so views see a single change.
  beginResetModel();
  m_linhas.clear();
  // The current row is dropped but the marks stay, since they are stored by key.
  m_atual = -1;
  m_clausula = clausula;
  QString falha;
  const bool aberta = m_cursor.Abre(clausula, falha);
  // A message is shown whenever the cursor reports one, even when the open succeeded.
  if (!falha.isEmpty()) ExibeMensagem(falha, TipoMensagem::Erro);
  // A failed open leaves the list empty.
  if (aberta) m_linhas = le(kPagina);
  endResetModel();
  return aberta;
}

std::vector<TModeloListaDeclaracoes::Linha> TModeloListaDeclaracoes::le(int quantas) {
  QString falha;
  std::vector<Linha> lidas = m_cursor.Le(quantas, falha);
  // The rows read so far stay; the list just ends here.
  if (!falha.isEmpty()) ExibeMensagem(falha, TipoMensagem::Erro);
  return lidas;
}

bool TModeloListaDeclaracoes::Garante(int linha) {
  while (linha >= Lidas() && canFetchMore({})) fetchMore({});
  // Negative rows, and rows past the end once the cursor is exhausted, give false.
  return linha >= 0 && linha < Lidas();
}

int TModeloListaDeclaracoes::Procura(int desde, const std::function<bool(const Linha&)>& teste) {
  // Each step can fetch another page, so a search that finds no match reads the whole list.
  for (int i = qMax(0, desde); Garante(i); ++i)
    if (teste(m_linhas[size_t(i)])) return i;
  return -1;
}

void TModeloListaDeclaracoes::DefineAtual(int linha) {
  const int anterior = m_atual;
  m_atual = linha;
  // Both the old row and the new row repaint, so the bold font and colour move; rows outside the
  // read range are skipped.
  for (int l : {anterior, linha})
    if (l >= 0 && l < Lidas()) emit dataChanged(index(l, 0), index(l, columnCount() - 1));
  // The header range spans both rows: a move from -1 to 5 covers 0 to 5, and a move from 3 to 8
  // covers 3 to 8.
  if (anterior != linha) emit headerDataChanged(Qt::Vertical, qMax(0, qMin(anterior, linha)), qMax(anterior, linha));
}

bool TModeloListaDeclaracoes::Marcada(int linha) const {
  return linha >= 0 && linha < Lidas() && m_marcas.contains(m_linhas[size_t(linha)].chave);
}

void TModeloListaDeclaracoes::DefineMarca(int linha, bool marcada) {
  // Returning early when the state is unchanged means a key is never listed twice and no signal
  // fires for nothing.
  if (!m_comMarcas || linha < 0 || linha >= Lidas() || Marcada(linha) == marcada) return;
  const int chave = m_linhas[size_t(linha)].chave;
  if (marcada)
    m_marcas << chave;
  else
    m_marcas.removeAll(chave);
  const QModelIndex celula = index(linha, 0);
  // Only the first column changes; with marks on, that is the mark column.
  emit dataChanged(celula, celula, {Qt::CheckStateRole});
  emit MarcasMudaram();
}

void TModeloListaDeclaracoes::LimpaMarcas() {
  if (m_marcas.isEmpty()) return;
  m_marcas.clear();
  // Only the loaded rows need repainting, from the first row to the last one read.
  if (Lidas() > 0) emit dataChanged(index(0, 0), index(Lidas() - 1, 0), {Qt::CheckStateRole});
  emit MarcasMudaram();
}

const TModeloListaDeclaracoes::Linha* TModeloListaDeclaracoes::LinhaDaChave(int chave) const {
  // Searches only the rows read so far, so a marked key on an unread page gives null.
  for (const Linha& l : m_linhas)
    if (l.chave == chave) return &l;
  return nullptr;
}

int TModeloListaDeclaracoes::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : Lidas(); }

int TModeloListaDeclaracoes::columnCount(const QModelIndex& pai) const {
  // With marks on, a leading mark column shifts the others by one (see ColunaDe).
  return pai.isValid() ? 0 : (m_comMarcas ? 5 : 4);
}

QVariant TModeloListaDeclaracoes::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= Lidas()) return {};
  const Linha& l = m_linhas[size_t(indice.row())];
  // Converting the view column back means column 0 is Marca only when marks are on.
  const Coluna c = ColunaDe(indice.column());
  switch (papel) {
    case Qt::DisplayRole:
      switch (c) {
        case CpfCnpj: return l.cpfCnpj;
        case Nome: return l.nome;
        case Ano: return l.ano;
        default: return {};
      }
    case Qt::DecorationRole:
      if (c == Situacao && (l.status == 1 || l.status == 2)) return Icone(l.status);
      return {};
    case Qt::ToolTipRole:
      if (c == Situacao && l.status == 1) return QStringLiteral("Gravada");
      if (c == Situacao && l.status == 2) return QStringLiteral("Transmitida");
      return {};
    case Qt::CheckStateRole:
      if (c == Marca) return Marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::TextAlignmentRole:
      if (c == Ano || c == Situacao || c == Marca) return int(Qt::AlignCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Record numbers count from 1: the first row is odd.
      return QBrush(QColor((indice.row() + 1) % 2 ? kLinhaImpar : kLinhaPar));
    case Qt::ForegroundRole:
      // Other rows take the grid's text colour, greyed with it when the grid is out of use.
      if (indice.row() == m_atual) return QBrush(Qt::black);
      return {};
    case Qt::FontRole:
      if (indice.row() == m_atual) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return {};
    default:
      return {};
  }
}

QVariant TModeloListaDeclaracoes::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao == Qt::Vertical) {
    // Only the current row's header shows the indicator; the other rows are blank.
    if (papel == Qt::DisplayRole) return secao == m_atual ? QStringLiteral("\u25B6") : QString();
    if (papel == Qt::ForegroundRole) return QBrush(QColor(kIndicador));
    return {};
  }
  if (papel == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (papel != Qt::DisplayRole) return {};
  switch (ColunaDe(secao)) {
    case CpfCnpj: return QStringLiteral("CPF/CNPJ");
    case Nome: return QStringLiteral("Nome/Nome Empresarial");
    case Ano: return QStringLiteral("Ano");
    case Situacao: return QStringLiteral("Situação");
    default: return QString();
  }
}

Qt::ItemFlags TModeloListaDeclaracoes::flags(const QModelIndex& indice) const {
  if (!indice.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only the mark column can be checked, and no cell is editable.
  if (ColunaDe(indice.column()) == Marca) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool TModeloListaDeclaracoes::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && !m_cursor.Fim(); }

void TModeloListaDeclaracoes::fetchMore(const QModelIndex& pai) {
  // The model is flat, so a valid parent reads nothing, and neither does an exhausted cursor.
  if (pai.isValid() || m_cursor.Fim()) return;
  // Read first: how many rows arrive is known only afterwards.
  std::vector<Linha> lidas = le(kPagina);
  // An empty read inserts nothing, so no empty insert range is ever signalled.
  if (lidas.empty()) return;
  // The range follows from the count read: with 100 rows loaded and 37 arriving, rows 100 to 136
  // are inserted.
  beginInsertRows({}, Lidas(), Lidas() + int(lidas.size()) - 1);
  for (Linha& l : lidas) m_linhas.push_back(std::move(l));
  endInsertRows();
}
