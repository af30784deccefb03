#pragma once

#include <QStringView>

#include <cstdint>

// Box 3 of a person's income statement takes one amount of a beneficiary line on each of its
// lines, and the regime of the line's code says whether, and how much: the one rule that the
// statement fills its box by and that the guard of the largest amount counts by (a keyed save,
// the person's stored lines, an import's records).
class RegraQuadro3 {
 public:
  // The amounts, months 1 to 12, in the order of the box's lines 01 to 05: taxable income; official
  // social security, private pension and Fapi, alimony, each with the same under suspended
  // exigibility; tax withheld with both judicial compensations.
  enum Valor : uint8_t { kRendimento, kPrevidenciaOficial, kPrevidenciaPrivada, kPensao, kImposto, kValores };

  enum class Parte : uint8_t {
    kNada,     // the amount stays out of box 3
    kTudo,     // all of it
    kParcial,  // what the user moves there from box 5, at most all of it (income and tax only)
  };

  static Parte ParteDe(QStringView regime, Valor valor);
  // The box's line, 1 to 5, that takes the amount.
  static constexpr int Linha(Valor valor) { return int(valor) + 1; }
};
