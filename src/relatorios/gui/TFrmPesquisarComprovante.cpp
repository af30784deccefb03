/*
 * Builds the beneficiary search dialog: two editable boxes with their search history, two criteria
 * lists, three buttons, and a two-column grid of the beneficiaries found. Executing clears the
 * grid, builds a PesquisaComprovante from the lists' indexes and the boxes' texts, adds both texts
 * to the settings history, and fills one row per finding read from the open declaration's
 * database. The first cell shows CpfCnpj() and keeps the finding's numero as user data.
 * Positioning hands that numero and the row's name to the callback given at construction, and the
 * dialog stays open. Clearing resets the grid, histories and criteria, and is the constructor's
 * last step.
 */
#include "relatorios/gui/TFrmPesquisarComprovante.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Mensagens.h"
#include "relatorios/PesquisaComprovante.h"

namespace {

// The rows in the grids' two blues by record number (from 1), the selected one in bold black
// over its own blue instead of the selection colour, the others in the program's grey.
class PinturaLinhas : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints the whole cell itself and never calls the base paint, so the style's selection
  // highlight never shows: the background always comes from CorFundo by row, and selection only
  // turns the text bold and black.
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    QStyleOptionViewItem o(opcao);
    // initStyleOption fills in the text, font and state from the model; without it o.text would be
    // empty.
    initStyleOption(&o, indice);
    const bool selecionada = o.state & QStyle::State_Selected;
    o.font.setBold(selecionada);
    // Save and restore keep this cell's font and pen from reaching the cells painted after it with
    // the same painter.
    p->save();
    p->fillRect(o.rect, QColor(TFrmPesquisarComprovante::CorFundo(indice.row())));
    p->setFont(o.font);
    p->setPen(selecionada ? QColor(Qt::black) : QColor(82, 82, 82));
    // Three pixels of margin on each side; text wider than that is cut with an ellipsis at the
    // right, so a long name stays inside its cell.
    const QRect area = o.rect.adjusted(3, 0, -3, 0);
    p->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(o.font).elidedText(o.text, Qt::ElideRight, area.width()));
    p->restore();
  }
};

// An editable box that offers the values last typed in its section of the settings file.
void CarregaHistorico(QComboBox* caixa, const QStringList& historico, const QString& texto) {
  // The blocker stops clear, addItems and setCurrentIndex from emitting change signals while the
  // box is refilled. With index -1 no history item is chosen, so an empty text leaves the box
  // blank instead of showing the first entry.
  const QSignalBlocker bloqueio(caixa);
  caixa->clear();
  caixa->addItems(historico);
  caixa->setCurrentIndex(-1);
  caixa->setEditText(texto);
}

}  // namespace

// Even rows get the first blue and odd rows the second; for example, row 3 gives qRgb(220, 229,
// 236).
QRgb TFrmPesquisarComprovante::CorFundo(int linha) { return linha % 2 == 0 ? qRgb(209, 220, 226) : qRgb(220, 229, 236); }

TFrmPesquisarComprovante::TFrmPesquisarComprovante(Posiciona posiciona, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowStaysOnTopHint), m_posiciona(std::move(posiciona)) {
  setObjectName(QStringLiteral("FrmPesquisarComprovante"));
  setWindowTitle(QStringLiteral("Pesquisar comprovante de rendimentos"));
  auto* geral = new QVBoxLayout(this);
  auto* campos = new QGridLayout;
  // Editable boxes never add typed text as an item (NoInsert) and hold at most kTamanhoHistorico
  // entries; CarregaHistorico fills their items from the settings.
  const auto combo = [this](const char* nome, bool editavel) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    if (editavel) {
      c->setInsertPolicy(QComboBox::NoInsert);
      c->setMaxCount(ConfiguracoesTolv::kTamanhoHistorico);
    }
    return c;
  };
  m_cpfCnpj = combo("DbcbCPFCNPJ", true);
  m_criterioNi = combo("CbCriteriosCPFCNPJ", false);
  // An item's position is its criterion index: TbExecutarClick passes currentIndex to
  // PesquisaComprovante::Monta and TbLimparClick selects PesquisaComprovante constants, so this
  // order must follow that type's criteria.
  m_criterioNi->addItems({QStringLiteral("Completo"), QStringLiteral("Parte inicial do CPF"),
                          QStringLiteral("Parte inicial do CNPJ"), QStringLiteral("Somente PF"), QStringLiteral("Somente PJ")});
  m_nome = combo("DbcbNome", true);
  m_criterioNome = combo("CbCriteriosNome", false);
  m_criterioNome->addItems({QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
                            QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
                            QStringLiteral("Primeira palavra igual  ao início do Nome/Nome empresarial"),
                            QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
  campos->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), this), 0, 0);
  campos->addWidget(m_cpfCnpj, 0, 1);
  campos->addWidget(m_criterioNi, 0, 2);
  campos->addWidget(new QLabel(QStringLiteral("Nome/Nome empresarial"), this), 1, 0);
  campos->addWidget(m_nome, 1, 1);
  campos->addWidget(m_criterioNome, 1, 2);
  campos->setColumnStretch(1, 1);
  geral->addLayout(campos);
  auto* botoes = new QHBoxLayout;
  auto* executar = new QPushButton(QStringLiteral("&Executar"), this);
  executar->setObjectName(QStringLiteral("TbExecutar"));
  auto* limpar = new QPushButton(QStringLiteral("&Limpar"), this);
  limpar->setObjectName(QStringLiteral("TbLimpar"));
  m_localizar = new QPushButton(QStringLiteral("&Posicionar"), this);
  m_localizar->setObjectName(QStringLiteral("TbLocalizar"));
  botoes->addWidget(executar);
  botoes->addWidget(limpar);
  botoes->addWidget(m_localizar);
  botoes->addStretch();
  geral->addLayout(botoes);
  // Read-only cells, one whole row selected at a time, which TbLocalizarClick relies on through
  // currentRow.
  m_grade = new QTableWidget(0, 2, this);
  m_grade->setObjectName(QStringLiteral("DbgTolvItem"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("CPF/CNPJ"), QStringLiteral("Nome/Nome empresarial")});
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  m_grade->setColumnWidth(0, 140);
  m_grade->horizontalHeader()->setStretchLastSection(true);
  m_grade->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background: rgb(99,143,192); color: white; }"));
  m_grade->setItemDelegate(new PinturaLinhas(m_grade));
  m_grade->setShowGrid(false);
  geral->addWidget(m_grade, 1);
  connect(executar, &QPushButton::clicked, this, [this] { TbExecutarClick(); });
  connect(limpar, &QPushButton::clicked, this, [this] { TbLimparClick(); });
  connect(m_localizar, &QPushButton::clicked, this, [this] { TbLocalizarClick(); });
  // A double-click acts like the Posicionar button, on the current row, even while that button is
  // disabled.
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { TbLocalizarClick(); });
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  resize(640, 420);
  TbLimparClick();
}

void TFrmPesquisarComprovante::TbLimparClick() {
  m_grade->setRowCount(0);
  CarregaHistorico(m_cpfCnpj, ConfiguracoesTolv::HistoricoPesquisa(ConfiguracoesTolv::kPesquisasNI), QString());
  CarregaHistorico(m_nome, ConfiguracoesTolv::HistoricoPesquisa(ConfiguracoesTolv::kPesquisasNome), QString());
  // The criteria go back to the kCompleto and kInicio indexes of PesquisaComprovante.
  m_criterioNi->setCurrentIndex(PesquisaComprovante::kCompleto);
  m_criterioNome->setCurrentIndex(PesquisaComprovante::kInicio);
  // With nothing listed there is nothing to position on.
  m_localizar->setEnabled(false);
}

void TFrmPesquisarComprovante::TbExecutarClick() {
  // Old results are removed first, so any early return below leaves an empty grid and a disabled
  // button.
  m_grade->setRowCount(0);
  m_localizar->setEnabled(false);
  bd::Conexao* banco = TColecao::GetBancoDeclaracao();
  // With no open declaration database nothing is searched and no message is shown.
  if (!banco) return;
  // An invalid complete number raises its message before anything is read.
  const PesquisaComprovante p = PesquisaComprovante::Monta(m_criterioNi->currentIndex(), m_cpfCnpj->currentText(),
                                                           m_criterioNome->currentIndex(), m_nome->currentText());
  // What was typed is offered again, here and in the other searches, once the criteria hold.
  for (auto [caixa, secao] : {std::pair{m_cpfCnpj, ConfiguracoesTolv::kPesquisasNI}, std::pair{m_nome, ConfiguracoesTolv::kPesquisasNome}}) {
    const QString texto = caixa->currentText();
    // AcrescentaHistoricoPesquisa returns the section's updated list; because the refill clears
    // the box, the typed text is put back as the edit text.
    CarregaHistorico(caixa, ConfiguracoesTolv::AcrescentaHistoricoPesquisa(secao, texto), texto);
  }
  // A wait cursor covers the read; it is restored right after the loop.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const PesquisaComprovante::Achado& achado : p.Le(*banco)) {
    const int linha = m_grade->rowCount();
    m_grade->insertRow(linha);
    auto* ni = new QTableWidgetItem(achado.CpfCnpj());
    // Positioning uses this stored numero, not the text the cell shows.
    ni->setData(Qt::UserRole, achado.numero);
    m_grade->setItem(linha, 0, ni);
    m_grade->setItem(linha, 1, new QTableWidgetItem(achado.nome));
  }
  QApplication::restoreOverrideCursor();
  // No findings give a catalogue warning, and the button stays disabled.
  if (m_grade->rowCount() == 0) {
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kNenhumRegistro, {}), TipoMensagem::Aviso);
    return;
  }
  // The first finding becomes current so Posicionar works on it at once.
  m_grade->selectRow(0);
  m_localizar->setEnabled(true);
}

void TFrmPesquisarComprovante::TbLocalizarClick() {
  const int linha = m_grade->currentRow();
  // Nothing happens without a current row or without a callback.
  if (linha < 0 || !m_posiciona) return;
  // Passes the numero stored in the first cell and the name cell's text.
  m_posiciona(m_grade->item(linha, 0)->data(Qt::UserRole).toString(), m_grade->item(linha, 1)->text());
}
