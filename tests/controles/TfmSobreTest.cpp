/*
 * Tests the about dialog in three parts: how a credit line is split into text and font, how the
 * credits scroll, and how the opening animation moves through its phases. Each credit line may
 * start with a tag that picks its font, and the tag is removed from the text. The dialog test
 * moves the credits by calling rolaCreditos directly, one step per call, with no timer involved.
 * The animation test calls passo repeatedly and records each phase change until five phases have
 * been seen.
 */
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

#include "suporte/LeiauteTeste.h"
#include "suporte/QtGtest.h"

#include "controles/AnimacaoSobre.h"
#include "controles/TfmSobre.h"

// Its own scope: the test programs are built several files to a unit.
namespace tfm_sobre_testes {

namespace {

// One parser case: the raw credit line, the text expected once any tag is removed, and the font
// expected.
struct CasoCredito {
  const char* linha;
  const char* texto;
  int fonte;
};

class Credito : public testing::TestWithParam<CasoCredito> {};

}  // namespace

TEST_P(Credito, TagChoosesTheFontAndLeavesTheText) {
  // fromUtf8 is needed because the literals contain accented characters.
  const TfmSobre::Credito c = TfmSobre::interpretaCredito(QString::fromUtf8(GetParam().linha));
  EXPECT_EQ(c.texto, QString::fromUtf8(GetParam().texto));
  EXPECT_EQ(c.fonte, GetParam().fonte);
}

// The tags <F1>, <F2>, <F3> and <F5> select their own font. A line with no tag, with <F4>, with
// the unknown <F9>, or an empty line gets font 4. The unknown tag is still removed from the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, Credito,
    testing::Values(CasoCredito{"<F3>Realização", "Realização", 3}, CasoCredito{"Realização", "Realização", 4},
                    CasoCredito{"<F1>A", "A", 1}, CasoCredito{"<F2>B", "B", 2}, CasoCredito{"<F5>C", "C", 5},
                    CasoCredito{"<F4>D", "D", 4}, CasoCredito{"<F9>E", "E", 4}, CasoCredito{"", "", 4}));

TEST(TfmSobre, CreditsStartWithTheProgramAndScrollRoundWhileShown) {
  TfmSobre sobre(QStringLiteral("Versão 1.5"));
  EXPECT_EQ(sobre.windowTitle(), "Sobre a Tolv 2014");
  EXPECT_EQ(sobre.findChild<QLabel*>("LbVersao")->text(), "Versão 1.5");
  const auto linhas = sobre.findChildren<QLabel*>("LbCredito");
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_EQ(linhas.first()->text(), "Programa Tolv 2014");
  // The font is read from a dynamic property that the dialog sets on each credit label.
  EXPECT_EQ(linhas.first()->property("fonteCredito").toInt(), 1);

  sobre.show();
  // Showing the dialog leaves the credits hidden; each call to alternaCreditos flips their
  // visibility.
  EXPECT_FALSE(sobre.creditosVisiveis());
  sobre.alternaCreditos();
  ASSERT_TRUE(sobre.creditosVisiveis());
  QWidget* painel = sobre.findChild<QWidget*>("PnCreditos");
  QWidget* moldura = painel->parentWidget();
  // The credits rise a step at a time from below the frame, the first line leading, and start over
  // only after the last line has left the frame at the top, from where they first stood.
  const int inicio = painel->y();
  // The first line begins at or below the frame's last row, so no credit is visible before the
  // first step.
  EXPECT_GE(RetanguloEm(linhas.first(), moldura).top(), moldura->height() - 1);
  int anterior = inicio, menor = inicio, passos = 0;
  bool recomecou = false, primeiraVista = false;
  // The loop is capped at 10000 steps, so a panel that never starts over fails the assertion below
  // instead of hanging. The restart is detected as the first step in which y goes up instead of
  // down.
  while (!recomecou && passos < 10000) {
    sobre.rolaCreditos();
    ++passos;
    recomecou = painel->y() > anterior;
    if (!recomecou) {
      EXPECT_EQ(painel->y(), anterior - 1);
      menor = painel->y();
      // This records whether the first line was ever fully inside the frame.
      primeiraVista = primeiraVista || moldura->rect().contains(RetanguloEm(linhas.first(), moldura));
    }
    anterior = painel->y();
  }
  ASSERT_TRUE(recomecou);
  EXPECT_TRUE(primeiraVista);
  EXPECT_EQ(painel->y(), inicio);
  // menor is the highest point the panel reached. Adding the last line's bottom, measured within
  // the panel, gives that bottom in the frame's coordinates. For example, menor -500 plus bottom
  // 480 gives -20, which is above the frame.
  EXPECT_LT(menor + RetanguloEm(linhas.last(), painel).bottom(), 0);  // the last line was out of the frame
  // The panel is moved one step off its start before the dialog is hidden and shown again. Showing
  // it again must reset the panel to inicio.
  sobre.rolaCreditos();
  sobre.alternaCreditos();
  EXPECT_FALSE(sobre.creditosVisiveis());
  sobre.alternaCreditos();
  EXPECT_EQ(painel->y(), inicio);
}

TEST(AnimacaoSobre, RunsThroughItsPhasesAndStartsAgain) {
  QImage primeira(20, 20, QImage::Format_RGB32);
  primeira.fill(QColor(0x20, 0x40, 0x60));
  QImage segunda(60, 60, QImage::Format_RGB32);
  segunda.fill(QColor(0x40, 0x60, 0x80));
  QPainter(&segunda).fillRect(0, 50, 60, 4, QColor(0x00, 0x00, 0x80));
  AnimacaoSobre animacao(primeira, segunda, QSize(60, 60), 7);
  EXPECT_EQ(animacao.quantidadeParticulas(), 100);
  EXPECT_FALSE(animacao.todasEmCasa());

  std::vector<int> fases{animacao.fase()};
  // At most 5000 steps are run, and the loop stops once five distinct phases are recorded. A phase
  // is recorded only when it changes, so the expected 1, 2, 3, 4, 1 shows the fourth phase leading
  // back to the first.
  for (int i = 0; i < 5000 && fases.size() < 5; ++i) {
    animacao.passo();
    if (animacao.fase() != fases.back()) {
      fases.push_back(animacao.fase());
      // The 20x20 picture is centered in the 60x60 frame at an offset of (60-20)/2 = 20. So frame
      // pixel (30,30) matches picture pixel (10,10).
      if (animacao.fase() == 3) {
        EXPECT_TRUE(animacao.todasEmCasa());
        // The particles rebuilt the first picture in the middle.
        EXPECT_EQ(animacao.quadro().pixel(30, 30), primeira.pixel(10, 10));
      }
    }
  }
  EXPECT_EQ(fases, (std::vector<int>{1, 2, 3, 4, 1}));
}

}  // namespace tfm_sobre_testes
