/*
 * Shows the program's Calculadora in a small window that stays on top. Keys, the keyboard, the
 * clipboard and the mouse all feed the calculator, and after each change Atualiza repaints the
 * display, the indicators and the tape from its state. Only one window exists at a time, held in a
 * guarded pointer that AbreCalculadora checks and that close and destruction clear. One event
 * filter on the visor turns a 20-pixel left-button drag into a drag of the value, and it passes
 * amounts dropped from elsewhere to the calculator.
 */
#include "controles/TFoCalcula.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cstdlib>

#include "controles/Calculadora.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/TCLEDLabel.h"
#include "controles/TSchemeColors.h"
#include "controles/TTolvButton.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/DragMonetario.h"

namespace {

// Guarded pointer: it becomes null by itself when the window is deleted, so Instancia never
// returns a deleted window.
QPointer<TFoCalcula> g_janela;

constexpr QRgb kFundo = 0xF2F2F2;
constexpr QRgb kPainel = 0xDFE8ED;
constexpr QRgb kMoldura = 0xB9D0DE;
constexpr QRgb kTexto = 0x525252;
// Pixels the pointer must travel along either axis, in screen coordinates, before a press on the
// visor becomes a drag.
constexpr int kLimiarArrasto = 20;

// Operation signs, in the same order as the four indicator labels; Atualiza compares each sign's
// first character with the calculator's indicator.
const char* const kOperacoes[4] = {"+", "-", "x", "/"};

}  // namespace

TFoCalcula* TFoCalcula::Instancia() { return g_janela; }

void TFoCalcula::AbreCalculadora(QWidget* dono) {
  // A second call while the window exists does nothing; the open window is neither raised nor
  // activated.
  if (g_janela) return;
  auto* janela = new TFoCalcula(Calculadora::doPrograma(), dono);
  // Closing deletes the window; the calculator's state lives in Calculadora and is there again at
  // the next opening.
  janela->setAttribute(Qt::WA_DeleteOnClose);
  // Fills the display from the calculator's held value before the window first shows, shown as a
  // value rather than as digits being typed.
  janela->MostraValor(false);
  g_janela = janela;
  janela->show();
  janela->raise();
  janela->activateWindow();
}

TFoCalcula::TFoCalcula(Calculadora& calculadora, QWidget* dono) : QWidget(dono), m_calc(calculadora) {
  setObjectName(QStringLiteral("FoCalcula"));
  setWindowTitle(QStringLiteral("Calculadora"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFocusPolicy(Qt::StrongFocus);
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, kFundo, kTexto);
  setProperty("contextoAjuda", 11080);

  auto* raiz = new QHBoxLayout(this);
  raiz->setContentsMargins(8, 8, 8, 8);
  raiz->setSpacing(8);
  auto* esquerda = new QVBoxLayout;
  esquerda->setSpacing(6);
  raiz->addLayout(esquerda);

  criaVisor(esquerda);
  criaTeclado(esquerda);
  esquerda->addStretch();

  auto* direita = new QVBoxLayout;
  direita->setSpacing(6);
  raiz->addLayout(direita);
  criaFita(direita);
  criaModos(direita);

  // Fixed at the size the layouts ask for, so the window cannot be resized.
  setFixedSize(sizeHint());
  // Atualiza appends tape lines from this index on, so lines written before this window opened are
  // never shown in it.
  m_linhasFita = m_calc.Fita().size();
  // The tape of this opening only.
}

TFoCalcula::~TFoCalcula() {
  // Clears the pointer only if it still names this window, so the entry of a newer window is left
  // alone.
  if (g_janela == this) g_janela = nullptr;
}

void TFoCalcula::criaVisor(QVBoxLayout* esquerda) {
  auto* painel = new MolduraTolv(QColor(kMoldura), QColor(kPainel), this);
  m_painelDisplay = painel;
  painel->setObjectName(QStringLiteral("PaDisplay"));
  painel->setToolTip(
      QStringLiteral("Clique e arraste com mouse o valor do visor para o campo onde se deseja transportar o valor."));
  painel->setAcceptDrops(true);
  // The panel, the display and the indicators all go through eventFilter, so a press anywhere on
  // the visor can start a drag; only the panel and the display accept drops.
  painel->installEventFilter(this);
  auto* noPainel = painel->layoutInterno(4);
  m_display = new TCLEDLabel(painel);
  m_display->setObjectName(QStringLiteral("LlDisplay"));
  m_display->SetBackGroundColor(QColor(kPainel));
  m_display->SetOffColor(QColor(0xD3DDE3));
  m_display->setFixedSize(m_display->sizeHint());
  m_display->setAcceptDrops(true);
  m_display->installEventFilter(this);
  noPainel->addWidget(m_display, 0, Qt::AlignHCenter);
  auto* indicadores = new QHBoxLayout;
  indicadores->setSpacing(10);
  m_lbMemoria = new QLabel(QStringLiteral("M"), painel);
  m_lbMemoria->setObjectName(QStringLiteral("LbMemoria"));
  indicadores->addWidget(m_lbMemoria);
  const char* nomes[4] = {"LbSom", "LbSub", "LbMult", "LbDiv"};
  for (int i = 0; i < 4; ++i) {
    m_lbOperacao[i] = new QLabel(QString::fromLatin1(kOperacoes[i]), painel);
    m_lbOperacao[i]->setObjectName(QString::fromLatin1(nomes[i]));
    indicadores->addWidget(m_lbOperacao[i]);
  }
  // Each indicator also gets the filter, so dragging from an indicator works like dragging from
  // the display.
  for (QLabel* l : {m_lbMemoria, m_lbOperacao[0], m_lbOperacao[1], m_lbOperacao[2], m_lbOperacao[3]}) {
    l->setFont(PaletaTolv::arial(8, true));
    l->setFixedHeight(14);
    PaletaTolv::pinta(l, kPainel, kTexto);
    l->installEventFilter(this);
    // Hidden until used, but holding their place.
    QSizePolicy politica = l->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    l->setSizePolicy(politica);
    l->hide();
  }
  indicadores->addStretch();
  noPainel->addLayout(indicadores);
  esquerda->addWidget(painel);
}

void TFoCalcula::criaTeclado(QVBoxLayout* esquerda) {
  auto* grade = new QGridLayout;
  grade->setSpacing(4);
  struct Tecla {
    const char* nome;
    const char* texto;
    int linha, coluna;
  };
  // Five-column grid of row and column per key; Bt0 spans columns 0 and 1 at width 84, and BtRes
  // spans rows 3 and 4 at height 60, so row 4 has no key at columns 1 and 4.
  static const Tecla kTeclas[] = {
      {"BtMC", "MC", 0, 0},     {"BtMR", "MR", 0, 1}, {"BtMSom", "M+", 0, 2}, {"BtMSub", "M--", 0, 3}, {"BtAC", "AC", 0, 4},
      {"Bt7", "7", 1, 0},       {"Bt8", "8", 1, 1},   {"Bt9", "9", 1, 2},     {"BtDiv", "/", 1, 3},    {"BtCE", "CE", 1, 4},
      {"Bt4", "4", 2, 0},       {"Bt5", "5", 2, 1},   {"Bt6", "6", 2, 2},     {"BtMul", "x", 2, 3},    {"BtSinal", "+/--", 2, 4},
      {"Bt1", "1", 3, 0},       {"Bt2", "2", 3, 1},   {"Bt3", "3", 3, 2},     {"BtSub", "--", 3, 3},   {"BtRes", "=", 3, 4},
      {"Bt0", "0", 4, 0},       {"BtVirgula", ",", 4, 2}, {"BtSom", "+", 4, 3},
  };
  for (const Tecla& t : kTeclas) {
    const QString nome = QString::fromLatin1(t.nome);
    const bool zero = nome == u"Bt0";
    const bool igual = nome == u"BtRes";
    TTolvButton* b = botao(nome, QString::fromLatin1(t.texto), zero ? 84 : 40);
    if (igual) b->setFixedHeight(60);
    grade->addWidget(b, t.linha, t.coluna, igual ? 2 : 1, zero ? 2 : 1, Qt::AlignLeft | Qt::AlignTop);
    // Digit keys are recognised by a three-character name ending in a digit: "Bt7" gives 7, while
    // "BtMC" or "BtAC" go to the command handler below.
    if (nome.size() == 3 && nome[2].isDigit()) {
      const int digito = nome[2].digitValue();
      b->setProperty("tag", digito);
      connect(b, &TTolvButton::clicked, this, [this, digito] {
        m_calc.Digito(digito);
        Atualiza();
      });
      continue;
    }
    // Every other key runs one calculator command chosen by the button's name and then repaints; a
    // name not listed only repaints.
    connect(b, &TTolvButton::clicked, this, [this, nome, b] {
      // The four operation keys pass the first character of their text, so BtSub's "--" sends '-',
      // BtMul sends 'x' and BtDiv sends '/'.
      if (nome == u"BtVirgula") m_calc.Virgula();
      else if (nome == u"BtSom" || nome == u"BtSub" || nome == u"BtMul" || nome == u"BtDiv") m_calc.Operacao(b->text()[0]);
      else if (nome == u"BtRes") m_calc.Resultado();
      else if (nome == u"BtSinal") m_calc.Sinal();
      else if (nome == u"BtAC") m_calc.LimpaTudo();
      else if (nome == u"BtCE") m_calc.Corrige();
      else if (nome == u"BtMC") m_calc.MemoriaLimpa();
      else if (nome == u"BtMR") m_calc.MemoriaLe();
      else if (nome == u"BtMSom") m_calc.MemoriaSoma();
      else if (nome == u"BtMSub") m_calc.MemoriaSubtrai();
      Atualiza();
    });
  }
  esquerda->addLayout(grade);
}

void TFoCalcula::criaFita(QVBoxLayout* direita) {
  m_fita = new QPlainTextEdit(this);
  m_fita->setObjectName(QStringLiteral("MeFita"));
  m_fita->setReadOnly(true);
  // Read-only and never focused, so keystrokes stay with the window and reach keyPressEvent.
  m_fita->setFocusPolicy(Qt::NoFocus);
  m_fita->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Same 140-pixel width as the transport button below it.
  m_fita->setFixedWidth(140);
  m_fita->setProperty("contextoAjuda", 11080);
  PaletaTolv::pinta(m_fita, 0xFFFFFF, kTexto);
  direita->addWidget(m_fita, 1);
}

// The decimal modes and the transport button under the tape.
void TFoCalcula::criaModos(QVBoxLayout* direita) {
  auto* modos = new MolduraTolv(QColor(kMoldura), QColor(kPainel), this);
  modos->setObjectName(QStringLiteral("PaModos"));
  modos->setProperty("contextoAjuda", 11080);
  auto* noModos = modos->layoutInterno(4);
  auto* linhaModos = new QHBoxLayout;
  noModos->addLayout(linhaModos);
  m_rbDuasCasas = new QRadioButton(QStringLiteral("0,00"), modos);
  m_rbDuasCasas->setObjectName(QStringLiteral("RbFixa2"));
  m_rbQuatroCasas = new QRadioButton(QStringLiteral("0,0000"), modos);
  m_rbQuatroCasas->setObjectName(QStringLiteral("RbFixa4"));
  m_rbLivre = new QRadioButton(QStringLiteral("&Livre"), modos);
  m_rbLivre->setObjectName(QStringLiteral("RbLivre"));
  for (QRadioButton* rb : {m_rbDuasCasas, m_rbQuatroCasas, m_rbLivre}) {
    rb->setFocusPolicy(Qt::NoFocus);
    PaletaTolv::pinta(rb, kPainel, kTexto);
    linhaModos->addWidget(rb);
  }
  // The default mode is checked and applied before the toggled connections exist, so this
  // setChecked runs neither the handler nor Atualiza.
  m_rbDuasCasas->setChecked(true);
  m_calc.DefineModo(Calculadora::ModoDecimais::Fixa2);
  auto modo = [this](QRadioButton* rb, Calculadora::ModoDecimais m) {
    // toggled fires for the button losing the check and for the one gaining it; only the newly
    // checked one sets the mode, so each switch changes the mode once.
    connect(rb, &QRadioButton::toggled, this, [this, m](bool marcado) {
      if (!marcado) return;
      m_calc.DefineModo(m);
      Atualiza();
    });
  };
  modo(m_rbDuasCasas, Calculadora::ModoDecimais::Fixa2);
  modo(m_rbQuatroCasas, Calculadora::ModoDecimais::Fixa4);
  modo(m_rbLivre, Calculadora::ModoDecimais::Livre);
  direita->addWidget(modos);
  TTolvButton* transportar = botao(QStringLiteral("BtTransportar"), QStringLiteral("&Transportar"), 140);
  transportar->setToolTip(QStringLiteral(
      "Após acionar este botão, clique no campo para onde o valor do visor deve ser transportado."));
  // Starts the same drag that moving the mouse over the visor starts, with the value as it is now.
  connect(transportar, &TTolvButton::clicked, this, [this] { arrasta(); });
  direita->addWidget(transportar);
}

TTolvButton* TFoCalcula::botao(const QString& nome, const QString& texto, int largura) {
  auto* b = new TTolvButton(texto, this);
  b->setObjectName(nome);
  b->Scheme().SetSchemeColor(TSchemeColor::scTolv);
  b->setFont(PaletaTolv::arial(9, true));
  b->setFixedSize(largura, 28);
  // Keys never take focus, so typing after a click still reaches the window's keyPressEvent.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

void TFoCalcula::MostraValor(bool digitando) {
  m_calc.MostraValor(digitando);
  Atualiza();
}

void TFoCalcula::Atualiza() {
  m_display->SetErro(m_calc.Erro());
  m_display->SetOnColor(m_calc.VisorNegativo() ? QColor(255, 0, 0) : QColor(Qt::black));
  m_display->SetText(m_calc.Visor());
  m_lbMemoria->setVisible(m_calc.MostraMemoria());
  // Shows at most the one indicator whose sign equals the calculator's current operation
  // character; when it matches none, all four are hidden.
  for (int i = 0; i < 4; ++i) m_lbOperacao[i]->setVisible(m_calc.IndicadorOperacao() == QLatin1Char(kOperacoes[i][0]));
  const QStringList& fita = m_calc.Fita();
  for (; m_linhasFita < fita.size(); ++m_linhasFita) {
    m_fita->appendPlainText(fita[m_linhasFita]);
    QTextBlock bloco = m_fita->document()->lastBlock();
    QTextCursor cursor(bloco);
    QTextBlockFormat formato = bloco.blockFormat();
    // Each appended block is right-aligned through its own block format.
    formato.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(formato);
  }
  // Keeps the newest line in view.
  m_fita->verticalScrollBar()->setValue(m_fita->verticalScrollBar()->maximum());
}

void TFoCalcula::keyPressEvent(QKeyEvent* evento) {
  // With Ctrl held, only C and V are handled; any other Ctrl combination goes to QWidget and never
  // reaches the calculator.
  if (evento->modifiers() & Qt::ControlModifier) {
    if (evento->key() == Qt::Key_C) CopiaValor();
    else if (evento->key() == Qt::Key_V) ColaValor();
    else QWidget::keyPressEvent(evento);
    return;
  }
  // Editing keys become control characters and every other key becomes its first text character in
  // upper case, so 'l' and 'L' reach Tecla alike.
  QChar tecla;
  switch (evento->key()) {
    case Qt::Key_Backspace: tecla = u'\b'; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: tecla = u'\r'; break;
    case Qt::Key_Escape: tecla = u'\x1b'; break;
    default:
      if (!evento->text().isEmpty()) tecla = evento->text()[0].toUpper();
  }
  // Tecla reports whether it used the key; unused keys, and keys with no text such as the arrows,
  // go on to QWidget.
  if (!tecla.isNull() && m_calc.Tecla(tecla)) {
    Atualiza();
    return;
  }
  QWidget::keyPressEvent(evento);
}

void TFoCalcula::CopiaValor() { QApplication::clipboard()->setText(m_calc.Digitado()); }

void TFoCalcula::ColaValor() {
  // Each pasted character goes through Tecla as if typed, characters it refuses are skipped
  // without notice, and the screen is refreshed once at the end.
  for (QChar c : QApplication::clipboard()->text()) m_calc.Tecla(c.toUpper());
  Atualiza();
}

std::unique_ptr<TDragMonetario> TFoCalcula::CriaArrasto() const {
  const auto valor = m_calc.ValorArrastavel();
  // With no value to carry there is no drag, and arrasta then does nothing.
  if (!valor) return nullptr;
  QString inteiros, fracao;
  valor->digitos(4, inteiros, fracao);
  try {
    // The integer and fraction strings are joined with a comma: "12" and "3400" give "12,3400",
    // and an empty integer part becomes "0", as in "0,3400".
    return std::make_unique<TDragMonetario>((inteiros.isEmpty() ? QStringLiteral("0") : inteiros) + u',' + fracao);
  } catch (const TErro&) {
    // Beyond what an amount field takes: nothing is offered.
    return nullptr;
  }
}

void TFoCalcula::arrasta() {
  std::unique_ptr<TDragMonetario> dados = CriaArrasto();
  if (!dados) return;
  auto* arrasto = new QDrag(this);
  // QDrag takes ownership of the mime data, so the pointer is released from the unique_ptr instead
  // of being deleted here.
  arrasto->setMimeData(dados.release());
  // exec runs its own event loop and returns only when the drop ends or is cancelled; only a copy
  // is offered.
  arrasto->exec(Qt::CopyAction);
}

bool TFoCalcula::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(evento);
      // Screen coordinates, so the start point stays valid whichever filtered widget sees the
      // later moves.
      if (e->button() == Qt::LeftButton) m_inicioArrasto = e->globalPosition().toPoint();
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(evento);
      // Moves with no recorded press, or with the left button up, are left to the widget.
      if (!m_inicioArrasto || !(e->buttons() & Qt::LeftButton)) break;
      const QPoint d = e->globalPosition().toPoint() - *m_inicioArrasto;
      // A press at (100,100) and a move to (112,121) give dx 12 < 20 but dy 21 ≥ 20, so the drag
      // starts; the start is cleared first so that press cannot start a second drag.
      if (std::abs(d.x()) >= kLimiarArrasto || std::abs(d.y()) >= kLimiarArrasto) {
        m_inicioArrasto.reset();
        arrasta();
        return true;
      }
      break;
    }
    // A release ends any pending press, so a later move without a new press never starts a drag.
    case QEvent::MouseButtonRelease: m_inicioArrasto.reset(); break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(evento);
      // Accepted only when the drag comes from outside this window and carries an amount, so the
      // display's own value cannot be dropped back on it.
      if (e->source() != this && TDragMonetario::ValorDe(e->mimeData())) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
      } else {
        e->ignore();
      }
      // Returns true either way, so the display and the panel never handle drag events themselves.
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(evento);
      const auto valor = TDragMonetario::ValorDe(e->mimeData());
      if (!valor || e->source() == this) {
        e->ignore();
        return true;
      }
      e->setDropAction(Qt::CopyAction);
      e->accept();
      // The amount arrives in ten-thousandths and is multiplied by kEscala / 10000 to reach the
      // calculator's raw units; the integer division applies to the scale alone, before the
      // multiplication.
      m_calc.Recebe(NumeroCalculadora::deBruto(NumeroCalculadora::Bruto(valor->dezMilesimos()) *
                                               (NumeroCalculadora::kEscala / 10000)));
      Atualiza();
      return true;
    }
    default: break;
  }
  return QWidget::eventFilter(objeto, evento);
}

void TFoCalcula::closeEvent(QCloseEvent* evento) {
  // Cleared on close, before the deferred deletion, so AbreCalculadora can open a fresh window at
  // once.
  if (g_janela == this) g_janela = nullptr;
  QWidget::closeEvent(evento);
}
