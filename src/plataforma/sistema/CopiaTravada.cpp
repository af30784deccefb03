#include "plataforma/sistema/CopiaTravada.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ConferenciaBanco.h"
#include "plataforma/sistema/CopiaDescritor.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {

void Remove(const QString& caminho) { PastaSegura::RemoveArquivo(caminho); }

}  // namespace

CopiaTravada::Resultado CopiaTravada::Falha(Passo passo, const QString& motivo) {
  m_passo = passo;
  m_motivo = motivo;
  return Resultado::Falhou;
}

CopiaTravada::Estado CopiaTravada::Consulta(const QString& caminho, QString* motivo) {
  const AberturaSegura::Abertura a = AberturaSegura::Abre(caminho, O_RDONLY);
  const auto alheia = [&](const struct stat& info) {
    if (Confianca::DoUsuario(info)) return false;
    if (motivo) *motivo = Confianca::NomeUsuario(info.st_uid);
    return true;
  };
  if (!a.aberto()) {
    if (a.codigo == ENOENT) return Estado::Ausente;
    // One this user may not open tells whose it is by its name.
    if (!a.recusado)
      if (const std::optional<struct stat> visto = PastaSegura(PastaSegura::PastaDe(caminho)).Estado(PastaSegura::NomeDe(caminho));
          visto && S_ISREG(visto->st_mode) && alheia(*visto))
        return Estado::Alheia;
    if (motivo) *motivo = a.recusado ? a.Explicacao() : a.motivo;
    return a.recusado ? Estado::Recusada : Estado::Inacessivel;
  }
  if (struct stat info {}; ::fstat(a.arquivo.fd(), &info) == 0 && alheia(info)) return Estado::Alheia;
  // Taken and let go with the descriptor.
  if (ArquivoTrava::TravaDescritor(a.arquivo.fd())) return Estado::Livre;
  if (errno == EWOULDBLOCK) return Estado::Ocupada;
  if (motivo) *motivo = ErroSistema::Motivo(errno);
  return Estado::Inacessivel;
}

void CopiaTravada::DaDonoDe(const QString& copia, const QString& original) {
  if (::geteuid() != 0) return;
  const std::optional<struct stat> dono = PastaSegura(PastaSegura::PastaDe(original)).Estado(PastaSegura::NomeDe(original));
  const AberturaSegura::Abertura a = AberturaSegura::Abre(copia, O_RDONLY);
  struct stat info {};
  if (!dono || !S_ISREG(dono->st_mode) || !a.aberto() || ::fstat(a.arquivo.fd(), &info) != 0) return;
  if ((info.st_uid != dono->st_uid || info.st_gid != dono->st_gid) && ::fchown(a.arquivo.fd(), dono->st_uid, dono->st_gid) != 0) {
    // The user's own copy will do.
  }
}

CopiaTravada::Resultado CopiaTravada::Faz(const QString& origem, const QString& destino, const QString& parcial) {
  Solta();
  m_motivo.clear();
  QString dono;
  switch (Consulta(parcial, &dono)) {
    case Estado::Ocupada: return Resultado::Ocupada;
    // Cut short by a maker that died: nobody's. A link or another name goes (never what it leads
    // to); a folder stays, and refuses the working file below.
    case Estado::Livre:
    case Estado::Recusada: Remove(parcial); break;
    // Another user's: never removed, and no copy of this user's can take its name.
    case Estado::Alheia:
      return Falha(Passo::Criacao, QStringLiteral("existe com esse nome um arquivo do usuário %1").arg(dono));
    case Estado::Ausente:
    case Estado::Inacessivel: break;
  }
  // The database as it would be attached: the plain file of one name, the user's or the install's.
  const AberturaSegura::Abertura original = ConferenciaBanco::AbreLeitura(origem);
  if (!original.aberto()) return Falha(Passo::Leitura, original.Texto());
  struct stat info {};
  if (::fstat(original.arquivo.fd(), &info) != 0) return Falha(Passo::Leitura, ErroSistema::Motivo(errno));
  AberturaSegura::Abertura copia = AberturaSegura::Abre(parcial, O_WRONLY, AberturaSegura::Criacao::Sempre, 0600);
  if (!copia.aberto()) return Falha(Passo::Criacao, copia.Texto());
  const int fd = copia.arquivo.fd();
  // Held from its first byte.
  if (!ArquivoTrava::TravaDescritor(fd)) {
    const int codigo = errno;
    copia.arquivo = AberturaSegura::Descritor();
    Remove(parcial);
    if (codigo == EWOULDBLOCK) return Resultado::Ocupada;
    return Falha(Passo::Criacao, ErroSistema::Motivo(codigo));
  }
  // The original's permissions; its owner only once it goes back in its place (DaDonoDe): until then
  // it is the user's record, which no one else's may stand for.
  AberturaSegura::DefineModo(fd, info.st_mode & 07777);
  const auto desfaz = [&](Passo passo, const QString& motivo) {
    copia.arquivo = AberturaSegura::Descritor();
    Remove(parcial);
    return Falha(passo, motivo);
  };
  if (const CopiaDescritor::Resultado r = CopiaDescritor::Copia(original.arquivo.fd(), fd); !r.feita())
    return desfaz(Passo::Copia, r.motivo);
  QString motivo;
  // Its data, its name, then its folder: the lock goes with the file.
  if (!Durabilidade::Substitui(parcial, destino, &motivo)) {
    if (!QFileInfo::exists(parcial)) Remove(destino);
    return desfaz(Passo::Nome, motivo);
  }
  // The replacement only logs a folder it could not put on the disk: a copy whose name a power cut
  // may lose is no copy.
  if (!Durabilidade::SincronizaPasta(QFileInfo(destino).absolutePath(), &motivo)) {
    copia.arquivo = AberturaSegura::Descritor();
    Remove(destino);
    return Falha(Passo::Pasta, motivo);
  }
  m_copia = std::move(copia.arquivo);
  return Resultado::Feita;
}
