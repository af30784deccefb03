/*
 * Tests the older wizard form, TFormAssist, through a two-page subclass whose states log every
 * event they handle and every page they enter. The subclass creates both states and starts the
 * first in its constructor. It records the dialog's result when the finished signal fires. The
 * tests check the button captions and which buttons start enabled, the path through Avançar,
 * Voltar and Concluir, and that Enter advances and Esc cancels from a focused edit.
 */
#include "controles/TFormAssist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "controles/TEstado.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_form_assist_testes {

namespace {

// Two pages on the older form: 1 routes to 2, 2 ends the wizard.
class AssistenteAntigo : public TFormAssist {
 public:
  class Estado : public TEstado {
   public:
    using TEstado::TEstado;
    bool TrataEvento(int evento) override {
      static_cast<AssistenteAntigo*>(Owner())->eventos << evento;
      // Cancelar routes to -1; otherwise page 1 routes to 2 and page 2 to 0, which ends the
      // wizard.
      SetProximo(evento == EventoAssistente::Cancelar ? -1 : (Pagina() == 1 ? 2 : 0));
      // Only Concluir on page 1 answers true, so finishing from page 1 runs on into page 2.
      return evento == EventoAssistente::Concluir && Pagina() == 1;
    }
    void Entra() override { static_cast<AssistenteAntigo*>(Owner())->entradas << Pagina(); }
  };

  AssistenteAntigo() {
    edit = new QLineEdit(AreaPaginas());
    edit->move(20, 20);
    CriaEstado<Estado>(1);
    CriaEstado<Estado>(2);
    // Enters state 1 at once, so entradas holds {1} before any click.
    ExecutaEstado();
    connect(this, &QDialog::finished, this, [this](int r) { fim = r; });
  }
  void MostraPagina(int pagina) override {
    SetPaginaAtual(pagina);
    // Voltar is enabled only past page 1.
    BtnRetornar()->setEnabled(pagina > 1);
  }
  bool ProcessaPasso(int) override { return true; }

  QLineEdit* edit;
  QList<int> eventos;
  QList<int> entradas;
  // Stays -1 while the dialog runs.
  int fim = -1;
};

TEST(OldWizard, ButtonsOfTheDesign) {
  AssistenteAntigo a;
  EXPECT_EQ(a.CancelBtn()->text(), QStringLiteral("&Cancelar"));
  EXPECT_EQ(a.BtnRetornar()->text(), QStringLiteral("&Voltar"));
  EXPECT_EQ(a.BtnAvancar()->text(), QStringLiteral("&Avançar"));
  EXPECT_EQ(a.BtnOK()->text(), QStringLiteral("C&oncluir"));
  EXPECT_TRUE(a.BtnAvancar()->isDefault());
  EXPECT_FALSE(a.BtnRetornar()->isEnabled());
  EXPECT_TRUE(a.ImgFechar()->isHidden());
  EXPECT_EQ(a.findChild<QWidget*>(QStringLiteral("Shape2"))->palette().color(QPalette::Window), QColor(0xB9D0DE));
}

TEST(OldWizard, SamePathAsTheNewOne) {
  AssistenteAntigo a;
  EXPECT_EQ(a.entradas, QList<int>{1});
  a.BtnAvancarClick();
  EXPECT_EQ(a.PaginaAtual(), 2);
  a.BtnRetornarClick();
  EXPECT_EQ(a.PaginaAtual(), 1);
  EXPECT_EQ(a.entradas, (QList<int>{1, 2}));
  a.BtnOKClick();
  // Avançar gives 3 to page 1 and Voltar asks no state. Concluir then gives 4 to page 1, which
  // answers true, and 4 to page 2, whose route 0 accepts.
  EXPECT_EQ(a.eventos, (QList<int>{3, 4, 4}));
  EXPECT_EQ(a.fim, QDialog::Accepted);
}

TEST(OldWizard, EnterAdvancesEscCancels) {
  AssistenteAntigo a;
  ASSERT_TRUE(AtivaJanela(&a));
  a.edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.edit->hasFocus(); }));
  QTest::keyClick(a.edit, Qt::Key_Return);
  EXPECT_EQ(a.PaginaAtual(), 2);
  QTest::keyClick(a.edit, Qt::Key_Escape);
  EXPECT_TRUE(a.Cancelado());
  EXPECT_EQ(a.fim, QDialog::Rejected);
}

}  // namespace

}  // namespace t_form_assist_testes
