#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The declarations' database files in the data folder DADOS.
namespace ArquivosDeclaracao {

// Whether a file name has the form of a declaration's database: "TOLV2014", at least fifteen
// characters, ".FDB", in any letter case; never the index (Tolv.FDB) or the template
// (TOLV2014PD.FDB).
bool EhBancoDeclaracao(const QString& nome);
// The declaration databases of the data folder, in name order.
QStringList Lista();
// Moves DADOS/<arquivo> aside, inside DADOS, under a name that no declaration database takes,
// and answers that name; empty when there was no file. The file must not be attached: a file in
// use raises EColecaoError kArquivoEmUso, and so does a failed rename, unless `motivo` is given:
// it then takes the system's reason, and the answer is empty.
QString PoeDeLado(const QString& arquivo, QString* motivo = nullptr);
// Deletes the file, checked: false when it is still there.
bool Exclui(const QString& caminho);

// A declaration's file may have a second name in DADOS while its number changes: the new name made
// beside the old one (a hard link: one database, which the engine knows by its file), until the
// index has decided which of the two it lists.
//
// Whether DADOS/<a> and DADOS/<b> are the same regular file (never through a symbolic link).
bool MesmoArquivo(const QString& a, const QString& b);
// The other declaration-database names of DADOS that are DADOS/<arquivo> itself; none when the
// file has no other name.
QStringList OutrosNomes(const QString& arquivo);
// Whether `outro`, a second name of the file `nome` in the folder `pasta`, is the one a number change
// gives it: both in DADOS, both named as a declaration of one declarant's kind, root and year. The
// database may then be attached under either (ConferenciaBanco refuses any other second name: one
// the program did not make may be another user's way to the file).
bool ParDaTroca(const QString& pasta, const QString& nome, const QString& outro);
// Makes DADOS/<novo> a second name of the regular file DADOS/<arquivo>, on the disk before it
// answers. False, with the system's reason, when it could not be made (nothing was).
bool Liga(const QString& arquivo, const QString& novo, QString* motivo = nullptr);
// Removes the name DADOS/<arquivo> and puts that on the disk; the file stays under its other
// names. A name already gone counts as removed. False, with the system's reason, when it stays.
bool RemoveNome(const QString& arquivo, QString* motivo = nullptr);

// Where the disk cannot give a file two names, the new name is given by a rename, recorded first in
// DADOS/<anterior>.renomeando (which holds the new name), so that a stop at any moment is settled
// once the index has decided which of the two names it lists.
struct Troca {
  QString anterior;
  QString novo;
};
// The record of the change made and on the disk, before anything is renamed. False, with the reason
// (what stands under the record's name, or the system's refusal), when it is not.
bool RegistraTroca(const Troca& troca, QString* motivo = nullptr);
// DADOS/<de> renamed to DADOS/<para>, on the disk before it answers. False, with the system's reason,
// when it was not.
bool MudaNome(const QString& de, const QString& para, QString* motivo = nullptr);
// The changes recorded in DADOS: the one of `arquivo` as the name it had, or every one when empty. A
// record counts only when it is the user's own: another user's file under a record's name is left as
// it is. One of the user's that does not hold a new name of the same declarant and year (cut short
// before any rename) stands for nothing to do and goes. A record is made only where no other user's
// file stands under its name.
std::vector<Troca> TrocasRegistradas(const QString& arquivo = {});
// Another user's files under the name of a change's record in DADOS, by path: never followed nor
// removed, for the start to tell.
QStringList TrocasAlheias();
// Settles a recorded change by the name the index lists (one of its two names; empty when it lists
// neither): the file takes that name when it is under the other one alone, and the record goes.
// False, with the reason, when the record stays.
bool ConcluiTroca(const Troca& troca, const QString& listado, QString* motivo = nullptr);

}  // namespace ArquivosDeclaracao
