/*
 * Draws and drives a QTableView whose model rows are the body rows of a TModeloGrid, while the
 * model's fixed row is painted by a custom horizontal header; grid row numbers are therefore model
 * rows plus FixedRows. The header and the item delegate both send every cell to DesenhaCelula,
 * which asks the model for a painter and an alignment and dispatches to one of the Pinta methods.
 * Editing goes through one in-place editor, created on first use and bound to m_celulaEditor.
 * Every move of the current cell, change of dimensions or exit closes it through FechaEditor,
 * which stores first when asked and stops the move when the value refuses. Most event handlers run
 * their work inside GuardaEventos::executa.
 */
#include "controles/TTolvCustomGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvCustomInplaceEdit.h"
#include "controles/TTolvInplaceEditMonetario.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/DragMonetario.h"
#include "nucleo/valores/Monetario.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

constexpr QRgb kFundoCabecalho = qRgb(99, 143, 192);
constexpr QRgb kFundoImpar = qRgb(220, 229, 236);
constexpr QRgb kFundoPar = qRgb(209, 220, 226);
constexpr QRgb kTextoFixo = qRgb(82, 82, 82);
constexpr QRgb kFundoTotal = qRgb(151, 159, 162);
constexpr QRgb kBorda = qRgb(185, 208, 222);
constexpr int kLarguraPadrao = 64;
constexpr int kAlturaPadrao = 24;

// True for the caption TOTAIS in any letter case and with surrounding whitespace, e.g. " Totais ".
// On it the fixed and focused painters switch to the total fill.
bool ehTotais(const QString& texto) { return texto.trimmed().toUpper() == u"TOTAIS"; }

// The alternating fill follows the grid row, not the model row. Odd rows take kFundoImpar and even
// rows kFundoPar, so under a single fixed row the first body row (grid row 1) is odd.
QRgb fundoDaLinha(int lin) { return lin % 2 != 0 ? kFundoImpar : kFundoPar; }

// A text wider than its cell is drawn smaller rather than cut: a cut amount would show other
// digits. Never below 6 points.
void encolhe(QPainter& p, const QStringList& linhas, int largura) {
  QFont f = p.font();
  // Width of the widest line at the trial font; it is measured again on each pass because f
  // shrinks.
  const auto maior = [&] {
    const QFontMetrics m(f);
    int w = 0;
    for (const QString& l : linhas) w = std::max(w, m.horizontalAdvance(l));
    return w;
  };
  bool mudou = false;
  // Steps down half a point per pass while the widest line overflows; e.g. 9 points needing two
  // steps ends at 8. A font sized in pixels reports -1 here, so it is never shrunk.
  while (maior() > largura && f.pointSizeF() > 6) {
    f.setPointSizeF(f.pointSizeF() - 0.5);
    mudou = true;
  }
  // The font is set only when it changed; the callers' save/restore puts the previous one back.
  if (mudou) p.setFont(f);
}

// The caption row: the grid's fixed row, kept in place while the rows scroll.
class CabecalhoGrid : public QHeaderView {
 public:
  // Fixed, unclickable sections: captions neither resize nor select. The minimum of 0 lets
  // SetLarguraColuna(col, 0) hide a column.
  explicit CabecalhoGrid(TTolvCustomGrid& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(0);
    setDefaultSectionSize(kLarguraPadrao);
    setSectionsClickable(false);
    setHighlightSections(false);
  }

  int altura() const { return m_altura; }
  // The height is kept in the header itself and reported through sizeHint; updateGeometry makes
  // the layout ask for it again.
  void defineAltura(int altura) {
    m_altura = altura;
    updateGeometry();
  }
  QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), m_altura}; }

 protected:
  // Section `secao` is grid column secao of row 0, drawn with an empty state, so a caption never
  // paints as selected or focused.
  void paintSection(QPainter* p, const QRect& r, int secao) const override {
    if (!r.isValid()) return;
    p->save();
    m_grid.DesenhaCelula(*p, secao, 0, r, {});
    p->restore();
  }
  // Caption tips go through the grid's hint path with cell (secao, 0) and a rectangle in the
  // header viewport's coordinates. The event is consumed even off any section, so the base header
  // shows no tip of its own.
  bool viewportEvent(QEvent* evento) override {
    if (evento->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(evento);
    const auto* ajuda = static_cast<QHelpEvent*>(evento);
    const int secao = logicalIndexAt(ajuda->pos());
    if (secao >= 0) {
      const QRect r(sectionViewportPosition(secao), 0, sectionSize(secao), viewport()->height());
      m_grid.MontaDicaCelula({secao, 0}, ajuda->globalPos(), viewport(), r);
    }
    return true;
  }

 private:
  TTolvCustomGrid& m_grid;
  int m_altura = kAlturaPadrao;
};

// Every cell goes through the grid's DesenhaCelula.
class PintorCelulas : public QStyledItemDelegate {
 public:
  explicit PintorCelulas(TTolvCustomGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

  // Converts the model index to grid coordinates, e.g. model row 0 under one fixed row is grid row
  // 1. Selection is taken from the current cell, not from the option's selection state.
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    const QPoint celula(indice.column(), indice.row() + m_grid.Modelo().FixedRows());
    TModeloGrid::Estado estado;
    estado.selecionada = celula == m_grid.CelulaAtual();
    // The window's focused control, which stays while another window is active.
    estado.focada = estado.selecionada && m_grid.window()->focusWidget() == &m_grid;
    p->save();
    m_grid.DesenhaCelula(*p, celula.x(), celula.y(), opcao.rect, estado);
    p->restore();
  }

 private:
  TTolvCustomGrid& m_grid;
};

// Relies on the CabecalhoGrid that the constructor installs as the horizontal header.
CabecalhoGrid* cabecalho(const TTolvCustomGrid& grid) {
  return static_cast<CabecalhoGrid*>(grid.horizontalHeader());
}

}  // namespace

// The vertical header stays hidden but still holds the body row heights. Qt's edit triggers and
// Tab stepping are turned off because editing and cell moves go through AbreEditor and MoveCelula.
TTolvCustomGrid::TTolvCustomGrid(QWidget* pai) : QTableView(pai) {
  setHorizontalHeader(new CabecalhoGrid(*this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(kAlturaPadrao);
  setItemDelegate(new PintorCelulas(*this));
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setAutoScroll(false);
  // A plain box frame is drawn in the palette's WindowText, so setting that to kBorda colours the
  // outer border like the cell lines.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette paleta = palette();
  paleta.setColor(QPalette::WindowText, QColor(kBorda));
  paleta.setColor(QPalette::Base, PaletaTolv::cor(PaletaTolv::kFundo));
  setPalette(paleta);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  setMouseTracking(false);
  // A default model makes the grid usable at once; SetModelo deletes it when another replaces it.
  SetModelo(new TModeloGrid(this));
  m_rastreador = &TRastreadorFoco::instancia();
  // The tracker's exit handler for the grid runs aoSair and returns true unconditionally.
  m_rastreador->registra(this, [this](QWidget*) {
    aoSair();
    return true;
  });
}

TTolvCustomGrid::~TTolvCustomGrid() {
  // The tracker is held through a QPointer, so unregistering is skipped when it is already gone.
  if (m_rastreador) m_rastreador->esquece(this);
}

// The editor is dropped without storing before the swap, because its cell belongs to the old
// model. The old model is deleted only after the view points at the new one, and aoMudarDimensoes
// then lays the grid out for the new shape.
void TTolvCustomGrid::SetModelo(TModeloGrid* modelo) {
  TModeloGrid* anterior = m_modelo;
  FechaEditor(false);
  m_modelo = modelo;
  m_modelo->setParent(this);
  setModel(m_modelo);
  connect(m_modelo, &TModeloGrid::DimensoesVaoMudar, this, [this] {
    // A refused text was shown and is given up: its cell is going away.
    if (!FechaEditor(true)) FechaEditor(false);
  });
  connect(m_modelo, &TModeloGrid::DimensoesAlteradas, this, &TTolvCustomGrid::aoMudarDimensoes);
  delete anterior;
  aoMudarDimensoes();
}

void TTolvCustomGrid::SetReadOnly(bool readOnly) {
  // Going read-only first tries to store the open editor's text and drops it when refused, so no
  // editor stays open on a grid that can no longer edit.
  if (readOnly && EditorAberto() && !FechaEditor(true)) FechaEditor(false);
  m_readOnly = readOnly;
}

// Does nothing when the setting is unchanged. Otherwise the rows are fitted again, and both the
// body and the caption row are repainted, since captions draw multi-line text.
void TTolvCustomGrid::SetMultiLinha(bool multiLinha) {
  if (multiLinha == m_modelo->MultiLinha()) return;
  m_modelo->SetMultiLinha(multiLinha);
  AjustaDimensoes();
  viewport()->update();
  horizontalHeader()->viewport()->update();
}

// The column is used as it is and the row is shifted by the fixed rows; (-1, -1) when there is no
// current index.
QPoint TTolvCustomGrid::CelulaAtual() const {
  const QModelIndex i = currentIndex();
  if (!i.isValid()) return {-1, -1};
  return {i.column(), i.row() + m_modelo->FixedRows()};
}

void TTolvCustomGrid::SelecionaCelula(int col, int lin) {
  if (!FechaEditor(true)) return;
  // defineAtual ignores cells outside the body rows, so a caption cell never becomes current.
  defineAtual({col, lin});
}

// The model computes the destination, and the same cell means nothing closes. Otherwise the editor
// stores first, and if it was open it reopens on the destination; e.g. Enter while editing (2, 3)
// stores that cell and keeps typing in the next one.
bool TTolvCustomGrid::MoveCelula(TModeloGrid::Direcao direcao) {
  const QPoint atual = CelulaAtual();
  const QPoint destino = m_modelo->MoveCelula(atual, direcao);
  if (destino == atual) return true;
  const bool editando = EditorAberto();
  if (!FechaEditor(true)) return false;
  defineAtual(destino);
  // Keying goes on from cell to cell.
  if (editando) AbreEditor();
  return true;
}

bool TTolvCustomGrid::PodeEditar() const {
  const QPoint c = CelulaAtual();
  // Three gates: the grid's ReadOnly, the model's editable area, and whether this cell accepts
  // editing now.
  return !m_readOnly && m_modelo->CelulaEditavel(c.x(), c.y()) && m_modelo->CelulaAceitaEdicao(c.x(), c.y());
}

bool TTolvCustomGrid::ConfirmaValor() { return FechaEditor(true); }

void TTolvCustomGrid::CopiaCelula() {
  const QPoint c = CelulaAtual();
  // With no current cell, (-1, -1), nothing is put on the clipboard.
  if (!m_modelo->Contem(c.x(), c.y())) return;
  QApplication::clipboard()->setText(PodeEditar() ? m_modelo->GetTextoEdicao(c.x(), c.y())
                                                  : m_modelo->GetTextoCelula(c.x(), c.y()));
}

TTolvCustomInplaceEdit* TTolvCustomGrid::Editor() const { return m_editor; }

bool TTolvCustomGrid::AbreEditor() {
  if (!PodeEditar()) return false;
  const QPoint c = CelulaAtual();
  // An editor open on another cell must store first. Reopening on the same cell keeps the text
  // being typed, because m_celulaEditor still matches and Carrega is skipped.
  if (EditorAberto() && m_celulaEditor != c && !FechaEditor(true)) return false;
  criaEditor();
  if (m_celulaEditor != c) {
    m_celulaEditor = c;
    // A new binding takes the current EditLimit and loads the cell's edit text.
    m_editor->SetLimiteTexto(m_editLimit);
    m_editor->Carrega();
  }
  // Placed over the cell on every opening, since scrolling or a resize may have moved it.
  posicionaEditor();
  m_editor->show();
  m_editor->setFocus(Qt::OtherFocusReason);
  return true;
}

bool TTolvCustomGrid::FechaEditor(bool grava) {
  // True when nothing is open, so callers can chain on it freely. With grava, a refusal leaves the
  // editor bound and focused.
  if (!EditorAberto()) return true;
  if (grava && !m_editor->ConfirmaValor()) return false;
  const bool tinhaFoco = window()->focusWidget() == m_editor;
  // Unbound first: the editor's exit, run by the move of the focus, has nothing more to store.
  m_celulaEditor = {-1, -1};
  // The focus leaves the editor before it hides, or Qt would hand it to the next control.
  if (tinhaFoco) setFocus(Qt::OtherFocusReason);
  m_editor->hide();
  // The cell is repainted to show the model's text where the editor stood.
  viewport()->update();
  return true;
}

void TTolvCustomGrid::GravaEditor(const QString& texto) {
  // Ignored when no cell is bound; a TErro from the model passes on to the caller.
  if (!EditorAberto()) return;
  m_modelo->Grava(m_celulaEditor.x(), m_celulaEditor.y(), texto);
}

bool TTolvCustomGrid::AceitaSoltar(QPoint celula, const QMimeData* dados) const {
  // Every condition must hold: a writable grid, a money grid, an editable cell whose model takes
  // drags there, and mime data that carries an amount.
  return !m_readOnly && m_monetario && m_modelo->CelulaEditavel(celula.x(), celula.y()) &&
         m_modelo->AceitaArrasto(celula.x(), celula.y()) && TDragMonetario::ValorDe(dados).has_value();
}

void TTolvCustomGrid::RecebeValor(QPoint celula, Valor valor) {
  // An open editor stores first, and the drop is given up if it refuses. The amount reaches the
  // model as text, through a TMonetario. A refusal is shown and the cell keeps its value; only
  // that cell is repainted.
  if (EditorAberto() && !FechaEditor(true)) return;
  TMonetario monetario;
  monetario.SetValorMonetario(valor);
  try {
    m_modelo->Grava(celula.x(), celula.y(), monetario.GetValor());
  } catch (const TErro& erro) {
    MostraErro(erro);
  }
  viewport()->update(RetanguloCelula(celula.x(), celula.y()));
}

QPoint TTolvCustomGrid::CelulaEm(QPoint ponto) const {
  // Only body cells map here; rows are shifted by FixedRows.
  const QModelIndex i = indexAt(ponto);
  if (!i.isValid()) return {-1, -1};
  return {i.column(), i.row() + m_modelo->FixedRows()};
}

QRect TTolvCustomGrid::RetanguloCelula(int col, int lin) const {
  // The fixed row lives in the header above the viewport, so its rectangle has a negative top: a
  // 24-pixel header gives y = -24 and height 24.
  if (lin < m_modelo->FixedRows()) {
    const QHeaderView* h = horizontalHeader();
    return {h->sectionViewportPosition(col), -h->height(), h->sectionSize(col), h->height()};
  }
  return visualRect(indice({col, lin}));
}

int TTolvCustomGrid::LarguraColuna(int col) const { return horizontalHeader()->sectionSize(col); }

void TTolvCustomGrid::SetLarguraColuna(int col, int largura) {
  // Negative widths clamp to 0, which hides the column.
  horizontalHeader()->resizeSection(col, std::max(largura, 0));
}

int TTolvCustomGrid::AlturaLinha(int lin) const {
  // Any row below FixedRows reports the single header height; body rows come from the hidden
  // vertical header.
  if (lin < m_modelo->FixedRows()) return cabecalho(*this)->altura();
  return verticalHeader()->sectionSize(lin - m_modelo->FixedRows());
}

void TTolvCustomGrid::SetAlturaLinha(int lin, int altura) {
  // Heights clamp to at least 1. Any fixed row sets the one header height, and updateGeometries
  // then lays the viewport out again below it.
  altura = std::max(altura, 1);
  if (lin < m_modelo->FixedRows()) {
    cabecalho(*this)->defineAltura(altura);
    updateGeometries();
    return;
  }
  verticalHeader()->resizeSection(lin - m_modelo->FixedRows(), altura);
}

// Sets the default for rows added later, resizes every existing body row and, when there is one,
// the caption row; e.g. SetAlturaPadrao(0) makes every row 1 pixel high.
void TTolvCustomGrid::SetAlturaPadrao(int altura) {
  altura = std::max(altura, 1);
  verticalHeader()->setDefaultSectionSize(altura);
  for (int i = 0; i < verticalHeader()->count(); ++i) verticalHeader()->resizeSection(i, altura);
  if (m_modelo->FixedRows() > 0) SetAlturaLinha(0, altura);
}

void TTolvCustomGrid::DesenhaCelula(QPainter& p, int col, int lin, const QRect& r,
                                    TModeloGrid::Estado estado) const {
  // Text and painter both come from the model. The font is reset to the grid's before and after
  // the dispatch because the painters change it.
  const TModeloGrid::Pintura pintura = m_modelo->PinturaDe(col, lin, estado);
  const QString texto = m_modelo->GetTextoCelula(col, lin);
  const Alinhamento a = pintura.alinhamento;
  p.setFont(font());
  switch (pintura.pintor) {
    case TModeloGrid::Pintura::Celula:
      PintaCelula(p, r, a, lin, texto);
      break;
    case TModeloGrid::Pintura::CelulaFixa:
      PintaCelulaFixa(p, r, a, lin, texto);
      break;
    case TModeloGrid::Pintura::Cabecalho:
      PintaCabecalho(p, r, a, texto);
      break;
    case TModeloGrid::Pintura::TituloTotal:
      PintaTituloTotal(p, r, a, texto);
      break;
    case TModeloGrid::Pintura::CelulaTotal:
      PintaCelulaTotal(p, r, a, texto);
      break;
    case TModeloGrid::Pintura::CelulaFocada:
      PintaCelulaFocada(p, r, a, texto);
      break;
    case TModeloGrid::Pintura::CelulaFocadaLinha:
      PintaCelulaFocadaLinha(p, r, a, lin, texto);
      break;
    case TModeloGrid::Pintura::CelulaLinhaAtual:
      PintaCelulaLinhaAtual(p, r, a, texto);
      break;
  }
  p.setFont(font());
}

// Captions use Arial 8 bold in white and may hold several lines.
void TTolvCustomGrid::PintaCabecalho(QPainter& p, const QRect& r, Alinhamento a, const QString& texto) const {
  p.fillRect(r, QColor(kFundoCabecalho));
  p.setPen(Qt::white);
  p.setFont(PaletaTolv::arial(8, true));
  EscreveTextoMultiLinha(p, r, texto, a);
  DesenhaBorda(p, r);
}

// No left border, unlike the other caption and cell painters that call DesenhaBorda.
void TTolvCustomGrid::PintaTituloTotal(QPainter& p, const QRect& r, Alinhamento a, const QString& texto) const {
  p.fillRect(r, QColor(kFundoTotal));
  p.setPen(Qt::white);
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  EscreveTextoMultiLinha(p, r, texto, a);
}

void TTolvCustomGrid::PintaCelula(QPainter& p, const QRect& r, Alinhamento a, int lin, const QString& texto) const {
  p.fillRect(r, QColor(fundoDaLinha(lin)));
  p.setPen(Qt::black);
  QFont f = font();
  f.setBold(false);
  p.setFont(f);
  EscreveTexto(p, r, texto, a);
  DesenhaBorda(p, r);
}

// Fixed body cells: a TOTAIS caption takes the total look, and any other the row's alternating
// fill with grey text.
void TTolvCustomGrid::PintaCelulaFixa(QPainter& p, const QRect& r, Alinhamento a, int lin,
                                      const QString& texto) const {
  QFont f = font();
  if (ehTotais(texto)) {
    p.fillRect(r, QColor(kFundoTotal));
    p.setPen(Qt::white);
    f.setBold(true);
  } else {
    p.fillRect(r, QColor(fundoDaLinha(lin)));
    p.setPen(QColor(kTextoFixo));
    f.setBold(false);
  }
  p.setFont(f);
  EscreveTexto(p, r, texto, a);
  DesenhaBorda(p, r);
}

void TTolvCustomGrid::PintaCelulaTotal(QPainter& p, const QRect& r, Alinhamento a, const QString& texto) const {
  p.fillRect(r, QColor(kFundoTotal));
  p.setPen(Qt::white);
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  EscreveTexto(p, r, texto, a);
  DesenhaBorda(p, r);
}

// Bold text over the caption fill, or over the total fill on TOTAIS; no border line.
void TTolvCustomGrid::PintaCelulaFocada(QPainter& p, const QRect& r, Alinhamento a, const QString& texto) const {
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  if (ehTotais(texto)) {
    p.fillRect(r, QColor(kFundoTotal));
    p.setPen(Qt::white);
  } else {
    p.fillRect(r, QColor(kFundoCabecalho));
    p.setPen(Qt::black);
  }
  EscreveTexto(p, r, texto, a);
}

// The row is not used: the look is the same as a focused cell's.
void TTolvCustomGrid::PintaCelulaFocadaLinha(QPainter& p, const QRect& r, Alinhamento a, int,
                                             const QString& texto) const {
  PintaCelulaFocada(p, r, a, texto);
}

void TTolvCustomGrid::PintaCelulaLinhaAtual(QPainter& p, const QRect& r, Alinhamento a, const QString& texto) const {
  // Odd current row: the even fill, and the other way round.
  p.fillRect(r, QColor(Row() % 2 == 0 ? kFundoImpar : kFundoPar));
  // No pen is set here, so the text keeps the pen the painter already had.
  EscreveTexto(p, r, texto, a);
}

void TTolvCustomGrid::EscreveTexto(QPainter& p, const QRect& r, const QString& texto, Alinhamento a) const {
  QString linha = texto;
  // Carriage returns become spaces so that a single line is drawn.
  linha.replace(u'\r', u' ');
  p.save();
  // The 6 pixels are the 3-pixel padding on each side. Shrinking happens inside save/restore so
  // the smaller font does not leak into the next cell.
  encolhe(p, {linha}, r.width() - 6);
  const QFontMetrics m = p.fontMetrics();
  const int largura = m.horizontalAdvance(linha);
  int x = r.left() + 3;
  // Right alignment, e.g. left 100, width 80 and text 50 wide gives x = 100 + 80 - 50 - 3 = 127.
  if (a == TModeloGrid::Pintura::Direita) x = r.left() + r.width() - largura - 3;
  if (a == TModeloGrid::Pintura::Centro) x = r.left() + r.width() / 2 - largura / 2;
  // Centres the font height in the cell: top 0, height 24 and font height 14 give topo 5, with the
  // baseline at 5 + ascent.
  const int topo = r.top() + r.height() / 2 - m.height() / 2;
  p.setClipRect(r, Qt::IntersectClip);
  p.drawText(QPoint(x, topo + m.ascent()), linha);
  p.restore();
}

void TTolvCustomGrid::EscreveTextoMultiLinha(QPainter& p, const QRect& r, const QString& texto,
                                             Alinhamento a) const {
  // Falls back to one line unless the model is multi-line.
  if (!MultiLinha()) {
    EscreveTexto(p, r, texto, a);
    return;
  }
  // Splitting never yields an empty list, even for an empty text, so n is at least 1 and the
  // division is defined.
  QStringList linhas = texto.split(u'\r');
  for (QString& l : linhas) l = l.trimmed();
  const int n = int(linhas.size());
  int topo = r.top();
  int altura = r.height() / n;
  // Two lines get a 3-pixel margin at the top and bottom: a 40-pixel caption gives bands of (40 -
  // 6) / 2 = 17 pixels starting at top + 3.
  if (n == 2) {
    topo += 3;
    altura = (r.height() - 6) / n;
  }
  p.save();
  // All lines shrink together to fit the widest one, so they share one font size.
  encolhe(p, linhas, r.width() - 6);
  const QFontMetrics m = p.fontMetrics();
  p.setClipRect(r, Qt::IntersectClip);
  for (int i = 0; i < n; ++i) {
    const QString& linha = linhas[i];
    const int largura = m.horizontalAdvance(linha);
    int x = r.left() + 3;
    if (a == TModeloGrid::Pintura::Direita) x = r.left() + r.width() - largura - 3;
    if (a == TModeloGrid::Pintura::Centro) x = r.left() + r.width() / 2 - largura / 2;
    const int y = topo + i * altura + altura / 2 - m.height() / 2;
    p.drawText(QPoint(x, y + m.ascent()), linha);
  }
  p.restore();
}

void TTolvCustomGrid::DesenhaBorda(QPainter& p, const QRect& r) const {
  p.setPen(QColor(kBorda));
  // Only the left edge is drawn; the next cell draws its own, so each column boundary gets one
  // line.
  p.drawLine(r.topLeft(), r.bottomLeft());
}

void TTolvCustomGrid::MontaDica(QPoint ponto, QPoint global) {
  // Off the cells the point gives (-1, -1). OnHint is then not raised, but the grid's own tool tip
  // still shows.
  const QPoint celula = CelulaEm(ponto);
  MontaDicaCelula(celula, global, viewport(), RetanguloCelula(celula.x(), celula.y()));
}

void TTolvCustomGrid::MontaDicaCelula(QPoint celula, QPoint global, QWidget* area, const QRect& retangulo) {
  QString texto = toolTip();
  bool mostra = true;
  if (m_modelo->Contem(celula.x(), celula.y()))
    GuardaEventos::executa([&] { emit OnHint(celula.x(), celula.y(), texto, mostra); });
  // An empty text, or a hint that was vetoed, hides any tip already on screen.
  if (mostra && !texto.isEmpty())
    QToolTip::showText(global, texto, area, retangulo.adjusted(-1, -1, 1, 1));
  else
    QToolTip::hideText();
}

void TTolvCustomGrid::keyPressEvent(QKeyEvent* evento) {
  // Accepted up front; trataTecla ignores the keys it does not use.
  evento->accept();
  GuardaEventos::executa([&] { trataTecla(evento); });
}

void TTolvCustomGrid::trataTecla(QKeyEvent* evento) {
  const QPoint atual = CelulaAtual();
  if (evento->matches(QKeySequence::Paste)) {
    if (!PodeEditar() || !AbreEditor()) return;
    // Ctrl+V is replayed into the editor, so a paste passes through the edit's filters.
    QKeyEvent colar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(m_editor, &colar);
    // Opened for a paste that was refused: nothing stays in the cell.
    if (!m_editor->isModified()) FechaEditor(false);
    return;
  }
  if (evento->matches(QKeySequence::Copy)) {
    CopiaCelula();
    return;
  }
  const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
  switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Taken before the move: whether the model reports the step from here as wrapping.
      // OnPressEnter is raised only when the move succeeded and a receiver is connected.
      const bool volta = m_modelo->MovimentoVolta(atual, TModeloGrid::Proxima);
      if (MoveCelula(TModeloGrid::Proxima) && volta &&
          isSignalConnected(QMetaMethod::fromSignal(&TTolvCustomGrid::OnPressEnter)))
        emit OnPressEnter(this);
      return;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Backtab, or Tab with Shift, goes backwards.
      const bool proximo = evento->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
      // When the step would wrap, saiDaGrade leaves the grid instead of moving.
      if (!saiDaGrade(proximo)) MoveCelula(proximo ? TModeloGrid::Proxima : TModeloGrid::Anterior);
      return;
    }
    case Qt::Key_Right:
      MoveCelula(TModeloGrid::Proxima);
      return;
    case Qt::Key_Left:
      MoveCelula(TModeloGrid::Anterior);
      return;
    case Qt::Key_Down:
      MoveCelula(TModeloGrid::Abaixo);
      return;
    case Qt::Key_Up:
      MoveCelula(TModeloGrid::Acima);
      return;
    case Qt::Key_F2:
      // F2 opens the editor with the caret at the end rather than the text selected.
      if (AbreEditor()) m_editor->end(false);
      return;
    default:
      break;
  }
  const QString texto = evento->text();
  // Printable text only: characters below 32 and DEL are excluded, as are Ctrl and Alt chords;
  // e.g. Ctrl+A is never typed into the cell.
  const bool digita = !texto.isEmpty() && texto.at(0).unicode() >= 32 && texto.at(0).unicode() != 127 &&
                      !(mods & (Qt::ControlModifier | Qt::AltModifier));
  if (digita && AbreEditor()) {
    // The key that opened the editor is its first one.
    QKeyEvent tecla(QEvent::KeyPress, evento->key(), evento->modifiers(), texto);
    QApplication::sendEvent(m_editor, &tecla);
    return;
  }
  // An ignored key travels on to the parent.
  evento->ignore();
}

bool TTolvCustomGrid::focusNextPrevChild(bool proximo) {
  // Leaving on purpose, or hidden with the focus: the window's own way.
  if (m_saindo || !isVisible()) return QWidget::focusNextPrevChild(proximo);
  // Otherwise focus moves stay inside the grid, stepping cells until the step wraps. Returning
  // true tells Qt the move was handled.
  GuardaEventos::executa([&] {
    if (!saiDaGrade(proximo)) MoveCelula(proximo ? TModeloGrid::Proxima : TModeloGrid::Anterior);
  });
  return true;
}

bool TTolvCustomGrid::saiDaGrade(bool proximo) {
  const auto direcao = proximo ? TModeloGrid::Proxima : TModeloGrid::Anterior;
  // False when the step does not wrap, so the caller moves within the grid.
  if (!m_modelo->MovimentoVolta(CelulaAtual(), direcao)) return false;
  // A refused text keeps the focus; true so that the caller does not move the cell either.
  if (!FechaEditor(true)) return true;
  // m_saindo sends the nested focusNextPrevChild to QWidget's handler instead of back into this
  // one.
  m_saindo = true;
  QWidget::focusNextPrevChild(proximo);
  m_saindo = false;
  return true;
}

void TTolvCustomGrid::aoSair() {
  // The editor's own exit has stored (or refused, and then the focus never got here) its text.
  FechaEditor(false);
  // The next entry starts at the first cell of the area; x < 0 means the model has none.
  const QPoint primeira = m_modelo->PrimeiraCelula();
  if (primeira.x() >= 0) defineAtual(primeira);
}

void TTolvCustomGrid::mousePressEvent(QMouseEvent* evento) {
  // Accepted without calling the base, so Qt's own click selection never runs.
  evento->accept();
  GuardaEventos::executa([&] {
    m_inicioArrasto.reset();
    const QPoint ponto = evento->position().toPoint();
    const QPoint celula = CelulaEm(ponto);
    if (!m_modelo->Contem(celula.x(), celula.y())) return;
    // The drag start is recorded before the editability check, so amounts can be dragged from body
    // cells that never become current.
    if (evento->button() == Qt::LeftButton && m_monetario && !m_readOnly &&
        !m_modelo->EhFixa(celula.x(), celula.y()))
      m_inicioArrasto = InicioArrasto{ponto, celula};
    // Captions and cells that take no value never become current.
    if (!m_modelo->CelulaEditavel(celula.x(), celula.y()) || celula == CelulaAtual()) return;
    SelecionaCelula(celula.x(), celula.y());
  });
}

void TTolvCustomGrid::mouseMoveEvent(QMouseEvent* evento) {
  evento->accept();
  if (!m_inicioArrasto || !(evento->buttons() & Qt::LeftButton)) return;
  const QPoint d = evento->position().toPoint() - m_inicioArrasto->ponto;
  // The drag starts once the pointer moves kLimiarArrasto pixels on either axis with the left
  // button held: a move of (5, 12) starts it and (11, 11) does not. The start is cleared so one
  // press gives at most one drag.
  if (std::abs(d.x()) < kLimiarArrasto && std::abs(d.y()) < kLimiarArrasto) return;
  const QPoint celula = m_inicioArrasto->celula;
  m_inicioArrasto.reset();
  GuardaEventos::executa([&] { arrasta(celula); });
}

void TTolvCustomGrid::mouseReleaseEvent(QMouseEvent* evento) {
  m_inicioArrasto.reset();
  evento->accept();
}

void TTolvCustomGrid::mouseDoubleClickEvent(QMouseEvent* evento) {
  evento->accept();
  const QPoint celula = CelulaEm(evento->position().toPoint());
  // Only the current cell opens; the press that began the double click has already made it current
  // when it could.
  if (celula == CelulaAtual()) GuardaEventos::executa([&] { AbreEditor(); });
}

void TTolvCustomGrid::arrasta(QPoint celula) {
  std::unique_ptr<TDragMonetario> dados;
  try {
    // The cell's shown text is parsed into the drag data; a TErro is shown and no drag starts.
    dados = std::make_unique<TDragMonetario>(m_modelo->GetTextoCelula(celula.x(), celula.y()));
  } catch (const TErro& erro) {
    MostraErro(erro);
    return;
  }
  auto* arrasto = new QDrag(this);
  // The QDrag takes ownership of the mime data, hence release. exec runs until the drop ends.
  arrasto->setMimeData(dados.release());
  arrasto->exec(Qt::CopyAction);
}

void TTolvCustomGrid::dragEnterEvent(QDragEnterEvent* evento) {
  // Taken while over the grid; each cell decides in dragMoveEvent.
  if (!m_readOnly && m_monetario && TDragMonetario::ValorDe(evento->mimeData())) {
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
    dragMoveEvent(evento);
    evento->accept();
  } else {
    evento->ignore();
  }
}

void TTolvCustomGrid::dragMoveEvent(QDragMoveEvent* evento) {
  const QPoint celula = CelulaEm(evento->position().toPoint());
  if (AceitaSoltar(celula, evento->mimeData())) {
    evento->setDropAction(Qt::CopyAction);
    // The answer given with the rectangle holds while the pointer stays in that cell.
    evento->accept(RetanguloCelula(celula.x(), celula.y()));
  } else {
    evento->ignore(RetanguloCelula(celula.x(), celula.y()));
  }
}

void TTolvCustomGrid::dropEvent(QDropEvent* evento) {
  const QPoint celula = CelulaEm(evento->position().toPoint());
  const std::optional<Valor> valor = TDragMonetario::ValorDe(evento->mimeData());
  // Checked again at drop time, since the drag data or the cell may differ from the last move.
  if (!valor || !AceitaSoltar(celula, evento->mimeData())) {
    evento->ignore();
    return;
  }
  evento->setDropAction(Qt::CopyAction);
  evento->accept();
  // Accepted before storing, so the source sees a copy action even when the model then refuses the
  // amount.
  GuardaEventos::executa([&] { RecebeValor(celula, *valor); });
}

bool TTolvCustomGrid::viewportEvent(QEvent* evento) {
  // Body tool tips go through MontaDica and are consumed there.
  if (evento->type() == QEvent::ToolTip) {
    const auto* ajuda = static_cast<QHelpEvent*>(evento);
    MontaDica(ajuda->pos(), ajuda->globalPos());
    return true;
  }
  return QTableView::viewportEvent(evento);
}

void TTolvCustomGrid::resizeEvent(QResizeEvent* evento) {
  // The base runs first, so the viewport has its new size when AjustaDimensoes fits rows and
  // columns.
  QTableView::resizeEvent(evento);
  GuardaEventos::executa([this] { AjustaDimensoes(); });
}

void TTolvCustomGrid::updateEditorGeometries() {
  QTableView::updateEditorGeometries();
  // Keeps the in-place editor over its cell whenever the view repositions its editors.
  posicionaEditor();
}

void TTolvCustomGrid::aoMudarDimensoes() {
  // The editor is dropped without storing because its cell may no longer exist. The caption row is
  // shown only when the model has fixed rows, and body rows go back to the default height before
  // AjustaDimensoes refines them.
  FechaEditor(false);
  horizontalHeader()->setVisible(m_modelo->FixedRows() > 0);
  const int altura = verticalHeader()->defaultSectionSize();
  for (int i = 0; i < verticalHeader()->count(); ++i) verticalHeader()->resizeSection(i, altura);
  GuardaEventos::executa([this] { AjustaDimensoes(); });
  const QPoint primeira = m_modelo->PrimeiraCelula();
  if (primeira.x() >= 0) defineAtual(primeira);
  viewport()->update();
}

void TTolvCustomGrid::defineAtual(QPoint celula) {
  const QModelIndex i = indice(celula);
  if (!i.isValid()) return;
  // ClearAndSelect leaves exactly this cell selected; invalid cells such as fixed-row ones or (-1,
  // -1) were rejected above.
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  viewport()->update();
}

QModelIndex TTolvCustomGrid::indice(QPoint celula) const {
  // Fixed rows have no model index: with one fixed row, grid (2, 0) is invalid and grid (2, 3) is
  // model row 2.
  if (celula.y() < m_modelo->FixedRows()) return {};
  return m_modelo->index(celula.y() - m_modelo->FixedRows(), celula.x());
}

void TTolvCustomGrid::criaEditor() {
  if (m_editor) return;
  // The editor's kind is chosen once, at creation: a later SetMonetario does not replace it. It
  // stays hidden until AbreEditor.
  if (m_monetario)
    m_editor = new TTolvInplaceEditMonetario(*this);
  else
    m_editor = new TTolvCustomInplaceEdit(*this);
  m_editor->hide();
}

void TTolvCustomGrid::posicionaEditor() {
  // Nothing to place unless an editor exists and is bound to a cell.
  if (!m_editor || !EditorAberto()) return;
  m_editor->setGeometry(RetanguloCelula(m_celulaEditor.x(), m_celulaEditor.y()));
}
