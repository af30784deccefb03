/*
 * Builds the common dialog for the health-plan searches and runs its flow. A subclass puts its
 * criteria into Criterios(), fills the grid in Filtra through PreencheGrade, and names the key and
 * screen of a row through Chave and Tela. Executar enables Posicionar only when rows were found,
 * and Limpar turns it off again together with the criteria and the grid. Posicionar closes the
 * dialog before handing the key, screen and field to the Posicionador. m_destacada remembers the
 * bold row so that its bold can be undone when the selection moves.
 */
#include "secoes/gui/TPesquisaPlanoSaudeBase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {
constexpr int kAjuda = 11070;
}  // namespace

TPesquisaPlanoSaudeBase::TPesquisaPlanoSaudeBase(const QString& titulo, const QStringList& colunas, QWidget* pai)
    : QDialog(pai) {
  setWindowTitle(titulo);
  // The help id kAjuda is attached to the dialog as the dynamic property "contextoAjuda".
  setProperty("contextoAjuda", kAjuda);
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  auto* raiz = new QVBoxLayout(this);
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("pnlCriterios"));
  m_criterios = new QGridLayout(faixa);
  m_criterios->setContentsMargins(0, 0, 0, 0);
  raiz->addWidget(faixa);

  // The column count follows the captions passed in, and the grid starts with zero rows until the
  // first search.
  grdDbgPS = new QTableWidget(0, int(colunas.size()), this);
  grdDbgPS->setObjectName(QStringLiteral("grdDbgPS"));
  grdDbgPS->setHorizontalHeaderLabels(colunas);
  // The grid is read-only with single whole-row selection, so currentRow identifies exactly one
  // result.
  grdDbgPS->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDbgPS->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDbgPS->setSelectionMode(QAbstractItemView::SingleSelection);
  grdDbgPS->setAlternatingRowColors(true);
  grdDbgPS->verticalHeader()->hide();
  // Rows are 6 pixels taller than the font height.
  grdDbgPS->verticalHeader()->setDefaultSectionSize(grdDbgPS->fontMetrics().height() + 6);
  grdDbgPS->horizontalHeader()->setStretchLastSection(true);
  grdDbgPS->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  raiz->addWidget(grdDbgPS, 1);

  auto* botoes = new QHBoxLayout;
  btnExecutar = new TTolvButton(QStringLiteral("&Executar"), this);
  btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
  btnExecutar->setToolTip(QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"));
  btnLimpar = new TTolvButton(QStringLiteral("&Limpar"), this);
  btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
  btnLimpar->setToolTip(QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"));
  btnPosicionar = new TTolvButton(QStringLiteral("&Posicionar"), this);
  btnPosicionar->setObjectName(QStringLiteral("btnPosicionar"));
  btnPosicionar->setToolTip(QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"));
  for (TTolvButton* b : {btnExecutar, btnLimpar, btnPosicionar}) {
    b->setMinimumSize(90, 24);
    botoes->addWidget(b);
  }
  botoes->addStretch(1);
  raiz->addLayout(botoes);
  // Posicionar starts disabled; only an Executar that finds rows enables it.
  btnPosicionar->setEnabled(false);

  // Button clicks run through GuardaEventos::executa, while the Ctrl+J and Ctrl+H shortcuts call
  // the methods directly.
  connect(btnExecutar, &QAbstractButton::clicked, this, [this] { GuardaEventos::executa([this] { Executar(); }); });
  connect(btnLimpar, &QAbstractButton::clicked, this, [this] { GuardaEventos::executa([this] { Limpar(); }); });
  connect(btnPosicionar, &QAbstractButton::clicked, this, [this] { GuardaEventos::executa([this] { Posicionar(); }); });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+J")), this), &QShortcut::activated, this, [this] { Executar(); });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+H")), this), &QShortcut::activated, this, [this] { Limpar(); });
  // A shortcut fires even while the button is disabled, so Ctrl+K checks PodePosicionar itself.
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this, [this] {
    if (PodePosicionar()) Posicionar();
  });
  // A double click only goes to the row when Posicionar is allowed, the same check as Ctrl+K.
  connect(grdDbgPS, &QTableWidget::cellDoubleClicked, this, [this] {
    if (PodePosicionar()) GuardaEventos::executa([this] { Posicionar(); });
  });
  connect(grdDbgPS, &QTableWidget::itemSelectionChanged, this, &TPesquisaPlanoSaudeBase::destacaSelecionada);
  resize(620, 380);
}

// Both conditions are needed: Limpar disables the button, and an empty grid has no row to take.
bool TPesquisaPlanoSaudeBase::PodePosicionar() const { return btnPosicionar->isEnabled() && grdDbgPS->rowCount() > 0; }

void TPesquisaPlanoSaudeBase::Executar() {
  const int achados = Filtra();
  btnPosicionar->setEnabled(achados > 0);
  // With no results a warning is shown. Otherwise row 0 is selected, which through
  // itemSelectionChanged also makes it bold.
  if (achados == 0)
    ExibeMensagem(TErro::FormataMensagem(Mensagens::kNenhumRegistro, {}), TipoMensagem::Aviso);
  else
    grdDbgPS->selectRow(0);
}

void TPesquisaPlanoSaudeBase::Limpar() {
  LimpaCriterios();
  // The highlight index is reset before the rows go, so destacaSelecionada never touches a row of
  // the old result.
  m_destacada = -1;
  grdDbgPS->setRowCount(0);
  btnPosicionar->setEnabled(false);
}

void TPesquisaPlanoSaudeBase::Posicionar() {
  // With no current row (-1), row 0 is used. An empty grid then fails the next check and nothing
  // happens.
  const int linha = std::max(0, grdDbgPS->currentRow());
  if (linha >= grdDbgPS->rowCount()) return;
  const QString chave = Chave(linha);
  // Closed first: the go-to may ask questions over the editor.
  accept();
  // Screen "54" gets the field "cnpj" and any other screen gets "cpf". Without a Posicionador the
  // dialog just closes.
  if (m_posicionador) m_posicionador(chave, Tela(), Tela() == QLatin1String("54") ? QStringLiteral("cnpj") : QStringLiteral("cpf"));
}

void TPesquisaPlanoSaudeBase::PreencheGrade(const std::vector<QStringList>& linhas) {
  grdDbgPS->clearContents();
  // The old rows are gone after clearContents, so no row is bold any more.
  m_destacada = -1;
  grdDbgPS->setRowCount(int(linhas.size()));
  // A row with fewer strings than columns leaves its trailing cells without items; negrito skips
  // those.
  for (int l = 0; l < int(linhas.size()); ++l)
    for (int c = 0; c < linhas[size_t(l)].size(); ++c)
      grdDbgPS->setItem(l, c, new QTableWidgetItem(linhas[size_t(l)][c]));
  grdDbgPS->resizeColumnsToContents();
  // Every column but the last gets 12 extra pixels, and the last one stretches to fill the rest.
  for (int c = 0; c + 1 < grdDbgPS->columnCount(); ++c) grdDbgPS->setColumnWidth(c, grdDbgPS->columnWidth(c) + 12);
  grdDbgPS->horizontalHeader()->setStretchLastSection(true);
}

void TPesquisaPlanoSaudeBase::destacaSelecionada() {
  const auto negrito = [this](int linha, bool sim) {
    // Out-of-range rows, such as -1 when nothing was bold, are ignored.
    if (linha < 0 || linha >= grdDbgPS->rowCount()) return;
    for (int c = 0; c < grdDbgPS->columnCount(); ++c) {
      if (QTableWidgetItem* item = grdDbgPS->item(linha, c)) {
        QFont f = item->font();
        f.setBold(sim);
        item->setFont(f);
      }
    }
  };
  // The old row is unbolded first and then the current one is bolded, so reselecting the same row
  // leaves it bold.
  negrito(m_destacada, false);
  m_destacada = grdDbgPS->currentRow();
  negrito(m_destacada, true);
}
