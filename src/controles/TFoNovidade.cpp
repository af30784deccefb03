/*
 * Shows a modal window listing five fixed topics as picture strips with bold titles. Releasing the
 * mouse on a title fills a borderless read-only text box under that strip with the topic's text,
 * sized to its wrapped lines. Releasing on the box, or on any title while the box shows, hides it
 * again. Any key that produces text closes the window, and a check box writes its state to the
 * configuration. Executa runs the window on the stack and refuses a second one while one is open.
 */
#include "controles/TFoNovidade.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

#include "controles/ArteTolv.h"
#include "controles/LinhasTexto.h"
#include "controles/PaletaTolv.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "controles/Posicao.h"

namespace {

// Top of each strip, and the top of its topic's text box just below the strip's bottom edge: 12 +
// 28 = 40 for the first.
constexpr int kTopoFaixa[TFoNovidade::kTopicos] = {12, 49, 89, 129, 169};
constexpr int kTopoTexto[TFoNovidade::kTopicos] = {40, 76, 116, 156, 196};
constexpr int kEsquerda = 8;
constexpr int kLarguraFaixa = 436;
constexpr int kAlturaFaixa = 28;

QPointer<TFoNovidade>& janelaAtual() {
  // Function-local static guarded pointer: it turns null once the dialog on Executa's stack is
  // destroyed.
  static QPointer<TFoNovidade> janela;
  return janela;
}

}  // namespace

QString TFoNovidade::tituloTopico(int indice) {
  // Any index outside 0–3, negative ones included, gets the fifth topic's title; textoTopico
  // follows the same rule.
  switch (indice) {
    case 0: return QStringLiteral("Rendimentos recebidos acumuladamente");
    case 1: return QStringLiteral("Copa das Confederações 2013 e Copa do Mundo 2014");
    case 2: return QStringLiteral("Entidades de Previdência Complementar – Atenção!");
    case 3: return QStringLiteral("Aposentadoria, Reserva, Reforma ou Pensão");
    default: return QStringLiteral("Participação nos Lucros ou Resultados (PLR)");
  }
}

QString TFoNovidade::textoTopico(int indice) {
  switch (indice) {
    case 0:
      return QStringLiteral(
          "Os rendimentos recebidos acumuladamente relativos a anos-calendário anteriores, pagos pela "
          "previdência social pública ou decorrentes do trabalho, inclusive os pagos em cumprimento de "
          "decisão judicial, são informados sob o código 1889. Se o pagamento foi feito sob outro código, "
          "deve ser providenciada a retificação do documento de arrecadação. Veja também os códigos "
          "1889, 1895, 5928 e 5936.");
    case 1:
      return QStringLiteral(
          "As pessoas jurídicas habilitadas aos benefícios fiscais relativos à realização da Copa das "
          "Confederações FIFA 2013 e da Copa do Mundo FIFA 2014 devem assinalar a opção correspondente "
          "na tela de identificação da declaração.");
    case 2:
      return QStringLiteral(
          "As entidades de previdência complementar que pagaram complementação de aposentadoria "
          "correspondente às contribuições feitas de 1989 a 1995 devem seguir as instruções dos "
          "códigos 3223, 3540, 3556 e 3579.");
    case 3:
      return QStringLiteral(
          "Os rendimentos de aposentadoria, reserva remunerada, reforma ou pensão pagos pelos regimes "
          "de previdência pública são informados sob o código 3533.");
    default:
      return QStringLiteral(
          "Os rendimentos de participação nos lucros ou resultados negociada com os empregados são "
          "informados sob o código 3562.");
  }
}

TFoNovidade::TFoNovidade(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FoNovidade"));
  setWindowTitle(QStringLiteral("Novidades"));
  setFixedSize(452, 261);
  setFont(PaletaTolv::arial(8));

  for (int i = 0; i < kTopicos; ++i) {
    m_faixas[i] = new QLabel(this);
    m_faixas[i]->setObjectName(QStringLiteral("ImgTopico%1").arg(i + 1));
    m_faixas[i]->setPixmap(ArteTolv::faixaNovidade(QSize(kLarguraFaixa, kAlturaFaixa)));
    m_faixas[i]->setGeometry(kEsquerda, kTopoFaixa[i], kLarguraFaixa, kAlturaFaixa);
    m_faixas[i]->installEventFilter(this);
    m_topicos[i] = new QLabel(tituloTopico(i), this);
    m_topicos[i]->setObjectName(QStringLiteral("LbTopico%1").arg(i + 1));
    m_topicos[i]->setFont(PaletaTolv::arial(9, true));
    m_topicos[i]->setCursor(Qt::PointingHandCursor);
    m_topicos[i]->adjustSize();
    // Titles start one strip-height in from the strip's left edge and are centred vertically: a
    // 16-pixel title on the first strip sits at 12 + (28 − 16) / 2 = 18.
    m_topicos[i]->move(kEsquerda + kAlturaFaixa, kTopoFaixa[i] + (kAlturaFaixa - m_topicos[i]->height()) / 2);
    m_topicos[i]->installEventFilter(this);
  }

  auto* nota = new QLabel(QStringLiteral("O conteúdo dos itens acima está disponível no menu Ajuda"), this);
  nota->setObjectName(QStringLiteral("LbNota"));
  nota->setGeometry(kEsquerda, 205, kLarguraFaixa, 16);

  m_chkNaoMostrar = new QCheckBox(QStringLiteral("Não exibir tela novamente"), this);
  m_chkNaoMostrar->setObjectName(QStringLiteral("chkNaoMostrar"));
  m_chkNaoMostrar->setGeometry(kEsquerda, 230, kLarguraFaixa, 20);
  // The box is set from the stored value before the toggled connection exists, so opening the
  // window never writes the configuration.
  m_chkNaoMostrar->setChecked(ConfiguracoesTolv::JahMostrou());
  connect(m_chkNaoMostrar, &QCheckBox::toggled, this, &TFoNovidade::chkNaoMostrarClick);

  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("MemoTopico"));
  m_memo->setReadOnly(true);
  m_memo->setFrameShape(QFrame::NoFrame);
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_memo->setFont(PaletaTolv::arial(9, true));
  // The filter goes on the viewport, where the box's mouse events arrive, not on the box itself.
  m_memo->viewport()->installEventFilter(this);
  m_memo->hide();

  // Any key closes the window, whichever child has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // The dialog filters its own events too, which catches keys pressed while no child has the
  // focus.
  installEventFilter(this);
}

void TFoNovidade::showEvent(QShowEvent* evento) {
  // Colours and the hidden text box are reset on every show, and the window is centred on the
  // screen each time.
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  PaletaTolv::pinta(m_chkNaoMostrar, PaletaTolv::kFundo);
  QPalette p = m_memo->palette();
  p.setColor(QPalette::Base, PaletaTolv::cor(PaletaTolv::kFundo));
  p.setColor(QPalette::Text, PaletaTolv::cor(PaletaTolv::kTexto));
  m_memo->setPalette(p);
  escondeTexto();
  CentraNaTela(this);
  QDialog::showEvent(evento);
}

void TFoNovidade::Executa(QWidget* dono) {
  // While a window exists, a second call returns at once without showing anything.
  if (janelaAtual()) return;
  TFoNovidade janela(dono);
  janelaAtual() = &janela;
  // exec blocks until the window closes; when the stack object is destroyed the guarded pointer
  // turns null, and the next call can show the window again.
  janela.exec();
}

void TFoNovidade::chkNaoMostrarClick() { ConfiguracoesTolv::GravaJahMostrou(m_chkNaoMostrar->isChecked()); }

int TFoNovidade::topicoAberto() const { return m_aberto; }

void TFoNovidade::escondeTexto() {
  m_memo->hide();
  m_memo->clear();
  // -1 means no topic is open, and topicoAberto returns it.
  m_aberto = -1;
}

void TFoNovidade::clicaTopico(int indice) {
  // While a text shows, a click on any title only hides it, so opening another topic takes a
  // second click.
  if (m_memo->isVisibleTo(this)) {
    escondeTexto();
    return;
  }
  m_memo->setPlainText(textoTopico(indice));
  m_memo->move(kEsquerda, kTopoTexto[indice]);
  // As tall as its lines, broken at the memo's own width.
  const int margem = int(m_memo->document()->documentMargin());
  const int linhas = QuebraLinhas(textoTopico(indice), m_memo->font(), kLarguraFaixa - 2 * margem).size();
  // The height covers the wrapped lines plus the document margin above and below: three lines of
  // 15 pixels with a 4-pixel margin give 3 × 15 + 8 = 53.
  m_memo->resize(kLarguraFaixa, linhas * m_memo->fontMetrics().lineSpacing() + 2 * margem);
  m_memo->show();
  // Raised so that it lies over the strips below it.
  m_memo->raise();
  m_aberto = indice;
}

bool TFoNovidade::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    if (!static_cast<QKeyEvent*>(evento)->text().isEmpty()) {
      // accept() closes the window with the Accepted result; keys with no text, such as Shift or
      // the arrows, are passed on.
      accept();
      return true;
    }
    return false;
  }
  // Apart from keys, only the mouse release is handled, so a press alone neither opens nor hides
  // anything.
  if (evento->type() != QEvent::MouseButtonRelease) return QDialog::eventFilter(objeto, evento);
  if (objeto == m_memo->viewport()) {
    escondeTexto();
    return true;
  }
  // The first strip's picture writes the box's state, as its box does.
  if (objeto == m_faixas[0]) {
    chkNaoMostrarClick();
    return true;
  }
  for (int i = 0; i < kTopicos; ++i) {
    if (objeto == m_topicos[i]) {
      clicaTopico(i);
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}
