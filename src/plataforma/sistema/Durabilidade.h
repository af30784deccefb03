#pragma once

#include <QString>

#include <functional>

// What the program tells as done is on the disk first: every synchronisation of a file or a
// folder, and every removal of the record of an unfinished operation (an import's mark, a copy
// kept aside), goes through here, so that one observer sees them in the order they happened.
// Nothing here throws.
namespace Durabilidade {

enum class Evento { ArquivoSincronizado, PastaSincronizada, MarcaRemovida, ArquivoSubstituido };

// The file's data and its size on the disk (what any process wrote to it, through the engine
// too). The file is opened without following a link. False, with the system's reason in Portuguese,
// when it could not be.
bool SincronizaArquivo(const QString& caminho, QString* motivo = nullptr);
// The folder's entries (a file made, renamed or removed in it) on the disk.
bool SincronizaPasta(const QString& pasta, QString* motivo = nullptr);
// The record of an unfinished operation removed, then its folder synchronised: the removal is
// told only once it holds after a power cut. A file already gone counts as removed.
bool RemoveMarca(const QString& caminho, QString* motivo = nullptr);
// `origem` in the place of `destino` by one rename: its data on the disk first, then the rename,
// then the folder of `destino`, so that after a power cut the name holds either the old file whole
// or the new one whole. False, with the reason, when the data could not be synchronised or the
// rename failed (nothing was replaced); a folder that cannot be synchronised afterwards only goes
// to the process's log, the file being in place.
bool Substitui(const QString& origem, const QString& destino, QString* motivo = nullptr);

// Sees each event as it happens (the tests record them); an empty one stops it.
using Observador = std::function<void(Evento, const QString& caminho)>;
void DefineObservador(Observador observador);

}  // namespace Durabilidade
