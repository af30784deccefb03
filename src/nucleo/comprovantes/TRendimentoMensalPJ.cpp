/*
 * Each row copies the line's income and withheld tax for one month when it is built. Its
 * description is stored only when it differs from the code's own description, so GetDescricao
 * falls back to the code's text.
 */
#include "nucleo/comprovantes/TRendimentoMensalPJ.h"

#include "nucleo/modelo/TCodigoRetencao.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/UtilTexto.h"

TRendimentoMensalPJ::TRendimentoMensalPJ(TTolvItem& linha, const TCodigoRetencao& codigo, int mes)
    : m_codigo(&codigo), m_mes(mes) {
  m_rendimento.SetValorMonetario(linha.GetTributaveis().GetRendimento(mes).GetValorMonetario());
  m_imposto.SetValorMonetario(linha.GetTributaveis().GetRetido(mes).GetValorMonetario());
}

void TRendimentoMensalPJ::SetDescricao(const QString& texto) {
  const QString descricao = Apara(texto);
  // If the code's description is "Salário", typing " salário " matches it while ignoring case, so
  // the own text is cleared rather than stored.
  if (descricao.compare(m_codigo->GetResumo(), Qt::CaseInsensitive) != 0) {
    m_descricao = descricao;
  } else {
    // When the row already uses the code's text there is nothing to change, and the row is not
    // marked.
    if (m_descricao.isEmpty()) return;
    m_descricao.clear();
  }
  m_modificado = true;
}

QString TRendimentoMensalPJ::GetDescricao() const { return m_descricao.isEmpty() ? m_codigo->GetResumo() : m_descricao; }

QString TRendimentoMensalPJ::GetCodigo() const { return m_codigo->GetCodigo(); }

bool TRendimentoMensalPJ::GetIn4() const { return m_codigo->GetIn4(); }
