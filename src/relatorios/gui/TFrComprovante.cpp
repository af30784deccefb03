/*
 * Builds the page that shows one beneficiary's income statement: a header with the number, name
 * and nature and a row of navigation buttons, over a stack of three pages (a person's boxes, a
 * company's table, the empty notices). Inicializa takes the declaration and creates the
 * beneficiary. Recarrega and Move position it in the declaration's beneficiary collection, and
 * CarregaComprovante loads the matching person or company statement from the statement collection.
 * EscolhePagina then decides which page and notices show. Before every move, search or print,
 * GravaComprovante writes back a modified statement. Finaliza unbinds every widget before the
 * statement objects are released.
 */
#include "relatorios/gui/TFrComprovante.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

#include "controles/ConstrutorPagina.h"
#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvEdit.h"
#include "controles/TTolvGridComprPJ.h"
#include "controles/TTolvMemo.h"
#include "controles/CaixaMensagem.h"
#include "logica/CatalogoRelatorios.h"
#include "nucleo/valores/MonetarioTotal.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/comprovantes/TComprovantePJ.h"
#include "nucleo/modelo/TNatureza.h"
#include "nucleo/comprovantes/TQuadroRRA.h"
#include "nucleo/modelo/TTolv.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/LimitesComprovante.h"
#include "relatorios/gui/TFrmPesquisarComprovante.h"

// Shared by every page of this class. PosicionarBeneficiario sets it, Recarrega uses it ahead of
// the current position, and Inicializa and Finaliza clear it.
QString TFrComprovante::NiPosicionado;

namespace {

// The bare title. MostraFicha appends a suffix for some codes, and Move puts the bare title back.
const QString kTitulo = QStringLiteral("Comprovante de rendimentos");

// Keys that would add to a full memo are refused with the limit's notice; nothing typed goes.
class FiltroLimite : public QObject {
 public:
  // Parented to the memo, so the filter is deleted with it.
  FiltroLimite(TTolvMemo* memo, int maximo) : QObject(memo), m_memo(memo), m_maximo(maximo) {}
  // Only key presses are judged. A key adds when it is Enter or carries text. It counts as erasing
  // when it is Backspace or Delete, carries no text, is a tab, or is pressed with Control.
  // LimitesComprovante::Recusa weighs that against the memo's current text and the maximum.
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    const bool acrescenta = enter || !tecla->text().isEmpty();
    const bool apaga = tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete || !acrescenta ||
                       tecla->text() == QStringLiteral("\t") || (tecla->modifiers() & Qt::ControlModifier);
    const QString recusa = LimitesComprovante::Recusa(m_memo->toPlainText(), enter, apaga, m_maximo);
    // An empty refusal lets the memo receive the key. Otherwise the notice is shown and the key is
    // swallowed.
    if (recusa.isEmpty()) return false;
    ExibeMensagem(recusa, TipoMensagem::Aviso);
    return true;
  }

 private:
  TTolvMemo* m_memo;
  int m_maximo;
};

// The parent owns the button. The object name comes from the Latin-1 `nome`.
TTolvButton* Botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica) {
  auto* b = new TTolvButton(legenda, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(dica);
  return b;
}

// Word-wrapped Arial text, bold on request. The parent owns the label.
QLabel* Rotulo(const QString& texto, QWidget* pai, bool negrito = false) {
  auto* l = new QLabel(texto, pai);
  l->setWordWrap(true);
  QFont f(QStringLiteral("Arial"));
  f.setBold(negrito);
  l->setFont(f);
  return l;
}

}  // namespace

// Nothing is loaded until Inicializa, so the stack starts on the empty page.
TFrComprovante::TFrComprovante(QWidget* pai) : TPaginaDeclaracao(pai) {
  setObjectName(QStringLiteral("FrComprovante"));
  auto* geral = new QVBoxLayout(this);
  geral->setContentsMargins(4, 4, 4, 4);

  // The title's 11-point font replaces the font Rotulo gave it.
  m_pnlDesc = Rotulo(kTitulo, this, true);
  m_pnlDesc->setObjectName(QStringLiteral("pnlDesc"));
  QFont titulo(QStringLiteral("Arial"), 11);
  m_pnlDesc->setFont(titulo);
  m_pnlDesc->setStyleSheet(QStringLiteral("color: rgb(0,45,82);"));
  geral->addWidget(m_pnlDesc);

  MontaCabecalho(geral);
  m_paginas = new QStackedWidget(this);
  m_paginas->setObjectName(QStringLiteral("PageControl1"));
  geral->addWidget(m_paginas, 1);
  MontaQuadrosPessoa();
  MontaTabelaEmpresa();
  MontaAvisos();
  // EscolhePagina and MostraFicha select these pages by widget, not by index.
  m_paginas->addWidget(m_rendTributaveis);
  m_paginas->addWidget(m_naturezaPJ);
  m_paginas->addWidget(m_vazio);
  m_paginas->setCurrentWidget(m_vazio);

  // The person's memo and the company's memo have different character limits.
  LimitaMemo(m_edtInfComplPF, LimitesComprovante::kCaracteresPessoa);
  LimitaMemo(m_edtInfComplPJ, LimitesComprovante::kCaracteres);
  // Leaving a memo stores the statement, typed into or not; the memo's own exit (registered
  // first, with the memo) has taken its text.
  for (TTolvMemo* memo : {m_edtInfComplPF, m_edtInfComplPJ})
    TRastreadorFoco::instancia().registra(memo, [this](QWidget*) { return SaiInfoComplementar(); });
  // Painted last, after every child widget exists.
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
}

// The beneficiary's number, name and nature, and the row of buttons.
void TFrComprovante::MontaCabecalho(QVBoxLayout* geral) {
  // Row 0 holds the labels, row 1 the number and name, row 2 the nature. Only the name column
  // stretches.
  auto* cabecalho = new QGridLayout;
  m_lbNi = Rotulo(QStringLiteral("CPF"), this);
  m_lbNome = Rotulo(QStringLiteral("Nome"), this);
  m_edtNiBenef = new TTolvEdit(this);
  m_edtNiBenef->setObjectName(QStringLiteral("edtNiBenef"));
  m_edtNomeBenef = new TTolvEdit(this);
  m_edtNomeBenef->setObjectName(QStringLiteral("edtNomeBenef"));
  m_lbNatureza = Rotulo(QStringLiteral("Natureza dos Rendimentos:"), this);
  m_edtNatureza = new TTolvEdit(this);
  m_edtNatureza->setObjectName(QStringLiteral("edtNatureza"));
  m_edtNatureza->setMaxLength(100);
  // These are display fields. The name and nature edits are bound to data by Inicializa and
  // AssociaValores, and EscolhePagina sets the number's text.
  for (TTolvEdit* e : {m_edtNiBenef, m_edtNomeBenef, m_edtNatureza}) e->setReadOnly(true);
  cabecalho->addWidget(m_lbNi, 0, 0);
  cabecalho->addWidget(m_lbNome, 0, 1);
  cabecalho->addWidget(m_edtNiBenef, 1, 0);
  cabecalho->addWidget(m_edtNomeBenef, 1, 1);
  cabecalho->addWidget(m_lbNatureza, 2, 0);
  cabecalho->addWidget(m_edtNatureza, 2, 1);
  cabecalho->setColumnStretch(1, 1);
  m_edtNiBenef->setMinimumWidth(150);
  auto* botoes = new QHBoxLayout;
  m_bbFirst = Botao(this, "BbFirst", QStringLiteral("|<"), QStringLiteral("Primeiro registro"));
  m_bbPrior = Botao(this, "BbPrior", QStringLiteral("<"), QStringLiteral("Registro anterior"));
  m_bbNext = Botao(this, "BbNext", QStringLiteral(">"), QStringLiteral("Próximo registro"));
  m_bbLast = Botao(this, "BbLast", QStringLiteral(">|"), QStringLiteral("Último registro"));
  m_bbCancel = Botao(this, "BbCancel", QStringLiteral("Desfazer"), QStringLiteral("Desfaz preenchimento"));
  m_btnPesqBen = Botao(this, "btnPesqBen", QStringLiteral("Pesquisar"), QStringLiteral("Pesquisa beneficiário"));
  m_btnImprimir = Botao(this, "btnImprimirComprovante", QStringLiteral("Imprimir"),
                        QStringLiteral("Imprimir comprovante de rendimento do registro atual"));
  for (TTolvButton* b : {m_bbFirst, m_bbPrior, m_bbNext, m_bbLast, m_bbCancel, m_btnPesqBen, m_btnImprimir}) {
    // The four arrow buttons are small squares. Desfazer, Pesquisar and Imprimir get wider
    // buttons.
    b->setMinimumSize(b == m_bbFirst || b == m_bbPrior || b == m_bbNext || b == m_bbLast ? QSize(36, 26) : QSize(84, 26));
    botoes->addWidget(b);
  }
  botoes->addStretch();
  geral->addLayout(cabecalho);
  geral->addLayout(botoes);
  // The four arrows go through Move with directions 0 to 3.
  connect(m_bbFirst, &QAbstractButton::clicked, this, [this] { BbFirstClick(); });
  connect(m_bbPrior, &QAbstractButton::clicked, this, [this] { BbPriorClick(); });
  connect(m_bbNext, &QAbstractButton::clicked, this, [this] { BbNextClick(); });
  connect(m_bbLast, &QAbstractButton::clicked, this, [this] { BbLastClick(); });
  connect(m_bbCancel, &QAbstractButton::clicked, this, [this] { BbCancelClick(); });
  // Each click opens a new search window that deletes itself when closed.
  connect(m_btnPesqBen, &QAbstractButton::clicked, this, [this] {
    // Modeless and kept with the page; it positions the page and stays open.
    auto* pesquisa = new TFrmPesquisarComprovante(
        [this](const QString& numero, const QString& nome) {
          // The current statement is written first. If the memo refuses its text, the page stays
          // where it is.
          if (!m_beneficiario || !m_colecao || !GravaComprovante()) return;
          // The beneficiary is rebuilt from the chosen number and name, positioned in the
          // collection, and its statement loaded.
          m_beneficiario->LimpaTudo();
          m_beneficiario->SetNiPelaBaseComErro(numero);
          m_beneficiario->GetNome().SetNomeComErro(nome);
          m_colecao->Posiciona(*m_beneficiario);
          CarregaComprovante();
        },
        this);
    pesquisa->setAttribute(Qt::WA_DeleteOnClose);
    pesquisa->show();
  });
  connect(m_btnImprimir, &QAbstractButton::clicked, this, [this] {
    // Printing needs a declaration and a beneficiary, and the current statement is saved first, so
    // the print reads what is on screen.
    if (!m_tolv || !m_beneficiario || !GravaComprovante()) return;
    // The page prints the menu's one-beneficiary statement, whatever was printed before it.
    const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorAcao(Acao::actImpCompRendUmBenef);
    // Prints the statement of the beneficiary shown, looked up by its formatted number, with
    // ExibeAviso passed for the notices.
    TFoImprComprovante::ImprimirComprovantes(*m_tolv, m_beneficiario->GetNiFormatado(), true, ExibeAviso,
                                             *linha->apostrofoViraBranco);
  });
}

// A person's boxes.
void TFrComprovante::MontaQuadrosPessoa() {
  // The person's page is a resizable scroll area around one grid of boxes.
  m_rendTributaveis = new QWidget;
  m_rendTributaveis->setObjectName(QStringLiteral("RendTributaveis"));
  auto* lr = new QVBoxLayout(m_rendTributaveis);
  lr->setContentsMargins(0, 0, 0, 0);
  m_rolagem = new QScrollArea(m_rendTributaveis);
  m_rolagem->setWidgetResizable(true);
  auto* quadros = new QWidget;
  auto* grade = new QGridLayout(quadros);
  // A row counter shared by the two lambdas. Each adds at the current row and moves on.
  int linha = 0;
  const auto cabeca = [&](const QString& texto) { grade->addWidget(Rotulo(texto, quadros, true), linha++, 0, 1, 2); };
  const auto edit = [&](const char* nome, const QString& legenda) {
    auto* e = ConstrutorPagina::valor(nome, quadros);
    e->setFixedWidth(130);
    grade->addWidget(Rotulo(legenda, quadros), linha, 0);
    grade->addWidget(e, linha++, 1);
    // The order of m_edits is the order AssociaValores binds them by index. It ends with 15
    // entries, matching its 15 data.
    m_edits << e;
  };
  cabeca(QStringLiteral("Rendimentos tributáveis"));
  edit("edtTotRend", QStringLiteral("01. Total dos rendimentos (inclusive férias)"));
  edit("edtPrevOficial", QStringLiteral("02. Contribuição previdenciária oficial"));
  edit("edtPrevPrivada", QStringLiteral("03. Contribuição à previdência privada e ao FAPI"));
  edit("edtPensaoAlim", QStringLiteral("04. Pensão alimentícia (informar o beneficiário em Inf. Complementares)"));
  edit("edtImpostoRetido", QStringLiteral("05. Imposto de renda retido"));
  cabeca(QStringLiteral("Rendimentos isentos"));
  edit("edt65anos", QStringLiteral("01. Parcela isenta de aposentadoria, reserva, reforma e pensão (65 anos ou mais)"));
  edit("edtDiarias", QStringLiteral("02. Diárias e ajuda de custo"));
  edit("edtPensao", QStringLiteral("03. Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço"));
  edit("edtLucro", QStringLiteral("04. Lucro e dividendo a partir de 1996 pago por PJ (lucro real, presumido e arbitrado)"));
  edit("edtMicroempresa", QStringLiteral("05. Valores pagos a titular ou sócio de microempresa ou empresa de pequeno porte, "
                                         "exceto pro-labore, aluguéis ou serviços prestados"));
  edit("edtPDV", QStringLiteral("06. Indenizações por rescisão de contrato de trabalho, inclusive a título de PDV, e "
                                "acidente de trabalho"));
  edit("edtIsentoOutros", QStringLiteral("07. Outros (especif.)"));
  // The description for item 07 has a row of its own. It is bound to the isento box's description,
  // the 13th entry.
  auto* textoOutros = new TTolvEdit(quadros);
  textoOutros->setObjectName(QStringLiteral("edtIsentoTextoOutros"));
  textoOutros->setReadOnly(true);
  textoOutros->setMaxLength(60);
  grade->addWidget(textoOutros, linha++, 0);
  m_edits << textoOutros;
  cabeca(QStringLiteral("Tributação exclusiva"));
  edit("edtDecimoTerceiro", QStringLiteral("01. Décimo Terceiro Salário"));
  edit("edtExclusivaOutros", QStringLiteral("02. Outros"));
  cabeca(QStringLiteral("Rendimentos recebidos acumuladamente - Art. 12-A da Lei nº 7.713, de 1998 (sujeitos à "
                        "tributação exclusiva)"));
  // Empty here. MontaQuadrosRra fills it with one frame per accumulated-income item, and Finaliza
  // empties it.
  m_quadrosRra = new QVBoxLayout;
  grade->addLayout(m_quadrosRra, linha++, 0, 1, 2);
  cabeca(QStringLiteral("Informações complementares"));
  m_edtInfComplPF = new TTolvMemo(quadros);
  m_edtInfComplPF->setObjectName(QStringLiteral("edtInfComplPF"));
  m_edtInfComplPF->setMinimumHeight(120);
  grade->addWidget(m_edtInfComplPF, linha++, 0, 1, 2);
  grade->setColumnStretch(0, 1);
  m_rolagem->setWidget(quadros);
  lr->addWidget(m_rolagem);
}

// A company's table.
void TFrComprovante::MontaTabelaEmpresa() {
  // The company's page: the income-nature grid, capped at 279 pixels, then an observation label
  // and a heading. EscolhePagina writes both texts, and the memo comes last.
  m_naturezaPJ = new QWidget;
  m_naturezaPJ->setObjectName(QStringLiteral("NaturezaPJ"));
  auto* lp = new QVBoxLayout(m_naturezaPJ);
  m_grdNatRendPJ = new TTolvGridComprPJ(m_naturezaPJ);
  m_grdNatRendPJ->setObjectName(QStringLiteral("grdNatRendPJ"));
  m_grdNatRendPJ->setMaximumHeight(279);
  lp->addWidget(m_grdNatRendPJ, 1);
  m_lblObsIN4 = Rotulo(QString(), m_naturezaPJ);
  m_lblObsIN4->setObjectName(QStringLiteral("lblObsIN4"));
  lp->addWidget(m_lblObsIN4);
  m_rotuloInfoComplementares = Rotulo(QStringLiteral("Informações complementares"), m_naturezaPJ, true);
  m_rotuloInfoComplementares->setObjectName(QStringLiteral("Label24"));
  lp->addWidget(m_rotuloInfoComplementares);
  m_edtInfComplPJ = new TTolvMemo(m_naturezaPJ);
  m_edtInfComplPJ->setObjectName(QStringLiteral("edtInfComplPJ"));
  m_edtInfComplPJ->setMaximumHeight(100);
  lp->addWidget(m_edtInfComplPJ);
}

// The notices of an empty page.
void TFrComprovante::MontaAvisos() {
  // The three notices sit centred between stretches. EscolhePagina decides which of them show.
  m_vazio = new QWidget;
  m_vazio->setObjectName(QStringLiteral("ComprovanteVazio"));
  auto* lv = new QVBoxLayout(m_vazio);
  m_lbVazioComprovante = Rotulo(QStringLiteral("Não há emissão de comprovante para os rendimentos informados ou "
                                               "somente existem rendimentos financeiros."),
                                m_vazio, true);
  m_lbVazioBeneficiario =
      Rotulo(QStringLiteral("Não existem beneficiários cadastrados para emissão de comprovante."), m_vazio, true);
  m_lbVazioNaoGerado = Rotulo(QStringLiteral("Os comprovantes não foram gerados ainda. Caso deseje gerá-los clique no "
                                             "item Comprovante de rendimentos."),
                              m_vazio, true);
  lv->addStretch();
  for (QLabel* l : {m_lbVazioComprovante, m_lbVazioBeneficiario, m_lbVazioNaoGerado}) {
    l->setAlignment(Qt::AlignCenter);
    lv->addWidget(l);
  }
  lv->addStretch();
}

// Unbinding here keeps the widgets from holding pointers into the statements as they are released.
TFrComprovante::~TFrComprovante() { Finaliza(); }

void TFrComprovante::LimitaMemo(TTolvMemo* memo, int maximo) {
  // Key presses are judged by FiltroLimite before the memo sees them.
  memo->installEventFilter(new FiltroLimite(memo, maximo));
  // A paste may bring more lines than the statement keeps.
  connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
    // Trimming with setPlainText fires textChanged again. That second pass finds the text already
    // short enough and returns, so the handler does not loop.
    const QString texto = memo->toPlainText();
    const QString cortado = LimitesComprovante::Corta(texto);
    if (cortado == texto) return;
    memo->setPlainText(cortado);
    ExibeMensagem(LimitesComprovante::kLimiteLinhas, TipoMensagem::Aviso);
  });
}

void TFrComprovante::Inicializa(const TContextoPagina& contexto) {
  // Drops the previous declaration's bindings and statements before taking the new one.
  Finaliza();
  m_tolv = contexto.declaracao;
  m_gerar = false;
  m_total = 0;
  // A go-to of an earlier declaration means nothing in this one.
  NiPosicionado.clear();
  // With no declaration, the beneficiary and collection stay null, and every other method checks
  // for that.
  if (!m_tolv) return;
  m_beneficiario = std::make_unique<TBeneficiarioTolv>(m_tolv);
  m_colecao = &m_tolv->GetColecaoBeneficiario();
  m_colecao->SetModoLista(false);
  // Only the name edit is bound to the beneficiary. The number edit gets its text in
  // EscolhePagina.
  m_edtNomeBenef->AssociaDado(&m_beneficiario->GetNome());
  // With m_total at 0 and no statement loaded, this shows only notices.
  EscolhePagina();
}

void TFrComprovante::Finaliza() {
  // Removes the frames from the previous load, item by item, until takeAt answers null.
  while (QLayoutItem* item = m_quadrosRra ? m_quadrosRra->takeAt(0) : nullptr) {
    delete item->widget();
    delete item;
  }
  // Every widget is unbound before m_pf, m_pj and m_beneficiario are reset below, so none keeps a
  // pointer into freed data.
  if (m_grdNatRendPJ) m_grdNatRendPJ->SetComprovante(nullptr);
  for (TTolvEdit* e : m_edits) e->AssociaDado(nullptr);
  if (m_edtNiBenef) {
    m_edtNiBenef->AssociaDado(nullptr);
    m_edtNomeBenef->AssociaDado(nullptr);
    m_edtNatureza->AssociaDado(nullptr);
    m_edtInfComplPF->Associa(nullptr);
    m_edtInfComplPJ->Associa(nullptr);
  }
  m_atual = nullptr;
  m_pf.reset();
  m_pj.reset();
  m_beneficiario.reset();
  m_colecao = nullptr;
  m_entrou = false;
  NiPosicionado.clear();
}

// Codes 701, 705 and 707 add a title suffix; any other code shows the bare title.
void TFrComprovante::MostraFicha(int codigo) {
  m_entrou = true;
  switch (codigo) {
    case 701:
      m_pnlDesc->setText(kTitulo + QStringLiteral(" - Rendimentos tributáveis"));
      break;
    case 705:
      m_pnlDesc->setText(kTitulo + QStringLiteral(" - Natureza do rendimento"));
      break;
    case 707:
      m_pnlDesc->setText(kTitulo + QStringLiteral(" - Inf. complementares - Retenções órgãos públicos e estatais"));
      break;
    default:
      m_pnlDesc->setText(kTitulo);
      break;
  }
  Recarrega();
  // Code 705 switches to the company page only if EscolhePagina enabled it. With a person's
  // statement, the person's page stays.
  if (codigo == 705 && m_naturezaPJ->isEnabled()) m_paginas->setCurrentWidget(m_naturezaPJ);
}

void TFrComprovante::Entra() {
  if (m_entrou) return;
}

void TFrComprovante::Recarrega() {
  // Without generation, a collection or a beneficiary, there is nothing to browse, and only the
  // notices show.
  if (!m_gerar || !m_colecao || !m_beneficiario) {
    m_total = 0;
    EscolhePagina();
    return;
  }
  // The limits come from the ends of the ordered list, never from a count.
  m_niPrimeiro = m_colecao->GetNiLimite(true);
  m_niUltimo = m_colecao->GetNiLimite(false);
  // m_total only tells whether any beneficiary exists: an empty first number means an empty list.
  m_total = m_niPrimeiro.isEmpty() ? 0 : 1;
  // A pending go-to wins. Otherwise a beneficiary with no base yet goes to the first entry, and
  // one already placed is located again.
  if (!NiPosicionado.isEmpty()) {
    m_beneficiario->SetNiComErro(NiPosicionado);
    m_colecao->Posiciona(*m_beneficiario);
  } else if (m_beneficiario->GetBase().isEmpty()) {
    m_colecao->PrimeiroRra(*m_beneficiario);
  } else {
    m_colecao->LocalizaRra(*m_beneficiario);
  }
  CarregaComprovante();
}

void TFrComprovante::CarregaComprovante() {
  if (!m_beneficiario || !m_tolv) return;
  // A CPF uses the person's statement and a CNPJ the company's. Any other type leaves m_atual
  // null, so only notices show.
  const uint8_t tipo = m_beneficiario->GetTipo();
  m_atual = nullptr;
  if (tipo == kNiCpf) {
    // Each statement object is created once per Finaliza cycle and bound to the widgets then.
    // Later loads reuse it.
    if (!m_pf) {
      m_pf = std::make_unique<TComprovantePF>(*m_beneficiario);
      AssociaValores();
    }
    m_atual = m_pf.get();
  } else if (tipo == kNiCnpj) {
    if (!m_pj) {
      m_pj = std::make_unique<TComprovantePJ>(*m_beneficiario);
      AssociaValores();
    }
    m_atual = m_pj.get();
  }
  if (m_atual) {
    // Cleared before loading, so fields absent from the stored data do not carry over from the
    // previous beneficiary.
    m_atual->Limpar();
    m_tolv->GetColecaoComprovante().CarregaComprovante(*m_atual);
    // Only a person's statement has accumulated-income frames to rebuild.
    if (m_atual == m_pf.get()) MontaQuadrosRra();
    // A plain load counts as unmodified, so GravaComprovante does not write it back unchanged.
    m_atual->SetModificado(false);
  }
  EscolhePagina();
}

void TFrComprovante::AssociaValores() {
  // The person's widgets are bound only while the person memo's Texto() is unset. A call made
  // after the company statement is created leaves them as they are.
  if (m_pf && !m_edtInfComplPF->Texto()) {
    m_edtInfComplPF->Associa(&m_pf->GetInfoComplementar());
    m_edtNatureza->AssociaDado(&m_pf->GetNatureza());
    TQuadroRendTributaveis& q3 = m_pf->GetQuadro3();
    TQuadroRendIsentos& q4 = m_pf->GetQuadro4();
    TQuadroTribExclusiva& q5 = m_pf->GetQuadro5();
    const std::vector<TDadoBasico*> dados = {
        &q3.GetTotalQ3L1(), &q3.GetTotalQ3L2(), &q3.GetTotalQ3L3(), &q3.GetTotalQ3L4(), &q3.GetTotalQ3L5(),
        &q4.GetLinha01(),   &q4.GetLinha02(),   &q4.GetLinha03(),   &q4.GetLinha04(),   &q4.GetLinha05(),
        &q4.GetLinha06(),   &q4.GetLinha07(),   &q4.GetDescricao(), &q5.GetLinha01(),   &q5.GetTotalLinha02()};
    // Binds by position and stops at the shorter list. Both hold 15 today, so each box gets the
    // value on its own row.
    for (int i = 0; i < m_edits.size() && i < int(dados.size()); ++i) m_edits[i]->AssociaDado(dados[size_t(i)]);
  }
  if (m_pj && !m_edtInfComplPJ->Texto()) {
    m_edtInfComplPJ->Associa(&m_pj->GetInfoComplementar());
    m_grdNatRendPJ->SetComprovante(m_pj.get());
  }
}

void TFrComprovante::MontaQuadrosRra() {
  // Frames from the previous beneficiary are deleted before the new ones are built.
  while (QLayoutItem* item = m_quadrosRra->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  TQuadroListaRRA& lista = m_pf->GetListaRra();
  // With items present and no nature, the nature is filled with a fixed text. CarregaComprovante
  // then clears the modified flag.
  if (lista.GetQuantidade() > 0 && m_pf->GetNatureza().GetValor().isEmpty())
    m_pf->GetNatureza().SetValor(QStringLiteral("Rendimentos recebidos acumuladamente"));
  // At least one frame is built. With 0 items, one frame shows "0,0" months and "0,00" values;
  // with 3 items, three frames.
  const int quantidade = std::max(1, lista.GetQuantidade());
  for (int i = 0; i < quantidade; ++i) {
    TQuadroRRA* bloco = i < lista.GetQuantidade() ? &lista.GetItem(i) : nullptr;
    auto* quadro = new QWidget;
    quadro->setObjectName(QStringLiteral("FrameRRA") + QString::number(i));
    auto* g = new QGridLayout(quadro);
    g->addWidget(Rotulo(QStringLiteral("Número do processo: ") + (bloco ? bloco->GetProcesso().GetValor() : QString()), quadro), 0, 0);
    g->addWidget(Rotulo(QStringLiteral("Natureza do rendimento: ") + (bloco ? bloco->GetNatureza().GetValor() : QString()), quadro), 1, 0);
    // These edits are display only: disabled, read-only and unbound, and rebuilt on every load.
    const auto valor = [&](int linha, const QString& legenda, const QString& texto) {
      g->addWidget(Rotulo(legenda, quadro), linha, 0);
      auto* e = new TTolvEdit(quadro);
      e->setText(texto);
      e->setAlignment(Qt::AlignRight);
      e->setReadOnly(true);
      e->setEnabled(false);
      e->setFixedWidth(130);
      g->addWidget(e, linha, 1);
    };
    valor(2, QStringLiteral("Quantidade de meses"), bloco ? MesesRra(*bloco) : QStringLiteral("0,0"));
    const QStringList legendas = {
        QStringLiteral("01. Total dos rendimentos tributáveis (inclusive férias e décimo terceiro salário)"),
        QStringLiteral("02. Exclusão: Despesas com a ação judicial"),
        QStringLiteral("03. Dedução: Contribuição previdenciário oficial"),
        QStringLiteral("04. Dedução: Pensão alimentícia (informar o beneficiário em Inf. Complementares)"),
        QStringLiteral("05. Imposto sobre a renda retido na fonte"),
        QStringLiteral("06. Rendimentos isentos de pensão, proventos de aposentadoria ou reforma por moléstia grave ou "
                       "aposentadoria ou reforma por acidente em serviço")};
    // Six values in the order of the legends. An empty formatted value shows "0,00".
    for (int l = 0; l < 6; ++l) {
      QString texto = QStringLiteral("0,00");
      if (bloco) {
        TMonetario* v[] = {&bloco->GetRendimento(), &bloco->GetCustas(), &bloco->GetPrevidenciaOficial(),
                           &bloco->GetPensaoAlimenticia(), &bloco->GetImpostoRetido(), &bloco->GetMolestia()};
        if (!v[l]->GetFormatado().isEmpty()) texto = v[l]->GetFormatado();
      }
      valor(3 + l, legendas[l], texto);
    }
    g->setColumnStretch(0, 1);
    m_quadrosRra->addWidget(quadro);
  }
}

void TFrComprovante::EscolhePagina() {
  for (QLabel* l : {m_lbVazioComprovante, m_lbVazioBeneficiario, m_lbVazioNaoGerado}) l->hide();
  // Without a beneficiary, or with a type other than CPF, the labels read CNPJ and Nome
  // empresarial.
  const bool pessoa = m_beneficiario && m_beneficiario->GetTipo() == kNiCpf;
  m_lbNi->setText(pessoa ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
  m_lbNome->setText(pessoa ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"));
  // The number as the statements print it, with its separators.
  m_edtNiBenef->setText(m_beneficiario ? m_beneficiario->GetNiFormatado() : QString());
  bool quadros = false, tabela = false;
  // With no beneficiary or no statement, only the "no beneficiaries" notice can show, and only
  // while generating.
  if (m_total == 0 || !m_atual) {
    if (m_gerar) m_lbVazioBeneficiario->show();
  } else {
    // A statement belongs to the declaration when it has a declaration line, or when either
    // declaration flag is 1.
    const bool daDeclaracao = m_atual->TemLinhaDeclaracao() || m_tolv->GetInAdmFC() == 1 || m_tolv->GetInAdvogado() == 1;
    if (m_atual == m_pf.get()) {
      // Accumulated income opens the person's boxes even when the other conditions fail.
      quadros = (m_pf->TemRendimentos() && daDeclaracao) || m_pf->TemRra();
    } else if (m_atual == m_pj.get()) {
      m_grdNatRendPJ->Atualiza();
      tabela = (m_pj->GetTemIn4() || m_pj->GetTemNaoIn4()) && daDeclaracao;
      const int natureza = m_tolv->GetNatureza() ? m_tolv->GetNatureza()->GetCodigo() : 0;
      m_lblObsIN4->setVisible(m_pj->GetTemIn4());
      if (m_pj->GetTemIn4()) {
        // Nature 0, or nature 3 with the flag at 1, gives art. 30; nature 2 gives art. 33;
        // anything else, such as 3 without the flag, gives art. 64.
        const bool art30 = natureza == 0 || (natureza == 3 && m_tolv->GetInAdmFC() == 1);
        const QString lei = art30 ? QStringLiteral("art. 30, da Lei nº 10.833, de 2003")
                            : natureza == 2 ? QStringLiteral("art. 33, da Lei nº 10.833, de 2003")
                                            : QStringLiteral("art. 64, da Lei nº 9.430, de 1996");
        const QString quem = art30 ? QStringLiteral("retenções de contribuições PJ para PJ")
                             : natureza == 2 ? QStringLiteral("retenções de órgãos públicos estaduais e municipais")
                                             : QStringLiteral("retenções de órgãos públicos e estatais");
        m_rotuloInfoComplementares->setText(QStringLiteral("Informações complementares - ") + quem +
                                           QStringLiteral(" - referentes aos códigos de receita na forma do ") + lei + u'.');
        m_edtInfComplPJ->setToolTip(m_rotuloInfoComplementares->text());
        const QString curta = art30 ? QStringLiteral("Lei nº 10.833/2003, art. 30")
                              : natureza == 2 ? QStringLiteral("Lei nº 10.833/2003, art. 33")
                                              : QStringLiteral("Lei nº 9.430/1996, art. 64");
        m_lblObsIN4->setText(QStringLiteral("Obs: Informações complementares referentes aos códigos constantes na ") +
                             curta + QStringLiteral(" devem ser informadas na ficha respectiva."));
      } else {
        m_rotuloInfoComplementares->setText(QStringLiteral("Informações complementares"));
      }
    }
    // When neither page opens, the "no statement" notice appears only for a statement from the
    // declaration.
    if (!quadros && !tabela) m_lbVazioComprovante->setVisible(daDeclaracao);
  }
  if (!m_gerar) m_lbVazioNaoGerado->show();
  m_rendTributaveis->setEnabled(quadros);
  m_naturezaPJ->setEnabled(tabela);
  // The header's nature row hides while the company table shows.
  for (QWidget* w : std::initializer_list<QWidget*>{m_lbNatureza, m_edtNatureza}) w->setVisible(!tabela);
  // The person's page wins over the company's, and the empty page is the fallback.
  m_paginas->setCurrentWidget(quadros ? m_rendTributaveis : tabela ? m_naturezaPJ : m_vazio);
  if (quadros) m_rolagem->ensureVisible(0, 0);
  AtualizaNavegacao();
}

void TFrComprovante::AtualizaNavegacao() {
  // Navigation needs generation, at least one beneficiary, and a beneficiary object.
  const bool ativo = m_gerar && m_total > 0 && m_beneficiario;
  const QString base = m_beneficiario ? m_beneficiario->GetBase() : QString();
  for (TTolvButton* b : {m_bbFirst, m_bbPrior, m_bbNext, m_bbLast, m_bbCancel, m_btnPesqBen}) b->setEnabled(ativo);
  if (ativo) {
    // The arrows compare the current base with the list's ends. With a single beneficiary, first
    // and last are equal, so all four are disabled while Desfazer and Pesquisar stay enabled.
    m_bbFirst->setEnabled(base != m_niPrimeiro);
    m_bbPrior->setEnabled(base != m_niPrimeiro);
    m_bbNext->setEnabled(base != m_niUltimo);
    m_bbLast->setEnabled(base != m_niUltimo);
  }
  // The null check on m_beneficiario is reached only when ativo is true, which already requires
  // it.
  m_btnImprimir->setEnabled(ativo && !m_beneficiario->GetNiFormatado().isEmpty());
}

void TFrComprovante::Move(int direcao) {
  // The current statement is saved before moving. A refused memo text keeps the user on this
  // beneficiary.
  if (!m_colecao || !m_beneficiario || !GravaComprovante()) return;
  m_edtNatureza->clear();
  switch (direcao) {
    case 0: m_colecao->PrimeiroRra(*m_beneficiario); break;
    case 1: m_colecao->AnteriorRra(*m_beneficiario); break;
    case 2: m_colecao->ProximoRra(*m_beneficiario); break;
    default: m_colecao->UltimoRra(*m_beneficiario); break;
  }
  CarregaComprovante();
  // The bare title is restored for every direction except last.
  if (direcao != 3) m_pnlDesc->setText(kTitulo);
}

void TFrComprovante::BbFirstClick() { Move(0); }
void TFrComprovante::BbPriorClick() { Move(1); }
void TFrComprovante::BbNextClick() { Move(2); }
void TFrComprovante::BbLastClick() { Move(3); }

void TFrComprovante::BbCancelClick() {
  QWidget* visivel = m_paginas->currentWidget();
  // Reloads from the collection, discarding unsaved edits, then returns to the page that was
  // showing if it is still enabled.
  CarregaComprovante();
  if (visivel->isEnabled()) m_paginas->setCurrentWidget(visivel);
}

bool TFrComprovante::SaiInfoComplementar() {
  // Marked modified unconditionally, so leaving a memo always writes the statement.
  if (m_atual) m_atual->SetModificado(true);
  return GravaComprovante();
}

bool TFrComprovante::GravaComprovante() {
  // With nothing loaded there is nothing to save, and callers go ahead.
  if (!m_atual || !m_tolv) return true;
  // A text that its value refuses keeps the user on the memo with the value's message.
  TTolvMemo* memo = m_atual == m_pf.get() ? m_edtInfComplPF : m_edtInfComplPJ;
  if (memo->Texto() && !memo->ConfirmaValor()) return false;
  if (m_atual->GetModificado()) {
    // Writes only a modified statement, then marks it clean so the next call does not repeat the
    // write.
    m_tolv->GetColecaoComprovante().GravaComprovante(*m_atual);
    m_atual->SetModificado(false);
  }
  return true;
}

void TFrComprovante::PosicionarBeneficiario(const QString& numero) {
  // Kept even when the page has no beneficiary yet, so the next Recarrega goes straight to this
  // number.
  NiPosicionado = numero;
  if (!m_colecao || !m_beneficiario) return;
  m_beneficiario->SetNiComErro(numero);
  m_colecao->Busca(*m_beneficiario);
}

void TFrComprovante::Posiciona(const QString& dono, const QString& objeto, int secao) {
  Q_UNUSED(dono);
  Q_UNUSED(secao);
  // Only `objeto` is used, taken as the beneficiary's number. The statement is loaded here only
  // while generating.
  PosicionarBeneficiario(objeto);
  if (m_gerar) CarregaComprovante();
}
