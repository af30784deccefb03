/*
 * Validates the fields of a payment-abroad beneficiary record. Regra sends a field index to its
 * rule, each rule returning an optional TzuqErro. ValidaCampo keeps one result in m_erro;
 * ValidaTodos clears that and collects every rule's result, in a fixed order, into m_erros;
 * GetErro prefers m_erro over the first collected error. Existence checks go through GetConsultas,
 * and declarant-dependent checks go through an optional declaration view.
 */
#include "secoes/TzuqRemessa.h"

#include "nucleo/mensagens/Mensagens.h"
#include "secoes/ConversaoRemessa.h"
#include "secoes/IzuqConsultasRemessa.h"
#include "secoes/IzuqDeclaracaoRemessa.h"
#include "secoes/TzuqConsultasRemessaBanco.h"
#include "secoes/VarreduraTextoRemessa.h"

namespace {

TzuqErro Erro(uint16_t codigo, int campo) { return TzuqErro(codigo, 0, campo); }

bool SoDigitos(const QString& texto) {
  for (const QChar c : texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Postal code and phone: empty or digits only.
std::optional<TzuqErro> RegraDigitos(const QString& texto, uint16_t codigo, int campo) {
  // Empty passes; "12-34" fails on the hyphen.
  if (!texto.isEmpty() && !SoDigitos(texto)) return Erro(codigo, campo);
  return std::nullopt;
}

std::optional<TzuqErro> RegraTexto(const QString& texto, uint16_t codigo, int campo, const QString& onde) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  const auto v = VarreduraTextoRemessa::Varre(texto, false);
  // Blank passes; otherwise the text needs a letter and neither a repetition nor a slash, and a
  // slash is reported first, with `onde` naming the field in the message.
  if (!v.repeticao && !v.barra && v.letra) return std::nullopt;
  if (v.barra) return TzuqErro::CreateComTexto(Mensagens::kCaracteresInvalidosCampo, 0, campo, onde);
  return Erro(codigo, campo);
}

// Empty, or a digit and nothing but ASCII letters and digits.
std::optional<TzuqErro> RegraNumero(const QString& texto) {
  bool digito = false;
  for (const QChar c : texto) {
    const bool ehDigito = c >= u'0' && c <= u'9';
    const bool ehLetra = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    // ASCII only, so "12A" passes while "S/N" and "Nº" fail.
    if (!ehDigito && !ehLetra) return Erro(Mensagens::kNumeroLogradouroInvalido, TzuqRemessa::kNumero);
    digito = digito || ehDigito;
  }
  // Letters alone, as in "ABC", fail: a non-empty number needs a digit.
  if (!texto.isEmpty() && !digito) return Erro(Mensagens::kNumeroLogradouroInvalido, TzuqRemessa::kNumero);
  return std::nullopt;
}

bool SimNao(const QString& v) { return v == QStringLiteral("S") || v == QStringLiteral("N"); }

}  // namespace

TzuqRemessa::TzuqRemessa() = default;

IzuqConsultasRemessa& TzuqRemessa::GetConsultas() const {
  // An injected query object wins over the database-backed singleton.
  return m_consultas ? *m_consultas : TzuqConsultasRemessaBanco::Instancia();
}

QString TzuqRemessa::GetNiArmazenado() const {
  const QString& digitos = GetNiDigitos();
  if (digitos.isEmpty()) return {};
  const uint8_t tipo = GetTipo();
  // A CPF or CNPJ with no NI error is stored as GetBase; any other kind, or a number with an
  // error, is stored as its digits.
  if ((tipo == kNiCpf || tipo == kNiCnpj) && CodigoErroNi() == 0) return GetBase();
  return digitos;
}

QString TzuqRemessa::GetInPfPj() const {
  // "0" when there is no NI, otherwise the kind's number.
  return GetNiDigitos().isEmpty() ? QStringLiteral("0") : QString::number(GetTipo());
}

const TzuqErro* TzuqRemessa::ValidaCampo(uint8_t indice) {
  m_erro.reset();
  m_erro = Regra(indice);
  // The pointer refers into m_erro and is valid until the next validation.
  return m_erro ? &*m_erro : nullptr;
}

void TzuqRemessa::ValidaTodos() {
  // m_erro is cleared so that GetErro then reports from the collected list.
  m_erro.reset();
  m_erros.clear();
  auto junta = [this](std::optional<TzuqErro> erro) {
    if (erro) m_erros.push_back(std::move(*erro));
  };
  junta(Regra(kTipoBeneficiario));
  // A stored country that is not a number is one that does not exist; the other rules still run.
  try {
    junta(Regra(kPais));
  } catch (const EConversaoRemessa&) {
    junta(Erro(Mensagens::kPaisNaoExiste, kPais));
  }
  junta(Regra(kNif));
  // Anything other than exactly "S" or "N", empty included, is flagged, in addition to what
  // RegraNif reports.
  if (!SimNao(m_inBenefDispensaNif)) junta(Erro(Mensagens::kDispensaNifInvalida, kDispensaBeneficiario));
  if (!SimNao(m_inPaisDispensaNif)) junta(Erro(Mensagens::kPaisSemNifInvalido, kDispensaPais));
  // This order is the order of m_erros, and so decides which error GetErro shows first.
  for (uint8_t indice : {kRelacao, kNi, kNome, kComplemento, kCxPostal, kNumero, kCidade, kLogradouro, kTelefone,
                         kBairro, kEstado})
    junta(Regra(indice));
}

const TzuqErro* TzuqRemessa::GetErro() const {
  if (m_erro) return &*m_erro;
  return m_erros.empty() ? nullptr : &m_erros.front();
}

std::optional<TzuqErro> TzuqRemessa::Regra(uint8_t indice) {
  switch (indice) {
    case kTipoBeneficiario:
      if (m_inTipoBeneficiario.isEmpty()) return Erro(Mensagens::kInformeTipoBeneficiario, kTipoBeneficiario);
      return std::nullopt;
    case kPais: return RegraPais(false);
    // ValidaTodos uses kPais; the cache variant is reached only through ValidaCampo.
    case kPaisEmCache: return RegraPais(true);
    case kNif: return RegraNif();
    case kRelacao: return RegraRelacao();
    case kNi: return RegraNi();
    case kNome: return RegraNome();
    case kComplemento:
      return RegraTexto(m_complemento, Mensagens::kComplementoInvalido, kComplemento, QStringLiteral("no complemento"));
    case kCxPostal: return RegraDigitos(m_cxPostal, Mensagens::kCodigoPostalInvalido, kCxPostal);
    case kNumero: return RegraNumero(m_numero);
    case kCidade: return RegraTexto(m_cidade, Mensagens::kCidadeInvalida, kCidade, QStringLiteral("na cidade"));
    case kLogradouro:
      return RegraTexto(m_logradouro, Mensagens::kLogradouroInvalido, kLogradouro, QStringLiteral("no logradouro"));
    case kTelefone: return RegraDigitos(m_telefone, Mensagens::kTelefoneInvalido, kTelefone);
    case kBairro: return RegraTexto(m_bairro, Mensagens::kBairroInvalido, kBairro, QStringLiteral("no bairro"));
    case kEstado: return RegraTexto(m_estado, Mensagens::kEstadoInvalido, kEstado, QStringLiteral("no estado"));
    default: return std::nullopt;  // 4, 5, 7 and beyond: nothing to check
  }
}

std::optional<TzuqErro> TzuqRemessa::RegraPais(bool emCache) {
  if (m_cdPais.isEmpty()) return Erro(Mensagens::kInformePais, kPais);
  // A non-numeric code throws EConversaoRemessa from here; only ValidaTodos turns that into
  // kPaisNaoExiste.
  const int codigo = ConversaoRemessa::Inteiro(m_cdPais);
  IzuqConsultasRemessa& consultas = GetConsultas();
  const bool existe = emCache ? consultas.ExistePaisEmCache(codigo) : consultas.ExistePais(codigo);
  if (!existe) return Erro(Mensagens::kPaisNaoExiste, kPais);
  return std::nullopt;
}

std::optional<TzuqErro> TzuqRemessa::RegraNif() const {
  const QString& n = m_nif;
  const bool bSim = m_inBenefDispensaNif == QStringLiteral("S");
  const bool pSim = m_inPaisDispensaNif == QStringLiteral("S");
  const bool bNao = m_inBenefDispensaNif == QStringLiteral("N");
  const bool pNao = m_inPaisDispensaNif == QStringLiteral("N");
  // An empty NIF with both indicators at "N" is required; a NIF given while either is "S" gets the
  // same code; both at "S" is a dispensation error; a '|' in the NIF makes it invalid.
  if (n.isEmpty() && bNao && pNao) return Erro(Mensagens::kNifObrigatorio, kNif);
  if (!n.isEmpty() && (bSim || pSim)) return Erro(Mensagens::kNifObrigatorio, kNif);
  if (bSim && pSim) return Erro(Mensagens::kDispensaNifInvalida, kDispensaBeneficiario);
  if (n.contains(u'|')) return Erro(Mensagens::kNifInvalido, kNif);
  return std::nullopt;
}

std::optional<TzuqErro> TzuqRemessa::RegraRelacao() {
  const QString codigo = m_cdRelFonteBeneficiario.trimmed();
  // An empty relation is required only for a legal-entity beneficiary ("2") of a declarant with a
  // CNPJ.
  if (codigo.isEmpty()) {
    if (m_inTipoBeneficiario == QStringLiteral("2") && m_declaracao && m_declaracao->TipoNiDeclarante() == kNiCnpj)
      return Erro(Mensagens::kRelacaoFonteInvalida, kRelacao);
    return std::nullopt;
  }
  if (!GetConsultas().ExisteRelacao(m_cdRelFonteBeneficiario)) return Erro(Mensagens::kRelacaoFonteInvalida, kRelacao);
  return std::nullopt;
}

std::optional<TzuqErro> TzuqRemessa::RegraNi() {
  // No NI typed means nothing to check.
  if (GetNiFormatado().trimmed().isEmpty()) return std::nullopt;
  // The NI's own error code is reported unchanged.
  if (const int codigo = CodigoErroNi()) return Erro(uint16_t(codigo), kNi);
  const uint8_t tipo = GetTipo();
  // A CPF for type "2", or a CNPJ for type "1", contradicts the beneficiary type.
  if (tipo == kNiCpf && m_inTipoBeneficiario == QStringLiteral("2")) return Erro(Mensagens::kCnpjInvalidoNumero, kNi);
  if (tipo == kNiCnpj && m_inTipoBeneficiario == QStringLiteral("1")) return Erro(Mensagens::kCpfInvalidoNumero, kNi);
  // A branch of a fund or club the declarant administers cannot be paid abroad; only the
  // verification asks, as it alone reads the annexes.
  if (m_declaracao && m_declaracao->VerificacaoEmCurso() && m_declaracao->AdministraFundoClube() &&
      m_inTipoBeneficiario == QStringLiteral("2")) {
    const QString ordem = TNi::OrdemCnpj(GetNiDigitos(), false);
    // The order is compared as text, so "0001" (head office) is never flagged while "0002" is; any
    // answer other than "SemErro" counts as a fund with the same root.
    if (ordem > QStringLiteral("0001") && m_declaracao->FundoMesmaRaiz(GetNiDigitos()) != QStringLiteral("SemErro"))
      return TzuqErro::CreateComTexto(Mensagens::kFilialDeFundo, 0, kNi, GetNiFormatado());
  }
  return std::nullopt;
}

std::optional<TzuqErro> TzuqRemessa::RegraNome() const {
  const QString nome = GetNome().GetValor();
  if (nome.isEmpty()) return Erro(Mensagens::kNomeExteriorInvalido, kNome);
  const auto v = VarreduraTextoRemessa::Varre(nome, true);
  // A repetition or punctuation fault makes the name invalid; a slash names the field, "no nome
  // empresarial" for type "2".
  switch (v.primeira) {
    case VarreduraTextoRemessa::Falha::Repeticao:
    case VarreduraTextoRemessa::Falha::Pontuacao: return Erro(Mensagens::kNomeExteriorInvalido, kNome);
    case VarreduraTextoRemessa::Falha::Barra:
      return TzuqErro::CreateComTexto(Mensagens::kCaracteresInvalidosCampo, 0, kNome,
                                      m_inTipoBeneficiario == QStringLiteral("2") ? QStringLiteral("no nome empresarial")
                                                                                  : QStringLiteral("no nome"));
    case VarreduraTextoRemessa::Falha::Nenhuma: break;
  }
  // A name that passes the scan still needs a letter, so "123" fails.
  if (!v.letra) return Erro(Mensagens::kNomeExteriorInvalido, kNome);
  return std::nullopt;
}
