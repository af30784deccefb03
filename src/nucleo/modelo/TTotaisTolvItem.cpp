/*
 * Builds the yearly totals of one beneficiary line once, in the constructor. The revenue code is
 * copied first. Each field then gets one of these: the months 1 to 12 total of a series, that
 * total plus month 13, a month-13 amount, or a net amount worked out here or by the line. The line
 * is not stored, so it may be emptied and reused afterwards.
 */
#include "nucleo/modelo/TTotaisTolvItem.h"

#include "nucleo/modelo/TTolvItem.h"

namespace {

Valor Ano(const TSerieMensal& serie) { return serie.Total().GetValorMonetario(); }

// Months 1 to 13.
Valor AnoCom13(const TSerieMensal& serie) { return Ano(serie) + serie.Mes(13).GetValorMonetario(); }

}  // namespace

TTotaisTolvItem::TTotaisTolvItem(TTolvItem& linha) {
  linha.GetCodigoRetencao().CopiaPara(m_codigo);
  using T = TRendimentosTributaveis;
  const T& trib = linha.GetTributaveis();
  const TSubJudice& sub = linha.GetSubJudice();
  const TRendimentosIsentos& isentos = linha.GetIsentos();
  const TCompensacao& comp = linha.GetCompensacao();

  const auto define = [this](Campo campo, Valor valor) { m_campos[campo].SetValorMonetario(valor); };
  define(kRendimento, Ano(trib.GetSerie(T::kRendimento)));
  // kMeses + 1 is the index at which GetTotalMes answers the year's total, months 1 to 12 only,
  // rather than a single month.
  define(kImposto, linha.GetTotalMes(TSerieMensal::kMeses + 1).GetValorMonetario());
  define(kCompensacaoAnterior, AnoCom13(comp.GetSerieAnoAnterior()));
  linha.CalculaLiquidoMes(13, m_campos[kDecimoTerceiroLiquido]);
  // The net suspended thirteenth is the month-13 income minus the four deductions and the deposit
  // of month 13. Example: 5.000 - 500 - 200 - 0 - 0 - 1.000 = 3.300.
  Valor liquido13 = sub.GetSerie(T::kRendimento).Mes(13).GetValorMonetario();
  for (T::Serie deducao : {T::kDeducaoPO, T::kDeducaoPP, T::kDeducaoDP, T::kDeducaoPA})
    liquido13 -= sub.GetSerie(deducao).Mes(13).GetValorMonetario();
  liquido13 -= sub.GetDepositos().Mes(13).GetValorMonetario();
  define(kDecimoTerceiroSubJudice, liquido13);
  define(kDepositoDecimoTerceiro, sub.GetDepositos().Mes(13).GetValorMonetario());
  define(kRendimentoSubJudice, Ano(sub.GetSerie(T::kRendimento)));
  define(kRetidoSubJudice, Ano(sub.GetSerie(T::kRetido)));
  define(kDepositos, Ano(sub.GetDepositos()));
  define(kDeducoes, Ano(trib.GetSerie(T::kDeducao)));
  define(kCopa, Ano(isentos.GetSerie(TRendimentosIsentos::kCopa)));
  define(kBolsa, Ano(isentos.GetSerie(TRendimentosIsentos::kBolsa)));
  define(kDeducoesSubJudice, Ano(sub.GetSerie(T::kDeducao)));
  define(kPrevidenciaOficial, Ano(trib.GetSerie(T::kDeducaoPO)));
  define(kPrevidenciaPrivada, Ano(trib.GetSerie(T::kDeducaoPP)));
  define(kPensaoAlimenticia, Ano(trib.GetSerie(T::kDeducaoPA)));
  define(kPrevidenciaOficialSubJudice, Ano(sub.GetSerie(T::kDeducaoPO)));
  define(kPrevidenciaPrivadaSubJudice, Ano(sub.GetSerie(T::kDeducaoPP)));
  define(kPensaoAlimenticiaSubJudice, Ano(sub.GetSerie(T::kDeducaoPA)));
  define(kAbono, Ano(isentos.GetSerie(TRendimentosIsentos::kAp)));
  define(kDiarias, Ano(isentos.GetSerie(TRendimentosIsentos::kDac)));
  define(kIndenizacao, Ano(isentos.GetSerie(TRendimentosIsentos::kPdv)));
  define(kAposentadoria65, AnoCom13(isentos.GetSerie(TRendimentosIsentos::kRip65)));
  define(kMolestia, AnoCom13(trib.GetSerie(T::kMolestia)));
}
