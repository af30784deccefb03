/*
 * Reads the texts of the payments abroad as integers, amounts and dates and writes amounts back in
 * a short form. A text that does not parse raises EConversaoRemessa carrying the text as it was
 * given, untrimmed.
 */
#include "secoes/ConversaoRemessa.h"

EConversaoRemessa::EConversaoRemessa(const QString& texto)
    : std::runtime_error((QStringLiteral("'") + texto + QStringLiteral("' não é um valor válido")).toStdString()),
      m_texto(texto) {}

namespace ConversaoRemessa {

// Trims, then parses in base 10; on failure `valor` keeps whatever it held.
bool TentaInteiro(const QString& texto, int& valor) {
  const QString t = texto.trimmed();
  bool ok = false;
  const int v = t.toInt(&ok, 10);
  if (!ok) return false;
  valor = v;
  return true;
}

int Inteiro(const QString& texto) {
  int valor = 0;
  if (!TentaInteiro(texto, valor)) throw EConversaoRemessa(texto);
  return valor;
}

Valor Numero(const QString& texto) {
  const auto v = Valor::tenta(texto);
  if (!v) throw EConversaoRemessa(texto);
  return *v;
}

QDate Data(const QString& texto) {
  const QString t = texto.trimmed();
  // The strict two-digit form is tried first, then d/M/yyyy, which also takes one-digit day and
  // month.
  QDate data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) data = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  if (!data.isValid()) throw EConversaoRemessa(texto);
  return data;
}

QString TextoCurto(Valor valor) {
  // With four decimals after ',', "12,5000" ends as "12,5" and "12,0000" ends as "12".
  QString texto = valor.formata(4, false);
  while (texto.endsWith(u'0')) texto.chop(1);
  if (texto.endsWith(u',')) texto.chop(1);
  return texto;
}

QString SoDigitos(const QString& texto) {
  QString r;
  for (const QChar c : texto)
    if (c.isDigit()) r += c;
  return r;
}

}  // namespace ConversaoRemessa
