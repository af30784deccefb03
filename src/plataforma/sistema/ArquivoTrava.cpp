#include "plataforma/sistema/ArquivoTrava.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/ErroSistema.h"

namespace {

constexpr mode_t kTodos = 0666;
// A file that another user has just made stands under its name for a moment with what its maker's
// umask left of its permissions, until they are set: so long is waited for them.
constexpr int kTentativas = 20;
constexpr useconds_t kPausa = 5000;

// Only its owner can set them; a file of another user is left as it is.
void AbreATodos(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && (info.st_mode & kTodos) != kTodos && info.st_uid == ::geteuid())
    ::fchmod(fd, kTodos);
}

bool Negado(int codigo) { return codigo == EACCES || codigo == EPERM; }

}  // namespace

ArquivoTrava::ArquivoTrava(QString caminho) : m_caminho(std::move(caminho)) {}

ArquivoTrava::~ArquivoTrava() { Solta(); }

void ArquivoTrava::Solta() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int ArquivoTrava::Abre(bool cria, bool escrita) {
  const QByteArray nativo = QFile::encodeName(m_caminho);
  const char* caminho = nativo.constData();
  for (int tentativa = 0;; ++tentativa) {
    if (cria) {
      const int fd = ::open(caminho, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kTodos);
      if (fd >= 0) {
        AbreATodos(fd);
        return fd;
      }
      if (errno != EEXIST) return -1;
    }
    int fd = ::open(caminho, O_RDWR | O_CLOEXEC);
    if (fd < 0 && Negado(errno)) {
      // Only the lock counts, not writing: a file of another user that others may read will do.
      if (!escrita) fd = ::open(caminho, O_RDONLY | O_CLOEXEC);
      // One whose permissions its owner took away gets them back.
      if (fd < 0 && ::chmod(caminho, kTodos) == 0) fd = ::open(caminho, O_RDWR | O_CLOEXEC);
    }
    if (fd >= 0) {
      AbreATodos(fd);
      return fd;
    }
    if (tentativa >= kTentativas) return -1;
    // Gone between the two opens: made again.
    if (errno == ENOENT && cria) continue;
    if (!Negado(errno)) return -1;
    ::usleep(kPausa);
  }
}

ArquivoTrava::Resultado ArquivoTrava::Trava(bool cria, bool escrita) {
  Solta();
  m_codigo = 0;
  const int fd = Abre(cria, escrita);
  if (fd < 0) {
    m_codigo = errno;
    struct stat info {};
    const bool existe = ::stat(QFile::encodeName(m_caminho).constData(), &info) == 0;
    return Negado(m_codigo) && existe ? Resultado::Inacessivel : Resultado::Falhou;
  }
  int resultado;
  do resultado = ::flock(fd, LOCK_EX | LOCK_NB);
  while (resultado != 0 && errno == EINTR);
  if (resultado == 0) {
    m_fd = fd;
    return Resultado::Travada;
  }
  m_codigo = errno;
  ::close(fd);
  return m_codigo == EWOULDBLOCK ? Resultado::Ocupada : Resultado::Falhou;
}

QString ArquivoTrava::Dono() const {
  struct stat info {};
  if (::stat(QFile::encodeName(m_caminho).constData(), &info) != 0) return {};
  passwd registro {};
  passwd* achado = nullptr;
  char area[4096];
  if (::getpwuid_r(info.st_uid, &registro, area, sizeof area, &achado) == 0 && achado)
    return QString::fromLocal8Bit(registro.pw_name);
  return QString::number(info.st_uid);
}

QString ArquivoTrava::Motivo() const {
  QString motivo = ErroSistema::Motivo(m_codigo);
  if (const QString dono = Dono(); !dono.isEmpty() && Negado(m_codigo))
    motivo += QStringLiteral(" (o arquivo pertence ao usuário %1)").arg(dono);
  return motivo;
}
