#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

// While it lives, a folder is a disk of its own of `capacidade` bytes (a tmpfs, in whole pages of
// memory): writes go through until it is full, and then fail as on a full disk (ENOSPC), the
// system's own answer. Mounting needs root; without it, falta() says why and nothing is mounted.
class DiscoLimitado {
 public:
  DiscoLimitado(const QString& pasta, qint64 capacidade) : m_pasta(pasta) {
    if (!QDir().mkpath(pasta)) {
      m_falta = QStringLiteral("the folder could not be made");
      return;
    }
    const QByteArray opcoes = "size=" + QByteArray::number(capacidade) + ",mode=0755";
    if (::mount("tolv-teste", QFile::encodeName(pasta).constData(), "tmpfs", MS_NOSUID | MS_NODEV, opcoes.constData()) != 0)
      m_falta = QStringLiteral("mounting a disk of its own needs a privilege this process lacks");
  }
  ~DiscoLimitado() {
    if (m_falta.isEmpty()) ::umount2(QFile::encodeName(m_pasta).constData(), MNT_DETACH);
  }
  DiscoLimitado(const DiscoLimitado&) = delete;
  DiscoLimitado& operator=(const DiscoLimitado&) = delete;

  // Why it could not be made; empty when it was.
  const QString& falta() const { return m_falta; }

  // What the disk takes of a file of `bytes`: its whole pages.
  static qint64 ocupa(qint64 bytes) {
    const qint64 pagina = ::sysconf(_SC_PAGESIZE);
    return (bytes + pagina - 1) / pagina * pagina;
  }

 private:
  QString m_pasta;
  QString m_falta;
};
