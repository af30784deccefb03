/*
 * Sends declaration bytes to an open file and keeps the errno of the call that failed, for Erro's
 * text.
 */
#include "entrega/IDestinoBytes.h"

#include <QFileDevice>

#include <cerrno>

#include "plataforma/sistema/ErroSistema.h"

bool DestinoArquivo::Grava(const char* dados, qint64 tamanho) {
  // A write may take only part of the data, so the loop moves on until the whole is written.
  while (tamanho > 0) {
    errno = 0;
    const qint64 n = m_arquivo.write(dados, tamanho);
    if (n <= 0) {
      m_codigo = errno;
      return false;
    }
    dados += n;
    tamanho -= n;
  }
  return true;
}

bool DestinoArquivo::Conclui() {
  errno = 0;
  if (m_arquivo.flush() && m_arquivo.error() == QFileDevice::NoError) return true;
  m_codigo = errno;
  return false;
}

QString DestinoArquivo::Erro() const { return ErroSistema::MotivoArquivo(m_arquivo, m_codigo); }
