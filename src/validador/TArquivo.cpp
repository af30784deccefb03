/*
 * Reads the declaration file line by line through a LeitorLinhas and feeds each line's byte count
 * into the run's TArquivoDados, which numbers the lines and moves the progress. When the file
 * cannot be opened, the user is asked through the run's Avisos whether to try again. The
 * constructor limits a line to the longest record and installs a skip callback, so the bytes of an
 * over-long line that are passed over still move the progress. LeTexto then takes those bytes out
 * of the line's own count. Abre comes before LeTexto, and Fim closes the reader on a read error.
 */
#include "validador/TArquivo.h"

#include <QFileInfo>

#include "validador/TArquivoDados.h"
#include "validador/TCampoFactory.h"

namespace {
constexpr int kIconeErro = 16;
constexpr int kBotoesSimNao = 4;

bool TentaDeNovo(const Avisos& avisos, const QString& nome) {
  return avisos.MostraMensagem(QStringLiteral("Não foi possível abrir o arquivo ") + nome +
                                   QStringLiteral(". Tentar Novamente?"),
                               QStringLiteral("Erro"), kIconeErro | kBotoesSimNao) == RespostaAviso::Sim;
}
}  // namespace

TArquivo::TArquivo(TArquivoDados& dados, const TabelaRegras& tabela) : TPrimitivo(dados, tabela) {
  RegistraRegra(QStringLiteral("ER_RegistroTOLV"));
  m_leitor.DefineLimite(TCampoFactory::TamanhoMaximoLinha());
  // The bytes passed over move the progress at once and are tallied, so that LeTexto can take them
  // out of the line's count. Events run here too, so the window keeps answering during a long
  // skip.
  m_leitor.DefineAoPular([this](int64_t bytes) {
    m_contadosAoPular += bytes;
    m_dados->AvancaProgresso(bytes);
    m_dados->ProcessaEventosNoBloco();
  });
}

int64_t TArquivo::TamanhoArquivo(const QString& nome) {
  const QFileInfo info(nome);
  return info.exists() ? info.size() : -1;
}

bool TArquivo::Abre(const QString& nome) {
  // The early return also skips IniciaProgresso, so a missing file starts no progress.
  if (!QFileInfo::exists(nome)) return true;
  bool aberto = m_leitor.Abre(nome);
  while (!aberto) {
    if (!TentaDeNovo(m_dados->Avisa(), nome)) break;
    aberto = m_leitor.Abre(nome);
  }
  // The progress starts even when the user gave up; a file that vanished meanwhile gives a maximum
  // of -1.
  m_dados->IniciaProgresso(TamanhoArquivo(nome));
  return aberto;
}

bool TArquivo::Fim() {
  const bool fim = m_leitor.Fim();
  if (fim && m_leitor.Erro()) {
    m_dados->Avisa().Exibe(QStringLiteral("Erro de acesso ao arquivo."), TipoAviso::Erro);
    m_leitor.Fecha();
  }
  return fim;
}

void TArquivo::Fecha() { m_leitor.Fecha(); }

bool TArquivo::LeTexto(QString& texto) {
  if (Fim()) return false;
  // The tally is reset per line, so only this line's skipped bytes are subtracted.
  m_contadosAoPular = 0;
  int64_t bytes = 0;
  if (m_leitor.Le(texto, bytes)) {
    // For example, a read of 10,000 bytes of which 9,000 were already counted while skipping adds
    // 1,000 + 2.
    m_dados->ContaLinha(bytes - m_contadosAoPular + 2);
    return true;
  }
  if (m_leitor.Erro()) {
    m_dados->Avisa().Exibe(QStringLiteral("erro"), TipoAviso::Erro);
    m_leitor.Fecha();
  }
  return false;
}

void TArquivo::LePrimeiraLinha(const QString& nome, QString& texto, const Avisos& avisos) {
  texto.clear();
  if (!QFileInfo::exists(nome)) return;
  for (;;) {
    bool longa = false;
    QString erro;
    // True ends the loop with the text set; on failure the partial text is cleared before the
    // question.
    if (LeitorLinhas::LeInicio(nome, TCampoFactory::TamanhoMaximoLinha(), texto, longa, erro)) return;
    texto.clear();
    if (!TentaDeNovo(avisos, nome)) return;
  }
}
