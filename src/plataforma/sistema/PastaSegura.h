#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

#include "plataforma/sistema/NaPasta.h"

// A folder reached as a descriptor. Below the program folder every user may write (DADOS, its TEMP
// and ErroImp, CopSeg), and any of them may put a link, a file or a pipe where a folder of the
// program stands, to make it act on another folder. So the program folder is opened by its path
// (where the program was installed: trusted), and each folder below it from the one above, one name
// at a time, never through a link; every act on a name of the folder (open, make, rename, remove,
// empty) is then relative to that descriptor. A folder outside the program folder (one the user chose
// in a dialog) is opened by its path as given. Nothing here throws and nothing waits on a pipe.
class PastaSegura {
 public:
  using Abertura = NaPasta::Abertura;
  using Criacao = NaPasta::Criacao;

  PastaSegura() = default;
  // `SeFaltar`: the missing folders are made (the umask applies), and a link that stands in place of
  // the folder itself is removed (not what it leads to) for a folder made anew, which Situacao()
  // tells in `substituido`. Anything else where a folder is expected is refused, with what it is and
  // what to do.
  explicit PastaSegura(const QString& caminho, Criacao criacao = Criacao::Nunca);
  PastaSegura(PastaSegura&&) noexcept = default;
  PastaSegura& operator=(PastaSegura&&) noexcept = default;
  PastaSegura(const PastaSegura&) = delete;
  PastaSegura& operator=(const PastaSegura&) = delete;

  bool Aberta() const { return m_abertura.aberto(); }
  int Descritor() const { return m_abertura.arquivo.fd(); }
  // As it was asked for, for the user's messages.
  const QString& Caminho() const { return m_caminho; }
  QString Caminho(const QString& nome) const { return m_caminho + u'/' + nome; }
  // Why it is not open (motivo, remedio, codigo, recusado), or what stood in its place and was
  // replaced (substituido).
  const Abertura& Situacao() const { return m_abertura; }
  // The failure alone, as an opening of a name in it would answer it.
  Abertura Falha() const;

  // This user's alone: nobody else may enter it nor change what it holds (CriaPrivada's).
  bool Propria() const;
  // Who owns it, by name; empty when it is this user's.
  QString Dono() const;

  // A folder of it, reached the same way.
  PastaSegura Subpasta(const QString& nome, Criacao criacao = Criacao::Nunca) const;
  // A folder of this run's own in it: a new name nobody can guess, starting with `prefixo`, that only
  // this user may read or write, so that nothing in it can be swapped or planted. Its path is
  // Caminho() of the answer.
  PastaSegura CriaPrivada(const QString& prefixo) const;

  // The file under the name, as NaPasta::Abre, Recria and Confere answer it.
  Abertura Abre(const QString& nome, int acesso, Criacao criacao = Criacao::Nunca, mode_t modo = 0666) const;
  Abertura Recria(const QString& nome, mode_t modo = 0666) const;
  Abertura Confere(const QString& nome) const;
  // What stands under the name (a link itself, not what it leads to); nothing when nothing does.
  std::optional<struct stat> Estado(const QString& nome) const;
  bool Existe(const QString& nome) const { return Estado(nome).has_value(); }
  // Every name it holds.
  QStringList Nomes() const;

  // The name removed (a link, not what it leads to; never a folder); one already gone counts as
  // removed. False, with the reason to follow a colon, when it stays.
  bool Remove(const QString& nome, QString* motivo = nullptr) const;
  // The name given to what it stands for in `destino` (this folder or another on the same disk), in
  // place of whatever stood there.
  bool Renomeia(const QString& nome, const PastaSegura& destino, const QString& novo, QString* motivo = nullptr) const;
  // Removes everything it holds, folders with their content, never through a link.
  bool Esvazia(QString* motivo = nullptr) const;
  // A folder of it emptied and removed (a link or a file under the name is removed itself); one
  // already gone counts as removed.
  bool RemovePasta(const QString& nome, QString* motivo = nullptr) const;
  // Bytes this user may still write on its disk; -1 when not known.
  qint64 EspacoLivre() const;

  // Creates the folder and the missing ones above it. False, with the reason in `motivo`, when it
  // cannot: a file that stands in its place or in the way ("existe um arquivo com esse nome"), or
  // the system's refusal. Below the program folder it is reached as any folder here, one at a time,
  // never through a link: a link in place of the folder itself is replaced by the folder, which
  // `substituido` tells the user in a sentence (empty when nothing was replaced); one on the way is
  // refused with what to do.
  static bool CriaPasta(const QString& caminho, QString* motivo = nullptr, QString* substituido = nullptr);
  // The same acts on a whole path, its folder reached as above.
  static bool RemoveArquivo(const QString& caminho, QString* motivo = nullptr);
  static bool ExisteArquivo(const QString& caminho);
  static bool RenomeiaArquivo(const QString& de, const QString& para, QString* motivo = nullptr);
  // Whether the path lies in the program folder (or is that folder): reached from it, one name at
  // a time, rather than as the user's choice.
  static bool AbaixoDoPrograma(const QString& caminho);
  // The folder of a path and its last name.
  static QString PastaDe(const QString& caminho);
  static QString NomeDe(const QString& caminho);

 private:
  QString m_caminho;
  Abertura m_abertura;
};
