#pragma once

#include <QString>

#include "nucleo/mensagens/Mensagens.h"

// What a writing of the declaration file came to, as one value: written, refused for a reason the
// message catalogue names, or failed with a text of its own.
struct ResultadoGravacao {
  enum class Situacao {
    Gravada,
    SemEspaco,     // not enough free space
    ExisteRecibo,  // the declaration was transmitted
    Cancelada,     // the overwrite was refused, or the writing cancelled
    NaoCriada,     // the file cannot be created
    Falhou,        // anything else: its text in `falha`
  };

  Situacao situacao = Situacao::Gravada;
  QString falha;

  static ResultadoGravacao De(Situacao situacao) { return {situacao, {}}; }
  static ResultadoGravacao DeFalha(const QString& texto) { return {Situacao::Falhou, texto}; }

  bool Gravada() const { return situacao == Situacao::Gravada; }
  bool Falhou() const { return situacao == Situacao::Falhou; }
  // The catalogue message of a refusal; 0 when written or failed.
  int Codigo() const {
    switch (situacao) {
      case Situacao::SemEspaco: return Mensagens::kSemEspacoDisco;
      case Situacao::ExisteRecibo: return Mensagens::kExisteRecibo;
      case Situacao::Cancelada: return Mensagens::kGeracaoCancelada;
      case Situacao::NaoCriada: return Mensagens::kArquivoNaoCriado;
      default: return 0;
    }
  }
};
