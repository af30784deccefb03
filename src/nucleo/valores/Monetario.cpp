/*
 * Parses typed or imported text into a Valor, checks it against kLimite and stores it, notifying
 * observers only when the stored amount actually changes, while Limpar always notifies. Reads go
 * through GetValorMonetario, which shows a negative internal value as zero, and both text forms
 * use Decimais() places.
 */
#include "nucleo/valores/Monetario.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

QString TMonetario::GetFormatado() const { return GetValorMonetario().formata(Decimais(), true); }

QString TMonetario::GetValor() const { return GetValorMonetario().formata(Decimais(), false); }

std::optional<Valor> TMonetario::InterpretaTexto(const QString& texto) {
  QString filtrado;
  filtrado.reserve(texto.size());
  qsizetype virgula = -1;
  // Keeps digits and the first comma only, with at most three digits after that comma: "1.234,567"
  // filters to "1234,567".
  for (QChar c : texto) {
    if (c >= u'0' && c <= u'9') {
      if (virgula < 0 || filtrado.size() - virgula <= 3) filtrado += c;
    } else if (c == u',' && virgula < 0) {
      virgula = filtrado.size();
      filtrado += c;
    }
  }
  // Text with neither a digit nor a comma yields no value, which SetValor turns into a clear.
  if (filtrado.isEmpty()) return std::nullopt;
  // A third decimal is cut off, not rounded.
  if (virgula >= 0 && filtrado.size() - virgula - 1 == 3) filtrado.chop(1);
  const auto valor = virgula < 0 ? Valor::deDigitos(filtrado, {})
                                 : Valor::deDigitos(QStringView(filtrado).left(virgula),
                                                    QStringView(filtrado).mid(virgula + 1));
  // A text that deDigitos cannot turn into a value is reported as exceeding the limit, with the
  // filtered text as the argument.
  if (!valor) throw EMonetarioInvalido(Mensagens::kValorExcedeLimite, filtrado);
  return valor;
}

void TMonetario::SetValor(const QString& texto) {
  const auto valor = InterpretaTexto(texto);
  if (!valor) {
    Limpar();
    return;
  }
  VerificaLimite(*valor);
  SetValorMonetario(*valor);
}

void TMonetario::SetValorMonetario(Valor valor) {
  // An equal amount is not stored again, so entering the same amount twice sends no second
  // notification.
  if (valor == m_valor) return;
  m_valor = valor;
  NotificaAlteracao();
}

Valor TMonetario::GetValorMonetario() const {
  const Valor v = GetValorInterno();
  return v.negativo() ? Valor() : v;
}

void TMonetario::VerificaLimite(Valor valor) const {
  if (valor > kLimite) throw EMonetarioInvalido(Mensagens::kValorExcedeLimite);
}

void TMonetario::Limpar() {
  m_valor = Valor();
  NotificaAlteracao();
}

int TMonetario::SetValorImportacao(const QString& digitos) {
  if (digitos.isEmpty()) return Mensagens::kValorInvalido;
  for (QChar c : digitos)
    if (c < u'0' || c > u'9') return Mensagens::kValorInvalido;
  // Two implied decimals; a single digit is taken as cents.
  const QStringView v(digitos);
  // For example, "12345" splits into "123" and "45", giving 123,45, and "7" splits into "" and
  // "07", giving 0,07.
  const qsizetype corte = v.size() >= 2 ? v.size() - 2 : 0;
  const auto valor = Valor::deDigitos(v.left(corte), v.mid(corte).toString().rightJustified(2, u'0'));
  if (!valor) return Mensagens::kValorInvalido;
  try {
    VerificaLimite(*valor);
  } catch (const TErro& e) {
    return e.Codigo();
  }
  SetValorMonetario(*valor);
  return 0;
}
