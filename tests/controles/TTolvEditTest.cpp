/*
 * Tests TTolvEdit in a live window holding edits bound to amounts, to text or to nothing, along
 * with buttons that act as OK or Cancel. The tests check key filtering by data type, auto-advance
 * after the second decimal digit, text and width limits, and paste rules, including paste from the
 * context menu. They also cover Enter, raw text on entry with formatted text on exit, mouse
 * selection on entry, Escape, and refused values. For a refused value they check the message, the
 * focus, the selection and the pending error code. Further tests cover cancel buttons that discard
 * the text, the observer link between edits and values, and dragging amounts with TDragMonetario.
 */
#include "controles/TTolvEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include "controles/TErroEdit.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/DragMonetario.h"
#include "nucleo/valores/Fone.h"
#include "nucleo/valores/Monetario.h"
#include "nucleo/valores/Texto.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tolv_edit_testes {

namespace {

// The message the tests expect whenever an amount is refused on exit or drop; the tests pair it
// with pending error code 108.
const QString kMensagem108 =
    QStringLiteral("Valor excede o máximo permitido pelo programa: 99.999.999.999,99.");

// janela: edValor (amount, 1.234,50), edOutro (amount, 0,00), edNome (text), edLivre (unbound),
// btnCancelar (ModalResult 2), caixaBotoes (OK and Cancel), btnOk.
class EditInAWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Reads and clears any edit error left pending by an earlier test.
    TErroEdit::RetiraErro();
    // Stored as "1234,50", which is the raw text the edit shows on entry.
    valor.SetValor(QStringLiteral("1234,5"));
    nome.SetValor(QStringLiteral("Fulano"));
    auto* layout = new QVBoxLayout(&janela);
    // Every edit is built the same way, in layout order, which is also the tab order the focus
    // moves through; edit() finds each one again by object name.
    const auto cria = [&](const char* nomeObjeto, TTipoDeDado tipo, TDadoBasico* dado) {
      auto* e = new TTolvEdit(&janela);
      e->setObjectName(nomeObjeto);
      e->SetTipoDeDado(tipo);
      e->AssociaDado(dado);
      layout->addWidget(e);
    };
    cria("edValor", TTipoDeDado::Numerico, &valor);
    cria("edOutro", TTipoDeDado::Numerico, &outro);
    cria("edNome", TTipoDeDado::AlfaNumerico, &nome);
    // Left unbound, so that tests can give it any data type or bind a value of their own.
    cria("edLivre", TTipoDeDado::AlfaNumerico, nullptr);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &janela);
    cancelar->setObjectName("btnCancelar");
    // In CancelButtonDiscardsTheTextWithoutAMessage, clicking this button discards the typed text
    // just as the button box's Cancel does, while the plain btnOk stores it.
    cancelar->setProperty("ModalResult", 2);
    layout->addWidget(cancelar);
    auto* caixaBotoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &janela);
    caixaBotoes->setObjectName("caixaBotoes");
    layout->addWidget(caixaBotoes);
    auto* ok = new QPushButton(QStringLiteral("OK"), &janela);
    ok->setObjectName("btnOk");
    layout->addWidget(ok);
    ASSERT_TRUE(AtivaJanela(&janela));
    edValor = edit("edValor");
    edOutro = edit("edOutro");
    edNome = edit("edNome");
    edLivre = edit("edLivre");
    // Parks the focus outside the edits, so that each focus or click on an edit counts as entering
    // it.
    janela.findChild<QPushButton*>("btnOk")->setFocus(Qt::OtherFocusReason);
  }

  TTolvEdit* edit(const char* nomeObjeto) { return janela.findChild<TTolvEdit*>(nomeObjeto); }
  static QWidget* focado() { return QApplication::focusWidget(); }
  static void foca(QWidget* w) { w->setFocus(Qt::TabFocusReason); }
  // Lets posted moves of the focus happen.
  static void esvazia() { QCoreApplication::processEvents(); }
  // Pastes through the keyboard shortcut, so the paste goes through the edit's own key handling.
  static void cola(QWidget* w, const QString& texto) {
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
  }

  CaixaMensagemFalsa caixa;
  TMonetario valor, outro;
  TTexto nome;
  QWidget janela;  // after the values, so that the edits go first
  TTolvEdit *edValor, *edOutro, *edNome, *edLivre;
};

// Typing ---------------------------------------------------------------------------------------

struct Digitacao {
  TTipoDeDado tipo;
  const char* inicial;
  // Only edLivre's type changes per row; its binding stays empty.
  bool selecionaTudo;  // else the caret stands at the end
  const char* teclas;
  const char* esperado;
  // Whether the focus is expected to have left edLivre once the posted events run.
  bool avanca;
};

// Gives gtest a short readable name for each row.
void PrintTo(const Digitacao& d, std::ostream* os) {
  *os << int(d.tipo) << " \"" << d.inicial << "\" + \"" << d.teclas << '"';
}

class EditTyping : public EditInAWindow, public testing::WithParamInterface<Digitacao> {};

TEST_P(EditTyping, FiltersKeysByTheDataType) {
  const Digitacao& d = GetParam();
  edLivre->SetTipoDeDado(d.tipo);
  foca(edLivre);
  edLivre->setText(QString::fromUtf8(d.inicial));
  if (d.selecionaTudo) edLivre->selectAll();
  QTest::keyClicks(edLivre, QString::fromUtf8(d.teclas));
  EXPECT_EQ(edLivre->text(), QString::fromUtf8(d.esperado));
  // Any advance is posted, so the focus is checked only after the queue is drained.
  esvazia();
  EXPECT_EQ(focado() != edLivre, d.avanca);
}

// For Numerico, a typed point becomes a comma. A second comma and letters are dropped. The integer
// part stops at 11 digits: "123456789012" keeps its first 11. A whole selection is replaced by
// what is typed. Typing the second decimal digit advances: in "1.2,34", the 3 gives "1,23" and
// leaves. With two decimals already present, a further digit at the end is refused and does not
// advance. A comma is still accepted after 11 integer digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditTyping,
    testing::Values(
        Digitacao{TTipoDeDado::AlfaNumerico, "", false, "aB1,.-x ", "aB1,.-x ", false},
        Digitacao{TTipoDeDado::ApenasNumeros, "", false, "1a2.3-4,", "1234", false},
        Digitacao{TTipoDeDado::Numerico, "", false, "12a.3", "12,3", false},
        Digitacao{TTipoDeDado::Numerico, "", false, "1.2,34", "1,23", true},
        Digitacao{TTipoDeDado::Numerico, "", false, "123456789012", "12345678901", false},
        Digitacao{TTipoDeDado::Numerico, "12345678901", true, "5", "5", false},
        Digitacao{TTipoDeDado::Numerico, "123,4", false, "5", "123,45", true},
        Digitacao{TTipoDeDado::Numerico, "123,45", false, "6", "123,45", false},
        Digitacao{TTipoDeDado::Numerico, "12345678901", false, ",5", "12345678901,5", false}));

TEST_F(EditInAWindow, SecondDecimalMovesToTheNextFieldAndStoresTheAmount) {
  QSignalSpy aposModificar(edValor, &TTolvCustomEdit::AposModificar);
  foca(edValor);
  // The 5 completes two decimals and moves on; the amount is stored and AposModificar fires once.
  QTest::keyClicks(edValor, "7,25");
  esvazia();
  EXPECT_EQ(focado(), edOutro);
  EXPECT_EQ(valor.GetValor(), "7,25");
  EXPECT_EQ(aposModificar.count(), 1);
}

TEST_F(EditInAWindow, TextLimitHoldsForTypingAndPastingButNotForTheShownValue) {
  edLivre->SetLimiteTexto(3);
  foca(edLivre);
  QTest::keyClicks(edLivre, "abcd");
  EXPECT_EQ(edLivre->text(), "abc");
  edLivre->setSelection(1, 1);
  // Only one character fits under the limit once the selected "b" is replaced, so only "X" of the
  // pasted "XYZ" enters.
  cola(edLivre, "XYZ");
  EXPECT_EQ(edLivre->text(), "aXc");

  nome.SetValor(QStringLiteral("Nome mais longo que o limite"));
  // The limit governs input only; a longer value set from code is shown whole.
  edNome->SetLimiteTexto(3);
  EXPECT_EQ(edNome->text(), "Nome mais longo que o limite");
}

TEST_F(EditInAWindow, LimitedKeepsTheTextWithinTheWidth) {
  edLivre->setFixedWidth(80);
  // Applies the fixed width before the edit measures how much text fits.
  janela.layout()->activate();
  edLivre->SetLimitado(true);
  foca(edLivre);
  QTest::keyClicks(edLivre, QString(60, u'W'));
  const int cabem = int(edLivre->text().size());
  EXPECT_GT(cabem, 0);
  EXPECT_LT(cabem, 60);
  EXPECT_LT(edLivre->fontMetrics().horizontalAdvance(edLivre->text()), 80);
  // A paste that would push the text past the width adds nothing.
  cola(edLivre, QStringLiteral("WWWW"));
  EXPECT_EQ(edLivre->text().size(), cabem);
}

TEST_F(EditInAWindow, PastingIntoADigitsEditTakesOnlyDigits) {
  edLivre->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
  foca(edLivre);
  // A paste with any non-digit is refused whole, not trimmed to "12".
  cola(edLivre, "12a");
  EXPECT_EQ(edLivre->text(), "");
  cola(edLivre, "123");
  EXPECT_EQ(edLivre->text(), "123");

  // The context menu's paste obeys the same rule.
  QApplication::clipboard()->setText("4x");
  // Opens the real context menu, finds its popup, and picks the paste action by Qt's own
  // translated label.
  QContextMenuEvent menuEvento(QContextMenuEvent::Mouse, QPoint(5, 5),
                               edLivre->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(edLivre, &menuEvento);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* colar = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLineEdit::tr("&Paste"))) colar = a;
  ASSERT_NE(colar, nullptr);
  colar->trigger();
  menu->close();
  EXPECT_EQ(edLivre->text(), "123");
}

TEST_F(EditInAWindow, EnterFiresOnPressEnterOrAdvancesOrDoesNothing) {
  QSignalSpy enter(edValor, &TTolvCustomEdit::OnPressEnter);
  foca(edValor);
  // The spy counts one OnPressEnter, and the focus stays.
  QTest::keyClick(edValor, Qt::Key_Return);
  esvazia();
  EXPECT_EQ(enter.count(), 1);
  EXPECT_EQ(focado(), edValor);

  foca(edNome);
  // Return leaves both the focus and the text alone here.
  QTest::keyClick(edNome, Qt::Key_Return);
  esvazia();
  EXPECT_EQ(focado(), edNome);
  EXPECT_EQ(edNome->text(), "Fulano");

  edNome->SetAutoAvanco(true);
  // With auto-advance on, keypad Enter moves on to the next edit.
  QTest::keyClick(edNome, Qt::Key_Enter, Qt::KeypadModifier);
  esvazia();
  EXPECT_EQ(focado(), edLivre);
}

// Entry, exit and Escape -----------------------------------------------------------------------

TEST_F(EditInAWindow, EntryShowsTheRawValueSelectedAndExitTheFormattedOne) {
  // Unfocused, the amount has thousands separators; focused, it is raw with two decimals and fully
  // selected.
  EXPECT_EQ(edValor->text(), "1.234,50");
  foca(edValor);
  EXPECT_EQ(edValor->text(), "1234,50");
  EXPECT_EQ(edValor->selectedText(), "1234,50");
  foca(edOutro);
  EXPECT_EQ(edValor->text(), "1.234,50");
  EXPECT_TRUE(caixa.chamadas().empty());
}

struct CliqueNaEdicao {
  const char* edicao;
  bool focada;  // the click lands in an edit that already has the focus
  const char* teclas;
  const char* digitado;
  const char* aoSair;  // the text shown once left
};

void PrintTo(const CliqueNaEdicao& c, std::ostream* os) { *os << c.edicao << (c.focada ? " focada" : "") << " + " << c.teclas; }

class EditClickEntry : public EditInAWindow, public testing::WithParamInterface<CliqueNaEdicao> {};

// Entering by the mouse selects the whole text as the keyboard does, so that what is typed
// replaces it; a click inside an edit that has the focus puts the caret where it lands.
TEST_P(EditClickEntry, EnteringByMouseSelectsAllAndClickingInsidePlacesTheCursor) {
  // The click lands 3 pixels in from the left edge, so on an edit that already has the focus the
  // caret goes before the first character; that is why "9" gives "91234,50".
  const CliqueNaEdicao& c = GetParam();
  TTolvEdit* e = edit(c.edicao);
  if (c.focada) foca(e);
  QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(3, e->height() / 2));
  ASSERT_EQ(focado(), e);
  EXPECT_EQ(e->hasSelectedText(), !c.focada);
  QTest::keyClicks(e, QString::fromUtf8(c.teclas));
  EXPECT_EQ(e->text(), QString::fromUtf8(c.digitado));
  foca(edLivre);
  EXPECT_EQ(e->text(), QString::fromUtf8(c.aoSair));
  EXPECT_TRUE(caixa.chamadas().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, EditClickEntry,
    testing::Values(CliqueNaEdicao{"edOutro", false, "2400", "2400", "2.400,00"},
                    CliqueNaEdicao{"edValor", false, "7", "7", "7,00"},
                    CliqueNaEdicao{"edNome", false, "Beltrano", "Beltrano", "Beltrano"},
                    CliqueNaEdicao{"edValor", true, "9", "91234,50", "91.234,50"},
                    CliqueNaEdicao{"edNome", true, "X", "XFulano", "XFulano"}));

TEST_F(EditInAWindow, DraggingOnEntrySelectsFromTheClick) {
  // A tremble of the hand keeps everything selected; a real drag selects from the press.
  const int meio = edValor->height() / 2;
  // A one-pixel move after the press counts as a tremble and keeps the whole text selected.
  QTest::mousePress(edValor, Qt::LeftButton, {}, QPoint(3, meio));
  QTest::mouseMove(edValor, QPoint(4, meio));
  EXPECT_EQ(edValor->selectedText(), "1234,50");
  QTest::mouseRelease(edValor, Qt::LeftButton, {}, QPoint(4, meio));
  EXPECT_EQ(edValor->selectedText(), "1234,50");
  foca(edLivre);

  QTest::mousePress(edValor, Qt::LeftButton, {}, QPoint(3, meio));
  // The x position is the width of "12" plus the 3-pixel offset of the press, so releasing there
  // selects exactly "12".
  QMouseEvent move(QEvent::MouseMove, QPointF(edValor->fontMetrics().horizontalAdvance(QStringLiteral("12")) + 3, meio),
                   edValor->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edValor, &move);
  QTest::mouseRelease(edValor, Qt::LeftButton, {}, move.position().toPoint());
  EXPECT_EQ(edValor->selectedText(), "12");
}

TEST_F(EditInAWindow, EscRestoresTheStoredValue) {
  foca(edValor);
  QTest::keyClicks(edValor, "99");
  EXPECT_EQ(edValor->text(), "99");
  // Escape puts back the stored value as raw, selected and unmodified text; leaving afterwards
  // stores nothing new.
  QTest::keyClick(edValor, Qt::Key_Escape);
  EXPECT_EQ(edValor->text(), "1234,50");
  EXPECT_EQ(edValor->selectedText(), "1234,50");
  EXPECT_FALSE(edValor->isModified());
  foca(edOutro);
  EXPECT_EQ(valor.GetValor(), "1234,50");

  // Unbound, Escape and leaving both empty the text.
  foca(edLivre);
  QTest::keyClicks(edLivre, "abc");
  QTest::keyClick(edLivre, Qt::Key_Escape);
  EXPECT_EQ(edLivre->text(), "");
  QTest::keyClicks(edLivre, "abc");
  foca(edValor);
  EXPECT_EQ(edLivre->text(), "");
}

TEST_F(EditInAWindow, RefusedValueShowsTheMessageAndKeepsFocusAndText) {
  QSignalSpy aposModificar(edValor, &TTolvCustomEdit::AposModificar);
  foca(edValor);
  // The paste gets past the 11-digit cap that applies to typing; the amount is refused only when
  // leaving.
  cola(edValor, "100000000000");
  QTest::keyClick(edValor, Qt::Key_Tab);

  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, kMensagem108);
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  EXPECT_EQ(focado(), edValor);
  EXPECT_EQ(edValor->text(), "100000000000");
  EXPECT_EQ(edValor->selectedText(), "100000000000");
  EXPECT_TRUE(edValor->Rejeitado());
  EXPECT_EQ(valor.GetValor(), "1234,50");
  EXPECT_EQ(aposModificar.count(), 0);
  // Reading the pending code clears it, so the second read gives 0.
  EXPECT_EQ(TErroEdit::RetiraErro(), 108);
  EXPECT_EQ(TErroEdit::RetiraErro(), 0);

  // A click elsewhere while the text stands refused is no exit either... once the text is
  // typed again.
  cola(edValor, "100000000000");
  // A click on another edit does not count as leaving while the retyped text is refused; a second
  // message is raised.
  QTest::mouseClick(edOutro, Qt::LeftButton);
  EXPECT_EQ(focado(), edValor);
  EXPECT_EQ(caixa.chamadas().size(), 2u);

  // Corrected, it is stored on the way out.
  QTest::keyClicks(edValor, "1,5");
  QTest::keyClick(edValor, Qt::Key_Tab);
  EXPECT_EQ(focado(), edOutro);
  EXPECT_EQ(valor.GetValor(), "1,50");
  EXPECT_EQ(edValor->text(), "1,50");
  EXPECT_FALSE(edValor->Rejeitado());
  EXPECT_EQ(aposModificar.count(), 1);
  EXPECT_EQ(caixa.chamadas().size(), 2u);
}

TEST_F(EditInAWindow, ValueThatEmptiesOnRefusalDoesNotTakeTheTypedText) {
  TFoneNumero numero;
  numero.SetValor(QStringLiteral("32145678"));
  edLivre->AssociaDado(&numero);
  foca(edLivre);
  // "0321" is refused on leaving; the bound number empties, and the typed text stays in the edit.
  cola(edLivre, "0321");
  // Back: forward lies the cancel button, which discards the text.
  QTest::keyClick(edLivre, Qt::Key_Backtab);
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(focado(), edLivre);
  EXPECT_EQ(edLivre->text(), "0321");
  EXPECT_TRUE(numero.GetValor().isEmpty());
  // Unbinds before the local number is destroyed.
  edLivre->AssociaDado(nullptr);
}

TEST_F(EditInAWindow, RefusedTextNotRetypedLeavesWithThePreviousValue) {
  foca(edValor);
  cola(edValor, "100000000000");
  QTest::keyClick(edValor, Qt::Key_Tab);
  ASSERT_EQ(focado(), edValor);
  // A second Tab without retyping is let through: the stored value is shown again and no second
  // message is raised.
  QTest::keyClick(edValor, Qt::Key_Tab);
  EXPECT_EQ(focado(), edOutro);
  EXPECT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(edValor->text(), "1.234,50");
  EXPECT_EQ(valor.GetValor(), "1234,50");
}

TEST_F(EditInAWindow, ConfirmaValorTellsThePageWhetherTheTextWasAccepted) {
  foca(edValor);
  cola(edValor, "100000000000");
  // Confirming a refused text returns false and raises the message, the same as leaving does.
  EXPECT_FALSE(edValor->ConfirmaValor());
  EXPECT_EQ(caixa.chamadas().size(), 1u);
  QTest::keyClicks(edValor, "42");
  // "42" replaces the selected refused text, is accepted and is stored as "42,00"; an unbound edit
  // always confirms.
  EXPECT_TRUE(edValor->ConfirmaValor());
  EXPECT_EQ(valor.GetValor(), "42,00");
  EXPECT_TRUE(edLivre->ConfirmaValor());
}

TEST_F(EditInAWindow, CancelButtonDiscardsTheTextWithoutAMessage) {
  struct Caso {
    QWidget* botao;
    bool grava;
  };
  auto* caixaBotoes = janela.findChild<QDialogButtonBox*>("caixaBotoes");
  const Caso casos[] = {{janela.findChild<QPushButton*>("btnCancelar"), false},
                        {caixaBotoes->button(QDialogButtonBox::Cancel), false},
                        {janela.findChild<QPushButton*>("btnOk"), true}};
  // Each case starts from 1, types 5 over the selection and clicks a button. The two cancel
  // buttons keep "1,00", OK stores "5,00", and the focus goes to the button in every case.
  for (const Caso& c : casos) {
    valor.SetValor(QStringLiteral("1"));
    foca(edValor);
    QTest::keyClicks(edValor, "5");
    QTest::mouseClick(c.botao, Qt::LeftButton);
    EXPECT_EQ(focado(), c.botao);
    EXPECT_EQ(valor.GetValor(), c.grava ? "5,00" : "1,00") << c.botao->objectName().toStdString();
    EXPECT_EQ(edValor->text(), c.grava ? "5,00" : "1,00");
  }
  EXPECT_TRUE(caixa.chamadas().empty());
}

// The bound value ------------------------------------------------------------------------------

TEST_F(EditInAWindow, ValueChangedByCodeShowsInTheEdit) {
  valor.SetValor(QStringLiteral("1000"));
  EXPECT_EQ(edValor->text(), "1.000,00");
  foca(edValor);
  // While the edit has the focus, a value set from code is shown in raw form.
  valor.SetValor(QStringLiteral("2000"));
  EXPECT_EQ(edValor->text(), "2000,00");
}

TEST_F(EditInAWindow, BindingTwiceRegistersOnce) {
  edValor->AssociaDado(&valor);
  edValor->AssociaDado(&valor);
  // Rebinding to the same value adds no second registration; binding to another value drops the
  // first.
  edValor->AssociaDado(&outro);
  EXPECT_FALSE(valor.TemObservador(edValor));
  EXPECT_TRUE(outro.TemObservador(edValor));
  EXPECT_EQ(edValor->text(), "0,00");
  // Unbinding stops the observation and empties the text.
  edValor->AssociaDado(nullptr);
  EXPECT_FALSE(outro.TemObservador(edValor));
  EXPECT_EQ(edValor->text(), "");
  EXPECT_FALSE(edValor->EstaAssociado());
}

TEST_F(EditInAWindow, DestroyedValueIsForgotten) {
  auto texto = std::make_unique<TTexto>();
  texto->SetValor(QStringLiteral("abc"));
  edLivre->AssociaDado(texto.get());
  EXPECT_EQ(edLivre->text(), "abc");
  texto.reset();
  // Destroying the value clears the edit's binding, after which Escape and leaving both empty the
  // text, as for an unbound edit.
  EXPECT_EQ(edLivre->Dado(), nullptr);

  foca(edLivre);
  QTest::keyClicks(edLivre, "xyz");
  QTest::keyClick(edLivre, Qt::Key_Escape);
  QTest::keyClicks(edLivre, "xyz");
  foca(edValor);
  EXPECT_EQ(edLivre->text(), "");
  EXPECT_TRUE(caixa.chamadas().empty());
}

TEST_F(EditInAWindow, DestroyedEditStopsObserving) {
  auto* e = new TTolvEdit(&janela);
  e->AssociaDado(&valor);
  EXPECT_TRUE(valor.TemObservador(e));
  delete e;
  // Only the address is compared here; the SetValor call after it must not reach the deleted edit.
  EXPECT_FALSE(valor.TemObservador(e));
  valor.SetValor(QStringLiteral("3"));
}

// Dragging amounts -----------------------------------------------------------------------------

bool solta(QWidget* alvo, const QMimeData* dados) {
  // Sends a drag-enter and then a drop at the centre of the target; returns false if the enter is
  // refused, and otherwise whether the drop was accepted.
  const QPoint ponto = alvo->rect().center();
  QDragEnterEvent entra(ponto, Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(alvo, &entra);
  if (!entra.isAccepted()) return false;
  QDropEvent solta(QPointF(ponto), Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(alvo, &solta);
  return solta.isAccepted();
}

TEST_F(EditInAWindow, ValueDraggedFromOneEditToAnother) {
  QSignalSpy aposModificar(edOutro, &TTolvCustomEdit::AposModificar);
  const std::unique_ptr<TDragMonetario> dados = edValor->CriaDragMonetario();
  ASSERT_TRUE(dados->hasFormat(TDragMonetario::kTipoMime));
  // The amount moves across, is shown formatted and fires AposModificar once, with no message.
  EXPECT_TRUE(solta(edOutro, dados.get()));
  EXPECT_EQ(outro.GetValor(), "1234,50");
  EXPECT_EQ(edOutro->text(), "1.234,50");
  EXPECT_EQ(aposModificar.count(), 1);
  EXPECT_TRUE(caixa.chamadas().empty());
}

TEST_F(EditInAWindow, OnlyEditsOfChangeableValuesAcceptTheDrop) {
  const std::unique_ptr<TDragMonetario> dados = edValor->CriaDragMonetario();
  // An edit bound to text refuses the amount, and so does a read-only edit.
  EXPECT_FALSE(solta(edNome, dados.get()));
  EXPECT_EQ(nome.GetValor(), "Fulano");

  edOutro->setReadOnly(true);
  EXPECT_FALSE(solta(edOutro, dados.get()));
  edOutro->setReadOnly(false);

  QMimeData texto;
  texto.setText(QStringLiteral("12,00"));
  // Plain text without the amount format is refused as well.
  EXPECT_FALSE(solta(edOutro, &texto));
  EXPECT_EQ(outro.GetValor(), "0,00");
}

TEST_F(EditInAWindow, RefusedDroppedValueStaysInTheEditWithTheFocus) {
  foca(edNome);
  QMimeData dados;
  dados.setData(TDragMonetario::kTipoMime, QByteArray("1000000000000000000"));  // 10^14 reais
  // The drop itself is accepted, but the amount is refused. The focus moves to the target, and the
  // raw dropped amount stays there with the message, while the bound value is unchanged.
  EXPECT_TRUE(solta(edOutro, &dados));
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, kMensagem108);
  EXPECT_EQ(focado(), edOutro);
  EXPECT_EQ(edOutro->text(), "100000000000000,00");
  EXPECT_EQ(outro.GetValor(), "0,00");
}

TEST_F(EditInAWindow, TextThatIsNoValueIsNotDraggedOut) {
  edLivre->setText(QString(30, u'9'));
  // Thirty nines are no amount, so building the drag data throws.
  EXPECT_THROW(edLivre->CriaDragMonetario(), TErro);
}

}  // namespace

}  // namespace t_tolv_edit_testes
