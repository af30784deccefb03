#pragma once

#include <QString>

#include <functional>

// What the program tells as done is on the disk first: every synchronisation of a file or a
// folder, and every removal of the record of an unfinished operation (an import's mark, a copy
// kept aside), goes through here, so that one observer sees them in the order they happened.
// Nothing here throws.
namespace Durabilidade {

enum class Evento { ArquivoSincronizado, PastaSincronizada, MarcaRemovida };

// The file's data and its size on the disk (what any process wrote to it, through the engine
// too). The file is opened without following a link. False, with the system's reason in Portuguese,
// when it could not be.
bool SincronizaArquivo(const QString& caminho, QString* motivo = nullptr);
// The folder's entries (a file made, renamed or removed in it) on the disk.
bool SincronizaPasta(const QString& pasta, QString* motivo = nullptr);
// The record of an unfinished operation removed, then its folder synchronised: the removal is
// told only once it holds after a power cut. A file already gone counts as removed.
bool RemoveMarca(const QString& caminho, QString* motivo = nullptr);

// Sees each event as it happens (the tests record them); an empty one stops it.
using Observador = std::function<void(Evento, const QString& caminho)>;
void DefineObservador(Observador observador);

}  // namespace Durabilidade
