/*
 * Opens a folder as a descriptor and then acts only on names inside it, through calls relative to
 * that descriptor. For a path below the program folder, the constructor walks down from the
 * program root one part at a time, never through a link. When creation is asked, it makes missing
 * folders and replaces a link only at the last part. A path anywhere else is made and opened as
 * the path says. The outcome is kept in m_abertura: every later method uses its descriptor, or
 * gives back its failure when the folder is not open. The static helpers open a path's parent
 * folder in order to act on a whole path.
 */
#include "plataforma/sistema/PastaSegura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/Pastas.h"

namespace {

using NaPasta::Abertura;
using NaPasta::Criacao;

// When a link or a non-folder stands under the name, the open fails with ELOOP or ENOTDIR;
// AbreParte then looks at the name to tell which it is.
constexpr int kAbrePasta = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A folder swapped each time it is looked at: someone is at it.
constexpr int kTentativas = 8;
// Deeper than any folder the program makes: a tree planted to exhaust the descriptors stops here.
constexpr int kProfundidade = 32;

QByteArray Nativo(const QString& nome) { return QFile::encodeName(nome); }

// Describes the name itself: a link is seen as a link, not as what it leads to.
bool Olha(int pasta, const QByteArray& nome, struct stat& info) {
  return ::fstatat(pasta, nome.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Wraps a descriptor that is already open as a successful opening; `criada` marks it as made by
// this opening.
Abertura Pronta(int fd, bool criada = false) {
  Abertura r;
  r.arquivo = NaPasta::Descritor(fd);
  r.criado = criada;
  return r;
}

// The names below the program folder, in order; nothing when the path lies outside it.
std::optional<QStringList> PartesAbaixoDoPrograma(const QString& absoluto) {
  const QString raiz = QDir::cleanPath(Pastas::programa());
  // Rejects an empty or relative root, and "/" itself, whose size is 1, so no path counts as lying
  // below the filesystem root.
  if (raiz.size() < 2 || !QDir::isAbsolutePath(raiz)) return std::nullopt;
  if (absoluto == raiz) return QStringList();
  // The slash keeps a sibling such as "/opt/prog2" out when the root is "/opt/prog";
  // "/opt/prog/dados/log" gives ["dados", "log"].
  if (!absoluto.startsWith(raiz + u'/')) return std::nullopt;
  return absoluto.mid(raiz.size() + 1).split(u'/', Qt::SkipEmptyParts);
}

// The folder a part names, opened from the one above; made when missing (`cria`), a link in its
// place replaced (`substitui`).
Abertura AbreParte(int acima, const QString& nome, const QString& caminho, bool cria, bool substitui, bool ultima) {
  const QByteArray nativo = Nativo(nome);
  QString substituido;
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    const int fd = ::openat(acima, nativo.constData(), kAbrePasta);
    if (fd >= 0) {
      Abertura r = Pronta(fd);
      r.substituido = substituido;
      return r;
    }
    const int codigo = errno;
    if (codigo == ENOENT && cria) {
      // The new folder asks for 0777, and the umask trims it; EEXIST means another process made it
      // meanwhile, so the loop goes back to open it.
      if (::mkdirat(acima, nativo.constData(), 0777) == 0 || errno == EEXIST) continue;
      return NaPasta::Falha(errno);
    }
    // Only a link (ELOOP) or a non-folder (ENOTDIR) is looked into; any other errno is reported as
    // the system gave it.
    if (codigo != ELOOP && codigo != ENOTDIR) return NaPasta::Falha(codigo);
    struct stat info {};
    if (!Olha(acima, nativo, info)) continue;  // gone meanwhile
    if (S_ISDIR(info.st_mode)) continue;      // swapped back meanwhile
    // The constructor passes `substitui` only for the last part, so a link higher up the path is
    // refused, not removed.
    if (S_ISLNK(info.st_mode) && substitui) {
      // Only the link goes, never what it leads to; a folder of its own takes its place.
      if (::unlinkat(acima, nativo.constData(), 0) != 0 && errno != ENOENT) return NaPasta::Falha(errno);
      substituido = QStringLiteral("No lugar da pasta %1 havia um link simbólico, que foi excluído para que a pasta "
                                   "fosse criada de novo.")
                        .arg(QDir::toNativeSeparators(caminho));
      continue;
    }
    // Anything but the last part stands on the way (`noCaminho`), which changes the reason given
    // for a plain file.
    return NaPasta::RecusaPasta(info, QDir::toNativeSeparators(caminho), !ultima);
  }
  // Eight attempts in which the name kept changing end as EAGAIN.
  return NaPasta::Falha(EAGAIN);
}

QString Sufixo() {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString s(12, u'x');
  // bounded(62) picks an index from 0 to 61; the minus one leaves out the string's closing NUL.
  // That gives 12 characters from 62 letters, drawn from the system generator.
  for (QChar& c : s) c = QChar::fromLatin1(kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras - 1))]);
  return s;
}

bool Falhou(QString* motivo, const QString& texto) {
  if (motivo) *motivo = texto;
  return false;
}

QStringList NomesDe(int pasta) {
  QStringList nomes;
  // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
  // handed over and the folder's own descriptor stays open.
  const int copia = ::fcntl(pasta, F_DUPFD_CLOEXEC, 0);
  if (copia < 0) return nomes;
  DIR* d = ::fdopendir(copia);
  if (!d) {
    ::close(copia);
    return nomes;
  }
  ::rewinddir(d);
  while (const dirent* e = ::readdir(d)) {
    const char* n = e->d_name;
    if ((n[0] == '.' && n[1] == '\0') || (n[0] == '.' && n[1] == '.' && n[2] == '\0')) continue;
    nomes << QFile::decodeName(n);
  }
  ::closedir(d);
  return nomes;
}

// Everything in the folder removed, never through a link: a folder in it is opened from it and
// emptied in turn.
bool EsvaziaFd(int pasta, const QString& caminho, int profundidade, QString* motivo) {
  // Esvazia starts at depth 0 and RemovePasta at depth 1; each nested folder adds one.
  if (profundidade > kProfundidade)
    return Falhou(motivo, QStringLiteral("a pasta %1 tem pastas demais umas dentro das outras")
                              .arg(QDir::toNativeSeparators(caminho)));
  bool ok = true;
  // The names are read in full first and removed afterwards, so the folder is not changed while it
  // is being read.
  for (const QString& nome : NomesDe(pasta)) {
    const QByteArray nativo = Nativo(nome);
    struct stat info {};
    if (!Olha(pasta, nativo, info)) continue;
    if (S_ISDIR(info.st_mode)) {
      const int sub = ::openat(pasta, nativo.constData(), kAbrePasta);
      // If the folder cannot be opened as a folder, it is not emptied; the rmdir below then fails
      // and that failure is reported.
      if (sub >= 0) {
        const NaPasta::Descritor d(sub);
        if (!EsvaziaFd(sub, caminho + u'/' + nome, profundidade + 1, motivo)) ok = false;
      }
      if (::unlinkat(pasta, nativo.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        // Only the first failure's reason is kept in `motivo`; later failures still make the
        // result false.
        if (ok) Falhou(motivo, ErroSistema::Motivo(errno));
        ok = false;
      }
    } else if (::unlinkat(pasta, nativo.constData(), 0) != 0 && errno != ENOENT) {
      if (ok) Falhou(motivo, ErroSistema::Motivo(errno));
      ok = false;
    }
  }
  return ok;
}

}  // namespace

PastaSegura::PastaSegura(const QString& caminho, Criacao criacao) : m_caminho(caminho) {
  const QString absoluto = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
  const bool cria = criacao != Criacao::Nunca;
  const std::optional<QStringList> partes = PartesAbaixoDoPrograma(absoluto);
  if (!partes) {
    // The user's choice: as the path says.
    if (cria) {
      // Any failure to make the folder is reported with the code ENOTDIR, together with the reason
      // CriaPasta gave.
      if (QString motivo; !CriaPasta(absoluto, &motivo)) {
        m_abertura.motivo = motivo;
        m_abertura.codigo = ENOTDIR;
        return;
      }
    }
    // Without O_NOFOLLOW: outside the program folder, links along the path are followed.
    const int fd = ::open(Nativo(absoluto).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_abertura = fd >= 0 ? Pronta(fd) : NaPasta::Falha(errno);
    return;
  }
  const QString raiz = QDir::cleanPath(Pastas::programa());
  // Where the program lies: whoever installed it chose the way there.
  int fd = ::open(Nativo(raiz).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    m_abertura = NaPasta::Falha(errno);
    return;
  }
  NaPasta::Descritor atual(fd);
  QString percorrido = raiz;
  QString substituido;
  for (qsizetype i = 0; i < partes->size(); ++i) {
    percorrido += u'/' + partes->at(i);
    const bool ultima = i + 1 == partes->size();
    // Assigning to `atual` below closes the folder above, so at most two folder descriptors are
    // open at a time.
    Abertura parte = AbreParte(atual.fd(), partes->at(i), percorrido, cria, cria && ultima, ultima);
    if (!parte.aberto()) {
      m_abertura = std::move(parte);
      return;
    }
    if (!parte.substituido.isEmpty()) substituido = parte.substituido;
    atual = std::move(parte.arquivo);
  }
  // solta hands the descriptor over to the new Descritor, so it is not closed when `atual` goes.
  m_abertura = Pronta(atual.solta());
  m_abertura.substituido = substituido;
}

Abertura PastaSegura::Falha() const {
  if (Aberta()) return {};
  // Only the reason is copied, since a descriptor cannot be copied; an open folder answers with an
  // empty opening.
  return NaPasta::CopiaFalha(m_abertura);
}

bool PastaSegura::Propria() const {
  struct stat info {};
  // True only for a folder owned by the effective user that gives group and others no permission
  // at all.
  return Aberta() && ::fstat(Descritor(), &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0;
}

QString PastaSegura::Dono() const {
  struct stat info {};
  if (!Aberta() || ::fstat(Descritor(), &info) != 0 || info.st_uid == ::geteuid()) return {};
  // "." names the folder itself, so this is the owner of the open folder; the answer is empty when
  // that owner is this user.
  return NaPasta::Dono(Descritor(), QByteArrayLiteral("."));
}

PastaSegura PastaSegura::Subpasta(const QString& nome, Criacao criacao) const {
  PastaSegura p;
  p.m_caminho = Caminho(nome);
  if (!Aberta()) {
    p.m_abertura = Falha();
    return p;
  }
  const bool cria = criacao != Criacao::Nunca;
  // Opens a single level below; when creating, a link under the name is replaced by a folder.
  p.m_abertura = AbreParte(Descritor(), nome, p.m_caminho, cria, cria, true);
  return p;
}

PastaSegura PastaSegura::CriaPrivada(const QString& prefixo) const {
  PastaSegura p;
  if (!Aberta()) {
    p.m_caminho = m_caminho;
    p.m_abertura = Falha();
    return p;
  }
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    const QString nome = prefixo + Sufixo();
    const QByteArray nativo = Nativo(nome);
    p.m_caminho = Caminho(nome);
    // mkdirat fails with EEXIST when the name is taken, so a folder that already stands there is
    // never used; another random name is tried instead.
    if (::mkdirat(Descritor(), nativo.constData(), 0700) != 0) {
      if (errno == EEXIST) continue;
      p.m_abertura = NaPasta::Falha(errno);
      return p;
    }
    const int fd = ::openat(Descritor(), nativo.constData(), kAbrePasta);
    if (fd < 0) {
      p.m_abertura = NaPasta::Falha(errno);
      return p;
    }
    NaPasta::Descritor d(fd);
    // Still the folder just made: this user's, nobody else's to enter.
    struct stat info {};
    // Checks that the name opened still leads to a folder of this user's; any group or other bits
    // are cleared, and a failed check reports EPERM.
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        ((info.st_mode & 0077) != 0 && ::fchmod(fd, 0700) != 0)) {
      p.m_abertura = NaPasta::Falha(EPERM);
      return p;
    }
    p.m_abertura = Pronta(d.solta(), true);
    return p;
  }
  // All 100 random names were taken.
  p.m_abertura = NaPasta::Falha(EEXIST);
  return p;
}

Abertura PastaSegura::Abre(const QString& nome, int acesso, Criacao criacao, mode_t modo) const {
  if (!Aberta()) return Falha();
  return NaPasta::Abre(Descritor(), Nativo(nome), Caminho(nome), acesso, criacao, modo);
}

Abertura PastaSegura::Recria(const QString& nome, mode_t modo) const {
  if (!Aberta()) return Falha();
  return NaPasta::Recria(Descritor(), Nativo(nome), Caminho(nome), modo);
}

Abertura PastaSegura::Confere(const QString& nome) const {
  // A folder that is not open reports no refusal here; the failure is told by its other methods.
  if (!Aberta()) return {};
  return NaPasta::Confere(Descritor(), Nativo(nome));
}

std::optional<struct stat> PastaSegura::Estado(const QString& nome) const {
  struct stat info {};
  if (!Aberta() || nome.isEmpty() || !Olha(Descritor(), Nativo(nome), info)) return std::nullopt;
  return info;
}

QStringList PastaSegura::Nomes() const { return Aberta() ? NomesDe(Descritor()) : QStringList(); }

bool PastaSegura::Remove(const QString& nome, QString* motivo) const {
  if (!Aberta()) return Falhou(motivo, m_abertura.Texto());
  // A name already gone counts as removed.
  if (::unlinkat(Descritor(), Nativo(nome).constData(), 0) == 0 || errno == ENOENT) return true;
  const int codigo = errno;
  // On Linux, unlink on a folder gives EISDIR, while other systems give EPERM; EPERM with a folder
  // under the name is therefore told as EISDIR too.
  if (codigo == EISDIR || (codigo == EPERM && Estado(nome) && S_ISDIR(Estado(nome)->st_mode)))
    return Falhou(motivo, ErroSistema::Motivo(EISDIR));
  return Falhou(motivo, ErroSistema::Motivo(codigo));
}

bool PastaSegura::Renomeia(const QString& nome, const PastaSegura& destino, const QString& novo, QString* motivo) const {
  if (!Aberta()) return Falhou(motivo, m_abertura.Texto());
  if (!destino.Aberta()) return Falhou(motivo, destino.m_abertura.Texto());
  // Both names are taken relative to their folders' descriptors; a link under either name is moved
  // or replaced itself, never followed.
  if (::renameat(Descritor(), Nativo(nome).constData(), destino.Descritor(), Nativo(novo).constData()) == 0) return true;
  return Falhou(motivo, ErroSistema::Motivo(errno));
}

bool PastaSegura::Esvazia(QString* motivo) const {
  if (!Aberta()) return Falhou(motivo, m_abertura.Texto());
  return EsvaziaFd(Descritor(), m_caminho, 0, motivo);
}

bool PastaSegura::RemovePasta(const QString& nome, QString* motivo) const {
  if (!Aberta()) return Falhou(motivo, m_abertura.Texto());
  const QByteArray nativo = Nativo(nome);
  struct stat info {};
  // A missing name counts as removed; the errno is read before Falhou is reached.
  if (!Olha(Descritor(), nativo, info)) return errno == ENOENT || Falhou(motivo, ErroSistema::Motivo(errno));
  if (!S_ISDIR(info.st_mode)) return Remove(nome, motivo);
  const int fd = ::openat(Descritor(), nativo.constData(), kAbrePasta);
  if (fd >= 0) {
    const NaPasta::Descritor d(fd);
    // If emptying fails, the folder is left in place and the reason stays in `motivo`.
    if (!EsvaziaFd(fd, Caminho(nome), 1, motivo)) return false;
  }
  if (::unlinkat(Descritor(), nativo.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT) return true;
  return Falhou(motivo, ErroSistema::Motivo(errno));
}

qint64 PastaSegura::EspacoLivre() const {
  struct statvfs info {};
  if (!Aberta() || ::fstatvfs(Descritor(), &info) != 0) return -1;
  // f_bavail is the number of blocks free to an unprivileged user, times the fragment size: 1000
  // blocks of 4096 bytes give 4096000. -1 means unknown.
  return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool PastaSegura::AbaixoDoPrograma(const QString& caminho) {
  return PartesAbaixoDoPrograma(QDir::cleanPath(QFileInfo(caminho).absoluteFilePath())).has_value();
}

QString PastaSegura::PastaDe(const QString& caminho) { return QFileInfo(caminho).absolutePath(); }

QString PastaSegura::NomeDe(const QString& caminho) { return QFileInfo(caminho).fileName(); }

bool PastaSegura::RemoveArquivo(const QString& caminho, QString* motivo) {
  const PastaSegura pasta(PastaDe(caminho));
  // A folder on the way that is not there: nor is the name.
  if (!pasta.Aberta() && pasta.Situacao().codigo == ENOENT) return true;
  return pasta.Remove(NomeDe(caminho), motivo);
}

bool PastaSegura::ExisteArquivo(const QString& caminho) { return PastaSegura(PastaDe(caminho)).Existe(NomeDe(caminho)); }

bool PastaSegura::RenomeiaArquivo(const QString& de, const QString& para, QString* motivo) {
  // Each side's folder gets its own descriptor, so the two may lie anywhere.
  const PastaSegura origem(PastaDe(de));
  const PastaSegura destino(PastaDe(para));
  return origem.Renomeia(NomeDe(de), destino, NomeDe(para), motivo);
}

bool PastaSegura::CriaPasta(const QString& caminho, QString* motivo, QString* substituido) {
  if (substituido) substituido->clear();
  const QString absoluto = QFileInfo(caminho).absoluteFilePath();
  // Below the program folder: one folder at a time, never through a link.
  if (const QString programa = QDir::cleanPath(Pastas::programa());
      absoluto == programa || absoluto.startsWith(programa + u'/')) {
    // Below the program folder, the constructor's step-by-step walk makes the folder and can
    // replace a link at its last part.
    const PastaSegura pasta(absoluto, Criacao::SeFaltar);
    if (pasta.Aberta()) {
      if (substituido) *substituido = pasta.Situacao().substituido;
      return true;
    }
    if (motivo) *motivo = pasta.Situacao().Texto();
    return false;
  }
  const auto falha = [motivo](const QString& texto) {
    if (motivo) *motivo = texto;
    return false;
  };
  // What stands in the way is named when it is not the folder itself.
  const auto arquivoNoCaminho = [&](const QString& parte) {
    return falha(parte == absoluto ? ErroSistema::Motivo(EEXIST)
                                   : QStringLiteral("existe um arquivo com o nome %1 no caminho").arg(parte));
  };
  QString parte;
  // "/home/u/dados" is checked as "/home", then "/home/u", then "/home/u/dados", and each one
  // missing is made.
  for (const QString& nome : absoluto.split(u'/', Qt::SkipEmptyParts)) {
    parte += u'/' + nome;
    const QByteArray nativo = QFile::encodeName(parte);
    struct stat info {};
    // stat follows links here, so a link that leads to a folder counts as a folder.
    if (::stat(nativo.constData(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      return arquivoNoCaminho(parte);
    }
    if (errno != ENOENT) return falha(ErroSistema::Motivo(errno));
    if (::mkdir(nativo.constData(), 0777) == 0) continue;
    const int codigo = errno;
    // Made meanwhile by another process, or a link that leads nowhere.
    if (codigo != EEXIST) return falha(ErroSistema::Motivo(codigo));
    // After EEXIST the name is looked at again: anything that is not a folder, or a link that
    // leads nowhere, is told as a file in the way.
    if (::stat(nativo.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return arquivoNoCaminho(parte);
  }
  return true;
}
