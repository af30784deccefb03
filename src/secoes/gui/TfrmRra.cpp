/*
 * Edits the accumulated-income items of one declaration, one item at a time, for the page type
 * given at construction. The constructor builds the widgets and connects them. Inicializa binds
 * the page to a declaration: it creates the working item m_rra, which associa binds to the edits
 * and the grid, and m_copia, a snapshot that guardaCopia takes and Desfaz restores. Each
 * navigation, include, search or exit first runs preparaAcao, which confirms the focused control
 * and then calls Salva to validate and store through the DAO. Only after that does the DAO load
 * another record into the same m_rra, and MostraItem refreshes the illness box, the date, the
 * grid, the counter and the snapshot. The flags m_salvando, m_naSaida and m_indoAoCampo stop the
 * focus tracker's exit callbacks from starting a second save while one is running.
 */
#include "secoes/gui/TfrmRra.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "controles/ConstrutorPagina.h"
#include "controles/ControleDados.h"
#include "controles/ExibicaoErros.h"
#include "controles/GuardaErros.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvEdit.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/gui/GuardaEventos.h"
#include "secoes/gui/GlifosRra.h"
#include "secoes/TRraTipoFactory.h"
#include "secoes/gui/TTolvGridRra.h"
#include "secoes/gui/TfrmPesquisarRra.h"
#include "secoes/TzuqRra.h"
#include "secoes/TzuqRraDAO.h"

namespace {

constexpr int kAlturaMolestia = 35;
// The lawyer name limit is 60 when the lawyer's number is a CPF and 150 otherwise; the edit is
// created with the larger limit.
constexpr int kLimiteNomePessoa = 60;
constexpr int kLimiteNomeEmpresa = 150;
// Fixed code: it is the only item of the disabled combo and the second argument of the delete
// confirmation.
const QString kCodigoReceita = QStringLiteral("1889");
// kSemLaudo is the stored text for "no report date", and kDataVazia is the same day as a QDate.
// The date box uses that day as its minimum and shows it blank.
const QString kSemLaudo = QStringLiteral("30/12/1899");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QDate kDataVazia(1899, 12, 30);
// Base colour of the date box: white while it is enabled, the read-only background while it is
// disabled.
constexpr QRgb kFundoSomenteLeitura = ConstrutorPagina::kSomenteLeitura;
constexpr QRgb kBranco = qRgb(0xFF, 0xFF, 0xFF);

// Every programmatic setFocus checks this first. A null, hidden, disabled or no-focus widget
// returns false, so a hidden illness panel or a disabled date box is skipped.
bool podeFocar(const QWidget* w) {
  return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// Returns true at the first of months 1 to 12 whose illness amount is not zero.
bool temValorMolestia(TzuqRra& rra) {
  for (int mes = 1; mes <= 12; ++mes)
    if (!rra.GetValores().GetMolestia(mes).GetValorMonetario().ehZero()) return true;
  return false;
}

// The number of a tax number alone, without its name.
bool numeroModificado(const TContribuinte& c) { return c.TNiContribuinte::GetModificado(); }

// Border and interior colours shared by every framed box of the page.
QColor corMoldura() { return PaletaTolv::cor(PaletaTolv::kMoldura); }
QColor corCaixa() { return PaletaTolv::cor(PaletaTolv::kCaixa); }

// A tool button of the page's bars: no tab stop, so Tab walks the fields only.
TTolvButton* botao(const char* nome, QWidget* pai, GlifosRra::Glifo glifo, const QString& dica) {
  auto* b = new TTolvButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->SetGlyph(GlifosRra::desenha(glifo));
  b->setToolTip(dica);
  b->SetTabStop(false);
  // Every bar button has the same fixed 26 by 24 size.
  b->setFixedSize(26, 24);
  return b;
}

}  // namespace

// m_tipo picks the object name and the title: 1 gives the declarant's-beneficiary page, and any
// other value gives the court page.
TfrmRra::TfrmRra(uint8_t tipo, QWidget* pai) : TPaginaDeclaracao(pai), m_tipo(tipo) {
  setObjectName(tipo == 1 ? QStringLiteral("frmRraDeclarante") : QStringLiteral("frmRraJustica"));
  m_titulo = tipo == 1 ? QStringLiteral("Beneficiário do declarante - Rendimentos recebidos acumuladamente")
                       : QStringLiteral("Justiça - Rendimentos recebidos acumuladamente");
  // By default the search opens TfrmPesquisarRra. The QPointer makes a selection that arrives
  // after this page is destroyed do nothing. A selection calls Posicionar with "-1", which
  // controleDoCampo maps to the CPF edit.
  m_abrePesquisa = [](TfrmRra& editor, int modo) {
    QPointer<TfrmRra> p(&editor);
    TfrmPesquisarRra::Executa(
        modo,
        [p](const QString& id) {
          if (p) p->Posicionar(id, QStringLiteral("-1"));
        },
        editor.window());
  };
  // Runs after m_titulo is set, because the title label is created from it.
  criaControles();
}

TfrmRra::~TfrmRra() {
  // The edits and the grid let go of the item before it goes.
  associa(false);
}

// Stacks the title, the identification panel, the button bar and the grid. The grid gets stretch
// 1, so it takes all extra height.
void TfrmRra::criaControles() {
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  setFont(PaletaTolv::arial(8));
  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);

  m_pnlTitulo = new QLabel(m_titulo, this);
  m_pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
  m_pnlTitulo->setFont(PaletaTolv::arial(11));
  PaletaTolv::pinta(m_pnlTitulo, PaletaTolv::kFundo, PaletaTolv::kDescricaoPagina);
  m_pnlTitulo->setIndent(6);
  m_pnlTitulo->setFixedHeight(26);
  principal->addWidget(m_pnlTitulo);

  m_pnlBeneficiario = new QWidget(this);
  m_pnlBeneficiario->setObjectName(QStringLiteral("pnlBeneficiario"));
  PaletaTolv::pinta(m_pnlBeneficiario, PaletaTolv::kFundo);
  auto* ident = new QVBoxLayout(m_pnlBeneficiario);
  ident->setContentsMargins(6, 0, 6, 4);
  ident->setSpacing(2);
  principal->addWidget(m_pnlBeneficiario);

  criaBeneficiario(ident);
  criaProcesso(ident);
  criaAdvogado(ident);
  criaMolestia(ident);
  criaBarra(principal);

  m_grade = new TTolvGridRra(this);
  m_grade->setObjectName(QStringLiteral("TolvGridRra1"));
  // The illness column starts disabled; habilitaMolestia turns it on only while the item is marked
  // "S".
  m_grade->SetHabilitarMolestia(false);
  auto* lGrade = new QHBoxLayout;
  lGrade->setContentsMargins(6, 0, 6, 6);
  lGrade->addWidget(m_grade);
  principal->addLayout(lGrade, 1);

  // Explicit Tab chain from the CPF edit through the date box to the grid. The bar buttons have no
  // tab stop, so they stay out of it.
  setTabOrder(m_edtCpf, m_edtNome);
  setTabOrder(m_edtNome, m_edtNatureza);
  setTabOrder(m_edtNatureza, m_edtProcesso);
  setTabOrder(m_edtProcesso, m_edtNiAdvogado);
  setTabOrder(m_edtNiAdvogado, m_edtNomeAdvogado);
  setTabOrder(m_edtNomeAdvogado, m_chkMolestia);
  setTabOrder(m_chkMolestia, m_cmbData);
  setTabOrder(m_cmbData, m_grade);

  // The process section is created with empty texts and gets its wording here, once m_tipo is
  // known.
  m_lblIdentificacaoProcesso->setText(m_tipo == 1 ? QStringLiteral("Identificação do processo/requerimento")
                                                  : QStringLiteral("Identificação do processo"));
  m_lblNrProcesso->setText(m_tipo == 1 ? QStringLiteral("Número do processo/requerimento")
                                       : QStringLiteral("Número do processo"));

  ligaEventos();
  registraFoco();
  // These run before any item exists (m_rra is null). The date box is therefore disabled and the
  // navigation, delete and search buttons start off until Inicializa.
  habilitaMolestia();
  AtualizaBotoes();
}

// Builds a three-row grid in one frame: CPF, name and position counter; the fixed code and its
// description; the nature of the income. Column 2 stretches.
void TfrmRra::criaBeneficiario(QVBoxLayout* ident) {
  using ConstrutorPagina::edit;
  using ConstrutorPagina::rotulo;
  using ConstrutorPagina::secao;
  using ConstrutorPagina::somenteLeitura;
  ident->addWidget(secao(QStringLiteral("  Identificação do beneficiário"), m_pnlBeneficiario));
  auto* fBenef = new MolduraTolv(corMoldura(), corCaixa(), m_pnlBeneficiario);
  auto* gBenef = new QGridLayout;
  gBenef->setHorizontalSpacing(6);
  gBenef->setVerticalSpacing(4);
  fBenef->layoutInterno(5)->addLayout(gBenef);
  gBenef->addWidget(rotulo(QStringLiteral("CPF"), fBenef), 0, 0);
  // Digits only, at most 11 characters.
  m_edtCpf = edit("edtCpfBeneficiario", fBenef, TTipoDeDado::ApenasNumeros, 11);
  m_edtCpf->setFixedWidth(100);
  gBenef->addWidget(m_edtCpf, 0, 1);
  auto* nomeLinha = new QHBoxLayout;
  nomeLinha->setSpacing(6);
  nomeLinha->addWidget(rotulo(QStringLiteral("Nome"), fBenef));
  m_edtNome = edit("edtNomeBeneficiario", fBenef, TTipoDeDado::AlfaNumerico, 60);
  nomeLinha->addWidget(m_edtNome, 1);
  m_lblContador = rotulo(QStringLiteral("1/1"), fBenef, "lblContadorBeneficiario");
  m_lblContador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The counter is sized for "999999/999999", so changing positions never shifts the name edit.
  m_lblContador->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("999999/999999")) + 4);
  nomeLinha->addWidget(m_lblContador);
  gBenef->addLayout(nomeLinha, 0, 2);

  gBenef->addWidget(rotulo(QStringLiteral("Código de receita"), fBenef), 1, 0);
  auto* cmbCodigo = new QComboBox(fBenef);
  cmbCodigo->setObjectName(QStringLiteral("cmbCodReceita"));
  cmbCodigo->addItem(kCodigoReceita);
  // The code cannot be chosen: the combo holds the single constant and is disabled.
  cmbCodigo->setEnabled(false);
  cmbCodigo->setFixedWidth(100);
  cmbCodigo->setToolTip(QStringLiteral("Código de receita.  Para descrição completa consulte a ajuda."));
  somenteLeitura(cmbCodigo);
  gBenef->addWidget(cmbCodigo, 1, 1);
  auto* descricaoLinha = new QHBoxLayout;
  descricaoLinha->setSpacing(6);
  descricaoLinha->addWidget(rotulo(QStringLiteral("Descrição"), fBenef));
  auto* descricao = new QLineEdit(QStringLiteral("Rendimentos recebidos acumuladamente"), fBenef);
  descricao->setObjectName(QStringLiteral("edtDescricaoCodReceita"));
  descricao->setReadOnly(true);
  // Read-only and NoFocus, so neither Tab nor podeFocar ever lands on the description.
  descricao->setFocusPolicy(Qt::NoFocus);
  somenteLeitura(descricao);
  descricaoLinha->addWidget(descricao, 1);
  gBenef->addLayout(descricaoLinha, 1, 2);

  auto* natureza = rotulo(QStringLiteral("Natureza do rendimento recebido acumuladamente"), fBenef);
  natureza->setWordWrap(true);
  gBenef->addWidget(natureza, 2, 0, 1, 2);
  m_edtNatureza = edit("edtNaturezaRra", fBenef, TTipoDeDado::AlfaNumerico, 50);
  gBenef->addWidget(m_edtNatureza, 2, 2);
  gBenef->setColumnStretch(2, 1);
  ident->addWidget(fBenef);
}

void TfrmRra::criaProcesso(QVBoxLayout* ident) {
  using ConstrutorPagina::edit;
  using ConstrutorPagina::rotulo;
  using ConstrutorPagina::secao;
  // The label text is filled in by criaControles according to the page type.
  m_lblIdentificacaoProcesso = secao(QString(), m_pnlBeneficiario, "lblIdentificacaoProcesso");
  ident->addWidget(m_lblIdentificacaoProcesso);
  auto* fProcesso = new MolduraTolv(corMoldura(), corCaixa(), m_pnlBeneficiario);
  auto* lProcesso = new QHBoxLayout;
  lProcesso->setSpacing(6);
  fProcesso->layoutInterno(5)->addLayout(lProcesso);
  m_lblNrProcesso = rotulo(QString(), fProcesso, "lblNrProcesso");
  lProcesso->addWidget(m_lblNrProcesso);
  // At most 20 characters of process number.
  m_edtProcesso = edit("edtNrProcesso", fProcesso, TTipoDeDado::AlfaNumerico, 20);
  m_edtProcesso->setFixedWidth(180);
  lProcesso->addWidget(m_edtProcesso);
  lProcesso->addStretch(1);
  ident->addWidget(fProcesso);
}

void TfrmRra::criaAdvogado(QVBoxLayout* ident) {
  using ConstrutorPagina::edit;
  using ConstrutorPagina::rotulo;
  using ConstrutorPagina::secao;
  ident->addWidget(secao(QStringLiteral("Identificação do advogado/escritório de advocacia"), m_pnlBeneficiario));
  auto* fAdvogado = new MolduraTolv(corMoldura(), corCaixa(), m_pnlBeneficiario);
  auto* lAdvogado = new QHBoxLayout;
  lAdvogado->setSpacing(6);
  fAdvogado->layoutInterno(5)->addLayout(lAdvogado);
  lAdvogado->addWidget(rotulo(QStringLiteral("CPF/CNPJ"), fAdvogado));
  // The lawyer number accepts up to 14 digits, for either a CPF or a CNPJ.
  m_edtNiAdvogado = edit("edtNIAdvogado", fAdvogado, TTipoDeDado::ApenasNumeros, 14);
  m_edtNiAdvogado->setFixedWidth(125);
  lAdvogado->addWidget(m_edtNiAdvogado);
  lAdvogado->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial"), fAdvogado));
  // Starts with the company limit; the lawyer name's focus callback in registraFoco narrows it to
  // 60 for a CPF.
  m_edtNomeAdvogado = edit("edtNomeAdvogado", fAdvogado, TTipoDeDado::AlfaNumerico, kLimiteNomeEmpresa);
  lAdvogado->addWidget(m_edtNomeAdvogado, 1);
  // AtualizaBotoes enables both lawyer buttons only while the lawyer number has digits.
  m_btnExcluiAdvogado = botao("btnExcluiAdvogado", fAdvogado, GlifosRra::Glifo::Exclui,
                              QStringLiteral("Exclui o advogado do processo atual"));
  m_btnDesfazAdvogado = botao("btnDesfazAdvogado", fAdvogado, GlifosRra::Glifo::Desfaz,
                              QStringLiteral("Desfaz as últimas alterações no campo advogado do processo"));
  lAdvogado->addWidget(m_btnExcluiAdvogado);
  lAdvogado->addWidget(m_btnDesfazAdvogado);
  ident->addWidget(fAdvogado);
}

// Inicializa hides this panel when the declarant is a person.
void TfrmRra::criaMolestia(QVBoxLayout* ident) {
  using ConstrutorPagina::rotulo;
  auto* fMolestia = new MolduraTolv(corMoldura(), corCaixa(), m_pnlBeneficiario);
  m_pnlMolestia = fMolestia;
  m_pnlMolestia->setObjectName(QStringLiteral("pnlMolestia"));
  auto* lMolestia = new QHBoxLayout;
  lMolestia->setSpacing(6);
  fMolestia->layoutInterno(4)->addLayout(lMolestia);
  m_chkMolestia = new QCheckBox(QStringLiteral("Beneficiário é portador de moléstia grave atestada por laudo médico"), fMolestia);
  m_chkMolestia->setObjectName(QStringLiteral("chkMolestia"));
  m_chkMolestia->setFont(PaletaTolv::arial(8));
  lMolestia->addWidget(m_chkMolestia);
  lMolestia->addStretch(1);
  m_lblData = rotulo(QStringLiteral("Data atribuída pelo laudo"), fMolestia, "lblDataMolestia");
  lMolestia->addWidget(m_lblData);
  // A QDateEdit cannot be empty. The minimum kDataVazia is shown as the blank special text, and
  // that minimum serves as the empty state.
  m_cmbData = new QDateEdit(fMolestia);
  m_cmbData->setObjectName(QStringLiteral("cmbDataMolestia"));
  m_cmbData->setDisplayFormat(kFormatoData);
  m_cmbData->setCalendarPopup(true);
  m_cmbData->setMinimumDate(kDataVazia);
  m_cmbData->setSpecialValueText(QStringLiteral(" "));
  m_cmbData->setDate(kDataVazia);
  m_cmbData->setFixedWidth(105);
  // The calendar filter catches its Show event so an empty box opens on January. The box filter
  // handles Enter and Delete.
  m_cmbData->calendarWidget()->installEventFilter(this);
  m_cmbData->installEventFilter(this);
  // Marks a user edit. Programmatic setDate calls elsewhere block signals, so aoSairData writes to
  // the item only after the user changed the date.
  connect(m_cmbData, &QDateEdit::dateChanged, this, [this] { m_dataAlterada = true; });
  lMolestia->addWidget(m_cmbData);
  ident->addWidget(fMolestia);
}

// Groups the search button, the four navigation buttons and the include/delete/undo buttons, with
// 8-pixel gaps between the groups.
void TfrmRra::criaBarra(QVBoxLayout* principal) {
  m_pnlControle = new QWidget(this);
  m_pnlControle->setObjectName(QStringLiteral("pnlControleRra"));
  PaletaTolv::pinta(m_pnlControle, PaletaTolv::kFundo);
  auto* controle = new QHBoxLayout(m_pnlControle);
  controle->setContentsMargins(6, 0, 6, 4);
  controle->setSpacing(2);
  using G = GlifosRra::Glifo;
  m_btnPesquisa = botao("btnPesquisaBeneficiario", m_pnlControle, G::Pesquisar, QStringLiteral("Pesquisar beneficiário"));
  m_btnPrimeiro = botao("btnPrimeiroBeneficiarioAtivo", m_pnlControle, G::Primeiro, QStringLiteral("Primeiro beneficiário"));
  m_btnAnterior = botao("btnAnteriorBeneficiarioAtivo", m_pnlControle, G::Anterior, QStringLiteral("Beneficiário anterior"));
  m_btnProximo = botao("btnProximoBeneficiarioAtivo", m_pnlControle, G::Proximo, QStringLiteral("Próximo beneficiário"));
  m_btnUltimo = botao("btnUltimoBeneficiarioAtivo", m_pnlControle, G::Ultimo, QStringLiteral("Último beneficiário"));
  m_btnInclui = botao("btnIncluiBeneficiario", m_pnlControle, G::Inclui, QStringLiteral("Inclui beneficiário"));
  m_btnExclui = botao("btnExcluiBeneficiario", m_pnlControle, G::Exclui, QStringLiteral("Exclui beneficiário"));
  m_btnDesfaz = botao("btnDesfazBeneficiario", m_pnlControle, G::Desfaz,
                      QStringLiteral("Desfaz as últimas alterações do beneficiáro"));
  controle->addWidget(m_btnPesquisa);
  controle->addSpacing(8);
  for (TTolvButton* b : {m_btnPrimeiro, m_btnAnterior, m_btnProximo, m_btnUltimo}) controle->addWidget(b);
  controle->addSpacing(8);
  for (TTolvButton* b : {m_btnInclui, m_btnExclui, m_btnDesfaz}) controle->addWidget(b);
  controle->addStretch(1);
  principal->addWidget(m_pnlControle);
}

void TfrmRra::ligaEventos() {
  // Enter moves on, Shift+Enter back.
  for (TTolvEdit* e : {m_edtCpf, m_edtNome, m_edtNatureza, m_edtProcesso, m_edtNiAdvogado, m_edtNomeAdvogado}) {
    // Posting a synthetic Tab or Backtab to the edit lets Qt's own focus chain move focus. The tab
    // order from criaControles therefore decides the next field.
    connect(e, &TTolvCustomEdit::OnPressEnter, this, [e] {
      const bool volta = QApplication::keyboardModifiers() & Qt::ShiftModifier;
      QApplication::postEvent(e, new QKeyEvent(QEvent::KeyPress, volta ? Qt::Key_Backtab : Qt::Key_Tab,
                                               volta ? Qt::ShiftModifier : Qt::NoModifier));
    });
  }
  // Enter on the checkbox is redirected by eventFilter to the date box or the grid.
  m_chkMolestia->installEventFilter(this);

  // Each button click runs its member function wrapped in GuardaErros.
  const auto acao = [this](TTolvButton* b, void (TfrmRra::*f)()) {
    connect(b, &QAbstractButton::clicked, this, [this, f] { GuardaErros([this, f] { (this->*f)(); }); });
  };
  acao(m_btnPesquisa, &TfrmRra::Pesquisa);
  acao(m_btnPrimeiro, &TfrmRra::Primeiro);
  acao(m_btnAnterior, &TfrmRra::Anterior);
  acao(m_btnProximo, &TfrmRra::Proximo);
  acao(m_btnUltimo, &TfrmRra::Ultimo);
  acao(m_btnInclui, &TfrmRra::Inclui);
  acao(m_btnExclui, &TfrmRra::Exclui);
  acao(m_btnDesfaz, &TfrmRra::Desfaz);
  acao(m_btnExcluiAdvogado, &TfrmRra::ExcluiAdvogado);
  acao(m_btnDesfazAdvogado, &TfrmRra::DesfazAdvogado);
  // toggled also fires on setChecked. mostraMolestia and the refusal path in aoMarcarMolestia
  // block the checkbox's signals so their own changes do not come back here.
  connect(m_chkMolestia, &QCheckBox::toggled, this,
          [this](bool marcado) { GuardaErros([this, marcado] { aoMarcarMolestia(marcado); }); });
}

void TfrmRra::registraFoco() {
  TRastreadorFoco& rastreador = TRastreadorFoco::instancia();
  // Leaving the identification panel or the grid goes through saiDaEdicao, so the item is saved or
  // its error shown. The result is returned to the tracker.
  rastreador.registra(m_pnlBeneficiario, [this](QWidget*) { return saiDaEdicao(); });
  rastreador.registra(m_grade, [this](QWidget*) { return saiDaEdicao(); });
  // The CPF and lawyer-number callbacks fill in a name for a newly typed number; the lawyer one
  // also refreshes the lawyer buttons.
  rastreador.registra(m_edtCpf, [this](QWidget*) {
    GuardaErros([this] { buscaNome(false); });
    return true;
  });
  rastreador.registra(m_edtNiAdvogado, [this](QWidget*) {
    GuardaErros([this] {
      buscaNome(true);
      AtualizaBotoes();
    });
    return true;
  });
  rastreador.registra(
      m_edtNomeAdvogado,
      [this](QWidget*) {
        AtualizaBotoes();
        return true;
      },
      [this](QWidget*) {
        // pessoa is true only when an item exists and the lawyer's number is a CPF, which gives 60
        // characters; otherwise the limit is 150.
        const bool pessoa = m_rra && m_rra->GetAdvogado().GetTipo() == kNiCpf;
        m_edtNomeAdvogado->SetLimiteTexto(pessoa ? kLimiteNomePessoa : kLimiteNomeEmpresa);
      });
  rastreador.registra(m_cmbData, [this](QWidget*) {
    GuardaErros([this] { aoSairData(); });
    return true;
  });
}

// With false, or with no item, every edit and the grid get null and no longer point into the item.
// Finaliza and the destructor call this before the item is released.
void TfrmRra::associa(bool associar) {
  TzuqRra* rra = associar ? m_rra.get() : nullptr;
  m_edtCpf->AssociaDado(rra ? &rra->GetBeneficiario() : nullptr);
  m_edtNome->AssociaDado(rra ? &rra->GetBeneficiario().GetNome() : nullptr);
  m_edtNatureza->AssociaDado(rra ? &rra->GetNatureza() : nullptr);
  m_edtProcesso->AssociaDado(rra ? &rra->GetProcesso() : nullptr);
  m_edtNiAdvogado->AssociaDado(rra ? &rra->GetAdvogado() : nullptr);
  m_edtNomeAdvogado->AssociaDado(rra ? &rra->GetAdvogado().GetNome() : nullptr);
  m_grade->SetRra(rra);
}

void TfrmRra::Inicializa(const TContextoPagina& contexto) {
  // A context without a declaration leaves the page as it was.
  if (contexto.declaracao) Inicializa(*contexto.declaracao);
}

void TfrmRra::Inicializa(TTolv& declaracao) {
  // Finaliza first unbinds and drops any previous item, so no edit ever points into a freed item.
  Finaliza();
  m_declaracao = &declaracao;
  m_dao = &TzuqRraDAO::DaDeclaracao(declaracao);
  m_rra = TRraTipoFactory::CriaRra(declaracao, m_tipo);
  m_copia = std::make_unique<TzuqRra>(&declaracao, m_tipo);
  // The process number is optional only on the type 1 page.
  m_rra->GetProcesso().SetOpcional(m_tipo == 1);
  // A person declarant pays no pension for a serious illness through this page.
  const bool pessoa = declaracao.GetContribuinte().GetTipo() == kNiCpf;
  m_pnlMolestia->setVisible(!pessoa);
  bool ano = false;
  // The calendar year is parsed from text. A numeric year caps the date box at 31 December of that
  // year; a non-numeric text caps it at 31/12/7999.
  const int anoCalendario = declaracao.GetAnoCalendario().toInt(&ano);
  m_cmbData->setMaximumDate(ano ? QDate(anoCalendario, 12, 31) : QDate(7999, 12, 31));
  associa(true);
  m_valido = true;
  // Shows the new, empty item and takes its snapshot.
  MostraItem();
}

// Clears the looked-up numbers along with the counters and flags, so a number typed after the next
// Inicializa is looked up again.
void TfrmRra::Finaliza() {
  associa(false);
  m_rra.reset();
  m_copia.reset();
  m_dao = nullptr;
  m_declaracao = nullptr;
  m_valido = true;
  m_total = m_posicao = 0;
  m_salvando = m_indoAoCampo = m_naSaida = false;
  m_niBuscado.clear();
  m_niAdvogadoBuscado.clear();
  m_lblContador->setText(QStringLiteral("1/1"));
}

void TfrmRra::MostraFicha(int codigo) {
  // The page activates only for the code that matches its own type, 150 for type 1 and 450
  // otherwise.
  if (codigo == (m_tipo == 1 ? 150 : 450)) Ativa();
}

// Without an item nothing happens. Otherwise the CPF edit takes focus if it can, and the counter
// and buttons are refreshed.
void TfrmRra::Ativa() {
  if (!m_rra) return;
  if (podeFocar(m_edtCpf)) m_edtCpf->setFocus(Qt::OtherFocusReason);
  AtualizaContador();
}

void TfrmRra::DefineTitulo(const QString& titulo) {
  // An empty title is ignored, and the current one stays.
  if (titulo.isEmpty()) return;
  m_titulo = titulo;
  atualizaTitulo();
}

void TfrmRra::atualizaTitulo() { m_pnlTitulo->setText(m_titulo); }

bool TfrmRra::PodeSair() {
  // With no item anything may leave. Otherwise the focused control must accept its text and the
  // item must save; false keeps the user on the page.
  if (!m_rra) return true;
  return confirmaFoco() && Salva();
}

// The third argument is not used.
void TfrmRra::Posiciona(const QString& dono, const QString& objeto, int) { Posicionar(dono, objeto); }

bool TfrmRra::Posicionar(const QString& id, const QString& campo) {
  if (!m_rra) return false;
  // What the item shown holds is saved, or the go-to waits for it.
  if (!preparaAcao()) return false;
  // An empty id only moves the focus, and the shown item stays.
  if (!id.isEmpty()) {
    // The previous item is cleared before the record with this id is loaded into the same object.
    m_rra->Limpar();
    m_rra->SetId(id.toInt());
    {
      CursorEspera espera;
      m_dao->Busca(*m_rra);
    }
    // A key of the other kind is not this page's to show.
    if (m_rra->GetTipo() != m_tipo) {
      m_rra->Limpar();
      m_rra->SetTipo(m_tipo);
      m_rra->GetProcesso().SetOpcional(m_tipo == 1);
      // With the flags zeroed, the blank item counts as untouched, so Salva skips it.
      zeraModificados();
    }
    MostraItem();
  }
  // An empty field or "-1" goes to the CPF edit.
  FocaCampo(campo);
  return true;
}

void TfrmRra::Recarrega() {
  if (!m_rra) return;
  // A new item (id 0) has nothing stored to reload. The grid is refreshed in either case.
  if (m_rra->GetId() != 0) {
    CursorEspera espera;
    m_dao->Busca(*m_rra);
    MostraItem();
  }
  // The months after a new event month are locked now.
  m_grade->Modelo().Atualiza();
}

// Requires a new item (id 0) with every text field empty. An illness flag that is empty or "N" and
// a report date that is empty or kSemLaudo also count as empty, since unticking and clearing write
// those values.
bool TfrmRra::identificacaoVazia() const {
  const QString molestia = m_rra->GetInMolestia().GetValor();
  const QString laudo = m_rra->GetDataLaudo().GetValor();
  return m_rra->GetId() == 0 && m_rra->GetBeneficiario().GetNiDigitos().isEmpty() &&
         m_rra->GetBeneficiario().GetNome().GetValor().isEmpty() && m_rra->GetNatureza().GetValor().isEmpty() &&
         m_rra->GetProcesso().GetValor().isEmpty() && m_rra->GetAdvogado().GetNiDigitos().isEmpty() &&
         m_rra->GetAdvogado().GetNome().GetValor().isEmpty() && (molestia.isEmpty() || molestia == u"N") &&
         (laudo.isEmpty() || laudo == kSemLaudo);
}

// Covers only the identification fields; Salva checks the month values' own modified flag
// separately.
bool TfrmRra::identificacaoModificada() const {
  return m_rra->GetBeneficiario().GetModificado() || m_rra->GetNatureza().GetModificado() ||
         m_rra->GetProcesso().GetModificado() || m_rra->GetAdvogado().GetModificado() ||
         m_rra->GetInMolestia().GetModificado() || m_rra->GetDataLaudo().GetModificado();
}

// Returns true when there is nothing to store or the store succeeds, and false only when Valida
// refuses.
bool TfrmRra::Salva() {
  if (!m_rra || m_salvando) return true;
  // An untouched new item is not stored. One that holds month values is checked like any other,
  // so that the values are never dropped without a word.
  if (identificacaoVazia() && m_rra->GetValores().EstaVazio()) {
    zeraModificados();
    m_valido = true;
    return true;
  }
  if (!identificacaoModificada() && !m_rra->GetValores().GetModificado()) {
    m_valido = true;
    return true;
  }
  // While m_salvando is set, saiDaEdicao and hideEvent return without saving again. Fim clears the
  // flag on every way out of this function, including an exception, since its destructor runs
  // during unwinding.
  m_salvando = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{m_salvando};
  if (!Valida()) return false;
  const TzuqRra& r = *m_rra;
  // The duplicate lookup runs only when a number, the nature or the process changed. A duplicate
  // is only a warning, and the save goes on.
  if ((numeroModificado(r.GetBeneficiario()) || r.GetNatureza().GetModificado() || r.GetProcesso().GetModificado() ||
       numeroModificado(r.GetAdvogado())) &&
      m_dao->JaExiste(r))
    ExibeMensagem(TErro::FormataMensagem(Mensagens::kRegistroEquivalente, r.GetBeneficiario().GetNiFormatado() +
                                                                   QStringLiteral(" - ") +
                                                                   r.GetBeneficiario().GetNome().GetValor()),
                  TipoMensagem::Aviso);
  // The snapshot and counter follow the store, so Desfaz returns to what was stored and a new item
  // gets its real position.
  m_dao->Salva(*m_rra);
  guardaCopia();
  AtualizaContador();
  return true;
}

// Only errors of type 1 block the save, and the first one found is the one reported.
bool TfrmRra::Valida() {
  TErros erros(false);
  m_rra->VerificaItem(erros);
  const TErro* primeiro = nullptr;
  for (int i = 0; i < erros.GetQuantidade() && !primeiro; ++i)
    if (erros.GetErro(i).Tipo() == 1) primeiro = &erros.GetErro(i);
  if (!primeiro) {
    m_valido = true;
    return true;
  }
  // On refusal the page is marked invalid, the field named by the error gets focus, the message is
  // shown and EdicaoRecusada is emitted.
  m_valido = false;
  const TErro erro(primeiro->Codigo(), primeiro->Argumentos());
  FocaCampo(primeiro->QuemEh());
  MostraErro(erro);
  emit EdicaoRecusada();
  return false;
}

void TfrmRra::mostraMolestia() {
  // Blocking the checkbox's signals keeps setChecked from calling aoMarcarMolestia back.
  QSignalBlocker bloqueio(m_chkMolestia);
  const bool molestia = m_rra && m_rra->GetInMolestia().GetValor() == u"S";
  m_chkMolestia->setChecked(molestia);
  QDate data = kDataVazia;
  if (molestia) {
    const QString laudo = m_rra->GetDataLaudo().GetValor();
    // An empty or kSemLaudo report date, or text that does not parse as dd/MM/yyyy, shows the
    // blank box.
    if (!laudo.isEmpty() && laudo != kSemLaudo) data = QDate::fromString(laudo, kFormatoData);
    if (!data.isValid()) data = kDataVazia;
  } else if (m_rra) {
    // An unticked item keeps no report date.
    m_rra->GetDataLaudo().Limpa();
  }
  QSignalBlocker bloqueioData(m_cmbData);
  // A stored date beyond the box's limits is shown as it is.
  if (data > m_cmbData->maximumDate()) m_cmbData->setMaximumDate(data);
  m_cmbData->setDate(data);
  // Cleared so that a pending user edit from the previous item is not written into this one.
  m_dataAlterada = false;
}

// The date box and the grid's illness column are enabled only when the item's flag is "S".
// Otherwise the box is reset to empty with signals blocked; the item's own date is handled by
// mostraMolestia.
void TfrmRra::habilitaMolestia() {
  const bool molestia = m_rra && m_rra->GetInMolestia().GetValor() == u"S";
  m_cmbData->setEnabled(molestia);
  m_cmbData->setFocusPolicy(molestia ? Qt::StrongFocus : Qt::NoFocus);
  QPalette p = m_cmbData->palette();
  p.setColor(QPalette::Base, PaletaTolv::cor(molestia ? kBranco : kFundoSomenteLeitura));
  m_cmbData->setPalette(p);
  if (!molestia) {
    QSignalBlocker bloqueio(m_cmbData);
    m_cmbData->setDate(kDataVazia);
    m_dataAlterada = false;
  }
  m_grade->SetHabilitarMolestia(molestia);
  // Repaints the grid so the column's enabled look changes at once.
  m_grade->viewport()->update();
}

void TfrmRra::MostraItem() {
  // The box is filled before it is enabled. guardaCopia runs last, so the snapshot matches what is
  // on screen.
  mostraMolestia();
  habilitaMolestia();
  m_grade->Modelo().Atualiza();
  AtualizaContador();
  atualizaTitulo();
  guardaCopia();
}

// Returns the counter label's text, such as "2/3".
QString TfrmRra::Contador() const { return m_lblContador->text(); }

void TfrmRra::AtualizaContador() {
  if (!m_rra) return;
  // Example with 3 stored records: the stored item at position 2 shows "2/3", and a new item shows
  // "4/4". With none stored the label is "1/1" and m_posicao is 0.
  m_total = m_dao->QuantidadeRegistros(*m_rra);
  if (m_total == 0) {
    m_posicao = 0;
    m_lblContador->setText(QStringLiteral("1/1"));
  } else if (m_rra->GetId() > 0) {
    m_posicao = m_dao->PosicaoAtual(*m_rra);
    m_lblContador->setText(QStringLiteral("%1/%2").arg(m_posicao).arg(m_total));
  } else {
    m_total = m_posicao = m_total + 1;
    m_lblContador->setText(QStringLiteral("%1/%2").arg(m_posicao).arg(m_total));
  }
  AtualizaBotoes();
}

// The navigation buttons follow the position: on the first record first and previous are off, on
// the last record next and last are off, and in the middle all four are on. The final block then
// lets delete be on only for a stored item and turns search on for one.
void TfrmRra::AtualizaBotoes() {
  const int id = m_rra ? m_rra->GetId() : 0;
  const auto move = [this](bool primeiro, bool anterior, bool proximo, bool ultimo) {
    m_btnPrimeiro->setEnabled(primeiro);
    m_btnAnterior->setEnabled(anterior);
    m_btnProximo->setEnabled(proximo);
    m_btnUltimo->setEnabled(ultimo);
  };
  // Example: a new item after 3 stored records is position 4 of 4. It falls to the last branch,
  // where first and previous are on and next and last off; delete is then turned off because id is
  // 0.
  if (!m_rra || m_total == 0) {
    m_btnExclui->setEnabled(false);
    m_btnPesquisa->setEnabled(false);
    move(false, false, false, false);
  } else if (m_total == 1 && id == 0) {
    m_btnExclui->setEnabled(true);
    move(true, true, false, false);
  } else if (m_total == 1) {
    m_btnExclui->setEnabled(true);
    move(false, false, false, false);
  } else if (m_posicao == 1) {
    m_btnExclui->setEnabled(true);
    m_btnPesquisa->setEnabled(true);
    move(false, false, true, true);
  } else if (m_posicao > 0 && m_posicao < m_total) {
    m_btnExclui->setEnabled(true);
    move(true, true, true, true);
  } else {
    m_btnExclui->setEnabled(true);
    move(true, true, false, false);
  }
  // The lawyer buttons depend only on the lawyer number having digits.
  const bool advogado = m_rra && !m_rra->GetAdvogado().GetNiDigitos().isEmpty();
  m_btnExcluiAdvogado->setEnabled(advogado);
  m_btnDesfazAdvogado->setEnabled(advogado);
  if (id == 0) {
    m_btnExclui->setEnabled(false);
  } else {
    m_btnExclui->setEnabled(true);
    m_btnPesquisa->setEnabled(true);
  }
}

void TfrmRra::guardaCopia() {
  if (!m_rra || !m_copia) return;
  // The shown numbers count as looked up, so buscaNome does not overwrite a loaded name.
  m_niBuscado = m_rra->GetBeneficiario().GetNiDigitos();
  m_niAdvogadoBuscado = m_rra->GetAdvogado().GetNiDigitos();
  m_copia->Limpar();
  // For a new item the snapshot stays cleared.
  if (m_rra->GetId() <= 0) return;
  m_copia->SetId(m_rra->GetId());
  m_rra->GetBeneficiario().CopiaPara(m_copia->GetBeneficiario());
  m_copia->GetNatureza().CarregaValor(m_rra->GetNatureza().GetValor());
  m_copia->SetTipo(m_rra->GetTipo());
  m_copia->GetProcesso().SetOpcional(m_rra->GetProcesso().GetOpcional());
  m_copia->GetProcesso().CarregaValor(m_rra->GetProcesso().GetValor());
  // The lawyer is copied only when it exists; otherwise the cleared snapshot's lawyer stays empty.
  if (!m_rra->GetAdvogado().GetNiDigitos().isEmpty()) m_rra->GetAdvogado().CopiaPara(m_copia->GetAdvogado());
  m_copia->GetInMolestia().SetValor(m_rra->GetInMolestia().GetValor());
  m_copia->GetDataLaudo().SetValor(m_rra->GetDataLaudo().GetValor());
}

// Clears all seven modified flags, so both of Salva's checks see an untouched item.
void TfrmRra::zeraModificados() {
  if (!m_rra) return;
  m_rra->GetBeneficiario().SetModificado(false);
  m_rra->GetNatureza().SetModificado(false);
  m_rra->GetProcesso().SetModificado(false);
  m_rra->GetAdvogado().SetModificado(false);
  m_rra->GetInMolestia().SetModificado(false);
  m_rra->GetDataLaudo().SetModificado(false);
  m_rra->GetValores().SetModificado(false);
}

// Maps a field name from an error or a go-to onto its control. An unknown name returns null, which
// podeFocar rejects, so FocaCampo then does nothing.
QWidget* TfrmRra::controleDoCampo(const QString& campo) const {
  if (campo.isEmpty() || campo == u"-1" || campo == u"cpfBeneficiario") return m_edtCpf;
  if (campo == u"nomeBeneficiario") return m_edtNome;
  if (campo == u"natureza") return m_edtNatureza;
  if (campo == u"processo") return m_edtProcesso;
  if (campo == u"niAdvogado") return m_edtNiAdvogado;
  if (campo == u"nomeAdvogado") return m_edtNomeAdvogado;
  if (campo == u"data") return m_cmbData;
  if (campo == u"valores") return m_grade;
  return nullptr;
}

void TfrmRra::FocaCampo(const QString& campo) {
  QWidget* controle = controleDoCampo(campo);
  if (!podeFocar(controle)) return;
  if (!m_naSaida) {
    controle->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Inside an exit handler the focus goes back where it was first; the field follows, and the
  // way there saves nothing.
  QTimer::singleShot(0, this, [this, alvo = QPointer<QWidget>(controle)] {
    if (!alvo || !podeFocar(alvo)) return;
    // While m_indoAoCampo is set, saiDaEdicao returns true without saving, so moving to the error
    // field does not trigger another save.
    m_indoAoCampo = true;
    alvo->setFocus(Qt::OtherFocusReason);
    m_indoAoCampo = false;
  });
}

bool TfrmRra::confirmaFoco() {
  QWidget* foco = window()->focusWidget();
  // Focus outside this page leaves nothing to confirm.
  if (!foco || !isAncestorOf(foco)) return true;
  if (foco == m_cmbData) {
    // The date box accepts any date: a pending user edit is written to the item, and the result is
    // always true.
    aoSairData();
    return true;
  }
  // A text refused a moment ago is still there: it is checked again, not passed over.
  if (auto* edit = qobject_cast<TTolvCustomEdit*>(foco); edit && edit->Rejeitado()) edit->setModified(true);
  // The focused control must accept its text before the item is saved.
  return ConfirmaControleDados(foco);
}

bool TfrmRra::preparaAcao() {
  // Same as PodeSair, except that with no item the action is refused.
  if (!m_rra) return false;
  return confirmaFoco() && Salva();
}

bool TfrmRra::saiDaEdicao() {
  if (!m_rra || m_indoAoCampo || m_salvando) return true;
  // salvo stays false unless Salva returns true inside GuardaErros. m_naSaida, set around the
  // call, makes a FocaCampo from Valida wait until the exit is over.
  bool salvo = false;
  m_naSaida = true;
  GuardaErros([this, &salvo] { salvo = Salva(); });
  m_naSaida = false;
  return salvo;
}

void TfrmRra::moveDepois(const std::function<void()>& busca) {
  {
    // The wait cursor stays only while the DAO loads; then the item is shown and the CPF edit
    // takes focus.
    CursorEspera espera;
    busca();
  }
  MostraItem();
  FocaCampo(QStringLiteral("cpfBeneficiario"));
}

void TfrmRra::Primeiro() {
  if (!preparaAcao()) return;
  moveDepois([this] { m_dao->BuscaPrimeiro(*m_rra); });
}

void TfrmRra::Anterior() {
  if (!preparaAcao()) return;
  moveDepois([this] {
    // From a new item, "previous" means the last stored record.
    if (m_rra->GetId() <= 0)
      m_dao->BuscaUltimo(*m_rra);
    else
      m_dao->BuscaAnterior(*m_rra);
  });
}

void TfrmRra::Proximo() {
  if (!preparaAcao()) return;
  moveDepois([this] { m_dao->BuscaProximo(*m_rra); });
}

void TfrmRra::Ultimo() {
  if (!preparaAcao()) return;
  moveDepois([this] { m_dao->BuscaUltimo(*m_rra); });
}

void TfrmRra::Inclui() {
  if (!preparaAcao()) return;
  // After the current item is saved, it is cleared into a new one; with the flags zeroed it counts
  // as untouched, and the counter shows total plus one.
  m_rra->Limpar();
  zeraModificados();
  MostraItem();
  FocaCampo(QStringLiteral("cpfBeneficiario"));
}

void TfrmRra::Exclui() {
  // A new item has nothing to delete.
  if (!m_rra || m_rra->GetId() == 0) return;
  // The confirmation arguments are the formatted CPF and the fixed code, separated by ';'.
  const QString argumentos = m_rra->GetBeneficiario().GetNiFormatado() + u';' + kCodigoReceita;
  if (MostraTextoErro(TErro::FormataMensagem(Mensagens::kConfirmaExclusaoBeneficiario, argumentos),
                      TipoMensagem::Confirmacao) != ResultadoMensagem::Sim)
    return;
  m_dao->Exclui(*m_rra);
  // After deletion the item is cleared and untouched, so moveDepois can load the last remaining
  // record without a save.
  m_rra->Limpar();
  zeraModificados();
  m_valido = true;
  moveDepois([this] { m_dao->BuscaUltimo(*m_rra); });
}

void TfrmRra::Desfaz() {
  if (!m_rra) return;
  // A new item is discarded: with its flags zeroed, the save step inside Ultimo finds nothing
  // modified, and the last stored record is shown.
  if (m_rra->GetId() == 0) {
    m_rra->Limpar();
    zeraModificados();
    Ultimo();
    FocaCampo(QStringLiteral("cpfBeneficiario"));
    return;
  }
  // Only the identification fields come back from the snapshot; the month values are not restored
  // here.
  if (identificacaoModificada()) {
    m_copia->GetBeneficiario().CopiaPara(m_rra->GetBeneficiario());
    m_rra->GetNatureza().CarregaValor(m_copia->GetNatureza().GetValor());
    m_rra->GetProcesso().CarregaValor(m_copia->GetProcesso().GetValor());
    // A lawyer in the snapshot is copied back; if the snapshot had none, any lawyer typed since
    // then is cleared.
    if (!m_copia->GetAdvogado().GetNiDigitos().isEmpty())
      m_copia->GetAdvogado().CopiaPara(m_rra->GetAdvogado());
    else if (!m_rra->GetAdvogado().GetNiDigitos().isEmpty())
      m_rra->GetAdvogado().LimpaTudo();
    m_rra->GetInMolestia().SetValor(m_copia->GetInMolestia().GetValor());
    m_rra->GetDataLaudo().SetValor(m_copia->GetDataLaudo().GetValor());
    MostraItem();
  }
  FocaCampo(QStringLiteral("cpfBeneficiario"));
}

void TfrmRra::Pesquisa() {
  if (!preparaAcao()) return;
  // Search mode 0 serves the type 1 page and mode 1 the other. The chosen id comes back through
  // the callback set in the constructor.
  if (m_abrePesquisa) m_abrePesquisa(*this, m_tipo == 1 ? 0 : 1);
}

void TfrmRra::ExcluiAdvogado() {
  if (!m_rra) return;
  TContribuinte& advogado = m_rra->GetAdvogado();
  // The confirmation shows "number - name" of the lawyer.
  const QString argumento = advogado.GetNiFormatado() + QStringLiteral(" - ") + advogado.GetNome().GetValor();
  if (MostraTextoErro(TErro::FormataMensagem(Mensagens::kConfirmaExclusaoAdvogado, argumento), TipoMensagem::Confirmacao) !=
      ResultadoMensagem::Sim)
    return;
  // Only the item changes here; the removal is stored by the next Salva.
  advogado.LimpaTudo();
  AtualizaBotoes();
}

void TfrmRra::DesfazAdvogado() {
  // Does nothing unless the lawyer was modified, then follows the same snapshot rule as Desfaz.
  if (!m_rra || !m_rra->GetAdvogado().GetModificado()) return;
  if (!m_copia->GetAdvogado().GetNiDigitos().isEmpty())
    m_copia->GetAdvogado().CopiaPara(m_rra->GetAdvogado());
  else if (!m_rra->GetAdvogado().GetNiDigitos().isEmpty())
    m_rra->GetAdvogado().LimpaTudo();
  AtualizaBotoes();
}

void TfrmRra::buscaNome(bool advogado) {
  if (!m_rra) return;
  TContribuinte& c = advogado ? m_rra->GetAdvogado() : m_rra->GetBeneficiario();
  QString& buscado = advogado ? m_niAdvogadoBuscado : m_niBuscado;
  const QString digitos = c.GetNiDigitos();
  // Only a number just typed: a name the user changed afterwards stays his.
  if (digitos.isEmpty() || !numeroModificado(c) || digitos == buscado) return;
  // The digits are recorded before the lookup, so a lookup that finds nothing is not repeated for
  // the same number.
  buscado = digitos;
  // Kind 1 is passed for a CPF and 2 otherwise. An empty result leaves whatever name is already
  // there.
  const QString nome = m_dao->BuscaNomeBeneficiario(c.GetBase(), c.GetTipo() == kNiCpf ? 1 : 2);
  if (!nome.isEmpty()) c.GetNome().SetNomeComErro(nome);
}

void TfrmRra::aoMarcarMolestia(bool marcado) {
  if (!m_rra) return;
  if (!marcado && temValorMolestia(*m_rra)) {
    // Hidden amounts would still be stored and filed: they go, once the user agrees.
    const int resposta = ExibeMensagem(
        QStringLiteral("Os valores informados na coluna \"Rend Isento Moléstia Grave\" serão excluídos. Confirma?"),
        TipoMensagem::Confirmacao);
    // On refusal the box is ticked again with its signals blocked, so this handler does not run a
    // second time.
    if (resposta != ResultadoMensagem::Sim) {
      QSignalBlocker bloqueio(m_chkMolestia);
      m_chkMolestia->setChecked(true);
      return;
    }
    // Each of the twelve months gets a default Valor.
    for (int mes = 1; mes <= 12; ++mes) m_rra->GetValores().GetMolestia(mes).SetValorMonetario(Valor());
  }
  const QString novo = marcado ? QStringLiteral("S") : QStringLiteral("N");
  // The flag is written only when it really changes. mostraMolestia then clears the report date of
  // an unticked item.
  if (m_rra->GetInMolestia().GetValor() != novo) m_rra->GetInMolestia().SetValor(novo);
  mostraMolestia();
  habilitaMolestia();
}

void TfrmRra::aoSairData() {
  // Does nothing unless the user changed the date since the item was last shown, and then consumes
  // that change.
  if (!m_rra || !m_dataAlterada) return;
  m_dataAlterada = false;
  const QDate data = m_cmbData->date();
  // A date at or below kDataVazia, such as the one Delete sets, is stored as kSemLaudo; any other
  // date is stored as dd/MM/yyyy text.
  const QString texto = data <= kDataVazia ? kSemLaudo : data.toString(kFormatoData);
  if (m_rra->GetDataLaudo().GetValor() != texto) m_rra->GetDataLaudo().SetValor(texto);
}

void TfrmRra::hideEvent(QHideEvent* evento) {
  TPaginaDeclaracao::hideEvent(evento);
  // Another page took the place (a node of the tree, a go-to from another window): what the
  // item holds is saved now, or refused with its message while the page can still be found.
  if (!evento->spontaneous() && m_rra && !m_salvando) GuardaErros([this] { PodeSair(); });
}

bool TfrmRra::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Enter on the checkbox goes to the date box when it can take focus, and to the grid
    // otherwise.
    if (enter && objeto == m_chkMolestia) {
      if (podeFocar(m_cmbData))
        m_cmbData->setFocus(Qt::TabFocusReason);
      else
        m_grade->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (enter && objeto == m_cmbData) {
      m_grade->setFocus(Qt::TabFocusReason);
      return true;
    }
    // Delete empties the box: a report without a date.
    if (objeto == m_cmbData && tecla->key() == Qt::Key_Delete) {
      m_cmbData->setDate(kDataVazia);
      return true;
    }
  } else if (evento->type() == QEvent::Show && objeto == m_cmbData->calendarWidget() && m_declaracao &&
             m_cmbData->date() == kDataVazia) {
    // An empty box opens its calendar on January of the calendar year.
    bool ok = false;
    const int ano = m_declaracao->GetAnoCalendario().toInt(&ok);
    // A year that does not parse leaves the calendar on its own page.
    if (ok) m_cmbData->calendarWidget()->setCurrentPage(ano, 1);
  }
  // Every event, handled or not, is still passed to the base class.
  return TPaginaDeclaracao::eventFilter(objeto, evento);
}
