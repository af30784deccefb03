#include "nucleo/comprovantes/RegraQuadro3.h"

RegraQuadro3::Parte RegraQuadro3::ParteDe(QStringView regime, Valor valor) {
  if (valor >= kValores) return Parte::kNada;
  if (regime == u"C") return Parte::kTudo;
  // A partly taxable line: the user splits its income and tax between boxes 3 and 5.
  if (regime == u"P" && (valor == kRendimento || valor == kImposto)) return Parte::kParcial;
  // "E" goes to box 5, "F" to no statement; any other regime adds nothing to box 3.
  return Parte::kNada;
}
