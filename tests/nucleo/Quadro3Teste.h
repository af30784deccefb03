#pragma once

#include <QString>

#include "nucleo/colecoes/SomasDeclaracao.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/comprovantes/TQuadroRendTributaveis.h"
#include "nucleo/comprovantes/TRendimentoParcial.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"

namespace quadro3_teste {

// Box 3 of the person's own statement holding the line alone, a partly taxable line's amounts
// moved there whole: what every count of box 3 is held to.
inline SomasDeclaracao::ParcelasQuadros DoComprovante(TTolv& tolv, const QString& cpf, TTolvItem& linha) {
  TBeneficiarioTolv pessoa(&tolv);
  pessoa.SetNi(cpf);
  TComprovantePF comprovante(pessoa);
  comprovante.AdicionaItem(linha);
  for (int i = 0; i < comprovante.QuantidadeParciais(); ++i) {
    TRendimentoParcial& p = comprovante.GetParcial(i);
    p.GetRendimento().SetValorMonetario(p.GetRendimentoTotal().GetValorMonetario());
    p.GetImposto().SetValorMonetario(p.GetImpostoTotal().GetValorMonetario());
  }
  TQuadroRendTributaveis& q3 = comprovante.GetQuadro3();
  return {q3.GetTotalQ3L2().GetValorInterno().dezMilesimos(), q3.GetTotalQ3L3().GetValorInterno().dezMilesimos(),
          q3.GetTotalQ3L4().GetValorInterno().dezMilesimos(), q3.GetTotalQ3L5().GetValorInterno().dezMilesimos()};
}

}  // namespace quadro3_teste
