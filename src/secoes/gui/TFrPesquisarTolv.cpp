/*
 * Searches the beneficiaries of a declaration. A frame collects CPF/CNPJ, name and code criteria
 * and runs them through a ConsultaPesquisaBeneficiarios. Its nested model shows the hits a batch
 * at a time, and the chosen hit goes to a positioning callback. TFoPesquisar wraps the frame in a
 * single fixed-size, always-on-top modal dialog held in g_janela. The calls go in this order:
 * Prepara (SetTipo, then Inicializa, which opens the query), then any number of executes, sorts
 * and positionings, then Finaliza, which empties the grid and confirms the query.
 */
#include "secoes/gui/TFrPesquisarTolv.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

#include "controles/BotoesPesquisa.h"
#include "controles/ConstrutorPagina.h"
#include "controles/GuardaErros.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/Ni.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/gui/GuardaEventos.h"
#include "secoes/gui/PesquisaComum.h"

namespace {

using C = CriterioPesquisaBeneficiarios;

constexpr int kAjuda = 11070;
// The number of rows read from the query per batch as the grid scrolls.
constexpr int kLote = 100;

// The order of these columns is the one the model's switches and ordena's kOrdens table rely on;
// kColunas is their count.
enum Coluna { kCodigo, kCpfCnpj, kNome, kFonte, kOrigem, kColunas };

// Criterio casts the selected index to C::Ni and Inicializa selects C::Completo, so these entries
// are in that enum's order; kCriteriosNome likewise follows C::Nome.
const char* const kCriteriosCpfCnpj[] = {"Completo", "Parte inicial do CPF", "Parte inicial do CNPJ", "Somente PF",
                                          "Somente PJ"};
const char* const kCriteriosNome[] = {"Exatamente igual ao Nome/Nome empresarial",
                                      "Igual a parte inicial do Nome/Nome empresarial",
                                      "Primeira palavra igual ao início do Nome/Nome empresarial",
                                      "Todas as palavras em qualquer parte do Nome/Nome empresarial"};

// A QPointer, so it becomes null once the dialog, deleted on close, is gone, and ExecutaPesquisar
// then builds a new one.
QPointer<TFoPesquisar> g_janela;

}  // namespace

// The hits, read from the search a packet at a time as the grid scrolls.
class TFrPesquisarTolv::Modelo : public ModeloConsultaLotes<LinhaPesquisaBeneficiarios, ConsultaPesquisaBeneficiarios> {
 public:
  // Reads kLote rows per batch and shows a wait cursor for each further batch.
  explicit Modelo(QObject* pai) : ModeloConsultaLotes(pai, kLote, true) {}

  void SetTituloFonte(const QString& titulo) {
    m_tituloFonte = titulo;
    // Only the source column's header is signalled, since ajustaColunas changes only its title.
    emit headerDataChanged(Qt::Horizontal, kFonte, kFonte);
  }

  // A flat table: an item has no child columns.
  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : kColunas; }
  QVariant data(const QModelIndex& i, int papel) const override {
    const LinhaPesquisaBeneficiarios* l = Registro(i.row());
    // Rows not yet read, or out of range, give no data for any role.
    if (!l) return {};
    if (papel == Qt::BackgroundRole) return CorDaLinha(i.row());
    if (papel == Qt::TextAlignmentRole && i.column() != kNome)
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (papel != Qt::DisplayRole) return {};
    switch (i.column()) {
      case kCodigo: return l->codigo;
      case kCpfCnpj: return l->CpfCnpj();
      case kNome: return l->nome;
      case kFonte: return l->NiFonte();
      // The default case serves kOrigem; columnCount keeps the column within range.
      default: return l->Origem();
    }
  }
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    switch (secao) {
      case kCodigo: return QStringLiteral("Código");
      case kCpfCnpj: return QStringLiteral("CPF/CNPJ");
      case kNome: return QStringLiteral("Nome/Nome empresarial");
      case kFonte: return m_tituloFonte;
      case kOrigem: return QStringLiteral("Origem");
      default: return {};
    }
  }

 private:
  // The initial title is the one ajustaColunas uses when every type is searched.
  QString m_tituloFonte = QStringLiteral("Fonte pagadora/Processo");
};

TFrPesquisarTolv::TFrPesquisarTolv(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("FrPesquisarTolv"));
  setProperty("contextoAjuda", kAjuda);
  criaControles();
}

// Destroying the frame confirms any open query through Finaliza.
TFrPesquisarTolv::~TFrPesquisarTolv() { Finaliza(); }

void TFrPesquisarTolv::criaControles() {
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  setAutoFillBackground(true);
  setFont(PaletaTolv::arial(8));
  const QColor moldura = PaletaTolv::cor(PaletaTolv::kMoldura);
  const QColor caixa = PaletaTolv::cor(PaletaTolv::kCaixa);

  const auto rotulo = [](const QString& texto, QWidget* pai) {
    return ConstrutorPagina::rotulo(texto, pai, PaletaTolv::arial(8));
  };
  // The history boxes are editable but do not add typed text themselves; entries come only from
  // GuardaHistorico. The filter is installed on the box and on its line edit, where the key
  // presses land.
  const auto caixaTexto = [this](const char* nome, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxCount(ConfiguracoesTolv::kTamanhoHistorico);
    c->setProperty("contextoAjuda", kAjuda);
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
    return c;
  };
  // The list is taken by reference to the array, so the range-for sees its size.
  const auto escolha = [this](const char* nome, QWidget* pai, auto& textos) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const char* t : textos) c->addItem(QString::fromUtf8(t));
    c->setProperty("contextoAjuda", kAjuda);
    c->installEventFilter(this);
    return c;
  };

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(8, 8, 8, 8);
  principal->setSpacing(6);

  auto* fCriterios = new MolduraTolv(moldura, caixa, this);
  auto* g = new QGridLayout;
  fCriterios->layoutInterno(6)->addLayout(g);
  g->addWidget(rotulo(QStringLiteral("CPF/CNPJ"), fCriterios), 0, 0);
  m_dbcbCpfCnpj = caixaTexto("DbcbCPFCNPJ", fCriterios);
  // 18 characters hold a formatted CNPJ, 99.999.999/9999-99.
  m_dbcbCpfCnpj->lineEdit()->setMaxLength(18);
  g->addWidget(m_dbcbCpfCnpj, 0, 1);
  m_cbCriteriosCpfCnpj = escolha("CbCriteriosCPFCNPJ", fCriterios, kCriteriosCpfCnpj);
  g->addWidget(m_cbCriteriosCpfCnpj, 0, 2);
  g->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial"), fCriterios), 1, 0);
  m_dbcbNome = caixaTexto("DbcbNome", fCriterios);
  m_dbcbNome->lineEdit()->setMaxLength(150);
  g->addWidget(m_dbcbNome, 1, 1);
  m_cbCriteriosNome = escolha("CbCriteriosNome", fCriterios, kCriteriosNome);
  g->addWidget(m_cbCriteriosNome, 1, 2);

  // The code panel is hidden in pick mode (see ajustaColunas), and Criterio then ignores the code.
  m_pnCodigo = new QWidget(fCriterios);
  m_pnCodigo->setObjectName(QStringLiteral("PnCodigo"));
  auto* hCodigo = new QHBoxLayout(m_pnCodigo);
  hCodigo->setContentsMargins(0, 0, 0, 0);
  hCodigo->addWidget(rotulo(QStringLiteral("Código"), m_pnCodigo));
  m_dblcCodRet = new QComboBox(m_pnCodigo);
  m_dblcCodRet->setObjectName(QStringLiteral("DblcCodRet"));
  m_dblcCodRet->setEditable(true);
  m_dblcCodRet->setInsertPolicy(QComboBox::NoInsert);
  m_dblcCodRet->lineEdit()->setMaxLength(4);
  m_dblcCodRet->setToolTip(QStringLiteral("Código de Receita.  Para descrição completa consulte a Ajuda"));
  m_dblcCodRet->setProperty("contextoAjuda", kAjuda);
  m_dblcCodRet->installEventFilter(this);
  m_dblcCodRet->lineEdit()->installEventFilter(this);
  // The drop-down is a table with the four columns that carregaCodigos labels and fills.
  auto* vista = new QTableView(m_dblcCodRet);
  vista->verticalHeader()->hide();
  vista->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista->horizontalHeader()->setStretchLastSection(true);
  m_dblcCodRet->setModel(new QStandardItemModel(0, 4, m_dblcCodRet));
  m_dblcCodRet->setView(vista);
  m_dblcCodRet->setMaxVisibleItems(12);
  // The box is as wide as five digits in the grid's font plus 40 pixels.
  m_dblcCodRet->setFixedWidth(QFontMetrics(PaletaTolv::arial(8)).horizontalAdvance(QStringLiteral("99999")) + 40);
  hCodigo->addWidget(m_dblcCodRet);
  hCodigo->addStretch(1);
  g->addWidget(m_pnCodigo, 2, 1);
  g->setColumnStretch(1, 1);
  g->setHorizontalSpacing(8);
  // Both choice boxes take the width the name box's size hint asks for, so they line up in column
  // 2.
  const int larguraEscolha = m_cbCriteriosNome->sizeHint().width();
  m_cbCriteriosCpfCnpj->setFixedWidth(larguraEscolha);
  m_cbCriteriosNome->setFixedWidth(larguraEscolha);
  principal->addWidget(fCriterios);

  // With WidgetWithChildrenShortcut, Ctrl+J, Ctrl+H and Ctrl+K act only while the focus is inside
  // this frame.
  const BotoesPesquisa comandos = PesquisaComum::Comandos(
      this, principal, {"TbExecutar", "TbLimpar", "TbLocalizar"}, kAjuda,
      {[this] { ExecutarClick(); }, [this] { TbLimparClick(); }, [this] { TbLocalizarClick(); }},
      Qt::WidgetWithChildrenShortcut);
  m_tbExecutar = comandos.executar;
  m_tbLimpar = comandos.limpar;
  m_tbLocalizar = comandos.posicionar;

  m_modelo = new Modelo(this);
  m_grade = PesquisaComum::GradeResultado(this, "DbgTolvItem", kAjuda, m_modelo);
  // Header clicks trigger the sort in ordena.
  m_grade->horizontalHeader()->setSectionsClickable(true);
  m_grade->installEventFilter(this);
  // The name takes whatever the other columns leave.
  m_grade->horizontalHeader()->setSectionResizeMode(kNome, QHeaderView::Stretch);
  principal->addWidget(m_grade, 1);
  connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int coluna) { GuardaErros([this, coluna] { ordena(coluna); }); });
  // GridDblClick is emitted after TbLocalizarClick returns through GuardaErros.
  connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] {
    GuardaErros([this] { TbLocalizarClick(); });
    emit GridDblClick();
  });
  ajustaColunas();
  // Positioning stays disabled until a search finds rows.
  habilitaPosicionar(false);
}

void TFrPesquisarTolv::ajustaColunas() {
  const QFontMetrics normal(PaletaTolv::arial(8));
  const QFontMetrics negrito(PaletaTolv::arial(8, true));
  const bool todos = m_tipo == C::Todos;
  m_grade->setColumnWidth(kCodigo, negrito.horizontalAdvance(QStringLiteral("Código")) + 18);
  m_grade->setColumnWidth(kCpfCnpj, negrito.horizontalAdvance(QStringLiteral("99.999.999/9999-99")) + 14);
  // The name column's width is given in average characters. It is 72 in pick mode, 60 when every
  // type is searched, to leave room for Origem, and 71 otherwise.
  const int nome = m_selBeneficiario ? 72 : todos ? 60 : 71;
  m_grade->setColumnWidth(kNome, normal.averageCharWidth() * nome);
  m_grade->setColumnWidth(kFonte, negrito.horizontalAdvance(QStringLiteral("99999999999999999999")) + 14);
  m_grade->setColumnWidth(kOrigem, negrito.horizontalAdvance(QStringLiteral("RRA PROC")) + 14);
  // Origem shows only when every type is searched outside pick mode. Pick mode also hides the code
  // and source columns.
  m_grade->setColumnHidden(kOrigem, !todos || m_selBeneficiario);
  m_grade->setColumnHidden(kFonte, m_selBeneficiario);
  m_grade->setColumnHidden(kCodigo, m_selBeneficiario);
  m_modelo->SetTituloFonte(todos                   ? QStringLiteral("Fonte pagadora/Processo")
                           : m_tipo == C::Processo ? QStringLiteral("Processo")
                                                   : QStringLiteral("Fonte pagadora"));
  m_pnCodigo->setVisible(!m_selBeneficiario);
}

// Prepara calls SetTipo first, because ajustaColunas and carregaCodigos read m_tipo. Finaliza
// first confirms any query left from the previous use. Without a declaration database the query
// stays null, and ExecutarClick then returns false.
void TFrPesquisarTolv::Inicializa(TTolv* declaracao, Posiciona posiciona) {
  Finaliza();
  m_declaracao = declaracao;
  m_posiciona = std::move(posiciona);
  m_cbCriteriosNome->setCurrentIndex(C::ParteInicial);
  m_cbCriteriosCpfCnpj->setCurrentIndex(C::Completo);
  m_ordem = C::PorCodigo;
  ajustaColunas();
  carregaHistoricos();
  carregaCodigos();
  if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao())
    m_consulta = std::make_unique<ConsultaPesquisaBeneficiarios>(*conexao);
}

void TFrPesquisarTolv::Finaliza() {
  // The grid is emptied before the query is reset, so the model holds no pointer to a destroyed
  // query.
  if (m_modelo) m_modelo->Reinicia(nullptr);
  // Pending changes are confirmed inside GuardaEventos.
  if (m_consulta) GuardaEventos::executa([this] { m_consulta->Confirma(); });
  m_consulta.reset();
  m_declaracao = nullptr;
  m_posiciona = nullptr;
  if (m_tbLocalizar) habilitaPosicionar(false);
}

void TFrPesquisarTolv::carregaCodigos() {
  auto* modelo = static_cast<QStandardItemModel*>(m_dblcCodRet->model());
  // clear() also removes the header labels, so they are set again on each load.
  modelo->clear();
  modelo->setHorizontalHeaderLabels({QStringLiteral(" Cód."), QStringLiteral("Descrição"), QStringLiteral("PF"),
                                     QStringLiteral("PJ")});
  // In pick mode, or without a declaration, the list is left empty under its headers.
  if (!m_declaracao || m_selBeneficiario) return;
  GuardaEventos::executa([&] {
    for (const CodigoPesquisaBeneficiarios& c : ConsultaPesquisaBeneficiarios::Codigos(*m_declaracao, m_tipo))
      modelo->appendRow({new QStandardItem(c.codigo), new QStandardItem(c.resumo),
                         new QStandardItem(c.pf ? QStringLiteral("✓") : QString()),
                         new QStandardItem(c.pj ? QStringLiteral("✓") : QString())});
  });
  // After loading, no code is chosen and the box text is empty.
  m_dblcCodRet->setCurrentIndex(-1);
  m_dblcCodRet->setEditText(QString());
}

void TFrPesquisarTolv::carregaHistoricos() {
  PesquisaComum::CarregaHistorico(m_dbcbCpfCnpj, ConfiguracoesTolv::kPesquisasNI);
  PesquisaComum::CarregaHistorico(m_dbcbNome, ConfiguracoesTolv::kPesquisasNome);
}

void TFrPesquisarTolv::guardaHistorico() {
  PesquisaComum::GuardaHistorico(ConfiguracoesTolv::kPesquisasNI, {m_dbcbCpfCnpj});
  PesquisaComum::GuardaHistorico(ConfiguracoesTolv::kPesquisasNome, {m_dbcbNome});
}

CriterioPesquisaBeneficiarios TFrPesquisarTolv::Criterio() const {
  C c;
  c.tipo = m_tipo;
  c.selBeneficiario = m_selBeneficiario;
  c.ni = m_dbcbCpfCnpj->currentText().trimmed();
  // An index of -1, with nothing chosen, maps to the first criterion.
  c.criterioNi = C::Ni(qMax(0, m_cbCriteriosCpfCnpj->currentIndex()));
  // Unlike the CPF/CNPJ and the code, the name is not trimmed.
  c.nome = m_dbcbNome->currentText();
  c.criterioNome = C::Nome(qMax(0, m_cbCriteriosNome->currentIndex()));
  c.codigo = m_selBeneficiario ? QString() : m_dblcCodRet->currentText().trimmed();
  c.ordem = m_ordem;
  return c;
}

void TFrPesquisarTolv::habilitaPosicionar(bool habilita) {
  // In pick mode the button stays in sight, inactive.
  m_tbLocalizar->setEnabled(habilita && !m_selBeneficiario);
}

// The button's enabled state is the only record of whether positioning is possible.
bool TFrPesquisarTolv::PodePosicionar() const { return m_tbLocalizar->isEnabled(); }

bool TFrPesquisarTolv::ExecutarClick() {
  if (!m_consulta) return false;
  // A new search always starts ordered by code, whatever column was last clicked.
  m_ordem = C::PorCodigo;
  const C criterio = Criterio();
  // The grid is emptied before Executa runs, so it reads nothing from the query while the query
  // changes.
  m_modelo->Reinicia(nullptr);
  habilitaPosicionar(false);
  {
    CursorEspera espera;
    m_consulta->Executa(criterio);
    // The wait cursor covers the execution and the first batch only; later batches show their own
    // cursor.
    m_modelo->Reinicia(m_consulta.get());
  }
  // The criteria used are kept, so a later sort repeats this search even if the boxes have been
  // edited since.
  m_ultimo = criterio;
  // The history is saved even when nothing is found.
  guardaHistorico();
  if (m_modelo->rowCount() == 0) {
    ExibeMensagem(TErro::TextoMensagem(Mensagens::kNenhumRegistro), TipoMensagem::Aviso);
    return false;
  }
  habilitaPosicionar(true);
  m_grade->selectRow(0);
  return true;
}

void TFrPesquisarTolv::ordena(int coluna) {
  // A sort needs results already shown.
  if (!m_consulta || m_modelo->rowCount() == 0) return;
  static const C::Ordem kOrdens[kColunas] = {C::PorCodigo, C::PorCpfCnpj, C::PorNome, C::PorFonte, C::PorOrigem};
  if (coluna < 0 || coluna >= kColunas) return;
  // For example, clicking column 2 (kNome) reruns m_ultimo ordered PorNome and selects the first
  // row again.
  m_ultimo.ordem = m_ordem = kOrdens[coluna];
  CursorEspera espera;
  m_consulta->Executa(m_ultimo);
  m_modelo->Reinicia(m_consulta.get());
  m_grade->selectRow(0);
}

void TFrPesquisarTolv::TbLimparClick() {
  // All three text boxes are cleared; the two choice boxes keep their criteria.
  for (QComboBox* c : {m_dbcbCpfCnpj, m_dbcbNome, m_dblcCodRet}) {
    c->setCurrentIndex(-1);
    c->setEditText(QString());
  }
  // The grid is emptied before the query is closed.
  m_modelo->Reinicia(nullptr);
  if (m_consulta) m_consulta->Fecha();
  habilitaPosicionar(false);
}

void TFrPesquisarTolv::TbLocalizarClick() {
  // This does nothing in pick mode or without a callback, even when reached through Enter or a
  // double-click.
  if (!m_tbLocalizar->isEnabled() || m_selBeneficiario || !m_posiciona) return;
  const QModelIndex atual = m_grade->currentIndex();
  const LinhaPesquisaBeneficiarios* l = m_modelo->Registro(atual.isValid() ? atual.row() : -1);
  if (!l) return;
  // The row is copied, so what follows no longer reads through the model's pointer.
  const LinhaPesquisaBeneficiarios linha = *l;
  // The focused widget is remembered and given back afterwards if it still exists, is visible and
  // is enabled.
  QPointer<QWidget> ativo = QApplication::focusWidget();
  {
    CursorEspera espera;
    // The first call passes the fonteDk and the CPF/CNPJ with quadro 0. When fonteDk is above 0 a
    // second call follows. For quadros 57 and 58 it passes the itemDk with "-1"; for the others it
    // passes the fonteDk and itemDk with the row's quadro.
    m_posiciona(QString::number(linha.fonteDk), linha.CpfCnpj(), 0);
    if (linha.fonteDk > 0) {
      const int quadro = linha.Quadro();
      if (quadro == 57 || quadro == 58)
        m_posiciona(QString::number(linha.itemDk), QStringLiteral("-1"), quadro);
      else
        m_posiciona(QString::number(linha.fonteDk), QString::number(linha.itemDk), quadro);
    }
  }
  if (ativo && ativo->isVisible() && ativo->isEnabled()) ativo->setFocus(Qt::OtherFocusReason);
}

QString TFrPesquisarTolv::CpfCnpjSelecionado() const {
  const QModelIndex atual = m_grade->currentIndex();
  const LinhaPesquisaBeneficiarios* l = m_modelo->Registro(atual.isValid() ? atual.row() : -1);
  // The result is empty when no row is current.
  return l ? l->CpfCnpj() : QString();
}

int TFrPesquisarTolv::QuantidadeLinhas() const { return m_modelo->rowCount(); }

bool TFrPesquisarTolv::eventFilter(QObject* objeto, QEvent* evento) {
  // The criteria box is included here but skipped by the digit rule below, so only the CPF/CNPJ
  // box and its line edit are filtered.
  const bool caixaNumero = objeto == m_dbcbCpfCnpj || objeto == m_dbcbCpfCnpj->lineEdit() || objeto == m_cbCriteriosCpfCnpj;
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // In the grid, Enter positions on the current row and every other key passes to the grid.
    if (objeto == m_grade) {
      if (enter) {
        GuardaErros([this] { TbLocalizarClick(); });
        return true;
      }
      return false;
    }
    // Enter without Ctrl in any criteria control runs the search, so Ctrl+Enter still reaches the
    // control.
    if (enter && !(tecla->modifiers() & Qt::ControlModifier)) {
      GuardaErros([this] { ExecutarClick(); });
      return true;
    }
    // Digits only in the number box; pasting (Ctrl+V) and editing keys pass.
    if (caixaNumero && objeto != m_cbCriteriosCpfCnpj && !(tecla->modifiers() & Qt::ControlModifier)) {
      const QString texto = tecla->text();
      // Only a single printable non-digit is refused; "." or "-" is dropped, while Backspace,
      // arrows and other keys that give no printable text pass.
      if (texto.size() == 1 && texto[0].isPrint() && !texto[0].isDigit()) return true;
    }
    return false;
  }
  // Key presses returned above, so this handles only the focus changes of the CPF/CNPJ line edit.
  if (objeto == m_dbcbCpfCnpj->lineEdit()) {
    if (evento->type() == QEvent::FocusIn) {
      QString texto = m_dbcbCpfCnpj->currentText();
      // On entry the punctuation is removed, leaving only the digits to edit.
      m_dbcbCpfCnpj->setEditText(TNi::RetiraFormatacao(texto));
    } else if (evento->type() == QEvent::FocusOut) {
      const QString texto = m_dbcbCpfCnpj->currentText().trimmed();
      // On exit, 11 digits (CPF) or 14 digits (CNPJ) are formatted again; any other length stays
      // as typed.
      if (texto.size() == 11 || texto.size() == 14) m_dbcbCpfCnpj->setEditText(TNiContribuinte::FormataNi(texto));
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------

TFoPesquisar::TFoPesquisar(QWidget* principal) : QDialog(principal) {
  setObjectName(QStringLiteral("FoPesquisar"));
  setWindowTitle(QStringLiteral("Pesquisar"));
  // The dialog stays on top of the program, has a fixed size and has no help button.
  setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) &
                 ~Qt::WindowContextHelpButtonHint);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  m_frame = new TFrPesquisarTolv(this);
  l->addWidget(m_frame);
  setFixedSize(748, 467);
}

TFoPesquisar::~TFoPesquisar() = default;

QString TFoPesquisar::Titulo(int tipo) {
  switch (tipo) {
    case C::Declarante: return QStringLiteral("Pesquisar beneficiários de declarante");
    case C::Fundo: return QStringLiteral("Pesquisar beneficiários de fundo ou clube de investimento");
    case C::Processo:
      return QStringLiteral("Pesquisar beneficiários de justiça de trabalho/federal/estadual/Distrito Federal");
    default: return QStringLiteral("Pesquisar beneficiários");
  }
}

// The new type is set before Inicializa so that the columns and codes follow it. The dialog is
// then centred horizontally on the parent with its bottom 12 pixels above the parent's bottom. For
// example, with the parent at x 100 and 1000 wide and the dialog 760 wide, the dialog's left is
// 100 + 120 = 220.
void TFoPesquisar::Prepara(TTolv* declaracao, int tipo, TFrPesquisarTolv::Posiciona posiciona) {
  setWindowTitle(Titulo(tipo));
  m_frame->SetTipo(tipo);
  m_frame->Inicializa(declaracao, std::move(posiciona));
  if (QWidget* p = parentWidget()) {
    const QRect r = p->frameGeometry();
    move(r.left() + (r.width() - frameGeometry().width()) / 2, r.bottom() - 12 - frameGeometry().height());
  }
}

// Null while no search window exists.
TFoPesquisar* TFoPesquisar::Instancia() { return g_janela; }

// One window is reused: it is created on first use and deleted when it closes. exec() blocks until
// the window closes.
void TFoPesquisar::ExecutaPesquisar(TTolv* declaracao, int tipo, TFrPesquisarTolv::Posiciona posiciona,
                                    QWidget* principal) {
  if (!g_janela) {
    g_janela = new TFoPesquisar(principal);
    g_janela->setAttribute(Qt::WA_DeleteOnClose);
  }
  g_janela->Prepara(declaracao, tipo, std::move(posiciona));
  g_janela->setWindowState(Qt::WindowNoState);
  g_janela->exec();
}

// It never refuses: an open window is closed, and true is returned either way.
bool TFoPesquisar::PedeFechamento() {
  if (g_janela) g_janela->Fecha();
  return true;
}

void TFoPesquisar::Fecha() {
  // closeEvent calls Finaliza again; that second call finds no query left to confirm.
  m_frame->Finaliza();
  close();
}

// Every close through closeEvent confirms the query and empties the grid before the window goes.
void TFoPesquisar::closeEvent(QCloseEvent* evento) {
  m_frame->Finaliza();
  evento->accept();
  QDialog::closeEvent(evento);
}
