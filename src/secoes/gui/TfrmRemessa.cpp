/*
 * Drives the page where the user edits beneficiaries abroad, one record per beneficiary in the
 * Remessas table of a TEdicaoRemessa, together with the grid of payment lines under the current
 * beneficiary in the Valores table. Widgets write each change straight into the record being
 * edited through Escreve and EscreveDado, except while m_carregando marks the page filling them
 * itself in MostraRegistro. The tables call back into the page before saving, after saving and
 * after moving. When focus leaves a field, the checks registered with TRastreadorFoco run; through
 * ValidaCampo they may reach the m_aoValidarCampo callback and refuse the move. Navigation,
 * search, the relation picker and the line grid all try to save the current beneficiary through
 * SaiDoPainel first, and Inicializa must run before use.
 */
#include "secoes/gui/TfrmRemessa.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controles/PaletaTolv.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvButton.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/mensagens/ZuqErro.h"
#include "plataforma/bd/Dado.h"
#include "plataforma/gui/GuardaEventos.h"
#include "secoes/CelulasRemessa.h"
#include "secoes/ConversaoRemessa.h"
#include "secoes/gui/GlifosRemessa.h"
#include "secoes/RelacoesFonteBeneficiario.h"
#include "secoes/gui/ServicosEditor.h"
#include "secoes/TEdicaoRemessa.h"
#include "secoes/gui/TGradeValoresRemessa.h"
#include "secoes/gui/TModeloValoresRemessa.h"
#include "secoes/TTabelaEditavel.h"
#include "secoes/gui/TfrmPesquisarRemessa.h"
#include "secoes/gui/TfrmRelFonteBeneficiario.h"
#include "secoes/TzuqRemessaControlador.h"

namespace {

// Set as the page's contextoAjuda property in the constructor.
constexpr int kAjuda = 2010003;
// Icon and kind codes passed to MostraMensagem: kIconeErro for refusals, kIconeAviso for TzuqErro
// warnings, and kPergunta for confirmations whose answer is compared with ResultadoMensagem::Sim.
constexpr int kIconeErro = 16;
constexpr int kIconeAviso = 48;
constexpr int kPergunta = 4 | 32;
// The highest field number FocaCampo accepts; larger numbers are ignored.
constexpr int kSemCampo = 255;
// The field number that m_mapaCampos ties to the line grid.
constexpr int kCampoGrade = 18;
// Background for the relation and NIF edits while they are disabled; when enabled they are painted
// white.
constexpr QRgb kDesabilitado = qRgb(225, 225, 225);

// Combo texts only: the item data "1" and "2" is what reaches TREM_IN_TIPO_BENEFICIARIO.
const QString kPessoaFisica = QStringLiteral("Pessoa Física");
const QString kPessoaJuridica = QStringLiteral("Pessoa Jurídica");

// A stored number shown whole: a base gets its check digits back.
QString NiExibido(const QString& armazenado) {
  const QString ni = armazenado.trimmed();
  // Example: a stored "123456789" (nine digits) is shown with CalculaDVNi's digits appended, while
  // eleven characters, or nine characters containing a letter, are shown trimmed but otherwise
  // unchanged.
  const bool base = (ni.size() == 9 || ni.size() == 12) && ConversaoRemessa::SoDigitos(ni) == ni;
  return base ? ni + TNiContribuinte::CalculaDVNi(ni) : ni;
}

// Accepts null and returns false for it. A widget must be enabled, visible and focusable all at
// once.
bool PodeFocar(const QWidget* w) {
  return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

// Does nothing when the widget cannot take focus, so callers need no checks of their own.
void Foca(QWidget* w) {
  if (PodeFocar(w)) w->setFocus(Qt::OtherFocusReason);
}

// ASCII letters and digits only, so accented letters are rejected.
bool LetraOuDigito(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QLabel* Rotulo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setFont(PaletaTolv::arial(8));
  return l;
}

// Every toolbar button is 28×24 and carries a glyph from GlifosRemessa. The name is read as
// Latin-1 and the tip as UTF-8 so that accented tips display.
TTolvButton* Botao(const char* nome, const char* dica, GlifosRemessa::Glifo glifo, QWidget* pai) {
  auto* b = new TTolvButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(QString::fromUtf8(dica));
  b->SetGlyph(GlifosRemessa::Desenha(glifo));
  b->setFixedSize(28, 24);
  return b;
}

}  // namespace

// The order matters: MontaTela creates every widget, including the line buttons and grid that
// LigaControles connects, and RegistraSaidas needs them too. The picker dialog is created once and
// kept so that its last choice survives between uses.
TfrmRemessa::TfrmRemessa(QWidget* pai, IzuqConsultasRemessa* consultas)
    : TPaginaDeclaracao(pai), m_consultas(consultas), m_edicao(std::make_unique<TEdicaoRemessa>()) {
  setObjectName(QStringLiteral("frmRemessa"));
  setProperty("contextoAjuda", kAjuda);
  setMinimumWidth(500);
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  MontaTela();
  LigaControles();
  RegistraSaidas();
  m_dialogoRelacao = new TfrmRelFonteBeneficiario(this);
  // The main window hears of refusals and of the tree node the lines belong to. The page has shown
  // its own message already: no code of the catalogue is kept.
  connect(this, &TfrmRemessa::EdicaoRecusada, this, [] { ServicosEditor::RecusaEntrada(Mensagens::kSemErro); });
  connect(this, &TfrmRemessa::SelecionaNoArvore, this, [](int codigo) { ServicosEditor::SelecionaNo(codigo); });

  TTabelaEditavel& r = m_edicao->Remessas();
  // A new record starts with both NIF-exemption flags set to "N"; RemessaVazia still treats that
  // as empty.
  r.aoAcrescentar = [&r] {
    r.DefineValor(QStringLiteral("TREM_IN_BENEF_DISPENSA_NIF"), QStringLiteral("N"));
    r.DefineValor(QStringLiteral("TREM_IN_PAIS_DISPENSA_NIF"), QStringLiteral("N"));
  };
  // These callbacks capture this, which is why the destructor clears them.
  r.antesDeGravar = [this] { return VerificaAntesDeGravar(); };
  r.aposGravar = [this] { AposGravar(); };
  r.aposRolar = [this] { AposRolar(); };
  TTabelaEditavel& v = m_edicao->Valores();
  v.antesDeGravar = [this] { return VerificaValorAntesDeGravar(); };
  v.aposGravar = [this] { AposGravarValor(); };
}

TfrmRemessa::~TfrmRemessa() {
  // The controller's handlers point into this page: it goes first.
  m_controlador.reset();
  // Clearing them means nothing the tables run while m_edicao is torn down can call back into this
  // page.
  TTabelaEditavel& r = m_edicao->Remessas();
  r.antesDeGravar = {};
  r.aposGravar = {};
  r.aposRolar = {};
  m_edicao->Valores().antesDeGravar = {};
  m_edicao->Valores().aposGravar = {};
}

// The layout ---------------------------------------------------------------------------------

QLineEdit* TfrmRemessa::NovoEdit(const char* nome, const char* coluna, int limite, Filtro filtro) {
  // Every edit made here gets a key filter entry (column, length limit, character filter) that
  // eventFilter reads, and each text change is written to its column under GuardaEventos. The
  // column pointer is kept as it is, so only string literals are passed.
  auto* e = new QLineEdit(m_painel);
  e->setObjectName(QString::fromLatin1(nome));
  e->installEventFilter(this);
  m_campos[e] = {coluna, limite, filtro};
  connect(e, &QLineEdit::textChanged, this, [this, coluna](const QString& texto) {
    GuardaEventos::executa([&] { Escreve(coluna, texto); });
  });
  return e;
}

// MontaValores must run before the tab order and the field map, because both use m_grade.
void TfrmRemessa::MontaTela() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  raiz->setSpacing(4);

  auto* titulo = new QLabel(QStringLiteral("  Rendimentos pagos a residentes ou domiciliados no exterior"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  titulo->setFont(PaletaTolv::arial(10, true));
  titulo->setAutoFillBackground(true);
  PaletaTolv::pinta(titulo, PaletaTolv::kDescricaoPagina, 0xFFFFFF);
  titulo->setMinimumHeight(24);
  raiz->addWidget(titulo);

  auto* secao = new QHBoxLayout;
  auto* identificacao = new QLabel(QStringLiteral("  Identificação do beneficiário"), this);
  identificacao->setFont(PaletaTolv::arial(9, true));
  PaletaTolv::pinta(identificacao, PaletaTolv::kFundo, PaletaTolv::kRotuloGrupo);
  m_lblContador = new QLabel(QStringLiteral("1/1"), this);
  m_lblContador->setObjectName(QStringLiteral("lblContador"));
  m_lblContador->setFont(PaletaTolv::arial(9, true));
  PaletaTolv::pinta(m_lblContador, PaletaTolv::kFundo, PaletaTolv::kRotuloGrupo);
  secao->addWidget(identificacao);
  secao->addStretch(1);
  secao->addWidget(m_lblContador);
  raiz->addLayout(secao);

  m_painel = new QFrame(this);
  m_painel->setObjectName(QStringLiteral("Panel3"));
  m_painel->setFrameShape(QFrame::StyledPanel);
  m_painel->setAutoFillBackground(true);
  PaletaTolv::pinta(m_painel, PaletaTolv::kCaixa);
  auto* g = new QGridLayout(m_painel);
  g->setContentsMargins(8, 6, 8, 6);
  g->setHorizontalSpacing(10);
  g->setVerticalSpacing(2);
  for (int c = 0; c < 3; ++c) g->setColumnStretch(c, 1);

  MontaTipoEPais(g);
  MontaNif(g);
  MontaRelacao(g);
  MontaIdentificacao(g);
  MontaEndereco(g);
  MontaBotoes(g);
  raiz->addWidget(m_painel);

  MontaValores(raiz);

  // Tab goes through the beneficiary fields in this order and ends in the line grid.
  QWidget::setTabOrder(m_tipo, m_pais);
  QWidget::setTabOrder(m_pais, m_nif);
  QWidget::setTabOrder(m_nif, m_dispensaBeneficiario);
  QWidget::setTabOrder(m_dispensaBeneficiario, m_dispensaPais);
  QWidget::setTabOrder(m_dispensaPais, m_relacao);
  QWidget::setTabOrder(m_relacao, m_ni);
  QWidget::setTabOrder(m_ni, m_nome);
  QWidget::setTabOrder(m_nome, m_logradouro);
  QWidget::setTabOrder(m_logradouro, m_numero);
  QWidget::setTabOrder(m_numero, m_complemento);
  QWidget::setTabOrder(m_complemento, m_bairro);
  QWidget::setTabOrder(m_bairro, m_cxPostal);
  QWidget::setTabOrder(m_cxPostal, m_cidade);
  QWidget::setTabOrder(m_cidade, m_estado);
  QWidget::setTabOrder(m_estado, m_telefone);
  QWidget::setTabOrder(m_telefone, m_grade);

  // The numbers are the ones RegistraSaidas passes to ValidaCampo and that MostraErro and
  // FocaCampo look up. Numbers 2 and 7 have no entry, so focusing them does nothing.
  m_mapaCampos = {{0, m_tipo},           {1, m_pais},      {3, m_nif},     {4, m_dispensaBeneficiario},
                  {5, m_dispensaPais},   {6, m_relacao},   {8, m_ni},      {9, m_nome},
                  {10, m_complemento},   {11, m_cxPostal}, {12, m_numero}, {13, m_cidade},
                  {14, m_logradouro},    {15, m_telefone}, {16, m_bairro}, {17, m_estado},
                  {kCampoGrade, m_grade}};
  // Relation starts disabled; AplicaTipo enables it only for a legal entity when the declarant is
  // a company.
  m_relacao->setEnabled(false);
  m_botaoRelacao->setEnabled(false);
}

void TfrmRemessa::MontaTipoEPais(QGridLayout* g) {
  m_tipo = new QComboBox(m_painel);
  m_tipo->setObjectName(QStringLiteral("cbbInTipoBeneficiario"));
  m_tipo->addItem(kPessoaFisica, QStringLiteral("1"));
  m_tipo->addItem(kPessoaJuridica, QStringLiteral("2"));
  // No kind is selected until a record says otherwise. Because this happens before LigaControles,
  // nothing is written.
  m_tipo->setCurrentIndex(-1);
  m_tipo->installEventFilter(this);
  // A limit of 0 means no length check. For the combos the character filter still swallows keys,
  // because it is applied before the edit is looked at.
  m_campos[m_tipo] = {"TREM_IN_TIPO_BENEFICIARIO", 0, Filtro::LetrasDigitos};
  m_pais = new QComboBox(m_painel);
  m_pais->setObjectName(QStringLiteral("cbbCdPais"));
  m_pais->setMaxVisibleItems(20);
  m_pais->setCurrentIndex(-1);
  m_pais->installEventFilter(this);
  // Countries arrive later, one at a time, through AdicionaPais.
  m_campos[m_pais] = {"TREM_CD_PAIS", 0, Filtro::Livre};
  g->addWidget(Rotulo(QStringLiteral("Beneficiário"), m_painel), 0, 0);
  g->addWidget(Rotulo(QStringLiteral("País de residência"), m_painel), 0, 1, 1, 2);
  g->addWidget(m_tipo, 1, 0);
  g->addWidget(m_pais, 1, 1, 1, 2);
}

void TfrmRemessa::MontaNif(QGridLayout* g) {
  m_blocoNif = new QGroupBox(QStringLiteral("Número de Identificação Fiscal - NIF"), m_painel);
  m_blocoNif->setObjectName(QStringLiteral("gbNif"));
  auto* nif = new QGridLayout(m_blocoNif);
  nif->setContentsMargins(8, 4, 8, 4);
  nif->setVerticalSpacing(2);
  m_nif = new QLineEdit(m_blocoNif);
  m_nif->setObjectName(QStringLiteral("edtNIF"));
  m_nif->installEventFilter(this);
  // Not built with NovoEdit, because its text change also updates the reason boxes (see
  // LigaControles).
  m_campos[m_nif] = {"TREM_NIF", 30, Filtro::LetrasDigitos};
  m_dispensaBeneficiario = new QCheckBox(QStringLiteral("Beneficiário dispensado do NIF"), m_blocoNif);
  m_dispensaBeneficiario->setObjectName(QStringLiteral("CheckBox1"));
  m_dispensaBeneficiario->installEventFilter(this);
  m_dispensaPais = new QCheckBox(QStringLiteral("País não exige NIF"), m_blocoNif);
  m_dispensaPais->setObjectName(QStringLiteral("CheckBox2"));
  m_dispensaPais->installEventFilter(this);
  nif->addWidget(Rotulo(QStringLiteral("NIF"), m_blocoNif), 0, 0);
  nif->addWidget(Rotulo(QStringLiteral("Motivo do não preenchimento"), m_blocoNif), 0, 1, 1, 2);
  nif->addWidget(m_nif, 1, 0);
  nif->addWidget(m_dispensaBeneficiario, 1, 1);
  nif->addWidget(m_dispensaPais, 1, 2);
  nif->setColumnStretch(0, 1);
  g->addWidget(m_blocoNif, 2, 0, 1, 3);
}

void TfrmRemessa::MontaRelacao(QGridLayout* g) {
  g->addWidget(Rotulo(QStringLiteral("Relação fonte pagadora/beneficiário"), m_painel), 3, 0, 1, 3);
  m_relacao = new QLineEdit(m_painel);
  m_relacao->setObjectName(QStringLiteral("cbbRelFonteBeneficiario"));
  // Read-only: the code only comes from the picker dialog, up to 3 characters.
  m_relacao->setReadOnly(true);
  m_relacao->setMaximumWidth(70);
  m_relacao->installEventFilter(this);
  m_campos[m_relacao] = {"TREM_CD_REL_FONTE_BENEFICIARIO", 3, Filtro::LetrasDigitos};
  m_botaoRelacao = new QToolButton(m_painel);
  m_botaoRelacao->setObjectName(QStringLiteral("btnRelFonteBeneficiario"));
  m_botaoRelacao->setText(QStringLiteral("..."));
  // Without focus the button is skipped by Tab, so leaving the relation edit goes straight to the
  // NI.
  m_botaoRelacao->setFocusPolicy(Qt::NoFocus);
  m_textoRelacao = new QLabel(m_painel);
  m_textoRelacao->setObjectName(QStringLiteral("wwdbedit3"));
  m_textoRelacao->setWordWrap(true);
  m_textoRelacao->setFont(PaletaTolv::arial(8));
  // Stays hidden until MostraTextoRelacao finds a description for the code.
  m_textoRelacao->hide();
  auto* relacao = new QHBoxLayout;
  relacao->setSpacing(0);
  relacao->addWidget(m_relacao);
  relacao->addWidget(m_botaoRelacao);
  relacao->addStretch(1);
  g->addLayout(relacao, 4, 0);
  g->addWidget(m_textoRelacao, 4, 1, 1, 2);
}

void TfrmRemessa::MontaIdentificacao(QGridLayout* g) {
  m_lblNi = Rotulo(QStringLiteral("CPF/CNPJ"), m_painel);
  m_lblNi->setObjectName(QStringLiteral("lblNI"));
  m_lblNome = Rotulo(QStringLiteral("Nome/Nome empresarial"), m_painel);
  m_lblNome->setObjectName(QStringLiteral("lblNome"));
  // 14 is the CNPJ length; AplicaTipo lowers it to 11 for an individual.
  m_ni = NovoEdit("edtNI", "TREM_NI", 14, Filtro::Digitos);
  m_nome = NovoEdit("edtNome", "TREM_NOME", 150, Filtro::Livre);
  g->addWidget(m_lblNi, 5, 0);
  g->addWidget(m_lblNome, 5, 1, 1, 2);
  g->addWidget(m_ni, 6, 0);
  g->addWidget(m_nome, 6, 1, 1, 2);
}

void TfrmRemessa::MontaEndereco(QGridLayout* g) {
  m_logradouro = NovoEdit("edtLogradouro", "TREM_LOGRADOURO", 60, Filtro::Livre);
  m_numero = NovoEdit("edtNumero", "TREM_NUMERO", 6, Filtro::LetrasDigitos);
  m_complemento = NovoEdit("edtComplemento", "TREM_COMPLEMENTO", 25, Filtro::Livre);
  m_bairro = NovoEdit("edtBairro", "TREM_BAIRRO", 20, Filtro::Livre);
  m_cxPostal = NovoEdit("edtCxdPostal", "TREM_CX_POSTAL", 10, Filtro::Digitos);
  m_cidade = NovoEdit("edtCidade", "TREM_CIDADE", 40, Filtro::Livre);
  m_estado = NovoEdit("edtEstado", "TREM_ESTADO", 40, Filtro::Livre);
  m_telefone = NovoEdit("edtTelefone", "TREM_TELEFONE", 15, Filtro::Digitos);
  g->addWidget(Rotulo(QStringLiteral("Logradouro"), m_painel), 7, 0, 1, 2);
  g->addWidget(Rotulo(QStringLiteral("Número"), m_painel), 7, 2);
  g->addWidget(m_logradouro, 8, 0, 1, 2);
  g->addWidget(m_numero, 8, 2);
  g->addWidget(Rotulo(QStringLiteral("Complemento"), m_painel), 9, 0);
  g->addWidget(Rotulo(QStringLiteral("Bairro/Distrito"), m_painel), 9, 1);
  g->addWidget(Rotulo(QStringLiteral("Código postal"), m_painel), 9, 2);
  g->addWidget(m_complemento, 10, 0);
  g->addWidget(m_bairro, 10, 1);
  g->addWidget(m_cxPostal, 10, 2);
  g->addWidget(Rotulo(QStringLiteral("Cidade"), m_painel), 11, 0);
  g->addWidget(Rotulo(QStringLiteral("Estado/Província"), m_painel), 11, 1);
  g->addWidget(Rotulo(QStringLiteral("Telefone"), m_painel), 11, 2);
  g->addWidget(m_cidade, 12, 0);
  g->addWidget(m_estado, 12, 1);
  g->addWidget(m_telefone, 12, 2);
}

void TfrmRemessa::MontaBotoes(QGridLayout* g) {
  auto* barra = new QFrame(m_painel);
  barra->setObjectName(QStringLiteral("pnlBotoes"));
  auto* botoes = new QHBoxLayout(barra);
  botoes->setContentsMargins(0, 6, 0, 0);
  botoes->setSpacing(2);
  using G = GlifosRemessa::Glifo;
  m_btnPrimeiro = Botao("btnBbFirst", "Primeira remessa", G::Primeiro, barra);
  m_btnPesquisar = Botao("btnPesquisar", "Pesquisar", G::Pesquisar, barra);
  m_btnAnterior = Botao("btnBbPrior", "Remessa anterior", G::Anterior, barra);
  m_btnProximo = Botao("btnBbNext", "Próxima remessa", G::Proximo, barra);
  m_btnUltimo = Botao("btnBbLast", "Última remessa", G::Ultimo, barra);
  m_btnIncluir = Botao("btnBbAdd", "Inclui remessa", G::Incluir, barra);
  m_btnExcluir = Botao("btnBbDelete", "Exclui a remessa", G::Excluir, barra);
  m_btnDesfazer = Botao("btnBbDesfazer", "Desfaz as últimas alterações da remessa", G::Desfazer, barra);
  for (TTolvButton* b : {m_btnPrimeiro, m_btnPesquisar, m_btnAnterior, m_btnProximo, m_btnUltimo, m_btnIncluir,
                         m_btnExcluir, m_btnDesfazer})
    botoes->addWidget(b);
  botoes->addStretch(1);
  g->addWidget(barra, 13, 0, 1, 3);
}

void TfrmRemessa::LigaControles() {
  // Every handler below runs through GuardaEventos::executa.
  const auto guarda = [](auto&& f) { GuardaEventos::executa(f); };
  // An index of -1 has invalid item data, whose string is empty, so the column is cleared.
  // AplicaTipo still runs while loading, even though the write is dropped.
  connect(m_tipo, &QComboBox::currentIndexChanged, this, [=, this](int indice) {
    guarda([&] {
      Escreve("TREM_IN_TIPO_BENEFICIARIO", m_tipo->itemData(indice).toString());
      AplicaTipo(Origem::Texto);
    });
  });
  connect(m_pais, &QComboBox::currentIndexChanged, this, [=, this](int indice) {
    guarda([&] {
      // An index of -1 passes an invalid QVariant, which clears the country column. Otherwise the
      // combo's int data is stored as a number.
      EscreveDado("TREM_CD_PAIS", indice < 0 ? QVariant() : m_pais->itemData(indice));
      AtualizaCaixasMotivo();
    });
  });
  // Typing a NIF unticks and disables the exemption boxes.
  connect(m_nif, &QLineEdit::textChanged, this, [=, this](const QString& texto) {
    guarda([&] {
      Escreve("TREM_NIF", texto);
      AtualizaCaixasMotivo();
    });
  });
  connect(m_dispensaBeneficiario, &QCheckBox::clicked, this,
          [=, this] { guarda([&] { ClicaMotivo(m_dispensaBeneficiario); }); });
  connect(m_dispensaPais, &QCheckBox::clicked, this, [=, this] { guarda([&] { ClicaMotivo(m_dispensaPais); }); });
  // The name is already written by NovoEdit's connection; here only the buttons that need a name
  // are refreshed.
  connect(m_nome, &QLineEdit::textChanged, this, [this] { AtualizaBotoes(); });
  connect(m_botaoRelacao, &QToolButton::clicked, this, [=, this] { guarda([&] { EscolheRelacao(); }); });

  connect(m_btnPrimeiro, &TTolvButton::clicked, this, [=, this] { guarda([&] { Primeiro(); }); });
  connect(m_btnAnterior, &TTolvButton::clicked, this, [=, this] { guarda([&] { Anterior(); }); });
  connect(m_btnProximo, &TTolvButton::clicked, this, [=, this] { guarda([&] { Proximo(); }); });
  connect(m_btnUltimo, &TTolvButton::clicked, this, [=, this] { guarda([&] { Ultimo(); }); });
  connect(m_btnIncluir, &TTolvButton::clicked, this, [=, this] { guarda([&] { Inclui(); }); });
  connect(m_btnExcluir, &TTolvButton::clicked, this, [=, this] { guarda([&] { Exclui(); }); });
  connect(m_btnDesfazer, &TTolvButton::clicked, this, [=, this] { guarda([&] { Desfaz(); }); });
  connect(m_btnPesquisar, &TTolvButton::clicked, this, [=, this] { guarda([&] { Pesquisa(); }); });
  connect(m_btnIncluiValor, &TTolvButton::clicked, this, [=, this] { guarda([&] { IncluiValor(); }); });
  connect(m_btnExcluiValor, &TTolvButton::clicked, this, [=, this] { guarda([&] { ExcluiValor(); }); });
  connect(m_btnDesfazValor, &TTolvButton::clicked, this, [=, this] { guarda([&] { DesfazValor(); }); });

  m_grade->Modelo().SetAtribuicao(
      [this](int linha, int coluna, const QString& texto) { return AtribuiValor(linha, coluna, texto); });
  m_grade->aoMudarDeLinha = [this](int linha) { return MudaDeLinha(linha); };
  m_grade->aoFimDaLinha = [this] { FimDaLinha(); };
  // Moving down past the last line adds a new line.
  m_grade->aoDescerDaUltima = [this] { IncluiValor(); };
  m_grade->aoEsc = [this] { EscNaGrade(); };
}

void TfrmRemessa::RegistraSaidas() {
  TRastreadorFoco& r = TRastreadorFoco::instancia();
  // Each leave handler returns whether focus may go on to destino; the optional second handler
  // runs on entry.
  r.registra(m_tipo, [this](QWidget* destino) {
    // The duplicate check comes first. A duplicate found while inserting jumps to the existing
    // record (Saltou), and the move goes ahead.
    if (VerificaNifExistente() == Duplicata::Recusada) return Resposta(false, destino);
    // Reset before each ValidaCampo so that a closed gate counts as a pass.
    m_campoValido = true;
    if (!ValidaCampo(0, destino)) return Resposta(false, destino);
    AplicaTipo(Origem::Saida);
    return true;
  });
  r.registra(m_pais, [this](QWidget* destino) {
    if (VerificaNifExistente() == Duplicata::Recusada) return Resposta(false, destino);
    m_campoValido = true;
    return Resposta(ValidaCampo(1, destino), destino);
  });
  r.registra(m_nif, [this](QWidget* destino) {
    // Checked even on the way into the NIF block's boxes.
    if (!m_nif->text().isEmpty() && m_aoValidarCampo) m_campoValido = m_aoValidarCampo(3);
    return Resposta(VerificaNifExistente() != Duplicata::Recusada, destino);
  });
  r.registra(m_relacao, [this](QWidget*) {
    // The description shows only for a code that RelacoesFonteBeneficiario knows.
    if (m_relacao->isEnabled()) MostraTextoRelacao(!RelacoesFonteBeneficiario::Texto(m_relacao->text()).isEmpty());
    return true;
  });
  r.registra(m_ni, [this](QWidget* destino) {
    // An empty NI is not validated and does not pull a name.
    if (m_ni->text().isEmpty()) return true;
    m_campoValido = true;
    if (!ValidaCampo(8, destino)) return Resposta(false, destino);
    // The name of the same number stored before fills an empty name; nothing typed is replaced.
    if (m_nome->text().trimmed().isEmpty()) {
      const QString nome = m_edicao->NomePorNi(m_ni->text());
      if (!nome.isEmpty()) m_nome->setText(nome);
    }
    return true;
  });
  r.registra(m_nome, [this](QWidget* destino) {
    // Validating the name is skipped while Inclui is running.
    if (!m_nome->text().isEmpty() && !m_incluindo) {
      m_campoValido = true;
      ValidaCampo(9, destino);
    }
    return true;
  });
  // Field numbers match m_mapaCampos. Their results are ignored, so these fields never hold focus.
  const std::pair<QWidget*, uint8_t> simples[] = {{m_logradouro, 14}, {m_numero, 12}, {m_complemento, 10},
                                                  {m_bairro, 16},     {m_cxPostal, 11}, {m_cidade, 13},
                                                  {m_estado, 17},     {m_telefone, 15}};
  for (const auto& [controle, numero] : simples) {
    const uint8_t n = numero;
    r.registra(controle, [this, n](QWidget* destino) {
      ValidaCampo(n, destino);
      return true;
    });
  }
  // m_naCaixaMotivo is true only while focus is inside one of the boxes, and only then does
  // ClicaMotivo complain about both being ticked.
  for (QCheckBox* caixa : {m_dispensaBeneficiario, m_dispensaPais})
    r.registra(
        caixa,
        [this](QWidget*) {
          m_naCaixaMotivo = false;
          return true;
        },
        [this](QWidget*) { m_naCaixaMotivo = true; });
  // Leaving the panel as a whole saves the beneficiary.
  r.registra(m_painel, [this](QWidget* destino) { return Resposta(SaiDoPainel(), destino); });
  r.registra(
      m_grade, [this](QWidget* destino) { return Resposta(SaiDaGrade(), destino); },
      [this](QWidget*) {
        // Entering the grid checks the beneficiary unless it is already marked as entered.
        if (!m_naGrade) EntraNaGrade();
      });
}

// Binding -------------------------------------------------------------------------------------

void TfrmRemessa::Inicializa(const TContextoPagina& contexto) {
  // Finaliza runs first so that a second declaration starts clean; the controller is built only
  // after m_edicao points at the new declaration.
  Finaliza();
  m_tolv = contexto.declaracao;
  m_edicao->Inicializa(m_tolv);
  // The latest payment date follows the declaration's event from the start, not only once the
  // grid is entered.
  m_grade->SetDataMaxima(m_edicao->DataMaxima(false));
  m_controlador = std::make_unique<TzuqRemessaControlador>(*this, m_consultas);
  // The page opens on a new beneficiary after the last.
  if (m_edicao->Conectada() && !m_edicao->Remessas().EmEdicao()) {
    m_edicao->Remessas().Ultimo();
    m_edicao->Remessas().Acrescenta();
    Exibe();
  }
  AtualizaTela();
  AtualizaTotais();
}

void TfrmRemessa::Finaliza() {
  m_controlador.reset();
  m_edicao->Fecha();
  // Nothing of one declaration stays for the next.
  const bool antes = m_carregando;
  // The combos and the display are cleared with writing suppressed; the previous flag is restored
  // afterwards.
  m_carregando = true;
  m_paises.clear();
  m_pais->clear();
  MostraRegistro();
  m_carregando = antes;
  m_grade->Sincroniza(TEdicaoRemessa::ColData);
  m_grade->MostraTotais({}, {});
  m_nifAnterior.clear();
  // Every per-record flag goes back to its idle value.
  m_posicionando = m_incluindo = m_naCaixaMotivo = m_naGrade = m_formaTributacaoRecusada = false;
  m_edicaoInvalida = false;
  m_campoValido = true;
  m_tolv = nullptr;
}

void TfrmRemessa::showEvent(QShowEvent* evento) {
  TPaginaDeclaracao::showEvent(evento);
  GuardaEventos::executa([this] {
    // Skipped while Posicionar moves the record, so showing the page mid-jump adds nothing.
    if (!m_edicao->Conectada() || m_posicionando) return;
    TTabelaEditavel& r = m_edicao->Remessas();
    if (!r.EmEdicao()) {
      r.Ultimo();
      r.Acrescenta();
      Exibe();
    }
    m_grade->AjustaColunas();
    AtualizaTela();
  });
}

void TfrmRemessa::AdicionaPais(const TzuqPais& pais) {
  // By name, so that the list reads as an atlas and typing the first letters finds a country.
  const auto depois = std::find_if(m_paises.begin(), m_paises.end(), [&pais](const TzuqPais& p) {
    return QString::localeAwareCompare(p.nome, pais.nome) > 0;
  });
  const int posicao = int(depois - m_paises.begin());
  m_paises.insert(depois, pais);
  const bool antes = m_carregando;
  // Loading suppresses writing, and resetting the index to -1 keeps the country list from ever
  // selecting a country by itself.
  m_carregando = true;
  m_pais->insertItem(posicao, pais.nome, pais.codigo);
  m_pais->setCurrentIndex(-1);
  m_carregando = antes;
}

void TfrmRemessa::PreparaInclusao() {
  if (!m_edicao->Conectada()) return;
  TTabelaEditavel& r = m_edicao->Remessas();
  // With stored records and nothing being edited, it moves to the last record before adding, so
  // the counter reads n+1.
  if (r.Quantidade() > 0 && !r.EmEdicao()) {
    r.Ultimo();
    AtualizaTela();
  }
  Inclui();
}

// The beneficiary's table ---------------------------------------------------------------------

QString TfrmRemessa::Coluna(const char* coluna) const {
  // A closed table yields empty text, so every getter and RemessaVazia read empty.
  if (!m_edicao->Remessas().Aberta()) return {};
  return m_edicao->Remessas().Texto(QString::fromLatin1(coluna));
}

void TfrmRemessa::EscreveDado(const char* coluna, const QVariant& valor) {
  // Writes are dropped while loading or when no declaration is open.
  if (m_carregando || !m_edicao->Conectada()) return;
  TTabelaEditavel& r = m_edicao->Remessas();
  // With nothing being edited and no current record (key 0), a new record is added first; if that
  // fails, the value is lost.
  if (!r.EmEdicao() && r.Chave() == 0 && !r.Acrescenta()) return;
  bd::Dado dado;
  // Empty or invalid values become a null Dado. An Int variant (country data) is stored as a
  // number and anything else as text. Example: data 105 becomes bd::Dado(105), and "" becomes
  // null.
  if (valor.isValid() && !valor.toString().isEmpty())
    dado = valor.typeId() == QMetaType::Int ? bd::Dado(valor.toInt()) : bd::Dado(valor.toString());
  r.DefineValor(QString::fromLatin1(coluna), dado);
}

void TfrmRemessa::Escreve(const char* coluna, const QString& texto) { EscreveDado(coluna, texto); }

bool TfrmRemessa::RemessaVazia() const {
  for (const char* c : {"TREM_IN_TIPO_BENEFICIARIO", "TREM_CD_PAIS", "TREM_NIF", "TREM_CD_REL_FONTE_BENEFICIARIO",
                        "TREM_NI", "TREM_NOME", "TREM_LOGRADOURO", "TREM_NUMERO", "TREM_COMPLEMENTO", "TREM_BAIRRO",
                        "TREM_CX_POSTAL", "TREM_CIDADE", "TREM_TELEFONE", "TREM_ESTADO"})
    if (!Coluna(c).trimmed().isEmpty()) return false;
  // The "N" defaults from aoAcrescentar still count as empty; only a ticked "S" does not.
  return Coluna("TREM_IN_BENEF_DISPENSA_NIF") != QStringLiteral("S") &&
         Coluna("TREM_IN_PAIS_DISPENSA_NIF") != QStringLiteral("S");
}

bool TfrmRemessa::RemessaIncompleta() const {
  // Navigation drops a new record that lacks country, kind or name instead of trying to save it.
  return Coluna("TREM_CD_PAIS").isEmpty() || Coluna("TREM_IN_TIPO_BENEFICIARIO").isEmpty() ||
         Coluna("TREM_NOME").trimmed().isEmpty();
}

void TfrmRemessa::MostraRegistro() {
  const bool antes = m_carregando;
  // Filling happens under m_carregando, so the widgets' signals do not write back. Kind "1" maps
  // to index 0, "2" to index 1, and anything else to -1. The country is parsed as an int and
  // looked up in the item data, and an unparsable or unknown country gives -1.
  m_carregando = true;
  const QString tipo = Coluna("TREM_IN_TIPO_BENEFICIARIO");
  m_tipo->setCurrentIndex(tipo == QStringLiteral("1") ? 0 : tipo == QStringLiteral("2") ? 1 : -1);
  bool ok = false;
  const int pais = Coluna("TREM_CD_PAIS").toInt(&ok);
  m_pais->setCurrentIndex(ok ? m_pais->findData(pais) : -1);
  m_nif->setText(Coluna("TREM_NIF"));
  m_dispensaBeneficiario->setChecked(Coluna("TREM_IN_BENEF_DISPENSA_NIF") == QStringLiteral("S"));
  m_dispensaPais->setChecked(Coluna("TREM_IN_PAIS_DISPENSA_NIF") == QStringLiteral("S"));
  m_relacao->setText(Coluna("TREM_CD_REL_FONTE_BENEFICIARIO").trimmed());
  m_ni->setText(NiExibido(Coluna("TREM_NI")));
  m_nome->setText(Coluna("TREM_NOME"));
  m_logradouro->setText(Coluna("TREM_LOGRADOURO"));
  m_numero->setText(Coluna("TREM_NUMERO"));
  m_complemento->setText(Coluna("TREM_COMPLEMENTO"));
  m_bairro->setText(Coluna("TREM_BAIRRO"));
  m_cxPostal->setText(Coluna("TREM_CX_POSTAL"));
  m_cidade->setText(Coluna("TREM_CIDADE"));
  m_estado->setText(Coluna("TREM_ESTADO"));
  m_telefone->setText(Coluna("TREM_TELEFONE"));
  // The boxes and the NIF field follow the values just loaded; any "N" or cleared NIF they would
  // write is dropped here.
  AtualizaCaixasMotivo();
  AtualizaNif();
  m_carregando = antes;
}

void TfrmRemessa::Exibe() {
  MostraRegistro();
  // The lines now follow the record just shown.
  m_edicao->SegueRemessa();
  m_grade->Sincroniza(TEdicaoRemessa::ColData);
  AtualizaContador();
  AtualizaBotoes();
}

void TfrmRemessa::AposRolar() {
  Exibe();
  // During Posicionar, or without a declaration, only the display is refreshed.
  if (m_posicionando || !m_tolv) return;
  AtualizaTela();
  AtualizaTotais();
  AplicaTipo(Origem::Rolagem);
}

bool TfrmRemessa::VerificaAntesDeGravar() {
  // The duplicate check must come first. Saltou means the insert was cancelled and another record
  // located, so this save is refused.
  switch (VerificaNifExistente()) {
    case Duplicata::Saltou:
    case Duplicata::Recusada:
      return false;
    case Duplicata::Nenhuma:
      break;
  }
  m_edicaoInvalida = false;
  TTabelaEditavel& r = m_edicao->Remessas();
  // Unticked boxes are written as "N" explicitly rather than left null.
  if (!m_dispensaBeneficiario->isChecked()) r.DefineValor(QStringLiteral("TREM_IN_BENEF_DISPENSA_NIF"), QStringLiteral("N"));
  if (!m_dispensaPais->isChecked()) r.DefineValor(QStringLiteral("TREM_IN_PAIS_DISPENSA_NIF"), QStringLiteral("N"));
  m_campoValido = true;
  // Field 0 goes through the gate with whatever widget currently has focus as destination.
  if (!ValidaCampo(0, QApplication::focusWidget())) {
    Foca(m_tipo);
    return false;
  }
  // Both the combo and the stored column must hold a country.
  if (m_pais->currentIndex() < 0 || Coluna("TREM_CD_PAIS").isEmpty())
    return Recusa(QStringLiteral("Informe o país de residência"), m_pais);
  const QString ni = ConversaoRemessa::SoDigitos(m_ni->text());
  const QString rotulo = RotuloNi();
  // Which check runs depends on the label set by AplicaTipo. The CNPJ branch calls ValidaCnpj even
  // on an empty number, while the CPF branch accepts an empty one.
  if (rotulo == QStringLiteral("CNPJ")) {
    if (TCnpj::ValidaCnpj(ni, false, true) != 0) return Recusa(rotulo + QStringLiteral(" inválido"), m_ni);
    // The mark follows the kind the label names, the number given or not.
    r.DefineValor(QStringLiteral("TREM_IN_PF_PJ"), QStringLiteral("2"));
    // The relation is required only when the declarant is itself a company.
    if (Coluna("TREM_CD_REL_FONTE_BENEFICIARIO").trimmed().isEmpty() && DeclaranteEmpresa())
      return Recusa(QStringLiteral("Informe a relação fonte pagadora/beneficiário"), m_relacao);
  } else if (rotulo == QStringLiteral("CPF")) {
    if (!ni.isEmpty() && TCpf::ValidaCpf(ni, true) != 0) return Recusa(QStringLiteral("CPF inválido"), m_ni);
    r.DefineValor(QStringLiteral("TREM_IN_PF_PJ"), QStringLiteral("1"));
  }
  if (m_nome->text().trimmed().isEmpty())
    return Recusa(rotulo == QStringLiteral("CNPJ") ? QStringLiteral("Informe o nome empresarial")
                                                  : QStringLiteral("Informe o nome"),
                  m_nome);
  m_campoValido = true;
  // The name passes the field 9 check last, after the local rules.
  if (!ValidaCampo(9, QApplication::focusWidget())) {
    Foca(m_nome);
    return false;
  }
  return true;
}

void TfrmRemessa::AposGravar() {
  // The transaction is committed before the editor is told the entry is accepted and the display,
  // lines and totals are refreshed.
  m_edicao->Confirma();
  ServicosEditor::AceitaEntrada();
  AtualizaContador();
  MostraRegistro();
  m_edicao->SegueRemessa();
  m_grade->Sincroniza();
  AtualizaBotoes();
  AtualizaTotais();
}

bool TfrmRemessa::GravaRemessa() { return m_edicao->Remessas().Grava(); }

// Rules of the page ---------------------------------------------------------------------------

bool TfrmRemessa::Resposta(bool aceita, QWidget* destino) {
  // Example: leaving the country for the NIF with a refused country, Recusa has focused m_pais,
  // which differs from m_nif, so true is returned and the tracker leaves focus where the refusal
  // put it; if focus is still on destino, the move is blocked.
  if (aceita) return true;
  // The refusal put the focus on the field at fault: that move stands.
  return QApplication::focusWidget() != destino;
}

bool TfrmRemessa::PassaPortao(QWidget* destino) const {
  // With no callback nothing is validated; with no destination (for example when a save is
  // checked) it always is. The four navigation buttons that act without saving are let through
  // unchecked.
  if (!m_aoValidarCampo) return false;
  if (!destino) return true;
  if (destino == m_btnPesquisar || destino == m_btnDesfazer || destino == m_btnAnterior || destino == m_btnPrimeiro)
    return false;
  const QWidget* pai = destino->parentWidget();
  if (!pai) return true;
  const QWidget* avo = pai->parentWidget();
  if (!avo) return false;
  // Fields that lie on the beneficiary panel itself, and the lines' area.
  return avo->objectName().contains(QStringLiteral("Remessa")) ||
         avo->objectName() == QStringLiteral("pgcBeneficiarioValores");
}

bool TfrmRemessa::ValidaCampo(uint8_t numero, QWidget* destino) {
  // A closed gate returns the previous m_campoValido, which callers set to true first.
  if (PassaPortao(destino)) m_campoValido = m_aoValidarCampo(numero);
  return m_campoValido;
}

bool TfrmRemessa::DeclaranteEmpresa() const {
  // False when no declaration is open.
  return m_tolv && m_tolv->GetContribuinte().GetTipo() == kNiCnpj;
}

// The label, not the combo, is what the save and grid checks read as the beneficiary's kind.
QString TfrmRemessa::RotuloNi() const { return m_lblNi->text(); }

void TfrmRemessa::MostraTextoRelacao(bool mostra) {
  // An unknown or empty code gives empty text, which hides the label.
  const QString texto = mostra ? RelacoesFonteBeneficiario::Texto(m_relacao->text().trimmed()) : QString();
  m_textoRelacao->setText(texto);
  m_textoRelacao->setVisible(!texto.isEmpty());
}

// Origem::Texto means the user changed the kind, Saida means focus left the field or navigation
// happened, and Rolagem means the record changed. The NI limit, the labels and relation
// availability follow the kind every time. The name limit changes only on Texto, and the grid's
// code filter changes only on the other two.
void TfrmRemessa::AplicaTipo(Origem origem) {
  const int tipo = m_tipo->currentIndex();
  const bool empresa = DeclaranteEmpresa();
  const auto relacao = [this](bool habilitada) {
    for (QWidget* w : {static_cast<QWidget*>(m_relacao), static_cast<QWidget*>(m_botaoRelacao)})
      w->setEnabled(habilitada);
    PaletaTolv::pinta(m_relacao, habilitada ? 0xFFFFFF : kDesabilitado);
  };
  if (tipo == 0) {
    m_lblNi->setText(QStringLiteral("CPF"));
    m_lblNome->setText(QStringLiteral("Nome"));
    m_campos[m_ni].limite = 11;
    if (origem == Origem::Texto) m_campos[m_nome].limite = 60;
    relacao(false);
    MostraTextoRelacao(false);
    // A relation code is cleared from the record only when the user switches to an individual
    // while editing; loading or scrolling leaves stored data alone.
    if (origem == Origem::Texto && !m_carregando && m_edicao->Remessas().EmEdicao() &&
        !Coluna("TREM_CD_REL_FONTE_BENEFICIARIO").isEmpty()) {
      m_relacao->clear();
      Escreve("TREM_CD_REL_FONTE_BENEFICIARIO", QString());
    }
    if (origem != Origem::Texto) m_grade->FiltraCodigos(QStringLiteral("F"));
  } else if (tipo == 1) {
    m_lblNi->setText(QStringLiteral("CNPJ"));
    m_lblNome->setText(QStringLiteral("Nome empresarial"));
    m_campos[m_ni].limite = 14;
    if (origem == Origem::Texto) m_campos[m_nome].limite = 150;
    relacao(empresa);
    if (empresa) {
      // Re-placing the dialog on its own current code keeps its row.
      if (origem == Origem::Saida) m_dialogoRelacao->Posiciona(m_dialogoRelacao->GetCodigo());
      MostraTextoRelacao(true);
    } else {
      MostraTextoRelacao(false);
    }
    if (origem != Origem::Texto) m_grade->FiltraCodigos(QStringLiteral("J"));
  } else {
    m_lblNi->setText(QStringLiteral("CPF/CNPJ"));
    m_lblNome->setText(QStringLiteral("Nome/Nome empresarial"));
    m_campos[m_nome].limite = 150;
    relacao(false);
    // With no kind, the description is hidden only after a record change.
    if (origem == Origem::Rolagem) MostraTextoRelacao(false);
    if (origem != Origem::Texto) m_grade->FiltraCodigos(QString());
  }
}

TfrmRemessa::Duplicata TfrmRemessa::VerificaNifExistente() {
  TTabelaEditavel& r = m_edicao->Remessas();
  // Only a record being edited that has a NIF, a kind and a numeric country is checked;
  // ChaveComMesmoNif returning 0 means no other record matches.
  if (!m_edicao->Conectada() || !r.EmEdicao()) return Duplicata::Nenhuma;
  const QString nif = Coluna("TREM_NIF");
  const QString tipo = Coluna("TREM_IN_TIPO_BENEFICIARIO");
  bool ok = false;
  const int pais = Coluna("TREM_CD_PAIS").toInt(&ok);
  if (nif.isEmpty() || tipo.isEmpty() || !ok) return Duplicata::Nenhuma;
  const int chave = m_edicao->ChaveComMesmoNif(nif, pais, tipo);
  if (chave == 0) return Duplicata::Nenhuma;
  if (r.Inserindo()) {
    // The beneficiary exists: the page shows it instead of a duplicate.
    m_posicionando = true;
    r.Cancela();
    r.Localiza(chave);
    m_posicionando = false;
    AtualizaTela();
    AtualizaTotais();
    AplicaTipo(Origem::Rolagem);
    return Duplicata::Saltou;
  }
  // A stored record matching itself is no duplicate.
  if (chave == r.Chave()) return Duplicata::Nenhuma;
  Foca(m_nif);
  ExibeMensagem(QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"), TipoMensagem::Erro);
  // Putting back m_nifAnterior goes through textChanged and writes the old NIF back to the column.
  m_nif->setText(m_nifAnterior);
  m_edicaoInvalida = true;
  emit EdicaoRecusada();
  return Duplicata::Recusada;
}

bool TfrmRemessa::ValidaMotivoNif() {
  const bool motivo = m_dispensaBeneficiario->isChecked() || m_dispensaPais->isChecked();
  const bool temNif = !m_nif->text().isEmpty();
  const QString mensagem = TEdicaoRemessa::RecusaMotivoNif(motivo, temNif);
  if (mensagem.isEmpty()) return true;
  // A ticked reason disables the NIF, so focus goes to the first box instead.
  return Recusa(mensagem, PodeFocar(m_nif) ? static_cast<QWidget*>(m_nif) : m_dispensaBeneficiario);
}

void TfrmRemessa::AtualizaNif() {
  const bool motivo = m_dispensaBeneficiario->isChecked() || m_dispensaPais->isChecked();
  // Clearing the NIF fires textChanged, which writes an empty NIF unless loading.
  if (motivo && !m_nif->text().isEmpty()) m_nif->clear();
  m_nif->setEnabled(!motivo);
  PaletaTolv::pinta(m_nif, motivo ? kDesabilitado : 0xFFFFFF);
}

void TfrmRemessa::AtualizaCaixasMotivo() {
  const bool temNif = !m_nif->text().isEmpty();
  // While the NIF has text both boxes are disabled, and any ticked box is unticked with "N"
  // written.
  for (QCheckBox* caixa : {m_dispensaBeneficiario, m_dispensaPais}) {
    if (temNif && caixa->isChecked()) {
      caixa->setChecked(false);
      Escreve(caixa == m_dispensaBeneficiario ? "TREM_IN_BENEF_DISPENSA_NIF" : "TREM_IN_PAIS_DISPENSA_NIF",
              QStringLiteral("N"));
    }
    caixa->setEnabled(!temNif);
  }
}

void TfrmRemessa::ClicaMotivo(QCheckBox* caixa) {
  // Ticking both is refused only while focus is inside the boxes, and the box just clicked is
  // unticked again; both flags are then written from the boxes' state.
  if (m_naCaixaMotivo && m_dispensaBeneficiario->isChecked() && m_dispensaPais->isChecked()) {
    MostraMensagem(QStringLiteral("Selecione apenas um dos motivos do não preenchimento do NIF"),
                   QStringLiteral("Motivo do não preenchimento do NIF"), kIconeErro);
    caixa->setChecked(false);
  }
  Escreve("TREM_IN_BENEF_DISPENSA_NIF", m_dispensaBeneficiario->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  Escreve("TREM_IN_PAIS_DISPENSA_NIF", m_dispensaPais->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  AtualizaNif();
}

void TfrmRemessa::AtualizaTela() {
  AtualizaContador();
  AtualizaBotoes();
  // The stored NIF becomes the value restored after a duplicate or an undo.
  m_nifAnterior = Coluna("TREM_NIF");
  AtualizaNif();
}

QString TfrmRemessa::Contador() const { return m_lblContador->text(); }

TfrmPesquisarRemessa* TfrmRemessa::UltimaPesquisa() const { return m_pesquisa; }

void TfrmRemessa::AtualizaContador() {
  const TTabelaEditavel& r = m_edicao->Remessas();
  const int n = r.Quantidade();
  const int k = r.Posicao();
  // Example: with no current position and 0 records it shows "1/1"; at position 2 of 5 it shows
  // "2/5", or "2/6" while inserting.
  if (k < 1)
    m_lblContador->setText(QStringLiteral("%1/%1").arg(n + 1));
  else
    m_lblContador->setText(QStringLiteral("%1/%2").arg(k).arg(r.Inserindo() ? n + 1 : n));
}

void TfrmRemessa::AtualizaBotoes() {
  const TTabelaEditavel& r = m_edicao->Remessas();
  const int n = r.Quantidade();
  const int k = r.Posicao();
  const bool inserindo = r.Inserindo();
  bool primeiro = false, anterior = false, proximo = false, ultimo = false;
  // Example with 3 records: position 1 enables next and last, position 2 enables all four, and
  // position 3 or inserting enables first and prior. A single record enables first and prior only
  // while a new one is being inserted.
  if (n < 2) {
    primeiro = anterior = n == 1 && inserindo;
  } else if (k == 1) {
    proximo = ultimo = true;
  } else if (k == n || inserindo) {
    primeiro = anterior = true;
  } else {
    primeiro = anterior = proximo = ultimo = true;
  }
  m_btnPrimeiro->setEnabled(primeiro);
  m_btnAnterior->setEnabled(anterior);
  m_btnProximo->setEnabled(proximo);
  m_btnUltimo->setEnabled(ultimo);
  m_btnPesquisar->setEnabled(n > 0);
  // Deleting a beneficiary and adding or undoing lines all need a name.
  const bool comNome = !m_nome->text().trimmed().isEmpty();
  m_btnExcluir->setEnabled(comNome);
  m_btnIncluiValor->setEnabled(comNome);
  m_btnDesfazValor->setEnabled(comNome);
  m_btnExcluiValor->setEnabled(m_edicao->Valores().Aberta() && m_edicao->Valores().Quantidade() > 0);
}

void TfrmRemessa::FocaCampo(int numero) {
  // Numbers outside 0..255 or missing from the map are ignored; -1 from a search leaves focus
  // where it is.
  if (numero < 0 || numero > kSemCampo) return;
  const auto achado = m_mapaCampos.find(numero);
  if (achado != m_mapaCampos.end()) Foca(achado->second);
}

bool TfrmRemessa::Recusa(const QString& mensagem, QWidget* foco) {
  // Always returns false, so checks can return it directly.
  MostraMensagem(mensagem, QStringLiteral("Erro"), kIconeErro);
  Foca(foco);
  m_edicaoInvalida = true;
  emit EdicaoRecusada();
  return false;
}

// The view's getters --------------------------------------------------------------------------

QString TfrmRemessa::GetBairro() const { return Coluna("TREM_BAIRRO"); }
QString TfrmRemessa::GetCdPais() const { return Coluna("TREM_CD_PAIS"); }
QString TfrmRemessa::GetCidade() const { return Coluna("TREM_CIDADE"); }
QString TfrmRemessa::GetComplemento() const { return Coluna("TREM_COMPLEMENTO"); }
QString TfrmRemessa::GetCxPostal() const { return Coluna("TREM_CX_POSTAL"); }
// 0 when the table is closed.
int TfrmRemessa::GetId() const { return m_edicao->Remessas().Aberta() ? m_edicao->Remessas().Chave() : 0; }
QString TfrmRemessa::GetCdRelFonteBeneficiario() const { return Coluna("TREM_CD_REL_FONTE_BENEFICIARIO"); }
QString TfrmRemessa::GetInTipoBeneficiario() const { return Coluna("TREM_IN_TIPO_BENEFICIARIO"); }
QString TfrmRemessa::GetLogradouro() const { return Coluna("TREM_LOGRADOURO"); }
QString TfrmRemessa::GetNif() const { return Coluna("TREM_NIF"); }
QString TfrmRemessa::GetInBenefDispensaNif() const { return Coluna("TREM_IN_BENEF_DISPENSA_NIF"); }
QString TfrmRemessa::GetInPaisDispensaNif() const { return Coluna("TREM_IN_PAIS_DISPENSA_NIF"); }
QString TfrmRemessa::GetNumero() const { return Coluna("TREM_NUMERO"); }
QString TfrmRemessa::GetNi() const { return m_ni->text(); }
QString TfrmRemessa::GetNome() const { return Coluna("TREM_NOME"); }
QString TfrmRemessa::GetTelefone() const { return Coluna("TREM_TELEFONE"); }
QString TfrmRemessa::GetEstado() const { return Coluna("TREM_ESTADO"); }

void TfrmRemessa::SetId(int id) {
  // The id is stored only while a record is being edited.
  if (m_edicao->Remessas().EmEdicao()) m_edicao->Remessas().DefineValor(QStringLiteral("TREM_ID"), id);
}

void TfrmRemessa::FocaTipoBeneficiario() { Foca(m_tipo); }

void TfrmRemessa::FocaPrimeiroCampo() {
  // Once a kind is chosen, focus starts at the CPF/CNPJ.
  if (!m_tipo->currentText().isEmpty()) {
    Foca(m_ni);
  } else {
    Foca(m_tipo);
  }
}

void TfrmRemessa::MostraErroValores(const TzuqErro& erro) {
  // A nonzero type is shown as a warning and 0 as an error.
  if (erro.Tipo() != 0)
    MostraMensagem(erro.Mensagem(), QStringLiteral("Aviso"), kIconeAviso);
  else
    MostraMensagem(erro.Mensagem(), QStringLiteral("Erro"), kIconeErro);
}

void TfrmRemessa::MostraErro(const TzuqErro& erro) {
  MostraErroValores(erro);
  // Only errors on fields 0 and 1 move the focus.
  if (erro.NumeroCampo() == 0 || erro.NumeroCampo() == 1) FocaCampo(erro.NumeroCampo());
}

// The container's side ------------------------------------------------------------------------

void TfrmRemessa::MostraFicha(int codigo) {
  if (codigo == 600) {
    FocaTipoBeneficiario();
    update();
  } else if (codigo == 601) {
    FocaPrimeiroCampo();
    if (m_controlador) m_controlador->SelecionaNo(601);
  } else if (codigo == 602) {
    if (m_controlador) m_controlador->SelecionaNo(602);
  }
}

void TfrmRemessa::Posiciona(const QString& dono, const QString& objeto, int secao) {
  if (m_controlador) m_controlador->Posicionar(dono, QString::number(secao), objeto);
}

bool TfrmRemessa::PodeSair() {
  // Pending line work comes first: a blank line is dropped and any other line must save. A new,
  // empty beneficiary may be left unsaved.
  if (!m_edicao->Conectada()) return true;
  TTabelaEditavel& v = m_edicao->Valores();
  if (v.EmEdicao()) {
    if (LinhaSemNada())
      v.Cancela();
    else if (!GravaValor())
      return false;
  }
  TTabelaEditavel& r = m_edicao->Remessas();
  if (!r.EmEdicao()) return true;
  if (r.Inserindo() && RemessaVazia()) return true;
  // SaiDoPainel returns true without saving when kind or country is missing, so the record may
  // still be in edit below.
  if (!SaiDoPainel()) return false;
  if (!r.EmEdicao()) return true;
  // Without kind or country nothing could be saved: the user decides.
  if (MostraMensagem(QStringLiteral("Deseja cancelar as alterações?"), QStringLiteral("Cancelar"), kPergunta) !=
      ResultadoMensagem::Sim)
    return false;
  r.Cancela();
  Exibe();
  return true;
}

void TfrmRemessa::Posicionar(const QString& id, const QString& tela, const QString& campo) {
  // The screen argument is unused, and the field must be an integer.
  Q_UNUSED(tela);
  bool ok = false;
  int numero = campo.trimmed().toInt(&ok);
  // A field that is not a number leads nowhere: nothing moves.
  if (!ok || !m_edicao->Conectada()) return;
  // What the user typed is saved first, or given up only when the user says so.
  if (!PodeSair()) return;
  TTabelaEditavel& r = m_edicao->Remessas();
  if (r.EmEdicao()) {
    r.Cancela();
    Exibe();
  }
  m_posicionando = true;
  // Fim clears m_posicionando on every way out of this method.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{m_posicionando};
  bool chaveOk = false;
  const int chave = id.trimmed().toInt(&chaveOk);
  if (chaveOk) r.Localiza(chave);
  AtualizaContador();
  AtualizaBotoes();
  AplicaTipo(Origem::Texto);
  if (RotuloNi() == QStringLiteral("CNPJ")) {
    m_dialogoRelacao->Posiciona(Coluna("TREM_CD_REL_FONTE_BENEFICIARIO"));
    MostraTextoRelacao(true);
  }
  AtualizaTotais();
  m_nifAnterior = Coluna("TREM_NIF");
  // Field 0 leads to 14, which m_mapaCampos ties to the street field.
  if (numero == 0) numero = 14;
  FocaCampo(numero);
  update();
}

// Actions -------------------------------------------------------------------------------------

bool TfrmRemessa::SaiDoPainel() {
  if (!m_edicao->Conectada()) return true;
  // With kind or country missing it returns true without saving, leaving the record in edit.
  if (Coluna("TREM_IN_TIPO_BENEFICIARIO").isEmpty() || Coluna("TREM_CD_PAIS").isEmpty()) return true;
  if (!ValidaMotivoNif()) return false;
  if (m_edicao->Remessas().EmEdicao()) return GravaRemessa();
  return true;
}

bool TfrmRemessa::Inclui() {
  FocaTipoBeneficiario();
  if (!m_edicao->Conectada()) return false;
  TTabelaEditavel& r = m_edicao->Remessas();
  // A pending record is saved first. m_incluindo then keeps the name from being validated during
  // the add, and Fim clears it on every return.
  if (r.EmEdicao() && !SaiDoPainel()) return false;
  m_incluindo = true;
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{m_incluindo};
  // A new record is added only when the current one has kind, country and name; otherwise the
  // current record stays, and only the boxes are reset and the NIF re-enabled.
  if (!Coluna("TREM_IN_TIPO_BENEFICIARIO").isEmpty() && !Coluna("TREM_CD_PAIS").isEmpty() &&
      !Coluna("TREM_NOME").trimmed().isEmpty()) {
    if (r.EmEdicao() && !SaiDoPainel()) return false;
    if (!r.Acrescenta()) return false;
    Exibe();
    // The new record has no kind yet, so the labels go back to the generic ones.
    m_lblNi->setText(QStringLiteral("CPF/CNPJ"));
    m_lblNome->setText(QStringLiteral("Nome/Nome empresarial"));
    AtualizaTela();
    AtualizaTotais();
    FocaTipoBeneficiario();
  }
  const bool antes = m_carregando;
  m_carregando = true;
  // The boxes are unticked without writing, and AtualizaNif then re-enables the NIF.
  m_dispensaBeneficiario->setChecked(false);
  m_dispensaPais->setChecked(false);
  m_carregando = antes;
  AtualizaNif();
  return true;
}

void TfrmRemessa::Primeiro() {
  FocaTipoBeneficiario();
  TTabelaEditavel& r = m_edicao->Remessas();
  // An incomplete new record is dropped rather than saved, and a failed save stops the move.
  if (r.Inserindo() && RemessaIncompleta())
    r.Cancela();
  else if (r.EmEdicao() && !SaiDoPainel())
    return;
  if (!r.Primeiro()) return;
  AplicaTipo(Origem::Saida);
  AtualizaTela();
}

void TfrmRemessa::Anterior() {
  FocaTipoBeneficiario();
  TTabelaEditavel& r = m_edicao->Remessas();
  // After dropping an incomplete new record it stops there rather than also stepping back.
  if (r.Inserindo() && RemessaIncompleta()) {
    r.Cancela();
    AtualizaTela();
    return;
  }
  if (r.EmEdicao() && !SaiDoPainel()) return;
  if (!r.Anterior()) return;
  AplicaTipo(Origem::Saida);
}

void TfrmRemessa::Proximo() {
  FocaTipoBeneficiario();
  TTabelaEditavel& r = m_edicao->Remessas();
  if (r.EmEdicao() && !SaiDoPainel()) return;
  if (!r.Proximo()) return;
  AplicaTipo(Origem::Saida);
}

void TfrmRemessa::Ultimo() {
  FocaTipoBeneficiario();
  TTabelaEditavel& r = m_edicao->Remessas();
  if (r.EmEdicao() && !SaiDoPainel()) return;
  if (!r.Ultimo()) return;
  AplicaTipo(Origem::Saida);
}

void TfrmRemessa::Desfaz() {
  FocaTipoBeneficiario();
  TTabelaEditavel& r = m_edicao->Remessas();
  // Only a stored record is redisplayed after cancelling. With no current record, the boxes are
  // unticked silently.
  const bool novo = r.Inserindo();
  r.Cancela();
  if (!novo) Exibe();
  if (r.Chave() == 0) {
    const bool antes = m_carregando;
    m_carregando = true;
    m_dispensaBeneficiario->setChecked(false);
    m_dispensaPais->setChecked(false);
    m_carregando = antes;
  }
  AtualizaTela();
  // AtualizaTela has just taken m_nifAnterior from the column, so the NIF box shows the value the
  // record now holds.
  m_nif->setText(m_nifAnterior);
  AplicaTipo(Origem::Rolagem);
}

void TfrmRemessa::Exclui() {
  FocaTipoBeneficiario();
  if (!m_edicao->Conectada()) return;
  TTabelaEditavel& r = m_edicao->Remessas();
  if (r.Quantidade() == 0) return;
  if (MostraMensagem(QStringLiteral("Confirma a exclusão do beneficiário residente ou domiciliado no exterior?"),
                     QStringLiteral("Excluir beneficiário"), kPergunta) != ResultadoMensagem::Sim)
    return;
  // A pending line is cancelled before its beneficiary goes. A new record is just dropped;
  // deleting the last stored one leaves a fresh blank record, and otherwise the last record is
  // shown.
  if (m_edicao->Valores().EmEdicao()) m_edicao->Valores().Cancela();
  if (r.Inserindo()) {
    r.Cancela();
  } else {
    m_edicao->ExcluiRemessa();
    if (r.Vazia()) {
      Inclui();
      if (!r.EmEdicao()) r.Acrescenta();
    } else {
      r.Ultimo();
    }
    Exibe();
  }
  AtualizaTela();
  AtualizaTotais();
  FocaTipoBeneficiario();
  AplicaTipo(Origem::Rolagem);
}

void TfrmRemessa::Pesquisa() {
  if (!SaiDoPainel()) return;
  FocaTipoBeneficiario();
  // Non-modal and deleted on close. It receives the page's sorted countries, and m_pesquisa keeps
  // the latest one.
  auto* pesquisa = new TfrmPesquisarRemessa(this);
  pesquisa->setAttribute(Qt::WA_DeleteOnClose);
  pesquisa->LimpaPaises();
  for (const TzuqPais& pais : m_paises) pesquisa->AdicionaPais(pais.nome, QString::number(pais.codigo));
  pesquisa->SetAoPosicionar([this](int id) {
    // Field "-1" makes Posicionar move the record without moving focus.
    Posicionar(QString::number(id), QStringLiteral("8"), QStringLiteral("-1"));
  });
  m_pesquisa = pesquisa;
  pesquisa->show();
}

void TfrmRemessa::EscolheRelacao() {
  if (!m_relacao->isEnabled()) return;
  m_dialogoRelacao->Posiciona(m_relacao->text());
  // Cancelling the dialog leaves code and record unchanged.
  if (m_dialogoRelacao->exec() != QDialog::Accepted) return;
  const QString codigo = m_dialogoRelacao->GetCodigo();
  m_relacao->setText(codigo);
  Escreve("TREM_CD_REL_FONTE_BENEFICIARIO", codigo);
  // The description shows unless the label says CPF.
  MostraTextoRelacao(RotuloNi() != QStringLiteral("CPF"));
}

// The lines -----------------------------------------------------------------------------------

bool TfrmRemessa::EntraNaGrade() {
  if (!m_edicao->Conectada()) return false;
  AtualizaBotoes();
  // The kind must pass field 0 first, then FaltaParaValores names the first missing beneficiary
  // item and the field to focus. Entry succeeds only once the beneficiary is saved, because lines
  // need its key.
  emit SelecionaNoArvore(601);
  m_campoValido = true;
  if (!ValidaCampo(0, m_grade)) return false;
  const auto falta = TEdicaoRemessa::FaltaParaValores(
      {Coluna("TREM_CD_PAIS"), Coluna("TREM_CD_REL_FONTE_BENEFICIARIO"), Coluna("TREM_NOME"),
       Coluna("TREM_IN_TIPO_BENEFICIARIO"), RotuloNi() == QStringLiteral("CNPJ"), DeclaranteEmpresa()});
  if (falta) {
    using Faltante = TEdicaoRemessa::CampoRemessa;
    QWidget* const foco = falta->campo == Faltante::Pais      ? static_cast<QWidget*>(m_pais)
                          : falta->campo == Faltante::Relacao ? static_cast<QWidget*>(m_relacao)
                          : falta->campo == Faltante::Nome    ? static_cast<QWidget*>(m_nome)
                                                           : static_cast<QWidget*>(m_tipo);
    return Recusa(falta->mensagem, foco);
  }
  // From here on, the latest date is the one for lines (true) rather than the page's start value.
  m_grade->SetDataMaxima(m_edicao->DataMaxima(true));
  if (m_edicao->Remessas().EmEdicao() && !GravaRemessa()) return false;
  m_naGrade = true;
  return true;
}

bool TfrmRemessa::LinhaSemNada() const {
  TTabelaEditavel& v = m_edicao->Valores();
  if (!v.EmEdicao()) return false;
  // A text column holding "0" counts as blank, as do zero amounts; a line not being edited is
  // never blank.
  for (const char* c : {"TVRE_DATA", "TVRE_CD_RETENCAO", "TVRE_CD_TIPO_RENDIMENTO", "TVRE_CD_FORMA_TRIBUTACAO"})
    if (!v.Valor(QString::fromLatin1(c)).comoTexto().trimmed().isEmpty() &&
        v.Valor(QString::fromLatin1(c)).comoTexto() != QStringLiteral("0"))
      return false;
  for (const char* c : {"TVRE_VL_RENDIMENTO_PAGO", "TVRE_VL_IRRF"})
    if (v.Valor(QString::fromLatin1(c)).comoDezMilesimos() != 0) return false;
  return true;
}

bool TfrmRemessa::NovaLinha() {
  TTabelaEditavel& v = m_edicao->Valores();
  if (!v.Aberta()) return false;
  // A blank new line is reused rather than stacked, and a blank edited line is dropped before
  // adding.
  if (v.Inserindo() && LinhaSemNada()) return true;
  if (v.EmEdicao() && LinhaSemNada()) v.Cancela();
  if (!v.Acrescenta()) return false;
  m_grade->Sincroniza(TEdicaoRemessa::ColData);
  AtualizaBotoes();
  return true;
}

bool TfrmRemessa::IncluiValor() {
  // Focusing the grid normally enters it through the tracker's enter handler; if that did not
  // happen, entry is tried directly.
  if (!m_naGrade) {
    Foca(m_grade);
    if (!m_naGrade && !EntraNaGrade()) return false;
  }
  if (!NovaLinha()) return false;
  Foca(m_grade);
  m_grade->SelecionaColuna(TEdicaoRemessa::ColData);
  return true;
}

void TfrmRemessa::ExcluiValor() {
  TTabelaEditavel& v = m_edicao->Valores();
  // Only stored lines can be deleted; a line being inserted cannot.
  if (!v.Aberta() || v.Quantidade() == 0 || v.Inserindo()) return;
  if (MostraMensagem(QStringLiteral("Confirma a exclusão das informações da remessa?"),
                     QStringLiteral("Excluir informaçoes da remessa"), kPergunta) != ResultadoMensagem::Sim)
    return;
  if (v.EmEdicao()) v.Cancela();
  m_edicao->ExcluiValor();
  m_grade->Sincroniza(TEdicaoRemessa::ColData);
  AtualizaTotais();
  AtualizaBotoes();
}

void TfrmRemessa::DesfazValor() {
  m_edicao->Valores().Cancela();
  m_grade->Sincroniza();
  AtualizaBotoes();
}

bool TfrmRemessa::GravaValor() {
  const bool gravou = m_edicao->Valores().Grava();
  m_grade->viewport()->update();
  return gravou;
}

bool TfrmRemessa::VerificaValorAntesDeGravar() {
  m_edicaoInvalida = false;
  const auto recusa = [this](int coluna) {
    Foca(m_grade);
    m_grade->SelecionaColuna(coluna);
    m_edicaoInvalida = true;
    emit EdicaoRecusada();
    return false;
  };
  // A forma de tributação refused while typing blocks the next save once, and the flag is reset
  // here.
  if (m_formaTributacaoRecusada) {
    m_formaTributacaoRecusada = false;
    emit SelecionaNoArvore(601);
    return recusa(TEdicaoRemessa::ColFormaTributacao);
  }
  TTabelaEditavel& v = m_edicao->Valores();
  const int chave = m_edicao->Remessas().Chave();
  // A line goes only under a stored beneficiary.
  if (chave <= 0) return recusa(TEdicaoRemessa::ColData);
  const auto falha = m_edicao->VerificaValor(Coluna("TREM_IN_TIPO_BENEFICIARIO"));
  if (falha) {
    MostraMensagem(falha->mensagem, falha->titulo, kIconeErro);
    if (falha->coluna == TEdicaoRemessa::ColData) emit SelecionaNoArvore(601);
    return recusa(falha->coluna);
  }
  // The line is tied to its beneficiary through TREM_ID.
  v.DefineValor(QStringLiteral("TREM_ID"), chave);
  return true;
}

void TfrmRemessa::AposGravarValor() {
  m_edicao->Confirma();
  ServicosEditor::AceitaEntrada();
  AtualizaTotais();
  AtualizaBotoes();
}

bool TfrmRemessa::MudaDeLinha(int linha) {
  TTabelaEditavel& v = m_edicao->Valores();
  // The current line is saved, or dropped if blank, before moving. Rows are 0-based and VaiPara is
  // 1-based: row 2 goes to 3, and the blank row past the last line does not move.
  if (v.EmEdicao()) {
    if (LinhaSemNada())
      v.Cancela();
    else if (!v.Grava())
      return false;
  }
  if (linha < v.Quantidade()) v.VaiPara(linha + 1);
  AtualizaBotoes();
  return true;
}

bool TfrmRemessa::SaiDaGrade() {
  // Cleared first and set again when the save fails, so the next entry is not taken as new.
  m_naGrade = false;
  TTabelaEditavel& v = m_edicao->Valores();
  if (v.EmEdicao() && LinhaSemNada()) {
    v.Cancela();
    m_grade->Sincroniza(TEdicaoRemessa::ColData);
  }
  if (v.EmEdicao()) {
    if (!v.Grava()) {
      m_naGrade = true;
      return false;
    }
    m_grade->Sincroniza();
    return true;
  }
  m_grade->SelecionaColuna(TEdicaoRemessa::ColData);
  m_grade->viewport()->update();
  return true;
}

void TfrmRemessa::EscNaGrade() {
  TTabelaEditavel& v = m_edicao->Valores();
  if (!v.EmEdicao()) return;
  if (MostraMensagem(QStringLiteral("Deseja cancelar as alterações?"), QStringLiteral("Cancelar"), kPergunta) !=
      ResultadoMensagem::Sim)
    return;
  v.Cancela();
  m_grade->Sincroniza();
  AtualizaBotoes();
}

void TfrmRemessa::FimDaLinha() {
  TTabelaEditavel& v = m_edicao->Valores();
  // Enter at the end of a line saves it unless it is blank, then moves to the next line or adds
  // one after the last.
  if (v.EmEdicao() && !LinhaSemNada() && !GravaValor()) return;
  if (v.Posicao() < v.Quantidade()) {
    v.Proximo();
    m_grade->Sincroniza(TEdicaoRemessa::ColData);
  } else {
    NovaLinha();
  }
}

bool TfrmRemessa::AtribuiValor(int linha, int coluna, const QString& texto) {
  TTabelaEditavel& v = m_edicao->Valores();
  if (!v.Aberta()) return false;
  // The empty line of a beneficiary without lines becomes a new one when something is typed.
  if (linha >= v.Quantidade() && !v.Inserindo() && !v.Acrescenta()) return false;
  // Each cell is judged with the kind, the year of the earliest date and the grid's latest date.
  const CelulasRemessa::Linha contexto{Coluna("TREM_IN_TIPO_BENEFICIARIO"), m_edicao->DataMinima().year(),
                                       m_grade->DataMaxima()};
  const CelulasRemessa::Atribuicao a = CelulasRemessa::Atribui(*m_edicao, contexto, coluna, texto);
  switch (a.desfecho) {
    case CelulasRemessa::Atribuicao::Ignora:
      return false;
    case CelulasRemessa::Atribuicao::Recusa:
      // Recusa stores nothing and remembers a refused forma de tributação for the next save; Aviso
      // stores the value but marks the edit refused.
      if (coluna == TEdicaoRemessa::ColFormaTributacao) m_formaTributacaoRecusada = true;
      MostraMensagem(a.falha.mensagem, a.falha.titulo, kIconeErro);
      Foca(m_grade);
      m_grade->SelecionaColuna(a.falha.coluna);
      return false;
    case CelulasRemessa::Atribuicao::Grava:
      v.DefineValor(a.campo, a.valor);
      return true;
    case CelulasRemessa::Atribuicao::Aviso:
      v.DefineValor(a.campo, a.valor);
      MostraMensagem(a.falha.mensagem, a.falha.titulo, kIconeErro);
      m_edicaoInvalida = true;
      emit EdicaoRecusada();
      m_grade->SelecionaColuna(a.falha.coluna);
      return true;
  }
  return false;
}

void TfrmRemessa::AtualizaTotais() {
  if (!m_edicao->Conectada()) return;
  const int chave = m_edicao->Remessas().Chave();
  if (chave <= 0) {
    m_grade->MostraTotais({}, {});
    return;
  }
  const auto totais = m_edicao->TotaisValores(chave);
  // Any total not above zero shows as "0,00".
  const auto texto = [](Valor v) { return v > Valor() ? v.formata(2, true) : QStringLiteral("0,00"); };
  m_grade->MostraTotais(texto(totais.rendimentoPago), texto(totais.irrf));
  // A read needs no transaction held open.
  if (!m_edicao->Valores().EmEdicao() && !m_edicao->Remessas().EmEdicao()) m_edicao->Confirma();
}

void TfrmRemessa::atualizaFormExterno() {
  if (!m_edicao->Conectada()) return;
  // Lines are reloaded after changes made elsewhere.
  m_edicao->RecarregaValores();
  // A new event date on the header page moves the latest payment date too.
  m_grade->SetDataMaxima(m_edicao->DataMaxima(false));
  m_grade->Sincroniza();
  AtualizaTotais();
  AtualizaBotoes();
}

// Keys ----------------------------------------------------------------------------------------

bool TfrmRemessa::eventFilter(QObject* objeto, QEvent* evento) {
  // Only key presses on registered fields or the two reason boxes are handled here; everything
  // else goes to the base page.
  if (evento->type() != QEvent::KeyPress) return TPaginaDeclaracao::eventFilter(objeto, evento);
  const auto achado = m_campos.find(objeto);
  const bool caixa = objeto == m_dispensaBeneficiario || objeto == m_dispensaPais;
  if (achado == m_campos.end() && !caixa) return TPaginaDeclaracao::eventFilter(objeto, evento);
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
  // In the phone field, Enter or any printable non-digit jumps to the line grid instead of being
  // typed.
  if (objeto == m_telefone) {
    const QString t = tecla->text();
    const bool rejeitada = !t.isEmpty() && t[0].isPrint() && !t[0].isDigit();
    if (enter || rejeitada) {
      Foca(m_grade);
      return true;
    }
  }
  if (enter) {
    // Enter moves like Tab, and Shift+Enter moves backwards.
    focusNextPrevChild(!(tecla->modifiers() & Qt::ShiftModifier));
    return true;
  }
  // Down opens the country list, but Alt+Down is left to the combo.
  if (objeto == m_pais && tecla->key() == Qt::Key_Down && !(tecla->modifiers() & Qt::AltModifier)) {
    m_pais->showPopup();
    return true;
  }
  // The boxes take their other keys normally.
  if (caixa) return false;
  const Campo& campo = achado->second;
  auto* edit = qobject_cast<QLineEdit*>(objeto);
  const auto permitido = [&campo](QChar c) {
    switch (campo.filtro) {
      case Filtro::Digitos: return c.isDigit() && c.unicode() < 128;
      case Filtro::LetrasDigitos: return LetraOuDigito(c);
      case Filtro::Livre: return true;
    }
    return true;
  };
  // Example: the number field has a limit of 6 and holds "12" with nothing selected, leaving room
  // for 4; pasting "A-1234" filters to "A1234" and is cut to "A123".
  if (edit && tecla->matches(QKeySequence::Paste)) {
    // A paste goes through the same filter and limit as typing.
    QString colado;
    for (const QChar c : QApplication::clipboard()->text())
      if (permitido(c) && c.isPrint()) colado += c;
    if (campo.limite > 0) {
      // Selected text is counted as replaced.
      const int espaco = campo.limite - (edit->text().size() - edit->selectedText().size());
      colado.truncate(std::max(0, espaco));
    }
    if (!colado.isEmpty() && !edit->isReadOnly()) edit->insert(colado);
    return true;
  }
  const QString t = tecla->text();
  // Control chords and non-printable keys pass on unfiltered.
  if (t.isEmpty() || !t[0].isPrint() || (tecla->modifiers() & Qt::ControlModifier))
    return TPaginaDeclaracao::eventFilter(objeto, evento);
  if (!permitido(t[0])) return true;
  // Example: with a limit of 11 and 11 characters typed, a key is swallowed, but with 2 characters
  // selected it is allowed.
  if (edit && campo.limite > 0 && edit->text().size() - edit->selectedText().size() >= campo.limite) return true;
  return TPaginaDeclaracao::eventFilter(objeto, evento);
}

void TfrmRemessa::MontaValores(QVBoxLayout* raiz) {
  using G = GlifosRemessa::Glifo;
  m_linhas = new QWidget(this);
  // PassaPortao checks this object name as the grid's grandparent.
  m_linhas->setObjectName(QStringLiteral("pgcBeneficiarioValores"));
  auto* pgc = new QVBoxLayout(m_linhas);
  pgc->setContentsMargins(0, 0, 0, 0);
  auto* folha = new QWidget(m_linhas);
  folha->setObjectName(QStringLiteral("tsValores"));
  pgc->addWidget(folha);
  auto* valores = new QVBoxLayout(folha);
  valores->setContentsMargins(0, 0, 0, 0);
  valores->setSpacing(2);
  auto* cabecalho = new QHBoxLayout;
  auto* pagamentos = new QLabel(QStringLiteral("  Informações da remessa"), folha);
  pagamentos->setFont(PaletaTolv::arial(9, true));
  PaletaTolv::pinta(pagamentos, PaletaTolv::kFundo, PaletaTolv::kRotuloGrupo);
  cabecalho->addWidget(pagamentos);
  cabecalho->addStretch(1);
  m_btnIncluiValor = Botao("SpeedButton9", "Inclui informações da remessa", G::Incluir, folha);
  m_btnExcluiValor = Botao("SpeedButton10", "Excluir informações da remessa", G::Excluir, folha);
  m_btnDesfazValor =
      Botao("SpeedButton11", "Desfaz as últimas alterações das informações das remessas", G::Desfazer, folha);
  for (TTolvButton* b : {m_btnIncluiValor, m_btnExcluiValor, m_btnDesfazValor}) cabecalho->addWidget(b);
  valores->addLayout(cabecalho);
  // The grid reads and writes through the same TEdicaoRemessa as the page.
  m_grade = new TGradeValoresRemessa(*m_edicao, folha);
  m_grade->setMinimumHeight(120);
  valores->addWidget(m_grade, 1);
  raiz->addWidget(m_linhas, 1);
}
