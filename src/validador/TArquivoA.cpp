/*
 * Analysis reader: LeLinha reads the next line into m_linha and splits it, passing along whether
 * the line was cut short and the reader's refused characters. ER_RegistroTOLV, the only rule of
 * its own table, accepts a line only when it is a record of type RTOLV.
 */
#include "validador/TArquivoA.h"

#include "validador/TArquivoDados.h"

TArquivoA::TArquivoA(TArquivoDados& dados) : TArquivo(dados, Tabela()), m_linha(dados) {}

const TabelaRegras& TArquivoA::Tabela() {
  static const TabelaRegras tabela("TArquivoA", &TPrimitivo::Tabela(),
                                   {{"ER_RegistroTOLV", &RegraDe<TArquivoA, &TArquivoA::ER_RegistroTOLV>}});
  return tabela;
}

bool TArquivoA::LeLinha() {
  if (!LeTexto(m_linha.Texto())) return false;
  m_linha.Divide(Longa(), m_leitor.Recusados());
  return true;
}

bool TArquivoA::ER_RegistroTOLV() {
  // The finding texts are set before the test, so they are ready if the rule fails.
  m_textoRegistro = QStringLiteral(" Registro: ") + m_linha.Campo(0).toString().toUpper();
  m_textoCampo = QStringLiteral(" Campo: XXXXX");
  return m_linha.GetNumeroCampos() >= 0 && m_linha.GetTipo() == TTipoRegistro::RTOLV;
}
