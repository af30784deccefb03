/*
 * Builds and runs the program's modal message box. The constructor creates every widget in
 * montaComponentes, wraps the text into lines with QuebraLinhas using the label's font, and sizes
 * and places everything in dispoe from those lines and the flags. This order is required because
 * the wrapping needs the label and the layout needs the lines. MostraMensagem runs a box on the
 * stack with exec() and publishes it through a static pointer that atual() reads while it is open.
 * The buttons and the keys both end the dialog through done() with 1, 6 or 7, and every answer
 * leaving the class is reduced to those codes or 0.
 */
#include "controles/TFormMessageTolv.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include "controles/ArteTolv.h"
#include "controles/LinhasTexto.h"
#include "controles/PaletaTolv.h"
#include "controles/Posicao.h"

namespace {

constexpr int kLarguraBotao = 75;
constexpr int kAlturaBotao = 25;
// These indexes pick entries in m_imagens, in the same order in which montaComponentes creates the
// icons.
constexpr int kIconeInformacao = 0;
constexpr int kIconeAviso = 1;
constexpr int kIconeDuvida = 2;
constexpr int kIconeErro = 3;

// A function-local static, so it exists before first use; being a QPointer it reads null once the
// box it names is destroyed.
QPointer<TFormMessageTolv>& caixaAtual() {
  static QPointer<TFormMessageTolv> caixa;
  return caixa;
}

}  // namespace

TFormMessageTolv::TFormMessageTolv(const QString& texto, const QString& titulo, int flags,
                                   QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FormMessageTolv"));
  montaComponentes();
  m_linhas = QuebraLinhas(texto, m_rotuloMensagem->font(), kLarguraQuebra, &m_maisLarga);
  m_rotuloMensagem->setText(m_linhas.join(u'\n'));
  setWindowTitle(titulo);
  dispoe(flags);
}

TFormMessageTolv::~TFormMessageTolv() = default;

TFormMessageTolv* TFormMessageTolv::atual() { return caixaAtual(); }

void TFormMessageTolv::montaComponentes() {
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);

  m_painelIcone = new QWidget(this);
  m_painelIcone->setObjectName(QStringLiteral("Panel2"));
  PaletaTolv::pinta(m_painelIcone, PaletaTolv::kFundo);
  // One hidden label is made per icon, in the kIcone order; dispoe shows at most one of them.
  const char* nomes[4] = {"ImageInformacao", "Imageaviso", "ImageDuvida", "ImageErro"};
  const ArteTolv::Icone icones[4] = {ArteTolv::Icone::Informacao, ArteTolv::Icone::Aviso,
                                     ArteTolv::Icone::Duvida, ArteTolv::Icone::Erro};
  for (int i = 0; i < 4; ++i) {
    m_imagens[i] = new QLabel(m_painelIcone);
    m_imagens[i]->setObjectName(QString::fromLatin1(nomes[i]));
    m_imagens[i]->setPixmap(ArteTolv::icone(icones[i]));
    m_imagens[i]->setAlignment(Qt::AlignCenter);
    m_imagens[i]->hide();
  }

  m_painelTexto = new QWidget(this);
  m_painelTexto->setObjectName(QStringLiteral("Panel3"));
  PaletaTolv::pinta(m_painelTexto, PaletaTolv::kFundo);
  m_rotuloMensagem = new QLabel(m_painelTexto);
  m_rotuloMensagem->setObjectName(QStringLiteral("Label1"));
  m_rotuloMensagem->setFont(PaletaTolv::arial(8));
  m_rotuloMensagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_rotuloMensagem->setTextFormat(Qt::PlainText);
  m_rotuloMensagem->setTextInteractionFlags(Qt::NoTextInteraction);
  PaletaTolv::pinta(m_rotuloMensagem, PaletaTolv::kFundo);

  m_painelBotoes = new QWidget(this);
  m_painelBotoes->setObjectName(QStringLiteral("Panel1"));
  PaletaTolv::pinta(m_painelBotoes, PaletaTolv::kFundo);
  m_linhaDivisoria = new QFrame(m_painelBotoes);
  m_linhaDivisoria->setObjectName(QStringLiteral("Shape1"));
  PaletaTolv::pinta(m_linhaDivisoria, PaletaTolv::kMoldura);

  // Each button is a label holding the painted background, with a flat, transparent push button of
  // the same size on top. The label is returned through suporte because dispoe shows, hides and
  // moves the labels, not the buttons. NoFocus and autoDefault off stop Enter or Space from
  // pressing a focused button, so keyPressEvent alone decides what those keys answer.
  const auto botao = [this](const char* painel, const char* nome, const QString& texto,
                            QLabel*& suporte) {
    suporte = new QLabel(m_painelBotoes);
    suporte->setObjectName(QString::fromLatin1(painel));
    suporte->setPixmap(ArteTolv::fundoBotao(QSize(kLarguraBotao, kAlturaBotao)));
    suporte->setScaledContents(true);
    suporte->resize(kLarguraBotao, kAlturaBotao);
    auto* b = new QPushButton(texto, suporte);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setFont(PaletaTolv::arial(8, true));
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #336EB1; }"
                                    "QPushButton:pressed { background: rgba(185, 208, 222, 120); }"));
    b->setGeometry(0, 0, kLarguraBotao, kAlturaBotao);
    return b;
  };
  m_botaoSim = botao("Panel4", "SpeedButton1", QStringLiteral("&Sim"), m_suporteSim);
  m_botaoNao = botao("Panel5", "SpeedButton2", QStringLiteral("&Não"), m_suporteNao);
  m_botaoOk = botao("Panel6", "SpeedButton3", QStringLiteral("&OK"), m_suporteOk);
  connect(m_botaoSim, &QPushButton::clicked, this, &TFormMessageTolv::SpeedButton1Click);
  connect(m_botaoNao, &QPushButton::clicked, this, &TFormMessageTolv::SpeedButton2Click);
  connect(m_botaoOk, &QPushButton::clicked, this, &TFormMessageTolv::SpeedButton3Click);
}

void TFormMessageTolv::dispoe(int flags) {
  // The width comes from the widest wrapped line. With maisLarga 200, largura starts at 290 and
  // rotulo at 197; largura then becomes 310 and rotulo 217 (310 - 83 - 0 - 10). When largura
  // passes 600 it drops to 590, giving rotulo 497.
  const int maisLarga = m_maisLarga;
  const int n = m_linhas.size();

  // Widths follow the text; the label keeps its distances to the text area's sides.
  int largura = maisLarga + 90;
  int esquerdaRotulo = 0;
  int direitaRotulo = 10;
  const auto larguraRotulo = [&](int larguraArea) { return larguraArea - esquerdaRotulo - direitaRotulo; };
  int rotulo = larguraRotulo(largura - kLarguraIcones);
  largura = rotulo + 30 + kLarguraIcones;
  if (largura > 600) largura = 590;
  rotulo = larguraRotulo(largura - kLarguraIcones);

  int resto = flags;
  int icone = -1;
  // 48 must be tested before 32 and 16 because it holds both of those bits. Flags 52 (48 + 4) give
  // the warning icon and leave 4, which asks for Sim and Não.
  if ((resto & 64) && resto >= 64) {
    icone = kIconeInformacao;
    resto -= 64;
  } else if ((resto & 48) == 48 && resto >= 48) {
    icone = kIconeAviso;
    resto -= 48;
  } else if ((resto & 32) && resto >= 32) {
    icone = kIconeDuvida;
    resto -= 32;
  } else if ((resto & 16) && resto >= 16) {
    icone = kIconeErro;
    resto -= 16;
  }
  m_temIcone = icone >= 0;
  for (int i = 0; i < 4; ++i) m_imagens[i]->setVisible(i == icone);
  m_painelIcone->setVisible(m_temIcone);

  // Bit 4 of what is left after the icon selects Sim and Não; otherwise only OK is shown.
  m_simNao = (resto & 4) != 0;
  m_suporteSim->setVisible(m_simNao);
  m_suporteNao->setVisible(m_simNao);
  m_suporteOk->setVisible(!m_simNao);

  const int coluna = m_temIcone ? kLarguraIcones : 0;
  const int larguraArea = largura - coluna;
  // The label is centred in the text area, 5 px left of centre. With the numbers above and an
  // icon, larguraArea is 227 and esquerdaRotulo is 0; without an icon, larguraArea is 310 and
  // esquerdaRotulo is 41.
  esquerdaRotulo = (larguraArea - rotulo) / 2 - 5;
  direitaRotulo = larguraArea - esquerdaRotulo - rotulo;

  // Buttons sit 8 px below the top of the 41 px strip. OK is centred on largura, Sim is centred on
  // its left half and Não on its right half.
  const int topoBotao = (kAlturaBotoes - kAlturaBotao) / 2;
  m_suporteOk->move((largura - kLarguraBotao) / 2, topoBotao);
  const int metade = largura / 2;
  m_suporteSim->move((metade - kLarguraBotao) / 2, topoBotao);
  m_suporteNao->move((metade - kLarguraBotao) / 2 + metade, topoBotao);

  largura = rotulo + 30 + kLarguraIcones;
  const int altura = n * kAlturaLinha + 90 + kAlturaBotoes;
  setFixedSize(largura, altura);

  const int alturaArea = altura - kAlturaBotoes;
  m_painelBotoes->setGeometry(0, alturaArea, largura, kAlturaBotoes);
  m_linhaDivisoria->setGeometry(0, 0, largura, 1);
  m_painelIcone->setGeometry(0, 0, kLarguraIcones, alturaArea);
  for (QLabel* imagem : m_imagens) imagem->setGeometry(0, 0, kLarguraIcones, alturaArea);
  m_painelTexto->setGeometry(coluna, 0, largura - coluna, alturaArea);

  // The text is drawn centred on the same span as the widest line, so no glyph is clipped:
  // the label is as wide as the text area less its left distance on both sides.
  const int topo = (alturaArea - n * kAlturaLinha) / 2;
  // Three lines in a 129 px area put the text's top at 45. The label is at least one line tall
  // even for empty text, and it uses the font's line spacing when that exceeds 13 px, so the last
  // line is not cut.
  const int alturaLinha = std::max(kAlturaLinha, m_rotuloMensagem->fontMetrics().lineSpacing());
  m_rotuloMensagem->setGeometry(esquerdaRotulo, topo, std::max(maisLarga, m_painelTexto->width() - 2 * esquerdaRotulo),
                                std::max(1, n) * alturaLinha);
}

// Anything other than a button's code, such as the rejection left by closing the window, reads as
// 0.
int TFormMessageTolv::resposta() const {
  const int r = result();
  return (r == 1 || r == 6 || r == 7) ? r : 0;
}

void TFormMessageTolv::SpeedButton1Click() { done(6); }
void TFormMessageTolv::SpeedButton2Click() { done(7); }
void TFormMessageTolv::SpeedButton3Click() { done(1); }

// The box is centred on every show, after the base class has handled the event.
void TFormMessageTolv::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  CentraNaTela(this);
}

// Enter, Return and Space answer Sim and Esc answers Não; with OK alone, all of them answer 1, so
// Esc never rejects the box as QDialog would.
void TFormMessageTolv::keyPressEvent(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      m_simNao ? SpeedButton1Click() : SpeedButton3Click();
      return;
    case Qt::Key_Escape:
      m_simNao ? SpeedButton2Click() : SpeedButton3Click();
      return;
    default:
      QDialog::keyPressEvent(evento);
  }
}

// The window active before the box opens becomes its owner. Its QPointer reads null if that window
// is destroyed while exec runs, which the test after exec relies on.
int TFormMessageTolv::MostraMensagem(const QString& texto, const QString& titulo, int flags) {
  // Owned by the active window so that the window manager keeps it in front of it.
  const QPointer<QWidget> dona = QApplication::activeWindow();
  TFormMessageTolv caixa(texto, titulo, flags, dona);
  // The pointer is set only for the length of exec, so atual() finds the box only while it is
  // open.
  caixaAtual() = &caixa;
  const int r = caixa.exec();
  caixaAtual() = nullptr;
  // The window that had the keyboard gets it back at once: left to the window manager (or to no
  // manager at all), the keys typed right after the answer would reach no control.
  if (dona && dona->isVisible() && !QApplication::activeWindow()) {
    dona->activateWindow();
    QApplication::setActiveWindow(dona);
  }
  // This is the same reduction as in resposta(): any other exec() result returns 0.
  return (r == 1 || r == 6 || r == 7) ? r : 0;
}
