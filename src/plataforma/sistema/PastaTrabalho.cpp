#include "plataforma/sistema/PastaTrabalho.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ErroSistema.h"

const QString PastaTrabalho::kTrava = QStringLiteral("trava");

namespace {

// A start may take a folder in the moment between its making and its lock: the run then makes another.
constexpr int kTentativas = 10;

}  // namespace

PastaTrabalho::PastaTrabalho() = default;
PastaTrabalho::~PastaTrabalho() = default;
PastaTrabalho::PastaTrabalho(PastaTrabalho&&) noexcept = default;
PastaTrabalho& PastaTrabalho::operator=(PastaTrabalho&&) noexcept = default;

int PastaTrabalho::Toma() {
  // The lock is taken by whoever finds the folder, its maker or a start: a folder made a moment ago,
  // its lock not yet taken, is then either taken by its maker or removed by the start, never both.
  auto trava = std::make_unique<ArquivoTrava>(m_pasta.Caminho(kTrava));
  switch (trava->Trava()) {
    case ArquivoTrava::Resultado::Travada: break;
    case ArquivoTrava::Resultado::Ocupada: return EAGAIN;
    default: return trava->Codigo() != 0 ? trava->Codigo() : EAGAIN;
  }
  // Removed by another start between its look and the lock: gone, not this one's.
  struct stat info {};
  if (::fstat(m_pasta.Descritor(), &info) != 0 || info.st_nlink == 0) return EAGAIN;
  m_trava = std::move(trava);
  return 0;
}

PastaTrabalho PastaTrabalho::Cria(const PastaSegura& pai, const QString& prefixo) {
  PastaTrabalho p;
  for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
    p.m_pasta = pai.CriaPrivada(prefixo);
    if (!p.m_pasta.Aberta()) return p;
    const int codigo = p.Toma();
    if (codigo == 0) return p;
    if (codigo != EAGAIN) {
      // Its lock could not be made (a full disk): the folder just made goes too.
      pai.RemovePasta(p.Nome());
      p.m_falha = AberturaSegura::Falha(codigo);
      return p;
    }
  }
  p.m_falha = AberturaSegura::Falha(EAGAIN);
  return p;
}

std::vector<PastaTrabalho> PastaTrabalho::Deixadas(const PastaSegura& pai, const QString& prefixo) {
  const QRegularExpression padrao(u'^' + QRegularExpression::escape(prefixo) + QStringLiteral("[A-Za-z0-9]+$"));
  struct Achada {
    QString nome;
    struct timespec quando;
  };
  std::vector<Achada> achadas;
  for (const QString& nome : pai.Nomes()) {
    if (!padrao.match(nome).hasMatch()) continue;
    // Seen as it stands, never through a link; another user's is not this user's to settle.
    const std::optional<struct stat> info = pai.Estado(nome);
    if (info && S_ISDIR(info->st_mode) && Confianca::DoUsuario(*info)) achadas.push_back({nome, info->st_mtim});
  }
  std::sort(achadas.begin(), achadas.end(), [](const Achada& a, const Achada& b) {
    if (a.quando.tv_sec != b.quando.tv_sec) return a.quando.tv_sec < b.quando.tv_sec;
    if (a.quando.tv_nsec != b.quando.tv_nsec) return a.quando.tv_nsec < b.quando.tv_nsec;
    return a.nome < b.nome;
  });
  std::vector<PastaTrabalho> deixadas;
  for (const Achada& a : achadas)
    if (PastaTrabalho p = Deixada(pai, a.nome); p.Aberta()) deixadas.push_back(std::move(p));
  return deixadas;
}

PastaTrabalho PastaTrabalho::Deixada(const PastaSegura& pai, const QString& nome) {
  PastaTrabalho p;
  p.m_pasta = pai.Subpasta(nome);
  // Only the user's alone: what others could have entered is nothing the user's run left.
  if (!p.m_pasta.Propria() || p.Toma() != 0) p.m_pasta = PastaSegura();
  return p;
}

bool PastaTrabalho::Remove(const PastaSegura& pai, QString* motivo) {
  if (!m_pasta.Aberta()) return true;
  const bool removida = pai.RemovePasta(Nome(), motivo);
  Solta();
  return removida;
}

bool PastaTrabalho::Renomeia(const PastaSegura& pai, const QString& novo, QString* motivo) {
  const QByteArray de = QFile::encodeName(Nome());
  const QByteArray para = QFile::encodeName(novo);
  if (::renameat2(pai.Descritor(), de.constData(), pai.Descritor(), para.constData(), RENAME_NOREPLACE) != 0) {
    if (motivo) *motivo = ErroSistema::Motivo(errno);
    return false;
  }
  // The same folder, now known by its new name.
  PastaSegura renomeada = pai.Subpasta(novo);
  struct stat antes {}, depois {};
  if (renomeada.Aberta() && ::fstat(m_pasta.Descritor(), &antes) == 0 && ::fstat(renomeada.Descritor(), &depois) == 0 &&
      antes.st_ino == depois.st_ino && antes.st_dev == depois.st_dev)
    m_pasta = std::move(renomeada);
  return true;
}

void PastaTrabalho::Solta() {
  m_trava.reset();
  m_pasta = PastaSegura();
}
