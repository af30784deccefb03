#pragma once

#include <QProcessEnvironment>
#include <QString>

// The embedded engine keeps each database's lock table, and some files of its own, in its lock
// folder: the one FIREBIRD_LOCK names, else /tmp/firebird, which any user of the computer can make
// first and fill with links to the user's files (the engine then writes its tables into them and
// widens their permissions). So every process that starts the engine (the program, its commands,
// the test programs; the engine's tools they start inherit it) names one first: a folder only the
// user may enter, that no other user can have made, made and checked here. The engine takes an
// exclusive lock on each database file whatever its lock folder, so two processes never attach one
// file at once.
namespace PastaTravasMotor {

struct Escolha {
  QString pasta;            // empty when none could be had
  QString recusa;           // then why: the sentence that refuses the start
  bool temporaria = false;  // made by mkdtemp for this process alone
  QString herdadaRecusada;  // why the inherited FIREBIRD_LOCK was not kept; empty when it was or there was none
};

// The folder for a process with this environment, made when missing: the inherited FIREBIRD_LOCK
// when it passes the check below; else $XDG_RUNTIME_DIR/tolv2014-firebird when XDG_RUNTIME_DIR is
// the user's own folder that no one else may write; else $HOME/.cache/tolv2014/firebird when the home
// and every folder below it are the user's and no one else may write them; else a fresh folder made
// by mkdtemp in the temporary folder (TMPDIR, or /tmp). The folders it makes are made 0700, each from
// the descriptor of the one above, never through a link; whatever folder it answers was checked
// after: the user's, that no one else may enter, with every folder above it root's or the user's and
// kept from other users (Confianca::RecusaPasta).
Escolha Escolhe(const QProcessEnvironment& ambiente);

// Once per process, before the engine starts: FIREBIRD_LOCK set, for this process and those it
// starts, to the folder chosen for its environment (a temporary one goes when the process ends).
// The sentence that refuses the start when no folder could be had, empty when it is set; later
// calls answer the same.
QString Define();

// The folder Define set (setting it first when it is not); empty when it refused.
QString Pasta();

}  // namespace PastaTravasMotor
