/*
 * Turns typed text into a count of months: SetValor keeps only digits and the first comma,
 * converts the result, checks it against kLimite through VerificaLimite and only then calls
 * SetValorMonetario, so a refused text never replaces the stored count.
 */
#include "secoes/TMeses.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

void TMeses::SetValor(const QString& texto) {
  QString filtrado;
  filtrado.reserve(texto.size());
  qsizetype virgula = -1;
  for (QChar c : texto) {
    if (c >= u'0' && c <= u'9') {
      // Up to three decimals pass this filter: "12,3456" keeps "12,345" and drops the 6.
      if (virgula < 0 || filtrado.size() - virgula <= 3) filtrado += c;
    } else if (c == u',' && virgula < 0) {
      virgula = filtrado.size();
      filtrado += c;
    }
  }
  if (filtrado.isEmpty()) {
    Limpar();
    return;
  }
  // A third decimal is then cut: "12,345" becomes "12,34", while "1,2" is left as it is.
  if (virgula >= 0 && filtrado.size() - virgula - 1 >= 3) filtrado.chop(1);
  const auto valor = virgula < 0 ? Valor::deDigitos(filtrado, {})
                                 : Valor::deDigitos(QStringView(filtrado).left(virgula),
                                                    QStringView(filtrado).mid(virgula + 1));
  if (!valor) throw EMonetarioInvalido(Mensagens::kValorExcedeLimite, filtrado);
  VerificaLimite(*valor);
  SetValorMonetario(*valor);
}

void TMeses::VerificaLimite(Valor valor) const {
  if (valor > kLimite) throw EMonetarioInvalido(Mensagens::kValorExcedeLimite);
}
