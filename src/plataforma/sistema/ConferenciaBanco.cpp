/*
 * Checks a database file's name from its folder's descriptor before it is used. Examina judges
 * what stands under the name and returns either a refusal Abertura (codigo set, recusado true) or
 * an empty one. Confere only reports that verdict. AbreLeitura repeats it, opens the name with
 * O_NOFOLLOW from the same folder descriptor, and compares device and inode with what was judged,
 * retrying when the name was swapped in between. Outside the program folder, AbreEscolhido opens
 * the path directly. The SegundoNome callback, kept in one function-local static, is the only way
 * a file with a second name can pass.
 */
#include "plataforma/sistema/ConferenciaBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

namespace ConferenciaBanco {

namespace {

using AberturaSegura::Abertura;

// A name swapped each time it is looked at: someone is at it.
constexpr int kTentativas = 8;

// One callback shared by every check, replaced by DefineSegundoNome. It starts empty, so callers
// test it before calling it.
SegundoNome& segundoNome() {
  static SegundoNome aceita;
  return aceita;
}

// Device and inode identify the file itself, whatever name it was reached by.
bool MesmoArquivo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Its owner's name when it is not the user's.
QString Alheio(const struct stat& info) {
  return Confianca::DoUsuario(info) ? QString() : Confianca::NomeUsuario(info.st_uid);
}

// recusado marks a judgement of what stands under the name rather than a system failure. The
// nonzero codigo is what lets AbreLeitura tell it from a pass.
Abertura Recusa(int codigo, const QString& motivo, const QString& remedio) {
  Abertura r;
  r.recusado = true;
  r.codigo = codigo;
  r.motivo = motivo;
  r.remedio = remedio;
  return r;
}

// The one other name of the file in the folder; empty when it has none there, or more than one.
QString OutroNome(const PastaSegura& pasta, const QString& nome, const struct stat& info) {
  // Only a file with exactly two links has "the one other name". With three or more this returns
  // empty, and Examina then refuses without naming any. Example: st_nlink 2, with "a.fdb" and
  // "b.fdb" sharing an inode, gives "b.fdb" when nome is "a.fdb".
  if (info.st_nlink != 2) return {};
  for (const QString& outro : pasta.Nomes()) {
    if (outro == nome) continue;
    if (const std::optional<struct stat> visto = pasta.Estado(outro);
        visto && S_ISREG(visto->st_mode) && MesmoArquivo(*visto, info))
      return outro;
  }
  return {};
}

// What stands under the name in the open folder, judged; nothing when it may be attached. `visto`
// takes what was looked at.
Abertura Examina(const PastaSegura& pasta, const QString& nome, struct stat& visto) {
  if (!pasta.Aberta()) return pasta.Falha();
  // The folder's own owner is needed for the DaInstalacao test below.
  struct stat dono {};
  if (::fstat(pasta.Descritor(), &dono) != 0) return AberturaSegura::Falha(errno);
  // AT_SYMLINK_NOFOLLOW makes a link be judged as the link itself, never as the file it points to.
  if (::fstatat(pasta.Descritor(), QFile::encodeName(nome).constData(), &visto, AT_SYMLINK_NOFOLLOW) != 0)
    return AberturaSegura::Falha(errno);
  const QString alheio = Alheio(visto);
  // When another user owns what stands there, the remedy asks that user or an administrator to do
  // `acao`. Otherwise it is the user's own sentence, `propria`.
  const auto peca = [&alheio](const QString& acao, const QString& propria) {
    return alheio.isEmpty() ? propria
                            : QStringLiteral("Peça ao usuário %1 ou a um administrador que %2 e tente novamente.")
                                  .arg(alheio, acao);
  };
  // The type tests come before the owner test, so a link, folder or special file is refused as
  // such whoever owns it.
  if (S_ISLNK(visto.st_mode))
    return Recusa(ELOOP,
                  QStringLiteral("existe com esse nome um link simbólico (atalho)%1, e o programa não abre um banco de "
                                 "dados através de links")
                      .arg(alheio.isEmpty() ? QString() : QStringLiteral(", criado pelo usuário %1").arg(alheio)),
                  peca(QStringLiteral("exclua o link"),
                       QStringLiteral("Exclua o link (o arquivo a que ele leva não é alterado) e tente novamente.")));
  if (S_ISDIR(visto.st_mode))
    return Recusa(EISDIR, ErroSistema::Motivo(EISDIR),
                  peca(QStringLiteral("mude o nome da pasta"), QStringLiteral("Mude o nome da pasta e tente novamente.")));
  if (!S_ISREG(visto.st_mode))
    return Recusa(ENODEV,
                  QStringLiteral("existe com esse nome um arquivo especial (um canal ou um dispositivo)%1, que não é um "
                                 "banco de dados")
                      .arg(alheio.isEmpty() ? QString() : QStringLiteral(", do usuário %1").arg(alheio)),
                  peca(QStringLiteral("o exclua"), QStringLiteral("Exclua esse arquivo especial e tente novamente.")));
  // Another user's plain file passes only when root or the folder's owner holds it.
  if (!alheio.isEmpty() && !Confianca::DaInstalacao(visto, dono))
    return Recusa(EACCES,
                  QStringLiteral("o arquivo pertence ao usuário %1, e o programa só abre um banco de dados que seja seu "
                                 "ou da instalação (do administrador ou do dono da pasta %2)")
                      .arg(alheio, QDir::toNativeSeparators(pasta.Caminho())),
                  QStringLiteral("Abra-o entrando no computador como o usuário %1, ou peça a um administrador que passe "
                                 "o arquivo para o seu usuário, e tente novamente.")
                      .arg(alheio));
  if (visto.st_nlink > 1) {
    const QString outro = OutroNome(pasta, nome, visto);
    // A file with extra names passes only when exactly one other name exists and the set callback
    // accepts it. Otherwise it is refused with EMLINK, naming the other name when one was found.
    if (!outro.isEmpty() && segundoNome() && segundoNome()(pasta.Caminho(), nome, outro)) return {};
    return Recusa(EMLINK,
                  QStringLiteral("o arquivo tem mais de um nome no disco (links físicos)%1, e o programa não abre um "
                                 "banco de dados que aparece também em outro lugar")
                      .arg(outro.isEmpty() ? QString() : QStringLiteral(": chama-se também %1").arg(outro)),
                  QStringLiteral("Peça a um administrador que remova o outro nome do arquivo, sem excluir o banco de "
                                 "dados, e tente novamente."));
  }
  // An empty Abertura has codigo 0, which callers take as acceptance.
  return {};
}

QString Absoluto(const QString& caminho) { return QDir::cleanPath(QFileInfo(caminho).absoluteFilePath()); }

// A database the user chose: opened as its path says, only a plain file, never waiting on a pipe.
Abertura AbreEscolhido(const QString& caminho) {
  // O_NONBLOCK keeps the open of a pipe from blocking while it waits for a writer.
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return AberturaSegura::Falha(errno);
  AberturaSegura::Descritor d(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return AberturaSegura::Falha(errno);
  if (S_ISDIR(info.st_mode)) return Recusa(EISDIR, ErroSistema::Motivo(EISDIR), {});
  if (!S_ISREG(info.st_mode))
    return Recusa(ENODEV, QStringLiteral("o arquivo é um arquivo especial (um canal ou um dispositivo), não um banco de dados"),
                  {});
  // Blocking reads are restored only once the file is known to be plain. If F_GETFL fails, the
  // flag is left as it was.
  if (const int modos = ::fcntl(fd, F_GETFL); modos >= 0) ::fcntl(fd, F_SETFL, modos & ~O_NONBLOCK);
  Abertura r;
  r.arquivo = std::move(d);
  return r;
}

}  // namespace

Abertura Confere(const QString& caminho) {
  const QString absoluto = Absoluto(caminho);
  // A path outside the program folder is the user's choice and gets no verdict.
  if (!PastaSegura::AbaixoDoPrograma(absoluto)) return {};
  struct stat visto {};
  return Examina(PastaSegura(PastaSegura::PastaDe(absoluto)), PastaSegura::NomeDe(absoluto), visto);
}

Abertura AbreLeitura(const QString& caminho) {
  const QString absoluto = Absoluto(caminho);
  if (!PastaSegura::AbaixoDoPrograma(absoluto)) return AbreEscolhido(absoluto);
  const PastaSegura pasta(PastaSegura::PastaDe(absoluto));
  const QString nome = PastaSegura::NomeDe(absoluto);
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    struct stat visto {};
    // Both refusals and failures (such as a missing name, ENOENT) carry a nonzero codigo and end
    // the attempt.
    if (Abertura recusa = Examina(pasta, nome, visto); recusa.codigo != 0) return recusa;
    const int fd = ::openat(pasta.Descritor(), QFile::encodeName(nome).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // Swapped for a link, or gone, between the look and the opening: looked at again.
      if (errno == ELOOP || errno == ENOENT) continue;
      return AberturaSegura::Falha(errno);
    }
    AberturaSegura::Descritor d(fd);
    struct stat aberto {};
    if (::fstat(fd, &aberto) != 0) return AberturaSegura::Falha(errno);
    // A different inode means the name was replaced after Examina looked, so the loop judges it
    // again.
    if (!MesmoArquivo(aberto, visto)) continue;
    // Only a pipe would have waited for the other end; a plain file reads as always.
    if (const int modos = ::fcntl(fd, F_GETFL); modos >= 0) ::fcntl(fd, F_SETFL, modos & ~O_NONBLOCK);
    Abertura r;
    r.arquivo = std::move(d);
    return r;
  }
  // Each of the kTentativas rounds found the name changed, so the result is reported as EAGAIN.
  return AberturaSegura::Falha(EAGAIN);
}

void DefineSegundoNome(SegundoNome aceita) { segundoNome() = std::move(aceita); }

QString Descricao(const struct stat& info) {
  const QString alheio = Alheio(info);
  const QString doUsuario = alheio.isEmpty() ? QString() : QStringLiteral(" do usuário %1").arg(alheio);
  // The type checks run in the same order as in Examina: link, folder, special file, extra names,
  // and only then ownership of a plain file.
  if (S_ISLNK(info.st_mode))
    return alheio.isEmpty() ? QStringLiteral("um link simbólico (atalho)")
                            : QStringLiteral("um link simbólico (atalho) criado pelo usuário %1").arg(alheio);
  if (S_ISDIR(info.st_mode)) return QStringLiteral("uma pasta") + doUsuario;
  if (!S_ISREG(info.st_mode)) return QStringLiteral("um arquivo especial (um canal ou um dispositivo)") + doUsuario;
  if (info.st_nlink > 1) return QStringLiteral("um arquivo com mais de um nome no disco (links físicos)") + doUsuario;
  return alheio.isEmpty() ? QStringLiteral("um arquivo seu") : QStringLiteral("um arquivo do usuário %1").arg(alheio);
}

}  // namespace ConferenciaBanco
