/*
 * Searches payment beneficiaries in a standalone dialog that does not use the health-plan base.
 * MontaCriterios turns the group box into CriteriosPesquisaRemessa. Executa hands these to
 * TModeloPesquisaRemessa, which fills the QTableView. Posiciona takes the current row's id, calls
 * Fecha on the model, passes the id to m_aoPosicionar and only then closes the dialog. The caller
 * fills the country list through LimpaPaises and AdicionaPais, and its first entry is blank,
 * meaning no country filter.
 */
#include "secoes/gui/TfrmPesquisarRemessa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/gui/GuardaEventos.h"
#include "secoes/gui/PinturaLinhasRemessa.h"
#include "secoes/gui/TModeloPesquisaRemessa.h"

namespace {

// Every caption uses Arial 8, like the grid.
QLabel* Rotulo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setFont(PaletaTolv::arial(8));
  return l;
}

}  // namespace

TfrmPesquisarRemessa::TfrmPesquisarRemessa(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmPesquisarRemessa"));
  setWindowTitle(QStringLiteral("Pesquisar rendimentos pagos a residentes ou domiciliados no exterior"));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);

  auto* argumentos = new QGroupBox(QStringLiteral("Argumentos de pesquisa"), this);
  auto* grade = new QGridLayout(argumentos);
  m_tipo = new QComboBox(argumentos);
  m_tipo->setObjectName(QStringLiteral("cbbTipoBeneficiario"));
  // Item data 0 means no filter, while 1 and 2 are sent as text by MontaCriterios.
  m_tipo->addItem(QString(), 0);
  m_tipo->addItem(QStringLiteral("Pessoa Física"), 1);
  m_tipo->addItem(QStringLiteral("Pessoa Jurídica"), 2);
  // The filter lets Enter in this combo move the focus instead of reaching the combo.
  m_tipo->installEventFilter(this);
  m_pais = new QComboBox(argumentos);
  m_pais->setObjectName(QStringLiteral("cbbPais"));
  m_pais->setMinimumWidth(220);
  m_nif = new QLineEdit(argumentos);
  m_nif->setObjectName(QStringLiteral("edtNif"));
  m_nif->setMaxLength(30);
  m_ni = new QLineEdit(argumentos);
  m_ni->setObjectName(QStringLiteral("edtNi"));
  m_ni->setMaxLength(18);
  m_nome = new QLineEdit(argumentos);
  m_nome->setObjectName(QStringLiteral("edtNome"));
  m_nome->setMaxLength(150);
  grade->addWidget(Rotulo(QStringLiteral("Beneficiário"), argumentos), 0, 0);
  grade->addWidget(Rotulo(QStringLiteral("País"), argumentos), 0, 1);
  grade->addWidget(m_tipo, 1, 0);
  grade->addWidget(m_pais, 1, 1);
  grade->addWidget(Rotulo(QStringLiteral("Nº identificaçao fiscal"), argumentos), 2, 0);
  grade->addWidget(Rotulo(QStringLiteral("CPF/CNPJ"), argumentos), 2, 1);
  grade->addWidget(m_nif, 3, 0);
  grade->addWidget(m_ni, 3, 1);
  grade->addWidget(Rotulo(QStringLiteral("Nome/Nome empresarial"), argumentos), 4, 0, 1, 2);
  grade->addWidget(m_nome, 5, 0, 1, 2);
  grade->setColumnStretch(0, 1);
  grade->setColumnStretch(1, 1);

  auto* botoes = new QVBoxLayout;
  m_posicionar = new TTolvButton(QStringLiteral("&Posicionar"), this);
  m_posicionar->setObjectName(QStringLiteral("btnPosicionar"));
  m_posicionar->setToolTip(QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"));
  m_executar = new TTolvButton(QStringLiteral("&Executar"), this);
  m_executar->setObjectName(QStringLiteral("btnExecutar"));
  m_executar->setToolTip(QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"));
  m_limpar = new TTolvButton(QStringLiteral("&Limpar"), this);
  m_limpar->setObjectName(QStringLiteral("btnLimpar"));
  m_limpar->setToolTip(QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"));
  for (TTolvButton* b : {m_posicionar, m_executar, m_limpar}) {
    b->setMinimumWidth(96);
    botoes->addWidget(b);
  }
  botoes->addStretch(1);
  auto* topo = new QHBoxLayout;
  topo->addWidget(argumentos, 1);
  topo->addLayout(botoes);
  layout->addLayout(topo);

  m_modelo = new TModeloPesquisaRemessa(this);
  m_grade = new QTableView(this);
  m_grade->setObjectName(QStringLiteral("grdRemessa"));
  m_grade->setModel(m_modelo);
  m_grade->setItemDelegate(new PinturaLinhasRemessa(m_grade));
  m_grade->setFont(PaletaTolv::arial(8));
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->verticalHeader()->hide();
  m_grade->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_grade->font()).height() + 6);
  const int caractere = QFontMetrics(m_grade->font()).averageCharWidth();
  // Widths are counted in average characters plus 8 pixels for the columns before ColNome. The
  // four entries here assume ColNome is at most four. The name column stretches.
  const int larguras[] = {15, 16, 17, 17};
  for (int i = 0; i < TModeloPesquisaRemessa::ColNome; ++i)
    m_grade->horizontalHeader()->resizeSection(i, larguras[i] * caractere + 8);
  m_grade->horizontalHeader()->setStretchLastSection(true);
  m_grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(m_grade, 1);
  // The dialog is fixed at 720 by 440 pixels.
  setFixedSize(720, 440);

  m_posicionar->setEnabled(false);
  connect(m_executar, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { Executa(); }); });
  // Limpar is the one button not run through GuardaEventos::executa.
  connect(m_limpar, &TTolvButton::clicked, this, [this] { Limpa(); });
  connect(m_posicionar, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { Posiciona(); }); });
  connect(m_grade, &QTableView::doubleClicked, this, [this] {
    if (m_posicionar->isEnabled()) GuardaEventos::executa([this] { Posiciona(); });
  });
  // A shortcut clicks its button only while it is enabled, so Ctrl+K does nothing before a
  // successful search and otherwise follows the button's own path.
  const auto atalho = [this](QKeySequence tecla, TTolvButton* botao) {
    auto* s = new QShortcut(tecla, this);
    connect(s, &QShortcut::activated, botao, [botao] {
      if (botao->isEnabled()) botao->click();
    });
  };
  atalho(QKeySequence(Qt::CTRL | Qt::Key_K), m_posicionar);
  atalho(QKeySequence(Qt::CTRL | Qt::Key_J), m_executar);
  atalho(QKeySequence(Qt::CTRL | Qt::Key_H), m_limpar);
}

TfrmPesquisarRemessa::~TfrmPesquisarRemessa() = default;

void TfrmPesquisarRemessa::LimpaPaises() {
  m_pais->clear();
  // The blank first entry keeps index 0 as "no country".
  m_pais->addItem(QString(), QString());
}

void TfrmPesquisarRemessa::AdicionaPais(const QString& nome, const QString& codigo) {
  // Adds the blank entry first when the list was never started with LimpaPaises.
  if (m_pais->count() == 0) m_pais->addItem(QString(), QString());
  m_pais->addItem(nome, codigo);
}

CriteriosPesquisaRemessa TfrmPesquisarRemessa::MontaCriterios() const {
  CriteriosPesquisaRemessa c;
  const int tipo = m_tipo->currentData().toInt();
  // Type 0 leaves tipoBeneficiario unset, while "Pessoa Jurídica" gives "2".
  if (tipo != 0) c.tipoBeneficiario = QString::number(tipo);
  bool ok = false;
  const int pais = m_pais->currentData().toString().toInt(&ok);
  // The country is set only when the chosen text is not empty and its code parses as an integer,
  // so the blank entry leaves pais unset.
  if (!m_pais->currentText().isEmpty() && ok) c.pais = pais;
  c.nif = m_nif->text();
  c.ni = m_ni->text();
  c.nome = m_nome->text();
  return c;
}

void TfrmPesquisarRemessa::Executa() {
  // The grid is not repainted while the model refills.
  m_grade->setUpdatesEnabled(false);
  m_modelo->Pesquisa(MontaCriterios());
  m_grade->setUpdatesEnabled(true);
  if (m_modelo->rowCount() == 0) {
    m_posicionar->setEnabled(false);
    ExibeMensagem(TErro::TextoMensagem(Mensagens::kNenhumRegistro), TipoMensagem::Aviso);
    return;
  }
  m_posicionar->setEnabled(true);
  // Posiciona reads currentIndex, so row 0 is made current as well as selected.
  m_grade->selectRow(0);
  m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmPesquisarRemessa::Limpa() {
  m_tipo->setCurrentIndex(0);
  m_pais->setCurrentIndex(m_pais->count() > 0 ? 0 : -1);
  m_nif->clear();
  m_ni->clear();
  m_nome->clear();
}

void TfrmPesquisarRemessa::Posiciona() {
  const QModelIndex atual = m_grade->currentIndex();
  if (!atual.isValid()) return;
  // The id is read before Fecha is called on the model, and the callback runs before the dialog
  // closes.
  const int id = m_modelo->Id(atual.row());
  m_modelo->Fecha();
  if (m_aoPosicionar) m_aoPosicionar(id);
  close();
}

bool TfrmPesquisarRemessa::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == m_tipo && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
      // Enter moves forward and Shift+Enter moves back. Returning true keeps the key from the
      // combo.
      focusNextPrevChild(!(tecla->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void TfrmPesquisarRemessa::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // On each show the dialog is centred over the parent's top-level window; without a parent it
  // stays where Qt put it.
  if (QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr)
    move(principal->geometry().center() - rect().center());
}
