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

// The environment driven through the windows (tests/suporte/CondutorPrograma.cpp): `arquivo`
// imported through the initial dialog and the import wizard, `sinal` written once the wizard stores.
inline void Conduzido(QProcessEnvironment& ambiente, const QString& arquivo, const QString& sinal) {
  const QString preload = ambiente.value(QStringLiteral("LD_PRELOAD"));
  const QString condutor = CaminhoConstrucao(TOLV_CONDUTOR_PROGRAMA);
  ambiente.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? condutor : condutor + u':' + preload);
  // A sanitised program would refuse a library loaded before its runtime.
  const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
  ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                  (asan.isEmpty() ? asan : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
  ambiente.insert(QStringLiteral("TOLV_CONDUTOR_ARQUIVO"), arquivo);
  ambiente.insert(QStringLiteral("TOLV_CONDUTOR_SINAL"), sinal);
}

}  // namespace programa_construido
