#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include "suporte/Imutavel.h"

// The ways the folder of the run's files (DADOS/TEMP) can refuse them, for the command and the
// wizard alike, with what each says: "@" stands for the folder.
namespace pastas_inutilizaveis {

struct Caso {
  const char* nome;
  // Makes the folder unusable; the reason to skip when this system cannot.
  QString (*prepara)(const QString& pasta);
  const char* comando;
  const char* assistente;
};
inline void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

inline QString PastaImutavel(const QString& pasta) {
  EXPECT_TRUE(QDir(pasta).removeRecursively());
  EXPECT_TRUE(QDir().mkpath(pasta));
  if (!Imutavel(pasta, true)) return QStringLiteral("this file system or process cannot make a folder immutable");
  return {};
}

inline QString ArquivoNoLugar(const QString& pasta) {
  EXPECT_TRUE(QDir(pasta).removeRecursively());
  QFile f(pasta);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  return {};
}

inline QString LogComoPasta(const QString& pasta) {
  QFile::remove(pasta + QStringLiteral("/dec.log"));
  EXPECT_TRUE(QDir().mkpath(pasta + QStringLiteral("/dec.log/ocupado")));
  return {};
}

inline const Caso kCasos[] = {
    {"FolderThatTakesNoFile", PastaImutavel, "não foi possível criar @/importacao.lck",
     "Não foi possível criar o arquivo @/dec.log: "},
    {"FileInItsPlace", ArquivoNoLugar, "não foi possível criar @: existe um arquivo com esse nome",
     "Não foi possível criar a pasta @: existe um arquivo com esse nome."},
    {"LogIsAFolder", LogComoPasta, "Não foi possível criar o arquivo @/dec.log: existe uma pasta com esse nome.",
     "Não foi possível criar o arquivo @/dec.log: existe uma pasta com esse nome."},
};

inline QString Texto(const char* modelo, const QString& pasta) {
  return QString::fromUtf8(modelo).replace(u'@', pasta);
}

// The folder takes files again; the rest goes with the program folder.
inline void Desfaz(const QString& pasta) {
  if (QFileInfo(pasta).isDir() && !QFileInfo(pasta).isSymLink()) Imutavel(pasta, false);
}

}  // namespace pastas_inutilizaveis
