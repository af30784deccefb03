/*
 * Tests TRastreadorFoco, which runs exit handlers on the widgets the focus leaves and entry
 * handlers on those it enters, and lets an exit handler refuse the move. The fixture builds a
 * window of nested panels and edits and registers a journaling pair of handlers on each. diario
 * records the order of exits and entries, destinos and origens record the widget at the other end,
 * and recusam names the exits that refuse. The move tests check that exits run from the inner
 * widget outward to the common ancestor and entries from the outside in. Later tests cover
 * refusals, handlers that move the focus or destroy widgets, exceptions and modal dialogs.
 */
#include "controles/TRastreadorFoco.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "controles/ExibicaoErros.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/gui/GuardaEventos.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_rastreador_foco_testes {

namespace {

using Diario = std::vector<QString>;

// janela
//   painelA: subA (a1, a2), a3
//   painelB: b1, b2, botao
class FocusTracker : public testing::Test {
 protected:
  void SetUp() override {
    // The program's display of what a handler raises.
    InstalaExibicaoErros();
    // A tracker of the fixture's own, distinct from instancia(), so the registrations go away with
    // the fixture.
    rastreador = std::make_unique<TRastreadorFoco>();
    janela = std::make_unique<QWidget>();
    janela->setObjectName("janela");
    auto* layout = new QVBoxLayout(janela.get());
    // painel adds the panels of janela to no layout; they are added below, painelA before painelB.
    painelA = painel("painelA", janela.get());
    subA = painel("subA", painelA);
    a1 = edit("a1", subA);
    a2 = edit("a2", subA);
    a3 = edit("a3", painelA);
    painelB = painel("painelB", janela.get());
    b1 = edit("b1", painelB);
    b2 = edit("b2", painelB);
    botao = new QPushButton("OK", painelB);
    botao->setObjectName("botao");
    painelB->layout()->addWidget(botao);
    layout->addWidget(painelA);
    layout->addWidget(painelB);
    // The window must be active for setFocus to move the focus, and mostra fails the test
    // otherwise.
    mostra(janela.get());
    a1->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), a1);
    // Handlers are registered only after a1 holds the focus, and the journal is cleared, so the
    // setup leaves no entries.
    for (QWidget* w : {static_cast<QWidget*>(painelA), static_cast<QWidget*>(subA),
                       static_cast<QWidget*>(painelB), static_cast<QWidget*>(a1),
                       static_cast<QWidget*>(a2), static_cast<QWidget*>(a3),
                       static_cast<QWidget*>(b1), static_cast<QWidget*>(b2),
                       static_cast<QWidget*>(botao)})
      anota(w);
    diario.clear();
  }

  static void mostra(QWidget* w) { ASSERT_TRUE(AtivaJanela(w)); }

  QFrame* painel(const char* nome, QWidget* pai) {
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    new QVBoxLayout(p);
    if (pai->layout() && pai != janela.get()) pai->layout()->addWidget(p);
    return p;
  }

  QLineEdit* edit(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    pai->layout()->addWidget(e);
    return e;
  }

  // Every exit and enter goes to the journal; an exit refuses while its name is in `recusam`.
  void anota(QWidget* w) {
    const QString nome = w->objectName();
    rastreador->registra(
        w,
        [this, nome](QWidget* destino) {
          diario.push_back("saida:" + nome);
          // A null widget at the other end is kept as an empty name.
          destinos[nome] = destino ? destino->objectName() : QString();
          // Returning false refuses the exit.
          return !recusam.count(nome);
        },
        [this, nome](QWidget* origem) {
          diario.push_back("entrada:" + nome);
          origens[nome] = origem ? origem->objectName() : QString();
        });
  }

  // Members are destroyed in reverse order, so janela and its widgets go before the tracker does.
  std::unique_ptr<TRastreadorFoco> rastreador;
  std::unique_ptr<QWidget> janela;
  // Owned by janela through Qt's parent chain. Tests may delete some of them.
  QFrame *painelA, *subA, *painelB;
  QLineEdit *a1, *a2, *a3, *b1, *b2;
  QPushButton* botao;
  Diario diario;
  std::set<QString> recusam;
  std::map<QString, QString> destinos, origens;
};

// A move from one named widget to another, with the full journal expected.
struct Movimento {
  const char* de;
  const char* para;
  Diario esperado;
};

class FocusTrackerMoves : public FocusTracker,
                                 public testing::WithParamInterface<Movimento> {};

TEST_P(FocusTrackerMoves, ExitsFromInsideOutEntriesFromOutsideIn) {
  const Movimento& m = GetParam();
  // The first move only sets the start, and its journal is cleared, so only the tested move is
  // compared.
  janela->findChild<QWidget*>(m.de)->setFocus(Qt::OtherFocusReason);
  diario.clear();
  janela->findChild<QWidget*>(m.para)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), m.para);
  EXPECT_EQ(diario, m.esperado);
}

// Inside subA only the two edits are journaled. Going to a3 exits subA but not painelA, their
// common ancestor. Crossing panels exits up to painelA and then enters from painelB inward. janela
// has no handlers and never appears.
INSTANTIATE_TEST_SUITE_P(
    Panels, FocusTrackerMoves,
    testing::Values(
        Movimento{"a1", "a2", {"saida:a1", "entrada:a2"}},
        Movimento{"a1", "a3", {"saida:a1", "saida:subA", "entrada:a3"}},
        Movimento{"a3", "a1", {"saida:a3", "entrada:subA", "entrada:a1"}},
        Movimento{"a1", "b1",
                  {"saida:a1", "saida:subA", "saida:painelA", "entrada:painelB", "entrada:b1"}},
        Movimento{"b2", "a2",
                  {"saida:b2", "saida:painelB", "entrada:painelA", "entrada:subA", "entrada:a2"}}));

// Every handler of one move sees the same far end: the final target for exits and the widget left
// for entries, containers included.
TEST_F(FocusTracker, HandlersKnowWhereTheFocusComesFromAndGoesTo) {
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(destinos["a1"], "b1");
  EXPECT_EQ(destinos["painelA"], "b1");
  EXPECT_EQ(origens["painelB"], "a1");
  EXPECT_EQ(origens["b1"], "a1");
}

TEST_F(FocusTracker, TabKeyGoesThroughTheTracker) {
  QTest::keyClick(a1, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), a2);
  // A Tab key press moves the focus through the tracker just like setFocus.
  EXPECT_EQ(diario, (Diario{"saida:a1", "entrada:a2"}));
}

TEST_F(FocusTracker, RefusedExitReturnsTheFocusWithoutEntriesAndKeepsTheText) {
  CaixaMensagemFalsa caixa;
  // Registered after the fixture's handler for a1, so it runs second. Its refusal shows one error
  // through the fake box.
  rastreador->registra(a1, [](QWidget*) {
    ExibeMensagem("Valor inválido", TipoMensagem::Erro);
    return false;
  });
  QTest::keyClicks(a1, "12a");
  b1->setFocus(Qt::TabFocusReason);

  // The refused move puts the focus back in a1 with its text untouched.
  EXPECT_EQ(QApplication::focusWidget(), a1);
  EXPECT_EQ(a1->text(), "12a");
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  // Only the exit of a1 ran (the journal's handler, registered before the refusing one):
  // neither the exit of b1 on the way back nor any enter.
  EXPECT_EQ(diario, (Diario{"saida:a1"}));

  // The field still counts as focused: the next move starts from it.
  rastreador->esquece(a1);
  diario.clear();
  b2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(diario, (Diario{"saida:subA", "saida:painelA", "entrada:painelB", "entrada:b2"}));
}

TEST_F(FocusTracker, FirstRefusalOfAControlSilencesTheFollowingHandlers) {
  std::vector<int> chamados;
  recusam.insert("a1");
  // registra returns an id, which cancela uses below to drop just this handler.
  const int depois = rastreador->registra(a1, [&](QWidget*) {
    chamados.push_back(2);
    return true;
  });
  // The journal's handler for a1 refuses first, so the one registered after it is not called.
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(chamados.empty());

  recusam.clear();
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(chamados, std::vector<int>{2});

  // After cancela, leaving a1 no longer reaches this handler.
  rastreador->cancela(depois);
  a1->setFocus(Qt::TabFocusReason);
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(chamados, std::vector<int>{2});
}

TEST_F(FocusTracker, RefusingContainerReturnsTheFocusToTheControl) {
  recusam.insert("painelA");
  b1->setFocus(Qt::TabFocusReason);
  // A refusal by the container, after the inner exits ran, still sends the focus back to a1, and
  // no entry runs.
  EXPECT_EQ(QApplication::focusWidget(), a1);
  EXPECT_EQ(diario, (Diario{"saida:a1", "saida:subA", "saida:painelA"}));
}

TEST_F(FocusTracker, ClickThatTookTheFocusFromARefusedFieldDoesNotTrigger) {
  int cliques = 0;
  QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
  recusam.insert("a1");
  // Pressing the button takes the focus and the refusal brings it back. No click may be emitted,
  // and the button must not stay down.
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), a1);
  EXPECT_EQ(cliques, 0);
  EXPECT_FALSE(botao->isDown());

  recusam.clear();
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), botao);
  EXPECT_EQ(cliques, 1);
}

TEST_F(FocusTracker, ExitHandlerThatMovesTheFocusRestartsWhereItStopped) {
  int profundidade = 0, maior = 0;
  rastreador->registra(painelA, [&](QWidget* destino) {
    maior = std::max(maior, ++profundidade);
    // Sends the focus back into painelA from its own exit. The depth count shows the handler is
    // not re-entered, and the journal goes on with the entries toward a2.
    if (!painelA->isAncestorOf(destino)) a2->setFocus(Qt::OtherFocusReason);
    --profundidade;
    return true;
  });
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), a2);
  EXPECT_EQ(diario, (Diario{"saida:a1", "saida:subA", "saida:painelA", "entrada:painelA",
                            "entrada:subA", "entrada:a2"}));
  EXPECT_EQ(maior, 1);
}

TEST_F(FocusTracker, EntryHandlerThatMovesTheFocus) {
  // {} for the exit handler registers only an entry handler.
  rastreador->registra(b2, {}, [&](QWidget*) { b1->setFocus(Qt::OtherFocusReason); });
  b2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), b1);
  // The entry of b2 finishes before the next move starts: b2 exits and b1 enters, and painelB does
  // not exit since both stay inside it.
  EXPECT_EQ(diario, (Diario{"saida:a1", "saida:subA", "saida:painelA", "entrada:painelB",
                            "entrada:b2", "saida:b2", "entrada:b1"}));
}

TEST_F(FocusTracker, HandlersThatBounceTheFocusEndlesslyStop) {
  rastreador->registra(b1, {}, [&](QWidget*) { b2->setFocus(Qt::OtherFocusReason); });
  rastreador->registra(b2, {}, [&](QWidget*) { b1->setFocus(Qt::OtherFocusReason); });
  b1->setFocus(Qt::TabFocusReason);
  // Each entry sends the focus to the other edit. The tracker must stop the bouncing, and the
  // check only bounds the journal loosely.
  EXPECT_LT(diario.size(), 100u);

  // Once the bouncing handlers are dropped, a new move works normally.
  rastreador->esquece(b1);
  rastreador->esquece(b2);
  diario.clear();
  a1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), a1);
  EXPECT_EQ(diario.back(), "entrada:a1");
}

TEST_F(FocusTracker, ExceptionOfAHandlerIsShownAndTheFocusGoesOn) {
  CaixaMensagemFalsa caixa;
  // A handler that throws TErro has its error shown once, and the move still completes into b1
  // with its entry run.
  rastreador->registra(subA, [](QWidget*) -> bool { throw TErro(Mensagens::kNomeNaoInformado); });
  b1->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  EXPECT_EQ(caixa.ultima().texto, TErro(Mensagens::kNomeNaoInformado).GetMensagem());
  EXPECT_EQ(QApplication::focusWidget(), b1);
  EXPECT_EQ(diario.back(), "entrada:b1");
}

// A real modal dialog takes the focus into its own window and gives it back when it closes.
class DialogoModal {
 public:
  // d1 is the dialog's only focusable child, and executa expects it to hold the focus once the
  // dialog is active.
  explicit DialogoModal(QWidget* pai) : m_dialogo(pai) {
    m_dialogo.setObjectName("dialogo");
    auto* layout = new QVBoxLayout(&m_dialogo);
    m_edit = new QLineEdit(&m_dialogo);
    m_edit->setObjectName("d1");
    layout->addWidget(m_edit);
  }
  QLineEdit* edit() { return m_edit; }
  // Runs the dialog's own loop; once the dialog is active and focused, `dentro` runs and the
  // dialog closes.
  void executa(std::function<void()> dentro = {}) {
    // The timer runs inside exec's loop, while the dialog is open. With m_dialogo as its context,
    // it does not run if the dialog is destroyed first.
    QTimer::singleShot(0, &m_dialogo, [this, dentro] {
      m_ativo = AtivaJanela(&m_dialogo);
      m_focado = QApplication::focusWidget() == m_edit;
      if (dentro) dentro();
      // done ends exec, and the test would otherwise stay blocked in the dialog's loop.
      m_dialogo.done(QDialog::Accepted);
    });
    m_dialogo.exec();
  }
  // True only if the dialog was active and d1 held the focus when the timer ran.
  bool esteveAtivo() const { return m_ativo && m_focado; }

 private:
  QDialog m_dialogo;
  QLineEdit* m_edit;
  bool m_ativo = false, m_focado = false;
};

TEST_F(FocusTracker, ModalDialogDoesNotTakeTheFocusFromTheField) {
  DialogoModal dialogo(janela.get());
  dialogo.executa();
  EXPECT_TRUE(dialogo.esteveAtivo());
  // After the dialog, reactivating the window gives the focus back to a1 and runs no handler.
  mostra(janela.get());
  EXPECT_EQ(QApplication::focusWidget(), a1);
  EXPECT_TRUE(diario.empty());

  a2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(diario, (Diario{"saida:a1", "entrada:a2"}));
}

TEST_F(FocusTracker, ModalDialogOpenedInAnExitHasItsOwn) {
  DialogoModal dialogo(janela.get());
  Diario doDialogo;
  // Registered on the same tracker as a1, but journaled apart.
  rastreador->registra(dialogo.edit(), [&](QWidget*) { return true; },
                       [&](QWidget*) { doDialogo.push_back("entrada:d1"); });
  // The exit of a1 runs a whole modal dialog before deciding. The "a1-dialogo" entry in recusam
  // decides whether it refuses.
  rastreador->registra(a1, [&](QWidget*) {
    dialogo.executa([&] { dialogo.edit()->setFocus(Qt::OtherFocusReason); });
    return !recusam.count("a1-dialogo");
  });

  recusam.insert("a1-dialogo");
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(dialogo.esteveAtivo());
  EXPECT_EQ(doDialogo, Diario{"entrada:d1"});
  // Focus entering the dialog's edit runs only d1's entry, and the main journal holds nothing
  // beyond a1's exit.
  EXPECT_EQ(diario, Diario{"saida:a1"});
  mostra(janela.get());
  EXPECT_EQ(QApplication::focusWidget(), a1);
  EXPECT_EQ(diario, Diario{"saida:a1"});

  recusam.clear();
  diario.clear();
  // With the refusal gone, the same exit, dialog included, lets the move go through both panels.
  b1->setFocus(Qt::TabFocusReason);
  mostra(janela.get());
  EXPECT_EQ(QApplication::focusWidget(), b1);
  EXPECT_EQ(diario,
            (Diario{"saida:a1", "saida:subA", "saida:painelA", "entrada:painelB", "entrada:b1"}));
}

TEST_F(FocusTracker, DestroyedFocusedControlLeavesTheFocusInItsContainer) {
  // Deleting the focused a1 runs no exit. The next move starts from subA, where a1 was, so only
  // a2's entry shows.
  delete a1;
  a2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(diario, Diario{"entrada:a2"});
}

TEST_F(FocusTracker, PanelDestroyedHalfWay) {
  // Qt still uses the control gaining the focus after announcing the change: a handler may
  // only let it go later.
  rastreador->registra(painelA, [&](QWidget*) {
    // painelB goes only at the next deferred deletion, so the move into b1 still completes. a3 is
    // deleted at once, off the path of the move.
    painelB->deleteLater();
    delete a3;
    return true;
  });
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(diario,
            (Diario{"saida:a1", "saida:subA", "saida:painelA", "entrada:painelB", "entrada:b1"}));

  // Runs the deferred deletion of painelB, which holds b1 and the focus.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  diario.clear();
  a2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), a2);
  // With b1's panel gone, the move back has no exits and enters painelA, subA and a2.
  EXPECT_EQ(diario, (Diario{"entrada:painelA", "entrada:subA", "entrada:a2"}));
}

TEST_F(FocusTracker, HandlerThatDestroysItsOwnControl) {
  rastreador->registra(a1, [&](QWidget*) {
    // a1 is deleted while it is being left, and the remaining exits and entries still run in
    // order.
    delete a1;
    return true;
  });
  b1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), b1);
  EXPECT_EQ(diario,
            (Diario{"saida:a1", "saida:subA", "saida:painelA", "entrada:painelB", "entrada:b1"}));
}

TEST_F(FocusTracker, WindowDestroyedWithTheFocus) {
  // The window is destroyed with the focus inside it, so the next move must not start from its
  // widgets.
  janela.reset();
  QWidget outra;
  auto* layout = new QVBoxLayout(&outra);
  auto* x = new QLineEdit(&outra);
  auto* y = new QLineEdit(&outra);
  layout->addWidget(x);
  layout->addWidget(y);
  Diario d;
  // The origin must be x itself and not a widget of the destroyed window.
  rastreador->registra(y, {}, [&](QWidget* origem) { d.push_back(origem == x ? "x" : "?"); });
  mostra(&outra);
  x->setFocus(Qt::OtherFocusReason);
  y->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(d, Diario{"x"});
}

TEST_F(FocusTracker, TheProgramHasOneTracker) {
  // instancia() returns the same object on every call.
  EXPECT_EQ(&TRastreadorFoco::instancia(), &TRastreadorFoco::instancia());
}

}  // namespace

}  // namespace t_rastreador_foco_testes
