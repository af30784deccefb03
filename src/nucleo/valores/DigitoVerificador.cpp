#include "nucleo/valores/DigitoVerificador.h"

namespace {

int digito(QStringView numero, int pesoMaximo) {
  int soma = 0;
  int peso = 2;
  for (qsizetype i = numero.size() - 1; i >= 0; --i) {
    soma += (numero[i].unicode() - u'0') * peso;
    peso = peso == pesoMaximo ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

QString DigitosModulo11(QStringView base, int tamanhoBase, int pesoMaximo) {
  if (base.size() != tamanhoBase) return {};
  for (QChar c : base)
    if (c < u'0' || c > u'9') return {};
  QString numero = base.toString();
  numero += QChar(u'0' + digito(numero, pesoMaximo));
  numero += QChar(u'0' + digito(numero, pesoMaximo));
  return numero.right(2);
}

bool DigitosModulo11Conferem(QStringView numero, int tamanhoBase, int pesoMaximo) {
  if (numero.size() != tamanhoBase + 2 || tamanhoBase > 14) return false;
  // Both sums in one pass from the last digit of the base: the second weighs each digit one step
  // further than the first, and the first check digit by 2.
  int soma1 = 0;
  int soma2 = 0;
  int peso = 2;
  for (int i = tamanhoBase - 1; i >= 0; --i) {
    const unsigned d = unsigned(numero[i].unicode()) - u'0';
    if (d > 9) return false;
    const int proximo = peso == pesoMaximo ? 2 : peso + 1;
    soma1 += int(d) * peso;
    soma2 += int(d) * proximo;
    peso = proximo;
  }
  const int resto1 = soma1 % 11;
  const int primeiro = resto1 < 2 ? 0 : 11 - resto1;
  soma2 += primeiro * 2;
  const int resto2 = soma2 % 11;
  const int segundo = resto2 < 2 ? 0 : 11 - resto2;
  return numero[tamanhoBase] == QChar(u'0' + primeiro) && numero[tamanhoBase + 1] == QChar(u'0' + segundo);
}
