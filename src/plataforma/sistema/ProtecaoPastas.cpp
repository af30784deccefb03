/*
 * Checks whether the program's folders may be worked in, with each folder opened through
 * PastaSegura and judged by fstat on that open descriptor, so the folder checked is the one opened
 * and not a name that could be swapped. Confianca::Desprotegida decides whether a folder needs
 * attention. A folder the user owns gets the sticky bit through fchmod on the same descriptor, and
 * a notice is added. A folder the user does not own, or one whose fchmod fails, adds a refusal.
 * Refusals and notices are each joined one per line into the returned Conferencia.
 */
#include "plataforma/sistema/ProtecaoPastas.h"

#include <QDir>
#include <QStringList>

#include <cerrno>
#include <vector>

#include <grp.h>
#include <sys/stat.h>

#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace ProtecaoPastas {

namespace {

// Resolved with the reentrant getgrgid_r into a 64 KiB buffer. On an error, or when no entry
// exists (achado left null), the number itself is the answer: gid 1001 with no entry gives "1001".
QString NomeGrupo(gid_t gid) {
  group registro{};
  group* achado = nullptr;
  std::vector<char> area(65536);
  if (::getgrgid_r(gid, &registro, area.data(), area.size(), &achado) != 0 || !achado) return QString::number(gid);
  return QString::fromLocal8Bit(registro.gr_name);
}

// By whom besides its owner names may be made or removed in it.
QString QuemGrava(const struct stat& pasta) {
  // World write is tested first, so a folder writable by both its group and everyone is described
  // as writable by everyone.
  if (pasta.st_mode & S_IWOTH) return QStringLiteral("por todos os usuários do computador");
  return QStringLiteral("pelos usuários do grupo %1").arg(NomeGrupo(pasta.st_gid));
}

}  // namespace

Conferencia Confere() {
  const QString programa = Pastas::programa();
  // The order of this list is the order of the messages in the result.
  const QString pastas[] = {programa, Pastas::dados(), Pastas::temp(), Pastas::dados() + QStringLiteral("/ErroImp"),
                            programa + QStringLiteral("/CopSeg")};
  QStringList recusas;
  QStringList avisos;
  for (const QString& caminho : pastas) {
    // A folder not there yet, or something else in its place, is for whoever uses it to tell.
    const PastaSegura pasta(caminho);
    struct stat info {};
    // A folder that fails to open, fails fstat or is not judged unprotected is skipped without any
    // message.
    if (!pasta.Aberta() || ::fstat(pasta.Descritor(), &info) != 0 || !Confianca::Desprotegida(info)) continue;
    const QString nome = QDir::toNativeSeparators(caminho);
    const QString quem = QuemGrava(info);
    if (Confianca::DoUsuario(info)) {
      // Only the permission bits are kept (07777 drops the file type bits) and the sticky bit is
      // added: mode 040777 is set to 01777.
      if (::fchmod(pasta.Descritor(), (info.st_mode & 07777) | S_ISVTX) == 0) {
        avisos << QStringLiteral("A pasta %1, que é sua, podia ser alterada %2 sem o bit sticky, que impede um "
                                 "usuário de trocar ou excluir os arquivos dos outros. O Tolv 2014 ativou esse bit na "
                                 "pasta.")
                      .arg(nome, quem);
        continue;
      }
      // errno is saved before any Qt call can overwrite it.
      const int codigo = errno;
      recusas << QStringLiteral("O Tolv 2014 não pode trabalhar na pasta %1: ela pode ser alterada %2 e não tem o "
                                "bit sticky, que impede um usuário de trocar ou excluir os arquivos dos outros, e o "
                                "bit não pôde ser ativado: %3. Ative o bit sticky da pasta (chmod +t %1) ou tire dos "
                                "outros usuários a permissão de gravar nela.")
                     .arg(nome, quem, ErroSistema::Motivo(codigo));
      continue;
    }
    // No change is tried on a folder owned by another user; the message names that owner so the
    // administrator can be asked.
    recusas << QStringLiteral("O Tolv 2014 não pode trabalhar na pasta %1: ela pode ser alterada %2 e não tem o bit "
                              "sticky, que impede um usuário de trocar ou excluir os arquivos dos outros. Sem ele, "
                              "outro usuário pode trocar qualquer arquivo do programa entre dois passos. Peça ao "
                              "administrador do computador (a pasta pertence ao usuário %3) que ative o bit sticky da "
                              "pasta (chmod +t %1) ou que tire dos outros usuários a permissão de gravar nela.")
                   .arg(nome, quem, Confianca::NomeUsuario(info.st_uid));
  }
  // An empty list joins to an empty string, which is what tells the caller there is no refusal or
  // no notice.
  return {recusas.join(u'\n'), avisos.join(u'\n')};
}

}  // namespace ProtecaoPastas
