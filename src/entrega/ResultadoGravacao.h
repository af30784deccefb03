#pragma once

#include <QString>

// What a writing of the declaration file came to, as one value: written, refused for a reason the
// message catalogue names, or failed with a text of its own.
struct ResultadoGravacao {
  enum class Situacao {
    Gravada,
    SemEspaco,     // 99: not enough free space
    ExisteRecibo,  // 100: the declaration was transmitted
    Cancelada,     // 102: the overwrite was refused, or the writing cancelled
    NaoCriada,     // 233: the file cannot be created
    Falhou,        // anything else: its text in `falha`
  };

  Situacao situacao = Situacao::Gravada;
  QString falha;

  static ResultadoGravacao De(Situacao situacao) { return {situacao, {}}; }
  static ResultadoGravacao DeFalha(const QString& texto) { return {Situacao::Falhou, texto}; }

  bool Gravada() const { return situacao == Situacao::Gravada; }
  bool Falhou() const { return situacao == Situacao::Falhou; }
  // The message-catalogue number of a refusal (99, 100, 102, 233); 0 when written or failed.
  int Codigo() const {
    switch (situacao) {
      case Situacao::SemEspaco: return 99;
      case Situacao::ExisteRecibo: return 100;
      case Situacao::Cancelada: return 102;
      case Situacao::NaoCriada: return 233;
      default: return 0;
    }
  }
};
