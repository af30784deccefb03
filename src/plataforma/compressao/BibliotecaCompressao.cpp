/*
 * Loads a decompression library at run time and calls its decompression entry with a progress
 * callback. Carrega resolves the library through CodigoExterno::Carrega, keeping any refusal in
 * m_recusa, and looks up the decompress and cancel symbols; a library without the decompress
 * symbol is closed again. DescomprimirTolv puts the caller's progress function in a file-level
 * pointer that Trampolim reads, since the library takes a plain function. It also marks the run in
 * progress, so that CancelarCompressao reaches the library only while a run is under way.
 */
#include "plataforma/compressao/BibliotecaCompressao.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include "plataforma/sistema/CodigoExterno.h"
#include "plataforma/sistema/PastaSegura.h"

namespace compressao {

const QString BibliotecaCompressao::kArquivoTexto = QStringLiteral("declar.txt");

namespace {

using FuncaoProgresso = void (*)(int32_t);
using FuncaoDescomprime = int32_t (*)(const char*, const char*, FuncaoProgresso);
using FuncaoCancela = void (*)();

// The library takes a plain function: the progress of the decompression under way goes through
// here. One decompression at a time on the window thread.
const BibliotecaCompressao::Progresso* g_progresso = nullptr;

void Trampolim(int32_t posicao) {
  try {
    if (g_progresso && *g_progresso) (*g_progresso)(int(posicao));
  } catch (...) {
    // Nothing may unwind through the library's own frames; the progress shown is all that is lost.
  }
}

}  // namespace

struct BibliotecaCompressao::Impl {
  void* biblioteca = nullptr;
  FuncaoDescomprime descomprime = nullptr;
  FuncaoCancela cancela = nullptr;
  bool emCurso = false;
};

BibliotecaCompressao::BibliotecaCompressao(QString caminho)
    : m_caminho(std::move(caminho)), m_impl(std::make_unique<Impl>()) {}

BibliotecaCompressao::~BibliotecaCompressao() {
  if (m_impl->biblioteca) dlclose(m_impl->biblioteca);
}

bool BibliotecaCompressao::Carrega() {
  // A second call reports the first result without loading again; a library that lacked the entry
  // was closed and left null, so that case is retried.
  if (m_impl->biblioteca) return m_impl->descomprime != nullptr;
  if (m_caminho.isEmpty()) return false;
  m_impl->biblioteca = CodigoExterno::Carrega(QFileInfo(m_caminho).absoluteFilePath(), &m_recusa);
  if (!m_impl->biblioteca) return false;
  m_impl->descomprime = reinterpret_cast<FuncaoDescomprime>(dlsym(m_impl->biblioteca, "DescomprimirTolv"));
  // The cancel entry is optional: without it CancelarCompressao does nothing.
  m_impl->cancela = reinterpret_cast<FuncaoCancela>(dlsym(m_impl->biblioteca, "CancelarCompressao"));
  if (!m_impl->descomprime) {
    dlclose(m_impl->biblioteca);
    m_impl->biblioteca = nullptr;
    m_impl->cancela = nullptr;
    return false;
  }
  return true;
}

bool BibliotecaCompressao::Carregada() const { return m_impl->descomprime != nullptr; }

int BibliotecaCompressao::DescomprimirTolv(const QString& arquivo, const QString& pasta, const Progresso& progresso) {
  // A call made while another is under way, such as one from inside the progress callback, gets
  // kAusente.
  if (!m_impl->descomprime || m_impl->emCurso) return kAusente;
  const QByteArray nomeArquivo = QFile::encodeName(arquivo);
  const QByteArray nomePasta = QFile::encodeName(pasta);
  // The previous pointer comes back after the call, so no pointer to this call's progress, which
  // lives only for the call, is left behind.
  const Progresso* anterior = g_progresso;
  g_progresso = &progresso;
  m_impl->emCurso = true;
  const int resultado = m_impl->descomprime(nomeArquivo.constData(), nomePasta.constData(), &Trampolim);
  m_impl->emCurso = false;
  g_progresso = anterior;
  return resultado;
}

int BibliotecaCompressao::DescomprimirTolv(const QString& arquivo, const PastaSegura& pasta,
                                           const Progresso& progresso) {
  if (!pasta.Aberta()) return kAusente;
  // The library takes a path, so the open folder goes as its descriptor's entry under
  // /proc/self/fd, which names the folder the descriptor holds.
  return DescomprimirTolv(arquivo, QStringLiteral("/proc/self/fd/") + QString::number(pasta.Descritor()), progresso);
}

void BibliotecaCompressao::CancelarCompressao() {
  if (m_impl->emCurso && m_impl->cancela) m_impl->cancela();
}

}  // namespace compressao
