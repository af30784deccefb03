#include "plataforma/sistema/ArquivoTrava.h"

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {

constexpr mode_t kTodos = 0666;
constexpr mode_t kProprio = 0600;
// A file that another user has just made stands under its name for a moment with what its maker's
// umask left of its permissions, until they are set: so long is waited for them.
constexpr int kTentativas = 20;
constexpr useconds_t kPausa = 5000;

// Every user's, or the user's alone. Only its owner can set them, and only on a plain file of one
// name: another's is left as it is.
void Ajusta(int fd, mode_t modo) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && (info.st_mode & 0777) != modo) AberturaSegura::DefineModo(fd, modo);
}

bool Negado(int codigo) { return codigo == EACCES || codigo == EPERM; }

}  // namespace

ArquivoTrava::ArquivoTrava(QString caminho, Uso uso) : m_caminho(std::move(caminho)), m_uso(uso) {}

ArquivoTrava::~ArquivoTrava() { Solta(); }

void ArquivoTrava::Solta() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int ArquivoTrava::Abre(bool cria, bool escrita) {
  using AberturaSegura::Criacao;
  const bool proprio = m_uso == Uso::Proprio;
  const mode_t modo = proprio ? kProprio : kTodos;
  // Another user's record is not even opened for writing: its name is looked at first, and the
  // descriptor is asked again below, for a file put there in between.
  if (proprio) {
    const std::optional<struct stat> visto = PastaSegura(PastaSegura::PastaDe(m_caminho)).Estado(PastaSegura::NomeDe(m_caminho));
    if (visto && !Confianca::DoUsuario(*visto)) {
      m_alheia = true;
      return -1;
    }
  }
  for (int tentativa = 0;; ++tentativa) {
    AberturaSegura::Abertura a =
        AberturaSegura::Abre(m_caminho, O_RDWR, cria ? Criacao::SeFaltar : Criacao::Nunca, modo);
    const auto negada = [&a] { return !a.aberto() && !a.recusado && Negado(a.codigo); };
    // Whose the file is, told by the descriptor when it opened, else by its name.
    const auto alheia = [&] {
      struct stat info {};
      if (a.aberto()) return ::fstat(a.arquivo.fd(), &info) == 0 && !Confianca::DoUsuario(info);
      const std::optional<struct stat> visto = PastaSegura(PastaSegura::PastaDe(m_caminho)).Estado(PastaSegura::NomeDe(m_caminho));
      return visto && !Confianca::DoUsuario(*visto);
    };
    if (proprio && (a.aberto() || negada()) && alheia()) {
      m_alheia = true;
      return -1;
    }
    // Only the lock counts, not writing: a file of another user that others may read will do.
    if (negada() && !escrita && !proprio) a = AberturaSegura::Abre(m_caminho, O_RDONLY);
    // One whose permissions its owner took away gets them back.
    if (negada() && AberturaSegura::DefineModoSemAbrir(m_caminho, modo)) a = AberturaSegura::Abre(m_caminho, O_RDWR);
    if (a.aberto()) {
      Ajusta(a.arquivo.fd(), modo);
      return a.arquivo.solta();
    }
    m_codigo = a.codigo;
    m_recusada = a.recusado;
    m_motivo = a.motivo;
    m_remedio = a.remedio;
    if (a.recusado || proprio || tentativa >= kTentativas || !Negado(a.codigo)) return -1;
    ::usleep(kPausa);
  }
}

ArquivoTrava::Resultado ArquivoTrava::Trava(bool cria, bool escrita) {
  Solta();
  m_codigo = 0;
  m_recusada = false;
  m_alheia = false;
  m_motivo.clear();
  m_remedio.clear();
  const int fd = Abre(cria, escrita);
  if (fd < 0) {
    if (m_alheia) return Resultado::Alheia;
    if (m_recusada) return Resultado::Recusada;
    const bool existe = PastaSegura::ExisteArquivo(m_caminho);
    return Negado(m_codigo) && existe ? Resultado::Inacessivel : Resultado::Falhou;
  }
  if (TravaDescritor(fd)) {
    m_fd = fd;
    return Resultado::Travada;
  }
  m_codigo = errno;
  m_motivo.clear();
  m_remedio.clear();
  ::close(fd);
  return m_codigo == EWOULDBLOCK ? Resultado::Ocupada : Resultado::Falhou;
}

bool ArquivoTrava::TravaDescritor(int fd) {
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r == 0;
}

QString ArquivoTrava::Dono() const { return AberturaSegura::Dono(m_caminho); }

QString ArquivoTrava::Motivo() const {
  if (!m_motivo.isEmpty()) return m_motivo;
  QString motivo = ErroSistema::Motivo(m_codigo);
  if (const QString dono = Dono(); !dono.isEmpty() && Negado(m_codigo))
    motivo += QStringLiteral(" (o arquivo pertence ao usuário %1)").arg(dono);
  return motivo;
}
