#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A declaration's database file taking the name of its declarant's new number (the head-office
// change), so that at every moment the declaration opens whole under the number the index holds.
//
// Before the index's commit the file is given the new name beside the old one, a second name (one
// database, which the engine knows by its file), or, where the disk cannot give a file two names,
// by a rename recorded first in DADOS/<anterior>.renomeando (which holds the new name). After the
// commit, whichever way it ended, the name the index does not list goes, and a recorded rename
// leaves the file under the name the index lists. A stop at any moment in between is settled the
// same way by the next settling (Acerta: the process's first index collection, or the opening of
// the declaration), never while the index lists the name.
class MudancaNomeBanco {
 public:
  // What the change asks of the index and of the declaration connection.
  struct Indice {
    // Of the names given, those the index lists (the name a row opens its declaration under); every
    // one when the index could not be read, `lido` then false.
    std::function<QStringList(const QStringList& nomes, bool* lido)> listados;
    // The declaration connection leaves the file at that path.
    std::function<void(const QString& caminho)> solta;
  };
  explicit MudancaNomeBanco(Indice indice);

  // Before the commit: DADOS/<anterior> takes the name DADOS/<novo> as well (or in its place, on a
  // disk without second names), with the declaration connection off the file. A file in use is
  // refused with EColecaoError kArquivoEmUso; any other refusal is told (AvisaFalhaBanco, marking
  // no side) with its reason, and answers false with nothing changed.
  bool AntesDaConfirmacao(const QString& anterior, const QString& novo);
  // After the commit, whichever way it ended: of the change of DADOS/<anterior>, the name the index
  // does not list goes. False when a name that must go stays (the next settling takes it).
  bool DepoisDaConfirmacao(const QString& anterior);
  // What a change stopped half-way leaves, settled once the index lists one of its names: of the
  // names of one database file in DADOS (`arquivo`'s, or of every file with more than one when
  // empty), those the index does not list go; a recorded rename (of `arquivo` as the name before, or
  // every one) leaves the file under the name the index lists. A name that a connection of this
  // process holds stays. False when a name that must go stays, or a record.
  bool Acerta(const QString& arquivo = {});

  // After the head-office change, DADOS/<anterior> takes the name DADOS/<novo> where the change left
  // it under the name before: renamed, or already under the new name (a second name the change could
  // not remove goes). Never over a file of the new name (NovoOcupado). Ausente: neither name holds a
  // file.
  enum class Renomeacao { Feita, NovoOcupado, Recusada, Ausente };
  static Renomeacao Renomeia(const QString& anterior, const QString& novo);

  // Whether DADOS/<a> and DADOS/<b> are the same regular file (never through a symbolic link).
  static bool MesmoArquivo(const QString& a, const QString& b);
  // The other declaration-database names of DADOS that are DADOS/<arquivo> itself; none when the
  // file has no other name.
  static QStringList OutrosNomes(const QString& arquivo);
  // Whether `outro`, a second name of the file `nome` in the folder `pasta`, is the one a change
  // gives it: both in DADOS, both named as a declaration of one declarant's kind, root and year. The
  // database may then be attached under either (ConferenciaBanco refuses any other second name: one
  // the program did not make may be another user's way to the file).
  static bool ParDaTroca(const QString& pasta, const QString& nome, const QString& outro);

  // A rename recorded on a disk without second names.
  struct Troca {
    QString anterior;
    QString novo;
  };
  // The record of the change made and on the disk, before anything is renamed. False, with the reason
  // (what stands under the record's name, or the system's refusal), when it is not.
  static bool RegistraTroca(const Troca& troca, QString* motivo = nullptr);
  // The changes recorded in DADOS: the one of `arquivo` as the name it had, or every one when empty. A
  // record counts only when it is the user's own: another user's file under a record's name is left as
  // it is. One of the user's that does not hold a new name of the same declarant and year (cut short
  // before any rename) stands for nothing to do and goes.
  static std::vector<Troca> TrocasRegistradas(const QString& arquivo = {});
  // Another user's files under the name of a change's record in DADOS, by path: never followed nor
  // removed, for the start to tell.
  static QStringList TrocasAlheias();

 private:
  // Makes DADOS/<novo> a second name of the regular file DADOS/<arquivo>, on the disk before it
  // answers. False, with the system's reason, when it could not be made (nothing was).
  static bool Liga(const QString& arquivo, const QString& novo, QString* motivo);
  // Removes the name DADOS/<arquivo> and puts that on the disk; the file stays under its other
  // names. A name already gone counts as removed.
  static bool RemoveNome(const QString& arquivo, QString* motivo = nullptr);
  // DADOS/<de> renamed to DADOS/<para>, on the disk before it answers.
  static bool MudaNome(const QString& de, const QString& para, QString* motivo);
  // Settles a recorded change by the name the index lists (one of its two names; empty when it lists
  // neither): the file takes that name when it is under the other one alone, and the record goes.
  static bool ConcluiTroca(const Troca& troca, const QString& listado, QString* motivo);

  Indice m_indice;
};
