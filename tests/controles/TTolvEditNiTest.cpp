/*
 * Tests TTolvEditNi, an edit bound to a CPF or CNPJ number, inside a real active window. When the
 * edit does not have the focus it shows the masked number; when it gains the focus it shows the
 * bare digits, all selected. Typing and pasting keep only digits, up to the number's length. A
 * refused number raises one message and keeps both the focus and the typed text, while the bound
 * number keeps its old digits. Each test starts with the focus on a plain line edit, so that
 * focusing an NI edit counts as entering it.
 */
#include "controles/TTolvEditNi.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include "controles/TErroEdit.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tolv_edit_ni_testes {

namespace {

class NiEditInAWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Reads and clears any edit error left pending by an earlier test, so that the code checked
    // later comes only from this test.
    TErroEdit::RetiraErro();
    cpf.SetNi(QStringLiteral("12345678909"));
    cnpj.SetNi(QStringLiteral("11222333000181"));
    auto* layout = new QVBoxLayout(&janela);
    for (const char* nomeObjeto : {"edCpf", "edCnpj"}) {
      auto* e = new TTolvEditNi(&janela);
      e->setObjectName(nomeObjeto);
      layout->addWidget(e);
    }
    auto* seguinte = new QLineEdit(&janela);
    seguinte->setObjectName("edSeguinte");
    layout->addWidget(seguinte);
    edCpf = janela.findChild<TTolvEditNi*>("edCpf");
    edCnpj = janela.findChild<TTolvEditNi*>("edCnpj");
    edCpf->SetNi(&cpf);
    edCnpj->SetNi(&cnpj);
    // The tests read the focus through QApplication::focusWidget, which follows the active window,
    // so nothing below holds if activation fails.
    ASSERT_TRUE(AtivaJanela(&janela));
    seguinte->setFocus(Qt::OtherFocusReason);
  }

  static QWidget* focado() { return QApplication::focusWidget(); }
  static void foca(QWidget* w) { w->setFocus(Qt::TabFocusReason); }

  // Records the message boxes instead of showing them; the asserts read the records through
  // chamadas() and ultima().
  CaixaMensagemFalsa caixa;
  TCpf cpf;
  TCnpj cnpj;
  // Declared after the numbers, so the window and its edits are destroyed before the numbers the
  // edits point to.
  QWidget janela;
  TTolvEditNi *edCpf, *edCnpj;
};

TEST_F(NiEditInAWindow, ShowsTheMaskOutsideAndTheDigitsInside) {
  EXPECT_EQ(edCpf->text(), "123.456.789-09");
  EXPECT_EQ(edCnpj->text(), "11.222.333/0001-81");
  foca(edCnpj);
  EXPECT_EQ(edCnpj->text(), "11222333000181");
  EXPECT_EQ(edCnpj->selectedText(), "11222333000181");
  foca(edCpf);
  EXPECT_EQ(edCnpj->text(), "11.222.333/0001-81");
}

TEST_F(NiEditInAWindow, TypesOnlyFourteenDigits) {
  foca(edCnpj);
  // The typed characters replace the selected digits; the letter and the mask characters are
  // dropped.
  QTest::keyClicks(edCnpj, "11.222a333/0001-81");
  EXPECT_EQ(edCnpj->text(), "11222333000181");
  // A fifteenth digit is refused because the field already holds fourteen.
  QTest::keyClicks(edCnpj, "9");
  EXPECT_EQ(edCnpj->text(), "11222333000181");
}

TEST_F(NiEditInAWindow, NumberPastedWithMaskEntersWithTheDigitsOnly) {
  foca(edCnpj);
  QApplication::clipboard()->setText(QStringLiteral(" 11.222.333/0001-81 "));
  QTest::keyClick(edCnpj, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edCnpj->text(), "11222333000181");
}

TEST_F(NiEditInAWindow, InvalidNumberStaysInTheEditWithTheMessage) {
  foca(edCpf);
  // These check digits do not match, so leaving the edit fails: the message shows the number
  // masked, and the stored CPF is left unchanged.
  QTest::keyClicks(edCpf, "12345678900");
  QTest::keyClick(edCpf, Qt::Key_Tab);
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("CPF inválido: 123.456.789-00."));
  EXPECT_EQ(focado(), edCpf);
  EXPECT_EQ(edCpf->text(), "12345678900");
  EXPECT_EQ(cpf.GetNiDigitos(), "12345678909");
  EXPECT_EQ(TErroEdit::RetiraErro(), 35);

  // The refused text stays selected, so these keys replace it.
  QTest::keyClicks(edCpf, "11144477735");
  QTest::keyClick(edCpf, Qt::Key_Tab);
  EXPECT_EQ(focado(), edCnpj);
  EXPECT_EQ(cpf.GetNiDigitos(), "11144477735");
  EXPECT_EQ(edCpf->text(), "111.444.777-35");
}

TEST_F(NiEditInAWindow, DestroyedNumberIsForgotten) {
  auto outro = std::make_unique<TCpf>();
  outro->SetNi(QStringLiteral("11144477735"));
  edCpf->SetNi(outro.get());
  EXPECT_EQ(edCpf->text(), "111.444.777-35");
  // Destroying the number must clear the edit's pointer; after that, typing and leaving raise no
  // message.
  outro.reset();
  EXPECT_EQ(edCpf->Ni(), nullptr);
  foca(edCpf);
  QTest::keyClicks(edCpf, "1");
  foca(edCnpj);
  EXPECT_TRUE(caixa.chamadas().empty());
}

}  // namespace

}  // namespace t_tolv_edit_ni_testes
