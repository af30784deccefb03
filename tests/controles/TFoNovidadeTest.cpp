/*
 * Checks the TFoNovidade dialog against its INI setting Geral/JahMostrou; each test gets its own
 * PastaProgramaTemp, so the INI starts fresh. The check box writes "1" or "0" each time it is
 * clicked, but opening the dialog writes nothing. The box opens checked when the setting is "1".
 * Clicking a topic label opens its text and clicking it again closes it, and any key press closes
 * the dialog as accepted.
 */
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

#include "controles/TFoNovidade.h"
#include "nucleo/configuracao/TArquivoIni.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_novidade_testes {

namespace {

QString jahMostrou() {
  // The default "?" separates a missing key from a written "0".
  return TArquivoIni::LeString(QStringLiteral("Geral"), QStringLiteral("JahMostrou"), "?");
}

// Sends only a button release at (2, 2), which is enough for the labels to react.
void clica(QWidget* w) {
  const QPointF p(2, 2);
  QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &solta);
}

}  // namespace

TEST(TFoNovidade, BoxWritesTheSettingBothWays) {
  PastaProgramaTemp pasta;
  TFoNovidade janela;
  janela.show();
  auto* caixa = janela.findChild<QCheckBox*>("chkNaoMostrar");
  ASSERT_NE(caixa, nullptr);
  EXPECT_EQ(caixa->text(), "Não exibir tela novamente");
  EXPECT_FALSE(caixa->isChecked());
  EXPECT_EQ(jahMostrou(), "?");  // opening writes nothing
  caixa->click();
  EXPECT_EQ(jahMostrou(), "1");
  caixa->click();
  EXPECT_EQ(jahMostrou(), "0");
}

TEST(TFoNovidade, OpensWithTheBoxAsTheSettingSays) {
  PastaProgramaTemp pasta;
  // Written with a lowercase section and key, yet the dialog opens checked, so the lookup does not
  // depend on case.
  TArquivoIni::GravaString("geral", "jahmostrou", "1");
  TFoNovidade janela;
  EXPECT_TRUE(janela.findChild<QCheckBox*>("chkNaoMostrar")->isChecked());
  EXPECT_EQ(janela.windowTitle(), "Novidades");
  EXPECT_EQ(janela.size(), QSize(452, 261));
}

TEST(TFoNovidade, TopicTextOpensAndClosesAndAnyKeyCloses) {
  PastaProgramaTemp pasta;
  TFoNovidade janela;
  janela.show();
  auto* topico = janela.findChild<QLabel*>("LbTopico2");
  ASSERT_NE(topico, nullptr);
  EXPECT_EQ(topico->text(), "Copa das Confederações 2013 e Copa do Mundo 2014");
  clica(topico);
  // topicoAberto counts from 0: LbTopico2 gives 1, LbTopico5 gives 4, and -1 means no topic is
  // open.
  EXPECT_EQ(janela.topicoAberto(), 1);
  clica(topico);
  EXPECT_EQ(janela.topicoAberto(), -1);
  clica(janela.findChild<QLabel*>("LbTopico5"));
  EXPECT_EQ(janela.topicoAberto(), 4);

  QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  // The key goes to the check box, not to the dialog, and still closes the dialog.
  QApplication::sendEvent(janela.findChild<QCheckBox*>("chkNaoMostrar"), &tecla);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(janela.result(), QDialog::Accepted);
}

}  // namespace t_fo_novidade_testes
