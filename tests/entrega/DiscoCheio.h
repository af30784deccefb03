#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "entrega/IDestinoBytes.h"

// The declaration file's own destination on a disk that takes nothing (/dev/full): its failures
// carry the reason the system really gives.
namespace disco_cheio {

// Why a test cannot run here; empty when it can.
inline QString Falta() {
  return QFileInfo::exists(QStringLiteral("/dev/full")) ? QString() : QStringLiteral("no /dev/full on this system");
}

class Destino : public IDestinoBytes {
 public:
  Destino() : m_destino(m_cheio) { m_cheio.open(QIODevice::WriteOnly | QIODevice::Append); }
  bool Grava(const char* dados, qint64 tamanho) override { return m_destino.Grava(dados, tamanho); }
  bool Conclui() override { return m_destino.Conclui(); }
  QString Erro() const override { return m_destino.Erro(); }

 private:
  QFile m_cheio{QStringLiteral("/dev/full")};
  DestinoArquivo m_destino;
};

}  // namespace disco_cheio
