#pragma once

#include <QString>

#include <cstdint>
#include <ctime>

#include "validador/LeitorLinhas.h"
#include "validador/TLinhaStringList.h"

// The import's bare path, beside which its analysis is measured.
namespace leitura_nua {

// Processor time of this thread: the machine may be shared with other work.
inline double SegundosCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Passagem {
  double segundos = 0;  // processor time
  int64_t linhas = 0;
  int64_t itens = 0;  // fields of all the lines
};

// The file read and every line split, nothing tested.
inline Passagem PassagemNua(const QString& caminho) {
  Passagem p;
  const double inicio = SegundosCpu();
  LeitorLinhas leitor;
  leitor.Abre(caminho);
  QString linha;
  int64_t bytes = 0;
  TLinhaStringList lista;
  while (leitor.Le(linha, bytes)) {
    lista.Divide(linha);
    p.itens += lista.Quantidade();
    ++p.linhas;
  }
  p.segundos = SegundosCpu() - inicio;
  return p;
}

}  // namespace leitura_nua
