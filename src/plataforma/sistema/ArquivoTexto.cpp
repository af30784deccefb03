/*
 * Reads or writes one file at a time. Reading goes through a QFile, and writing through a
 * GravacaoSegura that replaces the target only when Confirma succeeds in fecha. Every open first
 * calls descarta, which abandons any pending write, so switching files never commits a
 * half-written one. A failed line or flush sets m_escritaFalhou, which makes the next fecha
 * discard the write while keeping that first reason in m_erro.
 */
#include "plataforma/sistema/ArquivoTexto.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Cp1252.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"

ArquivoTexto::ArquivoTexto() = default;

ArquivoTexto::~ArquivoTexto() { descarta(); }

void ArquivoTexto::descarta() {
  if (m_escrita) m_escrita->Descarta();
  m_escrita.reset();
  m_leitura.reset();
}

namespace {

// The block size used to skip the rest of an overlong line; each read is capped at 1 MiB, however
// long the line is.
constexpr qint64 kBlocoPulo = 1024 * 1024;

template <class Arquivo>
std::unique_ptr<Arquivo> abre(const QString& caminho, QIODevice::OpenMode modo, QString& erro) {
  auto f = std::make_unique<Arquivo>(caminho);
  errno = 0;
  if (f->open(modo)) return f;
  erro = ErroSistema::MotivoArquivo(*f, errno);
  return nullptr;
}

}  // namespace

bool ArquivoTexto::abreLeitura(const QString& caminho) {
  descarta();
  m_caminho = caminho;
  // Opening a pipe waits for a writer for good, and a device may be read without end.
  if (const QFileInfo info(caminho); info.exists() && !info.isFile() && !info.isDir()) {
    m_erro = QStringLiteral("o caminho não é de um arquivo, mas de um dispositivo ou de um canal do sistema");
    return false;
  }
  m_leitura = abre<QFile>(caminho, QIODevice::ReadOnly, m_erro);
  return m_leitura != nullptr;
}

bool ArquivoTexto::abreLeituraPropria(const QString& caminho) {
  descarta();
  m_caminho = caminho;
  m_leitura = AberturaSegura::AbreProprio(caminho, &m_erro);
  return m_leitura != nullptr;
}

bool ArquivoTexto::criaEscrita(const QString& caminho) {
  descarta();
  m_escritaFalhou = false;
  m_caminho = caminho;
  m_escrita = std::make_unique<GravacaoSegura>(caminho);
  if (m_escrita->Abre()) return true;
  m_erro = m_escrita->Erro();
  m_escrita.reset();
  return false;
}

bool ArquivoTexto::fecha() {
  bool ok = true;
  if (m_escrita) {
    // A file that lost a line, or whose last lines do not reach the disk now, is dropped here.
    // The first failure's reason is kept.
    ok = !m_escritaFalhou && m_escrita->Confirma();
    // When m_escritaFalhou is set, the reason for that line or flush is already in m_erro, and it
    // is kept.
    if (!ok && !m_escritaFalhou) m_erro = m_escrita->Erro();
    m_escritaFalhou = false;
    descarta();
  }
  m_leitura.reset();
  return ok;
}

bool ArquivoTexto::aberto() const { return m_leitura || m_escrita; }

bool ArquivoTexto::leLinha(QString& linha) {
  linha.clear();
  if (!m_leitura) {
    m_erro = QStringLiteral("O arquivo não está aberto para leitura");
    return false;
  }
  // At the end of the file the line stays empty and the result is true, so callers tell the end
  // apart through fim().
  if (m_leitura->atEnd()) return true;
  // Room for a line of the limit with its CR LF.
  errno = 0;
  QByteArray bytes = m_leitura->readLine(kLimiteLinha + 2);
  if (bytes.isEmpty() && m_leitura->error() != QFileDevice::NoError) {
    m_erro = ErroSistema::MotivoArquivo(*m_leitura, errno);
    return false;
  }
  // A read with no trailing newline is either an overlong line or the last line. The loop reads
  // and drops blocks until a newline or the end of the file, so the next call starts on the next
  // line.
  if (!bytes.endsWith('\n')) {
    for (;;) {
      errno = 0;
      const QByteArray resto = m_leitura->readLine(kBlocoPulo);
      if (resto.isEmpty()) {
        if (m_leitura->error() != QFileDevice::NoError) {
          m_erro = ErroSistema::MotivoArquivo(*m_leitura, errno);
          return false;
        }
        break;
      }
      if (resto.endsWith('\n')) break;
    }
  }
  if (bytes.endsWith('\n')) bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  // After the line break is removed, only the first kLimiteLinha bytes are kept; for example, a
  // 70000-byte line yields 65536.
  bytes.truncate(kLimiteLinha);
  linha = Cp1252::decodifica(bytes);
  return true;
}

bool ArquivoTexto::gravaLinha(const QString& linha) {
  if (!m_escrita) {
    m_erro = QStringLiteral("O arquivo não está aberto para gravação");
    return false;
  }
  const QByteArray bytes = Cp1252::codifica(linha) + "\r\n";
  errno = 0;
  if (m_escrita->Arquivo().write(bytes) != bytes.size()) {
    m_erro = ErroSistema::MotivoArquivo(m_escrita->Arquivo(), errno);
    m_escritaFalhou = true;
    return false;
  }
  return true;
}

bool ArquivoTexto::descarrega() {
  if (!m_escrita) {
    m_erro = QStringLiteral("O arquivo não está aberto para gravação");
    return false;
  }
  errno = 0;
  if (!m_escrita->Arquivo().flush()) {
    m_erro = ErroSistema::MotivoArquivo(m_escrita->Arquivo(), errno);
    m_escritaFalhou = true;
    return false;
  }
  return true;
}

std::optional<bool> ArquivoTexto::fim() const {
  if (!m_leitura) return std::nullopt;
  return m_leitura->atEnd();
}
