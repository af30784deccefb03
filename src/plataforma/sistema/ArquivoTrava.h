#pragma once

#include <QString>

// A file whose kernel lock (flock) one open of it at a time holds, until it is closed or its
// process ends, however it ends. It stays when its holder lets go (gone, it would let a process that
// had opened it lock a file that the next one no longer finds). Nothing here deletes or replaces a
// file that another process may hold. Its folder is open to every user: only a plain file with no
// other name is taken, never through a link, and only a file of this user's own has its permissions
// changed.
//
// Whose it is follows its use. A lock that keeps every user's processes apart (Compartilhado) is made
// readable and writable by every user whatever the umask, so that any user who may write its folder
// can take it after another one. A record of the user's own work (Proprio: an import's mark) is made
// for the user alone, and one that another user owns is never taken (Alheia): another user could hold
// its lock for good, or write into it.
class ArquivoTrava {
 public:
  enum class Uso { Compartilhado, Proprio };
  enum class Resultado {
    Travada,      // held by this object
    Ocupada,      // held by another process (or another open of this one)
    Inacessivel,  // the file exists and this user cannot open it: whether it is held is not known
    Falhou,       // it could not be made or locked (Codigo says why; ENOENT when it was not to be made)
    Recusada,     // what stands under the name is no plain file of one name (a link, a folder, a pipe,
                  // another name of a file): nothing was opened, nor changed
    Alheia,       // (Proprio) a file of another user stands under the name: nothing was locked nor
                  // changed, Dono names its owner
  };

  explicit ArquivoTrava(QString caminho, Uso uso = Uso::Compartilhado);
  ~ArquivoTrava();
  ArquivoTrava(const ArquivoTrava&) = delete;
  ArquivoTrava& operator=(const ArquivoTrava&) = delete;

  // Never waits for a holder. `cria`: the file is made when it is missing. `escrita`: only an open
  // for writing will do (a file this user may only read is then Inacessivel).
  Resultado Trava(bool cria = true, bool escrita = false);
  void Solta();
  // The kernel's lock of an open file, taken at once or not at all (never waited for); errno says why
  // when false (EWOULDBLOCK: another open holds it). It goes with the last descriptor of that open.
  static bool TravaDescritor(int fd);

  const QString& Caminho() const { return m_caminho; }
  // While held: the open file, for writing when the file let it be opened so (always with `escrita`).
  int Descritor() const { return m_fd; }
  // errno of the last failure.
  int Codigo() const { return m_codigo; }
  // The user who owns the file, by name (by number when the system has no name for it); empty
  // when the file cannot be looked at.
  QString Dono() const;
  // Why the last failure, in words for the user; who owns the file when its permissions refused it.
  QString Motivo() const;
  // What the user can do about a refusal (a sentence); empty otherwise.
  const QString& Remedio() const { return m_remedio; }

 private:
  int Abre(bool cria, bool escrita);

  QString m_caminho;
  Uso m_uso;
  int m_fd = -1;
  int m_codigo = 0;
  bool m_recusada = false;
  bool m_alheia = false;
  QString m_motivo;
  QString m_remedio;
};
