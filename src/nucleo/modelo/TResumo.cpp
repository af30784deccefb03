/*
 * Keeps the summary totals of beneficiary lines current in two ways. AtualizaComItem adjusts the
 * stored totals incrementally by adding a line's new series and subtracting its old ones. Calcula
 * rebuilds every total except the beneficiary count from SQL sums within one read-only
 * transaction. GetTotal maps each Total to its member, so Zera and CopiaPara can walk the ten
 * stored totals by index and handle the other eight values by name.
 */
#include "nucleo/modelo/TResumo.h"

#include <QStringList>

#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/valores/Compensacao.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "nucleo/valores/SubJudice.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

namespace {

// A series' annual total (months 1 to 12) plus its thirteenth month; nothing for no series.
Valor AnualMaisDecimo(const TSerieMensal* serie) {
  // A side without a series contributes nothing to the difference taken in Soma.
  if (!serie) return {};
  // Month 13 is outside Total, so it is added on its own; twelve months of 100 plus 100 in month
  // 13 give 1300.
  return serie->Total().GetValorMonetario() + serie->Mes(13).GetValorMonetario();
}

const TSerieMensal* Serie(TRendimentosTributaveis* r, TRendimentosTributaveis::Serie s) {
  return r ? &r->GetSerie(s) : nullptr;
}

void Soma(TMonetario& total, const TSerieMensal* nova, const TSerieMensal* anterior) {
  // Applies a difference rather than a recount: an old total of 5000, an old line of 1300 and a
  // new line of 2000 give 5000 + 2000 - 1300 = 5700.
  total.SetValorMonetario(total.GetValorInterno() + AnualMaisDecimo(nova) - AnualMaisDecimo(anterior));
}

// "PREFIXOJAN + PREFIXOFEV + ..." over the months given.
QString SomaMeses(const QString& prefixo, int meses = 13) {
  QStringList termos;
  // Takes the first `meses` suffixes of kSufixosMeses in order, so the table must hold at least
  // that many.
  for (int m = 0; m < meses; ++m) termos << prefixo + QString::fromLatin1(kSufixosMeses[size_t(m)]);
  return termos.join(QStringLiteral(" + "));
}

QString SomaDeducoes() {
  QStringList termos;
  // The total deduction is the sum of four deduction series, each summed across its months, joined
  // into one expression.
  for (const char* parte : {"VL_DEDUCAO_PO_", "VL_DEDUCAO_PP_", "VL_DEDUCAO_DP_", "VL_DEDUCAO_PA_"})
    termos << SomaMeses(QString::fromLatin1(parte));
  return termos.join(QStringLiteral(" + "));
}

// Opens a read-only statement and hands back its one row.
class Leitura {
 public:
  // The statement opens on construction, so each Leitura runs its query where it is declared,
  // within the caller's transaction.
  Leitura(bd::Transacao& transacao, const QString& sql) : m_consulta(transacao, sql) { m_consulta.abre(); }
  Valor valor(const char* campo) const {
    // An empty result reads as 0; the field is read in ten-thousandths and rebuilt as a Valor of
    // the same unit.
    return Valor::deDezMilesimos(m_consulta.eof() ? 0 : m_consulta.campo(QString::fromLatin1(campo)).dezMilesimos());
  }

 private:
  bd::Consulta m_consulta;
};

}  // namespace

// Indexes kColunas by the enumerator's value, so the enum order and the column array must stay in
// step.
const char* TResumo::NomeColuna(Total total) { return kColunas[size_t(total)]; }

TResumo::TResumo(TTolvAnexo* dono) : m_dono(dono) {}

TMonetario& TResumo::GetTotal(Total total) {
  // Shares the switch of the const overload and removes const from its result; the referenced
  // members belong to this non-const object.
  return const_cast<TMonetario&>(static_cast<const TResumo*>(this)->GetTotal(total));
}

const TMonetario& TResumo::GetTotal(Total total) const {
  switch (total) {
    case kTotBenef:
      return m_totBenef;
    case kTotRend:
      return m_totRend;
    case kTotDed:
      return m_totDed;
    case kTotIrrf:
      return m_totIrrf;
    case kTotAnoAtu:
      return m_totAnoAtu;
    case kTotAnoAnt:
      return m_totAnoAnt;
    case kTotRendSubjud:
      return m_totRendSubjud;
    case kTotDedSubjud:
      return m_totDedSubjud;
    case kTotIrrfSubjud:
      return m_totIrrfSubjud;
    // Both kTotDepSubjud and any value outside the enum end up at the deposits total after the
    // switch.
    case kTotDepSubjud:
      break;
  }
  return m_totDepSubjud;
}

void TResumo::Zera() {
  // Walks the ten stored totals by index through GetTotal, then the eight other values by pointer;
  // the count fields are cast to TMonetario so they fit the same list.
  for (int i = 0; i < kTotais; ++i) GetTotal(Total(i)).SetValorMonetario({});
  for (TMonetario* m : {&m_isentos, &m_remessa, &m_retidoRemessa, static_cast<TMonetario*>(&m_qtdeOperadoras),
                        static_cast<TMonetario*>(&m_qtdeTitulares), static_cast<TMonetario*>(&m_qtdeDependentes),
                        &m_valorDependentes, &m_valorTitulares})
    m->SetValorMonetario({});
  m_ok = 1;
}

void TResumo::CopiaPara(TResumo& destino) const {
  for (int i = 0; i < kTotais; ++i) destino.GetTotal(Total(i)).SetValorMonetario(GetTotal(Total(i)).GetValorInterno());
  destino.m_isentos.SetValorMonetario(m_isentos.GetValorInterno());
  destino.m_remessa.SetValorMonetario(m_remessa.GetValorInterno());
  destino.m_retidoRemessa.SetValorMonetario(m_retidoRemessa.GetValorInterno());
  destino.m_qtdeOperadoras.SetValorMonetario(m_qtdeOperadoras.GetValorInterno());
  destino.m_qtdeTitulares.SetValorMonetario(m_qtdeTitulares.GetValorInterno());
  destino.m_qtdeDependentes.SetValorMonetario(m_qtdeDependentes.GetValorInterno());
  destino.m_valorDependentes.SetValorMonetario(m_valorDependentes.GetValorInterno());
  destino.m_valorTitulares.SetValorMonetario(m_valorTitulares.GetValorInterno());
  // The judicial mark is not copied; the destination keeps its own until PossuiJudicial runs
  // there.
  destino.m_ok = m_ok;
}

bool TResumo::PossuiJudicial() {
  bool possui = false;
  for (const TMonetario* m :
       {&m_totRendSubjud, &m_totDedSubjud, &m_totIrrfSubjud, &m_totDepSubjud, &m_totAnoAtu, &m_totAnoAnt})
    possui = possui || m->GetValorInterno() > Valor();
  m_judicial = possui ? 1 : 0;
  return possui;
}

// Every total moves by the difference between the new and the old line, so the same call serves an
// insert (empty anterior), an edit, and a line losing its key.
void TResumo::AtualizaComItem(const Linha& anterior, const Linha& nova) {
  using R = TRendimentosTributaveis;
  // One beneficiary more for a line not stored before, one less for a line no longer stored;
  // an imported line added to a stored one (action 3) is no new beneficiary.
  const bool tinhaChave = !anterior.chave.isEmpty();
  const bool temChave = !nova.chave.isEmpty();
  int delta = 0;
  // Traces: with no key before or after, the result is +1, or -1 under action 3; a line gaining a
  // key gives +1, or 0 under action 3; a line losing its key gives -1; a line keeping its key
  // gives 0.
  if (!tinhaChave && !temChave)
    delta = nova.acao == 3 ? -1 : 1;
  else if (!tinhaChave)
    delta = nova.acao == 3 ? 0 : 1;
  else if (!temChave)
    delta = -1;
  if (delta) m_totBenef.SetValorMonetario(m_totBenef.GetValorInterno() + Valor::deReais(delta));

  // Runs before the deduction series is read below, so the deduction total picks up the recomputed
  // figures; the old line's series is used as it stands.
  if (!nova.deducaoEspecializada && nova.tributaveis) nova.tributaveis->SomaDeducoes();

  Soma(m_totRend, Serie(nova.tributaveis, R::kRendimento), Serie(anterior.tributaveis, R::kRendimento));
  Soma(m_totDed, Serie(nova.tributaveis, R::kDeducao), Serie(anterior.tributaveis, R::kDeducao));
  Soma(m_totIrrf, Serie(nova.tributaveis, R::kRetido), Serie(anterior.tributaveis, R::kRetido));
  Soma(m_totAnoAtu, nova.compensacao ? &nova.compensacao->GetSerieAnoAtual() : nullptr,
       anterior.compensacao ? &anterior.compensacao->GetSerieAnoAtual() : nullptr);
  Soma(m_totAnoAnt, nova.compensacao ? &nova.compensacao->GetSerieAnoAnterior() : nullptr,
       anterior.compensacao ? &anterior.compensacao->GetSerieAnoAnterior() : nullptr);
  // Exempt income has no per-line difference here, so each update clears it; only Calcula fills it
  // again.
  m_isentos.SetValorMonetario({});

  // Compared as text, which orders four-digit years like numbers: 2000 stops here and 2001 goes
  // on. Years before 2001 leave the sub judice totals as they were.
  if (nova.anoCalendario < u"2001") return;
  Soma(m_totRendSubjud, Serie(nova.subJudice, R::kRendimento), Serie(anterior.subJudice, R::kRendimento));
  Soma(m_totDedSubjud, Serie(nova.subJudice, R::kDeducao), Serie(anterior.subJudice, R::kDeducao));
  Soma(m_totIrrfSubjud, Serie(nova.subJudice, R::kRetido), Serie(anterior.subJudice, R::kRetido));
  Soma(m_totDepSubjud, nova.subJudice ? &nova.subJudice->GetDepositos() : nullptr,
       anterior.subJudice ? &anterior.subJudice->GetDepositos() : nullptr);
}

void TResumo::Calcula(bd::Conexao& conexao) {
  bd::Transacao transacao(conexao, bd::OpcoesTransacao::somenteLeitura());
  const Leitura itens(transacao,
                      QStringLiteral("SELECT SUM(%1) AS TOTALRENDIMENTO, SUM(%2) AS TOTALDEDUCAO, "
                                     "SUM(%3) AS TOTALRETIDO, SUM(%4) AS TOTALMOLESTIA FROM TOLV_ITENS")
                          .arg(SomaMeses(QStringLiteral("VL_RENDIME_")), SomaDeducoes(),
                               SomaMeses(QStringLiteral("VL_RETIDO_")), SomaMeses(QStringLiteral("VL_MOLESTIA_"))));
  // Exempt income sums five thirteen-month series, one twelve-month series and three annual
  // columns.
  QStringList isentos;
  for (const char* serie : {"VL_RIP65_", "VL_DAC_", "VL_PDV_", "VL_AP_", "VL_BOLSA_"})
    isentos << SomaMeses(QString::fromLatin1(serie));
  isentos << SomaMeses(QStringLiteral("VL_COPA_"), 12)
          << QStringLiteral("VL_ANUAL_OUTRO + VL_ANUAL_LUCDIV + VL_ANUAL_TITSOC");
  const Leitura isencoes(transacao,
                         QStringLiteral("SELECT SUM(%1) AS TOTALISENTOS FROM ISENTOS").arg(isentos.join(" + ")));
  const Leitura judiciais(
      transacao, QStringLiteral("SELECT SUM(%1) AS TOTALRENDIME, SUM(%2) AS TOTALDEDUCAO, SUM(%3) AS TOTALRETIDO, "
                                "SUM(%4) AS TOTALDEPOSITO, SUM(%5) AS TOTALANOATUAL, SUM(%6) AS TOTALANOANTERIOR "
                                "FROM JUDICIAIS")
                     .arg(SomaMeses(QStringLiteral("VL_RENDIME_")), SomaDeducoes(),
                          SomaMeses(QStringLiteral("VL_RETIDO_")), SomaMeses(QStringLiteral("VL_DEPOSITO_")),
                          SomaMeses(QStringLiteral("VL_ANOATUAL_")), SomaMeses(QStringLiteral("VL_ANOANTERIOR_"))));
  const Leitura remessa(transacao, QStringLiteral("select sum(TVRE_VL_RENDIMENTO_PAGO) as TOTALREMESSA,\n"
                                                  "       SUM(TVRE_VL_IRRF) AS TOTALRETIDOREMESSA\n"
                                                  "from TB_VALOR_REMESSA"));
  const Leitura operadoras(transacao,
                           QStringLiteral("select count(tb_ps_operadora.tpo_id) as qtde from tb_ps_operadora"));
  const Leitura titulares(transacao, QStringLiteral("select count(tb_ps_titular.tpt_id) as qtde from tb_ps_titular"));
  const Leitura dependentes(transacao,
                            QStringLiteral("select count(tb_ps_dependente.tpd_id) as qtde from tb_ps_dependente"));
  const Leitura pagoDependentes(
      transacao, QStringLiteral("select sum(tb_ps_dependente.tpd_vl_pago) as Valor from tb_ps_dependente"));
  const Leitura pagoTitulares(transacao,
                              QStringLiteral("select sum(tb_ps_titular.tpt_vl_pago) as Valor from tb_ps_titular"));

  m_totRend.SetValorMonetario(itens.valor("TOTALRENDIMENTO"));
  m_totDed.SetValorMonetario(itens.valor("TOTALDEDUCAO"));
  m_totIrrf.SetValorMonetario(itens.valor("TOTALRETIDO"));
  m_totAnoAtu.SetValorMonetario(judiciais.valor("TOTALANOATUAL"));
  m_totAnoAnt.SetValorMonetario(judiciais.valor("TOTALANOANTERIOR"));
  // Serious-illness income comes from the items table and is added to the exemptions with
  // Valor::somaVerificada.
  m_isentos.SetValorMonetario(Valor::somaVerificada(isencoes.valor("TOTALISENTOS"), itens.valor("TOTALMOLESTIA")));
  m_totRendSubjud.SetValorMonetario(judiciais.valor("TOTALRENDIME"));
  m_totDedSubjud.SetValorMonetario(judiciais.valor("TOTALDEDUCAO"));
  m_totIrrfSubjud.SetValorMonetario(judiciais.valor("TOTALRETIDO"));
  m_totDepSubjud.SetValorMonetario(judiciais.valor("TOTALDEPOSITO"));
  m_remessa.SetValorMonetario(remessa.valor("TOTALREMESSA"));
  m_retidoRemessa.SetValorMonetario(remessa.valor("TOTALRETIDOREMESSA"));
  m_qtdeOperadoras.SetValorMonetario(operadoras.valor("qtde"));
  m_qtdeTitulares.SetValorMonetario(titulares.valor("qtde"));
  m_qtdeDependentes.SetValorMonetario(dependentes.valor("qtde"));
  m_valorDependentes.SetValorMonetario(pagoDependentes.valor("Valor"));
  m_valorTitulares.SetValorMonetario(pagoTitulares.valor("Valor"));
}
