#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

#include "nucleo/colecoes/TColecao.h"
#include "suporte/CaminhosConstrucao.h"

namespace importacao_teste {

struct ResultadoComando {
  int status = -1;  // -1: it did not end by itself
  QString saida;
  QString erro;
};
// The import command on `arquivo` and the program folder `pasta`, this process's connections let
// go first; `noFilho` runs in the child before the command.
inline ResultadoComando RodaComandoImportacao(const QString& arquivo, const QString& pasta,
                                              const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
                                              const std::function<void()>& noFilho = {}) {
  TColecao::FechaConexoes();
  QProcess p;
  p.setProcessEnvironment(ambiente);
  if (noFilho) p.setChildProcessModifier(noFilho);
  p.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {arquivo, pasta});
  EXPECT_TRUE(p.waitForFinished(30000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace importacao_teste
