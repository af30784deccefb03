#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace bd {
class Transacao;
}

// What the declaration summary prints, as the declaration's database counts and sums it.
struct DadosResumo {
  // A caption and its printed value.
  using Par = std::pair<QString, QString>;
  // A court block, an RRA block, an abroad row.
  struct Bloco {
    QString titulo;
    std::vector<Par> valores;
  };

  int64_t beneficiariosDeclarante = 0;
  int64_t rraDeclarante = 0, rraJustica = 0;
  int64_t fundos = 0, linhasFundos = 0;
  std::array<int64_t, 3> processos{}, linhasProcessos{};
  int64_t pagamentosExterior = 0, beneficiariosExterior = 0;
  int64_t operadoras = 0, titulares = 0, dependentes = 0;
  QStringList codigos;
  std::vector<Par> rendimentos, suspensos, isentos;
  std::vector<Par> fundo;  // the fund block; empty for a person declarant
  std::vector<Bloco> justica, rra, exterior;
  std::vector<Par> saude;
};

// The summary's reads: a handful of counting and summing statements, each answering a few rows,
// all in the caller's snapshot.
class LeituraRelatoResumo {
 public:
  // `pessoa`: the declarant is a person (no fund block); `copa`: the declaration lists the cup
  // volunteers' exempt income.
  static DadosResumo Le(bd::Transacao& t, bool pessoa, bool copa);
};
