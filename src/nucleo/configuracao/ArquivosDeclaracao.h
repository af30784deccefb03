#pragma once

#include <QString>
#include <QStringList>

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
// use or a failed rename raises EColecaoError kArquivoEmUso.
QString PoeDeLado(const QString& arquivo);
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
// Makes DADOS/<novo> a second name of the regular file DADOS/<arquivo>, on the disk before it
// answers. False, with the system's reason, when it could not be made (nothing was).
bool Liga(const QString& arquivo, const QString& novo, QString* motivo = nullptr);
// Removes the name DADOS/<arquivo> and puts that on the disk; the file stays under its other
// names. A name already gone counts as removed. False, with the system's reason, when it stays.
bool RemoveNome(const QString& arquivo, QString* motivo = nullptr);

}  // namespace ArquivosDeclaracao
