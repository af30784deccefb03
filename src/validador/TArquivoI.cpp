/*
 * Import reader: before each read it lets the caller's events run. It splits a line and clears its
 * rejected fields only when the analysis marked that line importable; other lines are read and
 * counted but left unsplit.
 */
#include "validador/TArquivoI.h"

#include "validador/TArquivoDados.h"

TArquivoI::TArquivoI(TArquivoDados& dados) : TArquivo(dados, Tabela()) {}

const TabelaRegras& TArquivoI::Tabela() {
  static const TabelaRegras tabela("TArquivoI", &TPrimitivo::Tabela(), {});
  return tabela;
}

bool TArquivoI::LeLinha() {
  m_dados->ProcessaEventos();
  if (!LeTexto(m_linha.Texto())) return false;
  const int64_t numero = m_dados->LinhaAtual();
  if (m_dados->LinhaImportavel(numero)) {
    m_linha.Divide();
    m_linha.LimpaCampos(m_dados->CamposRejeitados());
  }
  return true;
}
