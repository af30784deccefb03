#pragma once

#include <QString>

#include <memory>

#include <sys/types.h>

#include "plataforma/sistema/NaPasta.h"

class QFile;

// The files the program makes for itself in folders that other users may write too (DADOS, its
// TEMP and ErroImp, the program folder): any of them may have put a link, a folder, a pipe or
// another name of some file of theirs under the name the program uses, to make it change that
// file. They are opened here: never through a link, and only when what stands under the name is a
// plain file with no other name. What stands in the way is answered in words for the user: what
// it is (lower case, no final stop, to follow a colon, as ErroSistema's reasons) and what to do.
// Nothing here throws.
namespace AberturaSegura {

// The opening and its parts, as the acts on a folder's names give them.
using NaPasta::Abertura;
using NaPasta::CopiaFalha;
using NaPasta::Criacao;
using NaPasta::DefineModo;
using NaPasta::Descritor;
using NaPasta::Falha;
using NaPasta::RecusaPasta;

// Every name is reached from its folder's descriptor (PastaSegura): below the program folder one
// folder at a time, never through a link, so that a link planted as a folder leads nowhere else.

// Opens the plain file under the name: `acesso` is O_RDONLY, O_WRONLY or O_RDWR (never with
// O_TRUNC: a file is emptied only once it is known to be the right one). A new file is asked of the
// system with `modo` (the umask applies).
Abertura Abre(const QString& caminho, int acesso, Criacao criacao = Criacao::Nunca, mode_t modo = 0666);

// A file the program only reads and that is not its own (a declaration's database it copies):
// opened never through a link, and never a folder, a pipe or a device; another name of the same
// file does no harm, for nothing is written into it.
Abertura AbreLeitura(const QString& caminho);

// A file the program wrote for itself, read back (a findings log, a list it keeps): the plain file
// of one name under the name, as Abre, handed over as a QFile open for reading. Nothing, with the
// reason to follow a colon in `erro`, when it could not be.
std::unique_ptr<QFile> AbreProprio(const QString& caminho, QString* erro);

// A file the program writes anew each time (a log), opened for writing, empty. Its own plain file
// is emptied; a link, another name of a file or another user's file under the name is removed
// first when the folder lets this user (the link, not what it points at), and said in
// `substituido`; another user's plain file that the folder keeps is written over when it lets
// this user. A folder, a pipe or a device is refused, never removed.
Abertura Recria(const QString& caminho, mode_t modo = 0666);

// What stands under the name when it is not a plain file of one name (the refusal, with the
// reason); nothing opened. An empty name, or nothing there, is no refusal.
Abertura Confere(const QString& caminho);

// The same for a file of this user's own that the user may not even open (its permissions taken
// away): the file under the name is taken as it is, never through a link, and checked as above
// before its permissions change.
bool DefineModoSemAbrir(const QString& caminho, mode_t modo);

// Who owns what stands under the name (a link itself, not what it points at), by name (by number
// when the system has none for it); empty when nothing is there.
QString Dono(const QString& caminho);

}  // namespace AberturaSegura
