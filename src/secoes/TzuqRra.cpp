/*
 * Implements the checks of a cumulatively received income item. VerificaItem checks the
 * beneficiary, the nature, the process and an optional lawyer, then runs VerificaMes for each of
 * the twelve months. VerificaConsistencia applies rules over the whole item: the report date, the
 * withheld amount against the tax table, exempt income before the report, empty values and the
 * month total. Every finding goes through Adiciona, which marks it as an error (1) or a warning
 * (0) and tags it with the item's key and the object from ObjetoPendencia. The Verifica methods
 * read the declaration, so one must be set first.
 */
#include "secoes/TzuqRra.h"

#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TNatureza.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/ImpostoTabela.h"

namespace {
constexpr uint16_t kBotaoOk = TErro::kBotaoOk;
constexpr uint8_t kErro = 1;
constexpr uint8_t kAviso = 0;
// The text that TzuqRraDAO writes for a missing report date. It is treated here the same as an
// empty date.
const QString kSemLaudo = QStringLiteral("30/12/1899");
}  // namespace

// The beneficiary is always a CPF. Molestia starts as "N" and is marked unmodified, so this
// default does not count as an edit.
TzuqRra::TzuqRra(TTolv* declaracao, uint8_t tipo)
    : m_beneficiario(kNiCpf), m_declaracao(declaracao), m_tipo(tipo) {
  m_beneficiario.SetTipo(kNiCpf);
  m_inMolestia.SetValor(QStringLiteral("N"));
  m_inMolestia.SetModificado(false);
}

// Gives an item with no declaration. SetTolv must be called before VerificaItem or
// VerificaConsistencia.
std::unique_ptr<TzuqRra> TzuqRra::CreateSemDeclaracao(uint8_t tipo) { return std::make_unique<TzuqRra>(nullptr, tipo); }

TzuqRra::~TzuqRra() = default;

// Molestia is cleared and then set back to its "N" default. The values are zeroed and marked
// unmodified.
void TzuqRra::Limpar() {
  m_id = 0;
  m_beneficiario.LimpaTudo();
  m_advogado.LimpaTudo();
  m_natureza.Limpar();
  m_processo.Limpar();
  m_inMolestia.Limpa();
  m_inMolestia.SetValor(QStringLiteral("N"));
  m_dataLaudo.Limpa();
  m_valores.ZeraValores();
  m_valores.SetModificado(false);
}

void TzuqRra::SetErros(TErros* erros) {
  m_beneficiario.SetErros(erros);
  m_advogado.SetErros(erros);
}

uint8_t TzuqRra::ObjetoPendencia() const {
  if (m_tipo == 1) return kObjetoDeclarante;
  if (m_tipo == 2) return kObjetoJustica;
  return 0;
}

// Maps 1 to 12 onto the table. For example, 3 gives "Mar", and 0 or 13 give an empty string.
QString TzuqRra::AbreviaturaMes(int mes) {
  static const char* const kMeses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                       "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
  if (mes < 1 || mes > 12) return {};
  return QString::fromLatin1(kMeses[mes - 1]);
}

// Turns the item's key into text for the finding. For example, key 42 gives "42".
void TzuqRra::Adiciona(TErros& erros, uint16_t codigo, const QString& argumentos, uint8_t tipo,
                       const QString& campo, uint16_t botoes) const {
  erros.Adiciona(
      TErro::CreatePendencia(codigo, argumentos, tipo, botoes, 0, QString::number(m_id), campo, ObjetoPendencia()));
}

// For example, month 3 gives "1889 ", then the formatted beneficiary number, then " Mar".
QString TzuqRra::ArgumentoMes(int mes) const {
  return QStringLiteral("1889 ") + m_beneficiario.GetNiFormatado() + u' ' + AbreviaturaMes(mes);
}

TErros& TzuqRra::VerificaItem(TErros& erros) {
  const QString cpf = QStringLiteral("cpfBeneficiario");
  const QString niAdvogado = QStringLiteral("niAdvogado");
  const TContribuinte& declarante = m_declaracao->GetContribuinte();

  // Each rule returns 0 when it passes. Any other value is the message code of the finding.
  if (const int codigo = m_beneficiario.Valida(m_beneficiario.GetNiDigitos()))
    Adiciona(erros, uint16_t(codigo), {}, kErro, cpf);
  // The beneficiary may not be the declarant, but only a CPF declarant is compared.
  if (declarante.GetTipo() == kNiCpf && declarante.GetNiDigitos() == m_beneficiario.GetNiDigitos())
    Adiciona(erros, Mensagens::kDeclaranteBeneficiario, m_beneficiario.GetNiFormatado(), kErro, cpf);
  QString nome = m_beneficiario.GetNome().GetValor();
  if (const int codigo = TNomeContribuinte::ValidaNome(nome, m_beneficiario.GetTipo(), false))
    Adiciona(erros, uint16_t(codigo), {}, kErro, QStringLiteral("nomeBeneficiario"));
  if (m_natureza.ValidaNatureza()) Adiciona(erros, Mensagens::kNaturezaRraInvalida, {}, kErro, QStringLiteral("natureza"));
  // Set on each run because SetTipo can change the type: the process is optional only for type 1.
  m_processo.SetOpcional(m_tipo == 1);
  if (const uint16_t codigo = m_processo.ValidaProcesso()) Adiciona(erros, codigo, {}, kErro, QStringLiteral("processo"));

  // The lawyer is checked only when a base number is present. The lawyer matches the declarant
  // only when both the kind and the digits are equal.
  if (!m_advogado.GetBase().isEmpty()) {
    if (const int codigo = m_advogado.Valida(m_advogado.GetNiDigitos()))
      Adiciona(erros, uint16_t(codigo), {}, kErro, niAdvogado);
    if (m_advogado.GetTipo() == declarante.GetTipo() && m_advogado.GetNiDigitos() == declarante.GetNiDigitos()) {
      const QString argumentos = m_advogado.GetTipo() == kNiCpf ? QStringLiteral("CPF;advogado;CPF")
                                                               : QStringLiteral("CNPJ;escritório de advocacia;CNPJ");
      Adiciona(erros, Mensagens::kNiIgualAoDeclarante, argumentos, kErro, niAdvogado);
    }
    QString nomeAdvogado = m_advogado.GetNome().GetValor();
    if (const int codigo = TNomeContribuinte::ValidaNome(nomeAdvogado, m_advogado.GetTipo(), false))
      Adiciona(erros, uint16_t(codigo), {}, kErro, QStringLiteral("nomeAdvogado"));
  }

  for (int mes = 1; mes <= 12; ++mes) VerificaMes(mes, erros);
  return erros;
}

// A month counts as having income when either taxable or exempt (molestia) income is non-zero.
void TzuqRra::VerificaMes(int mes, TErros& erros) {
  const QString campo = QStringLiteral("valores");
  const Valor rendimento = m_valores.GetRendimento(mes).GetValorMonetario();
  const Valor molestia = m_valores.GetMolestia(mes).GetValorMonetario();
  const Valor meses = m_valores.GetMeses(mes).GetValorMonetario();
  const bool comRendimento = !rendimento.ehZero() || !molestia.ehZero();

  // Only while a verification's list holds a declaration (TVerificacaoEmCurso).
  if (TVerificacaoEmCurso::instancia().ListaComDeclaracao() && !comRendimento && !meses.ehZero())
    Adiciona(erros, Mensagens::kMesesSemRendimento, ArgumentoMes(mes), kErro, campo);
  // Income without a month count is only a warning.
  if (comRendimento && meses.ehZero()) Adiciona(erros, Mensagens::kRendimentoSemMeses, ArgumentoMes(mes), kAviso, campo);

  const Valor soma = m_valores.GetRetido(mes).GetValorMonetario() + m_valores.GetDeducaoPO(mes).GetValorMonetario() +
                     m_valores.GetDeducaoPA(mes).GetValorMonetario() + m_valores.GetCustas(mes).GetValorMonetario();
  // When retained tax, both deductions and costs add up to zero, no comparison is made. For
  // example, with income 1000, a sum of 1200 gives the "greater" warning and a sum of 1000 the
  // "equal" warning.
  if (soma.ehZero()) return;
  if (soma > rendimento)
    Adiciona(erros, Mensagens::kDespesaJudicialMaior, ArgumentoMes(mes), kAviso, campo);
  else if (soma == rendimento)
    Adiciona(erros, Mensagens::kDespesaJudicialIgual, ArgumentoMes(mes), kAviso, campo);
}

TErros& TzuqRra::VerificaConsistencia(TErros& erros) {
  const QString valores = QStringLiteral("valores");
  const bool comMolestia = m_inMolestia.GetValor() == QStringLiteral("S");
  const QString laudo = m_dataLaudo.GetValor();
  // A report date counts as missing when it is empty or holds the DAO's zero-date text.
  const bool semLaudo = laudo.isEmpty() || laudo == kSemLaudo;

  if (comMolestia && semLaudo) Adiciona(erros, Mensagens::kDataLaudoAusente, {}, kAviso, QStringLiteral("data"));

  const TNatureza* natureza = m_declaracao->GetNatureza();
  // Applies only to type 1 items when the declaration's nature has code 2. The table tax of each
  // month's income is added up and compared with the total withheld.
  if (natureza && natureza->GetCodigo() == 2 && m_tipo == 1) {
    Valor tabela;
    Valor retido;
    for (int mes = 1; mes <= 12; ++mes) {
      tabela += CalculaImpostoTabela(m_declaracao->GetAnoCalendario(), m_valores.GetRendimento(mes).GetValorMonetario());
      retido += m_valores.GetRetido(mes).GetValorMonetario();
    }
    if (retido > tabela) Adiciona(erros, Mensagens::kRetidoAcimaTabela, {}, kAviso, valores);
  }

  // Reads the date as dd/MM/yyyy: characters 6 to 9 are the year and 3 to 4 the month. For
  // example, a report in month 4 of the calendar year or later flags exempt values in months 1 to
  // 3 as errors. A report in month 1 flags nothing.
  if (comMolestia && !laudo.isEmpty() && laudo.mid(6, 4).toInt() >= m_declaracao->GetAnoCalendario().toInt()) {
    const int mesLaudo = laudo.mid(3, 2).toInt();
    for (int mes = 1; mes <= 12 && mes < mesLaudo; ++mes)
      if (!m_valores.GetMolestia(mes).GetValorMonetario().ehZero())
        Adiciona(erros, Mensagens::kIsentoAntesDoLaudo, ArgumentoMes(mes), kErro, valores);
  }

  // Both findings carry the OK button. The second is raised when the month counts of the twelve
  // months add up to more than TMeses::kLimite.
  if (m_valores.EstaVazio()) Adiciona(erros, Mensagens::kValoresZerados, {}, kErro, valores, kBotaoOk);
  if (m_valores.GetTotalMeses().GetValorMonetario() > TMeses::kLimite)
    Adiciona(erros, Mensagens::kSomaMesesExcedida, {}, kErro, valores, kBotaoOk);
  return erros;
}
