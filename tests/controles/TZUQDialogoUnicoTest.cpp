#include <QPointer>

#include <gtest/gtest.h>

#include "controles/TZUQOpenDialogBox.h"
#include "controles/TZUQSaveDialogBox.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_dialogo_unico_testes {

namespace {

// Each kind of file dialog keeps its own program-wide instance: taking a fresh open dialog must
// not free the save dialog a caller still holds, nor the other way round.
TEST(ProgramWideFileDialogs, EachKindKeepsItsOwnInstance) {
  QPointer<TZUQSaveDialogBox> salvar = TZUQSaveDialogBox::Novo();
  QPointer<TZUQOpenDialogBox> abrir = TZUQOpenDialogBox::Novo();
  ASSERT_FALSE(salvar.isNull());
  EXPECT_EQ(TZUQSaveDialogBox::Instancia(), salvar.data());
  EXPECT_EQ(salvar->windowTitle(), QStringLiteral("Salvar arquivo"));
  EXPECT_EQ(abrir->windowTitle(), QStringLiteral("Abrir arquivo"));

  TZUQSaveDialogBox::Libera();
  EXPECT_TRUE(salvar.isNull());
  ASSERT_FALSE(abrir.isNull());
  EXPECT_EQ(TZUQOpenDialogBox::Instancia(), abrir.data());

  TZUQOpenDialogBox::Libera();
  EXPECT_TRUE(abrir.isNull());
  TZUQOpenDialogBox::Libera();  // nothing left to free
}

}  // namespace

}  // namespace tzuq_dialogo_unico_testes
