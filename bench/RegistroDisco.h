#pragma once

// TOLV_REGISTRA_DISCO: the commands print each file or folder put on the disk, each file put in
// another's place and each record of unfinished work removed, as it happens
// ("disco: arquivo|pasta|substituido|removido PATH"), so that a test or the power-cut script sees
// their order beside what the command tells.

#include <QString>
#include <QtGlobal>

#include <cstdio>

#include "plataforma/sistema/Durabilidade.h"

namespace bancada {

inline void RegistraDiscoSePedido() {
  if (!qEnvironmentVariableIsSet("TOLV_REGISTRA_DISCO")) return;
  Durabilidade::DefineObservador([](Durabilidade::Evento evento, const QString& caminho) {
    const char* nome = "arquivo";
    switch (evento) {
      case Durabilidade::Evento::ArquivoSincronizado: break;
      case Durabilidade::Evento::PastaSincronizada: nome = "pasta"; break;
      case Durabilidade::Evento::MarcaRemovida: nome = "removido"; break;
      case Durabilidade::Evento::ArquivoSubstituido: nome = "substituido"; break;
      case Durabilidade::Evento::ArquivoRenomeado: nome = "renomeado"; break;
    }
    std::printf("disco: %s %s\n", nome, qPrintable(caminho));
    std::fflush(stdout);
  });
}

}  // namespace bancada
