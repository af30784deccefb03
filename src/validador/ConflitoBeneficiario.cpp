/*
 * Builds what the question about a beneficiary already in the declaration shows. Soma adds the
 * stored and the imported item into a third item, series by series and month by month. Texto names
 * the beneficiary and its revenue code. Soma writes only the series it lists into the target, so
 * anything else in it stays as it was.
 */
#include "validador/ConflitoBeneficiario.h"

#include "nucleo/modelo/TTolvItem.h"

namespace ConflitoBeneficiario {

namespace {

// Months run from 1 to kMeses. The result goes into soma, so soma may be a third object or one of
// the two inputs.
void SomaSerie(const TSerieMensal& a, const TSerieMensal& b, TSerieMensal& soma) {
  for (int mes = 1; mes <= TSerieMensal::kMeses; ++mes)
    soma.Mes(mes).SetValorMonetario(a.Mes(mes).GetValorMonetario() + b.Mes(mes).GetValorMonetario());
}

void SomaValor(const TMonetario& a, const TMonetario& b, TMonetario& soma) {
  soma.SetValorMonetario(a.GetValorMonetario() + b.GetValorMonetario());
}

}  // namespace

void Soma(TTolvItem& armazenada, TTolvItem& importada, TTolvItem& soma) {
  using R = TRendimentosTributaveis;
  static constexpr R::Serie kTributaveis[] = {R::kRendimento, R::kDeducaoPO, R::kDeducaoPP, R::kDeducaoPA,
                                              R::kDeducaoDP,  R::kRetido,    R::kMolestia};
  for (R::Serie s : kTributaveis)
    SomaSerie(armazenada.GetTributaveis().GetSerie(s), importada.GetTributaveis().GetSerie(s),
              soma.GetTributaveis().GetSerie(s));
  // The suspended series carry the deposits where the taxable ones carry the illness income.
  for (R::Serie s : kTributaveis) {
    // The suspended part has no illness series, so it is skipped here. The judicial deposits are
    // added separately below.
    if (s == R::kMolestia) continue;
    SomaSerie(armazenada.GetSubJudice().GetSerie(s), importada.GetSubJudice().GetSerie(s),
              soma.GetSubJudice().GetSerie(s));
  }
  SomaSerie(armazenada.GetSubJudice().GetDepositos(), importada.GetSubJudice().GetDepositos(),
            soma.GetSubJudice().GetDepositos());
  SomaSerie(armazenada.GetCompensacao().GetSerieAnoAtual(), importada.GetCompensacao().GetSerieAnoAtual(),
            soma.GetCompensacao().GetSerieAnoAtual());
  SomaSerie(armazenada.GetCompensacao().GetSerieAnoAnterior(), importada.GetCompensacao().GetSerieAnoAnterior(),
            soma.GetCompensacao().GetSerieAnoAnterior());
  // Every exempt series from index 0 up to kSeries is summed month by month. The annual amounts
  // come after, as single values.
  TRendimentosIsentos& a = armazenada.GetIsentos();
  TRendimentosIsentos& b = importada.GetIsentos();
  TRendimentosIsentos& s = soma.GetIsentos();
  for (int serie = 0; serie < TRendimentosIsentos::kSeries; ++serie) {
    const auto indice = TRendimentosIsentos::Serie(serie);
    SomaSerie(a.GetSerie(indice), b.GetSerie(indice), s.GetSerie(indice));
  }
  // Three annual exempt amounts, each one the sum of the stored and the imported value.
  SomaValor(a.GetAnualLucrosDiv96(), b.GetAnualLucrosDiv96(), s.GetAnualLucrosDiv96());
  SomaValor(a.GetAnualTitularSocio(), b.GetAnualTitularSocio(), s.GetAnualTitularSocio());
  SomaValor(a.GetAnualOutros(), b.GetAnualOutros(), s.GetAnualOutros());
}

QString Texto(const TTolvItem& importada) {
  const TBeneficiarioTolv& beneficiario = importada.GetBeneficiario();
  // Any kind other than kNiCpf is worded as CNPJ.
  const bool pessoa = beneficiario.GetTipo() == kNiCpf;
  return QStringLiteral("O beneficiário ") + (pessoa ? QStringLiteral("CPF ") : QStringLiteral("CNPJ ")) +
         beneficiario.GetNiFormatado() + QStringLiteral(" já consta na base para o código de receita ") +
         beneficiario.GetCodigoRetencao() + u'.';
}

}  // namespace ConflitoBeneficiario
