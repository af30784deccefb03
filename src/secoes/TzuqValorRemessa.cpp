/*
 * Checks a foreign-remittance payment line one field at a time; the rules read the beneficiary's
 * kind, country and declaration, and use the look-ups chosen by GetConsultas. ValidaCampo keeps
 * its single finding in m_erro and lets a conversion failure escape. RegraSemExcecao turns that
 * failure into a finding, and ValidaTodos uses it to collect six rules' findings in m_erros.
 * GetErro prefers m_erro over the first collected finding.
 */
#include "secoes/TzuqValorRemessa.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "secoes/ConversaoRemessa.h"
#include "secoes/IzuqConsultasRemessa.h"
#include "secoes/IzuqDeclaracaoRemessa.h"
#include "secoes/TzuqConsultasRemessaBanco.h"
#include "secoes/TzuqRemessa.h"

namespace {

TzuqErro Erro(uint16_t codigo, int campo) { return TzuqErro(codigo, 0, campo); }

// True for an empty text, as for one made only of digits.
bool SoDigitos(const QString& texto) {
  for (const QChar c : texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Digits that are all zeros, or none at all.
bool SoZeros(const QString& texto) {
  for (const QChar c : texto)
    if (c != u'0') return false;
  return true;
}

// The two income types the rules allow only to persons and to declarations with PagamentosCopa;
// they are compared as exact text.
bool TipoDaCopa(const QString& tipo) { return tipo == QStringLiteral("240") || tipo == QStringLiteral("250"); }

}  // namespace

TzuqValorRemessa::TzuqValorRemessa() = default;

// The line's own look-ups come first, then the beneficiary's, then the process-wide instance.
IzuqConsultasRemessa& TzuqValorRemessa::GetConsultas() const {
  if (m_consultas) return *m_consultas;
  return m_remessa ? m_remessa->GetConsultas() : TzuqConsultasRemessaBanco::Instancia();
}

const TzuqErro* TzuqValorRemessa::ValidaCampo(uint8_t indice) {
  // Reset first, so no earlier finding is left behind when Regra raises. m_erros from an earlier
  // ValidaTodos is kept and still counts in EhValido and GetErro.
  m_erro.reset();
  m_erro = Regra(indice);
  return m_erro ? &*m_erro : nullptr;
}

const TzuqErro* TzuqValorRemessa::ValidaCampoSemExcecao(uint8_t indice) {
  m_erro.reset();
  m_erro = RegraSemExcecao(indice);
  return m_erro ? &*m_erro : nullptr;
}

void TzuqValorRemessa::ValidaTodos() {
  m_erro.reset();
  m_erros.clear();
  // This list fixes the order of m_erros, so GetErro reports a date finding before a code finding.
  for (uint8_t indice : {kData, kCdRetencao, kTipoRendimentoEmCache, kRendimentoPago, kIrrf, kFormaTributacao})
    if (auto erro = RegraSemExcecao(indice)) m_erros.push_back(std::move(*erro));
}

const TzuqErro* TzuqValorRemessa::GetErro() const {
  if (m_erro) return &*m_erro;
  return m_erros.empty() ? nullptr : &m_erros.front();
}

std::optional<TzuqErro> TzuqValorRemessa::Regra(uint8_t indice) {
  switch (indice) {
    case kData:
      // Only an empty date is refused by this rule.
      if (m_data.isEmpty()) return Erro(Mensagens::kDataPagamentoInvalida, kData);
      return std::nullopt;
    case kRendimentoPago:
      // Only a whole amount is looked at; nothing typed counts as zero.
      if (SoZeros(m_vlRendimentoPago))
        return Erro(Mensagens::kRendimentoPagoZero, kRendimentoPago);
      return std::nullopt;
    case kCdRetencao:
    case kCdRetencaoImportado: return RegraCdRetencao();
    case kFormaTributacao:
    case kFormaTributacaoImportada: return RegraFormaTributacao();
    case kIrrf:
      if (m_vlIrrf.isEmpty()) return Erro(Mensagens::kIrrfInvalido, kIrrf);
      return std::nullopt;
    case kTipoRendimento: return RegraTipoRendimento(false);
    case kTipoRendimentoEmCache: return RegraTipoRendimento(true);
    default: return std::nullopt;
  }
}

std::optional<TzuqErro> TzuqValorRemessa::RegraSemExcecao(uint8_t indice) {
  // A stored code or tax that a rule cannot read is that rule's finding; the other rules still run.
  try {
    return Regra(indice);
  } catch (const EConversaoRemessa&) {
    // A failure in the form rule is given as an invalid tax on kIrrf; any other failure is given
    // as an invalid income type on kTipoRendimento.
    if (indice == kFormaTributacao || indice == kFormaTributacaoImportada) return Erro(Mensagens::kIrrfInvalido, kIrrf);
    return Erro(Mensagens::kTipoRendimentoInvalido, kTipoRendimento);
  }
}

std::optional<TzuqErro> TzuqValorRemessa::RegraCdRetencao() {
  const QString tipoBeneficiario = m_remessa ? m_remessa->GetInTipoBeneficiario() : QString();
  QString tipoLinha;
  // Kinds "1"/"F" and "2"/"J" map to F and J. Any other kind, or no beneficiary, leaves tipoLinha
  // empty, and codes marked F or J are then refused.
  if (tipoBeneficiario == QStringLiteral("1") || tipoBeneficiario == QStringLiteral("F"))
    tipoLinha = QStringLiteral("F");
  else if (tipoBeneficiario == QStringLiteral("2") || tipoBeneficiario == QStringLiteral("J"))
    tipoLinha = QStringLiteral("J");

  TCodigoRetencao codigo;
  if (!GetConsultas().BuscaCodigoRetencao(m_cdRetencao, codigo) || codigo.GetCodigo().isEmpty())
    return Erro(Mensagens::kCodigoNaoPrevistoNaTolv, kCdRetencao);

  IzuqDeclaracaoRemessa* declaracao = m_remessa ? m_remessa->GetDeclaracao() : nullptr;
  // A declaration without a nature has that finding of its own; the code is not refused for it.
  const std::optional<int> natureza = declaracao ? declaracao->CodigoNatureza() : std::nullopt;
  if (natureza && !codigo.GetNaturezas().contains(QString::number(*natureza)))
    return Erro(Mensagens::kNaturezaNaoPrevista, kCdRetencao);
  const bool administrador = declaracao && declaracao->AdministraFundoClube();
  // Codes with annex "S" pass only when the declaration administers a fund or club; having no
  // declaration counts as not administering one.
  if (!administrador && codigo.GetAnexo() == QStringLiteral("S"))
    return Erro(Mensagens::kCodigoNaoPrevistoNaTolv, kCdRetencao);
  const QString& tipoCodigo = codigo.GetPfPjAmbos();
  // For example, a company beneficiary (J) with a code marked F gets kCodigoSomentePessoaFisica; a
  // code marked A fits both.
  if (tipoCodigo != tipoLinha && tipoCodigo != QStringLiteral("A"))
    return Erro(tipoCodigo == QStringLiteral("J") ? Mensagens::kCodigoSomentePessoaJuridica
                                                  : Mensagens::kCodigoSomentePessoaFisica,
                kCdRetencao);
  const QString pais = m_remessa ? m_remessa->GetCdPais().trimmed() : QString();
  // Code 0610 is accepted only with beneficiary country 586, compared after trimming.
  if (m_cdRetencao == QStringLiteral("0610") && pais != QStringLiteral("586"))
    return Erro(Mensagens::kCodigoNaoPermitidoPais, kCdRetencao);
  return std::nullopt;
}

// Each failing step returns false at once, so an empty or non-integer form never reaches the
// look-up. For example, form " 7 " with tax "" looks up form 7 and asks whether it admits zero.
bool TzuqValorRemessa::FormaTributacaoPermitida(IzuqConsultasRemessa& consultas, const QString& forma,
                                                const QString& irrf) {
  const QString codigo = forma.trimmed();
  if (codigo.isEmpty()) return false;
  int numero = 0;
  if (!ConversaoRemessa::TentaInteiro(codigo, numero)) return false;
  const auto encontrada = consultas.BuscaFormaTributacao(numero);
  if (!encontrada) return false;
  return encontrada->Admite(ConversaoRemessa::Numero(QStringLiteral("0") + irrf));
}

std::optional<TzuqErro> TzuqValorRemessa::RegraFormaTributacao() {
  // A form holding anything but digits gets no finding here; an empty form goes on and is refused
  // by FormaTributacaoPermitida.
  if (!SoDigitos(m_cdFormaTributacao)) return std::nullopt;
  if (FormaTributacaoPermitida(GetConsultas(), m_cdFormaTributacao, m_vlIrrf)) return std::nullopt;
  const Valor irrf = ConversaoRemessa::Numero(QStringLiteral("0") + m_vlIrrf);
  // The message tells which case failed: tax "" is read as "0", which is zero, giving
  // kFormaIrrfZero.
  return Erro(irrf.ehZero() ? Mensagens::kFormaIrrfZero : Mensagens::kFormaIrrfNaoZero, kFormaTributacao);
}

std::optional<TzuqErro> TzuqValorRemessa::RegraTipoRendimento(bool emCache) {
  const QString& tipo = m_cdTipoRendimento;
  // A type shorter than three characters is invalid on either path, before any look-up.
  if (tipo.size() < 3) return Erro(Mensagens::kTipoRendimentoInvalido, kTipoRendimento);
  const bool empresa = m_remessa && m_remessa->GetInTipoBeneficiario() == QStringLiteral("2");
  if (!emCache) {
    const bool existe = GetConsultas().ExisteTipoRendimento(tipo);
    // Existence is asked first but reported after: a company with type 240 or 250 gets
    // kTipoRendimentoInvalido even when the type exists.
    if (empresa && TipoDaCopa(tipo)) return Erro(Mensagens::kTipoRendimentoInvalido, kTipoRendimento);
    if (!existe) return Erro(Mensagens::kTipoRendimentoInexistente, kTipoRendimento);
    return std::nullopt;
  }
  // In the cached rule, findings come in this order: persons only, then PagamentosCopa, then
  // existence, then the 0610/110 pairing.
  if (empresa && TipoDaCopa(tipo)) return Erro(Mensagens::kTipoSoPessoaFisica, kTipoRendimento);
  IzuqDeclaracaoRemessa* declaracao = m_remessa ? m_remessa->GetDeclaracao() : nullptr;
  const bool copa = declaracao && declaracao->PagamentosCopa();
  if (!copa && TipoDaCopa(tipo)) return Erro(Mensagens::kTipoSoCopa, kTipoRendimento);
  if (!GetConsultas().ExisteTipoRendimentoEmCache(ConversaoRemessa::Inteiro(tipo)))
    return Erro(Mensagens::kTipoRendimentoInexistente, kTipoRendimento);
  // With code 0610, only income type 110 is accepted.
  if (m_cdRetencao == QStringLiteral("0610") && tipo != QStringLiteral("110"))
    return Erro(Mensagens::kTipoNaoPermitidoCodigo, kTipoRendimento);
  return std::nullopt;
}
