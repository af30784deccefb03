#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "plataforma/sistema/Pastas.h"

// What a power cut leaves of a new declaration an import was storing: its index row as the import
// committed it, its mark, and its database as the engine was writing it with asynchronous writes,
// the header page whole and every page after it never written whole. Nothing may hold the database.
inline void CortaImportacaoNova(const QString& chaveBanco) {
  QFile banco(Pastas::dados() + QStringLiteral("/TOLV2014") + chaveBanco + QStringLiteral(".FDB"));
  ASSERT_TRUE(banco.open(QIODevice::ReadWrite)) << banco.fileName().toStdString();
  const QByteArray cabecalho = banco.read(64);
  uint16_t pagina = 0;
  std::memcpy(&pagina, cabecalho.constData() + 16, 2);  // the header page's page size
  ASSERT_GE(pagina, 1024);
  const qint64 resto = banco.size() - pagina;
  ASSERT_TRUE(banco.seek(pagina));
  ASSERT_EQ(banco.write(QByteArray(resto, '\xa5')), resto);
  banco.close();
  QFile marca(ImportacaoInacabada::CaminhoMarca(chaveBanco));
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly | QIODevice::Truncate));
  marca.write(chaveBanco.toLatin1() + "\n");
  marca.close();
  marca.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                       QFile::ReadOther | QFile::WriteOther);
}
