#pragma once

#include <QString>
#include <QStringList>

#include "nucleo/colecoes/ImportacaoInacabada.h"

// While it lives, what the program would tell of a declaration put back before its use is kept
// (the test mains install the put-back as the program does, its notices to the log).
class ReposicaoInstalada {
 public:
  ReposicaoInstalada() {
    ImportacaoInacabada::Instala([this](const QString& aviso) { m_avisos << aviso; });
  }
  ~ReposicaoInstalada() { ImportacaoInacabada::Instala({}); }
  ReposicaoInstalada(const ReposicaoInstalada&) = delete;
  ReposicaoInstalada& operator=(const ReposicaoInstalada&) = delete;
  QString Avisos() const { return m_avisos.join(u'\n'); }

 private:
  QStringList m_avisos;
};
