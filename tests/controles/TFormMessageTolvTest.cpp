/*
 * Tests the message box form and the box that shows it. Each test builds a TFormMessageTolv from a
 * text, a title and an integer of flags, then reads its named child widgets, its size, and the
 * answer it records after a key, a button click or a close. Icons and button panels are found by
 * object name, so renaming a child of the form breaks these checks. The last two tests install
 * CaixaMensagemTolv with InstalaCaixaMensagem and reach the open box through
 * TFormMessageTolv::atual() from a zero-delay timer while ExibeMensagem waits for the answer. Each
 * of them puts back the previously installed box at the end.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "suporte/QtGtest.h"

#include "controles/CaixaMensagemTolv.h"
#include "controles/TFormMessageTolv.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvEdit.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/valores/Texto.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_form_message_tolv_testes {

namespace {

// Object names of the four icon labels, scanned by imagemVisivel in this order.
const char* const kImagens[] = {"ImageErro", "Imageaviso", "ImageInformacao", "ImageDuvida"};

// Returns the name of the icon label visible within the box, or an empty string when there is
// none. A second visible icon fails the test, and the last one found is returned.
QString imagemVisivel(const TFormMessageTolv& caixa) {
  QString visivel;
  for (const char* nome : kImagens) {
    auto* img = caixa.findChild<QLabel*>(nome);
    // isVisibleTo judges visibility relative to the box, so the form need not be shown. A label
    // that does not exist is skipped instead of failing.
    if (img && img->isVisibleTo(&caixa)) {
      EXPECT_TRUE(visivel.isEmpty()) << "two icons shown";
      visivel = QString::fromLatin1(nome);
    }
  }
  return visivel;
}

// A missing child fails the test and is also reported as not visible, so a renamed panel shows
// both as a failure and as a mismatch.
bool visivel(const TFormMessageTolv& caixa, const char* nome) {
  auto* w = caixa.findChild<QWidget*>(nome);
  EXPECT_NE(w, nullptr) << nome;
  return w && w->isVisibleTo(&caixa);
}

// sendEvent delivers the press synchronously, straight to the widget, whether or not its window is
// active or focused. No release event follows.
void tecla(QWidget* w, int codigo) {
  QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier);
  QApplication::sendEvent(w, &aperta);
}

// One row of the icon table: the flags given to the form, the icon label expected, and whether the
// yes/no panels show instead of Panel6.
struct CasoIcone {
  int flags;
  const char* imagem;  // "" for none
  bool simNao;
};

class IconAndButtons : public testing::TestWithParam<CasoIcone> {};

}  // namespace

TEST_P(IconAndButtons, FollowTheFlags) {
  const CasoIcone c = GetParam();
  TFormMessageTolv caixa(QStringLiteral("Texto"), QStringLiteral("Título"), c.flags);
  EXPECT_EQ(imagemVisivel(caixa), QString::fromLatin1(c.imagem));
  // Panel2 is expected to be visible exactly when the row names an icon.
  EXPECT_EQ(visivel(caixa, "Panel2"), *c.imagem != '\0');
  // Panel4 and Panel5 always go together, and Panel6 is their opposite, so every flag value shows
  // exactly one of the two button sets.
  EXPECT_EQ(visivel(caixa, "Panel4"), c.simNao);
  EXPECT_EQ(visivel(caixa, "Panel5"), c.simNao);
  EXPECT_EQ(visivel(caixa, "Panel6"), !c.simNao);
  EXPECT_EQ(caixa.windowTitle(), "Título");
}

// In these rows, adding 4 (0→4, 16→20, 32→36, 48→52, 64→68) switches to the yes/no panels and
// keeps the same icon. 112 is expected to give the information icon with the single-button panel.
INSTANTIATE_TEST_SUITE_P(
    Flags, IconAndButtons,
    testing::Values(CasoIcone{36, "ImageDuvida", true}, CasoIcone{32, "ImageDuvida", false},
                    CasoIcone{0, "", false}, CasoIcone{4, "", true}, CasoIcone{52, "Imageaviso", true},
                    CasoIcone{48, "Imageaviso", false}, CasoIcone{16, "ImageErro", false},
                    CasoIcone{20, "ImageErro", true}, CasoIcone{64, "ImageInformacao", false},
                    CasoIcone{68, "ImageInformacao", true}, CasoIcone{112, "ImageInformacao", false}));

// The & in each caption marks the letter Qt underlines as the button's mnemonic.
TEST(TFormMessageTolv, ButtonsCarryTheirCaptions) {
  TFormMessageTolv caixa(QStringLiteral("x"), QStringLiteral("y"), 36);
  EXPECT_EQ(caixa.findChild<QPushButton*>("SpeedButton1")->text(), "&Sim");
  EXPECT_EQ(caixa.findChild<QPushButton*>("SpeedButton2")->text(), "&Não");
  EXPECT_EQ(caixa.findChild<QPushButton*>("SpeedButton3")->text(), "&OK");
}

TEST(TFormMessageTolv, HeightFollowsTheLinesOfTheText) {
  struct Caso {
    QString texto;
    int linhas;
  };
  // \r\n, a lone \r and \n each count as one break. An empty line between two breaks still counts
  // as a line.
  const Caso casos[] = {
      {QStringLiteral("uma\nduas\ntrês"), 3},
      {QStringLiteral("uma\r\nduas\r\ntrês\r\n"), 3},  // a final break opens no line
      {QStringLiteral("uma\rduas"), 2},
      {QStringLiteral("antes\n\ndepois"), 3},
      {QStringLiteral("Uma linha só"), 1},
  };
  for (const Caso& c : casos) {
    TFormMessageTolv caixa(c.texto, QStringLiteral("Aviso"), 64);
    EXPECT_EQ(caixa.quantidadeLinhas(), c.linhas) << c.texto.toStdString();
    // Height is 13 pixels per line plus a fixed 131 (90 + 41). The three-line cases expect 3 × 13
    // + 131 = 170, and the single line expects 144.
    EXPECT_EQ(caixa.height(), c.linhas * 13 + 90 + 41) << c.texto.toStdString();
  }
}

TEST(TFormMessageTolv, LongLinesWrapAtThreeHundredPixels) {
  // Sixty words joined by single spaces make 479 characters without a break, so every line beyond
  // the first comes from wrapping.
  const QString longa = QStringLiteral("palavra ").repeated(60).trimmed();
  TFormMessageTolv caixa(longa, QStringLiteral("Aviso"), 64);
  EXPECT_GT(caixa.quantidadeLinhas(), 3);
  EXPECT_EQ(caixa.height(), caixa.quantidadeLinhas() * 13 + 131);
  // The test allows 110 pixels beyond the 300-pixel wrap width for the rest of the form.
  EXPECT_LE(caixa.width(), 300 + 110);
  // A word longer than the box is broken too, not left to run out of it.
  TFormMessageTolv caminho(QStringLiteral("/pasta").repeated(40), QStringLiteral("Aviso"), 64);
  // Forty repetitions of /pasta make 240 characters with no space, so they can only wrap by
  // breaking inside the word.
  EXPECT_GT(caminho.quantidadeLinhas(), 1);
  EXPECT_LE(caminho.width(), 300 + 110);
}

TEST(TFormMessageTolv, KeysPressTheButtons) {
  struct Caso {
    int flags;
    int tecla;
    int resposta;
  };
  // With flags 36, Return, Enter and Space answer 6, and Escape answers 7, the same answer a click
  // on SpeedButton2 gives. With 0, 64 or 16, every key tried answers 1.
  const Caso casos[] = {{36, Qt::Key_Return, 6}, {36, Qt::Key_Enter, 6}, {36, Qt::Key_Space, 6},
                        {36, Qt::Key_Escape, 7}, {0, Qt::Key_Return, 1},  {0, Qt::Key_Escape, 1},
                        {64, Qt::Key_Space, 1},  {16, Qt::Key_Escape, 1}};
  for (const Caso& c : casos) {
    TFormMessageTolv caixa(QStringLiteral("Texto"), QStringLiteral("T"), c.flags);
    // Shown first so that the box hiding itself after the key can be checked through isVisible.
    caixa.show();
    tecla(&caixa, c.tecla);
    EXPECT_EQ(caixa.resposta(), c.resposta) << c.flags << " " << c.tecla;
    EXPECT_FALSE(caixa.isVisible());
  }
}

TEST(TFormMessageTolv, ClosingWithoutAButtonAnswersNothing) {
  TFormMessageTolv caixa(QStringLiteral("Texto"), QStringLiteral("T"), 36);
  caixa.show();
  caixa.close();
  // Closing the window without a button leaves the answer at 0, which differs from the answer of
  // every button tried here.
  EXPECT_EQ(caixa.resposta(), 0);

  TFormMessageTolv outra(QStringLiteral("Texto"), QStringLiteral("T"), 36);
  outra.show();
  outra.findChild<QPushButton*>("SpeedButton2")->click();
  // The click on the second box reaches the same answer that Escape gave for these flags.
  EXPECT_EQ(outra.resposta(), 7);
}

TEST(CaixaMensagemTolv, InstalledBoxShowsEveryMessageModally) {
  CaixaMensagemTolv caixa;
  ICaixaMensagem* anterior = InstalaCaixaMensagem(&caixa);
  QString titulo;
  // The timer fires after ExibeMensagem has opened the box and is waiting, so atual() has a box to
  // return. The Escape press ends that wait.
  QTimer::singleShot(0, [&] {
    TFormMessageTolv* atual = TFormMessageTolv::atual();
    // ASSERT_NE inside a lambda returns only from the lambda, not from the test.
    ASSERT_NE(atual, nullptr);
    titulo = atual->windowTitle();
    tecla(atual, Qt::Key_Escape);
  });
  const int r = ExibeMensagem(QStringLiteral("Deseja continuar?"), TipoMensagem::Confirmacao);
  // Put back before the checks so the next tests get whichever box was installed before this one.
  InstalaCaixaMensagem(anterior);
  EXPECT_EQ(r, 7);
  // The message type chooses the title, and Escape answers 7, as it does for flags 36 above.
  EXPECT_EQ(titulo, "Confirmação");
  // atual() is null again once the box has been answered.
  EXPECT_EQ(TFormMessageTolv::atual(), nullptr);
}

// A refusal shown in the box while a field is being left: once it is answered, the keys typed
// at once go into the field that kept the focus, whether or not the window manager (here none)
// gives the window its activation back.
TEST(CaixaMensagemTolv, KeysTypedRightAfterTheAnswerReachTheField) {
  CaixaMensagemTolv caixa;
  ICaixaMensagem* anterior = InstalaCaixaMensagem(&caixa);
  TTexto primeiro, segundo;
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  auto* campo = new TTolvEdit(&janela);
  campo->AssociaDado(&primeiro);
  layout->addWidget(campo);
  auto* outro = new TTolvEdit(&janela);
  outro->AssociaDado(&segundo);
  layout->addWidget(outro);
  ASSERT_TRUE(AtivaJanela(&janela));
  // The exit handler of campo shows an error and returns false, so the Tab below leaves the focus
  // in campo. The nested timer answers the box with Return once the box is the active window.
  const int registro = TRastreadorFoco::instancia().registra(campo, [](QWidget*) {
    // Answered once it is in front, as a user does.
    QTimer::singleShot(0, [] {
      // qWaitFor keeps processing events until the condition holds or its default timeout passes.
      EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == TFormMessageTolv::atual(); }));
      tecla(TFormMessageTolv::atual(), Qt::Key_Return);
    });
    ExibeMensagem(QStringLiteral("Registro ANS inválido"), TipoMensagem::Erro);
    return false;
  });
  campo->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(campo, QStringLiteral("12"));
  QTest::keyClick(campo, Qt::Key_Tab);
  // Cancelled right after the Tab, so later focus changes do not raise the box again.
  TRastreadorFoco::instancia().cancela(registro);
  ASSERT_EQ(QApplication::focusWidget(), campo);
  // The keys go to whatever holds the focus, so "34" lands in campo only if the focus went back
  // there.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("34"));
  EXPECT_EQ(campo->text(), "1234");
  EXPECT_EQ(QApplication::activeWindow(), &janela);
  InstalaCaixaMensagem(anterior);
}

}  // namespace t_form_message_tolv_testes
