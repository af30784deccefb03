#pragma once

// A process that stores a declaration's header, stopped by a kill between the two phases of its
// commit, and what it leaves in limbo. For the test programs that the build gives the save's
// program (TOLV_GRAVA_CABECALHO).

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include "plataforma/bd/Conexao.h"
#include "suporte/CaminhosConstrucao.h"

namespace gravacao_interrompida {

// Starts the program in `p` and reads what it prints until "pausa" (within a time limit); what it
// printed. A program that ends, or stays silent, before its pause fails the test.
inline QByteArray AtePausa(QProcess& p, const QString& programa, const QStringList& argumentos,
                           const QProcessEnvironment& ambiente) {
  p.setProcessEnvironment(ambiente);
  p.start(programa, argumentos);
  QByteArray saida;
  if (!p.waitForStarted(5000)) {
    ADD_FAILURE() << "the child did not start: " << programa.toStdString();
    return saida;
  }
  QElapsedTimer relogio;
  relogio.start();
  while (!saida.contains("pausa\n") && p.state() == QProcess::Running && relogio.elapsed() < 30000) {
    p.waitForReadyRead(200);
    saida += p.readAllStandardOutput();
  }
  EXPECT_TRUE(saida.contains("pausa\n")) << saida.toStdString() << p.readAllStandardError().toStdString();
  return saida;
}

// Runs the program until it prints "pausa", then kills it (SIGKILL); what it printed. A program
// that ends before its pause fails the test.
inline QByteArray MataNaPausa(const QString& programa, const QStringList& argumentos,
                              const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  const QByteArray saida = AtePausa(p, programa, argumentos, ambiente);
  p.kill();
  EXPECT_TRUE(p.waitForFinished(10000));
  return saida + p.readAllStandardOutput() + p.readAllStandardError();
}

// The header of the declaration of `ni` and `ano` saved with the declarant's name `nome` (and the
// number `novoNi`, as the head-office change gives it) by the header page's save, in a process
// killed at `momento` ("nome": the file has the new number's name beside its own; "preparada": the
// declaration's side prepared; "indice": the index's side committed).
inline QByteArray GravaCabecalhoMorto(const QString& pasta, const QString& ni, const QString& ano, const QString& nome,
                                      const char* momento, const QString& novoNi = {}) {
  QStringList argumentos = {pasta, ni, ano, nome, QString::fromLatin1(momento)};
  if (!novoNi.isEmpty()) argumentos << novoNi;
  return MataNaPausa(CaminhoConstrucao(TOLV_GRAVA_CABECALHO), argumentos);
}

// The numbers of the transactions in limbo of a database file no process holds, left as they are.
inline QStringList EmLimbo(const QString& arquivo) {
  QStringList numeros;
  for (const int64_t numero : bd::Conexao::transacoesEmLimbo(arquivo)) numeros << QString::number(numero);
  return numeros;
}

}  // namespace gravacao_interrompida
