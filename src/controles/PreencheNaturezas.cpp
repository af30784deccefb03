/*
 * Fills a combo box with the declaration's allowed natures, the description shown and the code as
 * data, and selects the declaration's current nature.
 */
#include "controles/PreencheNaturezas.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>

#include "nucleo/modelo/TTolv.h"

void PreencheNaturezas(QComboBox& combo, TTolv& declaracao) {
  combo.clear();
  for (const TNatureza* natureza : declaracao.GetNaturezas().GetPermitidas()) {
    // Null entries and those without a description are skipped.
    if (!natureza || natureza->GetDescricao().isEmpty()) continue;
    combo.addItem(natureza->GetDescricao(), natureza->GetCodigo());
  }
  QPalette paleta = combo.palette();
  // With no allowed nature, the box is left empty, disabled and grey.
  if (combo.count() == 0) {
    combo.setCurrentIndex(-1);
    combo.setEnabled(false);
    paleta.setColor(QPalette::Base, QColor(225, 225, 225));
    combo.setPalette(paleta);
    return;
  }
  const TNatureza* atual = declaracao.GetNatureza();
  const int indice = atual ? combo.findData(atual->GetCodigo()) : -1;
  combo.setCurrentIndex(indice);
  if (indice < 0) return;  // the current nature is not allowed: only the selection goes
  combo.setEnabled(true);
  // The application palette's base colour undoes an earlier grey.
  paleta.setColor(QPalette::Base, QApplication::palette(&combo).color(QPalette::Base));
  combo.setPalette(paleta);
}
