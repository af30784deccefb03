#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>

#include "plataforma/bd/Campo.h"
#include "plataforma/bd/Dado.h"

namespace bd {

class Transacao;

// A stored procedure run with EXECUTE PROCEDURE: prepared once, run as often as wanted. An input
// that was not set goes as null, and limpaParametros makes every input unset again at once (one
// copy, also for a batch of hundreds of thousands of calls). Inputs are named without regard to
// case or given by 1-based position: param keeps the value and converts it when the procedure
// runs, so that a value that does not fit fails there; the define calls write it into the
// inputs' buffer at once, and fail at once (positions resolved once with posicaoEntrada). The
// values stay from one run to the next. Outputs are read by name or position after executa and
// are kept after the transaction ends. The input names are read from the database once per
// procedure and connection. Move-only; the statement goes when the object goes or the connection
// disconnects (the next run prepares it again, with the values given).
class Procedimento {
 public:
  Procedimento(Transacao& transacao, const QString& nome);
  ~Procedimento();
  Procedimento(Procedimento&&) noexcept;
  Procedimento& operator=(Procedimento&&) noexcept;

  const QString& nome() const;
  bool usaTransacao(const Transacao& transacao) const;
  // Raises ErroBanco (an unknown procedure, say).
  void prepara();
  bool preparada() const;

  QStringList entradas() const;  // input names, in order
  // 1-based position of an input or an output; ErroBanco when there is none of that name.
  int posicaoEntrada(const QString& nome) const;
  int posicaoSaida(const QString& nome) const;
  // The same for an input, 0 when there is none.
  int procuraEntrada(const QString& nome) const;

  void param(const QString& nome, const Dado& valor);  // raises when the name is not an input
  void param(int posicao, const Dado& valor);
  void defineNulo(int posicao);
  void defineTexto(int posicao, QStringView texto);
  void defineInteiro(int posicao, int64_t valor);
  // An exact amount, rescaled to the input's scale (rounded half away from zero when it has fewer
  // decimals).
  void defineDezMilesimos(int posicao, int64_t valor);
  // An invalid date goes as null.
  void defineData(int posicao, const QDate& data);
  // What an input holds: the value given to param, or what the buffer holds (null when unset).
  Dado valorParametro(const QString& nome) const;
  Dado valorParametro(int posicao) const;
  void limpaParametros();

  // Runs the procedure in its transaction (started when it is not active).
  void executa();

  int quantidadeSaidas() const;
  Campo saida(const QString& nome) const;  // raises when the name is not an output
  Campo saida(int posicao) const;

  struct Nucleo;

 private:
  std::unique_ptr<Nucleo> m;
};

}  // namespace bd
