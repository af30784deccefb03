#pragma once

#include <QString>

#include "plataforma/sistema/AberturaSegura.h"

// A whole copy of a file made beside it, under another name, and held by this process for as long
// as it is kept: the kernel's lock (flock) on the copy, taken before its first byte, tells another
// process (or another look of this one) that its maker is alive, and goes when the process ends,
// however it ends. The copy is the user's own and keeps the original's permissions: it holds the
// original's data. Its folder may be every user's: the original is read only as a plain file of one
// name, the copy is made new under a working name (never through a link) and takes its own name by
// one rename once its data is on the disk, its folder's entry after it (Durabilidade). A copy or a
// working file of another user's is never taken, removed nor waited on. Nothing here throws.
class CopiaTravada {
 public:
  enum class Resultado {
    Feita,    // the copy is under its name, on the disk, held by this object
    Ocupada,  // another open holds the working name (its maker is alive): nothing was touched
    Falhou,   // Passo and Motivo say why; nothing of the copy is left under either name
  };
  // Where Faz failed: the original could not be read, the working file made, the data copied, the
  // copy named, or the folder's entry put on the disk.
  enum class Passo { Leitura, Criacao, Copia, Nome, Pasta };

  CopiaTravada() = default;
  CopiaTravada(CopiaTravada&&) = default;
  CopiaTravada& operator=(CopiaTravada&&) = default;

  // `origem` copied whole to `destino` (which must not be there) through `parcial`. A working file
  // of the user's own that nobody holds (a copy cut short) is replaced; one this user cannot open, one
  // of another user's, or one that is no plain file of one name, is left where it is (a folder is never
  // removed) and the copy fails.
  Resultado Faz(const QString& origem, const QString& destino, const QString& parcial);
  // The lock let go; the copy stays where it is.
  void Solta() { m_copia = AberturaSegura::Descritor(); }
  bool Travada() const { return m_copia.valido(); }

  Passo FalhaEm() const { return m_passo; }
  // Why it failed, to follow a colon (ErroSistema's words).
  const QString& Motivo() const { return m_motivo; }

  enum class Estado {
    Ausente,      // nothing under the name
    Livre,        // a plain file of one name that nobody holds
    Ocupada,      // a plain file of one name that an open holds: its maker is alive
    Inacessivel,  // this user cannot open it: whether it is held is not known
    Recusada,     // a link, a folder, a pipe, another name of a file: nothing was opened
    Alheia,       // a plain file of another user's: no copy of this user's, whoever holds it
  };
  // How a copy, or its working name, stands; never waits. `motivo`: why Inacessivel or Recusada, or
  // whose it is when Alheia (the owner's name).
  static Estado Consulta(const QString& caminho, QString* motivo = nullptr);
  // The copy at `copia`, about to take the place of `original`, given the original's owner where the
  // system lets this user give a file away (root): the database stays whose it was.
  static void DaDonoDe(const QString& copia, const QString& original);

 private:
  Resultado Falha(Passo passo, const QString& motivo);

  AberturaSegura::Descritor m_copia;
  Passo m_passo = Passo::Leitura;
  QString m_motivo;
};
