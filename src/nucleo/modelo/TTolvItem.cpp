/*
 * Keeps one beneficiary line of a declaration or annex: the beneficiary, the revenue code, the
 * taxable, compensation, suspended and exempt monthly series, and the process fields. The
 * constructor wires the monthly and yearly totals of withheld and compensated tax. Valida returns
 * the first nonzero message code of its checks in order (keys, beneficiary, revenue code,
 * declarant as beneficiary), 0 when all pass. The code checks look m_codigo up in the owner's
 * revenue-code collection, then read its year, annex, natures and person kind against the
 * declaration's year, nature and indicators.
 */
#include "nucleo/modelo/TTolvItem.h"

#include <initializer_list>

#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"

namespace {

// Court kinds as the owner's GetTipoProcesso reports them; 255 is an owner with no court.
constexpr uint8_t kSemJustica = 255;
constexpr uint8_t kTribunalFederal = 0;
constexpr uint8_t kTribunalTrabalho = 1;
constexpr uint8_t kTribunalEstadual = 2;

// Exact comparison with no trimming, so callers trim the code first.
bool Entre(const QString& codigo, std::initializer_list<const char16_t*> codigos) {
  for (const char16_t* c : codigos)
    if (codigo == QStringView(c)) return true;
  return false;
}

// Income, total deduction and tax of one month of a taxable series.
Valor RendimentoDeducaoImposto(TRendimentosTributaveis& serie, int mes) {
  // Summed so that one comparison with zero tells whether the month carries any of the three
  // values, as long as the amounts are not negative.
  return serie.GetRendimento(mes).GetValorMonetario() + serie.GetDeducao(mes).GetValorMonetario() +
         serie.GetRetido(mes).GetValorMonetario();
}

}  // namespace

// GetPossuiDeducoes is true for every owner, so m_deducaoEspecializada starts true.
TTolvItem::TTolvItem(TTolv& declaracao, TTolvAnexo& anexo)
    : m_indicadorAnexo(anexo.EhAnexoFC() ? QStringLiteral("1") : QStringLiteral("0")),
      m_beneficiario(&declaracao),
      m_anexo(&anexo),
      m_declaracao(&declaracao),
      m_deducaoEspecializada(declaracao.GetPossuiDeducoes()) {
  ArmaVerificacaoFundo();
  if (declaracao.GetErros()) SetErros(declaracao.GetErros());
  // The yearly total adds the withheld tax to both compensation years; each month's total adds the
  // same three values of that month. The wiring happens only here, so Limpa and Recomeca leave it
  // in place.
  m_totalAno.AdicionaSomando(m_tributaveis.GetTotalRetido());
  m_totalAno.AdicionaSomando(m_compensacao.GetTotalAnoAtual());
  m_totalAno.AdicionaSomando(m_compensacao.GetTotalAnoAnterior());
  for (int mes = 1; mes <= TSerieMensal::kMeses; ++mes) {
    // Months count from 1; the array from 0.
    TMonetarioTotal& total = m_totaisMes[size_t(mes - 1)];
    total.AdicionaSomando(m_tributaveis.GetRetido(mes));
    total.AdicionaSomando(m_compensacao.GetAnoAtual(mes));
    total.AdicionaSomando(m_compensacao.GetAnoAnterior(mes));
  }
}

TTolvItem::~TTolvItem() = default;

// When the check is off, the number, annex and kind set by an earlier call are not reset here;
// Limpa clears the number.
void TTolvItem::ArmaVerificacaoFundo() {
  // A fund or club annex has no court; its lines may not pay the fund itself.
  const bool fundo = m_anexo->EhAnexoFC() && m_anexo->GetTipoProcesso() == kSemJustica;
  m_beneficiario.SetVerificaFundo(fundo);
  if (!fundo) return;
  m_beneficiario.SetNiFundo(m_anexo->GetContribuinte().GetNiDigitos());
  m_beneficiario.SetAnexoFundo(m_anexo);
  m_beneficiario.SetTipoIdentificacao(m_anexo->GetContribuinte().GetTipoIdentificacao());
}

void TTolvItem::Limpa() {
  m_tolvItemDK.clear();
  m_tributaveis.ZeraValores();
  m_compensacao.ZeraValores();
  m_subJudice.ZeraValores();
  m_isentos.ZeraValores();
  m_beneficiario.LimpaTudo();
  // The fund check reads the owner's number when it checks.
  m_beneficiario.SetNiFundo(QString());
  m_codigo.Limpar();
  m_processo.Limpa();
  m_vara.Limpa();
  m_municipio.Limpa();
  m_dataLaudo.Limpa();
  m_inMolestia.Limpa();
}

// Readies the object for another line of the same owner. The modified flag is cleared last, after
// the resets that precede it.
void TTolvItem::Recomeca() {
  Limpa();
  m_indicadorAnexo = m_anexo->EhAnexoFC() ? QStringLiteral("1") : QStringLiteral("0");
  m_acao = kSubstitui;
  m_linhaProcesso = 0;
  m_deducaoEspecializada = m_declaracao->GetPossuiDeducoes();
  if (m_declaracao->GetErros()) SetErros(m_declaracao->GetErros());
  ArmaVerificacaoFundo();
  SetModificado(false);
}

// Copies the line's data only: the owner, the declaration, the annex indicator, the action, the
// process-line mark, the error list and the modified flags stay with the destination.
void TTolvItem::CopiaPara(TTolvItem& destino) const {
  destino.m_deducaoEspecializada = m_deducaoEspecializada;
  destino.m_tolvItemDK = m_tolvItemDK;
  m_beneficiario.CopiaPara(destino.m_beneficiario);
  m_codigo.CopiaPara(destino.m_codigo);
  m_tributaveis.CopiaPara(destino.m_tributaveis);
  m_compensacao.CopiaPara(destino.m_compensacao);
  m_subJudice.CopiaPara(destino.m_subJudice);
  m_isentos.CopiaPara(destino.m_isentos);
  m_processo.CopiaPara(destino.m_processo);
  m_vara.CopiaPara(destino.m_vara);
  m_municipio.CopiaPara(destino.m_municipio);
  m_dataLaudo.CopiaPara(destino.m_dataLaudo);
  m_inMolestia.CopiaPara(destino.m_inMolestia);
}

// Only the beneficiary and the four series get the list; the process fields do not.
void TTolvItem::SetErros(TErros* erros) {
  m_erros = erros;
  m_beneficiario.SetErros(erros);
  m_tributaveis.SetErros(erros);
  m_subJudice.SetErros(erros);
  m_isentos.SetErros(erros);
  m_compensacao.SetErros(erros);
}

void TTolvItem::SetModificado(bool modificado) {
  m_modificado = modificado;
  m_beneficiario.SetModificado(modificado);
  m_tributaveis.SetModificado(modificado);
  m_compensacao.SetModificado(modificado);
  m_subJudice.SetModificado(modificado);
  m_isentos.SetModificado(modificado);
  m_processo.SetAlterado(modificado);
  m_vara.SetAlterado(modificado);
  m_municipio.SetAlterado(modificado);
  m_dataLaudo.SetModificado(modificado);
  m_inMolestia.SetModificado(modificado);
}

// Sticky: once any part reports a change, the own flag is set and stays until
// SetModificado(false).
bool TTolvItem::GetModificado() const {
  if (!m_modificado)
    m_modificado = m_beneficiario.GetModificado() || m_tributaveis.GetModificado() ||
                   m_compensacao.GetModificado() || m_subJudice.GetModificado() || m_processo.GetAlterado() ||
                   m_vara.GetAlterado() || m_municipio.GetAlterado() || m_isentos.GetModificado();
  return m_modificado;
}

TTolvItem& TTolvItem::SetCodigoRetencao(const TCodigoRetencao& codigo) {
  m_codigo = codigo;
  m_modificado = true;
  return *this;
}

// Month kMeses + 1 gives the yearly total; 1 to kMeses give the month totals; any other value
// throws std::out_of_range from at.
TMonetarioTotal& TTolvItem::GetTotalMes(int mes) {
  if (mes == TSerieMensal::kMeses + 1) return m_totalAno;
  return m_totaisMes.at(size_t(mes - 1));
}

// Income minus deductions minus the month's withheld and compensated total. Because
// GetPossuiDeducoes is always true, the four separate deductions are used. Example: income 1000,
// deductions 100, 0, 50, 0, withheld 80, compensation 20 gives 1000 - 150 - 100 = 750.
void TTolvItem::CalculaLiquidoMes(int mes, TMonetario& destino) {
  TRendimentosTributaveis& t = m_tributaveis;
  Valor liquido = t.GetRendimento(mes).GetValorMonetario();
  if (m_declaracao->GetPossuiDeducoes())
    liquido = liquido - t.GetDeducaoPO(mes).GetValorMonetario() - t.GetDeducaoPP(mes).GetValorMonetario() -
              t.GetDeducaoDP(mes).GetValorMonetario() - t.GetDeducaoPA(mes).GetValorMonetario();
  else
    liquido = liquido - t.GetDeducao(mes).GetValorMonetario();
  destino.SetValorMonetario(liquido - GetTotalMes(mes).GetValorMonetario());
}

// Zeros month kMeses in every taxable and exempt series, in both compensation years and in the
// listed suspended fields.
void TTolvItem::ZeraDecimoTerceiro() {
  constexpr int k13 = TSerieMensal::kMeses;
  for (int serie = 0; serie < TRendimentosTributaveis::kSeries; ++serie)
    m_tributaveis.GetSerie(TRendimentosTributaveis::Serie(serie)).Mes(k13).SetValorMonetario(Valor());
  m_compensacao.GetAnoAtual(k13).SetValorMonetario(Valor());
  m_compensacao.GetAnoAnterior(k13).SetValorMonetario(Valor());
  // The suspended series has no illness income of its own to clear.
  for (TMonetario* valor : {&m_subJudice.GetRendimento(k13), &m_subJudice.GetDeducaoPO(k13),
                            &m_subJudice.GetDeducaoPP(k13), &m_subJudice.GetDeducaoDP(k13),
                            &m_subJudice.GetDeducaoPA(k13), &m_subJudice.GetDeducao(k13),
                            &m_subJudice.GetRetido(k13), &m_subJudice.GetDeposito(k13)})
    valor->SetValorMonetario(Valor());
  for (int serie = 0; serie < TRendimentosIsentos::kSeries; ++serie)
    m_isentos.GetSerie(TRendimentosIsentos::Serie(serie)).Mes(k13).SetValorMonetario(Valor());
}

void TTolvItem::ZeraMolestia() { m_tributaveis.ZeraMolestia(); }

// The owner's revenue-code collection is created on first use.
bool TTolvItem::BuscaCodigo() { return m_anexo->GetColecaoCodigoRetencao().BuscaCodigo(m_codigo); }

int TTolvItem::Valida() {
  // Both the owner's source key and the declaration's index key must be set before anything else
  // is checked.
  if (m_anexo->GetFonteDK().isEmpty() || m_declaracao->GetTolvDK().isEmpty()) return Mensagens::kChaveInvalida;
  if (const int codigo = m_beneficiario.ValidaContribuinte()) return codigo;
  if (const int codigo = ValidaCodigoRetencao()) return codigo;
  return ValidaDeclaranteBeneficiario();
}

// A code not found gives kCodigoObrigatorio when blank, else kCodigoInexistente. The person-kind
// checks below override the year and section result. Example: an "F" code with a CNPJ beneficiary
// returns kCodigoSomentePessoaFisica even if the year also differs.
int TTolvItem::ValidaCodigoRetencao() {
  const bool achou = BuscaCodigo();
  const QString codigo = m_codigo.GetCodigo().trimmed();
  if (!achou) return codigo.isEmpty() ? Mensagens::kCodigoObrigatorio : Mensagens::kCodigoInexistente;
  int resultado;
  if (codigo.isEmpty())
    resultado = Mensagens::kCodigoObrigatorio;
  else if (m_declaracao->GetAnoCalendario() != m_codigo.GetAno())
    resultado = Mensagens::kCodigoOutroAno;
  else
    resultado = ValidaSecaoCodigo();
  const uint8_t tipo = m_beneficiario.GetTipo();
  if (tipo == kNiCnpj && m_codigo.GetPfPjAmbos() == u"F") return Mensagens::kCodigoSomentePessoaFisica;
  if (tipo == kNiCpf && m_codigo.GetPfPjAmbos() == u"J") return Mensagens::kCodigoSomentePessoaJuridica;
  return resultado;
}

int TTolvItem::ValidaSecaoCodigo() {
  const QString codigo = m_codigo.GetCodigo().trimmed();
  const QString& anexoCodigo = m_codigo.GetAnexo();
  // Code 1889 turns several refusals below into kCodigoSomenteRra.
  const int codigoRra = codigo == u"1889" ? Mensagens::kCodigoSomenteRra : 0;
  const uint8_t justica = m_anexo->GetTipoProcesso();
  // A process line needs a code of annex "2" or one with a court class. In a process annex of a
  // year after 2005, each court then admits one code: labour 5936, federal 5928, state 1895.
  if (m_linhaProcesso == 1) {
    if (anexoCodigo != u"2" && m_codigo.GetClasseJustica() == 0)
      return codigoRra ? codigoRra : Mensagens::kCodigoNaoJudicial;
    if (!m_anexo->EhAnexoFC()) return 0;
    // Refreshes the after-2005 flag from the current year before it is read.
    m_declaracao->AtualizaIndicadoresAno();
    if (justica == kSemJustica || !m_declaracao->GetAnoApos2005()) return 0;
    if (justica == kTribunalTrabalho && codigo != u"5936") return Mensagens::kCodigoJusticaTrabalho;
    if (justica == kTribunalFederal && codigo != u"5928") return Mensagens::kCodigoJusticaFederal;
    if (justica == kTribunalEstadual && codigo != u"1895") return Mensagens::kCodigoJusticaEstadual;
    return 0;
  }
  // A line of the declarant's own accepts no annex code: annex "2" codes are for processes only,
  // others for funds only.
  if (m_indicadorAnexo == u"0" && anexoCodigo != u"0") {
    if (anexoCodigo == u"2") return Mensagens::kCodigoSomenteProcesso;
    return codigoRra ? codigoRra : Mensagens::kCodigoSomenteFundo;
  }
  // A fund or club annex (no court, identity not a process) accepts only annex "1" codes.
  if (m_anexo->GetContribuinte().GetTipo() != kNiProcesso && justica == kSemJustica && m_indicadorAnexo == u"1" &&
      anexoCodigo != u"1")
    return codigoRra ? codigoRra : Mensagens::kCodigoNaoPrevistoFundo;
  const uint8_t natureza = m_declaracao->GetCodigoNatureza();
  // The declaration's nature must be listed by the code (255 when there is none, which is looked
  // up as "255"). If the beneficiary is the declarant itself, natures 1 and 2 refuse it, and the
  // others follow the ostensive-partner rule.
  if (m_codigo.GetNaturezas().contains(QString::number(natureza))) {
    if (!ProprioBeneficiario(true)) return 0;
    if (natureza == 1 || natureza == 2) return Mensagens::kDeclaranteBeneficiario;
    return RegraSocioOstensivo();
  }
  // For an unlisted nature, codes 5928 and 5936 with the lawyer indicator set give
  // kCodigoSomenteJustica; anything else gives kNaturezaNaoPrevista.
  if (Entre(codigo, {u"5928", u"5936"}) && m_declaracao->GetInAdvogado()) return Mensagens::kCodigoSomenteJustica;
  return Mensagens::kNaturezaNaoPrevista;
}

// Same root and kind, code not 1708 or 3426, owner not a fund annex and a code of annex "0"; with
// mesmoNumero the full numbers must match too.
bool TTolvItem::ProprioBeneficiario(bool mesmoNumero) const {
  const TContribuinte& declarante = m_anexo->GetContribuinte();
  if (mesmoNumero && declarante.GetNiDigitos() != m_beneficiario.GetNiDigitos()) return false;
  return declarante.GetRaiz() == m_beneficiario.GetRaiz() && !Entre(m_codigo.GetCodigo().trimmed(), {u"1708", u"3426"}) &&
         !m_anexo->EhAnexoFC() && declarante.GetTipo() == m_beneficiario.GetTipo() && m_codigo.GetAnexo() == u"0";
}

// A set ostensive indicator accepts the declarant as its own beneficiary.
int TTolvItem::RegraSocioOstensivo() const { return m_declaracao->GetInOstensivo() ? 0 : Mensagens::kProprioBeneficiario; }

int TTolvItem::ValidaDeclaranteBeneficiario() {
  // A code that is not found passes here; ValidaCodigoRetencao reports it.
  if (!BuscaCodigo()) return 0;
  const uint8_t tipo = m_beneficiario.GetTipo();
  if (m_codigo.GetPfPjAmbos() == u"F" && tipo == kNiCnpj) return Mensagens::kCodigoSomentePessoaFisica;
  if (m_codigo.GetPfPjAmbos() == u"J" && tipo == kNiCpf) return Mensagens::kCodigoSomentePessoaJuridica;
  const QString& declarante = m_anexo->GetContribuinte().GetNiDigitos();
  // A declarant number longer than 11 digits sharing its first 8 digits with the beneficiary's is
  // the same company root.
  if (declarante.size() > 11 && declarante.left(8) == m_beneficiario.GetNiDigitos().left(8)) {
    // Another establishment of the declarant's own company.
    if (!ProprioBeneficiario(false)) return 0;
    const uint8_t natureza = m_declaracao->GetCodigoNatureza();
    // Natures 0, 3 and 8 follow the ostensive-partner rule; any other refuses.
    if (natureza != 0 && natureza != 3 && natureza != 8) return Mensagens::kDeclaranteBeneficiario;
    return RegraSocioOstensivo();
  }
  // The very same number: every nature answers by the ostensive-partner rule.
  if (!ProprioBeneficiario(true)) return 0;
  return RegraSocioOstensivo();
}

int TTolvItem::ValidaCodigoAno() {
  // A code that is not found passes here.
  return BuscaCodigo() && m_codigo.GetAno() != m_declaracao->GetAnoCalendario() ? Mensagens::kCodigoOutroAno : 0;
}

// From 2002, code 8045 for a CPF and codes 6799, 3249 and 3251 may carry values only in month 1.
// Years compare as strings, which orders four-digit years correctly. In 2003, 6904 and 6891 refuse
// values in January, and 6875, 6883, 9060 and 8863 refuse them in January or February.
int TTolvItem::ValidaVigenciaCodigo() {
  const QString& ano = m_declaracao->GetAnoCalendario();
  const QString codigo = m_codigo.GetCodigo().trimmed();
  const bool encerrado = ano >= u"2002" && ((codigo == u"8045" && m_beneficiario.GetTipo() == kNiCpf) ||
                                            Entre(codigo, {u"6799", u"3249", u"3251"}));
  const bool ano2003 = ano == u"2003";
  const Valor zero;
  for (int mes = 1; mes <= TSerieMensal::kMeses; ++mes) {
    if (encerrado && mes >= 2) {
      const Valor subJudice = RendimentoDeducaoImposto(m_subJudice, mes) + m_subJudice.GetDeposito(mes).GetValorMonetario();
      const Valor compensado = m_compensacao.GetAnoAtual(mes).GetValorMonetario() +
                               m_compensacao.GetAnoAnterior(mes).GetValorMonetario();
      if (RendimentoDeducaoImposto(m_tributaveis, mes) > zero || subJudice > zero || compensado > zero)
        return codigo == u"8045" ? Mensagens::kVigencia8045 : Mensagens::kVigenciaEncerrada;
    }
    if (ano2003) {
      const bool valores = RendimentoDeducaoImposto(m_tributaveis, mes) > zero;
      if (mes == 1 && valores && Entre(codigo, {u"6904", u"6891"})) return Mensagens::kVigenciaFevereiro2003;
      if (mes <= 2 && valores && Entre(codigo, {u"6875", u"6883", u"9060", u"8863"})) return Mensagens::kVigenciaMarco2003;
    }
  }
  return 0;
}

// Trims and lowercases the text, then refuses blank text, any '|', four equal characters in a row
// ("aaa" passes, "aaaa" fails) and any doubled ',', '.', ':' or ';' ("x..y" fails). The text also
// needs at least one letter a to z; accented letters do not count.
bool DescricaoOutrosValida(const QString& texto) {
  const QString t = texto.trimmed().toLower();
  if (t.isEmpty()) return false;
  bool letra = false;
  int seguidos = 1;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == u'|') return false;
    if (i > 0 && c == t.at(i - 1)) {
      if (++seguidos >= 4) return false;
      if (c == u',' || c == u'.' || c == u':' || c == u';') return false;
    } else {
      seguidos = 1;
    }
    if (c >= u'a' && c <= u'z') letra = true;
  }
  return letra;
}
