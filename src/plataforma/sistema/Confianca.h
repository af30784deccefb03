#pragma once

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Whose a name may be. The program folder, DADOS, TEMP, ErroImp and CopSeg may be shared by every
// user of the computer, and any of them may put a file of theirs under a name the program uses. So
// the program acts on a record of its own (a mark, a copy kept aside, a plan, a rename's record) only
// when the user running it owns it; a database it attaches is the user's or the install's (root's or
// the owner of the folder it lies in); code and what names code come only from where no other user
// can write. Nothing here throws.
namespace Confianca {

// The user the program runs as.
uid_t Usuario();
// By name; by number when the system has none for it.
QString NomeUsuario(uid_t uid);

// The user's own.
bool DoUsuario(const struct stat& info);
// The user's own, and no one else may change it (a record left in a shared folder, read back).
bool SoDoUsuario(const struct stat& info);
// The install's: root's, or the owner's of the folder it lies in (who laid the program out).
bool DaInstalacao(const struct stat& info, const struct stat& pasta);

// Users other than its owner may make or remove names in it: it may be written by the others, or by
// its group when that group is not its owner's alone (a group of the owner's name that lists nobody
// else).
bool OutrosGravam(const struct stat& pasta);
// Others may write in it and no sticky bit keeps them off the names they did not make: any name in it
// may be swapped between two looks.
bool Desprotegida(const struct stat& pasta);

// Why the code (a library) or the settings that name code at `caminho` may not be trusted, a sentence
// for the user; empty when they may: the file and every folder above it belong to root or the user,
// and no one else may change them (a folder others may write in counts only with the sticky bit,
// which keeps them off a name they did not make; the file itself may be written by no one else). The
// path is taken as it is written, every link on it looked at as what it is.
QString RecusaCodigo(const QString& caminho);

}  // namespace Confianca
