/*
 * A side navigation tree whose nodes each carry an integer code. Their layout comes from
 * MontaArvore, fed with a set of boolean display switches; each setter changes one switch and
 * rebuilds the whole view. A press on the view first goes through a check installed with
 * DefineVerificacaoClique, and a press it refuses never reaches the view. A click that gets
 * through emits onChangeCE with the selected node's code. One tree at a time can be registered as
 * the instance that Instancia returns.
 */
#include "interface/TTzuqTree.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

// Set only by Registra. The destructor clears it only when it still points to the tree being
// destroyed, so a tree registered later is left in place.
TTzuqTree* g_instancia = nullptr;

// The head text, the other nodes' text and the selection band. The band colour also goes into the
// view's Highlight palette entry.
const QColor kCorCabeca(0x09, 0x41, 0x81);
const QColor kCorNo(0x4E, 0x5C, 0x67);
const QColor kCorSelecao(0xB9, 0xD0, 0xDE);

// Group heads in bold blue, the other nodes in grey; the selected node keeps its text colour
// on a light blue band.
class TDesenhoNo : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The band is filled here, and the style's focus frame left out, since both would tint it.
  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
             const QModelIndex& indice) const override {
    // A copy, so the base paint sees no selection or focus while the caller's option stays intact.
    QStyleOptionViewItem semSelecao(opcao);
    if (opcao.state & QStyle::State_Selected) {
      pintor->fillRect(opcao.rect, kCorSelecao);
      semSelecao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
    QStyledItemDelegate::paint(pintor, semSelecao, indice);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // A code that is a multiple of 100 marks a group head: 300 is drawn bold in blue, 301 in plain
    // grey. A node with no code reads as 0 and is drawn as a head.
    const bool cabeca = indice.data(Qt::UserRole).toInt() % 100 == 0;
    opcao->font.setPointSize(9);
    opcao->font.setBold(cabeca);
    // Refreshed after the font change, so measurements use the 9-point, possibly bold, font.
    opcao->fontMetrics = QFontMetrics(opcao->font);
    const QColor texto = cabeca ? kCorCabeca : kCorNo;
    opcao->palette.setColor(QPalette::Text, texto);
  }
};

// The view itself; tells the width its shown nodes need.
class TArvoreNos : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  using QTreeWidget::sizeHintForColumn;
};

}  // namespace

TTzuqTree::TTzuqTree(QWidget* parent) : QWidget(parent) {
  m_arvore = new TArvoreNos(this);
  m_arvore->setObjectName(QStringLiteral("tArvore"));
  m_arvore->setColumnCount(1);
  m_arvore->setHeaderHidden(true);
  // Long captions scroll sideways, whole, instead of ending in an ellipsis.
  m_arvore->header()->setStretchLastSection(false);
  // The only column grows to its widest caption, so with no eliding the view scrolls sideways.
  m_arvore->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_arvore->setTextElideMode(Qt::ElideNone);
  m_arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_arvore->setSelectionMode(QAbstractItemView::SingleSelection);
  m_arvore->setFrameShape(QFrame::NoFrame);
  m_arvore->setIndentation(19);
  m_arvore->setItemDelegate(new TDesenhoNo(m_arvore));
  QPalette paleta = m_arvore->palette();
  // Both groups get the same colours, so the band looks the same when the window loses focus.
  for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
    paleta.setColor(grupo, QPalette::Base, Qt::white);
    paleta.setColor(grupo, QPalette::Highlight, kCorSelecao);
  }
  m_arvore->setPalette(paleta);
  // Mouse presses arrive at the viewport, not the tree widget itself, so the filter is installed
  // there.
  m_arvore->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_arvore);

  // itemClicked fires only after a press has got through the filter. A refused press neither
  // selects a node nor emits.
  connect(m_arvore, &QTreeWidget::itemClicked, this, &TTzuqTree::Clicado);

  // The starting tree uses the default switches and expansion code 0. Node 101 is then selected,
  // and its title is thrown away.
  Reconstroi(0);
  QString titulo;
  SelecionaNo(101, titulo);
}

TTzuqTree::~TTzuqTree() {
  if (g_instancia == this) g_instancia = nullptr;
}

TTzuqTree* TTzuqTree::Instancia() { return g_instancia; }

void TTzuqTree::Registra(TTzuqTree* arvore) { g_instancia = arvore; }

// Walks every node, parents before children, and stops at the first one whose code matches. With
// no match, the selection and titulo stay as they were. Even on a match, titulo changes only when
// TituloDoCodigo gives a value.
void TTzuqTree::SelecionaNo(int codigo, QString& titulo) {
  for (QTreeWidgetItemIterator it(m_arvore); *it; ++it) {
    if (CodigoDoNo(*it) != codigo) continue;
    m_arvore->setCurrentItem(*it);
    m_arvore->scrollToItem(*it);
    if (const auto texto = TituloDoCodigo(codigo)) titulo = *texto;
    return;
  }
}

// In single selection mode there is at most one item, and an empty selection gives null.
QTreeWidgetItem* TTzuqTree::NoSelecionado() const {
  const auto selecionados = m_arvore->selectedItems();
  return selecionados.isEmpty() ? nullptr : selecionados.first();
}

std::optional<int> TTzuqTree::CodigoSelecionado() const {
  if (const QTreeWidgetItem* no = NoSelecionado()) return CodigoDoNo(no);
  return std::nullopt;
}

// The node must not be null. A node without data reads as 0.
int TTzuqTree::CodigoDoNo(const QTreeWidgetItem* no) { return no->data(0, Qt::UserRole).toInt(); }

// Each setter rebuilds on its own, so this makes seven rebuilds and emits LegendasMudaram seven
// times. The three compensation switches are always turned off here, whatever the indicators say.
void TTzuqTree::AplicaIndicadores(const TIndicadoresArvore& indicadores) {
  setMostraPlanoSaude(indicadores.inPlanoSaude);
  setMostraFC(indicadores.inAdmFC);
  setMostraProcesso(indicadores.inAdvogado);
  setMostraRemessa(indicadores.inRemessa);
  setMostraCompensacaoExigibilidade(false);
  setMostraCompensacaoExigibilidadeFC(false);
  setMostraCompensacaoExigibilidadeProc(false);
}

void TTzuqTree::DefineVerificacaoClique(std::function<bool(std::optional<int> codigo)> podeClicar) {
  m_podeClicar = std::move(podeClicar);
}

// Both single and double presses are checked. A press on empty space passes no code. Returning
// true swallows the press when the check refuses. With no check installed, every press goes
// through.
bool TTzuqTree::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == m_arvore->viewport() && m_podeClicar &&
      (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)) {
    const QTreeWidgetItem* no = m_arvore->itemAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
    return !m_podeClicar(no ? std::optional<int>(CodigoDoNo(no)) : std::nullopt);
  }
  return QWidget::eventFilter(objeto, evento);
}

// Rebuilds even when the value did not change.
void TTzuqTree::Altera(bool TPropriedadesArvore::*campo, bool valor, int codigoExpansao) {
  m_propriedades.*campo = valor;
  Reconstroi(codigoExpansao);
}

// Every node's pai must be -1 or the index of an earlier node, because itens is indexed as it is
// filled. Clearing the view drops the selection, so callers select again afterwards.
void TTzuqTree::Reconstroi(int codigoExpansao) {
  const std::vector<TNoArvore> nos = MontaArvore(m_propriedades, codigoExpansao);
  // One repaint for the whole rebuild, not one per node.
  m_arvore->setUpdatesEnabled(false);
  m_arvore->clear();
  std::vector<QTreeWidgetItem*> itens;
  itens.reserve(nos.size());
  for (const TNoArvore& no : nos) {
    auto* item = no.pai < 0 ? new QTreeWidgetItem(m_arvore) : new QTreeWidgetItem(itens[no.pai]);
    item->setText(0, no.legenda);
    // The whole caption, for a tree too narrow to show it.
    item->setToolTip(0, no.legenda);
    item->setData(0, Qt::UserRole, no.codigo);
    itens.push_back(item);
  }
  // Expansion is applied in a second pass, once every node and its children exist.
  for (std::size_t i = 0; i < nos.size(); ++i)
    if (nos[i].expandido) itens[i]->setExpanded(true);
  m_arvore->setUpdatesEnabled(true);
  // Sent after repainting is back on, so a listener can measure the rebuilt tree with
  // LarguraLegendas.
  emit LegendasMudaram();
}

int TTzuqTree::LarguraLegendas() const {
  // The column's hint counts each shown node's indentation and its caption in the node's font.
  const int barra = m_arvore->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_arvore);
  // The frame is counted twice, once per side, and a vertical bar's width is always reserved. With
  // NoFrame and a bar extent of 17, a hint of 170 gives 187.
  return static_cast<const TArvoreNos*>(m_arvore)->sizeHintForColumn(0) + 2 * m_arvore->frameWidth() + barra;
}

// Reads the selection, not the clicked item; after a click that got through, the two are the same
// node.
void TTzuqTree::Clicado() {
  if (const auto codigo = CodigoSelecionado()) emit onChangeCE(*codigo);
}

// The last argument is the code MontaArvore gets as codigoExpansao on the rebuild: 300 here, 800,
// 400, 500 and 601 for the next few setters, and 0 for all the rest.
void TTzuqTree::setMostraFC(bool valor) { Altera(&TPropriedadesArvore::mostraFC, valor, 300); }
void TTzuqTree::setMostraPlanoSaude(bool valor) {
  Altera(&TPropriedadesArvore::mostraPlanoSaude, valor, 800);
}
void TTzuqTree::setMostraProcesso(bool valor) {
  Altera(&TPropriedadesArvore::mostraProcesso, valor, 400);
}
void TTzuqTree::setMostraDERC(bool valor) { Altera(&TPropriedadesArvore::mostraDERC, valor, 500); }
void TTzuqTree::setMostraRemessa(bool valor) {
  Altera(&TPropriedadesArvore::mostraRemessa, valor, 601);
}
void TTzuqTree::setMostraExpandido(bool valor) {
  Altera(&TPropriedadesArvore::mostraExpandido, valor, 0);
}
void TTzuqTree::setMostraCompensacaoExigibilidade(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompensacaoExigibilidade, valor, 0);
}
void TTzuqTree::setMostraCompensacaoExigibilidadeFC(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompensacaoExigibilidadeFC, valor, 0);
}
void TTzuqTree::setMostraCompensacaoExigibilidadeProc(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompensacaoExigibilidadeProc, valor, 0);
}
void TTzuqTree::setMostraComprovante(bool valor) {
  Altera(&TPropriedadesArvore::mostraComprovante, valor, 0);
}
void TTzuqTree::setMostraRendimentosIsentos(bool valor) {
  Altera(&TPropriedadesArvore::mostraRendimentosIsentos, valor, 0);
}
void TTzuqTree::setMostraRendimentosIsentosFC(bool valor) {
  Altera(&TPropriedadesArvore::mostraRendimentosIsentosFC, valor, 0);
}
void TTzuqTree::setMostraRendimentosIsentosProc(bool valor) {
  Altera(&TPropriedadesArvore::mostraRendimentosIsentosProc, valor, 0);
}
void TTzuqTree::setMostraMolestia(bool valor) {
  Altera(&TPropriedadesArvore::mostraMolestia, valor, 0);
}
void TTzuqTree::setMostraMolestiaProc(bool valor) {
  Altera(&TPropriedadesArvore::mostraMolestiaProc, valor, 0);
}
void TTzuqTree::setMostraMolestiaAnexo(bool valor) {
  Altera(&TPropriedadesArvore::mostraMolestiaAnexo, valor, 0);
}
void TTzuqTree::setMostraCompRendimentosTributaveis(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompRendimentosTributaveis, valor, 0);
}
void TTzuqTree::setMostraCompRendimentosIsentos(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompRendimentosIsentos, valor, 0);
}
void TTzuqTree::setMostraCompTributacaoExclusiva(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompTributacaoExclusiva, valor, 0);
}
void TTzuqTree::setMostraCompInformacoesComplementares(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompInformacoesComplementares, valor, 0);
}
void TTzuqTree::setMostraCompNaturezaRendimento(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompNaturezaRendimento, valor, 0);
}
void TTzuqTree::setMostraCompInfCompRetencoes(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompInfCompRetencoes, valor, 0);
}
void TTzuqTree::setMostraCompInfCompRetencoesOrgaos(bool valor) {
  Altera(&TPropriedadesArvore::mostraCompInfCompRetencoesOrgaos, valor, 0);
}
