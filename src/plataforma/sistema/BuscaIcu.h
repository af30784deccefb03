#pragma once

#include <QProcessEnvironment>
#include <QString>

// The database engine searches for its ICU through hundreds of library names that are not there,
// which costs about a second at each start of a process with the engine. The program, its commands
// and its tests link a library that answers those names at once (plataforma/carga/BuscaIcuCurta.cpp).
// The engine's own tools (gfix, gbak) are processes of their own, which are given it too.
namespace BuscaIcu {

// The library's file as this process loaded it; empty when it is not loaded.
QString biblioteca();

// Puts the library first among those `ambiente` has a program load before its own, when this
// process holds it (and its path has no blank or colon, which that list cannot hold).
void aplica(QProcessEnvironment& ambiente);

}  // namespace BuscaIcu
