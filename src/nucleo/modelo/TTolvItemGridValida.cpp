/*
 * Runs the month checks of a beneficiary line. SelecionaVerificacoes empties the queue and chooses
 * which private checks apply, from the revenue code's deduction, dependants and sub-judice flags
 * and from the code list. ValidaMesRendimentos and ValidaMesSubJudice then run their share in a
 * fixed order, so the codes come out of the queue in that order. Each check reads the line through
 * m_linha, which the selection sets, and only queues message codes through Adiciona.
 * ValidaMesIsentos reads its line directly and skips the selection, so its codes follow any that
 * an earlier call left. Callers drain the queue with RetiraCodigo.
 */
#include "nucleo/modelo/TTolvItemGridValida.h"

#include <QString>

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"

namespace {

// The codes that keep no deduction of their own and still get the withheld-only check, and the
// codes whose withheld tax is compared with the income (both lists are the same codes).
const QString kCodigosExcluidos = QStringLiteral(
    "3746,3770,4085,4397,4407,4409,5952,5960,5979,5987,6147,6175,6188,6190,6228,6230,6243,6256,8739,8767,8850,"
    "8863,9060");
// Because both names are bound to one list, a code without deductions gets exactly one of two
// checks: the withheld-only check when it is not listed, the withheld-against-income check when it
// is.
const QString& kCodigosIncluidos = kCodigosExcluidos;

// The monthly dependants deduction of each year, in cents.
constexpr int64_t kDependente2013Centavos = 17197;
constexpr int64_t kDependente2014Centavos = 17971;

// An empty code never matches any list.
bool NaLista(const QString& codigo, const QString& lista) { return !codigo.isEmpty() && lista.contains(codigo); }

Valor V(const TMonetario& valor) { return valor.GetValorMonetario(); }

Valor Reais(const char* texto) { return Valor::deTexto(QString::fromLatin1(texto)); }

// Months 5 to 12 only, so January to April and the thirteenth month are outside.
bool MesMaioADezembro(int mes) { return mes >= 5 && mes <= 12; }

}  // namespace

// Adiciona never queues 0, so an answer of 0 can only mean that the queue was empty.
uint16_t TTolvItemGridValida::RetiraCodigo() {
  if (m_fila.empty()) return 0;
  const uint16_t codigo = m_fila.front();
  m_fila.pop_front();
  return codigo;
}

void TTolvItemGridValida::Adiciona(uint16_t codigo) {
  if (codigo != 0) m_fila.push_back(codigo);
}

// Each call replaces the line and empties the queue, so the taxable and the suspended passes
// report only their own line and month. The income-limit check is on for every code. A code with
// any of the four deduction flags gets the combined check and the deposit check; any other code
// gets the listed or the unlisted check instead.
void TTolvItemGridValida::SelecionaVerificacoes(TTolvItem& linha) {
  m_linha = &linha;
  m_fila.clear();
  m_verificacoes = {};
  m_verificacoes.limiteRendimento = true;
  const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  // The alimony deduction alone does not count as a code with deductions.
  if (codigo.GetDeducaoAnexo() || codigo.GetDeducaoPO() || codigo.GetDeducaoPP() || codigo.GetDeducaoDP()) {
    m_verificacoes.retencaoDeducoes = true;
    m_verificacoes.deducoesDeposito = true;
  } else {
    m_verificacoes.retido = !NaLista(codigo.GetCodigo(), kCodigosExcluidos);
    m_verificacoes.codigoListado = NaLista(codigo.GetCodigo(), kCodigosIncluidos);
  }
  // Only the dependants flag turns on the dependants checks, for both the taxable and the
  // suspended series.
  if (codigo.GetDeducaoDP()) {
    m_verificacoes.dependentes = true;
    m_verificacoes.dependentesJudicial = true;
  }
  if (codigo.GetSubJudice()) m_verificacoes.naoRetido = true;
}

// The order of these calls is the order of the queued codes.
void TTolvItemGridValida::ValidaMesRendimentos(TTolvItem& linha, int mes) {
  SelecionaVerificacoes(linha);
  if (m_verificacoes.retencaoDeducoes) ValidaRetencaoDeducoes(mes);
  if (m_verificacoes.dependentes) ValidaDependentes(false, mes);
  if (m_verificacoes.retido) ValidaRetido(mes);
  if (m_verificacoes.codigoListado) ValidaRetidoRendimento(mes);
  if (m_verificacoes.limiteRendimento) ValidaLimiteRendimento(mes);
}

void TTolvItemGridValida::ValidaMesSubJudice(TTolvItem& linha, int mes) {
  SelecionaVerificacoes(linha);
  if (m_verificacoes.deducoesDeposito) ValidaDeducoesDeposito(mes);
  if (m_verificacoes.dependentesJudicial) ValidaDependentes(true, mes);
  if (m_verificacoes.codigoListado) ValidaNaoRetidoDeposito(mes);
  if (m_verificacoes.naoRetido) ValidaSubJudiceCompensacao(mes);
}

void TTolvItemGridValida::ValidaRetencaoDeducoes(int mes) {
  TRendimentosTributaveis& t = m_linha->GetTributaveis();
  TCompensacao& c = m_linha->GetCompensacao();
  const Valor rendimento = V(t.GetRendimento(mes));
  const Valor deducao = V(t.GetDeducao(mes));
  const Valor retido = V(t.GetRetido(mes));
  const Valor molestia = V(t.GetMolestia(mes));
  const Valor anoAtual = V(c.GetAnoAtual(mes));
  const Valor anoAnterior = V(c.GetAnoAnterior(mes));
  // A message is queued only when some withheld, deduction or compensation amount is set and the
  // sum reaches the income. Example: income 1.000, withheld 600 and deduction 400 reach 1.000
  // without compensation, so kRetencaoDeducaoIgual. Withheld 300, deduction 200 and current-year
  // compensation 500 reach 1.000 only with the compensation, so kCompensacaoIgual.
  const Valor soma = anoAtual + anoAnterior + retido + deducao;
  const bool algumValor = !retido.ehZero() || !deducao.ehZero() || !anoAtual.ehZero() || !anoAnterior.ehZero();
  if (algumValor && soma >= rendimento) {
    const Valor retidoDeducao = retido + deducao;
    if (retidoDeducao >= rendimento && retidoDeducao > Valor()) {
      // With the illness indicator set, no taxable income and some exempt illness income, the
      // withheld-and-deductions message is left out and only the deductions are weighed against
      // the illness income.
      const bool molestiaGrave = m_linha->GetInMolestia().GetValor() == u"S";
      if (!molestiaGrave || rendimento > Valor() || molestia.ehZero())
        Adiciona(retidoDeducao > rendimento ? Mensagens::kRetencaoDeducaoMaior : Mensagens::kRetencaoDeducaoIgual);
      // Exempt illness income without taxable income: the deductions other than dependants'
      // may not exceed it.
      if (molestiaGrave && rendimento.ehZero() && deducao - V(t.GetDeducaoDP(mes)) > molestia)
        Adiciona(Mensagens::kDeducaoMaiorMolestia);
    } else {
      Adiciona(soma > rendimento ? Mensagens::kCompensacaoMaior : Mensagens::kCompensacaoIgual);
    }
  }
  const QString& ano = m_linha->GetDeclaracao().GetAnoCalendario();
  // The year is compared as text, which orders four-digit years as numbers.
  if (m_linha->GetCodigoRetencao().GetCodigo() == u"0561" && MesMaioADezembro(mes) && ano >= u"2013" &&
      molestia > Valor())
    Adiciona(Mensagens::kMolestiaNoCodigo3533);
}

void TTolvItemGridValida::ValidaDependentes(bool judicial, int mes) {
  // The suspended series is read through its TRendimentosTributaveis base, so both passes use the
  // same dependants-series index.
  const TRendimentosTributaveis& serie =
      judicial ? static_cast<const TRendimentosTributaveis&>(m_linha->GetSubJudice()) : m_linha->GetTributaveis();
  const Valor valor = V(serie.GetSerie(TRendimentosTributaveis::kDeducaoDP).Mes(mes));
  // Amounts under one cent are not checked.
  if (valor < Valor::deCentavos(1)) return;
  // Whole cents divided by the monthly amount per dependant: exact, no binary fraction.
  const int64_t centavos = valor.truncado(2).dezMilesimos() / (Valor::kEscala / 100);
  const QString& ano = m_linha->GetDeclaracao().GetAnoCalendario();
  // Example for 2013: 343,94 is 34394 cents, twice 17197, so it passes; 300,00 leaves a remainder
  // and queues kDependente2013. Years before 2013 are not checked.
  if (ano == u"2013") {
    if (centavos % kDependente2013Centavos != 0) Adiciona(Mensagens::kDependente2013);
    return;
  }
  if (ano >= u"2014" && centavos % kDependente2014Centavos != 0) Adiciona(Mensagens::kDependente2014);
}

void TTolvItemGridValida::ValidaRetido(int mes) {
  TRendimentosTributaveis& t = m_linha->GetTributaveis();
  TCompensacao& c = m_linha->GetCompensacao();
  const Valor rendimento = V(t.GetRendimento(mes));
  const Valor retido = V(t.GetRetido(mes));
  const Valor anoAtual = V(c.GetAnoAtual(mes));
  const Valor anoAnterior = V(c.GetAnoAnterior(mes));
  // With no withheld amount and no compensation there is nothing to weigh against the income.
  if (retido.ehZero() && anoAtual.ehZero() && anoAnterior.ehZero()) return;
  const Valor soma = anoAtual + anoAnterior + retido;
  if (soma < rendimento) return;
  // When the withheld amount alone reaches the income, the withheld messages are queued; otherwise
  // it was the compensations that brought the sum up to it.
  if (retido >= rendimento)
    Adiciona(retido > rendimento ? Mensagens::kRetidoMaior : Mensagens::kRetidoIgual);
  else
    Adiciona(soma > rendimento ? Mensagens::kRetidoCompensacaoMaior : Mensagens::kRetidoCompensacaoIgual);
}

void TTolvItemGridValida::ValidaDeducoesDeposito(int mes) {
  TSubJudice& s = m_linha->GetSubJudice();
  const Valor rendimento = V(s.GetRendimento(mes));
  const Valor soma = V(s.GetDeducao(mes)) + V(s.GetDeposito(mes));
  // A sum above the income is flagged even when the income is zero, but equality only when there
  // is income, so an empty month passes.
  if (soma > rendimento)
    Adiciona(Mensagens::kDeducaoDepositoMaior);
  else if (!rendimento.ehZero() && soma == rendimento)
    Adiciona(Mensagens::kDeducaoDepositoIgual);
}

void TTolvItemGridValida::ValidaRetidoRendimento(int mes) {
  TRendimentosTributaveis& t = m_linha->GetTributaveis();
  const Valor retido = V(t.GetRetido(mes));
  if (retido.ehZero()) return;
  const Valor rendimento = V(t.GetRendimento(mes));
  // With some withheld amount and no income, the withheld amount is the greater, so
  // kValorRetidoMaior is queued.
  if (retido > rendimento)
    Adiciona(Mensagens::kValorRetidoMaior);
  else if (retido == rendimento)
    Adiciona(Mensagens::kValorRetidoIgual);
}

void TTolvItemGridValida::ValidaNaoRetidoDeposito(int mes) {
  TSubJudice& s = m_linha->GetSubJudice();
  const Valor rendimento = V(s.GetRendimento(mes));
  const Valor naoRetido = V(s.GetRetido(mes));
  const Valor deposito = V(s.GetDeposito(mes));
  if (naoRetido.ehZero() && deposito.ehZero()) return;
  if (naoRetido + deposito < rendimento) return;
  // When either amount alone reaches the income, each is reported on its own and both messages may
  // be queued. Example: income 100, not withheld 100 and deposit 30 give only kNaoRetidoIgual.
  // Otherwise only their sum reached it: 60 and 50 give kNaoRetidoDepositoMaior.
  if (naoRetido >= rendimento || deposito >= rendimento) {
    if (naoRetido > rendimento)
      Adiciona(Mensagens::kNaoRetidoMaior);
    else if (naoRetido == rendimento)
      Adiciona(Mensagens::kNaoRetidoIgual);
    if (deposito > rendimento)
      Adiciona(Mensagens::kDepositoMaior);
    else if (deposito == rendimento)
      Adiciona(Mensagens::kDepositoIgual);
    return;
  }
  Adiciona(naoRetido + deposito > rendimento ? Mensagens::kNaoRetidoDepositoMaior : Mensagens::kNaoRetidoDepositoIgual);
}

void TTolvItemGridValida::ValidaSubJudiceCompensacao(int mes) {
  TRendimentosTributaveis& t = m_linha->GetTributaveis();
  TCompensacao& c = m_linha->GetCompensacao();
  const Valor naoRetido = V(m_linha->GetSubJudice().GetRetido(mes));
  if (naoRetido.ehZero()) return;
  // Against the taxable income of the line, not the suspended income.
  const Valor rendimento = V(t.GetRendimento(mes));
  // The tax not withheld under suspension joins the withheld amount, the deduction and both
  // compensations of the taxable side.
  const Valor soma = V(t.GetRetido(mes)) + V(t.GetDeducao(mes)) + V(c.GetAnoAtual(mes)) + V(c.GetAnoAnterior(mes)) +
                     naoRetido;
  if (soma >= rendimento) Adiciona(soma > rendimento ? Mensagens::kCompensacaoMaior : Mensagens::kCompensacaoIgual);
}

void TTolvItemGridValida::ValidaLimiteRendimento(int mes) {
  // This runs for every code, since the selection always turns it on.
  if (V(m_linha->GetTributaveis().GetRendimento(mes)) > Reais("100.000,00")) Adiciona(Mensagens::kRendimentoMaior100000);
}

// SelecionaVerificacoes is not called here: the queue stays as the last pass left it, and these
// codes are added after it.
void TTolvItemGridValida::ValidaMesIsentos(TTolvItem& linha, int mes) {
  TRendimentosIsentos& isentos = linha.GetIsentos();
  TTolv& declaracao = linha.GetDeclaracao();
  const QString& ano = declaracao.GetAnoCalendario();
  const Valor salarioMinimo = declaracao.GetSituacaoEspecial() ? Reais("674,95") : Reais("622,00");
  Valor cincoSalarios;
  // Five times the chosen amount, by repeated addition: 622,00 gives 3.110,00 and 674,95 gives
  // 3.374,75.
  for (int i = 0; i < 5; ++i) cincoSalarios += salarioMinimo;
  if (V(isentos.GetCopa(mes)) > cincoSalarios) Adiciona(Mensagens::kLimiteCincoSalarios);
  const Valor aposentado65 = V(isentos.GetRip65(mes));
  // The over-65 exempt limit is checked only for 2013 and 2014; other years pass.
  if (ano == u"2014") {
    if (!aposentado65.ehZero() && aposentado65 > Reais("1.787,77")) Adiciona(Mensagens::kIsento65Anos2014);
  } else if (ano == u"2013") {
    if (!aposentado65.ehZero() && aposentado65 > Reais("1.710,78")) Adiciona(Mensagens::kIsento65Anos2013);
  }
  // This applies only when the declarant's number is a CNPJ.
  if (declaracao.GetContribuinte().GetTipo() == kNiCnpj && linha.GetCodigoRetencao().GetCodigo() == u"0561" &&
      MesMaioADezembro(mes) && ano >= u"2013" && aposentado65 > Valor())
    Adiciona(Mensagens::kIsento65NoCodigo3533);
}
