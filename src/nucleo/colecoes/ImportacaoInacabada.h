#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What an import leaves on the disk while it stores, so that one that does not finish (its process
// killed, the power cut, the system's request to end) is undone, and the one place that undoes it.
//
// A declaration the import creates carries a mark beside its database in DADOS
// (TOLV2014<key>.FDB.importando, the key being the declarant's number and the year), on the disk
// before the import stores anything and removed once the storing is complete. The mark says that
// the database holds nothing to keep: the declaration of a mark left behind goes, its index row and
// its file, without its database being read (a power cut may have left it damaged).
//
// A declaration that existed is first copied aside whole (<database>.antes-da-importacao), on the
// disk before the import writes anything with asynchronous writes, and the copy goes once what was
// stored is on the disk. A copy left behind takes the database's place again, its header first made
// the one the index holds, so that both databases agree; until it has, the declaration is not used.
//
// The importing process holds each of its records locked until it goes. One that no live import
// holds is settled by the next start of the program (Recupera), the next import of the declaration
// or the next use of its database (Instala, LiberaUso); one a live import holds is left alone. Only
// a plain file of one name is taken for a record: whatever else stands under their names was
// planted there, and is never put back, waited on or followed. Nothing here throws.
namespace ImportacaoInacabada {

// A declaration the import creates.
//
// DADOS/TOLV2014<key>.FDB.importando.
QString CaminhoMarca(const QString& chaveBanco);
// Written, on the disk and held locked by this process; readable and writable by every user, so
// that a recovery run by another one can tell whether it is held. False (with the reason) when it
// could not be, or when another import of the declaration holds it.
bool Marca(const QString& chaveBanco, QString& erro);
// Removed and let go; false when a mark is left behind (the reason in `erro`).
bool Desmarca(const QString& chaveBanco, QString& erro);
// Let go and left on the disk: the import ends without its declaration whole, and the next start
// (or import of the declaration) settles the mark and says so.
void SoltaMarca(const QString& chaveBanco);
bool Marcada(const QString& chaveBanco);
// An import that is alive holds the mark (this process's own included); a mark this user cannot
// open is taken as held.
bool EmUso(const QString& chaveBanco);
// The keys of the marks in DADOS, in name order.
QStringList Marcas();
// Removes a declaration from the index and its database file, without attaching the database; the
// reason when it could not.
QString ExcluiDeclaracao(const QString& chaveBanco);
// A mark no live import holds: its declaration removed with it. What to tell the user (empty when
// the mark's import is alive, or there is none); `ficou` is set when a half-made declaration stays
// (it could not be removed: the reason is in the text).
QString RecuperaMarca(const QString& chaveBanco, bool* ficou = nullptr);

// A declaration that existed; `banco` is its database's path.
//
// <banco>.antes-da-importacao.
QString CaminhoCopia(const QString& banco);
// Whether a copy is there (a plain file of one name).
bool CopiaPendente(const QString& banco);
// The copy made, on the disk and held by this process until Descarta. No connection of this
// process may hold the database. False, with the reason, when it could not be made (nothing is
// left of it), or when the copy of an import that died is still there.
bool Guarda(const QString& banco, QString& erro);
// The copy removed, its removal on the disk, and let go; false (the reason in `erro`) when it
// stays.
bool Descarta(const QString& banco, QString& erro);
// Let go and left on the disk: the import gives up what it stored, and the next use of the
// declaration (or start) puts the copy back and says so.
void SoltaCopia(const QString& banco);

enum class Reposicao {
  Nenhuma,  // no copy there
  EmUso,    // its import is alive, or a connection holds the database: left alone
  Reposta,  // the copy took the database's place
  Falhou,   // it could not be put back: the copy stays for the next try
};
struct Resultado {
  Reposicao reposicao = Reposicao::Nenhuma;
  QString mensagem;  // for the user, after Reposta and Falhou
};
// Puts back the copy of an import that is no longer alive.
Resultado Repoe(const QString& banco);
// Puts back the copy this process holds: its import gives up what it stored.
Resultado Desfaz(const QString& banco);
// The copy of an import that is no longer alive dropped, where something newer takes the
// database's place (a restore); false, with the reason, when its import is alive or the copy stays.
bool Abandona(const QString& banco, QString& erro);

// Every declaration left marked by an import that is no longer alive removed with its mark, and
// every copy of DADOS put back (what is left half-made by a copy cut short removed): what the
// program says at its start (empty when there was nothing). A mark this user cannot open is left
// with its declaration, and told.
QString Recupera();
// Before the declaration's database is used (attached, backed up, repaired): the copy of an import
// that died put back, told through the notice installed. Why it may not be used (empty when it may):
// a copy that could not be put back, which the user is told with what to do.
QString LiberaUso(const QString& banco);
// From now on, in this process, every attachment of a declaration's database that exists
// (TColecao) first frees it so, and is refused (bd::ErroBanco) while a copy stays; `aviso` tells the
// user of a copy put back (unset, the process's log).
void Instala(std::function<void(const QString&)> aviso);

}  // namespace ImportacaoInacabada
