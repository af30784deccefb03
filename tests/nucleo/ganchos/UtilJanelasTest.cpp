/*
 * Checks the rule that builds the window caption, and that the title and wait-window helpers reach
 * whatever hook or window is installed and do nothing when none is.
 */
#include <gtest/gtest.h>

#include "nucleo/ganchos/UtilJanelas.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace util_janelas_testes {

namespace {

TEST(UpdatesTitle, CaptionRule) {
  // An empty caption leaves only the program name and version; any other caption goes between
  // them, joined by " - ".
  EXPECT_EQ(TextoTitulo(""), "Tolv 2014 - Versão 1.5");
  EXPECT_EQ(TextoTitulo("12.345.678/0001-95 - ACME"), "Tolv 2014 - 12.345.678/0001-95 - ACME - Versão 1.5");
}

TEST(UpdatesTitle, GoesThroughTheMainWindowsHook) {
  AtualizaTitulo("sem janela");  // nothing installed: nothing happens
  QString titulo;
  DefineGanchoTitulo([&](const QString& t) { titulo = t; });
  AtualizaTitulo("Declaração");
  EXPECT_EQ(titulo, "Tolv 2014 - Declaração - Versão 1.5");
  AtualizaTitulo("");
  EXPECT_EQ(titulo, "Tolv 2014 - Versão 1.5");
  // The hook is global state, so it is removed for the other tests built into the same program.
  DefineGanchoTitulo({});
}

TEST(ShowsWait, ReachesTheInstalledWaitWindow) {
  struct Janela : IJanelaAguarde {
    int mostrou = 0, fechou = 0;
    void mostra() override { ++mostrou; }
    void fecha() override { ++fechou; }
  } janela;
  MostraAguarde();  // none installed
  FechaAguarde();
  // The previous window is returned so it can be put back at the end.
  IJanelaAguarde* anterior = InstalaJanelaAguarde(&janela);
  MostraAguarde();
  FechaAguarde();
  // Closing twice counts twice, so closes are passed on each time and not merged.
  FechaAguarde();
  InstalaJanelaAguarde(anterior);
  EXPECT_EQ(janela.mostrou, 1);
  EXPECT_EQ(janela.fechou, 2);
}

}  // namespace

}  // namespace util_janelas_testes
