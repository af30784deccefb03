/*
 * Drives the main window's automatic-backup menu action and checks that each toggle writes the
 * "automatica" key of the "Copia de Seguranca" section as "0" or "1", starting from an absent key
 * that shows as checked.
 */
#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include "interface/InicioFalso.h"
#include "interface/TTolv2014.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace copia_automatica_menu_testes {

namespace {

TEST(AutomaticBackupMenu, CheckingOrUncheckingStoresTheSetting) {
  // Keeps the application alive when the test's window closes, since Qt otherwise quits on the
  // last window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  PastaProgramaTemp pasta;
  CaixaMensagemFalsa caixa;
  AmbienteFalso ambiente;
  PassosContados passos;
  TTolv2014 janela(ambiente, passos.passos);
  QAction* acao = janela.findChild<QAction*>(QStringLiteral("MiCopiaAuto"));
  ASSERT_NE(acao, nullptr);
  EXPECT_TRUE(acao->isChecked()) << "ligada quando nada foi gravado";
  // The "<nada>" default proves the key is absent, so the checked state above comes from the
  // default and not from a stored value.
  EXPECT_EQ(TArquivoIni::LeString("Copia de Seguranca", "automatica", "<nada>"), "<nada>");
  acao->trigger();
  EXPECT_EQ(TArquivoIni::LeString("Copia de Seguranca", "automatica"), "0");
  EXPECT_FALSE(ConfiguracoesTolv::CopiaAutomatica());
  acao->trigger();
  EXPECT_EQ(TArquivoIni::LeString("Copia de Seguranca", "automatica"), "1");
}

}  // namespace

}  // namespace copia_automatica_menu_testes
