#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

#include "validador/TLinhaStringList.h"
#include "validador/TPrimitivo.h"
#include "validador/TTipoRegistro.h"

// A line of the analysis: its text split at the bars, its field count (the items less two, so
// -2 for an empty line) and the record type its identifier names. Tested as a line: a known
// identifier, and a final bar. A line longer than any record, of which only the start was read,
// fails too: with more fields than its record takes, or with a field past its size.
class TLinha : public TPrimitivo {
 public:
  explicit TLinha(TArquivoDados& dados);

  static const TabelaRegras& Tabela();

  void Define(const QString& texto);
  // The reader decodes straight into the line's own text; Divide then splits it.
  QString& Texto() { return m_texto; }
  // `longa`: the text is only the start of a line longer than any record; `recusados`: it holds
  // a character no text may carry (LeitorLinhas::Recusado), which the fields then look for.
  void Divide(bool longa = false, bool recusados = false);
  bool Longa() const { return m_longa; }
  bool Recusados() const { return m_recusados; }

  // Item 0 is the identifier (the record upper-cases it when it takes it).
  QStringView Campo(int posicao) const { return m_itens.Item(posicao); }
  int GetNumeroCampos() const { return m_numeroCampos; }
  int64_t GetTamanho() const { return m_texto.size(); }
  const QString& GetTexto() const { return m_texto; }
  const TLinhaStringList& Itens() const { return m_itens; }
  TTipoRegistro GetTipo() const { return m_tipo; }

  void Valida();

 private:
  bool ER_RegistroDesconhecido();
  bool ER_NumerodeCamposRegistro();
  bool ER_TamanhoMaximo();
  bool ER_NumeroDeDelimitadores();

  QString m_texto;
  bool m_longa = false;
  bool m_recusados = false;
  TLinhaStringList m_itens;
  int m_numeroCampos = -2;
  // The type of the last line with a known identifier.
  TTipoRegistro m_tipo = TTipoRegistro::RTOLV;
};
