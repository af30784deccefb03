#include "validador/LogAchados.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Cp1252.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {
constexpr qsizetype kBloco = 64 * 1024;

qint64 g_espacoLivre = -1;

bool EhControle(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// A control character read from a value (a NUL, a stray CR) would break the line or hide in it:
// it is written as \xNN instead.
QString Visivel(const QString& linha) {
  if (std::none_of(linha.begin(), linha.end(), EhControle)) return linha;
  QString r;
  r.reserve(linha.size() + 16);
  for (const QChar c : linha) {
    if (EhControle(c))
      r += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    else
      r += c;
  }
  return r;
}
}  // namespace

LogAchados::LogAchados() = default;

LogAchados::~LogAchados() {
  // A log dropped without Fecha still gets what it gathered; there is nobody left to tell.
  if (Aberto()) Fecha();
}

void LogAchados::DefineEspacoLivre(qint64 bytes) { g_espacoLivre = bytes; }

bool LogAchados::Falha(const QString& texto) {
  if (m_erro.isEmpty()) m_erro = texto;
  return false;
}

bool LogAchados::Abre(const QString& caminho) {
  if (Aberto()) Fecha();
  m_caminho = caminho;
  m_erro.clear();
  m_buffer.clear();
  m_linhas = 0;
  m_gravados = 0;
  m_substituido.clear();
  const QString pasta = QFileInfo(caminho).absolutePath();
  QString pastaSubstituida;
  if (QString motivo; !PastaSegura::CriaPasta(pasta, &motivo, &pastaSubstituida))
    return Falha(QStringLiteral("Não foi possível criar a pasta %1: %2.").arg(pasta, motivo));
  // TEMP is every user's: a link or another user's file left under the log's name is never written
  // through.
  AberturaSegura::Abertura aberta = AberturaSegura::Recria(caminho);
  QStringList substituidos{pastaSubstituida, aberta.substituido};
  substituidos.removeAll(QString());
  m_substituido = substituidos.join(u' ');
  if (!aberta.aberto())
    return Falha(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, aberta.Explicacao()));
  m_arquivo = std::make_unique<QFile>();
  if (!m_arquivo->open(aberta.arquivo.fd(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    const QString motivo = ErroSistema::MotivoArquivo(*m_arquivo, 0);
    m_arquivo.reset();
    return Falha(QStringLiteral("Não foi possível criar o arquivo %1: %2.").arg(caminho, motivo));
  }
  aberta.arquivo.solta();
  return true;
}

bool LogAchados::Aberto() const { return m_arquivo != nullptr; }

bool LogAchados::Grava(const QString& linha) {
  if (!Aberto()) return Falha(QStringLiteral("O arquivo de ocorrências não está aberto."));
  m_buffer += Cp1252::codifica(Visivel(linha));
  m_buffer += "\r\n";
  ++m_linhas;
  return m_buffer.size() < kBloco ? m_erro.isEmpty() : Descarrega();
}

bool LogAchados::Descarrega() {
  if (!Aberto()) return m_erro.isEmpty();
  // After a failure the log has a gap: a later line would hide it.
  if (!m_erro.isEmpty()) {
    m_buffer.clear();
    return false;
  }
  qsizetype feitos = 0;
  const auto falha = [&](const QString& motivo) {
    // Only whole lines stay: the start of a line cut by the full disk would read as a finding.
    const qsizetype fim = feitos < 2 ? -1 : m_buffer.lastIndexOf("\r\n", feitos - 2);
    const qsizetype inteiras = fim < 0 ? 0 : fim + 2;
    if (inteiras < feitos && m_arquivo->resize(m_gravados - feitos + inteiras)) m_gravados -= feitos - inteiras;
    m_buffer.clear();
    return Falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(m_caminho, motivo));
  };
  // A disk that fills takes part of a block and refuses the rest: the next write tells why.
  while (feitos < m_buffer.size()) {
    qint64 parte = m_buffer.size() - feitos;
    if (g_espacoLivre >= 0) {
      const qint64 livre = std::max<qint64>(0, g_espacoLivre - m_gravados);
      if (livre == 0) return falha(ErroSistema::Motivo(ENOSPC));
      parte = std::min(parte, livre);
    }
    errno = 0;
    const qint64 escritos = m_arquivo->write(m_buffer.constData() + feitos, parte);
    if (escritos <= 0) return falha(ErroSistema::MotivoArquivo(*m_arquivo, errno));
    feitos += escritos;
    m_gravados += escritos;
  }
  m_buffer.clear();
  return true;
}

bool LogAchados::Fecha() {
  if (!Aberto()) return m_erro.isEmpty();
  Descarrega();
  errno = 0;
  m_arquivo->close();
  if (m_arquivo->error() != QFileDevice::NoError)
    Falha(QStringLiteral("Não foi possível fechar o arquivo %1: %2.")
              .arg(m_caminho, ErroSistema::MotivoArquivo(*m_arquivo, errno)));
  m_arquivo.reset();
  return m_erro.isEmpty();
}
