#pragma once

#include <QProcessEnvironment>
#include <QString>

#include "suporte/CaminhosConstrucao.h"

// The program as built, driven through its windows by a library preloaded into it.
namespace programa_construido {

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
