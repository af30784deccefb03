/*
 * Stores a receipt number without blanks or formatting. A nonzero validation code clears it and is
 * raised with the text as typed.
 */
#include "nucleo/valores/TNrRecibo.h"

#include "nucleo/mensagens/ETolvError.h"
#include "nucleo/valores/NumeroRecibo.h"

void TNrRecibo::SetValor(const QString& texto) {
  QString digitos = texto.trimmed();
  TNumeroRecibo::RetiraFormatacao(digitos);
  m_texto = digitos;
  if (!digitos.isEmpty()) {
    if (const int codigo = TNumeroRecibo::ValidaRecibo(digitos)) {
      m_texto.clear();
      throw ETolvError(uint16_t(codigo), texto);
    }
  }
  NotificaAlteracao();
}
