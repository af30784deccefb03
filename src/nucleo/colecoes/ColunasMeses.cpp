/*
 * Builds a monthly column name, e.g. series "VALOR" with month 12 gives "VALOR_13".
 */
#include "nucleo/colecoes/ColunasMeses.h"

QString ColunaMes(const QString& serie, int mes) {
  return serie + u'_' + QLatin1String(kSufixosMeses[size_t(mes)]);
}
