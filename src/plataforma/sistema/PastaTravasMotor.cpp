#include "plataforma/sistema/PastaTravasMotor.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ErroSistema.h"

namespace PastaTravasMotor {

namespace {

using Confianca::Exigencia;

const QString kVariavel = QStringLiteral("FIREBIRD_LOCK");
constexpr int kAbrePasta = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// The folder `nome` in the one open as `pai` (whose path is `caminhoPai`): made 0700 when missing,
// opened never through a link, the user's, that no one else may write (and, `privada`, enter: its
// permissions narrowed when they are wider). Its descriptor, or an invalid one with the reason.
AberturaSegura::Descritor Subpasta(int pai, const QString& caminhoPai, const char* nome, bool privada,
                                   QString& motivo) {
  const QString caminho = caminhoPai + u'/' + QString::fromLatin1(nome);
  if (::mkdirat(pai, nome, 0700) != 0 && errno != EEXIST) {
    motivo = QStringLiteral("A pasta %1 não pôde ser criada: %2.").arg(Nativo(caminho), ErroSistema::Motivo(errno));
    return {};
  }
  AberturaSegura::Descritor pasta(::openat(pai, nome, kAbrePasta));
  if (!pasta.valido()) {
    motivo = errno == ELOOP || errno == ENOTDIR
                 ? QStringLiteral("%1 não é uma pasta.").arg(Nativo(caminho))
                 : QStringLiteral("A pasta %1 não pôde ser aberta: %2.").arg(Nativo(caminho), ErroSistema::Motivo(errno));
    return {};
  }
  struct stat info {};
  if (::fstat(pasta.fd(), &info) != 0 || !Confianca::DoUsuario(info)) {
    motivo = QStringLiteral("A pasta %1 pertence ao usuário %2, não a você.")
                 .arg(Nativo(caminho), Confianca::NomeUsuario(info.st_uid));
    return {};
  }
  if (privada && (info.st_mode & 0077) != 0 && ::fchmod(pasta.fd(), 0700) != 0) {
    motivo = QStringLiteral("A pasta %1 pode ser aberta por outros usuários.").arg(Nativo(caminho));
    return {};
  }
  if (!privada && Confianca::OutrosGravam(info)) {
    motivo = QStringLiteral("A pasta %1 pode ser alterada por outros usuários.").arg(Nativo(caminho));
    return {};
  }
  return pasta;
}

// The folders `nomes` below `base` (already checked), each made from the one above; the last one's
// path, or empty with the reason.
QString Desce(const QString& base, std::initializer_list<const char*> nomes, QString& motivo) {
  AberturaSegura::Descritor atual(::open(QFile::encodeName(base).constData(), kAbrePasta));
  if (!atual.valido()) {
    motivo = QStringLiteral("A pasta %1 não pôde ser aberta: %2.").arg(Nativo(base), ErroSistema::Motivo(errno));
    return {};
  }
  QString caminho = base;
  int restantes = int(nomes.size());
  for (const char* nome : nomes) {
    AberturaSegura::Descritor proxima = Subpasta(atual.fd(), caminho, nome, --restantes == 0, motivo);
    if (!proxima.valido()) return {};
    caminho += u'/' + QString::fromLatin1(nome);
    atual = std::move(proxima);
  }
  // Checked again as a whole, by its path, as the engine will reach it.
  motivo = Confianca::RecusaPasta(caminho, Exigencia::Privada);
  return motivo.isEmpty() ? caminho : QString();
}

QString Absoluta(const QString& pasta) {
  return pasta.startsWith(u'/') ? QDir::cleanPath(pasta) : QString();
}

QString NoTemporario(const QString& temporaria, QString& motivo) {
  if ((motivo = Confianca::RecusaPasta(temporaria, Exigencia::Protegida)); !motivo.isEmpty()) return {};
  QByteArray modelo = QFile::encodeName(temporaria + QStringLiteral("/tolv2014-firebird-XXXXXX"));
  // Made 0700 under a name nobody could guess, in a folder whose names no one else may swap.
  if (!::mkdtemp(modelo.data())) {
    motivo = QStringLiteral("Não foi possível criar uma pasta em %1: %2.")
                 .arg(Nativo(temporaria), ErroSistema::Motivo(errno));
    return {};
  }
  const QString pasta = QFile::decodeName(modelo);
  if ((motivo = Confianca::RecusaPasta(pasta, Exigencia::Privada)); !motivo.isEmpty()) {
    ::rmdir(modelo.constData());
    return {};
  }
  return pasta;
}

}  // namespace

Escolha Escolhe(const QProcessEnvironment& ambiente) {
  Escolha r;
  if (ambiente.contains(kVariavel)) {
    const QString herdada = ambiente.value(kVariavel);
    const QString absoluta = Absoluta(herdada);
    r.herdadaRecusada = absoluta.isEmpty()
                            ? QStringLiteral("%1 não é o caminho completo de uma pasta.").arg(herdada)
                            : Confianca::RecusaPasta(absoluta, Exigencia::Privada);
    if (r.herdadaRecusada.isEmpty()) {
      r.pasta = absoluta;
      return r;
    }
  }
  QStringList motivos;
  QString motivo;
  if (const QString execucao = Absoluta(ambiente.value(QStringLiteral("XDG_RUNTIME_DIR"))); !execucao.isEmpty()) {
    if ((motivo = Confianca::RecusaPasta(execucao, Exigencia::DoUsuario)).isEmpty() &&
        !(r.pasta = Desce(execucao, {"tolv2014-firebird"}, motivo)).isEmpty())
      return r;
    motivos << motivo;
  }
  if (const QString casa = Absoluta(ambiente.value(QStringLiteral("HOME"))); !casa.isEmpty()) {
    if ((motivo = Confianca::RecusaPasta(casa, Exigencia::DoUsuario)).isEmpty() &&
        !(r.pasta = Desce(casa, {".cache", "tolv2014", "firebird"}, motivo)).isEmpty())
      return r;
    motivos << motivo;
  } else {
    motivos << QStringLiteral("A variável HOME não indica a sua pasta pessoal.");
  }
  QString temporaria = Absoluta(ambiente.value(QStringLiteral("TMPDIR")));
  if (temporaria.isEmpty()) temporaria = QStringLiteral("/tmp");
  if (!(r.pasta = NoTemporario(temporaria, motivo)).isEmpty()) {
    r.temporaria = true;
    return r;
  }
  motivos << motivo;
  r.recusa = QStringLiteral("O programa não pôde preparar uma pasta só sua para os arquivos de controle do banco de "
                            "dados. %1 Peça ao administrador do computador uma pasta pessoal, ou uma pasta "
                            "temporária, que outros usuários não possam alterar.")
                 .arg(motivos.join(u' '));
  return r;
}

namespace {

// The temporary folder made for this process, removed when it ends (by it alone: a child that
// inherits the environment keeps it as it is). Nothing here may need Qt, which may be gone by then.
char g_temporaria[PATH_MAX] = {};
pid_t g_dono = 0;

void Esvazia(int pasta) {
  DIR* lista = ::fdopendir(pasta);
  if (!lista) {
    ::close(pasta);
    return;
  }
  while (const dirent* entrada = ::readdir(lista)) {
    if (std::strcmp(entrada->d_name, ".") == 0 || std::strcmp(entrada->d_name, "..") == 0) continue;
    if (::unlinkat(::dirfd(lista), entrada->d_name, 0) == 0 || (errno != EISDIR && errno != EPERM)) continue;
    const int sub = ::openat(::dirfd(lista), entrada->d_name, kAbrePasta);
    if (sub < 0) continue;
    Esvazia(sub);
    ::unlinkat(::dirfd(lista), entrada->d_name, AT_REMOVEDIR);
  }
  ::closedir(lista);
}

void RemoveTemporaria() {
  if (g_temporaria[0] == 0 || ::getpid() != g_dono) return;
  const int pasta = ::open(g_temporaria, kAbrePasta);
  if (pasta >= 0) Esvazia(pasta);
  ::rmdir(g_temporaria);
}

struct Estado {
  QString pasta;
  QString recusa;
};

const Estado& Definido() {
  static const Estado estado = [] {
    // An inherited folder refused (another user's, as after su) is replaced without a word: the
    // process still has one of its own.
    const Escolha escolha = Escolhe(QProcessEnvironment::systemEnvironment());
    if (escolha.pasta.isEmpty()) return Estado{{}, escolha.recusa};
    const QByteArray nativo = QFile::encodeName(escolha.pasta);
    if (escolha.temporaria && size_t(nativo.size()) < sizeof g_temporaria) {
      std::memcpy(g_temporaria, nativo.constData(), size_t(nativo.size()) + 1);
      g_dono = ::getpid();
      std::atexit(RemoveTemporaria);
    }
    qputenv("FIREBIRD_LOCK", nativo);
    return Estado{escolha.pasta, {}};
  }();
  return estado;
}

}  // namespace

QString Define() { return Definido().recusa; }

QString Pasta() { return Definido().pasta; }

}  // namespace PastaTravasMotor
