#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

// The tests run as root, who opens any file: what one user leaves to another is seen by running the
// command as another user, who takes that user's ids in the child before it runs it.
namespace outro_usuario {

constexpr uid_t kOutroUsuario = 65534;

inline QString SemOutroUsuario() {
  return ::geteuid() == 0 ? QString() : QStringLiteral("only root can run the command as another user");
}

// In the child, between fork and exec: nothing but system calls.
inline void TornaOutroUsuario() {
  if (::setgroups(0, nullptr) != 0 || ::setgid(kOutroUsuario) != 0 || ::setuid(kOutroUsuario) != 0) ::_exit(127);
}

// The folder and all in it given to the other user, but `alheio`.
inline bool CedePasta(const QString& pasta, const QString& alheio) {
  bool ok = ::lchown(QFile::encodeName(pasta).constData(), kOutroUsuario, kOutroUsuario) == 0;
  QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    if (caminho != alheio) ok &= ::lchown(QFile::encodeName(caminho).constData(), kOutroUsuario, kOutroUsuario) == 0;
  }
  return ok;
}

// The engine's lock folder of the other user's own, in the program folder: only its owner may
// enter it, or the command would not keep it (CedePasta gives it to that user).
inline void AmbienteDoOutro(QProcessEnvironment& ambiente, const QString& pastaPrograma) {
  const QString travas = pastaPrograma + QStringLiteral("/travas-firebird");
  QDir().mkpath(travas);
  QFile::setPermissions(travas, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
}

}  // namespace outro_usuario
