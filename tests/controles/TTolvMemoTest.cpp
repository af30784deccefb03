/*
 * Checks that a TTolvMemo bound to a text value with Associa writes its edited text back when
 * focus leaves it, and shows changes that code makes to that value. The fixture puts the memo and
 * a following line edit in an active window and binds the memo to a text that throws on any 'x'.
 * Focus starts on the line edit, so each test enters the memo afresh with entra(). A fake message
 * box records every message shown, so refusals can be counted.
 */
#include "controles/TTolvMemo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/Texto.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tolv_memo_testes {

namespace {

// A text that refuses any 'x'.
class TTextoSemX : public TTexto {
 public:
  // The throw comes before the base SetValor, so a refused text leaves the stored value as it was.
  void SetValor(const QString& texto) override {
    if (texto.contains(u'x')) throw TErro(Mensagens::kValorInvalido);
    TTexto::SetValor(texto);
  }
};

class MemoInAWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The value is set before Associa, so the memo shows "linha" from the start; entering it
    // selects all of that text.
    texto.SetValor(QStringLiteral("linha"));
    auto* layout = new QVBoxLayout(&janela);
    memo = new TTolvMemo(&janela);
    memo->setObjectName("mmTexto");
    layout->addWidget(memo);
    seguinte = new QLineEdit(&janela);
    seguinte->setObjectName("edSeguinte");
    layout->addWidget(seguinte);
    memo->Associa(&texto);
    // Later steps need real keyboard focus, so the test stops here if the window could not be made
    // active.
    ASSERT_TRUE(AtivaJanela(&janela));
    // Focus starts elsewhere so that entra() gives the memo a genuine focus-in.
    seguinte->setFocus(Qt::OtherFocusReason);
  }

  static QWidget* focado() { return QApplication::focusWidget(); }
  void entra() { memo->setFocus(Qt::TabFocusReason); }

  // Members are destroyed in reverse order, so janela, and the memo it owns, goes before texto and
  // caixa.
  CaixaMensagemFalsa caixa;
  TTextoSemX texto;
  QWidget janela;
  TTolvMemo* memo;
  QLineEdit* seguinte;
};

// The typing replaces the selected "linha". Leaving with Tab stores "ab": the '|' and the lines
// left blank or holding only spaces are dropped, and the memo then shows the stored form.
TEST_F(MemoInAWindow, BlankLinesAndSlashesGoWhenStored) {
  entra();
  EXPECT_EQ(memo->textCursor().selectedText(), "linha");
  QTest::keyClicks(memo, "a|b");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "  ");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_EQ(focado(), seguinte);
  EXPECT_EQ(texto.GetValor(), "ab");
  EXPECT_EQ(memo->toPlainText(), "ab");
}

// A refused text gives exactly one message, keeps focus and the typed text in the memo, and leaves
// the bound value unchanged.
TEST_F(MemoInAWindow, RefusedTextKeepsFocusAndText) {
  entra();
  QTest::keyClicks(memo, "xis");
  QTest::keyClick(memo, Qt::Key_Tab);
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, "Valor inválido.");
  EXPECT_EQ(focado(), memo);
  EXPECT_EQ(memo->toPlainText(), "xis");
  EXPECT_EQ(texto.GetValor(), "linha");
}

// Rebinding detaches the memo from the old text. Destroying the bound text clears Texto() to null,
// and after that, edits stay in the memo with no message.
TEST_F(MemoInAWindow, TextChangedByCodeShowsAndDestroyedIsForgotten) {
  texto.SetValor(QStringLiteral("outra"));
  EXPECT_EQ(memo->toPlainText(), "outra");

  auto livre = std::make_unique<TTexto>();
  memo->Associa(livre.get());
  EXPECT_FALSE(texto.TemObservador(memo));
  EXPECT_EQ(memo->toPlainText(), "");
  livre.reset();
  EXPECT_EQ(memo->Texto(), nullptr);
  entra();
  QTest::keyClicks(memo, "solto");
  seguinte->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(memo->toPlainText(), "solto");
  EXPECT_TRUE(caixa.chamadas().empty());
}

}  // namespace

}  // namespace t_tolv_memo_testes
