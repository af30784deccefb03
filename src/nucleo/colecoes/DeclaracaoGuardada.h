#pragma once

#include <QString>

#include <functional>

// An existing declaration's database as it was before an import stored into it, kept aside beside
// it (<database>.antes-da-importacao) while the import stores with asynchronous writes: a power cut
// then may leave the database damaged, and the copy is what puts it back. The copy is whole on the
// disk before the import writes anything, held locked by the importing process, and removed only
// once the declaration itself is on the disk. A copy that no live import holds means that import
// died: the next start of the program, or the next open of the declaration, puts it back in the
// database's place, its header first made the one the index holds, so that both databases agree.
// Nothing here throws.
namespace DeclaracaoGuardada {

// `banco`: the declaration database's path.
QString Caminho(const QString& banco);

// Whether a copy is there (a plain file of one name: anything else under its name was planted).
bool Pendente(const QString& banco);
// The copy made, synchronised and named, and held by this process until Descarta. No connection
// of this process may hold the database. False, with the reason, when it could not be made (nothing
// is left of it), or when a copy of an import that died is still there.
bool Guarda(const QString& banco, QString& erro);
// The copy removed, its removal on the disk, and let go; false (the reason in `erro`) when it
// stays.
bool Descarta(const QString& banco, QString& erro);

enum class Reposicao {
  Nenhuma,  // no copy there
  EmUso,    // its import is alive, or this process holds the database: left alone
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
// Every copy of DADOS put back (what is left half-made by a copy cut short removed): what the
// program tells at its start; empty when there was nothing.
QString RepoeTodas();
// Called before the declaration connection attaches a database that exists: a copy found is put
// back, and what happened is told through the notice given (the program's window; unset, the
// process's log).
void RepoeAntesDeAbrir(const QString& banco);
void DefineAviso(std::function<void(const QString&)> aviso);

}  // namespace DeclaracaoGuardada
