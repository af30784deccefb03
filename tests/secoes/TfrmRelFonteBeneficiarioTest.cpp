/*
 * Tests the payer/beneficiary relation dialog. They check its nine fixed codes, that OK, Cancel
 * and a double click change the current code, and that Posiciona moves to a listed code. Two
 * helpers drive them: one reads a cell's text through the grid's model, the other clicks a row
 * with the mouse.
 */
#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "controles/TTolvButton.h"
#include "secoes/gui/TfrmRelFonteBeneficiario.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace tfrm_rel_fonte_beneficiario_testes {

namespace {

QString Celula(const TfrmRelFonteBeneficiario& d, int linha, int coluna) {
  const QAbstractItemModel* m = d.Grade()->model();
  return m->data(m->index(linha, coluna)).toString();
}

void Clica(QTableView* grade, int linha, bool duplo = false) {
  // visualRect is in viewport coordinates, so the click goes to the viewport, aimed at the centre
  // of the description cell of that row.
  const QPoint ponto = grade->visualRect(grade->model()->index(linha, 1)).center();
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
  // A double click follows a single click, as a user's would.
  if (duplo) QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

TEST(BeneficiarySourceList, ListsTheNineCodesInOrderWithTheFirstCurrent) {
  TfrmRelFonteBeneficiario dialogo;
  EXPECT_EQ(dialogo.windowTitle(), "Relação fonte pagadora/beneficiário");
  EXPECT_EQ(dialogo.size(), QSize(501, 403));
  ASSERT_EQ(dialogo.Grade()->model()->rowCount(), 9);
  QStringList codigos;
  for (int i = 0; i < 9; ++i) codigos << Celula(dialogo, i, 0);
  EXPECT_EQ(codigos, (QStringList{"500", "510", "520", "530", "540", "550", "560", "570", "900"}));
  EXPECT_EQ(Celula(dialogo, 8, 1), "Não há relação entre a fonte pagadora e a beneficiária no exterior.");
  EXPECT_EQ(dialogo.Grade()->model()->headerData(0, Qt::Horizontal).toString(), "Codigo");
  EXPECT_EQ(dialogo.Grade()->model()->headerData(1, Qt::Horizontal).toString(), "Descricao");
  EXPECT_EQ(dialogo.GetCodigo(), "500");
}

TEST(BeneficiarySourceList, OkChoosesTheRowAndCancelKeepsTheCurrentForNextTime) {
  TfrmRelFonteBeneficiario dialogo;
  // The mouse clicks below only reach a shown, active window, so the test stops here if activation
  // fails.
  ASSERT_TRUE(AtivaJanela(&dialogo));
  Clica(dialogo.Grade(), 3);
  QTest::mouseClick(dialogo.BotaoOk(), Qt::LeftButton);
  EXPECT_EQ(dialogo.result(), QDialog::Accepted);
  EXPECT_FALSE(dialogo.isVisible());
  EXPECT_EQ(dialogo.GetCodigo(), "530");

  // Shown again it stands on the row chosen last; a cancel still answers the current row.
  ASSERT_TRUE(AtivaJanela(&dialogo));
  EXPECT_EQ(dialogo.GetCodigo(), "530");
  Clica(dialogo.Grade(), 5);
  // Row 5 becomes current before the cancel, so GetCodigo answers "550" even though the dialog was
  // rejected.
  QTest::mouseClick(dialogo.BotaoCancelar(), Qt::LeftButton);
  EXPECT_EQ(dialogo.result(), QDialog::Rejected);
  EXPECT_EQ(dialogo.GetCodigo(), "550");
}

TEST(BeneficiarySourceList, DoubleClickChoosesAndPositionGoesToTheCode) {
  TfrmRelFonteBeneficiario dialogo;
  dialogo.Posiciona(QStringLiteral("900"));
  EXPECT_EQ(dialogo.GetCodigo(), "900");
  // "580" is not among the codes, so the current row stays on "900".
  dialogo.Posiciona(QStringLiteral("580"));
  EXPECT_EQ(dialogo.GetCodigo(), "900");
  ASSERT_TRUE(AtivaJanela(&dialogo));
  Clica(dialogo.Grade(), 1, true);
  EXPECT_EQ(dialogo.result(), QDialog::Accepted);
  EXPECT_EQ(dialogo.GetCodigo(), "510");
}

}  // namespace

}  // namespace tfrm_rel_fonte_beneficiario_testes
