#pragma once

#include <QString>

#include <functional>

class PastaSegura;

// What the program tells as done is on the disk first: every synchronisation of a file or a
// folder, every file put in another's place, and every removal of the record of an unfinished
// operation (an import's mark, a copy kept aside) goes through here, so that one observer sees them
// in the order they happened. Every name is reached from its folder's descriptor (PastaSegura),
// never through a link. Nothing here throws, and nothing waits on a pipe.
namespace Durabilidade {

enum class Evento { ArquivoSincronizado, PastaSincronizada, MarcaRemovida, ArquivoSubstituido, ArquivoRenomeado };

// The file's data and its size on the disk (what any process wrote to it, through the engine
// too). The file is opened without following a link. False, with the system's reason in Portuguese,
// when it could not be.
bool SincronizaArquivo(const QString& caminho, QString* motivo = nullptr);
// The folder's entries (a file made, renamed or removed in it) on the disk.
bool SincronizaPasta(const QString& pasta, QString* motivo = nullptr);
bool SincronizaPasta(const PastaSegura& pasta, QString* motivo = nullptr);
// The record of an unfinished operation removed, then its folder synchronised: the removal is
// told only once it holds after a power cut. A file already gone counts as removed.
bool RemoveMarca(const QString& caminho, QString* motivo = nullptr);
bool RemoveMarca(const PastaSegura& pasta, const QString& nome, QString* motivo = nullptr);

// The one rule of a replacement: `origem` in the place of `destino` by one rename, so that after a
// power cut the name holds either the old file whole or the new one whole. The new file's data go
// to the disk first, then the rename (a link under the name is replaced, never followed; a folder,
// a pipe or a device there is refused before anything changes), then the folder of `destino`. False,
// with the reason, when the data could not reach the disk or the rename failed: nothing was
// replaced. Once renamed the file is in place and the answer is true: a folder the system cannot
// synchronise (some disks refuse it) goes to the process's log.
bool Substitui(const QString& origem, const QString& destino, QString* motivo = nullptr);
// The same from folders already open. `arquivo`: the new file, open (it must still be the one under
// `nome`). `sincronizaPasta` false: the folder is left to the system (a file nobody waits for).
bool Substitui(int arquivo, const PastaSegura& de, const QString& nome, const PastaSegura& para, const QString& novo,
               QString* motivo = nullptr, bool sincronizaPasta = true);

// A file given another name by one rename where it replaces nothing (the caller looked: nothing
// stands under `novo`), then the folder of `novo`, so that the name it was given holds after a power
// cut: a file set aside, or taking the name its contents call for. False, with the system's reason,
// when the rename failed: nothing changed. Once renamed the answer is true: a folder the system cannot
// synchronise goes to the process's log.
bool Renomeia(const PastaSegura& de, const QString& nome, const PastaSegura& para, const QString& novo,
              QString* motivo = nullptr);
bool Renomeia(const QString& origem, const QString& destino, QString* motivo = nullptr);

// Sees each event as it happens (the tests record them); an empty one stops it.
using Observador = std::function<void(Evento, const QString& caminho)>;
void DefineObservador(Observador observador);

}  // namespace Durabilidade
