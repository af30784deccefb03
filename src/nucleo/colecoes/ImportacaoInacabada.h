#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// What an import leaves on the disk while it stores, so that one that does not finish (its process
// killed, the power cut, the system's request to end) is undone or told, and the one place that does
// it.
//
// A declaration the import creates carries a mark beside its database in DADOS
// (TOLV2014<key>.FDB.importando, the key being the declarant's number and the year), on the disk
// before the import stores anything and removed once the storing is complete. The mark says that
// the database holds nothing to keep: the declaration of a mark left behind goes, its index row and
// its file, without its database being read (a power cut may have left it damaged).
//
// A declaration that existed is first copied aside whole (<database>.antes-da-importacao), on the
// disk before the import writes anything with asynchronous writes, and the copy goes once what was
// stored is on the disk. A copy left behind takes the database's place again, the index first given
// the header the copy holds, so that both databases hold the declaration as it was before the import,
// header included; until it has, the declaration is not used. Where the copy could not be made (a full
// disk), the import stores with forced writes and cannot be undone: a record of how far it got
// (<database>.importacao-sem-copia) tells the next start and the next open of the declaration what a
// stop left in it.
//
// The importing process holds each of its records locked until it goes. One that no live import
// holds is settled by the next start of the program (Recupera), the next import of the declaration
// or the next use of its database (Instala, LiberaUso); one a live import holds is left alone. A record
// counts only when it is the user's own, told by the descriptor it was opened by: another user's file
// under a record's name is never acted on, never waited on and never keeps the user's declaration from
// its use; it is told once a run, with whose it is and what to do. Where it stands under the name a
// record of this run needs (a folder with the sticky bit keeps it from being removed or replaced), the
// record is kept in a folder of the run's own in DADOS (.importacao-<random>, the user's alone, held
// while the run lives), where the same settling finds it. Only a plain file of one name is taken for a
// record: whatever else stands under their names was planted there, and is never put back, waited on
// or followed. Nothing here throws.
namespace ImportacaoInacabada {

// A declaration the import creates.
//
// DADOS/TOLV2014<key>.FDB.importando, where the mark goes unless another user's file stands there.
QString CaminhoMarca(const QString& chaveBanco);
// Written, on the disk and held locked by this process; the user's alone (no other user acts on it,
// so no other may hold it or write into it). False (with the reason) when it could not be, or when
// another import of the declaration holds it.
bool Marca(const QString& chaveBanco, QString& erro);
// The mark this process holds removed and let go; false when it is left behind (the reason in `erro`).
bool Desmarca(const QString& chaveBanco, QString& erro);
// Let go and left on the disk: the import ends without its declaration whole, and the next start
// (or import of the declaration) settles the mark and says so.
void SoltaMarca(const QString& chaveBanco);
// A mark of the user's own is there (held or not).
bool Marcada(const QString& chaveBanco);
// The keys of the marks in DADOS and in the user's folders of runs, in order.
QStringList Marcas();
// Removes a declaration from the index and its database file, without attaching the database; the
// reason when it could not.
QString ExcluiDeclaracao(const QString& chaveBanco);
// The user's marks no live import holds: their declaration removed with them. What to tell the user
// (empty when the mark's import is alive, or there is none; another user's file under the name, told
// once a run); `ficou` is set when a half-made declaration stays (it could not be removed: the reason
// is in the text).
QString RecuperaMarca(const QString& chaveBanco, bool* ficou = nullptr);

// A declaration that existed; `banco` is its database's path.
//
// <banco>.antes-da-importacao, where the copy goes unless another user's file stands there or under
// its working name (<banco>.antes-da-importacao.parcial).
QString CaminhoCopia(const QString& banco);
// Whether a copy of the user's own is there (a plain file of one name).
bool CopiaPendente(const QString& banco);
// The copy made, on the disk and held by this process until Descarta. No connection of this
// process may hold the database. False, with the reason, when it could not be made (nothing is
// left of it), or when the copy of an import that died is still there.
bool Guarda(const QString& banco, QString& erro);
// The copy this process holds (else the user's own left there) removed, its removal on the disk, and
// let go; false (the reason in `erro`) when it stays.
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
  // For the user, after Reposta and Falhou; and another user's file under the copy's name, told once
  // a run.
  QString mensagem;
};
// Puts back the user's copy of an import that is no longer alive: first the index takes the header
// the copy holds, then the copy takes the database's place. A stop in between leaves the copy, which
// the next put-back gives back again.
Resultado Repoe(const QString& banco);
// Puts back the copy this process holds: its import gives up what it stored.
Resultado Desfaz(const QString& banco);
// The user's copy of an import that is no longer alive dropped, where something newer takes the
// database's place (a restore), and the record of one with no copy; false, with the reason, when its
// import is alive or the copy stays.
bool Abandona(const QString& banco, QString& erro);

// A declaration that existed whose copy could not be made.
//
// <banco>.importacao-sem-copia, where the record goes unless another user's file stands there.
QString CaminhoSemCopia(const QString& banco);
// The record made (the imported file, its `linhas` lines, nothing stored yet), on the disk and held by
// this process, before the storing starts; false, with the reason, when it could not be.
bool RegistraSemCopia(const QString& banco, const QString& arquivo, int64_t linhas, QString& erro);
// What is stored from now on, after a commit: the file's lines up to `linha`, the header taken or not.
void AtualizaSemCopia(const QString& banco, int64_t linha, bool cabecalho);
// Let go and left on the disk: the system stopped the import, and the next start and the next open of
// the declaration tell what it holds.
void SoltaSemCopia(const QString& banco);
// The record this process holds removed: the import ended and told what it stored. False, with the
// reason, when it stays.
bool DescartaSemCopia(const QString& banco, QString* erro = nullptr);

// Every declaration left marked by an import that is no longer alive removed with its mark, every
// copy put back (what is left half-made by a copy cut short removed), and every import with no copy
// that stopped part way told: what the program says at its start (empty when there was nothing). A
// mark of the user's own that cannot be opened is left with its declaration, and told; so is, once a
// run, another user's file under a record's name (a number change's record too), which stays.
QString Recupera();
// Before the declaration's database is used (attached, backed up, repaired): the copy of an import
// that died put back, told through the notice installed. Why it may not be used (empty when it may):
// a copy of the user's that could not be put back, which the user is told with what to do.
QString LiberaUso(const QString& banco);
// From now on, in this process, every attachment of a declaration's database that exists
// (TColecao) first frees it so, and is refused (bd::ErroBanco) while a copy stays; the opening of a
// declaration tells what an import with no copy left in it, and that record goes. `aviso` tells the
// user (unset, the process's log).
void Instala(std::function<void(const QString&)> aviso);

}  // namespace ImportacaoInacabada
