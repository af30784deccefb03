/*
 * Checks an amount first against the cap of the first row whose last year is not before the
 * calendar year, then against the ordinary cap.
 */
#include "nucleo/valores/TMonetarioMais65.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

namespace {

struct Teto {
  const char* ateAno;  // the last year of the cap
  int64_t centavos;
  uint16_t mensagem;
};

constexpr Teto kTetos[] = {
    {"2001", 1'170'000, Mensagens::kExcede11700}, {"2005", 1'623'144, Mensagens::kExcede16231},
    {"2006", 1'624'944, Mensagens::kExcede16249}, {"2007", 1'707'797, Mensagens::kExcede17077},
    {"2008", 1'784'653, Mensagens::kExcede17846}, {"2009", 1'864'967, Mensagens::kExcede18649},
};

}  // namespace

void TMonetarioMais65::VerificaLimite(Valor valor) const {
  for (const Teto& teto : kTetos) {
    // The comparison is on text: "2003" passes "2001" and stops at "2005", cap 1'623'144 cents. A
    // year past every row meets only the ordinary cap.
    if (m_anoCalendario > QLatin1String(teto.ateAno)) continue;
    if (valor > Valor::deCentavos(teto.centavos)) throw EMonetarioInvalido(teto.mensagem);
    break;
  }
  TMonetario::VerificaLimite(valor);
}
