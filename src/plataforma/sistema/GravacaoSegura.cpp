/*
 * Writes a file by making a new one beside it under a random name, letting the caller write
 * through a QFile, then putting it in place with one rename through Durabilidade::Substitui. Abre
 * opens the folder, refuses a folder, pipe or device under the final name, and creates the
 * temporary. Confirma flushes, sets permissions and replaces. Descarta runs on every failure in
 * Confirma and in the destructor, and removes the temporary if one is still named. Only the first
 * failure's code and reason are kept.
 */
#include "plataforma/sistema/GravacaoSegura.h"

#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"

namespace {

// Six characters drawn from 62 letters and digits; a name already taken is handled by Abre trying
// again.
QString Sufixo() {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString s(6, u'x');
  for (QChar& c : s) c = QChar::fromLatin1(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras - 1))]);
  return s;
}

}  // namespace

GravacaoSegura::GravacaoSegura(QString caminho) : m_caminho(std::move(caminho)) {}

GravacaoSegura::~GravacaoSegura() { Descarta(); }

// The first failure wins, so a later one during cleanup never hides the reason the caller sees. An
// empty motivo means the code's own words.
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
  m_pasta = PastaSegura(PastaSegura::PastaDe(m_caminho));
  if (!m_pasta.Aberta()) return Falha(m_pasta.Situacao().codigo, m_pasta.Situacao().Texto());
  const QString nome = PastaSegura::NomeDe(m_caminho);
  // Refused before anything is made: a folder under the name would refuse the rename at the end, and
  // a pipe or a device, made on purpose, is not replaced by a file.
  if (const AberturaSegura::Abertura a = m_pasta.Confere(nome); a.codigo == EISDIR || a.codigo == ENODEV)
    return Falha(a.codigo, a.Texto());
  // Up to 100 names are tried. Only a name that already exists moves on to another; any other
  // failure stops at once, and 100 clashes fail with EEXIST.
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    const QString temporario = nome + u'.' + Sufixo();
    // Made new: a name someone prepared for it is never written through.
    AberturaSegura::Abertura novo = m_pasta.Abre(temporario, O_WRONLY, AberturaSegura::Criacao::Sempre);
    if (!novo.aberto()) {
      if (novo.codigo == EEXIST) continue;
      return Falha(novo.codigo, novo.Texto());
    }
    // With AutoCloseHandle the QFile takes over the descriptor. That is why solta then releases it
    // from the Abertura, so it is closed only once.
    if (!m_arquivo.open(novo.arquivo.fd(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      m_pasta.Remove(temporario);
      return Falha(0, ErroSistema::MotivoArquivo(m_arquivo, 0));
    }
    novo.arquivo.solta();
    m_temporario = temporario;
    return true;
  }
  return Falha(EEXIST);
}

void GravacaoSegura::Descarta() {
  if (m_arquivo.isOpen()) m_arquivo.close();
  if (!m_temporario.isEmpty()) m_pasta.Remove(m_temporario);
  m_temporario.clear();
}

bool GravacaoSegura::Confirma() {
  if (!m_arquivo.isOpen()) return Falha(EBADF, QStringLiteral("o arquivo não está aberto para gravação"));
  const auto falha = [this](int codigo, const QString& motivo = {}) {
    Falha(codigo, motivo);
    Descarta();
    return false;
  };
  // Cleared so that a flush failing without setting errno reads as 0, and MotivoArquivo falls back
  // on Qt's kind.
  errno = 0;
  if (m_arquivo.error() != QFileDevice::NoError || !m_arquivo.flush()) {
    const int codigo = errno;
    return falha(codigo, ErroSistema::MotivoArquivo(m_arquivo, codigo));
  }
  const int fd = m_arquivo.handle();
  const QString nome = PastaSegura::NomeDe(m_caminho);
  // The permissions of what it replaces, when that is a plain file: never more than rwx for each.
  mode_t modo = 0;
  bool muda = false;
  // A mode the caller set comes first. With neither that nor a plain file in the way, fchmod is
  // skipped and the file keeps the mode it was made with.
  if (m_modo) {
    modo = *m_modo;
    muda = true;
  } else if (const std::optional<struct stat> antigo = m_pasta.Estado(nome); antigo && S_ISREG(antigo->st_mode)) {
    modo = antigo->st_mode & 0777;
    muda = true;
  }
  if (muda && ::fchmod(fd, modo) != 0) return falha(errno);
  QString motivo;
  if (!Durabilidade::Substitui(fd, m_pasta, m_temporario, m_pasta, nome, &motivo, m_sincronizaPasta))
    return falha(0, motivo);
  // Cleared before closing: the rename moved the file to its final name, and Descarta must not
  // remove anything under the old name.
  m_temporario.clear();
  m_arquivo.close();
  return true;
}
