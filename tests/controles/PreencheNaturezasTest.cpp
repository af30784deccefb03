/*
 * Checks PreencheNaturezas, which fills a combo box from a TTolv's allowed natures. Each item
 * holds the nature code as its data and the description as its text, and the current nature is
 * selected when it is allowed. The NI set on GetContribuinte() decides what
 * RefazNaturezasPermitidas allows. With nothing allowed, the combo is left empty, disabled and
 * greyed.
 */
#include <QComboBox>

#include <gtest/gtest.h>

#include "controles/PreencheNaturezas.h"
#include "nucleo/modelo/TTolv.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace preenche_naturezas_testes {

namespace {

TEST(FillNatures, CompanyNaturesWithTheCurrentOneSelected) {
  TTolv tolv;
  // With this 14-digit NI, six natures are allowed.
  tolv.GetContribuinte().SetNi("11222333000181");
  tolv.RefazNaturezasPermitidas();
  // Makes nature 3 current, so the fill has to select the item whose data is 3.
  tolv.SetNatureza(tolv.GetNaturezas().BuscaNatureza(3));
  QComboBox combo;
  PreencheNaturezas(combo, tolv);
  ASSERT_EQ(combo.count(), 6);
  EXPECT_TRUE(combo.isEnabled());
  EXPECT_EQ(combo.currentData().toInt(), 3);
  EXPECT_EQ(combo.currentText(), tolv.GetNaturezas().BuscaNatureza(3)->GetDescricao());
}

TEST(FillNatures, CurrentNatureNotAllowedOnlyClearsTheSelection) {
  TTolv tolv;
  tolv.GetContribuinte().SetNi("11144477735");  // a person: only nature 9
  tolv.RefazNaturezasPermitidas();
  QComboBox combo;
  // Disabled beforehand; filling with a current nature that is not allowed does not enable it.
  combo.setEnabled(false);
  PreencheNaturezas(combo, tolv);
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemData(0).toInt(), 9);
  // -1 is Qt's index for no selection: the current nature is not among the items, so nothing is
  // selected.
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_FALSE(combo.isEnabled());
}

TEST(FillNatures, NoNaturesDisablesAndGreys) {
  TTolv tolv;
  tolv.GetNaturezas().LimpaPermitidas();
  QComboBox combo;
  PreencheNaturezas(combo, tolv);
  EXPECT_EQ(combo.count(), 0);
  EXPECT_FALSE(combo.isEnabled());
  // The greyed look is a Base palette colour of (225, 225, 225).
  EXPECT_EQ(combo.palette().color(QPalette::Base), QColor(225, 225, 225));
}

}  // namespace

}  // namespace preenche_naturezas_testes
