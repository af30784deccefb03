#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "ImportacaoTeste.h"

// The findings log on a disk that does not take it whole, for the command and the wizard alike:
// full from its first byte, full midway through the analysis's findings, or full once the storing
// pass has a finding of its own. The log is always a plain file (never a device the test points it
// at): the disk's room is the log's own (TOLV_ESPACO_LOG, LogAchados::DefineEspacoLivre).
namespace logs_cheios {

struct Caso {
  const char* nome;
  qint64 espaco;  // the room the disk leaves the log
  bool noArmazenamento;
};
inline void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

inline const Caso kCasos[] = {
    {"FullFromTheStart", 0, false},
    {"FillsMidway", 150, false},
    {"FullInTheStoringPass", 0, true},
};

// A small declaration with a few findings: of the analysis, or, for the storing pass, only a
// complementary text of a beneficiary the declaration does not hold, which only that pass learns.
inline QStringList Declaracao(const Caso& c) {
  using namespace importacao_teste;
  QStringList corpo = Beneficiarios(3);
  if (c.noArmazenamento)
    corpo << QStringLiteral("INF|98765432100|SEM LINHA|");
  else
    corpo << QStringLiteral("BPFDEC|12345678909|MARIA D'AVILA||") << Mensal(QStringLiteral("RTRT"), {QStringLiteral("12A")});
  return importacao_teste::Declaracao(corpo);
}

inline QString Falha(const QString& log) {
  return QStringLiteral("Não foi possível gravar o arquivo %1: não há espaço livre no disco.").arg(log);
}

// What the run says of itself: the log's failure, inside the storing pass's when that pass met it.
inline QString FalhaDaExecucao(const Caso& c, const QString& log) {
  return c.noArmazenamento ? QStringLiteral("A importação não pôde ser concluída: ") + Falha(log) : Falha(log);
}

// Only a link goes, never what it points at.
inline void Desfaz(const QString& log) {
  if (QFileInfo(log).isSymLink()) QFile::remove(log);
}

}  // namespace logs_cheios
