/*
 * Builds and drives the beneficiary page, which runs in three modes: the declarant's own lines, a
 * fund annex or a process annex. The page holds a title bar, an identification part for the two
 * annex modes, the beneficiary key (number, name and code of receipt), an illness panel, four
 * stacked monthly grids and the annual exempt amounts. Inicializa creates a TLogicaBeneficiarios,
 * plus a TLogicaAnexos outside the declarant mode, and that logic calls back into the page to
 * focus fields, redraw and show the code. Field exits go through TRastreadorFoco handlers that can
 * refuse a move. The flags m_indoAoCampo, m_naSaida and m_redesenhando keep those handlers and the
 * widget signals from reacting to the page's own focus moves and redraws, and associa binds the
 * edits and grids to the current line or unbinds them.
 */
#include "interface/TFrBeneficiarios.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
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
#include "controles/TTolvGridCompensacao.h"
#include "controles/TTolvGridIsentos.h"
#include "controles/TTolvGridRendimentosDeducoes.h"
#include "controles/TTolvGridSubJudiceDeducoes.h"
#include "interface/ComumLinhas.h"
#include "logica/MontagemArvore.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TTzuqTree.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

// The stored laudo text that means "no date". redesenha maps it, its dotted form and an empty text
// to kDataVazia.
const QString kSemLaudo = QStringLiteral("30/12/1899");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// The date edit's minimum. Because criaMolestia also sets a special value text, QDateEdit shows
// this date as blank, so it stands for "no date", and aoSairData stores an empty string for it.
const QDate kDataVazia(1899, 12, 30);
constexpr QRgb kFundoEntrada = 0xDFE8ED;
// Height of the stacked grid pages. The stack is made 4 pixels taller than this, and
// RefazTelaDependeCodigo can collapse it to 0.
constexpr int kAlturaSubPaginas = 268;

using ComumLinhas::botao;
using ComumLinhas::corCaixa;
using ComumLinhas::corMoldura;
using ComumLinhas::Glifo;
using ComumLinhas::podeFocar;

// Whether any amount of month 13 is there to lose.
bool temDecimoTerceiro(TTolvItem& l) {
  using R = TRendimentosTributaveis;
  // Checks month 13 of every taxable series in both the taxable block and the sub judice block;
  // the first nonzero amount ends the search with true.
  for (int s = 0; s < R::kSeries; ++s)
    if (!l.GetTributaveis().GetSerie(R::Serie(s)).Mes(13).GetValorInterno().ehZero() ||
        !l.GetSubJudice().GetSerie(R::Serie(s)).Mes(13).GetValorInterno().ehZero())
      return true;
  // Then month 13 of every exempt series.
  for (int s = 0; s < TRendimentosIsentos::kSeries; ++s)
    if (!l.GetIsentos().GetSerie(TRendimentosIsentos::Serie(s)).Mes(13).GetValorInterno().ehZero()) return true;
  // Last, the sub judice deposits and both compensation series (current year and previous year).
  return !l.GetSubJudice().GetDepositos().Mes(13).GetValorInterno().ehZero() ||
         !l.GetCompensacao().GetSerieAnoAtual().Mes(13).GetValorInterno().ehZero() ||
         !l.GetCompensacao().GetSerieAnoAnterior().Mes(13).GetValorInterno().ehZero();
}

// A caption on the page's input panels.
using ConstrutorPagina::rotulo;

}  // namespace

// The title bar: a long title is cut with an ellipsis at the page's width instead of widening the
// page; the whole title stays in its hint.
class RotuloTituloLinhas : public QLabel {
 public:
  using QLabel::QLabel;
  // Keeps the full text for texto() and for the hint, then elides it at once to the current width.
  void define(const QString& texto) {
    m_texto = texto;
    setToolTip(texto);
    ajusta();
  }
  const QString& texto() const { return m_texto; }
  // A zero minimum width lets the layout make the label narrower than its text. Together with the
  // Ignored size policy set in criaControles, this keeps a long title from widening the page.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  // Each resize elides the full text again, so widening the page brings back the characters that
  // were cut.
  void resizeEvent(QResizeEvent* evento) override {
    QLabel::resizeEvent(evento);
    ajusta();
  }

 private:
  void ajusta() {
    // The usable width is the contents width minus the indent minus 2 pixels. For example, 300
    // pixels of contents with an indent of 6 leave 292 pixels for the text. Before the first
    // layout that width can be 0 or less, and the full text is set unelided.
    const int largura = contentsRect().width() - indent() - 2;
    setText(largura > 0 ? fontMetrics().elidedText(m_texto, Qt::ElideRight, largura) : m_texto);
  }
  QString m_texto;
};

// The object name follows the mode. All child widgets are built here, so every m_ control exists
// once the constructor returns.
TFrBeneficiarios::TFrBeneficiarios(Modo modo, QWidget* pai) : TPaginaDeclaracao(pai), m_modo(modo) {
  setObjectName(modo == Modo::Declarante ? QStringLiteral("FrBeneficiariosTolv")
                : modo == Modo::Fundo    ? QStringLiteral("FrBeneficiariosAnexo")
                                         : QStringLiteral("FrBeneficiariosAdv"));
  criaControles();
}

// Detaches the edits and grids from the line that m_logica owns before that logic is destroyed
// along with the page.
TFrBeneficiarios::~TFrBeneficiarios() { associa(false); }

void TFrBeneficiarios::criaControles() {
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  setFont(PaletaTolv::arial(8));
  // Top to bottom: title bar, a 3-pixel gap, the annex identification when the mode has one, the
  // beneficiary key, the grid stack, then the annual exempt panel followed by a stretch.
  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);

  m_pnlDesc = new RotuloTituloLinhas(this);
  m_pnlDesc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  m_pnlDesc->setObjectName(QStringLiteral("pnlDesc"));
  m_pnlDesc->setFont(PaletaTolv::arial(11));
  PaletaTolv::pinta(m_pnlDesc, PaletaTolv::kFundo, 0x002D52);
  m_pnlDesc->setIndent(6);
  m_pnlDesc->setFixedHeight(21);
  principal->addWidget(m_pnlDesc);
  principal->addSpacing(3);
  // Only the fund and process modes get an identification part. In the declarant mode
  // m_identificacao stays null, and every user of it checks for that.
  if (m_modo != Modo::Declarante) {
    m_identificacao = new TFrIdentificacaoAnexo(*this, m_modo, this);
    principal->addWidget(m_identificacao);
  }

  criaBeneficiario(principal);
  criaSubPaginas(principal);
  criaIsentosAnuais(principal);

  // An explicit Tab chain: number, name, code box, illness box, laudo date, then the taxable grid.
  setTabOrder(m_deCpfCnpj, m_deNome);
  setTabOrder(m_deNome, m_dblcCodRet);
  setTabOrder(m_dblcCodRet, m_chkMolestia);
  setTabOrder(m_chkMolestia, m_edtDataMolestia);
  setTabOrder(m_edtDataMolestia, m_dgrRendimentos);

  // Both calls need every control to exist already, so they come after all the builders.
  ligaEventos();
  registraFoco();

  // Both panels start hidden. redesenha and mostraIsentosAnuais show them as the current line's
  // rules allow.
  m_pnlMolestia->hide();
  m_painelIsentos->hide();
  // A process's court fixes the code of its lines.
  if (m_modo == Modo::Processo) m_dblcCodRet->setEnabled(false);
  // No logic exists yet, so atualizaBotoes disables every line button.
  atualizaBotoes();
}

void TFrBeneficiarios::criaBeneficiario(QVBoxLayout* principal) {
  using ConstrutorPagina::secao;
  m_grpBeneficiario = new QWidget(this);
  m_grpBeneficiario->setObjectName(QStringLiteral("grpBeneficiario"));
  auto* lBenef = new QVBoxLayout(m_grpBeneficiario);
  lBenef->setContentsMargins(6, 0, 6, 2);
  lBenef->setSpacing(2);
  lBenef->addWidget(secao(QStringLiteral("  Identificação do beneficiário"), m_grpBeneficiario));
  // The framed key area. It holds the number, name and counter row, then the code row, and
  // saiChave stores the line when the focus leaves it.
  auto* chave = new MolduraTolv(corMoldura(), corCaixa(), m_grpBeneficiario);
  m_pnChave = chave;
  m_pnChave->setObjectName(QStringLiteral("PnChaveTolvItem"));
  auto* lChave = chave->layoutInterno(5);
  lChave->setSpacing(4);

  criaNomeENumero(chave, lChave);
  criaCodigo(chave, lChave);
  lBenef->addWidget(chave);
  criaNavegacao(lBenef);
  criaMolestia(lBenef);
  principal->addWidget(m_grpBeneficiario);
}

void TFrBeneficiarios::criaNomeENumero(QWidget* chave, QBoxLayout* lChave) {
  using ConstrutorPagina::edit;
  m_painelNome = new QWidget(chave);
  m_painelNome->setObjectName(QStringLiteral("Panel2"));
  auto* l2 = new QHBoxLayout(m_painelNome);
  l2->setContentsMargins(0, 0, 0, 0);
  l2->setSpacing(6);
  m_pnlNiBenef = new QWidget(m_painelNome);
  m_pnlNiBenef->setObjectName(QStringLiteral("pnlNiBenef"));
  auto* lNi = new QHBoxLayout(m_pnlNiBenef);
  lNi->setContentsMargins(0, 0, 0, 0);
  lNi->setSpacing(6);
  lNi->addWidget(rotulo(QStringLiteral("CPF/CNPJ"), m_pnlNiBenef));
  // Digits only, at most 14. The textEdited handler in ligaEventos compares the typed text against
  // this limit to move on by itself.
  m_deCpfCnpj = edit("DeCpfCnpjBenef", m_pnlNiBenef, TTipoDeDado::ApenasNumeros, 14);
  m_deCpfCnpj->setFixedWidth(120);
  lNi->addWidget(m_deCpfCnpj);
  l2->addWidget(m_pnlNiBenef);
  l2->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial"), m_painelNome));
  // The name limit starts at 60. registraFoco resets it by the beneficiary's kind (60 for a
  // person's number, 150 otherwise), and redesenha resets it from regras.limiteNome.
  m_deNome = edit("DeNomeBenef", m_painelNome, TTipoDeDado::AlfaNumerico, 60);
  l2->addWidget(m_deNome, 1);
  m_lblContador = rotulo(QString(), m_painelNome);
  m_lblContador->setObjectName(QStringLiteral("lblContador"));
  m_lblContador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Wide enough for "999999/999999" plus 4 pixels, so the name field does not shift as the counter
  // grows.
  m_lblContador->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("999999/999999")) + 4);
  l2->addWidget(m_lblContador);
  lChave->addWidget(m_painelNome);
}

void TFrBeneficiarios::criaCodigo(QWidget* chave, QBoxLayout* lChave) {
  using ConstrutorPagina::somenteLeitura;
  auto* linhaCodigo = new QHBoxLayout;
  linhaCodigo->setSpacing(6);
  linhaCodigo->addWidget(rotulo(QStringLiteral("Código de receita"), chave));
  m_dblcCodRet = new QComboBox(chave);
  m_dblcCodRet->setObjectName(QStringLiteral("DblcCodRet"));
  // The box is editable, and NoInsert keeps typed codes out of the item list. The validator
  // accepts only 0 to 4 digits, and with no completer, typing never fills in a listed code.
  m_dblcCodRet->setEditable(true);
  m_dblcCodRet->setInsertPolicy(QComboBox::NoInsert);
  m_dblcCodRet->setMaxVisibleItems(12);
  m_dblcCodRet->setFixedWidth(70);
  m_dblcCodRet->setToolTip(QStringLiteral("Código de receita.  Para descrição completa consulte a ajuda."));
  m_dblcCodRet->lineEdit()->setMaxLength(4);
  m_dblcCodRet->lineEdit()->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_dblcCodRet));
  m_dblcCodRet->setCompleter(nullptr);
  // A model of two columns, code then summary. The box shows column 0, and the tree view used as
  // the popup shows both columns.
  m_modeloCodigos = new QStandardItemModel(0, 2, m_dblcCodRet);
  m_modeloCodigos->setHorizontalHeaderLabels({QStringLiteral("  Código"), QStringLiteral("Descrição")});
  auto* lista = new QTreeView(m_dblcCodRet);
  lista->setRootIsDecorated(false);
  lista->setAllColumnsShowFocus(true);
  lista->header()->setStretchLastSection(true);
  m_dblcCodRet->setModel(m_modeloCodigos);
  m_dblcCodRet->setView(lista);
  // The popup is far wider than the 70-pixel box so that the description column can be read.
  lista->setMinimumWidth(560);
  lista->setColumnWidth(0, 60);
  linhaCodigo->addWidget(m_dblcCodRet);
  m_edtDescricao = new QLineEdit(chave);
  m_edtDescricao->setObjectName(QStringLiteral("edtCdDescricao"));
  m_edtDescricao->setReadOnly(true);
  // The description takes no focus, so Tab skips it. It is filled from m_logica->Resumo for the
  // code shown.
  m_edtDescricao->setFocusPolicy(Qt::NoFocus);
  somenteLeitura(m_edtDescricao);
  linhaCodigo->addWidget(m_edtDescricao, 1);
  lChave->addLayout(linhaCodigo);
}

void TFrBeneficiarios::criaNavegacao(QBoxLayout* lBenef) {
  m_painelNavegacao = new QWidget(m_grpBeneficiario);
  m_painelNavegacao->setObjectName(QStringLiteral("Panel10"));
  auto* l10 = new QHBoxLayout(m_painelNavegacao);
  l10->setContentsMargins(0, 2, 0, 0);
  l10->setSpacing(2);
  // The line buttons sit on their own panel. saiChave uses this panel as an ancestor test so that
  // clicking a button does not also store the line through the key's exit.
  m_btnPesqBen = botao("btnPesqBen", m_painelNavegacao, Glifo::Pesquisar, QStringLiteral("Pesquisa beneficiário"));
  m_bbFirst = botao("BbFirst", m_painelNavegacao, Glifo::Primeiro, QStringLiteral("Primeiro beneficiário"));
  m_bbPrior = botao("BbPrior", m_painelNavegacao, Glifo::Anterior, QStringLiteral("Beneficiário anterior"));
  m_bbNext = botao("BbNext", m_painelNavegacao, Glifo::Proximo, QStringLiteral("Próximo beneficiário"));
  m_bbLast = botao("BbLast", m_painelNavegacao, Glifo::Ultimo, QStringLiteral("Último beneficiário"));
  m_bbAdd = botao("BbAdd", m_painelNavegacao, Glifo::Inclui, QStringLiteral("Inclui beneficiário"));
  m_bbDelete = botao("BbDelete", m_painelNavegacao, Glifo::Exclui, QStringLiteral("Exclui o beneficiário"));
  m_bbDesfazer =
      botao("BbDesfazer", m_painelNavegacao, Glifo::Desfaz, QStringLiteral("Desfaz as últimas alterações do beneficiário"));
  l10->addWidget(m_btnPesqBen);
  l10->addSpacing(8);
  for (TTolvButton* b : {m_bbFirst, m_bbPrior, m_bbNext, m_bbLast}) l10->addWidget(b);
  l10->addSpacing(8);
  for (TTolvButton* b : {m_bbAdd, m_bbDelete, m_bbDesfazer}) l10->addWidget(b);
  l10->addStretch(1);
  lBenef->addWidget(m_painelNavegacao);
}

void TFrBeneficiarios::criaMolestia(QBoxLayout* lBenef) {
  auto* fMolestia = new MolduraTolv(corMoldura(), corCaixa(), m_grpBeneficiario);
  m_pnlMolestia = fMolestia;
  m_pnlMolestia->setObjectName(QStringLiteral("pnlMolestia"));
  auto* lMolestia = new QHBoxLayout;
  lMolestia->setSpacing(6);
  fMolestia->layoutInterno(4)->addLayout(lMolestia);
  m_pnlChkMolestia = new QWidget(fMolestia);
  m_pnlChkMolestia->setObjectName(QStringLiteral("pnlChkMolestia"));
  auto* lChk = new QHBoxLayout(m_pnlChkMolestia);
  lChk->setContentsMargins(0, 0, 0, 0);
  m_chkMolestia = new QCheckBox(QStringLiteral("Beneficiário é portador de moléstia grave atestada por laudo médico"),
                                m_pnlChkMolestia);
  m_chkMolestia->setObjectName(QStringLiteral("chkMolestia"));
  lChk->addWidget(m_chkMolestia);
  lMolestia->addWidget(m_pnlChkMolestia);
  m_pnlDtMolestia = new QWidget(fMolestia);
  m_pnlDtMolestia->setObjectName(QStringLiteral("pnlDtMolestia"));
  auto* lData = new QHBoxLayout(m_pnlDtMolestia);
  lData->setContentsMargins(0, 0, 0, 0);
  lData->setSpacing(6);
  lData->addWidget(rotulo(QStringLiteral("Data atribuída pelo laudo"), m_pnlDtMolestia));
  m_edtDataMolestia = new QDateEdit(m_pnlDtMolestia);
  m_edtDataMolestia->setObjectName(QStringLiteral("edtDataMolestia"));
  m_edtDataMolestia->setDisplayFormat(kFormatoData);
  m_edtDataMolestia->setCalendarPopup(true);
  // With this minimum date and the special text " ", the empty date shows as a blank field instead
  // of a real date.
  m_edtDataMolestia->setMinimumDate(kDataVazia);
  m_edtDataMolestia->setSpecialValueText(QStringLiteral(" "));
  m_edtDataMolestia->setDate(kDataVazia);
  m_edtDataMolestia->setFixedWidth(105);
  m_edtDataMolestia->setContextMenuPolicy(Qt::NoContextMenu);
  // The popup's Show event reaches eventFilter, which turns an empty date's calendar to January of
  // the calendar year.
  m_edtDataMolestia->calendarWidget()->installEventFilter(this);
  // The edit's own key presses reach eventFilter, which handles Enter and Delete there.
  m_edtDataMolestia->installEventFilter(this);
  // Marks a user change. redesenha resets the flag after its own setDate, and aoSairData stores
  // the laudo only while the flag is set.
  connect(m_edtDataMolestia, &QDateEdit::dateChanged, this, [this] { m_dataAlterada = true; });
  lData->addWidget(m_edtDataMolestia);
  lMolestia->addWidget(m_pnlDtMolestia);
  lMolestia->addStretch(1);
  lBenef->addWidget(fMolestia);
}

void TFrBeneficiarios::criaSubPaginas(QVBoxLayout* principal) {
  m_pcTolvItem = new QStackedWidget(this);
  m_pcTolvItem->setObjectName(QStringLiteral("PCTolvItem"));
  // Wraps each grid in a page with margins, moves the grid into it, fixes its size at 590 by 269
  // and appends the page to the stack. The call order therefore sets the indices that
  // mostraSubPagina, vaiAoCampo and MostraFicha use.
  const auto folha = [this](const char* nome, QWidget* grade) {
    auto* f = new QWidget(m_pcTolvItem);
    f->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(6, 2, 6, 0);
    grade->setParent(f);
    grade->setFixedSize(590, 269);
    l->addWidget(grade);
    l->addStretch(1);
    m_pcTolvItem->addWidget(f);
  };
  m_dgrRendimentos = new TTolvGridRendimentosDeducoes(this);
  m_dgrRendimentos->setObjectName(QStringLiteral("DgrRendimentosDeducoes"));
  m_dgcCompensacao = new TTolvGridCompensacao(this);
  m_dgcCompensacao->setObjectName(QStringLiteral("DgcCompensacao"));
  m_dgsSubJudice = new TTolvGridSubJudiceDeducoes(this);
  m_dgsSubJudice->setObjectName(QStringLiteral("DgsSubJudiceDeducoes"));
  m_dgsIsentos = new TTolvGridIsentos(this);
  m_dgsIsentos->setObjectName(QStringLiteral("DgsRendimentosIsentos"));
  // Index 0 taxable, 1 compensation, 2 sub judice, 3 exempt.
  folha("TSRendimentosTrib", m_dgrRendimentos);
  folha("TSCompensacao", m_dgcCompensacao);
  folha("TSSubJudice", m_dgsSubJudice);
  folha("TsRendimentosIsentos", m_dgsIsentos);
  m_pcTolvItem->setFixedHeight(kAlturaSubPaginas + 4);
  principal->addWidget(m_pcTolvItem);
}

void TFrBeneficiarios::criaIsentosAnuais(QVBoxLayout* principal) {
  using ConstrutorPagina::edit;
  using ConstrutorPagina::secao;
  m_painelIsentos = new QWidget(this);
  m_painelIsentos->setObjectName(QStringLiteral("Panel6"));
  auto* l6 = new QVBoxLayout(m_painelIsentos);
  l6->setContentsMargins(6, 4, 6, 0);
  l6->setSpacing(2);
  auto* titulo6 = secao(QStringLiteral("  Rendimentos isentos anuais"), m_painelIsentos);
  titulo6->setObjectName(QStringLiteral("Panel7"));
  l6->addWidget(titulo6);
  auto* grp = new MolduraTolv(corMoldura(), corCaixa(), m_painelIsentos);
  grp->setObjectName(QStringLiteral("grpRendimentosAnuais"));
  auto* lGrp = grp->layoutInterno(5);
  lGrp->setSpacing(3);
  // Adds one row per call: a wrapped caption, a description edit only when descricao is non-null,
  // and a right-aligned value edit of 120 pixels. The value edit is returned through the reference
  // parameter, and the row panel is the return value.
  const auto painelAnual = [&](const char* nome, const QString& texto, TTolvEdit*& valor, const char* nomeValor,
                               TTolvEdit** descricao) {
    auto* p = new QWidget(grp);
    p->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* r = rotulo(texto, p);
    r->setWordWrap(true);
    l->addWidget(r, 1);
    if (descricao) {
      *descricao = edit("edtAnualEspecificarOutros", p, TTipoDeDado::AlfaNumerico, 60);
      (*descricao)->setToolTip(QStringLiteral("Especificação dos demais rendimentos isentos."));
      (*descricao)->setMinimumWidth(260);
      l->addWidget(*descricao, 1);
    }
    valor = edit(nomeValor, p, TTipoDeDado::Numerico, 0);
    valor->setFixedWidth(120);
    valor->SetAlignment(Qt::AlignRight);
    l->addWidget(valor);
    lGrp->addWidget(p);
    return p;
  };
  m_pnlLucros = painelAnual("pnlLucros", QStringLiteral("Lucros e dividendos pagos a partir de 1996"), m_edtAnualLucros,
                            "edtAnualLucrosDiv96", nullptr);
  m_pnlTitular = painelAnual("pnlTitular",
                             QStringLiteral("Valores pagos a titular ou sócio de microempresa ou empresa de pequeno "
                                            "porte, exceto pró-labore e aluguéis"),
                             m_edtAnualTitular, "edtAnualTitularSocio", nullptr);
  // Only the "Outros" row gets a description edit, which lands in m_edtAnualDescricao.
  m_pnlOutros = painelAnual("pnlOutros", QStringLiteral("Outros (especificar)"), m_edtAnualOutros, "edtAnualOutros",
                            &m_edtAnualDescricao);
  m_edtAnualOutros->setToolTip(QStringLiteral("Total dos demais rendimentos isentos."));
  l6->addWidget(grp);
  principal->addWidget(m_painelIsentos);
  // The stretch keeps everything packed toward the top when the page is taller than its content.
  principal->addStretch(1);
}

void TFrBeneficiarios::ligaEventos() {
  // Buttons.
  const auto liga = [this](TTolvButton* b, void (TFrBeneficiarios::*f)()) {
    connect(b, &QAbstractButton::clicked, this, [this, f] { (this->*f)(); });
  };
  liga(m_bbFirst, &TFrBeneficiarios::BbFirstClick);
  liga(m_bbPrior, &TFrBeneficiarios::BbPriorClick);
  liga(m_bbNext, &TFrBeneficiarios::BbNextClick);
  liga(m_bbLast, &TFrBeneficiarios::BbLastClick);
  liga(m_bbAdd, &TFrBeneficiarios::BbAddClick);
  liga(m_bbDelete, &TFrBeneficiarios::BbDeleteClick);
  liga(m_bbDesfazer, &TFrBeneficiarios::BbDesfazerClick);
  // The search request carries the mode as a number: 1 for a process, 2 for the declarant, 0 for a
  // fund.
  connect(m_btnPesqBen, &QAbstractButton::clicked, this, [this] {
    emit PedePesquisa(m_modo == Modo::Processo ? 1 : m_modo == Modo::Declarante ? 2 : 0);
  });

  // The code box.
  connect(m_dblcCodRet, &QComboBox::editTextChanged, this, [this](const QString& t) { codigoMudou(t); });
  connect(m_dblcCodRet, qOverload<int>(&QComboBox::activated), this, [this] {
    // A typed code that matches an item is "activated" too as the box loses the focus: its exit
    // applies it then, and a refusal keeps the focus there.
    QWidget* foco = QApplication::focusWidget();
    if (foco != m_dblcCodRet && foco != m_dblcCodRet->lineEdit()) return;
    GuardaErros([this] { codigoEscolhido(); });
  });
  // Key presses reach either the combo box or its line edit depending on where the focus sits, so
  // both are filtered, and eventFilter tests both.
  m_dblcCodRet->lineEdit()->installEventFilter(this);
  m_dblcCodRet->installEventFilter(this);
  // Lets eventFilter send Enter on the illness box on to the next field.
  m_chkMolestia->installEventFilter(this);
  connect(m_chkMolestia, &QCheckBox::toggled, this, [this](bool marcado) {
    // While redesenha runs, toggles come from the page itself and are ignored. The real illness
    // change then runs under GuardaErros.
    if (!m_redesenhando) GuardaErros([this, marcado] { aoMarcarMolestia(marcado); });
  });
  // Enter in the taxable grid starts a new line, just as the add button does.
  connect(m_dgrRendimentos, &TTolvCustomGrid::OnPressEnter, this, [this] { BbAddClick(); });
  // A number typed to its last character moves on by itself.
  connect(m_deCpfCnpj, &QLineEdit::textEdited, this, [this](const QString& texto) {
    // With a limit of 14, typing the fourteenth digit with the cursor at the end moves on. An edit
    // in the middle of the text, or pasting more than fits elsewhere in the field, does not.
    if (texto.size() >= m_deCpfCnpj->LimiteTexto() && m_deCpfCnpj->cursorPosition() == texto.size())
      m_deCpfCnpj->AvancaFoco();
  });
  connect(m_edtAnualDescricao, &QLineEdit::textEdited, this, [this] {
    // Marks the exempt block as changed on each keystroke in the "Outros" description.
    if (m_logica) m_logica->Linha().GetIsentos().SetModificado(true);
  });
}

// Each registration gives an exit check, whose false return refuses the move, and optionally an
// action on entering. Almost every handler first asks podeTrabalhar, so moves caused by the page
// itself skip the checks.
void TFrBeneficiarios::registraFoco() {
  TRastreadorFoco& r = TRastreadorFoco::instancia();
  // The lines of an annex wait for the annex: its identification is keyed first.
  const auto antesOAnexo = [this](QWidget*) {
    if (podeTrabalhar()) levaAIdentificacao(false);
  };
  // Leaving the beneficiary group is never refused. Entering it in an annex mode first sends the
  // user to the annex identification.
  r.registra(m_grpBeneficiario, [](QWidget*) { return true; }, antesOAnexo);
  r.registra(m_deCpfCnpj, [this](QWidget*) {
    if (!podeTrabalhar()) return true;
    // A person's number allows a 60-character name; any other kind of number allows 150.
    const bool pessoa = m_logica->Linha().GetBeneficiario().GetTipo() == kNiCpf;
    m_deNome->SetLimiteTexto(pessoa ? 60 : 150);
    // Validates the key on leaving the number with false, and on leaving the name with true.
    GuardaErros([this] { m_logica->ValidaChave(false); });
    return true;
  });
  r.registra(
      m_pnlNiBenef,
      [this](QWidget*) {
        if (!podeTrabalhar()) return true;
        bool segue = true;
        // SaiPainelNumero decides whether the focus may leave the number panel; if it throws, the
        // move stays allowed.
        GuardaErros([this, &segue] { segue = m_logica->SaiPainelNumero(); });
        return segue;
      },
      [this](QWidget*) {
        // Entering the number panel redraws for the current line, except when the page is moving
        // the focus there itself.
        if (podeTrabalhar() && !m_indoAoCampo) RefazTela();
      });
  r.registra(
      m_deNome,
      [this](QWidget*) {
        if (!podeTrabalhar()) return true;
        GuardaErros([this] { m_logica->ValidaChave(true); });
        return true;
      },
      [this](QWidget*) {
        // The name cannot be keyed before the number, so entering it with no number sends the
        // focus back.
        if (podeTrabalhar() && !m_indoAoCampo && m_logica->Linha().GetBeneficiario().GetNiDigitos().isEmpty())
          focaCampo(Campo::Numero);
      });
  r.registra(m_painelNome, [this](QWidget* destino) { return saiPainelNome(destino); });
  r.registra(
      m_dblcCodRet, [this](QWidget* destino) { return saiCodigo(destino); },
      [this](QWidget*) {
        // Entering the code box while the number or the name is still empty sends the focus to the
        // number.
        if (!podeTrabalhar() || m_indoAoCampo) return;
        const TBeneficiarioTolv& b = m_logica->Linha().GetBeneficiario();
        if (b.GetNiDigitos().isEmpty() || b.GetNome().GetValor().isEmpty()) focaCampo(Campo::Numero);
      });
  r.registra(
      m_pnChave, [this](QWidget* destino) { return saiChave(destino); },
      [this](QWidget*) {
        // Entering the key frame brings the title back to the node of the visible sub page.
        if (podeTrabalhar()) atualizaDescricao();
      });
  r.registra(
      m_pcTolvItem,
      [this](QWidget*) {
        // Leaving the grids stores the line, and the move is always allowed.
        salvaNaSaida();
        return true;
      },
      [this](QWidget*) {
        // Entering the grids first sends the user to the annex identification when it needs a key,
        // then to the number if the line has none.
        if (!podeTrabalhar() || m_indoAoCampo || levaAIdentificacao(false)) return;
        if (m_logica->Linha().GetBeneficiario().GetNiDigitos().isEmpty()) focaCampo(Campo::Numero);
      });
  r.registra(
      m_painelIsentos,
      [this](QWidget*) {
        salvaNaSaida();
        return true;
      },
      antesOAnexo);
  // Checks the description against the amount; see verificaOutros for which messages each side
  // shows.
  r.registra(m_edtAnualDescricao, [this](QWidget*) {
    GuardaErros([this] { verificaOutros(true); });
    return true;
  });
  r.registra(m_edtAnualOutros, [this](QWidget*) {
    GuardaErros([this] { verificaOutros(false); });
    return true;
  });
  r.registra(m_edtDataMolestia, [this](QWidget*) {
    GuardaErros([this] { aoSairData(); });
    return true;
  });
  // Leaving the laudo panel stores the line only when the line has changes.
  r.registra(m_pnlDtMolestia, [this](QWidget*) {
    if (podeTrabalhar() && m_logica->LinhaModificada()) salvaNaSaida();
    return true;
  });
}

// With true and a logic, binds every edit and grid to the parts of the current line. With false,
// or with no logic, passes null to all of them so that none keeps a pointer into the line.
void TFrBeneficiarios::associa(bool associar) {
  TTolvItem* linha = associar && m_logica ? &m_logica->Linha() : nullptr;
  m_deCpfCnpj->AssociaDado(linha ? &linha->GetBeneficiario() : nullptr);
  m_deNome->AssociaDado(linha ? &linha->GetBeneficiario().GetNome() : nullptr);
  for (TTolvGridMeses* g :
       std::initializer_list<TTolvGridMeses*>{m_dgrRendimentos, m_dgcCompensacao, m_dgsSubJudice, m_dgsIsentos})
    g->SetTolvItem(linha);
  m_edtAnualLucros->AssociaDado(linha ? &linha->GetIsentos().GetAnualLucrosDiv96() : nullptr);
  m_edtAnualTitular->AssociaDado(linha ? &linha->GetIsentos().GetAnualTitularSocio() : nullptr);
  m_edtAnualOutros->AssociaDado(linha ? &linha->GetIsentos().GetAnualOutros() : nullptr);
  m_edtAnualDescricao->AssociaDado(linha ? &linha->GetIsentos().GetAnualEspecificarOutros() : nullptr);
}

// False with no logic, while the page moves the focus itself, and during a redraw, so handlers
// ignore effects the page caused.
bool TFrBeneficiarios::podeTrabalhar() const { return m_logica && !m_indoAoCampo && !m_redesenhando; }

void TFrBeneficiarios::Inicializa(const TContextoPagina& contexto) {
  if (contexto.declaracao) Inicializa(*contexto.declaracao);
}

void TFrBeneficiarios::Inicializa(TTolv& declaracao) {
  // Releases any previous declaration first, so the old line is unbound before its logic goes
  // away.
  Finaliza();
  m_declaracao = &declaracao;
  bool ok = false;
  const int ano = declaracao.GetAnoCalendario().toInt(&ok);
  // The laudo date can go no later than December 31 of the calendar year. A year that is not a
  // number leaves the limit at the end of year 7999.
  m_edtDataMolestia->setMaximumDate(ok ? QDate(ano, 12, 31) : QDate(7999, 12, 31));
  if (m_modo != Modo::Declarante) {
    m_anexos = std::make_unique<TLogicaAnexos>(declaracao, m_modo);
    m_anexos->SetMostraAviso(ExibeAviso);
  }
  // The line logic's owner is the annex owner in the annex modes and the declaration itself for
  // the declarant.
  m_logica = std::make_unique<TLogicaBeneficiarios>(
      declaracao, m_anexos ? static_cast<TTolvAnexo&>(m_anexos->Dono()) : static_cast<TTolvAnexo&>(declaracao), m_modo);
  m_logica->SetMostraAviso(ExibeAviso);
  // These callbacks are how the logic moves the focus, asks for a redraw and shows a code in the
  // box along with its summary.
  m_logica->DefineFoca([this](Campo c) { focaCampo(c); });
  m_logica->DefineRedesenha([this] { RefazTela(); });
  m_logica->DefineMostraCodigo([this](const QString& codigo) {
    mostraCodigo(codigo);
    m_edtDescricao->setText(codigo.isEmpty() ? QString() : m_logica->Resumo(codigo));
    m_edtDescricao->setCursorPosition(0);
  });
  // In the annex modes the logic can send the user to the identification, with a warning, when the
  // owner has no key.
  if (m_modo != Modo::Declarante) m_logica->DefineDonoSemChave([this] { levaAIdentificacao(true); });
  {
    // The wait cursor lasts only while the lines load.
    CursorEspera espera;
    m_logica->CarregaItens();
  }
  // Must follow the creation of m_logica, because inicializaAnexos hands that logic to the annex
  // logic.
  if (m_anexos) inicializaAnexos();
  associa(true);
  m_pcTolvItem->setCurrentIndex(0);
  m_edtDescricao->clear();
  RefazTela();
  // Next and Last end disabled here, after RefazTela has already set the buttons from the logic.
  m_bbLast->setEnabled(false);
  m_bbNext->setEnabled(false);
}

void TFrBeneficiarios::Finaliza() { liberaItem(); }

void TFrBeneficiarios::liberaItem() {
  // Unbinds before the logic that owns the line is reset, then clears the flags and the cached
  // list so the next Inicializa starts fresh.
  associa(false);
  m_logica.reset();
  m_anexos.reset();
  m_listaMostrada = nullptr;
  m_declaracao = nullptr;
  m_naSaida = m_indoAoCampo = m_dataAlterada = false;
  m_lblContador->clear();
  atualizaBotoes();
}

// The base node of each mode. The sections of the page are this base plus 0 to 5, and the illness
// view is the base plus 5.
int TFrBeneficiarios::NoBase() const { return m_modo == Modo::Declarante ? 201 : m_modo == Modo::Fundo ? 301 : 401; }

int TFrBeneficiarios::SubPagina() const { return m_pcTolvItem->currentIndex(); }

// The full title, even while the bar shows it elided.
QString TFrBeneficiarios::Titulo() const { return m_pnlDesc->texto(); }

QString TFrBeneficiarios::Contador() const { return m_lblContador->text(); }

void TFrBeneficiarios::DefineTitulo(const QString& titulo) {
  // An empty title keeps the one already shown.
  if (!titulo.isEmpty()) m_pnlDesc->define(titulo);
}

// Turns Alt with a key into a click on the matching line button. Plus and Minus count only from
// the numeric keypad, and a disabled button is never clicked.
void TFrBeneficiarios::TeclaAlt(int tecla, bool tecladoNumerico) {
  // Within the identification the add, delete and undo keys act on the annex.
  if (m_identificacao && m_identificacao->TeclaAlt(tecla, tecladoNumerico)) return;
  TTolvButton* botao = nullptr;
  switch (tecla) {
    case Qt::Key_Backspace:
      botao = m_bbDesfazer;
      break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
      botao = m_bbPrior;
      break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
      botao = m_bbNext;
      break;
    case Qt::Key_Home:
      botao = m_bbFirst;
      break;
    case Qt::Key_End:
      botao = m_bbLast;
      break;
    case Qt::Key_Insert:
      botao = m_bbAdd;
      break;
    case Qt::Key_Delete:
      botao = m_bbDelete;
      break;
    case Qt::Key_Plus:
      if (tecladoNumerico) botao = m_bbAdd;
      break;
    case Qt::Key_Minus:
      if (tecladoNumerico) botao = m_bbDelete;
      break;
    default:
      break;
  }
  if (botao && botao->isEnabled()) botao->click();
}

void TFrBeneficiarios::mostraNo(int codigo) {
  QString titulo;
  // The tree supplies the title as it selects the node. Failing that, TituloDoCodigo does, and
  // with neither the bar keeps its title.
  if (TTzuqTree* arvore = TTzuqTree::Instancia()) arvore->SelecionaNo(codigo, titulo);
  if (titulo.isEmpty())
    if (const auto texto = TituloDoCodigo(codigo)) titulo = *texto;
  if (!titulo.isEmpty()) m_pnlDesc->define(titulo);
}

void TFrBeneficiarios::atualizaDescricao() {
  // For example, in declarant mode base is 200: sub page 0 shows 201, or 206 in the illness view;
  // sub page 1 shows 202; sub page 2 shows 203; sub page 3 shows 204. A process shows nothing for
  // sub page 3.
  const int base = NoBase() - 1;
  switch (SubPagina()) {
    case 0: {
      // The declarant's illness view is judged by what is visible. The annex modes use the last
      // chart shown through MostraFicha, stored in m_ultimaFicha.
      const bool molestia = m_modo == Modo::Declarante ? m_pnlDtMolestia->isVisible() && m_pnlMolestia->isVisible()
                                                       : m_ultimaFicha == base + 6;
      mostraNo(base + (molestia ? 6 : 1));
      break;
    }
    case 1:
      mostraNo(base + 2);
      break;
    case 2:
      mostraNo(base + 3);
      break;
    case 3:
      if (m_modo != Modo::Processo) mostraNo(base + 4);
      break;
    default:
      break;
  }
}

void TFrBeneficiarios::descricaoInicial() { mostraNo(NoBase()); }

void TFrBeneficiarios::Entra() {
  if (!m_logica) return;
  GuardaErros([this] {
    TTolvItem& linha = m_logica->Linha();
    // Another page may have changed the stored line: the shown one is read again, unless the
    // user keyed into it.
    if (!m_logica->LinhaNova() && !m_logica->LinhaModificada()) m_logica->Itens().Busca(linha);
    // A process's court fixes the code of its lines.
    m_dblcCodRet->setEnabled(m_modo != Modo::Processo);
    RefazTela();
  });
}

// Checks the focused control, stores a pending laudo date and the typed code, and then lets the
// logic decide whether the current line may be left.
bool TFrBeneficiarios::PodeSair() {
  if (!m_logica) return true;
  // One user action may ask twice (the main window, then the page container): the refusal
  // already shown stands for both.
  if (m_recusouAgora) return false;
  bool pode = false;
  GuardaErros([this, &pode] {
    QWidget* foco = window()->focusWidget();
    if (foco && isAncestorOf(foco)) {
      // A rejected edit is flagged as modified before ConfirmaControleDados runs on the focused
      // control.
      if (auto* edit = qobject_cast<TTolvCustomEdit*>(foco); edit && edit->Rejeitado()) edit->setModified(true);
      if (!ConfirmaControleDados(foco)) return;
      // A date still being typed is stored before the line is judged.
      if (foco == m_edtDataMolestia) aoSairData();
    }
    m_logica->SetTextoCodigo(m_dblcCodRet->currentText().trimmed());
    // The redraw runs whether or not leaving is allowed.
    pode = m_logica->DeixaLinha();
    RefazTela();
  });
  if (!pode) {
    m_recusouAgora = true;
    // The flag clears on the next turn of the event loop, so only requests within the same user
    // action share the refusal.
    QTimer::singleShot(0, this, [this] { m_recusouAgora = false; });
  }
  return pode;
}

void TFrBeneficiarios::Posiciona(const QString& dono, const QString& objeto, int secao) {
  if (!m_logica) return;
  // The annex's own fields name the annex by the object key; the others by the owner key.
  const bool doAnexo = secao == 28 || secao == 29 || secao == 36 || secao == 37;
  const QString chaveAnexo = (secao == 28 || secao == 29 ? objeto : dono).trimmed();
  if (m_anexos && !chaveAnexo.isEmpty() &&
      (chaveAnexo != m_anexos->Dono().GetFonteDK() || chaveAnexo != m_anexos->Anexo().GetFonteDK()))
    m_identificacao->PosicionaAnexo(chaveAnexo, m_modo == Modo::Processo ? 1 : 0);
  const QString chave = objeto.trimmed();
  // An empty key, "0" or the current line's own key leaves the current line in place; annex fields
  // never change lines.
  if (!doAnexo && !chave.isEmpty() && chave != u"0" && chave != m_logica->Linha().GetTolvItemDK()) PosicionaItem(chave);
  vaiAoCampo(secao);
}

void TFrBeneficiarios::vaiAoCampo(int secao) {
  // The sections of the three pages: the declarant's, the fund's or process's (30 to 35, 59,
  // 60) and the process's own (38 to 43).
  int campo = secao;
  // The three pages' section numbers map onto one set of fields. For example, 31 becomes 23 (the
  // number), 40 becomes 24 (the name) and 60 becomes 52 (the description).
  if (secao >= 30 && secao <= 35) campo = secao - 8;
  if (secao >= 38 && secao <= 43) campo = secao - 16;
  if (secao == 59 || secao == 60) campo = secao - 8;
  const auto subPagina = [this](int indice, QWidget* grade) {
    mostraSubPagina(indice);
    foca(grade);
  };
  switch (campo) {
    case 22:
      // A process's court fixes its code: its box leads on to the amounts.
      foca(podeFocar(m_dblcCodRet) ? static_cast<QWidget*>(m_dblcCodRet) : primeiraGrade());
      break;
    case 23:
      foca(m_deCpfCnpj);
      break;
    case 24:
      foca(m_deNome);
      break;
    case 25:
      subPagina(0, m_dgrRendimentos);
      break;
    case 26:
      subPagina(1, m_dgcCompensacao);
      break;
    case 27:
      subPagina(2, m_dgsSubJudice);
      break;
    case 50:
      // The monthly exempt grid is reached this way only in the declarant mode.
      if (m_modo == Modo::Declarante) subPagina(3, m_dgsIsentos);
      break;
    case 51:
    case 52:
      // In the declarant mode the line is read again first, then the exempt sub page and its
      // layout are shown before the focus goes to the value or the description.
      if (m_modo == Modo::Declarante) Entra();
      mostraSubPagina(3);
      RefazTelaDependeCodigo();
      foca(campo == 51 ? m_edtAnualOutros : m_edtAnualDescricao);
      break;
    case 28:
      foca(m_identificacao ? m_identificacao->CampoNumero() : nullptr);
      // The identification fields show the annex's own node and return at once, so
      // atualizaDescricao does not replace that title.
      mostraNo(m_modo == Modo::Processo ? 400 : 300);
      return;
    case 29:
      if (QWidget* nome = m_identificacao ? m_identificacao->CampoNomeFundo() : nullptr) foca(nome);
      mostraNo(m_modo == Modo::Processo ? 400 : 300);
      return;
    case 36:
    case 37:
      if (m_modo == Modo::Processo) {
        foca(campo == 36 ? m_identificacao->CampoNiAdvogado() : m_identificacao->CampoNomeAdvogado());
        mostraNo(400);
      }
      return;
    default:
      return;
  }
  // Only the line's fields and grids get the title of their sub page.
  atualizaDescricao();
}

bool TFrBeneficiarios::PosicionaItem(const QString& chave) {
  if (!m_logica) return false;
  bool ok = false;
  GuardaErros([this, &chave, &ok] {
    CursorEspera espera;
    // The logic moves to the line with that key; false when it could not.
    ok = m_logica->Posiciona(chave);
  });
  return ok;
}

void TFrBeneficiarios::focaCampo(Campo campo) {
  QWidget* alvo = nullptr;
  switch (campo) {
    case Campo::Numero:
      alvo = m_deCpfCnpj;
      break;
    case Campo::Nome:
      alvo = m_deNome;
      break;
    case Campo::Codigo:
      alvo = m_dblcCodRet;
      break;
    case Campo::Grade:
      alvo = primeiraGrade();
      break;
  }
  foca(alvo);
}

// On the direct path m_indoAoCampo is held around setFocus, so the exit and entry handlers that
// this focus change triggers see podeTrabalhar as false and do nothing.
void TFrBeneficiarios::foca(QWidget* alvo) {
  if (!alvo) return;
  if (!m_naSaida && podeFocar(alvo)) {
    m_indoAoCampo = true;
    alvo->setFocus(Qt::OtherFocusReason);
    m_indoAoCampo = false;
    return;
  }
  // Inside an exit handler the focus first goes back where it was; the field follows, and the
  // way there checks nothing.
  QTimer::singleShot(0, this, [this, alvo = QPointer<QWidget>(alvo)] {
    if (!alvo || !podeFocar(alvo)) return;
    m_indoAoCampo = true;
    alvo->setFocus(Qt::OtherFocusReason);
    m_indoAoCampo = false;
  });
}

QWidget* TFrBeneficiarios::primeiraGrade() const {
  // The first grid able to take the focus, in stack order; null when none can.
  for (QWidget* g : std::initializer_list<QWidget*>{m_dgrRendimentos, m_dgcCompensacao, m_dgsSubJudice, m_dgsIsentos})
    if (podeFocar(g)) return g;
  return nullptr;
}

void TFrBeneficiarios::atualizaBotoes() {
  // With no logic every button takes the value of a default-constructed Botoes.
  const TLogicaBeneficiarios::Botoes b = m_logica ? m_logica->EstadoBotoes() : TLogicaBeneficiarios::Botoes{};
  m_bbFirst->setEnabled(b.primeiro);
  m_bbPrior->setEnabled(b.anterior);
  m_bbNext->setEnabled(b.proximo);
  m_bbLast->setEnabled(b.ultimo);
  m_bbAdd->setEnabled(b.inclui);
  m_bbDelete->setEnabled(b.exclui);
  m_bbDesfazer->setEnabled(b.desfaz);
  m_btnPesqBen->setEnabled(b.pesquisa);
}

void TFrBeneficiarios::preencheCodigos() {
  const uint8_t tipo = m_logica->Linha().GetBeneficiario().GetTipo();
  // The code list depends on the beneficiary's kind. Lists are compared by address, so the model
  // is refilled only when the logic returns another list object; liberaItem and donoTrocado clear
  // m_listaMostrada to force a refill.
  const auto& lista = m_logica->Codigos(tipo);
  if (&lista == m_listaMostrada) return;
  m_listaMostrada = &lista;
  // Blocked so that emptying the model does not send an edit-text change to codigoMudou. The typed
  // text is kept, and after the refill it is put back with no item selected.
  const QSignalBlocker bloqueio(m_dblcCodRet);
  const QString texto = m_dblcCodRet->currentText();
  m_modeloCodigos->removeRows(0, m_modeloCodigos->rowCount());
  m_modeloCodigos->setRowCount(int(lista.size()));
  for (int i = 0; i < int(lista.size()); ++i) {
    m_modeloCodigos->setItem(i, 0, new QStandardItem(lista[size_t(i)].codigo));
    m_modeloCodigos->setItem(i, 1, new QStandardItem(lista[size_t(i)].resumo));
  }
  m_dblcCodRet->setCurrentIndex(-1);
  m_dblcCodRet->setEditText(texto);
}

void TFrBeneficiarios::mostraCodigo(const QString& codigo) {
  const QSignalBlocker bloqueio(m_dblcCodRet);
  // findText gives -1 for a code missing from the list; the text is still shown and no item is
  // selected.
  const int indice = m_dblcCodRet->findText(codigo);
  m_dblcCodRet->setCurrentIndex(indice);
  m_dblcCodRet->setEditText(codigo);
}

// Every edit of the box passes the trimmed text to the logic. A non-empty code is also set on the
// beneficiary and renames the withheld column; the true argument to TituloRetido means the grid
// has at least 5 columns.
void TFrBeneficiarios::codigoMudou(const QString& texto) {
  if (!m_logica) return;
  m_logica->SetTextoCodigo(texto.trimmed());
  if (texto.trimmed().isEmpty()) return;
  m_logica->Linha().GetBeneficiario().SetCodigoRetencao(texto.trimmed());
  m_dgrRendimentos->SetTituloColuna(
      TModeloGridMesesDeducoes::kRetido,
      TLogicaBeneficiarios::TituloRetido(texto, m_dgrRendimentos->Modelo().columnCount() >= 5));
}

void TFrBeneficiarios::codigoEscolhido() {
  if (!m_logica) return;
  m_logica->SetTextoCodigo(m_dblcCodRet->currentText().trimmed());
  // A result of 0 from AtualizaCodigo, outside the process mode, moves to the taxable sub page.
  // When that grid cannot take focus, the focus goes to compensation, failing that to sub judice.
  if (m_logica->AtualizaCodigo() == 0 && m_modo != Modo::Processo) {
    mostraSubPagina(0);
    if (!podeFocar(m_dgrRendimentos)) {
      if (podeFocar(m_dgcCompensacao))
        foca(m_dgcCompensacao);
      else if (podeFocar(m_dgsSubJudice))
        foca(m_dgsSubJudice);
    }
  }
}

bool TFrBeneficiarios::saiCodigo(QWidget* destino) {
  if (!podeTrabalhar()) return true;
  // Until there is a name the code is not checked.
  if (m_logica->Linha().GetBeneficiario().GetNome().GetValor().isEmpty()) return true;
  m_logica->SetTextoCodigo(m_dblcCodRet->currentText().trimmed());
  // An empty code stops moves into the grids, the number or the name; moves anywhere else are
  // allowed.
  if (m_logica->TextoCodigo().isEmpty()) {
    // The code is wanted before the amounts and before another beneficiary is keyed.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pcTolvItem, m_deCpfCnpj, m_deNome, m_dgrRendimentos,
                                                      m_dgcCompensacao, m_dgsSubJudice})
      if (destino && (destino == w || w->isAncestorOf(destino))) return false;
    return true;
  }
  int r = 0;
  // Set while SaiCodigo runs so that any focus request it makes is delayed until after the refusal
  // or the exit.
  m_naSaida = true;
  GuardaErros([this, &r] { r = m_logica->SaiCodigo(); });
  m_naSaida = false;
  // A nonzero result refuses the move; otherwise the box shows the code as the logic holds it.
  if (r != 0) return false;
  mostraCodigo(m_logica->TextoCodigo());
  return true;
}

bool TFrBeneficiarios::saiPainelNome(QWidget* destino) {
  // Only moves into a grid are checked; any other destination passes.
  if (!podeTrabalhar() || !destino) return true;
  bool paraGrade = false;
  for (QWidget* g : std::initializer_list<QWidget*>{m_dgrRendimentos, m_dgcCompensacao, m_dgsSubJudice, m_dgsIsentos})
    paraGrade = paraGrade || destino == g || g->isAncestorOf(destino);
  if (!paraGrade) return true;
  const TBeneficiarioTolv& b = m_logica->Linha().GetBeneficiario();
  // The first empty field wins. For example, a number with no name sends the focus to the name; a
  // number and name with no code send it to the code box.
  QWidget* vazio = b.GetNiDigitos().isEmpty()                        ? static_cast<QWidget*>(m_deCpfCnpj)
                   : b.GetNome().GetValor().isEmpty()                ? static_cast<QWidget*>(m_deNome)
                   : m_dblcCodRet->currentText().trimmed().isEmpty() ? static_cast<QWidget*>(m_dblcCodRet)
                                                                     : nullptr;
  if (!vazio) return true;
  // m_naSaida makes foca delay the move until the refused exit has put the focus back.
  m_naSaida = true;
  foca(vazio);
  m_naSaida = false;
  return false;
}

bool TFrBeneficiarios::saiChave(QWidget* destino) {
  if (!podeTrabalhar()) return true;
  // The line buttons take no focus; a click on them stores through their own path.
  if (destino && m_painelNavegacao->isAncestorOf(destino)) return true;
  salvaNaSaida();
  return true;
}

void TFrBeneficiarios::salvaNaSaida() {
  if (!podeTrabalhar()) return;
  // Focus requests made while the line is stored are delayed, as on any exit. The counter and
  // buttons are refreshed afterward, because the line may now be stored.
  m_naSaida = true;
  GuardaErros([this] {
    m_logica->SetTextoCodigo(m_dblcCodRet->currentText().trimmed());
    // The process's lines take the court's code, which no exit of the code box applies.
    if (m_modo == Modo::Processo && m_logica->Linha().GetCodigoRetencao().GetCodigo().trimmed().isEmpty() &&
        !m_logica->TextoCodigo().isEmpty())
      m_logica->AtualizaCodigo();
    m_logica->SalvaTolvItem();
    m_lblContador->setText(m_logica->Contador());
    atualizaBotoes();
  });
  m_naSaida = false;
}

void TFrBeneficiarios::RefazTela() {
  // Skipped while a redraw is already running, since redesenha's own calls can lead back here.
  if (!m_logica || m_redesenhando) return;
  bool limpaMolestia = false;
  redesenha(limpaMolestia);
  // After the redraw, as the box's own click would: the line is stored with its illness gone.
  if (limpaMolestia) GuardaErros([this] { aoMarcarMolestia(false); });
}

void TFrBeneficiarios::redesenha(bool& limpaMolestia) {
  m_redesenhando = true;
  // Fim clears m_redesenhando on every way out of this function, exceptions included.
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{m_redesenhando};
  TTolvItem& linha = m_logica->Linha();
  // The list must be filled before mostraCodigo, which searches it for the code.
  preencheCodigos();
  mostraCodigo(m_logica->TextoCodigo());
  // Binding again picks up a line object the logic may have replaced.
  associa(true);
  const TLogicaBeneficiarios::Regras regras = m_logica->RegrasAtuais();
  m_deNome->SetLimiteTexto(regras.limiteNome);

  const bool molestiaMarcada = linha.GetInMolestia().GetValor() == u"S";
  // A line that says serious illness under a code, beneficiary or declarant that admits none
  // loses it, as unticking the box would.
  limpaMolestia = molestiaMarcada && !regras.molestia;
  m_pnlMolestia->setVisible(regras.molestia);
  if (regras.molestia) {
    // On the illness node of any mode, a line marked with illness shows only the date and hides
    // the box.
    const bool soData = molestiaMarcada && (NoCorrente == 206 || NoCorrente == 306 || NoCorrente == 406);
    m_pnlChkMolestia->setVisible(!soData);
    m_pnlDtMolestia->setVisible(soData || molestiaMarcada);
  } else {
    m_pnlDtMolestia->hide();
  }

  // The taxable and sub judice grids take the same deduction rules.
  for (TTolvGridMesesDeducoes* g :
       {static_cast<TTolvGridMesesDeducoes*>(m_dgrRendimentos), static_cast<TTolvGridMesesDeducoes*>(m_dgsSubJudice)}) {
    g->SetDeducao(regras.deducao);
    g->SetDeducaoPO(regras.deducaoPO);
    g->SetDeducaoPP(regras.deducaoPP);
    g->SetDeducaoDP(regras.deducaoDP);
    g->SetDeducaoPA(regras.deducaoPA);
    g->SetMultiLinha(regras.multiLinha);
  }
  emit MudouCodigo(regras.compensacaoExigibilidade, regras.rendimentosIsentos);

  {
    const QSignalBlocker bloqueio(m_edtDataMolestia);
    const QString laudo = linha.GetDataLaudo().GetValor();
    QDate data = kDataVazia;
    // A stored laudo may use dots or slashes as separators; dots become slashes before parsing.
    // Empty, both "no date" forms and unparsable text all give kDataVazia.
    if (!laudo.isEmpty() && laudo != kSemLaudo && laudo != u"30.12.1899")
      data = QDate::fromString(QString(laudo).replace(u'.', u'/'), kFormatoData);
    if (!data.isValid()) data = kDataVazia;
    // The maximum is raised for a stored date beyond it, so that the date edit can still show that
    // date.
    if (data > m_edtDataMolestia->maximumDate()) m_edtDataMolestia->setMaximumDate(data);
    m_edtDataMolestia->setDate(data);
    // The date was set by the page and not the user, so nothing is left to store on exit.
    m_dataAlterada = false;
  }
  {
    const QSignalBlocker bloqueio(m_chkMolestia);
    // The box is ticked only when the rules admit illness and the line is marked; the signal
    // blocker keeps aoMarcarMolestia from running.
    m_chkMolestia->setChecked(regras.molestia && molestiaMarcada);
  }
  m_dgrRendimentos->SetMolestia(regras.molestia && molestiaMarcada);

  RefazTelaDependeCodigo();
  m_pcTolvItem->setProperty("contextoAjuda", 12060);
  const QString codigo = m_logica->TextoCodigo();
  m_edtDescricao->setText(codigo.isEmpty() ? QString() : m_logica->Resumo(codigo));
  m_edtDescricao->setCursorPosition(0);
  if (!codigo.isEmpty())
    m_dgrRendimentos->SetTituloColuna(
        TModeloGridMesesDeducoes::kRetido,
        TLogicaBeneficiarios::TituloRetido(codigo, m_dgrRendimentos->Modelo().columnCount() >= 5));
  // The counter is computed again before it is shown, then the buttons follow the logic's state.
  m_logica->AtualizaContador();
  m_lblContador->setText(m_logica->Contador());
  atualizaBotoes();
  // The annual exempt panel belongs only to sub page 3. It shows when the rules or the code admit
  // exempt amounts, and it is hidden on any other sub page.
  if (SubPagina() == 3)
    mostraIsentosAnuais(regras.rendimentosIsentos || linha.GetCodigoRetencao().GetAdmiteIsentos());
  else
    m_painelIsentos->hide();
  for (QWidget* g : std::initializer_list<QWidget*>{m_dgrRendimentos, m_dgcCompensacao, m_dgsSubJudice, m_dgsIsentos})
    g->update();
}

void TFrBeneficiarios::RefazTelaDependeCodigo() {
  if (!m_logica) return;
  TTolvItem& linha = m_logica->Linha();
  const TLogicaBeneficiarios::Regras regras = m_logica->RegrasAtuais();
  // Grid columns 1 to 6 follow regras.isentos[0] to [5].
  for (int col = 1; col <= 6; ++col) m_dgsIsentos->SetColunaVisivel(col, regras.isentos[size_t(col - 1)]);
  // On the exempt sub page with no monthly exempt amounts, the stack shrinks to zero height and
  // only the annual panel remains.
  const bool colapsa = regras.semIsentosMensais && SubPagina() == 3;
  m_pcTolvItem->setFixedHeight(colapsa ? 0 : kAlturaSubPaginas + 4);
  m_pcTolvItem->setVisible(!colapsa);
  m_dgsIsentos->AtualizaLayout();
  for (TTolvGridMeses* g :
       std::initializer_list<TTolvGridMeses*>{m_dgrRendimentos, m_dgcCompensacao, m_dgsSubJudice, m_dgsIsentos})
    g->SetDecimoTerceiro(regras.decimoTerceiro);
  // A month 13 the code or the beneficiary does not admit would still be stored and filed.
  if (!regras.decimoTerceiro && temDecimoTerceiro(linha)) linha.ZeraDecimoTerceiro();
}

void TFrBeneficiarios::mostraSubPagina(int indice) {
  m_pcTolvItem->setCurrentIndex(indice);
  // The help context is indexed by the sub page, 0 to 3.
  static const int kAjuda[] = {12060, 12070, 12080, 2010001};
  m_pcTolvItem->setProperty("contextoAjuda", kAjuda[indice]);
  if (!m_logica) return;
  // Unlike redesenha, only the code's own admission of exempt amounts is tested here.
  const bool isentos = m_logica->Linha().GetCodigoRetencao().GetAdmiteIsentos();
  if (indice == 3)
    mostraIsentosAnuais(isentos);
  else
    m_painelIsentos->hide();
  RefazTelaDependeCodigo();
}

void TFrBeneficiarios::mostraIsentosAnuais(bool admiteIsentos) {
  const TLogicaBeneficiarios::Regras regras = m_logica ? m_logica->RegrasAtuais() : TLogicaBeneficiarios::Regras{};
  // The panel as a whole shows only when exempt amounts are admitted and at least one of its rows
  // is allowed; each row follows its own rule.
  const bool mostra = admiteIsentos && (regras.anualOutros || regras.anualLucrosTitular);
  m_pnlLucros->setVisible(regras.anualLucrosTitular);
  m_pnlTitular->setVisible(regras.anualLucrosTitular);
  m_pnlOutros->setVisible(regras.anualOutros);
  m_painelIsentos->setVisible(mostra);
}

void TFrBeneficiarios::MostraFicha(int codigo) {
  // Stored before the logic check, so atualizaDescricao can use the last chart even when it
  // arrives before a declaration.
  m_ultimaFicha = codigo;
  if (!m_logica) return;
  GuardaErros([this, codigo] {
    // The chart's section is the code modulo 100; for example, 306 gives 6, the illness view.
    const int secao = codigo % 100;
    const bool numero = !m_logica->Linha().GetBeneficiario().GetNiDigitos().isEmpty();
    const TCodigoRetencao& cod = m_logica->Linha().GetCodigoRetencao();
    const auto caixaEmVezDeData = [this] {
      if (m_chkMolestia->isChecked() && m_pnlMolestia->isVisible()) {
        m_pnlChkMolestia->show();
        m_pnlDtMolestia->hide();
      }
    };
    switch (secao) {
      case 1:
      case 6: {
        mostraSubPagina(0);
        // The first chart of each mode has its own help context; any other code, such as 206, gets
        // the shared one.
        static const std::pair<int, int> kAjudas[] = {{201, 12060}, {301, 50100}, {401, 50500}};
        int ajuda = 2010002;
        for (const auto& [no, contexto] : kAjudas)
          if (no == codigo) ajuda = contexto;
        m_pcTolvItem->setProperty("contextoAjuda", ajuda);
        // With no number there are no amounts to show yet, so the number is focused and the grid
        // is left alone.
        if (!numero) {
          foca(m_deCpfCnpj);
          break;
        }
        if (secao == 6) {
          m_dgrRendimentos->SetVisaoMolestia(true);
          if (m_pnlMolestia->isVisible()) {
            m_pnlChkMolestia->hide();
            m_pnlDtMolestia->show();
          }
        } else {
          m_dgrRendimentos->SetVisaoMolestia(false);
          caixaEmVezDeData();
        }
        foca(m_dgrRendimentos);
        // Selects row 2 in the illness view and row 1 otherwise, both in column 1.
        m_dgrRendimentos->SelecionaCelula(secao == 6 ? 2 : 1, 1);
        break;
      }
      case 2:
      case 3:
        // Compensation and sub judice charts open only when the line's code has sub judice.
        if (cod.GetSubJudice()) {
          mostraSubPagina(secao == 2 ? 1 : 2);
          foca(secao == 2 ? static_cast<QWidget*>(m_dgcCompensacao) : m_dgsSubJudice);
          caixaEmVezDeData();
        }
        break;
      case 4:
        if (m_modo == Modo::Processo) break;
        mostraSubPagina(3);
        // The monthly grid when it is shown; otherwise the first annual field able to take focus;
        // the number as a last resort.
        if (m_pcTolvItem->isVisible() && podeFocar(m_dgsIsentos))
          foca(m_dgsIsentos);
        else if (podeFocar(m_edtAnualLucros))
          foca(m_edtAnualLucros);
        else if (podeFocar(m_edtAnualTitular))
          foca(m_edtAnualTitular);
        else if (podeFocar(m_edtAnualDescricao))
          foca(m_edtAnualDescricao);
        else
          foca(m_deCpfCnpj);
        caixaEmVezDeData();
        break;
      default:
        return;
    }
    atualizaDescricao();
  });
}

void TFrBeneficiarios::voltaTributaveis() {
  const int secao = NoCorrente % 100;
  const int grupo = NoCorrente / 100;
  // Charts of this page's group, sections 1 to 4 or 6, return to the base. For example, a fund
  // page with base 301 at node 303 goes back to 301 and shows its chart.
  if (grupo == NoBase() / 100 && (secao == 1 || secao == 2 || secao == 3 || secao == 4 || secao == 6)) {
    NoCorrente = NoBase();
    MostraFicha(NoBase());
  }
  mostraSubPagina(0);
  descricaoInicial();
}

void TFrBeneficiarios::BbFirstClick() {
  if (!m_logica) return;
  GuardaErros([this] {
    CursorEspera espera;
    // Only a successful move shows the taxable sub page and the page's first title.
    if (m_logica->Primeiro()) voltaTributaveis();
  });
}

void TFrBeneficiarios::BbPriorClick() {
  if (!m_logica) return;
  GuardaErros([this] {
    CursorEspera espera;
    if (m_logica->Anterior()) voltaTributaveis();
  });
}

void TFrBeneficiarios::BbNextClick() {
  if (!m_logica) return;
  GuardaErros([this] {
    CursorEspera espera;
    if (m_logica->Proximo()) voltaTributaveis();
  });
}

void TFrBeneficiarios::BbLastClick() {
  if (!m_logica) return;
  GuardaErros([this] {
    CursorEspera espera;
    if (m_logica->Ultimo()) voltaTributaveis();
  });
}

void TFrBeneficiarios::BbAddClick() {
  if (!m_logica) return;
  GuardaErros([this] {
    QWidget* foco = window()->focusWidget();
    // A focused control whose value is refused stops the add.
    if (foco && isAncestorOf(foco) && !ConfirmaControleDados(foco)) return;
    m_logica->SetTextoCodigo(m_dblcCodRet->currentText().trimmed());
    if (!m_logica->Inclui()) return;
    mostraSubPagina(0);
    RefazTela();
    descricaoInicial();
    atualizaDescricao();
  });
}

void TFrBeneficiarios::BbDeleteClick() {
  if (!m_logica) return;
  GuardaErros([this] {
    // Taken before Exclui, since the line's stored state is lost once it is deleted.
    const bool guardada = !m_logica->LinhaNova();
    m_logica->SetTextoCodigo(m_dblcCodRet->currentText().trimmed());
    const bool excluida = m_logica->Exclui();
    mostraSubPagina(0);
    RefazTela();
    // After the last stored line is deleted, the tree's proof nodes are turned off, and the title
    // is reset only when a stored line was deleted.
    if (excluida && m_logica->Guardadas() == 0) ocultaComprovante();
    if (guardada) descricaoInicial();
  });
}

void TFrBeneficiarios::ocultaComprovante() {
  TTzuqTree* arvore = TTzuqTree::Instancia();
  if (!arvore) return;
  // Each switch rebuilds the tree: only those that are on are written.
  static const char* const kNos[] = {"mostraCompRendimentosTributaveis", "mostraCompRendimentosIsentos",
                                     "mostraCompTributacaoExclusiva",    "mostraCompInformacoesComplementares",
                                     "mostraCompNaturezaRendimento",     "mostraCompInfCompRetencoes",
                                     "mostraCompInfCompRetencoesOrgaos"};
  // Only switches that are on are set to false.
  for (const char* no : kNos)
    if (arvore->property(no).toBool()) arvore->setProperty(no, false);
}

bool TFrBeneficiarios::levaAIdentificacao(bool avisa) {
  return m_identificacao && m_identificacao->LevaAIdentificacao(avisa);
}

void TFrBeneficiarios::BbDesfazerClick() {
  if (!m_logica) return;
  GuardaErros([this] {
    // An open grid editor is closed without keeping its text, so undo does not leave the typed
    // value behind.
    if (auto* grade = qobject_cast<TTolvCustomGrid*>(window()->focusWidget()); grade && grade->EditorAberto())
      grade->FechaEditor(false);
    m_logica->Desfaz();
    RefazTela();
  });
}

void TFrBeneficiarios::aoMarcarMolestia(bool marcado) {
  if (!m_logica) return;
  // The grid, listeners and logic learn of the change first. An unticked box clears the date under
  // a blocker, so m_dataAlterada stays false.
  m_dgrRendimentos->SetMolestia(marcado);
  emit MudouMolestia(marcado);
  m_logica->MudaMolestia(marcado);
  if (!marcado) {
    const QSignalBlocker bloqueio(m_edtDataMolestia);
    m_edtDataMolestia->setDate(kDataVazia);
  }
  m_pnlDtMolestia->setVisible(marcado);
  m_lblContador->setText(m_logica->Contador());
  atualizaBotoes();
  // The federal court's code shows its columns by the illness.
  if (m_modo == Modo::Processo && m_logica->Linha().GetCodigoRetencao().GetCodigo().trimmed() == u"5928") RefazTela();
  const int base = NoBase() - 1;
  // For example, in declarant mode with base 200: node 203 stays on 203; node 206 with the box
  // unticked goes to 201; a node from another group counts as section 1 and gives 201.
  const int secao = NoCorrente / 100 == base / 100 ? NoCorrente % 100 : 1;
  int no = base + 1;
  if (secao >= 1 && secao <= 5 && !(m_modo == Modo::Processo && secao == 4))
    no = base + secao;
  else if (secao == 6)
    no = base + (marcado ? 6 : 1);
  else if (secao == 0 && m_modo == Modo::Processo)
    no = base;
  mostraNo(no);
}

void TFrBeneficiarios::aoSairData() {
  // Stores only after a user change. The blank minimum date becomes an empty string, and any other
  // date is written as dd/MM/yyyy.
  if (!m_logica || !m_dataAlterada) return;
  m_dataAlterada = false;
  const QDate data = m_edtDataMolestia->date();
  m_logica->DefineDataLaudo(data <= kDataVazia ? QString() : data.toString(kFormatoData));
}

void TFrBeneficiarios::verificaOutros(bool doTexto) {
  if (!m_logica) return;
  TRendimentosIsentos& isentos = m_logica->Linha().GetIsentos();
  const bool comValor = !isentos.GetAnualOutros().GetValorInterno().ehZero();
  const QString texto = isentos.GetAnualEspecificarOutros().GetValor();
  // An amount with an invalid description is always an error. A description without an amount is
  // reported only on leaving the amount field, so the user can still type the amount after the
  // text.
  if (comValor && !DescricaoOutrosValida(texto))
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kOutrosInvalido, {}), TipoMensagem::Erro);
  else if (!doTexto && !comValor && !texto.trimmed().isEmpty())
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kOutrosSemValor, {}), TipoMensagem::Erro);
}

void TFrBeneficiarios::hideEvent(QHideEvent* evento) {
  TPaginaDeclaracao::hideEvent(evento);
  // Another page took the place without asking (a go-to from another window): what the line
  // holds is stored now, or refused with its message while the page can still be found.
  if (!evento->spontaneous() && m_logica && m_logica->LinhaModificada()) PodeSair();
}

// Key handling for the code box, the illness box and the laudo date, plus the calendar's first
// page. Every key handled here is consumed by returning true.
bool TFrBeneficiarios::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    const bool caixaCodigo = objeto == m_dblcCodRet || objeto == m_dblcCodRet->lineEdit();
    if (caixaCodigo && tecla->key() == Qt::Key_Escape && m_logica) {
      // Escape puts back the previous code in both the box and the logic.
      mostraCodigo(m_logica->CodigoAnterior());
      m_logica->SetTextoCodigo(m_logica->CodigoAnterior());
      return true;
    }
    // Outside the process mode, Enter in the code box goes to the illness box when it can take
    // focus, otherwise to the first grid.
    if (caixaCodigo && enter && m_modo != Modo::Processo) {
      if (podeFocar(m_chkMolestia))
        m_chkMolestia->setFocus(Qt::TabFocusReason);
      else if (QWidget* g = primeiraGrade())
        g->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (enter && objeto == m_chkMolestia) {
      if (podeFocar(m_edtDataMolestia))
        m_edtDataMolestia->setFocus(Qt::TabFocusReason);
      else if ((NoCorrente == 204 || NoCorrente == 304) && podeFocar(m_dgsIsentos))
        m_dgsIsentos->setFocus(Qt::TabFocusReason);
      else
        focusNextChild();
      return true;
    }
    if (enter && objeto == m_edtDataMolestia) {
      if (QWidget* g = primeiraGrade()) g->setFocus(Qt::TabFocusReason);
      return true;
    }
    // Delete blanks the date. The signal is not blocked, so the change is marked and stored when
    // the field is left.
    if (objeto == m_edtDataMolestia && tecla->key() == Qt::Key_Delete) {
      m_edtDataMolestia->setDate(kDataVazia);
      return true;
    }
  } else if (evento->type() == QEvent::Show && objeto == m_edtDataMolestia->calendarWidget() && m_declaracao &&
             m_edtDataMolestia->date() == kDataVazia) {
    bool ok = false;
    const int ano = m_declaracao->GetAnoCalendario().toInt(&ok);
    // An empty date's calendar opens on January of the calendar year rather than on the minimum
    // date.
    if (ok) m_edtDataMolestia->calendarWidget()->setCurrentPage(ano, 1);
  }
  return TPaginaDeclaracao::eventFilter(objeto, evento);
}

// ---- What the annex identification asks of the page.

void TFrBeneficiarios::inicializaAnexos() {
  // The annex logic gets the line logic and a callback for owner changes. Inicia then runs on the
  // annex logic before the identification part.
  m_anexos->DefineLinhas(m_logica.get());
  m_anexos->DefineTrocouDono([this](bool antes) { donoTrocado(antes); });
  m_anexos->Inicia();
  m_identificacao->Inicia();
}

void TFrBeneficiarios::donoTrocado(bool antes) {
  // Before the owner changes the controls are unbound from the line that is about to go.
  if (antes) {
    associa(false);
    return;
  }
  // After the change the code list is refilled, the controls are bound again and the page is
  // redrawn for the new owner.
  m_listaMostrada = nullptr;
  associa(true);
  RefazTela();
}

int TFrBeneficiarios::TipoDoAnexo(int fonte) {
  if (!m_anexos) return 0;
  int tipo = 0;
  // Zero when there is no annex logic or the lookup fails.
  GuardaErros([this, fonte, &tipo] { tipo = m_anexos->Colecao().TipoDaFonte(fonte); });
  return tipo;
}

QString TFrBeneficiarios::CodigoMostrado() const { return m_dblcCodRet->currentText().trimmed(); }

// With naSaida true, the move is delayed to the next turn of the event loop, as inside an exit
// handler.
void TFrBeneficiarios::Foca(QWidget* alvo, bool naSaida) {
  if (!naSaida) {
    foca(alvo);
    return;
  }
  m_naSaida = true;
  foca(alvo);
  m_naSaida = false;
}

bool TFrBeneficiarios::NasLinhas(QWidget* destino) const {
  // The code box is tested by identity because it is not under the beneficiary group as an
  // ancestor test would see it.
  return m_grpBeneficiario->isAncestorOf(destino) || m_pcTolvItem->isAncestorOf(destino) || destino == m_dblcCodRet;
}

QWidget* TFrBeneficiarios::CampoNumeroLinha() const { return m_deCpfCnpj; }

void TFrBeneficiarios::MostraCodigoDaLinha() {
  if (!m_logica) return;
  mostraCodigo(m_logica->TextoCodigo());
  m_edtDescricao->setText(m_logica->TextoCodigo().isEmpty() ? QString() : m_logica->Resumo(m_logica->TextoCodigo()));
}

void TFrBeneficiarios::LimpaCodigo() {
  mostraCodigo({});
  m_edtDescricao->clear();
}

void TFrBeneficiarios::BloqueiaNovasLinhas() {
  m_bbAdd->setEnabled(false);
  m_bbDesfazer->setEnabled(false);
}

void TFrBeneficiarios::AposExcluirAnexo() {
  const QString contador = m_lblContador->text();
  // An empty counter or "1/1" means at most one line, so First is enabled only with more. Prior is
  // always disabled.
  const bool varias = !contador.isEmpty() && contador != u"1/1";
  m_bbFirst->setEnabled(varias);
  m_bbPrior->setEnabled(false);
}
