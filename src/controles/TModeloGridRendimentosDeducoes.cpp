/*
 * Feeds the month grid from an item's taxable-income series, tying each data column to one series
 * of TRendimentosTributaveis through serieDaColuna. Series chooses which set of series is read, so
 * a subclass can point the same columns elsewhere. With no item every lookup yields null and the
 * base grid shows "0,00". Writing one of the four deduction sub-columns also recomputes that
 * month's total deduction.
 */
#include "controles/TModeloGridRendimentosDeducoes.h"

#include "nucleo/modelo/TTolvItem.h"

namespace {

using R = TRendimentosTributaveis;

// The series of each data column; -1 for none.
int serieDaColuna(int colDados) {
  // A column without a series gives -1, which MonetarioDados and TotalDados turn into null.
  switch (colDados) {
    case TModeloGridMesesDeducoes::kRendimento: return R::kRendimento;
    case TModeloGridMesesDeducoes::kMolestia: return R::kMolestia;
    case TModeloGridMesesDeducoes::kDeducao: return R::kDeducao;
    case TModeloGridMesesDeducoes::kDeducaoPO: return R::kDeducaoPO;
    case TModeloGridMesesDeducoes::kDeducaoPP: return R::kDeducaoPP;
    case TModeloGridMesesDeducoes::kDeducaoDP: return R::kDeducaoDP;
    case TModeloGridMesesDeducoes::kDeducaoPA: return R::kDeducaoPA;
    case TModeloGridMesesDeducoes::kRetido: return R::kRetido;
    default: return -1;
  }
}

}  // namespace

TModeloGridRendimentosDeducoes::TModeloGridRendimentosDeducoes(QObject* pai, int colunasDados)
    : TModeloGridMesesDeducoes(pai, colunasDados) {}

TRendimentosTributaveis* TModeloGridRendimentosDeducoes::Series() const {
  return TolvItem() ? &TolvItem()->GetTributaveis() : nullptr;
}

bool TModeloGridRendimentosDeducoes::CelulaEditavel(int col, int lin) const {
  if (!TModeloGridMesesDeducoes::CelulaEditavel(col, lin)) return false;
  // With no item the code is empty, so neither code comparison below matches.
  const QString codigo = TolvItem() ? TolvItem()->GetCodigoRetencao().GetCodigo() : QString();
  if (VisaoMolestia()) {
    // Here col is the grid column, not the data column.
    if (col == 3 && (codigo == u"5565" || (codigo == u"5928" && Molestia()))) return false;
    if (Molestia() && (col == 1 || col == 5 || col == 7)) return false;
    return true;
  }
  // Outside the molestia view, grid column 2 is locked only when Molestia is on.
  return !(Molestia() && col == 2);
}

void TModeloGridRendimentosDeducoes::SetValorCelula(int colDados, int mes, const QString& texto) {
  TModeloGridMesesDeducoes::SetValorCelula(colDados, mes, texto);
  R* series = Series();
  // Only the columns from kDeducaoPO to kDeducaoPA feed the sum; any other column stops after the
  // base write.
  if (!series || colDados < kDeducaoPO || colDados > kDeducaoPA) return;
  // The month's deduction becomes the sum of its four parts: 100, 50, 0 and 20 give 170.
  series->GetDeducao(mes).SetValorMonetario(
      series->GetDeducaoPO(mes).GetValorMonetario() + series->GetDeducaoPP(mes).GetValorMonetario() +
      series->GetDeducaoDP(mes).GetValorMonetario() + series->GetDeducaoPA(mes).GetValorMonetario());
}

TMonetario* TModeloGridRendimentosDeducoes::MonetarioDados(int colDados, int mes) const {
  R* series = Series();
  const int serie = serieDaColuna(colDados);
  // Months outside 1 to TSerieMensal::kMeses give null.
  if (!series || serie < 0 || mes < 1 || mes > TSerieMensal::kMeses) return nullptr;
  return &series->GetSerie(R::Serie(serie)).Mes(mes);
}

TMonetario* TModeloGridRendimentosDeducoes::TotalDados(int colDados) const {
  R* series = Series();
  const int serie = serieDaColuna(colDados);
  if (!series || serie < 0) return nullptr;
  return &series->GetSerie(R::Serie(serie)).Total();
}

// The item argument is unused because the series come from Series. Only each series' total and
// 13th-salary month are observed, not months 1 to 12.
void TModeloGridRendimentosDeducoes::ListaObservados(TTolvItem&, std::vector<IObservavel*>& valores) const {
  R* series = Series();
  if (!series) return;
  for (int s = 0; s < R::kSeries; ++s) {
    TSerieMensal& serie = series->GetSerie(R::Serie(s));
    valores.push_back(&serie.Total());
    valores.push_back(&serie.Mes(kMesDecimo));
  }
}
