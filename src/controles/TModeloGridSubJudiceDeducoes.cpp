/*
 * Shows an item's sub judice series in a ten-column deduction grid, reusing the taxable-income
 * column mapping with Series pointed at GetSubJudice. The molestia and total-deduction columns
 * have no values here. A judicial-deposit column reads the deposit amounts directly, and several
 * columns take titles that differ from the base grid's.
 */
#include "controles/TModeloGridSubJudiceDeducoes.h"

#include "nucleo/modelo/TTolvItem.h"

TModeloGridSubJudiceDeducoes::TModeloGridSubJudiceDeducoes(QObject* pai)
    : TModeloGridRendimentosDeducoes(pai, 10) {}

TRendimentosTributaveis* TModeloGridSubJudiceDeducoes::Series() const {
  return TolvItem() ? &TolvItem()->GetSubJudice() : nullptr;
}

TMonetario* TModeloGridSubJudiceDeducoes::MonetarioDados(int colDados, int mes) const {
  // With no value here, these cells show "0,00" and ignore writes.
  if (colDados == kMolestia || colDados == kDeducao) return nullptr;
  // The deposit column bypasses the base mapping, so it repeats the month-range check itself.
  if (colDados == kDeposito)
    return TolvItem() && mes >= 1 && mes <= TSerieMensal::kMeses ? &TolvItem()->GetSubJudice().GetDeposito(mes)
                                                                  : nullptr;
  return TModeloGridRendimentosDeducoes::MonetarioDados(colDados, mes);
}

TMonetario* TModeloGridSubJudiceDeducoes::TotalDados(int colDados) const {
  if (colDados == kMolestia || colDados == kDeducao) return nullptr;
  if (colDados == kDeposito) return TolvItem() ? &TolvItem()->GetSubJudice().GetTotalDeposito() : nullptr;
  return TModeloGridRendimentosDeducoes::TotalDados(colDados);
}

QString TModeloGridSubJudiceDeducoes::TituloPadrao(int colDados) const {
  switch (colDados) {
    case kMolestia: return {};
    case kRetido: return QStringLiteral("IRRF");
    case kRendimento:
    case kDeposito:
      return TModeloGridRendimentosDeducoes::TituloPadrao(colDados);
    default:
      // These keep their two lines whatever MultiLinha says.
      break;
  }
  static const char16_t* const titulos[] = {u"Mês", u"", u"", u"Deduções", u"Previdência\rOficial",
                                            u"Previdência\rPriv e FAPI", u"Dependentes", u"Pensão\rAlimentícia"};
  // Indices 0 to 7 read the table, where "\r" splits a title over two lines; any other index gets
  // an empty string.
  return colDados >= 0 && colDados < 8 ? QString::fromUtf16(titulos[colDados]) : QString();
}

void TModeloGridSubJudiceDeducoes::ListaObservados(TTolvItem& item, std::vector<IObservavel*>& valores) const {
  TModeloGridRendimentosDeducoes::ListaObservados(item, valores);
  // The deposit total and the 13th-salary deposit join the values the base lists for each series.
  valores.push_back(&item.GetSubJudice().GetTotalDeposito());
  valores.push_back(&item.GetSubJudice().GetDeposito(kMesDecimo));
}
