#pragma once

#include <QProcessEnvironment>
#include <QString>

// The database engine searches for its ICU through hundreds of library names that are not there,
// which costs about a second at each start of a process with the engine. The program, its commands
// and its tests carry the code that answers those names at once in their own file
// (plataforma/carga/BuscaIcuCurta.cpp). The engine's own tools (gfix, gbak) are processes of their
// own: they are given the same code as a library of the install, which lies beside the program.
namespace BuscaIcu {

// The library beside the running program, as bibliotecaEm gives it for the program's folder.
QString biblioteca();
// The library in `pasta`, when Confianca::RecusaCodigo accepts it (it runs as the user in every tool
// given it); empty otherwise: the tools then run without it, only slower.
QString bibliotecaEm(const QString& pasta);

// Puts the library first among those `ambiente` has a program load before its own, when there is
// one (and its path has no blank or colon, which that list cannot hold).
void aplica(QProcessEnvironment& ambiente);

}  // namespace BuscaIcu
