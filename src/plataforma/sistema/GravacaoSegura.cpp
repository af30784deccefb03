#include "plataforma/sistema/GravacaoSegura.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"

namespace {

QString Sufixo() {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString s(6, u'x');
  for (QChar& c : s) c = QChar::fromLatin1(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras - 1))]);
  return s;
}

}  // namespace

GravacaoSegura::GravacaoSegura(QString caminho) : m_caminho(std::move(caminho)) {}

GravacaoSegura::~GravacaoSegura() { Descarta(); }

bool GravacaoSegura::Falha(int codigo, const QString& motivo) {
  if (m_erro.isEmpty()) {
    m_codigo = codigo;
    m_erro = motivo.isEmpty() ? ErroSistema::Motivo(codigo) : motivo;
  }
  return false;
}

bool GravacaoSegura::Abre() {
  Descarta();
  m_erro.clear();
  m_codigo = 0;
  // Refused before anything is made: a folder under the name would refuse the rename at the end, and
  // a pipe or a device, made on purpose, is not replaced by a file.
  if (const AberturaSegura::Abertura a = AberturaSegura::Confere(m_caminho); a.codigo == EISDIR || a.codigo == ENODEV)
    return Falha(a.codigo, a.Texto());
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    const QString temporario = m_caminho + u'.' + Sufixo();
    // Made new: a name someone prepared for it is never written through.
    const int fd = ::open(QFile::encodeName(temporario).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Falha(errno);
    }
    if (!m_arquivo.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      ::unlink(QFile::encodeName(temporario).constData());
      return Falha(0, ErroSistema::MotivoArquivo(m_arquivo, 0));
    }
    m_temporario = temporario;
    return true;
  }
  return Falha(EEXIST);
}

void GravacaoSegura::Descarta() {
  if (m_arquivo.isOpen()) m_arquivo.close();
  if (!m_temporario.isEmpty()) ::unlink(QFile::encodeName(m_temporario).constData());
  m_temporario.clear();
}

bool GravacaoSegura::Confirma() {
  if (!m_arquivo.isOpen()) return Falha(EBADF, QStringLiteral("o arquivo não está aberto para gravação"));
  const auto falha = [this](int codigo, const QString& motivo = {}) {
    Falha(codigo, motivo);
    Descarta();
    return false;
  };
  errno = 0;
  if (m_arquivo.error() != QFileDevice::NoError || !m_arquivo.flush()) {
    const int codigo = errno;
    return falha(codigo, ErroSistema::MotivoArquivo(m_arquivo, codigo));
  }
  const int fd = m_arquivo.handle();
  // The permissions of what it replaces, when that is a plain file: never more than rwx for each.
  mode_t modo = 0;
  bool muda = false;
  if (m_modo) {
    modo = *m_modo;
    muda = true;
  } else if (struct stat antigo {}; ::lstat(QFile::encodeName(m_caminho).constData(), &antigo) == 0 &&
                                    S_ISREG(antigo.st_mode)) {
    modo = antigo.st_mode & 0777;
    muda = true;
  }
  if (muda && ::fchmod(fd, modo) != 0) return falha(errno);
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return falha(errno);
  }
  m_arquivo.close();
  if (m_arquivo.error() != QFileDevice::NoError) return falha(0, ErroSistema::MotivoArquivo(m_arquivo, 0));
  if (std::rename(QFile::encodeName(m_temporario).constData(), QFile::encodeName(m_caminho).constData()) != 0) {
    const int codigo = errno;
    const QString dono = AberturaSegura::Dono(m_caminho);
    return falha(codigo, (codigo == EACCES || codigo == EPERM) && !dono.isEmpty()
                             ? ErroSistema::Motivo(codigo) + QStringLiteral(" (o arquivo pertence ao usuário %1)").arg(dono)
                             : ErroSistema::Motivo(codigo));
  }
  m_temporario.clear();
  if (m_sincronizaPasta) {
    QString motivo;
    if (!Durabilidade::SincronizaPasta(QFileInfo(m_caminho).absolutePath(), &motivo)) return Falha(0, motivo);
  }
  return true;
}
