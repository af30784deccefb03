/*
 * Month grid of exempt incomes: a month column followed by six series from the item's
 * TRendimentosIsentos. Each column can be hidden; a hidden column takes no value, and cells where
 * SemDecimo holds neither show text nor take a value. Captions exist only when multi-line headers
 * are on, with \r marking each line break.
 */
#include "controles/TModeloGridIsentos.h"

#include "nucleo/modelo/TTolvItem.h"

// Every column starts visible.
TModeloGridIsentos::TModeloGridIsentos(QObject* pai) : TModeloGridMeses(pai, 7) { m_visivel.fill(true); }

// Out-of-range columns count as hidden.
bool TModeloGridIsentos::ColunaVisivel(int col) const {
  return col >= 0 && col < int(m_visivel.size()) && m_visivel[size_t(col)];
}

void TModeloGridIsentos::SetColunaVisivel(int col, bool visivel) {
  // A refresh happens only on a real change.
  if (col < 0 || col >= int(m_visivel.size()) || m_visivel[size_t(col)] == visivel) return;
  m_visivel[size_t(col)] = visivel;
  Atualiza();
}

QString TModeloGridIsentos::GetTituloColuna(int colDados) const {
  if (!MultiLinha()) return {};
  if (colDados == kRip65 && TolvItem()) {
    const QString& codigo = TolvItem()->GetCodigoRetencao().GetCodigo();
    // For these three retention codes, the 65-years column shows a longer caption.
    if (codigo == u"3533" || codigo == u"3540" || codigo == u"3556")
      return QStringLiteral("Parcela isenta de aposentadoria para\rmaiores de 65 (sessenta e cinco) anos");
  }
  static const char16_t* const titulos[] = {u"Mês",
                                            u"Parcela Isenta\r65 Anos",
                                            u"Bolsa\rMédico-Residente",
                                            u"Diária e\rAjuda de Custo",
                                            u"Indenização e\rRescisão de Contrato",
                                            u"Abono\rPecuniário",
                                            u"Voluntário\rCopa"};
  return colDados >= 0 && colDados < 7 ? QString::fromUtf16(titulos[colDados]) : QString();
}

QString TModeloGridIsentos::GetTextoCelula(int col, int lin) const {
  if (SemDecimo(col, lin)) return {};
  return TModeloGridMeses::GetTextoCelula(col, lin);
}

TMonetario* TModeloGridIsentos::MonetarioDados(int colDados, int mes) const {
  if (!TolvItem() || colDados < kRip65 || colDados > kCopa || mes < 1 || mes > TSerieMensal::kMeses) return nullptr;
  // Data column n reads series n - 1, because the month column has no series.
  return &TolvItem()->GetIsentos().GetSerie(TRendimentosIsentos::Serie(colDados - 1)).Mes(mes);
}

TMonetario* TModeloGridIsentos::TotalDados(int colDados) const {
  if (!TolvItem() || colDados < kRip65 || colDados > kCopa) return nullptr;
  return &TolvItem()->GetIsentos().GetTotal(TRendimentosIsentos::Serie(colDados - 1));
}

bool TModeloGridIsentos::CelulaEditavel(int col, int lin) const {
  // A hidden column takes no value even when the base would allow it.
  return ColunaVisivel(col) && !SemDecimo(col, lin) && TModeloGridMeses::CelulaEditavel(col, lin);
}

void TModeloGridIsentos::ListaObservados(TTolvItem& item, std::vector<IObservavel*>& valores) const {
  // For each series, watches its total and its kMesDecimo month.
  for (int s = 0; s < TRendimentosIsentos::kSeries; ++s) {
    TSerieMensal& serie = item.GetIsentos().GetSerie(TRendimentosIsentos::Serie(s));
    valores.push_back(&serie.Total());
    valores.push_back(&serie.Mes(kMesDecimo));
  }
}
