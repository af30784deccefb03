/*
 * Tests the grid controls by driving them with real Qt keys, clicks, clipboard pastes, drags and
 * tooltip events. Most tests use TTolvGridRendimentosDeducoes bound to a stored line, placed in a
 * window between two numeric edits. The other tests use a minimal TTolvCustomGrid subclass limited
 * to three integer digits, and TTolvGridComprPJ showing a company statement. The helpers send each
 * key to whatever widget has the focus and flush the event queue after it. This lets the in-place
 * editor that the grid opens receive the keys that follow. CaixaMensagemFalsa records message
 * boxes instead of showing them, so tests can check both the text of a refusal and that none was
 * shown.
 */
#include "controles/TTolvCustomGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "GradeTeste.h"
#include "controles/TTolvCustomInplaceEdit.h"
#include "controles/TTolvEdit.h"
#include "controles/TTolvGridComprPJ.h"
#include "controles/TTolvGridRendimentosDeducoes.h"
#include "controles/TTolvInplaceEditMonetario.h"
#include "nucleo/ComprovanteTeste.h"
#include "nucleo/comprovantes/TComprovantePJ.h"
#include "nucleo/valores/DragMonetario.h"
#include "nucleo/valores/Monetario.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/LeiauteTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tolv_custom_grid_testes {

namespace {

using namespace grade_teste;

// Message texts that refusals are checked against, mostly by prefix.
const QString kValorInvalido = QStringLiteral("Valor inválido.");
const QString kExcede = QStringLiteral("Valor excede o máximo permitido pelo programa: 99.999.999.999,99");

// Builds a Valor from text in the same comma-decimal form a user types, e.g. R("12,34").
Valor R(const char* texto) { return Valor::deTexto(QString::fromLatin1(texto)); }

// janela: edAntes, the taxable grid over a stored line, edDepois.
class GridInAWindow : public testing::Test {
 protected:
  // Setting a key on the item makes the line a stored one, which drops need. January's income of
  // 1000 lets later tests show that a refused amount leaves the stored value untouched.
  void SetUp() override {
    linha.item.SetTolvItemDK(QStringLiteral("1"));
    t.GetRendimento(1).SetValorMonetario(R("1000"));
    auto* layout = new QVBoxLayout(&janela);
    edAntes = new TTolvEdit(&janela);
    edAntes->SetTipoDeDado(TTipoDeDado::Numerico);
    edAntes->AssociaDado(&antes);
    layout->addWidget(edAntes);
    grade = new TTolvGridRendimentosDeducoes(&janela);
    // A fixed size keeps every cell rectangle, and so every click point, the same in each run.
    grade->setFixedSize(590, 269);
    grade->SetTolvItem(&linha.item);
    layout->addWidget(grade);
    edDepois = new TTolvEdit(&janela);
    edDepois->SetTipoDeDado(TTipoDeDado::Numerico);
    edDepois->AssociaDado(&depois);
    layout->addWidget(edDepois);
    ASSERT_TRUE(AtivaJanela(&janela));
    grade->setFocus(Qt::TabFocusReason);
    esvazia();
  }

  // The focused widget changes between the grid and its editor, so key helpers always look it up
  // afresh.
  static QWidget* focado() { return QApplication::focusWidget(); }
  static void esvazia() { QCoreApplication::processEvents(); }
  // The flush after each key lets the editor opening or the focus change take effect before the
  // next key.
  void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(focado(), k, m);
    esvazia();
  }
  // Keys go one at a time with a flush in between. The first character may open the editor and
  // move the focus to it, and the later ones must reach that editor.
  void digita(const char* texto) {
    for (const char* c = texto; *c; ++c) {
      QTest::keyClicks(focado(), QString(QLatin1Char(*c)));
      esvazia();
    }
  }
  // Pastes through Ctrl+V to the focused widget, so the same helper covers the grid and an open
  // editor.
  void cola(const QString& texto) {
    QApplication::clipboard()->setText(texto);
    tecla(Qt::Key_V, Qt::ControlModifier);
  }
  // RetanguloCelula is in viewport coordinates, which is why mouse and drag events below go to
  // viewport().
  QPoint centro(int col, int lin) const { return grade->RetanguloCelula(col, lin).center(); }
  // Sends drag enter, move and drop in that order, stopping with false at the first event the grid
  // does not accept. Otherwise it returns whether the drop itself was accepted.
  bool solta(int col, int lin, const QMimeData* dados) {
    QWidget* alvo = grade->viewport();
    const QPoint ponto = centro(col, lin);
    QDragEnterEvent entra(ponto, Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &entra);
    // A refused enter means the grid would never receive the move or the drop.
    if (!entra.isAccepted()) return false;
    QDragMoveEvent move(ponto, Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &move);
    if (!move.isAccepted()) return false;
    QDropEvent solta(QPointF(ponto), Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &solta);
    return solta.isAccepted();
  }

  // Declared first, so it is destroyed last and still records messages raised while the widgets
  // are torn down.
  CaixaMensagemFalsa caixa;
  Linha linha;
  // Binds to the taxable part of linha, which is declared just above and so already built.
  TRendimentosTributaveis& t = linha.item.GetTributaveis();
  TMonetario antes, depois;
  QWidget janela;  // after the values, so that the controls go first
  TTolvEdit* edAntes = nullptr;
  TTolvEdit* edDepois = nullptr;
  TTolvGridRendimentosDeducoes* grade = nullptr;
};

// Keyboard ------------------------------------------------------------------------------------

TEST_F(GridInAWindow, TabWalksTheGridAndLeavesAtTheEnds) {
  // The walk starts at (1,1), and Tab moves to (2,1) inside the grid.
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  tecla(Qt::Key_Tab);
  EXPECT_EQ(focado(), grade);
  EXPECT_EQ(grade->CelulaAtual(), QPoint(2, 1));
  // (7,14) is the last cell, so the next Tab leaves the grid for edDepois.
  grade->SelecionaCelula(7, 14);
  tecla(Qt::Key_Tab);
  EXPECT_EQ(focado(), edDepois);
  // Coming back starts again at the top-left cell.
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  grade->setFocus(Qt::TabFocusReason);
  esvazia();
  tecla(Qt::Key_Backtab);
  EXPECT_EQ(focado(), edAntes);
}

// With the event in month 6 and the thirteenth hidden, (7,6) is the last cell Tab can reach, so
// Tab from it leaves the grid.
TEST_F(GridInAWindow, TabLeavesFromTheLastFreeCellWhenTheEndIsLocked) {
  linha.tolv.SetMesEvento(6);
  grade->SetDecimoTerceiro(false);
  grade->SelecionaCelula(7, 6);
  tecla(Qt::Key_Tab);
  EXPECT_EQ(focado(), edDepois);
}

// Left from (1,1) wraps to (7,14) and Right wraps back; Up and Down wrap the same way.
TEST_F(GridInAWindow, ArrowsWrapAroundAndClickingATitleDoesNothing) {
  tecla(Qt::Key_Left);
  EXPECT_EQ(grade->CelulaAtual(), QPoint(7, 14));
  tecla(Qt::Key_Right);
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  tecla(Qt::Key_Up);
  EXPECT_EQ(grade->CelulaAtual(), QPoint(7, 14));
  tecla(Qt::Key_Down);
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  grade->SelecionaCelula(3, 4);
  // Column 0 holds the month captions and row 13 the totals, so neither click changes the current
  // cell. A click on (5,9) does.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro(0, 6));
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro(3, 13));
  EXPECT_EQ(grade->CelulaAtual(), QPoint(3, 4));
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro(5, 9));
  EXPECT_EQ(grade->CelulaAtual(), QPoint(5, 9));
}

// Typing starts the editor. The second decimal of "12,34" stores the amount in January's income
// and moves to (2,1). Row 13 then shows the column total, "12,34".
TEST_F(GridInAWindow, TypingAnAmountStoresAndTheSecondDecimalAdvances) {
  digita("12,34");
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("12,34"));
  EXPECT_EQ(grade->CelulaAtual(), QPoint(2, 1));
  // Keying goes on in the next cell, its text selected.
  ASSERT_TRUE(grade->EditorAberto());
  EXPECT_EQ(focado(), grade->Editor());
  digita("5");
  tecla(Qt::Key_Return);
  EXPECT_EQ(t.GetDeducao(1).GetValorMonetario(), R("5"));
  EXPECT_EQ(grade->Modelo().GetTextoCelula(1, 13), "12,34");
  // Twelve integer digits do not go in; the limit of 13 characters stops the second decimal.
  grade->SelecionaCelula(1, 2);
  // Eleven integer digits, a comma and one decimal make the 13 characters of "12345678901,4", so
  // the 5 of ",45" is dropped.
  digita("1234567890123");
  EXPECT_EQ(grade->Editor()->text(), "12345678901");
  digita(",45");
  EXPECT_EQ(grade->Editor()->text(), "12345678901,4");
}

// Keying by the mouse: the next row chosen by a click while a cell is being edited, or a cell
// opened by a double click, takes what is typed in place of its amount.
TEST_F(GridInAWindow, CellEnteredByMouseTakesTheTypedTextInPlaceOfTheAmount) {
  // Row 2 starts at 10, so the test can tell that the typed text replaced the amount rather than
  // being added to it. Clicking row 2 while editing stores the 5 in row 1 first.
  t.GetRendimento(2).SetValorMonetario(R("10"));
  digita("5");
  ASSERT_TRUE(grade->EditorAberto());
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro(1, 2));
  esvazia();
  digita("2400");
  tecla(Qt::Key_Return);
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("5"));
  EXPECT_EQ(t.GetRendimento(2).GetValorMonetario(), R("2400"));

  // A double click: the first press makes the cell current, the second opens it.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro(1, 2));
  // The editor opens with the amount shown as "2400,00" and all of it selected, so the next key
  // replaces it.
  QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro(1, 2));
  esvazia();
  ASSERT_EQ(focado(), grade->Editor());
  EXPECT_EQ(grade->Editor()->selectedText(), "2400,00");
  digita("7");
  tecla(Qt::Key_Return);
  EXPECT_EQ(t.GetRendimento(2).GetValorMonetario(), R("7"));
}

// Return at (1,1) only moves to (2,1). From (7,14) it wraps to (1,1) and emits OnPressEnter once.
TEST_F(GridInAWindow, EnterOnTheLastCellGoesBackToTheStartAndWarns) {
  QSignalSpy enter(grade, &TTolvCustomGrid::OnPressEnter);
  tecla(Qt::Key_Return);
  EXPECT_EQ(grade->CelulaAtual(), QPoint(2, 1));
  EXPECT_EQ(enter.count(), 0);
  grade->SelecionaCelula(7, 14);
  tecla(Qt::Key_Return);
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  EXPECT_EQ(enter.count(), 1);
  // From inside the editor too.
  grade->SelecionaCelula(7, 14);
  digita("3");
  tecla(Qt::Key_Enter);
  EXPECT_EQ(enter.count(), 2);
  // Key_Enter from the open editor on (7,14) emits the signal as Return does. It also stores the 3
  // that GetRetido(13) reads.
  EXPECT_EQ(t.GetRetido(13).GetValorMonetario(), R("3"));
}

// A lone comma cannot leave: Down is refused with the ceiling message, and the cell, the editor
// text and the stored amount are all unchanged.
TEST_F(GridInAWindow, RefusedAmountStaysInTheEditorUntilCorrected) {
  digita(",");
  tecla(Qt::Key_Down);
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_TRUE(caixa.ultima().texto.startsWith(kExcede)) << caixa.ultima().texto.toStdString();
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  EXPECT_EQ(focado(), grade->Editor());
  EXPECT_EQ(grade->Editor()->text(), ",");
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("1000"));
  // Esc gives the text up: the cell shows its value again.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(grade->EditorAberto());
  EXPECT_EQ(focado(), grade);
  EXPECT_EQ(grade->Modelo().GetTextoCelula(1, 1), "1.000,00");

  // Clicking another control is refused once, as in the edits; leaving again without
  // correcting it drops the text.
  digita(",");
  // The first attempt to focus another control is refused and shows a second message. Focus stays
  // in the editor.
  edDepois->setFocus(Qt::MouseFocusReason);
  esvazia();
  EXPECT_EQ(focado(), grade->Editor());
  EXPECT_EQ(caixa.chamadas().size(), 2u);
  // The second attempt lets the focus go, closes the editor and drops the text. No new message is
  // shown and the stored value is unchanged.
  edDepois->setFocus(Qt::MouseFocusReason);
  esvazia();
  EXPECT_EQ(focado(), edDepois);
  EXPECT_FALSE(grade->EditorAberto());
  EXPECT_EQ(caixa.chamadas().size(), 2u);
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("1000"));
}

// An amount still in the editor is stored when the focus moves to another control.
TEST_F(GridInAWindow, LeavingTheGridStoresWhatIsInTheEditor) {
  digita("7");
  edDepois->setFocus(Qt::MouseFocusReason);
  esvazia();
  EXPECT_EQ(focado(), edDepois);
  EXPECT_FALSE(grade->EditorAberto());
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("7"));
}

// ConfirmaValor returns true after storing 9 into the column-4 deduction of row 2. The current
// cell stays put.
TEST_F(GridInAWindow, ConfirmaValorStoresWithoutMovingAnything) {
  grade->SelecionaCelula(4, 2);
  digita("9");
  EXPECT_TRUE(grade->ConfirmaValor());
  EXPECT_EQ(t.GetDeducaoPP(2).GetValorMonetario(), R("9"));
  EXPECT_EQ(grade->CelulaAtual(), QPoint(4, 2));
}

// The editor keeps the row, column and line it was opened on. Hiding a column or binding another
// line stores its text there and closes it.
TEST_F(GridInAWindow, WhatIsInTheEditorGoesToTheRowAndColumnWhereItWasTyped) {
  grade->SelecionaCelula(3, 2);  // Previdência Oficial
  digita("6");
  // The page hides a column while the editor is open: the text goes where it was typed.
  grade->SetDeducaoPO(false);
  EXPECT_FALSE(grade->EditorAberto());
  EXPECT_EQ(t.GetDeducaoPO(2).GetValorMonetario(), R("6"));
  EXPECT_TRUE(t.GetDeducaoPP(2).EhZero());
  // And another line is bound: the text goes into the one it was typed for.
  grade->SelecionaCelula(1, 5);
  digita("2");
  Linha outra;
  grade->SetTolvItem(&outra.item);
  EXPECT_EQ(t.GetRendimento(5).GetValorMonetario(), R("2"));
  EXPECT_TRUE(outra.item.GetTributaveis().GetRendimento(5).EhZero());
  grade->SetTolvItem(&linha.item);
}

// Clipboard -----------------------------------------------------------------------------------

TEST_F(GridInAWindow, CopyTakesTheRawAmountOrTheShownText) {
  // With the grid editable, Ctrl+C copies the amount without thousands dots. Read-only, it copies
  // the formatted text exactly as shown.
  tecla(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1000,00");
  grade->SetReadOnly(true);
  tecla(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1.000,00");
  // Nothing can be typed into a read-only grid.
  digita("5");
  EXPECT_FALSE(grade->EditorAberto());
}

// One paste case: the test name, the clipboard text, the expected message prefix, and January's
// value after Return.
struct Colagem {
  const char* nome;
  const char* texto;
  const char* mensagem;  // nullptr: taken
  const char* valor;     // of January afterwards
};

// Lets gtest print the case by its name in failure reports.
void PrintTo(const Colagem& c, std::ostream* os) { *os << c.nome; }

class PasteInTheGrid : public GridInAWindow, public testing::WithParamInterface<Colagem> {};

// The paste reaches the grid with no editor open. An accepted paste leaves an editor holding the
// amount, and Return stores it.
TEST_P(PasteInTheGrid, OnlyAWholeAmountEntersTheCell) {
  const Colagem& c = GetParam();
  cola(QString::fromUtf8(c.texto));
  if (c.mensagem) {
    ASSERT_EQ(caixa.chamadas().size(), 1u);
    EXPECT_TRUE(caixa.ultima().texto.startsWith(QString::fromUtf8(c.mensagem))) << caixa.ultima().texto.toStdString();
    // Nothing half-written stays: the editor that the paste opened is closed again.
    EXPECT_FALSE(grade->EditorAberto());
  } else {
    EXPECT_TRUE(caixa.chamadas().empty());
    ASSERT_TRUE(grade->EditorAberto());
  }
  // Refused cases must still hold 1000 after Return, with no second message.
  tecla(Qt::Key_Return);
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R(c.valor));
  EXPECT_EQ(caixa.chamadas().size(), c.mensagem ? 1u : 0u);
}

// Thousands dots are removed and decimals past the second are cut. A currency symbol and spaces
// are removed. Letters, a decimal point, a sign, an amount over the ceiling, and an amount longer
// than the editor's 13 characters are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteInTheGrid,
    testing::Values(Colagem{"WithThousandsAndTooManyDecimals", "1.234,5678", nullptr, "1234,56"},
                    Colagem{"WithSymbolAndBlanks", " R$ 12,5 ", nullptr, "12,5"},
                    Colagem{"Letters", "abc", "Valor inválido.", "1000"},
                    Colagem{"LettersAndDigits", "12a", "Valor inválido.", "1000"},
                    Colagem{"DecimalPoint", "1234.56", "Valor inválido.", "1000"},
                    Colagem{"Negative", "-5,00", "Valor inválido.", "1000"},
                    Colagem{"BeyondTheCeiling", "123.456.789.012,00", "Valor excede o máximo permitido", "1000"},
                    // The grid's 13 characters would cut it: refused rather than cut.
                    Colagem{"AboveTheLimit", "12.345.678.901,23", "Valor inválido.", "1000"}),
    [](const testing::TestParamInfo<Colagem>& i) { return std::string(i.param.nome); });

// The paste inserts "2,5" after the typed 1, giving "12,5". A second paste would give "12,52,5",
// so it is refused with kValorInvalido and the text is kept.
TEST_F(GridInAWindow, PasteInTheOpenEditorInsertsAtTheCursor) {
  digita("1");
  QApplication::clipboard()->setText(QStringLiteral("2,5"));
  tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grade->Editor()->text(), "12,5");
  // A second separator would make no amount.
  tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grade->Editor()->text(), "12,5");
  EXPECT_EQ(caixa.ultima().texto, kValorInvalido);
}

// LeValor normalises copied text or returns nullopt. It removes thousands dots and "R$", cuts
// extra decimals, adds a 0 before a leading comma, drops a trailing comma and keeps leading zeros.
TEST(AmountEditor, ReadsAmountsAsTheyAreCopied) {
  const std::map<QString, std::optional<QString>> casos = {
      {"1.234,56", "1234,56"}, {"1234,5678", "1234,56"}, {"R$1.000", "1000"}, {",5", "0,5"},
      {"12,", "12"},           {"007", "007"},          {"", std::nullopt},  {",", std::nullopt},
      {"1.23", std::nullopt},  {"12.34,5", std::nullopt}, {"1 234", std::nullopt}, {"+5", std::nullopt}};
  // Refused inputs include empty text, a lone comma, "1.23", "12.34,5", an inner space and a plus
  // sign.
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(TTolvInplaceEditMonetario::LeValor(texto), esperado) << texto.toStdString();
}

// Drag and drop -------------------------------------------------------------------------------

TEST_F(GridInAWindow, AmountDroppedOnACellIsStoredAsTyped) {
  // The drop on (3,2) stores 5,25 just as typing would, and GetDeducao(2) reads the same amount.
  // The current cell stays at (1,1) and no message appears.
  TDragMonetario dados(QStringLiteral("5,25"));
  EXPECT_TRUE(solta(3, 2, &dados));
  EXPECT_EQ(t.GetDeducaoPO(2).GetValorMonetario(), R("5,25"));
  EXPECT_EQ(t.GetDeducao(2).GetValorMonetario(), R("5,25"));
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  EXPECT_TRUE(caixa.chamadas().empty());
}

TEST_F(GridInAWindow, DropOnlyWhereTheCellTakesAnAmountOnAStoredLine) {
  // Drops are refused on the month column, on the totals row and for plain-text data. They are
  // also refused on a read-only grid and on a line whose key is cleared, and nothing is stored.
  TDragMonetario dados(QStringLiteral("5"));
  EXPECT_FALSE(solta(0, 2, &dados));  // month caption
  EXPECT_FALSE(solta(2, 13, &dados));  // totals
  QMimeData texto;
  texto.setText(QStringLiteral("5"));
  EXPECT_FALSE(solta(2, 2, &texto));
  grade->SetReadOnly(true);
  EXPECT_FALSE(solta(2, 2, &dados));
  grade->SetReadOnly(false);
  linha.item.SetTolvItemDK({});
  EXPECT_FALSE(solta(2, 2, &dados));
  EXPECT_TRUE(t.GetDeducao(2).EhZero());
}

TEST_F(GridInAWindow, RefusedDroppedAmountLeavesTheCellAsItWas) {
  QMimeData dados;
  // The data is written straight under the amount MIME type, bypassing TDragMonetario.
  dados.setData(TDragMonetario::kTipoMime, QByteArray("1000000000000000000"));  // 10^14 reais
  // The drop event itself is accepted. The amount is then refused with the ceiling message, and
  // both the stored value and the shown text are unchanged.
  EXPECT_TRUE(solta(1, 1, &dados));
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_TRUE(caixa.ultima().texto.startsWith(kExcede));
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("1000"));
  EXPECT_EQ(grade->Modelo().GetTextoCelula(1, 1), "1.000,00");
}

// A drop on the open editor replaces its text with the amount formatted to two decimals, and
// Return stores it.
TEST_F(GridInAWindow, AmountDroppedOnTheEditorReplacesTheText) {
  digita("4");
  TDragMonetario dados(QStringLiteral("8,5"));
  QWidget* editor = grade->Editor();
  const QPoint ponto = editor->rect().center();
  QDragEnterEvent entra(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor, &entra);
  ASSERT_TRUE(entra.isAccepted());
  QDropEvent solta(QPointF(ponto), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor, &solta);
  // The dropped "8,5" comes back formatted with two decimals.
  EXPECT_EQ(grade->Editor()->text(), "8,50");
  tecla(Qt::Key_Return);
  EXPECT_EQ(t.GetRendimento(1).GetValorMonetario(), R("8,5"));
}

// Hints and painting --------------------------------------------------------------------------

TEST_F(GridInAWindow, HintGoesThroughTheCell) {
  // A tooltip is set on the grid before the help event is sent.
  grade->setToolTip(QStringLiteral("dica"));
  QPoint celula(-1, -1);
  // OnHint passes the cell under the pointer and the hint text by reference. The handler records
  // the cell and writes the text.
  QObject::connect(grade, &TTolvCustomGrid::OnHint, grade, [&](int col, int lin, QString& texto, bool&) {
    celula = {col, lin};
    texto = grade->Modelo().GetTextoCelula(col, lin);
  });
  QHelpEvent ajuda(QEvent::ToolTip, centro(1, 1), grade->viewport()->mapToGlobal(centro(1, 1)));
  QApplication::sendEvent(grade->viewport(), &ajuda);
  EXPECT_EQ(celula, QPoint(1, 1));
}

// Each sample is taken at the bottom pixel row inside the cell, centre plus half the height minus
// one. It is mapped from viewport to grid coordinates because the grab covers the whole grid.
TEST_F(GridInAWindow, ColoursOfTheHeaderTheTotalsAndTheFocusedCell) {
  const QImage imagem = grade->grab().toImage();
  const auto cor = [&](int col, int lin) {
    const QRect r = grade->RetanguloCelula(col, lin);
    const QPoint p = grade->viewport()->mapTo(grade, r.center() + QPoint(0, r.height() / 2 - 1));
    return QColor(imagem.pixel(p));
  };
  // The header and the focused cell share one colour. Rows 1 and 2 show two different body
  // colours.
  EXPECT_EQ(cor(2, 0), QColor(99, 143, 192));
  EXPECT_EQ(cor(2, 13), QColor(151, 159, 162));
  EXPECT_EQ(cor(1, 1), QColor(99, 143, 192));  // focused
  EXPECT_EQ(cor(2, 1), QColor(220, 229, 236));
  EXPECT_EQ(cor(2, 2), QColor(209, 220, 226));
}

// A grid of the base, as another part of the program builds one ---------------------------

// Three columns of text kept by the model, amounts of three integer digits.
class ModeloTresDigitos : public TModeloGrid {
 public:
  // The model's dimensions are set in the constructor, before the grid uses it.
  ModeloTresDigitos() { SetDimensoes(3, 3, 1, 1); }
  // Every cell accepts three integer digits, unlike the row grid's larger limit.
  int MaxDigitosInteiros(int, int) const override { return 3; }
  QString GetTextoCelula(int col, int lin) const override {
    const auto it = m_textos.find({col, lin});
    return it == m_textos.end() ? QString() : it->second;
  }
  void SetTextoCelula(int col, int lin, const QString& texto) override { m_textos[{col, lin}] = texto; }

 private:
  // Cells never written read as an empty QString.
  std::map<std::pair<int, int>, QString> m_textos;
};

class GradeTresDigitos : public TTolvCustomGrid {
 public:
  // Turns on amount editing and installs the three-digit model.
  explicit GradeTresDigitos(QWidget* pai) : TTolvCustomGrid(pai) {
    SetMonetario(true);
    SetModelo(new ModeloTresDigitos);
  }
};

// The fourth integer digit of "1234,5" is refused, so "123,5" is stored. With this limit, the
// first decimal already moves on to (2,1).
TEST(BaseGrid, WithThreeDigitsTheFirstDecimalAdvances) {
  CaixaMensagemFalsa caixa;
  QWidget janela;
  auto* grade = new GradeTresDigitos(&janela);
  grade->resize(300, 120);
  ASSERT_TRUE(AtivaJanela(&janela));
  grade->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(grade->CelulaAtual(), QPoint(1, 1));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234,5"));
  QCoreApplication::processEvents();
  EXPECT_EQ(grade->Modelo().GetTextoCelula(1, 1), "123,5");
  EXPECT_EQ(grade->CelulaAtual(), QPoint(2, 1));
}

// The company-statement grid ------------------------------------------------------------------

class CompanyStatementGrid : public testing::Test {
 protected:
  // The window is sized so the statement grid can grow inside it.
  void SetUp() override {
    janela.resize(700, 420);
    grade = new TTolvGridComprPJ(&janela);
    grade->move(10, 10);
    ASSERT_TRUE(AtivaJanela(&janela));
  }
  // A line of the beneficiary with income in its first `meses` months.
  void Linha(const char* codigo, int meses) {
    // Month m gets an income of 1000 + m reais and 15 withheld. For example, February shows
    // "1.002,00" and March "1.003,00".
    TTolvItem& l = linhas.Nova(comprovante_teste::Codigo(codigo, "C", "Serviços profissionais"));
    for (int m = 1; m <= meses; ++m) {
      l.GetTributaveis().GetRendimento(m).SetValorMonetario(R("1000") + Valor::deReais(m));
      l.GetTributaveis().GetRetido(m).SetValorMonetario(R("15"));
    }
    comprovante.AdicionaItem(l);
  }

  CaixaMensagemFalsa caixa;
  comprovante_teste::Linhas linhas;
  TComprovantePJ comprovante{linhas.m_beneficiario};
  QWidget janela;
  TTolvGridComprPJ* grade = nullptr;
};

// A three-month line gives four rows: the header and one row per month. The grid starts on the
// description cell (2,1).
TEST_F(CompanyStatementGrid, ShowsTheLinesAndOnlyTheDescriptionIsEditable) {
  Linha("1708", 3);
  grade->SetComprovante(&comprovante);
  QCoreApplication::processEvents();
  EXPECT_TRUE(grade->isVisible());
  // A few lines: the grid grows to show every one of them whole, with no scroll bar.
  ASSERT_EQ(grade->Modelo().RowCount(), 4);
  EXPECT_LE(grade->RetanguloCelula(0, 3).bottom(), grade->viewport()->height() - 1);
  EXPECT_FALSE(grade->verticalScrollBar()->isVisible());
  const TModeloGrid& m = grade->Modelo();
  EXPECT_EQ(m.GetTextoCelula(2, 0), "Descrição do rendimento");
  EXPECT_EQ(m.GetTextoCelula(0, 2), "Fev");
  EXPECT_EQ(m.GetTextoCelula(1, 2), "1708");
  EXPECT_EQ(m.GetTextoCelula(3, 2), "1.002,00");
  EXPECT_EQ(m.GetTextoCelula(4, 2), "15,00");
  EXPECT_EQ(grade->CelulaAtual(), QPoint(2, 1));

  grade->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Consultoria"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(comprovante.GetLinha(0).GetDescricao(), "Consultoria");
  EXPECT_EQ(grade->CelulaAtual(), QPoint(2, 2));
  // The amounts may be chosen, not typed into.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->RetanguloCelula(3, 3).center());
  EXPECT_EQ(grade->CelulaAtual(), QPoint(3, 3));
  // On an amount cell, typing opens no editor and the shown value stays as it was.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
  EXPECT_FALSE(grade->EditorAberto());
  EXPECT_EQ(m.GetTextoCelula(3, 3), "1.003,00");
}

// Twelve plus four months make 17 rows, more than fit, so the vertical scroll bar appears.
TEST_F(CompanyStatementGrid, ManyLinesStopTheGridGrowingAndScroll) {
  Linha("1708", 12);
  Linha("3208", 4);
  grade->SetComprovante(&comprovante);
  QCoreApplication::processEvents();
  EXPECT_EQ(grade->Modelo().RowCount(), 17);
  // Many lines: the grid stops growing, inside its window, and scrolls to the last line.
  EXPECT_TRUE(grade->verticalScrollBar()->isVisible());
  EXPECT_GT(grade->RetanguloCelula(0, 16).bottom(), grade->viewport()->height() - 1);
  // DentroDe checks that the grid did not grow past its window.
  EXPECT_TRUE(DentroDe(grade));
  const int altura = grade->height();
  // Six more months add rows, but the height stays as it was. scrollToBottom then brings the last
  // row fully into view.
  Linha("3208", 6);
  grade->SetComprovante(&comprovante);
  QCoreApplication::processEvents();
  const int ultima = grade->Modelo().RowCount() - 1;
  EXPECT_GT(ultima, 16);
  EXPECT_EQ(grade->height(), altura);
  grade->scrollToBottom();
  EXPECT_LE(grade->RetanguloCelula(0, ultima).bottom(), grade->viewport()->height() - 1);
}

// An empty statement, and then no statement at all, both leave the grid hidden.
TEST_F(CompanyStatementGrid, WithoutLinesStaysHidden) {
  grade->SetComprovante(&comprovante);
  EXPECT_FALSE(grade->isVisible());
  grade->SetComprovante(nullptr);
  EXPECT_FALSE(grade->isVisible());
  // Only one row remains once the statement is cleared.
  EXPECT_EQ(grade->Modelo().RowCount(), 1);
}

}  // namespace

}  // namespace t_tolv_custom_grid_testes
