/*
 * Sets up the month grid as a monetary TTolvCustomGrid with its own TModeloGridRra, fixed at 589
 * by 269 pixels and without scroll bars. CalculaDimensoes is plain arithmetic over a size.
 * AjustaDimensoes feeds it the contents rectangle and applies the result: ordinary rows share the
 * height evenly, and the header and totals rows take the leftover pixels.
 */
#include "secoes/gui/TTolvGridRra.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLargura = 589;
constexpr int kAltura = 269;
constexpr int kLimiteEdicao = 13;

// The nearest integer, halves to even.
int arredonda(double x) { return int(std::nearbyint(x)); }

}  // namespace

TTolvGridRra::TTolvGridRra(QWidget* pai) : TTolvCustomGrid(pai) {
  SetMonetario(true);
  SetEditLimit(kLimiteEdicao);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setShowGrid(false);
  resize(kLargura, kAltura);
  SetModelo(new TModeloGridRra);
}

void TTolvGridRra::SetRra(TzuqRra* rra) {
  // A refused text was shown and is given up: it belongs to the item that goes.
  if (!FechaEditor(true)) FechaEditor(false);
  ModeloRra().SetRra(rra);
}

void TTolvGridRra::SetHabilitarMolestia(bool habilitar) {
  // Nothing is repainted when the value does not change.
  if (habilitar == HabilitarMolestia()) return;
  ModeloRra().SetHabilitarMolestia(habilitar);
  viewport()->update();
}

TTolvGridRra::Dimensoes TTolvGridRra::CalculaDimensoes(int altura, int largura, int linhas, int colunas,
                                                       int larguraColuna0, int linhaGrade) {
  Dimensoes d{};
  // Example with altura 269, 13 rows and no grid line: (269 - 3) / 13 = 20.46 rounds to 20, so
  // rows are 19 high. sobra = 269 - 19*13 - 3 = 19. The header gets 19 + 10 + 7 = 36 (9.5 rounds
  // to even 10) and the totals 38 + 19 - 36 = 21. Together the rows fill exactly 266 pixels.
  d.alturaLinha = arredonda(double(altura - linhas * linhaGrade - 3) / linhas) - 1;
  const int sobra = altura - (linhaGrade + d.alturaLinha) * linhas - 3;
  d.alturaCabecalho = d.alturaLinha + arredonda(sobra / 2.0) + 7;
  d.alturaTotais = 2 * d.alturaLinha + sobra - d.alturaCabecalho;
  if (colunas > 1) {
    // Widths are computed only with two or more columns; otherwise they stay at the zero from
    // Dimensoes{}. Example: largura 589, column 0 of 100 and 5 columns give (589 - 100) / 4 =
    // 122.25, so 122. The last column is min(121, 589 - 100 - 366 = 123) = 121.
    d.larguraColuna = arredonda(double(largura - larguraColuna0) / (colunas - 1));
    // Never wider than what is left: a rounded-up width would push the last column past the edge.
    d.larguraUltima = std::min(d.larguraColuna - 1, largura - larguraColuna0 - d.larguraColuna * (colunas - 2));
  }
  return d;
}

void TTolvGridRra::AjustaDimensoes() {
  const TModeloGrid& m = Modelo();
  // Sizes are applied only once the model has all its rows and at least two columns.
  if (m.RowCount() < TModeloGridRra::kLinhas || m.ColCount() < 2) return;
  const Dimensoes d = CalculaDimensoes(contentsRect().height(), contentsRect().width(), m.RowCount(), m.ColCount(),
                                       LarguraColuna(0), 0);
  SetAlturaPadrao(d.alturaLinha);
  SetAlturaLinha(0, d.alturaCabecalho);
  SetAlturaLinha(TModeloGridRra::kLinhaTotais, d.alturaTotais);
  // Column 0 keeps its width, the middle columns share one width, and the last one gets
  // larguraUltima.
  for (int c = 1; c < m.ColCount() - 1; ++c) SetLarguraColuna(c, d.larguraColuna);
  SetLarguraColuna(m.ColCount() - 1, d.larguraUltima);
}
