/*
 * Tests TTolvButton and TSchemeColors by grabbing what the button paints and by sending it real Qt
 * mouse, key and focus events. Small helpers turn a grab into an RGB32 image, then count or box
 * the pixels of one colour, and they send enter and leave events straight to the button. The
 * drawing fixture turns the gradient off and keeps a second scheme set to blue, and the expected
 * colours are read from that scheme. Parameterised suites cover the preset colours, the frame
 * drawn in each state, the focus-rectangle styles and which glyph of a strip is shown. The rest
 * drive clicks through the mouse, Space and Return, accelerators, Escape on a cancel button, focus
 * refusal and a modal result.
 */
#include "controles/TTolvButton.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include "controles/TRastreadorFoco.h"
#include "controles/TSchemeColors.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tolv_button_testes {

namespace {

using Esquema = TSchemeColors;

// Converting to RGB32 makes pixelColor return opaque colours, so they compare exactly with plain
// QColor values whatever format the grab came in.
QImage imagem(TTolvButton& b) { return b.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QColor pixel(const QImage& i, int x, int y) { return i.pixelColor(x, y); }

// Counts the pixels exactly equal to cor, with both ends of the area included. A null (default)
// QRect stands for the whole image; for example, area (3,3,69,19) scans x 3..71 and y 3..21.
int conta(const QImage& i, const QColor& cor, QRect area = {}) {
  if (area.isNull()) area = i.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += i.pixelColor(x, y) == cor;
  return n;
}

// Bounding box of the pixels of one colour inside the frame.
QRect caixa(const QImage& i, const QColor& cor) {
  // A null rect united with another gives that other rect, so the first matching pixel starts the
  // box. If no pixel matches, the result stays null.
  QRect r;
  // The loops skip a 3-pixel margin on every side, so frame, bevel and focus pixels near the edge
  // never widen the box.
  for (int y = 3; y < i.height() - 3; ++y)
    for (int x = 3; x < i.width() - 3; ++x)
      if (i.pixelColor(x, y) == cor) r |= QRect(x, y, 1, 1);
  return r;
}

void entra(TTolvButton& b) {
  // The local and global positions agree at (5,5). sendEvent delivers the event at once, so the
  // hover state is already in place for the next grab.
  QEnterEvent e(QPointF(5, 5), QPointF(5, 5), b.mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(&b, &e);
}

void sai(TTolvButton& b) {
  // A Leave event carries no position, so a bare QEvent is enough.
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(&b, &e);
}

// A window with an edit (focused) and a button.
class ButtonInAWindow : public testing::Test {
 protected:
  // AtivaJanela must succeed before focus can move, hence the ASSERT. The edit then holds the
  // focus, so tests can tell whether the button takes it.
  void SetUp() override {
    edit = new QLineEdit(&janela);
    b = new TTolvButton(&janela);
    // Puts the button below the edit, which sits at the window's origin.
    b->move(0, 40);
    ASSERT_TRUE(AtivaJanela(&janela));
    edit->setFocus(Qt::OtherFocusReason);
  }

  QWidget janela;
  QLineEdit* edit;
  TTolvButton* b;
};

// A strip of `n` square images of 16 pixels, each of its own colour, with a white top-left
// pixel (the transparent colour).
const QColor kCoresGlyph[] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};
// The strip is 16·n pixels wide, so tira(4) is 64×16, and each square is filled with
// kCoresGlyph[i]. n must not exceed the four entries of kCoresGlyph.
QImage tira(int n) {
  QImage t(16 * n, 16, QImage::Format_RGB32);
  for (int i = 0; i < n; ++i) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) t.setPixelColor(16 * i + x, y, kCoresGlyph[i]);
    t.setPixelColor(16 * i, 0, Qt::white);
  }
  return t;
}

// ---- colour schemes ----

struct CorDoPreset {
  // The preset to apply, the colour-property index to read after applying it, and the colour
  // expected there.
  TSchemeColor esquema;
  int indice;
  QColor cor;
};

class ColourPresets : public testing::TestWithParam<CorDoPreset> {};

// Each case applies one preset to a fresh scheme and checks a single index. The index is streamed
// so a failure names it.
TEST_P(ColourPresets, FillsTheColoursInTheOrderOfTheProperties) {
  Esquema e;
  e.SetSchemeColor(GetParam().esquema);
  EXPECT_EQ(e.Cor(GetParam().indice), GetParam().cor) << "índice " << GetParam().indice;
}

// The presets list light before dark; the properties hold dark before light.
INSTANTIATE_TEST_SUITE_P(
    Presets, ColourPresets,
    testing::Values(
        CorDoPreset{TSchemeColor::scTolv, Esquema::ColorFace, {221, 230, 237}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::ColorGrad, {183, 205, 221}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::ColorDark, {160, 187, 215}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::ColorLight, {145, 176, 210}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::OverColorLight, {255, 255, 255}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::OverColorDark, {172, 168, 153}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::DownColorLight, {172, 168, 153}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::DownColorDark, {255, 255, 255}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::DisabledColorDark, {206, 207, 207}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::DisabledColorBorder, {196, 196, 196}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::DisabledColorText, {0, 0, 0}},
        CorDoPreset{TSchemeColor::scTolv, Esquema::ColorFocus, {0, 0, 0}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::ColorDark, {83, 169, 255}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::ColorLight, {217, 236, 255}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::OverColorFace, {155, 205, 255}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::DownColorGrad, {157, 206, 255}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::DownColorDark, {168, 211, 255}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::DisabledColorLight, {202, 228, 255}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::DisabledColorText, {196, 196, 196}},
        CorDoPreset{TSchemeColor::scBlue, Esquema::ColorFocus, {20, 155, 220}}));

// A new scheme reports scBlue and npsDefault, and its face colour is the blue preset's. Switching
// to scTolv also switches the focus style to npsClear.
TEST(TSchemeColors, StartsBlueWithDefaultFocusAndTheProgramHidesTheFocus) {
  Esquema e;
  EXPECT_EQ(e.SchemeColor(), TSchemeColor::scBlue);
  EXPECT_EQ(e.StyleFocus(), TNewPenStyle::npsDefault);
  EXPECT_EQ(e.Cor(Esquema::ColorFace), QColor(193, 224, 255));
  e.SetSchemeColor(TSchemeColor::scTolv);
  EXPECT_EQ(e.StyleFocus(), TNewPenStyle::npsClear);
}

// The spy is made after the Tolv preset, so it sees only the switch to Custom and the SetCor, and
// exactly one Alterado is expected across both. Custom keeps the Tolv face, and SetCor changes
// OverColorText while ColorText stays black.
TEST(TSchemeColors, CustomChangesNothingAndSetCorChangesOneColour) {
  Esquema e;
  e.SetSchemeColor(TSchemeColor::scTolv);
  QSignalSpy alterado(&e, &Esquema::Alterado);
  e.SetSchemeColor(TSchemeColor::scCustom);
  EXPECT_EQ(e.Cor(Esquema::ColorFace), QColor(221, 230, 237));
  e.SetCor(Esquema::OverColorText, QColor(145, 176, 210));
  EXPECT_EQ(e.Cor(Esquema::OverColorText), QColor(145, 176, 210));
  EXPECT_EQ(e.Cor(Esquema::ColorText), QColor(0, 0, 0));
  EXPECT_EQ(alterado.count(), 1);
}

// ---- the button's drawing ----

class ButtonDrawing : public testing::Test {
 protected:
  // With the gradient off the face is one flat colour, so a single pixel can check it. cores is
  // the separate blue scheme the expected values are read from.
  ButtonDrawing() {
    b.SetGradient(false);
    cores.SetSchemeColor(TSchemeColor::scBlue);
  }
  // A lookup by state and role, as opposed to the single-index Cor(int) used by the preset tests.
  QColor cor(Esquema::Estado e, Esquema::Papel p) const { return cores.Cor(e, p); }

  TTolvButton b;
  Esquema cores;
};

// The defaults are a 75×25 size, 3D, transparent glyph, hot tracking, tab stop, spacing 4, one
// glyph, and neither Cancel nor Default.
TEST_F(ButtonDrawing, StartsWithTheProgramsSizeAndOptions) {
  EXPECT_EQ(b.size(), QSize(75, 25));
  EXPECT_TRUE(b.Ctl3D());
  EXPECT_TRUE(b.TransparentGlyph());
  EXPECT_TRUE(b.HotTrack());
  EXPECT_TRUE(b.TabStop());
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_EQ(b.NumGlyphs(), 1);
  EXPECT_FALSE(b.Cancel());
  EXPECT_FALSE(b.Default());
}

// nome becomes the test's name; prepara puts the button into the state; cores is the scheme state
// whose colours the frame must show.
struct CasoEstado {
  const char* nome;
  std::function<void(TTolvButton&)> prepara;
  Esquema::Estado cores;
};

class ButtonStates : public ButtonDrawing, public testing::WithParamInterface<CasoEstado> {};

// On the 75×25 button, (10,12) is inside the face and the outer column x 0 and row y 24 are the
// border. One pixel in, the left (x 1) and top (y 1) take Light, while the right (x 73) and bottom
// (y 23) take Dark.
TEST_P(ButtonStates, FaceFrameAndBevelInTheStatesColours) {
  GetParam().prepara(b);
  const QImage i = imagem(b);
  const Esquema::Estado e = GetParam().cores;
  EXPECT_EQ(pixel(i, 10, 12), cor(e, Esquema::Face));
  EXPECT_EQ(pixel(i, 0, 12), cor(e, Esquema::Border));
  EXPECT_EQ(pixel(i, 30, 24), cor(e, Esquema::Border));
  EXPECT_EQ(pixel(i, 1, 12), cor(e, Esquema::Light));
  EXPECT_EQ(pixel(i, 30, 1), cor(e, Esquema::Light));
  EXPECT_EQ(pixel(i, 73, 12), cor(e, Esquema::Dark));
  EXPECT_EQ(pixel(i, 30, 23), cor(e, Esquema::Dark));
}

// MouseLeft runs enter then leave through the comma operator. WithoutHotTrack stays Normal when
// hovered. A click released inside leaves the hover colours, because the pointer is still over the
// button.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonStates,
    testing::Values(
        CasoEstado{"Normal", [](TTolvButton&) {}, Esquema::Normal},
        CasoEstado{"Hovered", [](TTolvButton& b) { entra(b); }, Esquema::Sobre},
        CasoEstado{"MouseLeft", [](TTolvButton& b) { entra(b), sai(b); }, Esquema::Normal},
        CasoEstado{"WithoutHotTrack",
                   [](TTolvButton& b) {
                     b.SetHotTrack(false);
                     entra(b);
                   },
                   Esquema::Normal},
        CasoEstado{"Pressed", [](TTolvButton& b) { QTest::mousePress(&b, Qt::LeftButton); },
                   Esquema::Pressionado},
        CasoEstado{"ReleasedInside",
                   [](TTolvButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }, Esquema::Sobre},
        CasoEstado{"SpacePressed", [](TTolvButton& b) { QTest::keyPress(&b, Qt::Key_Space); },
                   Esquema::Pressionado},
        CasoEstado{"Disabled", [](TTolvButton& b) { b.setEnabled(false); },
                   Esquema::Desabilitado},
        CasoEstado{"DisabledHovered",
                   [](TTolvButton& b) {
                     entra(b);
                     // Disabling after the hover shows that the disabled colours win over the
                     // hover state.
                     b.setEnabled(false);
                   },
                   Esquema::Desabilitado}),
    [](const auto& info) { return std::string(info.param.nome); });

// Flat moves the bevel onto the outermost pixels: Light at x 0 and y 0, Dark at x 74 and y 24,
// with the face starting one pixel in.
TEST_F(ButtonDrawing, FlatPutsTheBevelOnTheBorder) {
  b.SetFlat(true);
  const QImage i = imagem(b);
  EXPECT_EQ(pixel(i, 0, 12), cor(Esquema::Normal, Esquema::Light));
  EXPECT_EQ(pixel(i, 30, 0), cor(Esquema::Normal, Esquema::Light));
  EXPECT_EQ(pixel(i, 74, 12), cor(Esquema::Normal, Esquema::Dark));
  EXPECT_EQ(pixel(i, 30, 24), cor(Esquema::Normal, Esquema::Dark));
  EXPECT_EQ(pixel(i, 1, 12), cor(Esquema::Normal, Esquema::Face));

  // Flat is turned off first, so only Ctl3D(false) changes. The edge then shows the border and the
  // face follows directly, with no bevel.
  b.SetFlat(false);
  b.SetCtl3D(false);
  const QImage j = imagem(b);
  EXPECT_EQ(pixel(j, 0, 12), cor(Esquema::Normal, Esquema::Border));
  EXPECT_EQ(pixel(j, 1, 12), cor(Esquema::Normal, Esquema::Face));
}

// The expected channel is a + (z − a)·y/24, rounded. For example, a 100 → 200 channel at row 12
// gives 150. Rows 2, 12 and 22 sample the top, the middle and the bottom.
TEST_F(ButtonDrawing, FaceGradientFromTopToBottomGradient) {
  b.SetGradient(true);
  const QImage i = imagem(b);
  const QColor face = cor(Esquema::Normal, Esquema::Face), grad = cor(Esquema::Normal, Esquema::Grad);
  for (int y : {2, 12, 22}) {
    const auto canal = [y](int a, int z) { return int(std::lround(a + (z - a) * y / 24.0)); };
    EXPECT_EQ(pixel(i, 10, y), QColor(canal(face.red(), grad.red()), canal(face.green(), grad.green()),
                                      canal(face.blue(), grad.blue())))
        << "linha " << y;
  }
}

// Without antialiasing the letters use exactly the text colour, and the dense "MMM" easily gives
// over 20 such pixels. The disabled text colour is set to a value no scheme uses, so the disabled
// count cannot be mistaken for the normal one.
TEST_F(ButtonDrawing, CaptionInTheStatesTextColour) {
  QFont fonte = b.font();
  fonte.setStyleStrategy(QFont::NoAntialias);
  fonte.setPixelSize(14);
  b.setFont(fonte);
  b.setText("MMM");
  b.Scheme().SetCor(Esquema::DisabledColorText, QColor(90, 30, 30));
  // The rectangle keeps three pixels clear of each edge of the 75×25 button, so frame pixels are
  // never counted as text.
  const QRect dentro(3, 3, 69, 19);
  EXPECT_GT(conta(imagem(b), cor(Esquema::Normal, Esquema::Text), dentro), 20);
  b.setEnabled(false);
  const QImage i = imagem(b);
  EXPECT_GT(conta(i, QColor(90, 30, 30), dentro), 20);
  EXPECT_EQ(conta(i, cor(Esquema::Normal, Esquema::Text), dentro), 0);
}

// The focus style under test and the bounds of its top-line share.
struct CasoFoco {
  TNewPenStyle estilo;
  int minimo, maximo;  // share in percent of the rectangle's top line drawn in the focus colour
};

class ButtonFocusRectangle : public ButtonInAWindow, public testing::WithParamInterface<CasoFoco> {};

// The share is compared as n·100 against a percentage times the width, which avoids integer
// division. For example, a 69-pixel top line with a minimum of 49 needs n·100 ≥ 3381, so n ≥ 34.
TEST_P(ButtonFocusRectangle, ThreePixelsInsideInTheSchemesStyle) {
  b->SetGradient(false);
  b->Scheme().SetStyleFocus(GetParam().estilo);
  b->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(b->hasFocus());
  const QColor foco = b->Scheme().Cor(Esquema::ColorFocus);
  const QImage i = imagem(*b);
  // The outline runs three pixels inside the button's edge, whatever the button's size.
  const QRect contorno = b->rect().adjusted(3, 3, -3, -3);
  const int n = conta(i, foco, QRect(contorno.topLeft(), QSize(contorno.width(), 1)));
  EXPECT_GE(n * 100, GetParam().minimo * contorno.width());
  EXPECT_LE(n * 100, GetParam().maximo * contorno.width());
  EXPECT_EQ(conta(i, foco, contorno.adjusted(1, 1, -1, -1)), 0);  // only the outline
  EXPECT_EQ(conta(i, foco, b->rect()) - conta(i, foco, contorno), 0);  // nothing outside it

  // Once the focus returns to the edit, no focus-colour pixel may remain anywhere on the button.
  edit->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(conta(imagem(*b), foco), 0);
}

// Solid and InsideFrame fill the whole top line, Default about every other pixel, Dot between 21%
// and 58%, and Clear draws nothing.
INSTANTIATE_TEST_SUITE_P(Styles, ButtonFocusRectangle,
                         testing::Values(CasoFoco{TNewPenStyle::npsSolid, 100, 100},
                                         CasoFoco{TNewPenStyle::npsInsideFrame, 100, 100},
                                         CasoFoco{TNewPenStyle::npsDefault, 49, 51},
                                         CasoFoco{TNewPenStyle::npsDot, 21, 58},
                                         CasoFoco{TNewPenStyle::npsClear, 0, 0}));

// ---- glyphs ----

TEST(TTolvButtonGlyph, NumberOfImagesByTheStripWidth) {
  // A 64-wide strip counts 4 images, a strip of five squares counts 1, and 48 wide counts 3. A
  // width that is not a multiple of the height leaves the count unchanged, and SetNumGlyphs(7)
  // ends at 4.
  TTolvButton b;
  b.SetGlyph(tira(4));
  EXPECT_EQ(b.NumGlyphs(), 4);
  b.SetGlyph(QImage(80, 16, QImage::Format_RGB32));
  EXPECT_EQ(b.NumGlyphs(), 1);
  b.SetGlyph(tira(3));
  EXPECT_EQ(b.NumGlyphs(), 3);
  b.SetGlyph(QImage(20, 16, QImage::Format_RGB32));  // not a multiple: kept
  EXPECT_EQ(b.NumGlyphs(), 3);
  b.SetNumGlyphs(7);
  EXPECT_EQ(b.NumGlyphs(), 4);
}

// The 16×16 glyph has 256 pixels; its white corner is transparent, which leaves 255. Disabled,
// each pixel becomes a grey of weights 3:6:1, rounded: (600 + 240 + 40 + 5)/10 = 88.
TEST(TTolvButtonGlyph, SingleImageOfADisabledButtonInGrey) {
  TTolvButton b;
  b.SetGlyph(tira(1));
  EXPECT_EQ(conta(imagem(b), kCoresGlyph[0]), 255);
  b.setEnabled(false);
  const QImage i = imagem(b);
  const int g = (3 * 200 + 6 * 40 + 40 + 5) / 10;
  EXPECT_EQ(conta(i, QColor(g, g, g)), 255);
  EXPECT_EQ(conta(i, kCoresGlyph[0]), 0);
  EXPECT_EQ(conta(i, Qt::white), 0);  // the transparent pixel stays transparent
}

// A count of one white pixel shows that only the glyph's corner is drawn once transparency is off.
TEST(TTolvButtonGlyph, TransparentColourIsTheCornerPixels) {
  TTolvButton b;
  b.SetGlyph(tira(1));
  EXPECT_EQ(conta(imagem(b), Qt::white), 0);
  b.SetTransparentGlyph(false);
  EXPECT_EQ(conta(imagem(b), Qt::white), 1);
}

// Number of images in the strip, the state to set up, and the index of the image expected on
// screen.
struct CasoImagem {
  int imagens;
  const char* estado;
  int esperada;
};

class TTolvButtonStateImage : public testing::TestWithParam<CasoImagem> {};

// Every image of the strip is checked: it must appear if and only if its index is the expected
// one.
TEST_P(TTolvButtonStateImage, ChoosesTheImageByTheState) {
  TTolvButton b;
  b.SetGlyph(tira(GetParam().imagens));
  const std::string estado = GetParam().estado;
  if (estado == "desabilitado") b.setEnabled(false);
  if (estado == "pressionado") QTest::mousePress(&b, Qt::LeftButton);
  if (estado == "sobre") entra(b);
  const QImage i = imagem(b);
  for (int k = 0; k < GetParam().imagens; ++k)
    EXPECT_EQ(conta(i, kCoresGlyph[k]) > 0, k == GetParam().esperada) << "imagem " << k;
}

// With four images, the order is normal, disabled, pressed, hover. Three images give pressed 2 and
// hover falls back to 0. Two images give pressed 0 and disabled 1.
INSTANTIATE_TEST_SUITE_P(
    Strips, TTolvButtonStateImage,
    testing::Values(CasoImagem{4, "normal", 0}, CasoImagem{4, "desabilitado", 1},
                    CasoImagem{4, "pressionado", 2}, CasoImagem{4, "sobre", 3},
                    CasoImagem{3, "pressionado", 2}, CasoImagem{3, "sobre", 0},
                    CasoImagem{2, "pressionado", 0}, CasoImagem{2, "desabilitado", 1}));

// Comparing the glyph's bounding box before and after the press shows the whole image moves one
// pixel right and one down.
TEST(TTolvButtonGlyph, PressedShiftsOnePixel) {
  TTolvButton b;
  b.SetGlyph(tira(1));
  const QRect solto = caixa(imagem(b), kCoresGlyph[0]);
  QTest::mousePress(&b, Qt::LeftButton);
  EXPECT_EQ(caixa(imagem(b), kCoresGlyph[0]), solto.translated(1, 1));
}

// The 120×60 size leaves room for each layout, and the font without antialiasing makes the caption
// pixels exactly ColorText.
TEST(TTolvButtonGlyph, LayoutRelativeToTheCaption) {
  TTolvButton b;
  b.resize(120, 60);
  QFont fonte = b.font();
  fonte.setStyleStrategy(QFont::NoAntialias);
  b.setFont(fonte);
  b.setText("Abc");
  b.SetGlyph(tira(1));
  const QColor texto = b.Scheme().Cor(Esquema::ColorText);
  // Applies a layout, then returns the boxes of the glyph colour and of the caption colour from
  // one grab.
  const auto posicoes = [&](TButtonLayout l) {
    b.SetLayout(l);
    const QImage i = imagem(b);
    return std::pair{caixa(i, kCoresGlyph[0]), caixa(i, texto)};
  };
  auto [g, t] = posicoes(TButtonLayout::blGlyphLeft);
  EXPECT_LT(g.right(), t.left());
  std::tie(g, t) = posicoes(TButtonLayout::blGlyphRight);
  EXPECT_GT(g.left(), t.right());
  std::tie(g, t) = posicoes(TButtonLayout::blGlyphTop);
  EXPECT_LT(g.bottom(), t.top());
  std::tie(g, t) = posicoes(TButtonLayout::blGlyphBottom);
  EXPECT_GT(g.top(), t.bottom());
}

// ---- activation ----

TEST(TTolvButtonClick, MouseReleasedInsideClicksReleasedOutsideDoesNot) {
  // mouseClick presses at the centre, which counts once. A release at x 200, outside the 75-wide
  // button, gives no click, and neither does the right button.
  TTolvButton b;
  QSignalSpy cliques(&b, &QAbstractButton::clicked);
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(cliques.count(), 1);
  QTest::mousePress(&b, Qt::LeftButton);
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 5));
  EXPECT_EQ(cliques.count(), 1);
  QTest::mouseClick(&b, Qt::RightButton);
  EXPECT_EQ(cliques.count(), 1);
}

// Space clicks only on release and brings the state back to Normal. Return clicks on the press.
// Other keys do nothing.
TEST(TTolvButtonClick, SpaceClicksOnReleaseAndEnterOnPress) {
  TTolvButton b;
  QSignalSpy cliques(&b, &QAbstractButton::clicked);
  QTest::keyPress(&b, Qt::Key_Space);
  EXPECT_EQ(cliques.count(), 0);
  QTest::keyRelease(&b, Qt::Key_Space);
  EXPECT_EQ(cliques.count(), 1);
  EXPECT_EQ(b.Estado(), TTolvButton::Normal);
  QTest::keyPress(&b, Qt::Key_Return);
  EXPECT_EQ(cliques.count(), 2);
  QTest::keyClick(&b, Qt::Key_A);
  EXPECT_EQ(cliques.count(), 2);
}

// A disabled button ignores the mouse, Space and Return alike.
TEST(TTolvButtonClick, DisabledDoesNotClick) {
  TTolvButton b;
  b.setEnabled(false);
  QSignalSpy cliques(&b, &QAbstractButton::clicked);
  QTest::mouseClick(&b, Qt::LeftButton);
  QTest::keyClick(&b, Qt::Key_Space);
  QTest::keyClick(&b, Qt::Key_Return);
  EXPECT_EQ(cliques.count(), 0);
}

// Losing the focus while Space is held drops the pressed state without any key release.
TEST_F(ButtonInAWindow, LosingTheFocusGoesBackToNormal) {
  b->setFocus(Qt::TabFocusReason);
  QTest::keyPress(b, Qt::Key_Space);
  EXPECT_EQ(b->Estado(), TTolvButton::Pressionado);
  edit->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(b->Estado(), TTolvButton::Normal);
}

// Without a tab stop a click still emits clicked, but the focus stays in the edit. With it on
// again, the click moves the focus to the button.
TEST_F(ButtonInAWindow, WithoutTabStopDoesNotTakeTheFocus) {
  b->SetTabStop(false);
  QSignalSpy cliques(b, &QAbstractButton::clicked);
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(cliques.count(), 1);
  EXPECT_EQ(QApplication::focusWidget(), edit);

  b->SetTabStop(true);
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), b);
}

// MouseDown is emitted while the edit still holds the focus, and only afterwards does the button
// take it.
TEST_F(ButtonInAWindow, MouseDownEventBeforeTakingTheFocus) {
  QWidget* focoNoMouseDown = nullptr;
  QObject::connect(b, &TTolvButton::MouseDown,
                   [&] { focoNoMouseDown = QApplication::focusWidget(); });
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(focoNoMouseDown, edit);
  EXPECT_EQ(QApplication::focusWidget(), b);
}

// The callback returns !recusa, so while recusa is true the edit refuses to be left. The click is
// then dropped and the button is back in Normal. Clearing the flag lets the focus and the click
// through.
TEST_F(ButtonInAWindow, FieldRefusingToBeLeftHoldsTheFocusAndTheClickDoesNotHappen) {
  TRastreadorFoco rastreador;
  bool recusa = true;
  rastreador.registra(edit, [&](QWidget*) { return !recusa; });
  QSignalSpy cliques(b, &QAbstractButton::clicked);
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(cliques.count(), 0);
  EXPECT_EQ(b->Estado(), TTolvButton::Normal);

  recusa = false;
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), b);
  EXPECT_EQ(cliques.count(), 1);
}

// Alt+G is sent to the edit and reaches the button through the "&G" mnemonic. The focus stays in
// the edit, and a disabled button does not respond.
TEST_F(ButtonInAWindow, CaptionAcceleratorClicksWithoutTakingTheFocus) {
  b->setText("&Gravar");
  QSignalSpy cliques(b, &QAbstractButton::clicked);
  QTest::keyClick(edit, Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(cliques.count(), 1);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  b->setEnabled(false);
  QTest::keyClick(edit, Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(cliques.count(), 1);
}

// Escape in the edit clicks the button only once Cancel is set. Shift+Escape and a hidden button
// give no click.
TEST_F(ButtonInAWindow, EscapeClicksTheCancelButton) {
  QSignalSpy cliques(b, &QAbstractButton::clicked);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(cliques.count(), 0);
  b->SetCancel(true);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(cliques.count(), 1);
  QTest::keyClick(edit, Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_EQ(cliques.count(), 1);
  b->hide();
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(cliques.count(), 1);
}

// exec runs the modal loop, and singleShot(0) fires inside it to click the button. exec returns
// the modal result, 2.
TEST(TTolvButtonClick, ModalResultClosesTheModalDialogWithTheResult) {
  QDialog dialogo;
  auto* b = new TTolvButton("Cancelar", &dialogo);
  b->SetModalResult(2);
  bool visivelNoClique = true;
  QObject::connect(b, &QAbstractButton::clicked, [&] { visivelNoClique = dialogo.isVisible(); });
  // Posting the click keeps it from running before exec has started the loop.
  QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
  EXPECT_EQ(dialogo.exec(), 2);
  EXPECT_FALSE(visivelNoClique);  // the result is set before the click handlers run
}

// When the dialog is only shown, with no modal loop, the click sets its result to 1 and leaves it
// visible.
TEST(TTolvButtonClick, ModalResultInADialogWithoutModalLoopOnlyKeepsTheResult) {
  QDialog dialogo;
  auto* b = new TTolvButton("OK", &dialogo);
  b->SetModalResult(1);
  dialogo.show();
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(dialogo.result(), 1);
  EXPECT_TRUE(dialogo.isVisible());

  // A button with no modal result is clicked after the result is reset to 0, and the result stays
  // 0.
  auto* semResultado = new TTolvButton("Outro", &dialogo);
  dialogo.setResult(0);
  QTest::mouseClick(semResultado, Qt::LeftButton);
  EXPECT_EQ(dialogo.result(), 0);
}

}  // namespace

}  // namespace t_tolv_button_testes
