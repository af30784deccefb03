/*
 * Keeps a log of rejected import lines as two parallel text files, one with the numbered messages
 * and one with the raw lines, written and read in step. Writing runs Inicia, then Registra for
 * each rejection, then Finaliza, which closes both work files and moves them onto the root's .dsc
 * and .txt names. Reading runs Abre, then LeProximo until it returns false; Reinicia starts over
 * and Apaga deletes the pair. Every failing step goes through Falhou, so m_falha holds the first
 * failure text.
 */
#include "validador/TLogErros.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/configuracao/UtilArquivos.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

const QString TLogErros::kArquivoMensagens = QStringLiteral("Erros.txt");
const QString TLogErros::kArquivoLinhas = QStringLiteral("LinhaErro.txt");

namespace {

// One rename that replaces the target in the same step, the new file on the disk first and its folder
// after: the earlier pair is never lost without the new one in its place.
bool Renomeia(const QString& de, const QString& para, QString& erro) { return Durabilidade::Substitui(de, para, &erro); }

bool Remove(const QString& arquivo, QString& erro) { return PastaSegura::RemoveArquivo(arquivo, &erro); }

}  // namespace

TLogErros::TLogErros()
    : m_pasta(DiretorioDados() + QStringLiteral("/ErroImp/")),
      m_mensagens(std::make_unique<ArquivoTexto>()),
      m_linhas(std::make_unique<ArquivoTexto>()) {}

TLogErros::~TLogErros() = default;

// Keeps only the first failure and returns false, so that a caller can end with return
// Falhou(...).
bool TLogErros::Falhou(const QString& texto) {
  if (m_falha.isEmpty()) m_falha = texto;
  return false;
}

bool TLogErros::Inicia(const QString& raiz) {
  m_raiz = raiz;
  m_falha.clear();
  m_pastaSubstituida.clear();
  // Any file still open for reading is closed before the work files are created anew.
  FechaLeitura();
  for (auto [arquivo, nome] : {std::pair{m_mensagens.get(), kArquivoMensagens}, std::pair{m_linhas.get(), kArquivoLinhas}}) {
    QString substituida;
    const bool criado = CriaArquivoTexto(*arquivo, m_pasta + nome, &substituida);
    if (!substituida.isEmpty()) m_pastaSubstituida = substituida;
    // A failure on the first file returns at once, so the second file is not created.
    if (!criado)
      return Falhou(QStringLiteral("Não foi possível criar o arquivo ") + m_pasta + nome + QStringLiteral(": ") +
                    arquivo->erro());
  }
  return true;
}

bool TLogErros::Registra(int linha, const QString& mensagem, const QString& texto) {
  bool ok = true;
  if (!GravaLinha(*m_mensagens, QStringLiteral("Linha: ") + QString::number(linha) + QStringLiteral(" - ") + mensagem))
    ok = Falhou(QStringLiteral("Não foi possível gravar no arquivo ") + m_pasta + kArquivoMensagens +
                QStringLiteral(": ") + m_mensagens->erro());
  // The second write is tried even when the first failed; ok ends false if either write failed.
  if (!GravaLinha(*m_linhas, texto))
    ok = Falhou(QStringLiteral("Não foi possível gravar no arquivo ") + m_pasta + kArquivoLinhas + QStringLiteral(": ") +
                m_linhas->erro());
  return ok;
}

bool TLogErros::Fecha() {
  bool ok = true;
  for (auto [arquivo, nome] : {std::pair{m_mensagens.get(), kArquivoMensagens}, std::pair{m_linhas.get(), kArquivoLinhas}}) {
    if (!arquivo->aberto()) continue;
    const bool escrita = arquivo->paraEscrita();
    // A failed close counts only for a file opened for writing, since closing a file being read
    // cannot lose log lines.
    if (!arquivo->fecha() && escrita)
      ok = Falhou(QStringLiteral("Não foi possível gravar o arquivo ") + m_pasta + nome + QStringLiteral(": ") +
                  arquivo->erro());
  }
  return ok;
}

bool TLogErros::Finaliza() {
  // Read before Fecha closes the files. Unless both files were being written, nothing is renamed
  // and false is returned.
  const bool escrevendo = m_mensagens->paraEscrita() && m_linhas->paraEscrita();
  if (!Fecha() || !escrevendo) return false;
  bool ok = true;
  QString erro;
  if (!Renomeia(m_pasta + kArquivoMensagens, ArquivoDescricoes(), erro))
    ok = Falhou(QStringLiteral("Não foi possível renomear ") + m_pasta + kArquivoMensagens + QStringLiteral(" para ") +
                ArquivoDescricoes() + QStringLiteral(": ") + erro);
  if (!Renomeia(m_pasta + kArquivoLinhas, ArquivoDados(), erro))
    ok = Falhou(QStringLiteral("Não foi possível renomear ") + m_pasta + kArquivoLinhas + QStringLiteral(" para ") +
                ArquivoDados() + QStringLiteral(": ") + erro);
  return ok;
}

bool TLogErros::Abre(const QString& raiz) {
  m_raiz = raiz;
  m_falha.clear();
  Fecha();
  m_mensagem.clear();
  m_dados.clear();
  if (!AbreArquivoProprio(*m_mensagens, ArquivoDescricoes()))
    return Falhou(QStringLiteral("Não foi possível abrir o arquivo ") + ArquivoDescricoes());
  if (!AbreArquivoProprio(*m_linhas, ArquivoDados())) {
    // The first file is closed so that a half-open pair is never left behind.
    m_mensagens->fecha();
    return Falhou(QStringLiteral("Não foi possível abrir o arquivo ") + ArquivoDados());
  }
  return true;
}

bool TLogErros::FimLog() const {
  const auto fimMensagens = m_mensagens->fim();
  const auto fimLinhas = m_linhas->fim();
  // A file that cannot report its position counts as ended, so LeProximo stops instead of reading
  // on.
  return !fimMensagens || !fimLinhas || *fimMensagens || *fimLinhas;
}

bool TLogErros::LeProximo() {
  if (FimLog()) return false;
  // A false result here sets Falha, while a false result from FimLog above does not; this tells
  // the end of the log apart from a read error.
  if (!LeLinha(*m_mensagens, m_mensagem) || !LeLinha(*m_linhas, m_dados))
    return Falhou(QStringLiteral("Não foi possível ler o registro de erros ") + ArquivoDescricoes());
  return true;
}

bool TLogErros::Reinicia() {
  FechaLeitura();
  return m_mensagens->abreLeituraPropria(ArquivoDescricoes()) && m_linhas->abreLeituraPropria(ArquivoDados());
}

void TLogErros::FechaLeitura() {
  if (m_mensagens->paraLeitura()) m_mensagens->fecha();
  if (m_linhas->paraLeitura()) m_linhas->fecha();
}

bool TLogErros::Apaga() {
  FechaLeitura();
  // Cleared first, so Falha reports only a failed deletion; both deletions are tried.
  m_falha.clear();
  bool ok = true;
  QString erro;
  for (const QString& arquivo : {ArquivoDescricoes(), ArquivoDados()})
    if (!Remove(arquivo, erro))
      ok = Falhou(QStringLiteral("Não foi possível apagar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
  return ok;
}
