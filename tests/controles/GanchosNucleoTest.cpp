/*
 * Checks that, once InstalaGanchosNucleo runs, the model's wait cursor becomes Qt's application
 * override cursor and the model's event pumping processes pending Qt events. The fixture installs
 * the hooks for each test and empties both hooks afterwards, so later tests run without them.
 */
#include "controles/GanchosNucleo.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/ganchos/UtilJanelas.h"

// Its own scope: the test programs are built several files to a unit.
namespace ganchos_nucleo_testes {

namespace {

class CoreHooks : public testing::Test {
 protected:
  CoreHooks() { InstalaGanchosNucleo(); }
  ~CoreHooks() override {
    DefineGanchosCursor({});
    DefineGanchoEventos({});
  }
};

// Each CursorEspera sets an override cursor when built and removes it when destroyed. An inner
// scope shows its own shape and then gives back the outer one, and the last one leaves no
// override.
TEST_F(CoreHooks, TheModelsCursorShowsAndNestsOverTheProgram) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    CursorEspera espera;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      CursorEspera ocupado(Qt::BusyCursor);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CoreHooks, TheModelsLongWorkRunsThePendingEvents) {
  bool rodou = false;
  // A zero-delay single shot only runs when events are processed, so rodou becomes true only
  // through ProcessaEventos.
  QTimer::singleShot(0, [&] { rodou = true; });
  ProcessaEventos();
  EXPECT_TRUE(rodou);
}

}  // namespace

}  // namespace ganchos_nucleo_testes
