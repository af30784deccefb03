/*
 * Checks FocaPrimeiroBotao against a window of four buttons, three of which cannot take the focus:
 * one hidden, one disabled, one with no focus policy.
 */
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "plataforma/gui/Foco.h"

// Its own scope: the test programs are built several files to a unit.
namespace foco_testes {

namespace {

TEST(FocusFirstButton, FirstThatCanTakeTheFocus) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) GTEST_SKIP() << "needs a QApplication";
  QWidget janela;
  auto* oculto = new QPushButton("1", &janela);
  auto* desabilitado = new QPushButton("2", &janela);
  auto* semFoco = new QPushButton("3", &janela);
  auto* bom = new QPushButton("4", &janela);
  janela.show();
  QApplication::setActiveWindow(&janela);
  oculto->hide();
  desabilitado->setEnabled(false);
  semFoco->setFocusPolicy(Qt::NoFocus);
  // The null entry and the three unfit buttons are passed over, so the fourth is returned and
  // given the focus.
  EXPECT_EQ(FocaPrimeiroBotao({nullptr, oculto, desabilitado, semFoco, bom}), bom);
  EXPECT_TRUE(bom->hasFocus());
  bom->setEnabled(false);
  // With all four buttons now unfit, no button is focused and null comes back.
  EXPECT_EQ(FocaPrimeiroBotao({oculto, desabilitado, semFoco, bom}), nullptr);
}

}  // namespace

}  // namespace foco_testes
