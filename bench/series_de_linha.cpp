// Cost of the value objects of beneficiary lines: object sizes, and the time to build, key,
// total and tear down the series of many lines. Prints its figures; asserts nothing.
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/valores/Compensacao.h"
#include "nucleo/valores/Contribuinte.h"
#include "nucleo/valores/RendimentosIsentos.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "nucleo/valores/SubJudice.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One beneficiary line's five value objects, held by value, so sizeof(Linha) counts only their
// inline parts and not what they allocate on the heap.
struct Linha {
  TContribuinte beneficiario;
  TRendimentosTributaveis tributaveis;
  TSubJudice subJudice;
  TCompensacao compensacao;
  TRendimentosIsentos isentos;
};

}  // namespace

int main() {
  ConfirmacaoDupla::InstalaDecisao();
  constexpr int kLinhas = 20000;
  std::printf("sizeof TMonetario %zu, TMonetarioTotal %zu, TSerieMensal %zu, TContribuinte %zu\n", sizeof(TMonetario),
              sizeof(TMonetarioTotal), sizeof(TSerieMensal), sizeof(TContribuinte));
  std::printf("sizeof of a line's series %zu bytes (plus 12 term pointers per total on the heap)\n", sizeof(Linha));

  QElapsedTimer relogio;
  relogio.start();
  // Each line is allocated on its own, so the build and the destroy timings include one heap
  // allocation and one free per line.
  std::vector<std::unique_ptr<Linha>> linhas;
  // Reserving up front keeps the vector's own growth out of the build timing.
  linhas.reserve(kLinhas);
  for (int i = 0; i < kLinhas; ++i) linhas.push_back(std::make_unique<Linha>());
  // restart() returns the elapsed time and resets the clock, so each printed figure covers only
  // the step since the previous print.
  std::printf("build %d lines: %lld ms\n", kLinhas, qint64(relogio.restart()));

  // Thirteen months times three series gives the 39 amounts per line; month 1, for example, keys
  // 123457, 2346 and 101 cents.
  for (auto& l : linhas)
    for (int mes = 1; mes <= 13; ++mes) {
      l->tributaveis.GetRendimento(mes).SetValorMonetario(Valor::deCentavos(123456 + mes));
      l->tributaveis.GetRetido(mes).SetValorMonetario(Valor::deCentavos(2345 + mes));
      l->tributaveis.GetDeducaoPO(mes).SetValorMonetario(Valor::deCentavos(100 + mes));
    }
  std::printf("key 39 amounts per line: %lld ms\n", qint64(relogio.restart()));

  // Every total read is added into soma and printed, so the results of the loop are used.
  Valor soma;
  for (auto& l : linhas) {
    l->tributaveis.SomaDeducoes();
    soma += l->tributaveis.GetTotalRendimento().GetValorMonetario() + l->tributaveis.GetTotalRetido().GetValorMonetario() +
            l->tributaveis.GetTotalDeducao().GetValorMonetario();
  }
  std::printf("sum deductions and read three totals per line: %lld ms (sum %s)\n", qint64(relogio.restart()),
              qPrintable(soma.formata()));

  qint64 caracteres = 0;
  for (auto& l : linhas)
    for (int mes = 1; mes <= 13; ++mes) caracteres += l->tributaveis.GetRendimento(mes).GetFormatado().size();
  std::printf("format 13 amounts per line: %lld ms (%lld characters)\n", qint64(relogio.restart()), caracteres);

  // Clearing the vector destroys all 20000 lines.
  linhas.clear();
  std::printf("destroy: %lld ms\n", qint64(relogio.restart()));
  return 0;
}
