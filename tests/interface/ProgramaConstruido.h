#pragma once

#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include "suporte/CaminhosConstrucao.h"

// The program as built, run by a test from a program folder of the test's own.
namespace programa_construido {

// The program copied into `pasta`, whose DADOS it then takes for its own: its path there, empty
// when it could not be copied.
inline QString Copia(const QString& pasta) {
  const QString programa = pasta + QStringLiteral("/tolv2014");
  if (!QFile::copy(CaminhoConstrucao(TOLV_PROGRAMA), programa)) return {};
  QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return programa;
}

// The environment it starts with: this process's, offscreen, with the date format it requires and
// its single-instance lock in `execucao`, apart from any copy the user runs.
inline QProcessEnvironment Ambiente(const QString& execucao) {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ambiente.remove(QStringLiteral("LC_ALL"));
  ambiente.insert(QStringLiteral("LC_TIME"), QStringLiteral("pt_BR.UTF-8"));
  ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
  return ambiente;
}

}  // namespace programa_construido
