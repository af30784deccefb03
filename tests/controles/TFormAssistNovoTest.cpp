#include "controles/TFormAssistNovo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "AssistenteTeste.h"
#include "suporte/LeiauteTeste.h"
#include "controles/TEstadoNovo.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_form_assist_novo_testes {

namespace {

using namespace assistente_teste;
using Botao = TFormAssistNovo::Botao;

constexpr int kAberto = -1;

// Runs a string of user actions: A Avançar, C Concluir, V Voltar, X Cancelar, D disables Avançar.
void executa(AssistenteTeste& a, const char* acoes) {
  for (const char* c = acoes; *c; ++c) {
    switch (*c) {
      case 'A': a.BtnAvancarClick(); break;
      case 'C': a.BtnOKClick(); break;
      case 'V': a.BtnRetornarClick(); break;
      case 'X': a.CancelBtnClick(); break;
      case 'D': a.HabilitaAvancar(false); break;
      default: FAIL() << "ação desconhecida " << *c;
    }
  }
}

struct CasoRota {
  const char* nome;
  Rotas rotas;
  const char* acoes;
  const char* trilha;     // the framework's calls after the first page was shown
  int indice;             // the current index at the end
  int fim;                // the dialog's result, or kAberto while it runs
  std::set<int> bloqueadas = {};
  std::map<int, int> falhas = {};
};

Rotas com(std::initializer_list<std::pair<const std::pair<int, int>, Rota>> trocas) {
  Rotas r = RotasPadrao();
  for (const auto& [chave, rota] : trocas) r[chave] = rota;
  return r;
}

class WizardRoutes : public testing::TestWithParam<CasoRota> {};

TEST_P(WizardRoutes, FollowTheTable) {
  const CasoRota& caso = GetParam();
  AssistenteTeste a(caso.rotas);
  a.ajustaBotoes = false;  // the buttons per page are tested apart
  a.bloqueadas = caso.bloqueadas;
  a.falhas = caso.falhas;
  executa(a, caso.acoes);
  EXPECT_EQ(a.trilha(), QString::fromUtf8(caso.trilha));
  EXPECT_EQ(a.IndiceAtual(), caso.indice);
  EXPECT_EQ(a.fim, caso.fim);
  EXPECT_FALSE(a.Ocupado());
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, WizardRoutes,
    testing::Values(
        CasoRota{"Advances", RotasPadrao(), "A", "T1:3 M2 E2 P2", 2, kAberto},
        CasoRota{"AdvancesToTheEnd", RotasPadrao(), "AAA", "T1:3 M2 E2 P2 T2:3 M3 E3 T3:3", 0, QDialog::Accepted},
        // Concluir runs on through every state that answers true and stops at the first false.
        CasoRota{"FinishGoesThrough", RotasPadrao(), "C", "T1:4 M2 E2 P2 T2:4 M3 E3 T3:4", 0, QDialog::Accepted},
        CasoRota{"FinishStopsOnFalse", com({{{2, 4}, {3, false}}}), "C", "T1:4 M2 E2 P2 T2:4 M3 E3", 3, kAberto},
        // Voltar shows the page again without its work and without asking any state.
        CasoRota{"BackWithoutWork", RotasPadrao(), "AAV", "T1:3 M2 E2 P2 T2:3 M3 E3 M2", 2, kAberto},
        CasoRota{"BackTwice", RotasPadrao(), "AAVV", "T1:3 M2 E2 P2 T2:3 M3 E3 M2 M1", 1, kAberto},
        // Back to the state that led here, not to the page before it in number.
        CasoRota{"BackFollowsTheOrigin", com({{{1, 3}, {3, false}}}), "AV", "T1:3 M3 E3 M1", 1, kAberto},
        CasoRota{"BackAndNextAgain", RotasPadrao(), "AVA", "T1:3 M2 E2 P2 M1 T1:3 M2 E2 P2", 2, kAberto},
        CasoRota{"BackOnTheFirstDoesNothing", RotasPadrao(), "V", "", 1, kAberto},
        // A state that routes out of the states ends the loop even when it answers true.
        CasoRota{"RouteZeroContinuing", com({{{1, 3}, {0, true}}}), "A", "T1:3", 0, QDialog::Accepted},
        CasoRota{"RouteMinusOneContinuing", com({{{1, 3}, {-1, true}}}), "A", "T1:3", -1, QDialog::Rejected},
        CasoRota{"RouteWithoutStateContinuing", com({{{1, 3}, {9, true}}}), "A", "T1:3", 9, kAberto},
        CasoRota{"PageThatCannotBeLeft", RotasPadrao(), "A", "", 1, kAberto, {1}},
        CasoRota{"FinishStoppedHalfway", RotasPadrao(), "C", "T1:4 M2 E2 P2", 2, kAberto, {2}},
        CasoRota{"Cancel", RotasPadrao(), "AX", "T1:3 M2 E2 P2", 2, QDialog::Rejected},
        CasoRota{"NextDisabled", RotasPadrao(), "DA", "", 1, kAberto},
        CasoRota{"FinishWithNextDisabled", com({{{2, 4}, {3, false}}}), "DC", "T1:4 M2 E2 P2 T2:4 M3 E3", 3,
                 kAberto},
        // A failed step marks its state and sends the wizard to page 3; executed again, the state
        // shows its error once and works again.
        CasoRota{"ErrorShownOnce", com({{{3, 3}, {2, false}}}), "AAA",
                 "T1:3 M2 E2 P2 T2:3 M3 E3 T3:3 M2 X2 M2 E2 P2", 2, kAberto, {}, {{2, 1}}},
        CasoRota{"PersistentErrorDoesNotTrap", com({{{3, 3}, {2, false}}}), "AAAA",
                 "T1:3 M2 E2 P2 T2:3 M3 E3 T3:3 M2 X2 M2 E2 P2 T2:3 M3 E3", 3, kAberto, {}, {{2, 5}}}),
    [](const testing::TestParamInfo<CasoRota>& i) { return std::string(i.param.nome); });

// The state that Voltar reaches keeps the origin recorded on arrival.
TEST(Wizard, PreviousStoredOnArrival) {
  AssistenteTeste a(com({{{1, 3}, {3, false}}}));
  executa(a, "A");
  EXPECT_EQ(a.Estado(3)->GetAnterior(), 1);
  EXPECT_EQ(a.Estado(2)->GetAnterior(), 0);
}

TEST(Wizard, StatesBeyondThirty) {
  AssistenteTeste a(com({{{1, 3}, {35, false}}, {{35, 3}, {40, false}}}), 40);
  a.ajustaBotoes = false;
  ASSERT_EQ(a.QuantidadeEstados(), 40);
  executa(a, "A");
  EXPECT_EQ(a.PaginaAtual(), 35);
  executa(a, "A");
  EXPECT_EQ(a.PaginaAtual(), 40);
  executa(a, "VV");
  EXPECT_EQ(a.IndiceAtual(), 1);
  EXPECT_EQ(a.trilha(), QStringLiteral("T1:3 M35 E35 T35:3 M40 E40 M35 M1"));
}

TEST(Wizard, ErrorInTheEventReleasesTheButtons) {
  AssistenteTeste a;
  a.trabalho = [](int) -> bool { throw std::runtime_error("falhou"); };
  EXPECT_THROW(a.BtnAvancarClick(), std::runtime_error);
  EXPECT_FALSE(a.Ocupado());
  a.trabalho = nullptr;
  executa(a, "A");
  EXPECT_EQ(a.IndiceAtual(), 3);
}

// --- buttons ---------------------------------------------------------------------------------

// The widget in front at the middle of a button's place: its panel or the inactive twin.
QString naFrente(TFormAssistNovo& a, Botao b) {
  QWidget* painel = a.PainelBotao(b);
  QWidget* w = painel->parentWidget()->childAt(painel->geometry().center());
  while (w && w->parentWidget() != painel->parentWidget()) w = w->parentWidget();
  return w ? w->objectName() : QString();
}

struct EstadoBotoes {
  bool voltar, avancar, concluir;
};

void confere(AssistenteTeste& a, EstadoBotoes e) {
  const std::pair<Botao, bool> botoes[] = {
      {Botao::Cancelar, true}, {Botao::Voltar, e.voltar}, {Botao::Avancar, e.avancar}, {Botao::Concluir, e.concluir}};
  for (const auto& [b, ligado] : botoes) {
    SCOPED_TRACE(a.PainelBotao(b)->objectName().toStdString());
    EXPECT_EQ(a.PainelBotao(b)->isEnabled(), ligado);
    EXPECT_FALSE(a.PainelInativo(b)->isEnabled());
    EXPECT_EQ(naFrente(a, b), ligado ? a.PainelBotao(b)->objectName() : a.PainelInativo(b)->objectName());
  }
  EXPECT_EQ(a.AvancarHabilitado(), e.avancar);
}

TEST(WizardButtons, EachPageEnablesItsOwn) {
  AssistenteTeste a;
  confere(a, {false, true, true});
  executa(a, "A");
  confere(a, {true, true, true});
  executa(a, "A");
  confere(a, {true, false, true});
  executa(a, "V");
  confere(a, {true, true, true});
}

TEST(WizardButtons, BackReenablesNext) {
  AssistenteTeste a;
  executa(a, "A");
  a.ajustaBotoes = false;
  a.HabilitaAvancar(false);
  executa(a, "V");
  EXPECT_TRUE(a.AvancarHabilitado());
  EXPECT_TRUE(a.PainelBotao(Botao::Avancar)->isEnabled());
}

TEST(WizardButtons, NamesAndTexts) {
  AssistenteTeste a;
  const struct {
    Botao b;
    const char *painel, *speed, *caption;
  } esperado[] = {{Botao::Cancelar, "btnCancel", "SpeedBtnCancel", "Cancelar"},
                  {Botao::Voltar, "btnPrior", "SpeedBtnPrior", "Voltar"},
                  {Botao::Avancar, "btnNext", "SpeedBtnNext", "Avançar"},
                  {Botao::Concluir, "btnFinish", "SpeedBtnFinish", "Concluir"}};
  for (const auto& e : esperado) {
    EXPECT_EQ(a.PainelBotao(e.b)->objectName(), QString::fromUtf8(e.painel));
    EXPECT_EQ(a.PainelInativo(e.b)->objectName(), QString::fromUtf8(e.painel) + "Inativo");
    EXPECT_EQ(a.SpeedBtn(e.b)->objectName(), QString::fromUtf8(e.speed));
    EXPECT_EQ(a.SpeedBtn(e.b)->text(), QString::fromUtf8(e.caption));
    auto* gemeo = a.PainelInativo(e.b)->findChild<QToolButton*>(QString::fromUtf8(e.speed) + "Inativo");
    ASSERT_NE(gemeo, nullptr);
    EXPECT_EQ(gemeo->text(), QString::fromUtf8(e.caption));
    EXPECT_EQ(a.SpeedBtn(e.b)->palette().color(QPalette::ButtonText), QColor(0x336EB1));
    EXPECT_EQ(gemeo->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0xC6C6C6));
  }
}

TEST(WizardButtons, Footer) {
  AssistenteTeste a;
  a.show();
  auto* rodape = a.findChild<QWidget*>(QStringLiteral("PnInferior"));
  auto* linha = a.findChild<QWidget*>(QStringLiteral("LinhaRodape"));
  ASSERT_TRUE(rodape && linha);
  EXPECT_EQ(linha->palette().color(QPalette::Window), QColor(0xB9D0DE));
  EXPECT_EQ(a.palette().color(QPalette::Window), QColor(0xF2F2F2));
  QWidget* cancelar = a.PainelBotao(Botao::Cancelar);
  QWidget* voltar = a.PainelBotao(Botao::Voltar);
  QWidget* avancar = a.PainelBotao(Botao::Avancar);
  QWidget* concluir = a.PainelBotao(Botao::Concluir);
  int margemEsquerda = -1, margemDireita = -1;
  // However wide the window, the footer runs along its bottom under a rule, the page fills the rest,
  // Cancelar keeps to the left and the other three keep to the right in the order of the steps.
  for (int largura : {600, 900}) {
    SCOPED_TRACE(largura);
    a.resize(largura, 400);
    const QRect r = RetanguloEm(rodape);
    EXPECT_EQ(r.left(), 0);
    EXPECT_EQ(r.right(), a.width() - 1);
    EXPECT_EQ(r.bottom(), a.height() - 1);
    EXPECT_EQ(RetanguloEm(linha).top(), r.top());
    EXPECT_EQ(linha->width(), rodape->width());
    EXPECT_EQ(linha->height(), 1);
    EXPECT_EQ(RetanguloEm(a.AreaPaginas()), QRect(0, 0, a.width(), r.top()));
    EXPECT_EQ(RetanguloEm(a.Painel(2)), RetanguloEm(a.AreaPaginas()));
    for (QWidget* b : {cancelar, voltar, avancar, concluir}) {
      EXPECT_TRUE(DentroDe(b, rodape));
      EXPECT_FALSE(RetanguloEm(b).intersects(RetanguloEm(linha)));
      EXPECT_EQ(b->size(), cancelar->size());
      auto* imagem = b->findChild<QLabel*>();
      ASSERT_NE(imagem, nullptr);
      EXPECT_TRUE(DentroDe(imagem, b));
      auto* speed = b->findChild<QToolButton*>();
      EXPECT_TRUE(TextoCabe(speed, speed->text(), b->width() - imagem->geometry().right() - 1));
    }
    EXPECT_TRUE(DaEsquerdaParaDireita({cancelar, voltar, avancar, concluir}));
    if (margemEsquerda < 0) {
      margemEsquerda = RetanguloEm(cancelar).left();
      margemDireita = a.width() - RetanguloEm(concluir).right();
    }
    EXPECT_EQ(RetanguloEm(cancelar).left(), margemEsquerda);
    EXPECT_EQ(a.width() - RetanguloEm(concluir).right(), margemDireita);
    EXPECT_EQ(RetanguloEm(avancar).left() - RetanguloEm(voltar).left(),
              RetanguloEm(concluir).left() - RetanguloEm(avancar).left());
  }
}

// --- mouse and keys ----------------------------------------------------------------------------

class WizardOnScreen : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AtivaJanela(&a)); }
  AssistenteTeste a;
};

TEST_F(WizardOnScreen, ClicksOnTheButtons) {
  QTest::mouseClick(a.SpeedBtn(Botao::Avancar), Qt::LeftButton);
  EXPECT_EQ(a.IndiceAtual(), 2);
  // The picture lets the click through to its button.
  auto* imagem = a.PainelBotao(Botao::Voltar)->findChild<QLabel*>(QStringLiteral("ImgPrior"));
  ASSERT_NE(imagem, nullptr);
  const QPoint noMeio = imagem->geometry().center();
  QWidget* sob = a.PainelBotao(Botao::Voltar)->childAt(noMeio);
  ASSERT_EQ(sob, a.SpeedBtn(Botao::Voltar));
  QTest::mouseClick(sob, Qt::LeftButton, {}, sob->mapFrom(a.PainelBotao(Botao::Voltar), noMeio));
  EXPECT_EQ(a.IndiceAtual(), 1);
  QTest::mouseClick(a.SpeedBtn(Botao::Concluir), Qt::LeftButton);
  EXPECT_EQ(a.fim, QDialog::Accepted);
}

TEST_F(WizardOnScreen, EnterAdvancesFromAnyControl) {
  executa(a, "A");
  a.edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.edit->hasFocus(); }));
  QTest::keyClick(a.edit, Qt::Key_Return);
  EXPECT_EQ(a.IndiceAtual(), 3);
  EXPECT_EQ(a.trilha(), QStringLiteral("T1:3 M2 E2 P2 T2:3 M3 E3"));
  // Page 3 disabled Avançar: Enter does nothing there.
  QTest::keyClick(&a, Qt::Key_Enter);
  EXPECT_EQ(a.IndiceAtual(), 3);
  EXPECT_EQ(a.fim, kAberto);
}

// A key handed over unaccepted climbs from its control to every parent; the wizard takes it
// once, at the control: one Enter, one step.
TEST(NewWizard, AnEnterNotTakenAdvancesOnce) {
  // Four pages with Avançar always on: a second Enter would show.
  AssistenteTeste b({{{1, 3}, {2, false}}, {{2, 3}, {3, false}}, {{3, 3}, {4, false}}, {{4, 3}, {0, false}}}, 4);
  b.ajustaBotoes = false;
  b.show();
  executa(b, "A");
  ASSERT_EQ(b.IndiceAtual(), 2);
  b.edit->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  enter.ignore();
  QApplication::sendEvent(b.edit, &enter);
  EXPECT_EQ(b.IndiceAtual(), 3);
  EXPECT_TRUE(enter.isAccepted());
  // Other keys still reach the control.
  b.MostraPainel(2);
  QTest::keyClicks(b.edit, "x");
  EXPECT_EQ(b.edit->text(), "x");
}

TEST_F(WizardOnScreen, EscCancels) {
  executa(a, "A");
  a.edit->setFocus();
  QTest::keyClick(a.edit, Qt::Key_Escape);
  EXPECT_TRUE(a.Cancelado());
  EXPECT_EQ(a.fim, QDialog::Rejected);
}

TEST_F(WizardOnScreen, ClosingTheWindowCancels) {
  a.close();
  EXPECT_TRUE(a.Cancelado());
  EXPECT_EQ(a.fim, QDialog::Rejected);
}

// A long step keeps the window alive; a second Avançar while it works is ignored and Cancelar
// stops it: the wizard ends cancelled and no further state runs.
TEST_F(WizardOnScreen, LongStepCanBeCancelled) {
  int voltas = 0;
  a.trabalho = [&](int) {
    for (; voltas < 1000 && !a.Cancelado(); ++voltas) {
      QApplication::processEvents();
      if (voltas == 1) {
        QTest::mouseClick(a.SpeedBtn(Botao::Avancar), Qt::LeftButton);
        QTest::keyClick(&a, Qt::Key_Return);
        a.BtnOKClick();
        a.BtnRetornarClick();
      }
      if (voltas == 2) QTest::mouseClick(a.SpeedBtn(Botao::Cancelar), Qt::LeftButton);
    }
    return !a.Cancelado();
  };
  executa(a, "A");
  EXPECT_EQ(voltas, 3);
  EXPECT_EQ(a.trilha(), QStringLiteral("T1:3 M2 E2 P2"));
  EXPECT_EQ(a.fim, QDialog::Rejected);
  EXPECT_FALSE(a.Ocupado());
  EXPECT_FALSE(a.isVisible());
}

}  // namespace

}  // namespace t_form_assist_novo_testes
