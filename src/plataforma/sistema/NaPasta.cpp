#include "plataforma/sistema/NaPasta.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/ErroSistema.h"

namespace NaPasta {

Descritor::~Descritor() {
  if (m_fd >= 0) ::close(m_fd);
}

Descritor& Descritor::operator=(Descritor&& outro) noexcept {
  if (this != &outro) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = outro.solta();
  }
  return *this;
}

QString Abertura::Explicacao() const {
  return remedio.isEmpty() ? motivo + u'.' : motivo + QStringLiteral(". ") + remedio;
}

namespace {

// A name that another process may swap between two looks at it is looked at again, a few times.
constexpr int kTentativas = 8;

bool Negado(int codigo) { return codigo == EACCES || codigo == EPERM; }

QString NomeUsuario(uid_t uid) {
  passwd registro {};
  passwd* achado = nullptr;
  char area[4096];
  if (::getpwuid_r(uid, &registro, area, sizeof area, &achado) == 0 && achado)
    return QString::fromLocal8Bit(registro.pw_name);
  return QString::number(uid);
}

// Of another user: named in what is told. Nobody's when it is this user's own.
QString Alheio(const struct stat& info) { return info.st_uid == ::geteuid() ? QString() : NomeUsuario(info.st_uid); }

bool Simples(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; }

bool MesmoArquivo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool Olha(int pasta, const QByteArray& nome, struct stat& info) {
  return ::fstatat(pasta, nome.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

Abertura FalhaEm(int codigo, int pasta, const QByteArray& nome) {
  struct stat info {};
  if (Negado(codigo) && Olha(pasta, nome, info)) return Falha(codigo, Alheio(info));
  return Falha(codigo);
}

// What stands under the name when it is not a plain file (of one name, `umNome`). `escrita`: what
// the program would do with it, for the sentence.
std::optional<Abertura> Recusa(const struct stat& info, bool umNome = true, bool escrita = true) {
  if (S_ISREG(info.st_mode) && (info.st_nlink == 1 || !umNome)) return std::nullopt;
  const QString dono = Alheio(info);
  Abertura r;
  r.recusado = true;
  const bool pasta = S_ISDIR(info.st_mode);
  if (S_ISLNK(info.st_mode)) {
    r.codigo = ELOOP;
    r.motivo = QStringLiteral("existe com esse nome um link simbólico (atalho)%1, e o programa não %2 através de links")
                   .arg(dono.isEmpty() ? QString() : QStringLiteral(", criado pelo usuário %1").arg(dono),
                        escrita ? QStringLiteral("grava") : QStringLiteral("lê"));
    r.remedio = QStringLiteral("Exclua o link e tente novamente.");
  } else if (pasta) {
    r.codigo = EISDIR;
    r.motivo = ErroSistema::Motivo(EISDIR);
    r.remedio = QStringLiteral("Exclua a pasta ou mude o nome dela e tente novamente.");
  } else if (!S_ISREG(info.st_mode)) {
    r.codigo = ENODEV;
    r.motivo = QStringLiteral("existe com esse nome um arquivo especial (um canal ou um dispositivo)%1, que não é um "
                              "arquivo comum")
                   .arg(dono.isEmpty() ? QString() : QStringLiteral(", do usuário %1").arg(dono));
    r.remedio = QStringLiteral("Exclua o arquivo e tente novamente.");
  } else {
    r.codigo = EMLINK;
    r.motivo = QStringLiteral("o arquivo tem mais de um nome no disco (links físicos)%1, e o programa não %2 um "
                              "arquivo que aparece também em outro lugar")
                   .arg(dono.isEmpty() ? QString() : QStringLiteral(", e pertence ao usuário %1").arg(dono),
                        escrita ? QStringLiteral("grava num") : QStringLiteral("toma como seu"));
    r.remedio = QStringLiteral("Exclua o arquivo e tente novamente.");
  }
  if (!dono.isEmpty())
    r.remedio = QStringLiteral("Peça ao usuário %1 ou a um administrador que %2 e tente novamente.")
                    .arg(dono, pasta ? QStringLiteral("a exclua") : QStringLiteral("o exclua"));
  return r;
}

// What was removed to make the file again, for the sentence that tells it.
QString Descricao(const struct stat& info) {
  const QString dono = Alheio(info);
  const QString doUsuario = dono.isEmpty() ? QString() : QStringLiteral(" do usuário %1").arg(dono);
  if (S_ISLNK(info.st_mode))
    return dono.isEmpty() ? QStringLiteral("um link simbólico")
                          : QStringLiteral("um link simbólico criado pelo usuário %1").arg(dono);
  if (!S_ISREG(info.st_mode)) return QStringLiteral("um arquivo especial (um canal ou um dispositivo)") + doUsuario;
  if (info.st_nlink > 1) return QStringLiteral("um arquivo com mais de um nome no disco (link físico)") + doUsuario;
  if (!dono.isEmpty()) return QStringLiteral("um arquivo") + doUsuario;
  return QStringLiteral("um arquivo que não podia ser gravado");
}

// Opens what was seen under the name, never through a link, and only when it is still that plain
// file. Nothing: it changed meanwhile (look again), or the open failed (in `falha`).
std::optional<Descritor> AbreVisto(int pasta, const QByteArray& nome, int acesso, const struct stat& visto,
                                   std::optional<Abertura>& falha, bool umNome = true) {
  const int fd = ::openat(pasta, nome.constData(), acesso | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int codigo = errno;
    // Swapped for a link, or gone, between the look and the open.
    if (codigo != ELOOP && codigo != ENOENT) falha = Falha(codigo, Alheio(visto));
    return std::nullopt;
  }
  Descritor d(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    falha = Falha(errno);
    return std::nullopt;
  }
  if (!MesmoArquivo(info, visto)) return std::nullopt;
  if (auto recusa = Recusa(info, umNome, (acesso & O_ACCMODE) != O_RDONLY)) {
    falha = std::move(recusa);
    return std::nullopt;
  }
  // Only a pipe would have waited for the other end; a plain file reads and writes as always.
  if (const int modos = ::fcntl(fd, F_GETFL); modos >= 0) ::fcntl(fd, F_SETFL, modos & ~O_NONBLOCK);
  return d;
}

}  // namespace

Abertura Falha(int codigo, const QString& dono) {
  Abertura r;
  r.codigo = codigo;
  r.motivo = ErroSistema::Motivo(codigo);
  if (!dono.isEmpty() && Negado(codigo)) {
    r.motivo += QStringLiteral(" (o arquivo pertence ao usuário %1)").arg(dono);
    r.remedio = QStringLiteral("Peça ao usuário %1 ou a um administrador que o exclua e tente novamente.").arg(dono);
  }
  return r;
}

Abertura CopiaFalha(const Abertura& outra) {
  Abertura r;
  r.codigo = outra.codigo;
  r.recusado = outra.recusado;
  r.motivo = outra.motivo;
  r.remedio = outra.remedio;
  return r;
}

Abertura RecusaPasta(const struct stat& info, const QString& caminho, bool noCaminho) {
  const QString dono = Alheio(info);
  Abertura r;
  r.recusado = true;
  if (S_ISLNK(info.st_mode)) {
    r.codigo = ELOOP;
    r.motivo = QStringLiteral("no lugar da pasta %1 existe um link simbólico (atalho)%2, e o programa não segue links "
                              "nas pastas que usa")
                   .arg(caminho, dono.isEmpty() ? QString() : QStringLiteral(", criado pelo usuário %1").arg(dono));
    r.remedio = QStringLiteral("Ponha uma pasta no lugar do link e tente novamente.");
  } else if (S_ISREG(info.st_mode)) {
    r.codigo = noCaminho ? ENOTDIR : EEXIST;
    r.motivo = noCaminho ? QStringLiteral("existe um arquivo com o nome %1 no caminho").arg(caminho)
                         : ErroSistema::Motivo(EEXIST);
    r.remedio = QStringLiteral("Mude o nome do arquivo e tente novamente.");
  } else {
    r.codigo = ENOTDIR;
    r.motivo = QStringLiteral("no lugar da pasta %1 existe um arquivo especial (um canal ou um dispositivo)%2")
                   .arg(caminho, dono.isEmpty() ? QString() : QStringLiteral(", do usuário %1").arg(dono));
    r.remedio = QStringLiteral("Exclua o arquivo e tente novamente.");
  }
  if (!dono.isEmpty())
    r.remedio = QStringLiteral("Peça ao usuário %1 ou a um administrador que o exclua e tente novamente.").arg(dono);
  return r;
}

Abertura Abre(int pasta, const QByteArray& nativo, const QString& caminho, int acesso, Criacao criacao, mode_t modo,
              bool umNome) {
  Q_UNUSED(caminho);
  acesso &= O_ACCMODE;
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    if (criacao != Criacao::Nunca) {
      const int fd = ::openat(pasta, nativo.constData(), acesso | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
      if (fd >= 0) {
        Abertura r;
        r.arquivo = Descritor(fd);
        r.criado = true;
        return r;
      }
      if (errno != EEXIST) return FalhaEm(errno, pasta, nativo);
    }
    struct stat visto {};
    if (!Olha(pasta, nativo, visto)) {
      if (errno == ENOENT && criacao == Criacao::SeFaltar) continue;
      return Falha(errno);
    }
    if (auto recusa = Recusa(visto, umNome, acesso != O_RDONLY)) return std::move(*recusa);
    if (criacao == Criacao::Sempre) return Falha(EEXIST);
    std::optional<Abertura> falha;
    if (auto d = AbreVisto(pasta, nativo, acesso, visto, falha, umNome)) {
      Abertura r;
      r.arquivo = std::move(*d);
      return r;
    }
    if (falha) return std::move(*falha);
  }
  // Swapped each time it was looked at: someone is at it.
  return Falha(EAGAIN);
}

Abertura Recria(int pasta, const QByteArray& nativo, const QString& caminho, mode_t modo) {
  QString substituido;
  const auto pronto = [&](Descritor d, bool criado) {
    Abertura r;
    r.arquivo = std::move(d);
    r.criado = criado;
    r.substituido = substituido;
    return r;
  };
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    const int fd = ::openat(pasta, nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd >= 0) return pronto(Descritor(fd), true);
    if (errno != EEXIST) return FalhaEm(errno, pasta, nativo);
    struct stat visto {};
    if (!Olha(pasta, nativo, visto)) {
      if (errno == ENOENT) continue;
      return Falha(errno);
    }
    // A folder, a pipe or a device is never removed: whatever it is, it was made on purpose.
    if (!S_ISREG(visto.st_mode) && !S_ISLNK(visto.st_mode)) return std::move(*Recusa(visto));
    std::optional<Abertura> falha;
    // The user's own log of an earlier run: emptied where it is.
    if (Simples(visto) && visto.st_uid == ::geteuid()) {
      if (auto d = AbreVisto(pasta, nativo, O_WRONLY, visto, falha)) {
        if (::ftruncate(d->fd(), 0) != 0) return Falha(errno);
        return pronto(std::move(*d), false);
      }
      if (falha && !Negado(falha->codigo)) return std::move(*falha);
      falha.reset();
    }
    const QString antes = Descricao(visto);
    if (::unlinkat(pasta, nativo.constData(), 0) == 0) {
      substituido = QStringLiteral("No lugar do arquivo %1 havia %2, que foi excluído para que o arquivo fosse criado "
                                   "de novo.")
                        .arg(caminho, antes);
      continue;
    }
    if (errno == ENOENT) continue;
    const int codigo = errno;
    // The folder keeps another user's file (its sticky bit): written over when it lets this user.
    if (Simples(visto)) {
      if (auto d = AbreVisto(pasta, nativo, O_WRONLY, visto, falha)) {
        if (::ftruncate(d->fd(), 0) != 0) return Falha(errno);
        return pronto(std::move(*d), false);
      }
      if (!falha) continue;
      return std::move(*falha);
    }
    if (auto recusa = Recusa(visto)) return std::move(*recusa);
    return Falha(codigo, Alheio(visto));
  }
  return Falha(EAGAIN);
}

Abertura Confere(int pasta, const QByteArray& nativo) {
  struct stat visto {};
  if (nativo.isEmpty() || !Olha(pasta, nativo, visto)) return {};
  if (auto recusa = Recusa(visto)) return std::move(*recusa);
  return {};
}

bool DefineModoSemAbrir(int pasta, const QByteArray& nativo, mode_t modo) {
  // A handle on the name's own file that reads and writes nothing, so needs no permission: a link
  // under the name is the link itself, and is refused below.
  const int fd = ::openat(pasta, nativo.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const Descritor d(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !Simples(info) || info.st_uid != ::geteuid()) return false;
  // Through the handle, the very file that was checked (fchmod takes no such handle).
  return ::chmod(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), modo) == 0;
}

QString Dono(int pasta, const QByteArray& nativo) {
  struct stat info {};
  if (nativo.isEmpty() || !Olha(pasta, nativo, info)) return {};
  return NomeUsuario(info.st_uid);
}

bool DefineModo(int fd, mode_t modo) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !Simples(info) || info.st_uid != ::geteuid()) return false;
  if ((info.st_mode & 07777) == modo) return true;
  return ::fchmod(fd, modo) == 0;
}

}  // namespace NaPasta
