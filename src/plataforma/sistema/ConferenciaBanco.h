#pragma once

#include <QString>

#include <functional>

#include <sys/stat.h>

#include "plataforma/sistema/AberturaSegura.h"

// A database file below the program folder, checked right before the engine attaches it, a service
// of the engine or a tool opens it, or the program copies it. The engine opens a database by its
// path and follows whatever stands there; in a folder every user may write, another user could have
// put a link to a private file of the user's, a pipe, or a file of their own under the name. So the
// name is looked at from its folder's descriptor (PastaSegura: from the program folder down, never
// through a link) and taken only as a plain file of one name that belongs to the user or to the
// install (Confianca::DaInstalacao: root, or the owner of the folder it lies in). A database outside
// the program folder is one the user chose: it is taken as it is. Nothing here waits on a pipe, and
// nothing throws.
namespace ConferenciaBanco {

// Why the database at `caminho` may not be used: the refusal (`recusado`, with what stands there,
// whose it is and what to do; never the advice to delete a database), or the system's failure (a
// name that is not there: ENOENT). Nothing when it may, or when it lies outside the program folder.
AberturaSegura::Abertura Confere(const QString& caminho);

// The same check, and the file opened for reading from the folder's descriptor, the very file that
// was checked (the source of a copy, a header read). Outside the program folder the path is opened
// as given, but only a plain file: never a pipe or a device.
AberturaSegura::Abertura AbreLeitura(const QString& caminho);

// A second name that the program gives a database on purpose for a moment (a number change names
// the declaration's file anew beside the old name until the index decides): `aceita` says whether
// the name `outro`, found in the same folder `pasta` as the same file, is such a partner of `nome`.
// Unset, a database with a second name is refused.
using SegundoNome = std::function<bool(const QString& pasta, const QString& nome, const QString& outro)>;
void DefineSegundoNome(SegundoNome aceita);

// What stands under a name, with its owner when not the user, for a list the user reads ("um link
// simbólico (atalho) criado pelo usuário X", "um arquivo do usuário X", ...).
QString Descricao(const struct stat& info);

}  // namespace ConferenciaBanco
