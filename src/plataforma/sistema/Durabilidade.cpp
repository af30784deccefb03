#include "plataforma/sistema/Durabilidade.h"

#include <QFile>
#include <QtDebug>

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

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

bool Falha(QString* motivo, const QString& texto) {
  if (motivo) *motivo = texto;
  return false;
}

bool Fsync(int fd, QString* motivo) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return Falha(motivo, errno);
  }
  return true;
}

// Never waits on a pipe someone put under the name: only a file or a folder is synchronised.
bool SincronizaNome(const PastaSegura& pasta, const QString& nome, QString* motivo) {
  if (!pasta.Aberta()) return Falha(motivo, pasta.Situacao().motivo);
  const int fd = ::openat(pasta.Descritor(), QFile::encodeName(nome).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Falha(motivo, errno);
  const AberturaSegura::Descritor d(fd);
  if (struct stat info {}; ::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
    Falha(motivo, ENODEV);
    if (const QString especial = pasta.Confere(nome).motivo; motivo && !especial.isEmpty()) *motivo = especial;
    return false;
  }
  return Fsync(fd, motivo);
}

// Why the rename was refused: when its permissions refused it, who owns the file in the way, the one
// renamed or the one it would replace, whichever is another user's (a folder with the sticky bit keeps
// a user off the names of others).
QString MotivoRenomeacao(int codigo, const PastaSegura& de, const QString& nome, const PastaSegura& para,
                         const QString& novo) {
  QString motivo = ErroSistema::Motivo(codigo);
  if (codigo != EACCES && codigo != EPERM) return motivo;
  for (const auto& [pasta, n] : {std::pair{&de, nome}, std::pair{&para, novo}})
    if (const std::optional<struct stat> visto = pasta->Estado(n); visto && !Confianca::DoUsuario(*visto))
      return motivo + QStringLiteral(" (o arquivo %1 pertence ao usuário %2)")
                          .arg(pasta->Caminho(n), Confianca::NomeUsuario(visto->st_uid));
  return motivo;
}

}  // namespace

bool SincronizaArquivo(const QString& caminho, QString* motivo) {
  if (!SincronizaNome(PastaSegura(PastaSegura::PastaDe(caminho)), PastaSegura::NomeDe(caminho), motivo)) return false;
  Notifica(Evento::ArquivoSincronizado, caminho);
  return true;
}

bool SincronizaPasta(const PastaSegura& pasta, QString* motivo) {
  if (!pasta.Aberta()) return Falha(motivo, pasta.Situacao().motivo);
  if (!Fsync(pasta.Descritor(), motivo)) return false;
  Notifica(Evento::PastaSincronizada, pasta.Caminho());
  return true;
}

bool SincronizaPasta(const QString& pasta, QString* motivo) { return SincronizaPasta(PastaSegura(pasta), motivo); }

bool RemoveMarca(const PastaSegura& pasta, const QString& nome, QString* motivo) {
  if (!pasta.Aberta()) return Falha(motivo, pasta.Situacao().motivo);
  if (::unlinkat(pasta.Descritor(), QFile::encodeName(nome).constData(), 0) != 0 && errno != ENOENT)
    return Falha(motivo, errno);
  Notifica(Evento::MarcaRemovida, pasta.Caminho(nome));
  return SincronizaPasta(pasta, motivo);
}

bool RemoveMarca(const QString& caminho, QString* motivo) {
  return RemoveMarca(PastaSegura(PastaSegura::PastaDe(caminho)), PastaSegura::NomeDe(caminho), motivo);
}

bool Substitui(int arquivo, const PastaSegura& de, const QString& nome, const PastaSegura& para, const QString& novo,
               QString* motivo, bool sincronizaPasta) {
  if (!de.Aberta()) return Falha(motivo, de.Situacao().motivo);
  if (!para.Aberta()) return Falha(motivo, para.Situacao().motivo);
  struct stat aberto {};
  if (::fstat(arquivo, &aberto) != 0) return Falha(motivo, errno);
  if (!S_ISREG(aberto.st_mode)) return Falha(motivo, ENODEV);
  // A folder, a pipe or a device under the name was made on purpose: it is not replaced by a file.
  if (const AberturaSegura::Abertura a = para.Confere(novo); a.codigo == EISDIR || a.codigo == ENODEV)
    return Falha(motivo, a.Texto());
  if (!Fsync(arquivo, motivo)) return false;
  Notifica(Evento::ArquivoSincronizado, de.Caminho(nome));
  // What goes in place is the file that reached the disk, not one swapped under its name meanwhile.
  const std::optional<struct stat> sob = de.Estado(nome);
  if (!sob || sob->st_dev != aberto.st_dev || sob->st_ino != aberto.st_ino) return Falha(motivo, EAGAIN);
  const QByteArray nativo = QFile::encodeName(novo);
  if (::renameat(de.Descritor(), QFile::encodeName(nome).constData(), para.Descritor(), nativo.constData()) != 0) {
    const int codigo = errno;
    return Falha(motivo, MotivoRenomeacao(codigo, de, nome, para, novo));
  }
  Notifica(Evento::ArquivoSubstituido, para.Caminho(novo));
  if (!sincronizaPasta) return true;
  if (QString pasta; !SincronizaPasta(para, &pasta))
    qWarning("Tolv 2014: a pasta de %s não pôde ser gravada no disco: %s", qPrintable(para.Caminho(novo)),
             qPrintable(pasta));
  return true;
}

bool Substitui(const QString& origem, const QString& destino, QString* motivo) {
  const PastaSegura de(PastaSegura::PastaDe(origem));
  const QString nome = PastaSegura::NomeDe(origem);
  AberturaSegura::Abertura a = de.Abre(nome, O_RDONLY);
  // The new file is the program's own: of one name, never a link, a folder or a pipe.
  if (!a.aberto()) return Falha(motivo, a.Texto());
  const PastaSegura para(PastaSegura::PastaDe(destino));
  return Substitui(a.arquivo.fd(), de, nome, para, PastaSegura::NomeDe(destino), motivo);
}

bool Renomeia(const PastaSegura& de, const QString& nome, const PastaSegura& para, const QString& novo,
              QString* motivo) {
  if (!de.Renomeia(nome, para, novo, motivo)) return false;
  Notifica(Evento::ArquivoRenomeado, para.Caminho(novo));
  if (QString pasta; !SincronizaPasta(para, &pasta))
    qWarning("Tolv 2014: a pasta de %s não pôde ser gravada no disco: %s", qPrintable(para.Caminho(novo)),
             qPrintable(pasta));
  return true;
}

bool Renomeia(const QString& origem, const QString& destino, QString* motivo) {
  return Renomeia(PastaSegura(PastaSegura::PastaDe(origem)), PastaSegura::NomeDe(origem),
                  PastaSegura(PastaSegura::PastaDe(destino)), PastaSegura::NomeDe(destino), motivo);
}

void DefineObservador(Observador observador) { Atual() = std::move(observador); }

}  // namespace Durabilidade
