/*
 * Validates, completes and masks twelve-digit receipt numbers, whose last two digits are check
 * digits computed by DigitosModulo11 over the ten-digit base.
 */
#include "nucleo/valores/NumeroRecibo.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/DigitoVerificador.h"
#include "nucleo/valores/Ni.h"

QString TNumeroRecibo::CalculaDVRecibo(const QString& base) { return DigitosModulo11(base, 10, 12); }

int TNumeroRecibo::ValidaRecibo(const QString& texto) {
  if (texto.size() != 12) return Mensagens::kReciboInvalido;
  if (CalculaDVRecibo(texto.left(10)) != texto.mid(10)) return Mensagens::kReciboInvalido;
  // This is checked after the check digits, so an all-zero number is refused whatever its check
  // digits.
  if (texto == QStringLiteral("000000000000")) return Mensagens::kReciboInvalido;
  return 0;
}

QString TNumeroRecibo::RetiraFormatacao(QString& texto) { return TNi::RetiraFormatacao(texto); }

QString TNumeroRecibo::FormataRecibo(const QString& texto) {
  if (texto.size() != 12) return texto;
  // For example, 123456789012 becomes 12.34.56.78.90-12.
  return texto.left(2) + u'.' + texto.mid(2, 2) + u'.' + texto.mid(4, 2) + u'.' + texto.mid(6, 2) + u'.' +
         texto.mid(8, 2) + u'-' + texto.mid(10);
}
