/*
 * Grid for the monthly lines of a TComprovantePJ: one caption row followed by one row per line,
 * across five columns (month, code, description, income, tax withheld). Only the description can
 * be edited. Income and tax are made available through MonetarioCelula for the raw-amount role.
 */
#include "controles/TModeloGridComprPJ.h"

#include "nucleo/comprovantes/TComprovantePJ.h"

// Five columns and one caption row, plus one empty row until a statement is set.
TModeloGridComprPJ::TModeloGridComprPJ(QObject* pai) : TModeloGrid(pai) { SetDimensoes(5, 2, 0, 1); }

// Null is allowed and leaves only the caption row.
void TModeloGridComprPJ::SetComprovante(TComprovantePJ* comprovante) {
  m_comprovante = comprovante;
  Recarrega();
}

void TModeloGridComprPJ::Recarrega() {
  // One row per line plus the caption row, so three lines give 4 rows. SetDimensoes does nothing
  // when the shape is unchanged, so Atualiza still shows new content that has the same count.
  SetDimensoes(5, m_comprovante ? m_comprovante->GetQuantidadeLinhas() + 1 : 1, 0, 1);
  TModeloGrid::Atualiza();
}

bool TModeloGridComprPJ::CelulaAceitaEdicao(int col, int lin) const {
  return col == kDescricao && CelulaEditavel(col, lin);
}

QString TModeloGridComprPJ::GetTextoCelula(int col, int lin) const {
  static const char16_t* const titulos[] = {u"Mês", u"Código", u"Descrição do rendimento", u"Rendimento",
                                            u"Imp. Retido"};
  static const char16_t* const meses[] = {u"Jan", u"Fev", u"Mar", u"Abr", u"Mai", u"Jun",
                                          u"Jul", u"Ago", u"Set", u"Out", u"Nov", u"Dez"};
  if (!Contem(col, lin)) return {};
  // Row 0 is the caption row; data row n reads line n - 1.
  if (lin == 0) return QString::fromUtf16(titulos[col]);
  if (!m_comprovante || lin > m_comprovante->GetQuantidadeLinhas()) return {};
  TRendimentoMensalPJ& linha = m_comprovante->GetLinha(lin - 1);
  switch (col) {
    case kMes: {
      const int mes = linha.GetMes();
      // Months outside 1 to 12 show nothing.
      return mes >= 1 && mes <= 12 ? QString::fromUtf16(meses[mes - 1]) : QString();
    }
    case kCodigo: return linha.GetCodigo();
    case kDescricao: return linha.GetDescricao();
    case kRendimento: return linha.GetRendimento().GetFormatado();
    case kImposto: return linha.GetImposto().GetFormatado();
    default: return {};
  }
}

void TModeloGridComprPJ::SetTextoCelula(int col, int lin, const QString& texto) {
  // Texts for any other column, or for a row without a line, are dropped without an error.
  if (col != kDescricao || !m_comprovante || lin < 1 || lin > m_comprovante->GetQuantidadeLinhas()) return;
  m_comprovante->GetLinha(lin - 1).SetDescricao(texto);
}

QRect TModeloGridComprPJ::GetAreaEditavel() const {
  QRect area = TModeloGrid::GetAreaEditavel();
  // A single-column area, so every move walks down the description column.
  area.setLeft(kDescricao);
  area.setRight(kDescricao);
  return area;
}

TModeloGrid::Pintura TModeloGridComprPJ::PinturaDe(int col, int lin, Estado estado) const {
  // Data rows look fixed: the description always, and the other columns unless the cell is
  // selected, in which case the base painting applies.
  if (lin > 0 && (col == kDescricao || !estado.selecionada)) {
    if (col == kDescricao) return {Pintura::CelulaFixa, Pintura::Esquerda};
    // Month and code are centred; amounts are right-aligned.
    return {Pintura::CelulaFixa, col <= kCodigo ? Pintura::Centro : Pintura::Direita};
  }
  return TModeloGrid::PinturaDe(col, lin, estado);
}

const TMonetario* TModeloGridComprPJ::MonetarioCelula(int col, int lin) const {
  if (!m_comprovante || lin < 1 || lin > m_comprovante->GetQuantidadeLinhas()) return nullptr;
  TRendimentoMensalPJ& linha = m_comprovante->GetLinha(lin - 1);
  if (col == kRendimento) return &linha.GetRendimento();
  if (col == kImposto) return &linha.GetImposto();
  return nullptr;
}
