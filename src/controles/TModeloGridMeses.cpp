/*
 * Presents one item's monthly amounts as a grid with a header row, rows for the twelve months, a
 * 13th-salary row that can be switched off, and a totals row, set against data columns.
 * MapeiaLinha turns grid rows into data months and MapeiaColuna turns grid columns into data
 * columns. The virtual MonetarioDados and TotalDados then supply the TMonetario behind each cell,
 * so subclasses decide what each column shows. Until SetTolvItem gives an item, every value cell
 * reads "0,00" and writes are dropped. Typed text is cut to two decimals before it is stored, and
 * months after the declaration's event month can be locked.
 */
#include "controles/TModeloGridMeses.h"

#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Monetario.h"

namespace {

// Shown for any value cell whose item or amount is missing, so an empty cell reads like a zero
// amount.
const QString kZero = QStringLiteral("0,00");

}  // namespace

// Starts with 15 rows; SetDecimoTerceiro later switches between 15 rows (13th salary on) and 14
// (off).
TModeloGridMeses::TModeloGridMeses(QObject* pai, int colunas) : TModeloGrid(pai) {
  SetDimensoes(colunas, 15, 1, 1);
}

TModeloGridMeses::~TModeloGridMeses() = default;

void TModeloGridMeses::SetDecimoTerceiro(bool decimoTerceiro) {
  // Returning early when nothing changes keeps the grid from being resized and refreshed for no
  // reason.
  if (decimoTerceiro == m_decimoTerceiro) return;
  m_decimoTerceiro = decimoTerceiro;
  SetDimensoes(ColCount(), decimoTerceiro ? 15 : 14, 1, 1);
  Atualiza();
}

void TModeloGridMeses::SetTolvItem(TTolvItem* item) {
  m_item = item;
  // Observation moves to the new item's values before the refresh, so the grid redraws from the
  // same item it now listens to.
  ReobservaItem();
  Atualiza();
}

void TModeloGridMeses::ReobservaItem() {
  std::vector<IObservavel*> valores;
  // With no item the list stays empty, which stops observing the previous item's values.
  if (m_item) ListaObservados(*m_item, valores);
  ObservaValores(valores);
}

// Only forgets the item: nothing is re-observed or refreshed here, and later reads fall back to
// "0,00".
void TModeloGridMeses::ValorLiberado() { m_item = nullptr; }

// Grid rows 0 to 12 pass through unchanged, so rows 1 to 12 are months 1 to 12; the totals and
// 13th-salary rows map to kDadoTotais and kMesDecimo.
int TModeloGridMeses::MapeiaLinha(int lin) {
  if (lin == kLinhaTotais) return kDadoTotais;
  if (lin == kLinhaDecimo) return kMesDecimo;
  return lin;
}

QString TModeloGridMeses::GetValorCelula(int colDados, int mes, bool formatado) const {
  const TMonetario* valor = m_item ? MonetarioDados(colDados, mes) : nullptr;
  if (!valor) return kZero;
  // The formatted text is for display, the raw value for editing (see GetTextoEdicao).
  return formatado ? valor->GetFormatado() : valor->GetValor();
}

void TModeloGridMeses::SetValorCelula(int colDados, int mes, const QString& texto) {
  if (!m_item) return;
  // A column and month with no TMonetario take no value; the text is cut to two decimals before it
  // is stored.
  if (TMonetario* valor = MonetarioDados(colDados, mes)) valor->SetValor(CortaDecimais(texto));
}

QString TModeloGridMeses::GetTotalColuna(int colDados) const {
  const TMonetario* total = m_item ? TotalDados(colDados) : nullptr;
  return total ? total->GetFormatado() : kZero;
}

QString TModeloGridMeses::GetTituloColuna(int colDados) const {
  static const QString titulos[] = {QStringLiteral("Mês"), QStringLiteral("Rendimento Tributável"),
                                    QStringLiteral("Deduções"), QStringLiteral("Imposto Retido"),
                                    QStringLiteral("DepositoJudicial")};
  // Only data columns 0 to 4 have titles; any other index gets an empty string.
  return colDados >= 0 && colDados < 5 ? titulos[colDados] : QString();
}

QString TModeloGridMeses::GetTituloLinha(int linDados) const {
  static const QString meses[] = {
      QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
      QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
      QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
      QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
  // Data row 1 is Janeiro and row 12 Dezembro.
  if (linDados >= 1 && linDados <= 12) return meses[linDados - 1];
  if (linDados == kMesDecimo) return QStringLiteral("13º Salário");
  if (linDados == kDadoTotais) return QStringLiteral("Totais");
  return {};
}

bool TModeloGridMeses::MesBloqueado(int mes) const {
  // Only months 1 to 12 that come after the event month are locked: with event month 6, July to
  // December lock, while the 13th salary and the totals never lock.
  return m_item && mes >= 1 && mes <= 12 && mes > m_item->GetDeclaracao().GetMesEvento();
}

bool TModeloGridMeses::CelulaEditavel(int col, int lin) const {
  // The totals row is never editable, whatever the base grid allows.
  if (!TModeloGrid::CelulaEditavel(col, lin) || lin == kLinhaTotais) return false;
  // Locked months count only while BloqueiaMeses is on.
  return !(BloqueiaMeses() && MesBloqueado(MapeiaLinha(lin)));
}

QString TModeloGridMeses::GetTextoCelula(int col, int lin) const {
  if (!Contem(col, lin)) return {};
  const int colDados = MapeiaColuna(col);
  const int linDados = MapeiaLinha(lin);
  // The header row is checked before the title column, so the corner cell takes its text from
  // GetTituloColuna.
  if (lin == 0) return GetTituloColuna(colDados);
  if (col == 0) return GetTituloLinha(linDados);
  // A total shows the column's own total value, not a sum of the cells on screen.
  if (linDados == kDadoTotais) return GetTotalColuna(colDados);
  return GetValorCelula(colDados, linDados, true);
}

QString TModeloGridMeses::GetTextoEdicao(int col, int lin) const {
  // Fixed cells and the totals row edit as they display; data cells give their unformatted value.
  if (!Contem(col, lin) || EhFixa(col, lin) || lin == kLinhaTotais) return GetTextoCelula(col, lin);
  return GetValorCelula(MapeiaColuna(col), MapeiaLinha(lin), false);
}

void TModeloGridMeses::SetTextoCelula(int col, int lin, const QString& texto) {
  // Fixed cells and the totals row ignore typed text.
  if (!Contem(col, lin) || EhFixa(col, lin) || lin == kLinhaTotais) return;
  SetValorCelula(MapeiaColuna(col), MapeiaLinha(lin), texto);
}

QRect TModeloGridMeses::GetAreaEditavel() const {
  QRect area = TModeloGrid::GetAreaEditavel();
  // Without the 13th salary the last editable row moves up by one, matching the shorter grid.
  if (!m_decimoTerceiro) area.setBottom(area.bottom() - 1);
  return area;
}

TModeloGrid::Pintura TModeloGridMeses::PinturaDe(int col, int lin, Estado estado) const {
  // The checks run in order, so a focused cell keeps the focused look even in the header or the
  // totals row.
  if (estado.focada) return {Pintura::CelulaFocada, Pintura::Direita};
  if (lin == 0) return {Pintura::Cabecalho, Pintura::Centro};
  if (col == 0 && lin != kLinhaTotais) return {Pintura::CelulaFixa, Pintura::Esquerda};
  if (lin == kLinhaTotais)
    return col == 0 ? Pintura{Pintura::TituloTotal, Pintura::Centro} : Pintura{Pintura::CelulaTotal, Pintura::Direita};
  // Cells that CelulaEditavel refuses, such as months after the event month, paint as fixed but
  // stay right-aligned.
  if (!CelulaEditavel(col, lin)) return {Pintura::CelulaFixa, Pintura::Direita};
  return {Pintura::Celula, Pintura::Direita};
}

const TMonetario* TModeloGridMeses::MonetarioCelula(int col, int lin) const {
  if (!m_item || !Contem(col, lin) || EhFixa(col, lin)) return nullptr;
  const int colDados = MapeiaColuna(col);
  const int linDados = MapeiaLinha(lin);
  // The totals row yields the column's total; month rows yield that month's value.
  return linDados == kDadoTotais ? TotalDados(colDados) : MonetarioDados(colDados, linDados);
}

// Row and column are ignored: dragging is allowed over the whole grid whenever the item has a
// non-empty DK.
bool TModeloGridMeses::AceitaArrasto(int, int) const { return m_item && !m_item->GetTolvItemDK().isEmpty(); }

// Keeps the text up to the second digit after the first comma, so "12,3456" becomes "12,34";
// "12,5", "12" and text with no comma stay as they are. Non-digits after the comma are kept but
// not counted.
QString TModeloGridMeses::CortaDecimais(const QString& texto) {
  const qsizetype virgula = texto.indexOf(u',');
  if (virgula < 0) return texto;
  int digitos = 0;
  for (qsizetype i = virgula + 1; i < texto.size(); ++i) {
    if (texto[i] >= u'0' && texto[i] <= u'9' && ++digitos == 2) return texto.left(i + 1);
  }
  return texto;
}

// Keeps the current row count, so the 13th-salary choice survives a change of columns.
void TModeloGridMeses::SetColunas(int colunas) { SetDimensoes(colunas, RowCount(), 1, 1); }
