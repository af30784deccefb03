/*
 * Every change, trimmed or cleared, goes through Armazena, which stores the text and then
 * notifies.
 */
#include "nucleo/valores/Texto.h"

#include "nucleo/valores/UtilTexto.h"

void TTexto::Armazena(const QString& texto) {
  m_texto = texto;
  NotificaAlteracao();
}

void TTexto::SetValor(const QString& texto) { Armazena(Apara(texto)); }

void TTexto::Limpar() { Armazena(QString()); }
