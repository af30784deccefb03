#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "entrega/EstadoGravacao.h"
#include "entrega/ResultadoGravacao.h"
#include "nucleo/colecoes/LinhaTolvs.h"

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd
class ContextoGravacao;
class IDestinoBytes;
class QFileDevice;

// The declaration-file writer: with a connection of its own to the declaration's database, it
// writes the file from the header to the envelope. Without widgets: the caller follows the
// progress and asks for a cancel through the hooks.
//
// The file is written under a temporary name in the target folder and takes the target's name
// only once its envelope is in place: a failed or cancelled writing leaves the previous file
// (and its text copy) as it was and nothing half-written behind. The file and its text copy are
// on the disk under their names (data, rename, folder) before the writing is told written.
class TfoGravacao {
 public:
  struct Ganchos {
    // At most every 100 ms while items go by, and once at the end with the maximum.
    std::function<void(int64_t posicao, int64_t maximo)> Progresso;
    // Asked at every row; once it answered true the writing is cancelled.
    std::function<bool()> Cancelado;
    // "Esta declaração já foi gravada, deseja sobrescrevê-la?": true overwrites. When not set
    // the file is not overwritten.
    std::function<bool(const QString& pergunta)> ConfirmaSobrescrita;
    // Where the records go (tests: a destination that fails); the file itself when not set.
    std::function<std::unique_ptr<IDestinoBytes>(QFileDevice& arquivo)> Destino;
  };

  explicit TfoGravacao(const QString& bancoDeclaracao);
  ~TfoGravacao();
  TfoGravacao(const TfoGravacao&) = delete;
  TfoGravacao& operator=(const TfoGravacao&) = delete;

  Ganchos& GetGanchos() { return m_ganchos; }
  // The calendar year, declaration type, receipt and federative unit are set here before the
  // writing; the rest of the state is the writing's.
  EstadoGravacao& Estado() { return m_estado; }

  // Lines, payments abroad, dependants and accumulated-income items: the work of one writing.
  int64_t ContaItens();
  void DefineMaximoProgresso(int64_t maximo);
  int64_t IntervaloProgresso() const { return m_intervalo; }

  // Writes the file at the path, its last three characters replaced by "DEC" (the name is
  // changed in place); with `copiaTexto` also the records alone under "TXT". Written, cancelled
  // (overwrite refused, or cancelled), not created, or failed with the text to show; nothing
  // is thrown.
  ResultadoGravacao GravaDeclaracao(QString& nomeArquivo, bool copiaTexto);

  const QString& NomeArquivoGravacao() const { return m_nomeArquivo; }

  // The text shown for an unexpected failure of the writing.
  static QString TextoFalha(const QString& classe, const QString& mensagem);

 private:
  void Conecta();
  void Desconecta() noexcept;
  bool Cancelado();
  void Avanca();
  // The declaration's header row: the indicators the sections are held against, and what the
  // header's records write.
  void LeCabecalho();

  // Holds the total tax of the reserved area to its fifteen digits before the first record.
  void ConfereImpostoTotal();

  void GeraCabecalho(ContextoGravacao& contexto);
  void GeraRespo(ContextoGravacao& contexto);
  void FinalizaProcesso(ContextoGravacao& contexto);
  void MontaEnvelope(const QString& caminho);
  QByteArray AreaReservada();

  QString m_banco;
  std::unique_ptr<bd::Conexao> m_conexao;
  std::unique_ptr<bd::Transacao> m_transacao;
  Ganchos m_ganchos;
  EstadoGravacao m_estado;
  std::optional<LinhaTolvs> m_cabecalho;
  QString m_nomeArquivo;
  bool m_cancelada = false;
  int64_t m_maximo = 0;
  int64_t m_intervalo = 1;
  int64_t m_posicao = 0;
  QElapsedTimer m_relogio;
  static constexpr qint64 kPausaProgressoMs = 100;
};
