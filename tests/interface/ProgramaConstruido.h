#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>

#include "suporte/CaminhosConstrucao.h"
#include "suporte/PastaProgramaTemp.h"

// The program as built, run by a test from a program folder of the test's own.
namespace programa_construido {

// The program copied into `pasta`, whose DADOS it then takes for its own, with the library of the
// install that its engine's tools are given: its path there, empty when it could not be copied.
inline QString Copia(const QString& pasta) {
  const QString programa = pasta + QStringLiteral("/tolv2014");
  if (!QFile::copy(CaminhoConstrucao(TOLV_PROGRAMA), programa)) return {};
  QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString biblioteca = QFileInfo(CaminhoConstrucao(TOLV_PROGRAMA)).path() + QStringLiteral("/libtolv_busca_icu.so");
  if (!QFile::copy(biblioteca, pasta + QStringLiteral("/libtolv_busca_icu.so"))) return {};
  return programa;
}

// The same, with the shipped databases in `dados` as plain copies of the user's alone (an attachment
// of this process could still hold a prepared one when the program starts).
inline QString CopiaComBancos(const QString& pasta, const QString& dados) {
  for (const char* banco : {"Tolv.FDB", "TOLV2014PD.FDB"}) {
    const QString nome = QString::fromLatin1(banco);
    if (!QFile::copy(PastaProgramaTemp::bancosConstruidos() + u'/' + nome, dados + u'/' + nome)) return {};
    QFile::setPermissions(dados + u'/' + nome, QFile::ReadOwner | QFile::WriteOwner);
  }
  return Copia(pasta);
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
