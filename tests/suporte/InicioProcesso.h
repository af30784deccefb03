#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

#include "plataforma/sistema/CaminhosQt.h"
#include "plataforma/sistema/PastaTravasMotor.h"

// What the commands, the benchmarks and the test programs do first, as the program does (after the
// decision on the interrupted commits, before the application object): Qt's configuration and
// plug-ins from the system's folders alone, and the engine's lock folder the user's own. Without
// one the process ends at once, with the reason, in status 2.
inline void PreparaProcesso() {
  CaminhosQt::Fixa();
  if (const QString recusa = PastaTravasMotor::Define(); !recusa.isEmpty()) {
    std::fprintf(stderr, "%s\n", recusa.toLocal8Bit().constData());
    std::exit(2);
  }
}
