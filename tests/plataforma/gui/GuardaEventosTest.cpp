/*
 * Checks that GuardaEventos::executa returns true when its callable finishes and false when it
 * throws, handing the failure to the displayer installed with defineExibidor. A second failure
 * raised while the first is being shown must not reach the displayer again, and the displayer's
 * own throw must not escape executa.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "suporte/QtGtest.h"

#include "plataforma/gui/GuardaEventos.h"

// Its own scope: the test programs are built several files to a unit.
namespace guarda_eventos_testes {

namespace {

// Installs a displayer that collects the text of each failure for as long as the object lives; the
// destructor installs an empty one, so later tests see no displayer left over.
struct Exibidos {
  Exibidos() {
    GuardaEventos::defineExibidor([this](const std::exception* e) { textos << GuardaEventos::texto(e); });
  }
  ~Exibidos() { GuardaEventos::defineExibidor({}); }
  QStringList textos;
};

}  // namespace

TEST(GuardaEventos, ShowsTheTextOfWhatWasRaisedAndGoesOn) {
  Exibidos exibidos;
  EXPECT_TRUE(GuardaEventos::executa([] {}));
  EXPECT_FALSE(GuardaEventos::executa([] { throw std::runtime_error("Não foi possível gravar o arquivo"); }));
  // An int is not a std::exception, so its text is the generic message checked below.
  EXPECT_FALSE(GuardaEventos::executa([] { throw 42; }));
  ASSERT_EQ(exibidos.textos.size(), 2);
  EXPECT_EQ(exibidos.textos[0], "Não foi possível gravar o arquivo");
  EXPECT_EQ(exibidos.textos[1], "Ocorreu um erro inesperado.");
}

TEST(GuardaEventos, FailureWhileShowingIsLoggedNotStacked) {
  QStringList textos;
  GuardaEventos::defineExibidor([&](const std::exception* e) {
    textos << GuardaEventos::texto(e);
    // What a repaint behind the open box would do.
    GuardaEventos::executa([] { throw std::runtime_error("segundo"); });
    // The displayer's own throw stays inside executa, which still returns false normally.
    throw std::runtime_error("a própria caixa falhou");
  });
  EXPECT_FALSE(GuardaEventos::executa([] { throw std::runtime_error("primeiro"); }));
  GuardaEventos::defineExibidor({});
  EXPECT_EQ(textos, QStringList{"primeiro"});
}

}  // namespace guarda_eventos_testes
