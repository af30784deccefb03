#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "suporte/PastaProgramaTemp.h"

// A disk of its own of `bytes` (a tmpfs) mounted on a folder of the test, that fills as a real disk
// does: the write that does not fit writes what fits and the next one is refused with ENOSPC, below
// everything the process and its children run, the engine among them. What the folder held is
// carried onto the disk first. Only root mounts: Pulo() says why there is none, for GTEST_SKIP.
// The disk goes (let go lazily, as files the engine still holds close) with the object.
class DiscoLimitado {
 public:
  DiscoLimitado(const QString& pasta, qint64 bytes) : m_pasta(QFileInfo(pasta).absoluteFilePath()) {
    if (::geteuid() != 0) {
      m_pulo = QStringLiteral("only root can mount a disk of its own");
      return;
    }
    QTemporaryDir lado(PastaProgramaTemp::modeloPastaTemporaria());
    if (!Copia(m_pasta, lado.path())) {
      m_pulo = QStringLiteral("the folder could not be set aside: ") + m_pasta;
      return;
    }
    const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_pasta).constData(), "tmpfs", MS_NOSUID | MS_NODEV, opcoes.constData()) !=
        0) {
      m_pulo = QStringLiteral("no tmpfs could be mounted: ") + QString::fromLocal8Bit(std::strerror(errno));
      return;
    }
    m_montado = true;
    if (!Copia(lado.path(), m_pasta)) m_pulo = QStringLiteral("the folder does not fit on a disk of this size");
  }
  ~DiscoLimitado() {
    if (m_montado) ::umount2(QFile::encodeName(m_pasta).constData(), MNT_DETACH);
  }
  DiscoLimitado(const DiscoLimitado&) = delete;
  DiscoLimitado& operator=(const DiscoLimitado&) = delete;

  // Why there is no disk; empty when there is one.
  const QString& Pulo() const { return m_pulo; }
  // The room left, in bytes.
  qint64 Livre() const {
    struct statvfs disco {};
    if (::statvfs(QFile::encodeName(m_pasta).constData(), &disco) != 0) return -1;
    return qint64(disco.f_bavail) * qint64(disco.f_frsize);
  }
  // Takes all the room but `deixa` bytes, with a file of its own beside what the folder holds.
  bool Enche(qint64 deixa) {
    const qint64 ocupa = Livre() - deixa;
    if (ocupa < 0) return false;
    const int fd = ::open(QFile::encodeName(m_pasta + QStringLiteral("/.enchimento")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ocupa == 0 || ::posix_fallocate(fd, 0, ocupa) == 0;
    ::close(fd);
    return ok && Livre() == deixa;
  }
  // Gives back the room Enche took.
  void Esvazia() { QFile::remove(m_pasta + QStringLiteral("/.enchimento")); }

 private:
  // What `de` holds, its folders too, into `para`.
  static bool Copia(const QString& de, const QString& para) {
    QDirIterator it(de, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString caminho = it.next();
      const QString destino = para + caminho.mid(de.size());
      const bool ok = it.fileInfo().isDir() ? QDir().mkpath(destino)
                                            : QFile::copy(caminho, destino) &&
                                                  QFile::setPermissions(destino, QFile::permissions(caminho));
      if (!ok) return false;
    }
    return true;
  }

  QString m_pasta;
  QString m_pulo;
  bool m_montado = false;
};
