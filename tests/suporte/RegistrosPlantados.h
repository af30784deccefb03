#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "validador/OutroUsuario.h"

// What a second user of a shared install (uid 65534, of the folders' group) can plant in the
// program's folders, and what a run of the user's must leave as it was: the user's declaration
// under its inode and owner, nothing outside the folders changed, the planted name itself not acted
// on. The user is the test's (root): what another user owns is another user's for the program too.
namespace registros_plantados {

using outro_usuario::kOutroUsuario;

// One name the other user makes: a plain file with its bytes, a link to where the bytes say, or a
// folder.
struct Plantio {
  enum class Tipo { Arquivo, Link, Pasta };
  Tipo tipo;
  QString caminho;
  QByteArray conteudo;
};

// The names made by the other user, in a process of that user's, in order. Between fork and exec
// nothing but system calls: the paths and bytes are laid out before. False when one was not made.
inline bool PlantaComoOutro(const QList<Plantio>& plantios) {
  std::vector<QByteArray> caminhos, conteudos;
  for (const Plantio& p : plantios) {
    caminhos.push_back(QFile::encodeName(p.caminho));
    conteudos.push_back(p.tipo == Plantio::Tipo::Link ? QFile::encodeName(QString::fromUtf8(p.conteudo)) : p.conteudo);
  }
  const pid_t filho = ::fork();
  if (filho < 0) return false;
  if (filho == 0) {
    outro_usuario::TornaOutroUsuario();
    ::umask(022);
    for (size_t i = 0; i < caminhos.size(); ++i) {
      const char* c = caminhos[i].constData();
      switch (plantios[qsizetype(i)].tipo) {
        case Plantio::Tipo::Pasta:
          if (::mkdir(c, 0755) != 0) ::_exit(10 + int(i));
          break;
        case Plantio::Tipo::Link:
          if (::symlink(conteudos[i].constData(), c) != 0) ::_exit(10 + int(i));
          break;
        case Plantio::Tipo::Arquivo: {
          const int fd = ::open(c, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
          if (fd < 0) ::_exit(10 + int(i));
          for (qsizetype feito = 0; feito < conteudos[i].size();) {
            const ssize_t n = ::write(fd, conteudos[i].constData() + feito, size_t(conteudos[i].size() - feito));
            if (n <= 0) ::_exit(10 + int(i));
            feito += n;
          }
          ::close(fd);
          break;
        }
      }
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(filho, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "o outro usuário não plantou o nome " << (WIFEXITED(status) ? WEXITSTATUS(status) - 10 : -1);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program folder and every folder below it given the modes of a shared install: root's, of
// the other user's group, `modo` (03775 and 03777 sticky, 02775 not). Files keep theirs.
inline void Compartilha(const QString& pasta, mode_t modo) {
  QStringList pastas{pasta};
  for (QDirIterator it(pasta, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    pastas << it.next();
  for (const QString& p : pastas) {
    const QByteArray n = QFile::encodeName(p);
    EXPECT_EQ(::chown(n.constData(), 0, kOutroUsuario), 0) << p.toStdString();
    EXPECT_EQ(::chmod(n.constData(), modo), 0) << p.toStdString();
  }
  // The folder it lies in lets the other user reach it.
  EXPECT_EQ(::chmod(QFile::encodeName(QFileInfo(pasta).path()).constData(), 01777), 0);
}

// What stands under a name: its inode, owner, mode, names and bytes; `existe` false when nothing
// does.
struct Retrato {
  bool existe = false;
  ino_t inode = 0;
  uid_t dono = 0;
  mode_t modo = 0;
  nlink_t nomes = 0;
  QByteArray resumo;

  bool operator==(const Retrato&) const = default;
};

inline Retrato Retrata(const QString& caminho) {
  Retrato r;
  struct stat info {};
  if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0) return r;
  r.existe = true;
  r.inode = info.st_ino;
  r.dono = info.st_uid;
  r.modo = info.st_mode;
  r.nomes = info.st_nlink;
  if (S_ISLNK(info.st_mode)) {
    r.resumo = QFile::encodeName(QFile::symLinkTarget(caminho));
  } else if (S_ISREG(info.st_mode)) {
    // Never through a pipe or a link: the name as it stands.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    QFile f;
    if (fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      QCryptographicHash h(QCryptographicHash::Sha1);
      h.addData(&f);
      r.resumo = h.result();
    } else if (fd >= 0) {
      ::close(fd);
    }
  }
  return r;
}

inline std::ostream& operator<<(std::ostream& s, const Retrato& r) {
  return s << (r.existe ? "" : "(nada) ") << "inode " << r.inode << " dono " << r.dono << " modo " << std::oct
           << r.modo << std::dec << " nomes " << r.nomes << " " << r.resumo.toHex().left(12).constData();
}

// Every name below a folder with what stands there, for "nothing changed".
inline QList<QPair<QString, Retrato>> RetrataPasta(const QString& pasta) {
  QList<QPair<QString, Retrato>> r{{QString(), Retrata(pasta)}};
  QStringList nomes;
  for (QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    nomes << it.next();
  nomes.sort();
  for (const QString& n : nomes) r << qMakePair(n.mid(pasta.size()), Retrata(n));
  return r;
}

}  // namespace registros_plantados
