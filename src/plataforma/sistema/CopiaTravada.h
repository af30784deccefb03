#pragma once

#include <QString>

#include "plataforma/sistema/AberturaSegura.h"

// A whole copy of a file made beside it, under another name, and held by this process for as long
// as it is kept: the kernel's lock (flock) on the copy, taken before its first byte, tells another
// process (or another look of this one) that its maker is alive, and goes when the process ends,
// however it ends. The copy keeps the original's permissions, and its owner where the system lets
// this user give it: it holds the original's data (ArquivoTrava's file is every user's, and says
// nothing). Its folder may be every user's: the original is read only as a plain file of one name,
// the copy is made new under a working name (never through a link) and takes its own name by one
// rename once its data is on the disk, its folder's entry after it (Durabilidade). Nothing here
// throws.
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
  // nobody holds (a copy cut short) is replaced; one this user cannot open, or that is no plain file
  // of one name, is left where it is (a folder is never removed) and the copy fails.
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
  };
  // How a copy, or its working name, stands; never waits. `motivo`: why Inacessivel or Recusada.
  static Estado Consulta(const QString& caminho, QString* motivo = nullptr);

 private:
  Resultado Falha(Passo passo, const QString& motivo);

  AberturaSegura::Descritor m_copia;
  Passo m_passo = Passo::Leitura;
  QString m_motivo;
};
