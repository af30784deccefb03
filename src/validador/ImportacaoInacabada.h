#pragma once

#include <QString>
#include <QStringList>

// The mark of a declaration that an import is creating: a small file beside its database in DADOS,
// on the disk before the import stores anything and removed once the storing pass is complete. A
// mark found later means the process died in between: the declaration is incomplete and goes, its
// index row and its database with it. The process that marks keeps its mark locked until it
// removes it, so that a recovery run meanwhile (another process, or this one) leaves a live import
// alone. Nothing here throws.
namespace ImportacaoInacabada {

// DADOS/TOLV2014<key>.FDB.importando, the key being the declarant's number and the year.
QString CaminhoMarca(const QString& chaveBanco);
// Written, flushed to the disk and held locked by this process; readable and writable by every
// user, so that a recovery run by another one can tell whether it is held. False (with the reason)
// when it could not be, or when another import of the declaration holds it.
bool Marca(const QString& chaveBanco, QString& erro);
// Removed and let go; false when a mark is left behind (the reason in `erro`).
bool Desmarca(const QString& chaveBanco, QString& erro);
bool Marcada(const QString& chaveBanco);
// An import that is alive holds the mark (this process's own included); a mark this user cannot
// open is taken as held.
bool EmUso(const QString& chaveBanco);
// The keys of the marks in DADOS, in name order.
QStringList Marcas();

// Removes a declaration from the index and its database file; the reason when it could not.
QString ExcluiDeclaracao(const QString& chaveBanco);

// Every declaration left marked by an import that is no longer alive removed, with its mark, and
// every declaration such an import was storing into put back as it was before
// (DeclaracaoGuardada): what the program says about them at its start (empty when there was none).
// A mark this user cannot open is left with its declaration, and told.
QString Recupera();

}  // namespace ImportacaoInacabada
