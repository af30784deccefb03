#include "plataforma/sistema/Durabilidade.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ErroSistema.h"

namespace Durabilidade {

namespace {

Observador& Atual() {
  static Observador observador;
  return observador;
}

void Notifica(Evento evento, const QString& caminho) {
  if (Atual()) Atual()(evento, caminho);
}

bool Falha(QString* motivo, int codigo) {
  if (motivo) *motivo = ErroSistema::Motivo(codigo);
  return false;
}

bool Sincroniza(const QString& caminho, int modo, QString* motivo) {
  // Never waits on a pipe someone put under the name: only a file or a folder is synchronised.
  const int fd = ::open(QFile::encodeName(caminho).constData(), modo | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Falha(motivo, errno);
  if (struct stat info {}; ::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
    ::close(fd);
    Falha(motivo, ENODEV);
    if (const QString especial = AberturaSegura::Confere(caminho).motivo; motivo && !especial.isEmpty()) *motivo = especial;
    return false;
  }
  int codigo = 0;
  while (::fsync(fd) != 0) {
    if (errno != EINTR) {
      codigo = errno;
      break;
    }
  }
  ::close(fd);
  return codigo == 0 || Falha(motivo, codigo);
}

}  // namespace

bool SincronizaArquivo(const QString& caminho, QString* motivo) {
  if (!Sincroniza(caminho, O_RDONLY, motivo)) return false;
  Notifica(Evento::ArquivoSincronizado, caminho);
  return true;
}

bool SincronizaPasta(const QString& pasta, QString* motivo) {
  if (!Sincroniza(pasta, O_RDONLY | O_DIRECTORY, motivo)) return false;
  Notifica(Evento::PastaSincronizada, pasta);
  return true;
}

bool RemoveMarca(const QString& caminho, QString* motivo) {
  if (::unlink(QFile::encodeName(caminho).constData()) != 0 && errno != ENOENT) return Falha(motivo, errno);
  Notifica(Evento::MarcaRemovida, caminho);
  return SincronizaPasta(QFileInfo(caminho).absolutePath(), motivo);
}

bool Substitui(const QString& origem, const QString& destino, QString* motivo) {
  if (!SincronizaArquivo(origem, motivo)) return false;
  if (std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) != 0)
    return Falha(motivo, errno);
  Notifica(Evento::ArquivoSubstituido, destino);
  QString pasta;
  if (!SincronizaPasta(QFileInfo(destino).absolutePath(), &pasta))
    qWarning("Tolv 2014: a pasta de %s não pôde ser gravada no disco: %s", qPrintable(destino), qPrintable(pasta));
  return true;
}

void DefineObservador(Observador observador) { Atual() = std::move(observador); }

}  // namespace Durabilidade
