#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace bd {
class ErroBanco;
class Transacao;
}  // namespace bd
class TTolvItem;

// The sums a declaration's amounts add up to, each over every source, beneficiary, code and month:
// every sum the summaries keep and the reports print (by source, by code, by month, a line's year,
// a beneficiary's statement) is a part of one of them, and no amount is below zero, so none passes
// the largest amount (Valor::maximo(), the NUMERIC(18,4) columns' too) while these do not. The
// import refuses the record that would take one past it, and a keyed line is refused on save.
class SomasDeclaracao {
 public:
  enum Soma : uint8_t {
    kRendimentos,            // taxable income of the lines and of the accumulated income
    kDeducoes,               // each line's larger of its total deduction and its four kinds; RRA's two
    kRetido,                 // tax withheld of the lines and of the accumulated income
    kIsentos,                // serious illness (lines and RRA), monthly and annual exempt income
    kCompensacaoAno,         // tax compensated by court decision, calendar year
    kCompensacaoAnteriores,  // the same, previous years
    kSuspensoRendimentos,
    kSuspensoDeducoes,
    kSuspensoRetido,
    kDepositos,              // judicial deposits
    kCustas,                 // court costs of accumulated income
    kExterior,               // payments abroad
    kRetidoExterior,
    kSaude,                  // paid for health-plan holders and dependants
    kSomas
  };
  // What a record or a line adds to each sum, in ten-thousandths (below zero: it lowers it).
  using Parcelas = std::array<int64_t, kSomas>;
  // What one record of an imported file adds, zero or more: two sums at most (a payment abroad's
  // amount and its tax); kSomas where there is none.
  struct ParcelasRegistro {
    std::array<Soma, 2> soma{kSomas, kSomas};
    std::array<int64_t, 2> valor{};
  };
  using Quais = std::array<bool, kSomas>;

  SomasDeclaracao() = default;

  // The sums the declaration's database holds, read in `t`; only those `quais` names (the others
  // read as zero). A sum the engine cannot add up reads as past the largest amount. `usaResumos`:
  // the lines' part of the sums the summaries keep is taken from them while they are up to date
  // (a keyed save, which keeps them so), not added up again over every line.
  static SomasDeclaracao Le(bd::Transacao& t);
  static SomasDeclaracao Le(bd::Transacao& t, const Quais& quais, bool usaResumos = false);

  // The first sum that `parcelas` would take past the largest amount; kSomas when all stay within
  // it. A part that lowers a sum, or leaves it as it is, always fits.
  Soma Excede(const Parcelas& parcelas) const;
  Soma Excede(const ParcelasRegistro& parcelas) const;
  // Adds them; they fit (Excede answered kSomas).
  void Acrescenta(const Parcelas& parcelas);
  void Acrescenta(const ParcelasRegistro& parcelas);

  int64_t Total(Soma soma) const { return m_somas[soma]; }
  // Past the largest amount already (read so from a database pushed there from outside).
  bool Excedida(Soma soma) const { return m_excedidas[soma]; }

  // The sum as a sentence names it: "dos rendimentos tributáveis".
  static QString Nome(Soma soma);
  // The engine's failure to add up numbers past its largest (SQLSTATE 22003).
  static bool Estouro(const bd::ErroBanco& erro);
  // What a beneficiary line's amounts, as they stand, add to each sum.
  static Parcelas DaLinha(TTolvItem& linha);

 private:
  std::array<int64_t, kSomas> m_somas{};
  std::array<bool, kSomas> m_excedidas{};
};
