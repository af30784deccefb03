/*
 * Checks a declaration's identification, its section indicators, its responsible person and
 * whether it has beneficiaries, adding each finding to TErros as a warning or an error.
 * FatosSecoes::Le runs one query that tells which sections hold any rows. VerificaIndicadores and
 * VerificaSemBeneficiario then weigh those facts against the declared indicators, so Le must run
 * before them.
 */
#include "entrega/ChecagensDeclaracao.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cpf.h"
#include "plataforma/bd/Consulta.h"

namespace {

constexpr uint8_t kAviso = 0;
constexpr uint8_t kErro = 1;

// The code is narrowed to 16 bits and the object to 8 bits; `argumentos` is passed with the
// finding.
void Achado(TErros& erros, int codigo, uint8_t tipo, const QString& dono, const QString& quem, int objeto,
            const QString& argumentos = {}) {
  AdicionaPendencia<TErro>(erros, uint16_t(codigo), argumentos, tipo, dono, quem, uint8_t(objeto));
}

// Whether each section holds anything, without counting rows.
const char* const kFatos = R"(
SELECT
  CASE WHEN EXISTS (SELECT 1 FROM TOLV_ITENS WHERE E_FONTE_DK = :FONTE) THEN 1 ELSE 0 END AS LINHAS,
  CASE WHEN EXISTS (SELECT 1 FROM RRA_ITEM WHERE IN_TIPO_RRA = '1') THEN 1 ELSE 0 END AS RRA_DEC,
  CASE WHEN EXISTS (SELECT 1 FROM RRA_ITEM WHERE IN_TIPO_RRA = '2') THEN 1 ELSE 0 END AS RRA_JUS,
  CASE WHEN EXISTS (SELECT 1 FROM FONTES WHERE IN_TIPO = 0 AND FONTE_DK <> :FONTE) THEN 1 ELSE 0 END AS FUNDOS,
  CASE WHEN EXISTS (SELECT 1 FROM FONTES WHERE IN_TIPO = 1 AND FONTE_DK <> :FONTE) THEN 1 ELSE 0 END AS PROCESSOS,
  CASE WHEN EXISTS (SELECT 1 FROM TB_REMESSA) THEN 1 ELSE 0 END AS REMESSAS,
  CASE WHEN EXISTS (SELECT 1 FROM TB_PS_OPERADORA) THEN 1 ELSE 0 END AS PLANOS
FROM RDB$DATABASE
)";

}  // namespace

FatosSecoes FatosSecoes::Le(TTolv& declaracao) {
  // One row selected FROM RDB$DATABASE returns every fact in a single round trip.
  bd::Consulta q(declaracao.GetTransacaoDeclaracao(), QString::fromLatin1(kFatos));
  bool ok = false;
  // A FonteDK that is not a number falls back to source 1. The query counts that source's own
  // lines and the fund and process annexes of every other source.
  const int fonte = declaracao.GetFonteDK().toInt(&ok);
  q.param(QStringLiteral("FONTE"), ok ? fonte : 1);
  q.abre();
  FatosSecoes f;
  // Each fact is true for any nonzero column value.
  f.LinhasProprias = q.campo(QStringLiteral("LINHAS")).inteiro() != 0;
  f.RraDeclarante = q.campo(QStringLiteral("RRA_DEC")).inteiro() != 0;
  f.RraJustica = q.campo(QStringLiteral("RRA_JUS")).inteiro() != 0;
  f.AnexosFundo = q.campo(QStringLiteral("FUNDOS")).inteiro() != 0;
  f.AnexosProcesso = q.campo(QStringLiteral("PROCESSOS")).inteiro() != 0;
  f.Remessas = q.campo(QStringLiteral("REMESSAS")).inteiro() != 0;
  f.PlanosSaude = q.campo(QStringLiteral("PLANOS")).inteiro() != 0;
  q.fecha();
  return f;
}

void VerificaIdentificacao(TTolv& declaracao, TErros& erros) {
  TContribuinte& declarante = declaracao.GetContribuinte();
  const QString dono = declaracao.GetFonteDK();
  const QString quem = declarante.GetNiFormatado();
  // The numbers after dono and quem are the finding's object.
  declarante.VerificaNi(erros, dono, quem, 9);
  declarante.VerificaNome(erros, dono, quem, 10);
  const bool situacaoEspecial = declaracao.GetSituacaoEspecial() != 0;
  declarante.VerificaEvento(erros, dono, quem, 46, declaracao.GetDataEvento(), int16_t(declaracao.GetTipoEvento()),
                            situacaoEspecial);
  // Each validator answers 0 when the value is sound; any other answer is the message code,
  // recorded as an error against the declarant's formatted NI.
  if (const int c = declaracao.ValidaNatureza(declaracao.GetNatureza(), false)) Achado(erros, c, kErro, dono, quem, 11);
  const QString ano = declaracao.GetAnoCalendario();
  // The year itself goes with the finding as its argument.
  if (const int c = TTolv::ValidaAnoCalendario(ano, false)) Achado(erros, c, kErro, dono, quem, 10, ano);
  // No date at all is the event rule's concern, not the date's.
  const QString data = declaracao.GetDataEvento();
  if (!data.trimmed().isEmpty())
    if (const int c = declaracao.ValidaDataEvento(data)) Achado(erros, c, kErro, dono, quem, 10, data);
  if (const int c = TTolv::ValidaTipoDeclaracao(declaracao.GetTipoDeclaracao())) Achado(erros, c, kErro, dono, quem, 13);
  if (const int c = TTolv::ValidaSituacaoEspecial(declaracao.GetSituacaoEspecial(), ano))
    Achado(erros, c, kErro, dono, quem, 14);
}

void VerificaIndicadores(const TTolv& declaracao, const IndicadoresSecoes& ind, const FatosSecoes& fatos,
                         TErros& erros, MarcadoresSecoes& marcadores) {
  auto inconsistente = [&] { Achado(erros, Mensagens::kDeclaracaoInconsistente, kAviso, {}, {}, 0); };
  // Every indicator follows the same pattern. Indicator on with no data gives a specific warning
  // and clears that section's marker. Indicator off with data gives the generic inconsistency
  // warning, with no owner or subject. Both on or both off give nothing.
  if (ind.PlanoSaude && !fatos.PlanosSaude) {
    Achado(erros, Mensagens::kPlanoSaudeSemFicha, kAviso, QStringLiteral("0"), QStringLiteral("cnpj"), 53);
    marcadores.PlanosSaude = false;
  } else if (!ind.PlanoSaude && fatos.PlanosSaude) {
    inconsistente();
  }
  if (ind.AdmFc && !fatos.AnexosFundo) {
    Achado(erros, Mensagens::kAdministradoraSemFicha, kAviso, QStringLiteral("1"), {}, 4);
    marcadores.FundosClubes = false;
  } else if (!ind.AdmFc && fatos.AnexosFundo) {
    inconsistente();
  }
  // The lawyer indicator is weighed against Processos(), while the reverse case looks only at the
  // process annexes.
  if (ind.Advogado && !fatos.Processos()) {
    Achado(erros, Mensagens::kDepositariaSemProcessos, kAviso, QStringLiteral("1"),
           declaracao.GetContribuinte().GetNiFormatado(), 5);
    marcadores.Justica = false;
  } else if (!ind.Advogado && fatos.AnexosProcesso) {
    inconsistente();
  }
  if (ind.Remessa && !fatos.Remessas) {
    Achado(erros, Mensagens::kExteriorSemFicha, kAviso, QStringLiteral("0"), QStringLiteral("0"), 6);
    marcadores.Remessas = false;
  } else if (!ind.Remessa && fatos.Remessas) {
    inconsistente();
  }
}

void VerificaRespCnpj(TTolv& declaracao, TErros& erros) {
  const QString cpf = declaracao.GetRespCnpj().GetNiDigitos();
  // A sound responsible CPF adds nothing; any other gives an error that carries the formatted NI
  // as its argument.
  if (TCpf::ValidaCpf(cpf, false) == 0) return;
  Achado(erros, Mensagens::kCpfResponsavelAusente, kErro, QStringLiteral("1"),
         declaracao.GetContribuinte().GetNiFormatado(), 12, declaracao.GetRespCnpj().GetNiFormatado());
}

void VerificaSemBeneficiario(const QString& tipoDeclaracao, const IndicadoresSecoes& ind, const FatosSecoes& fatos,
                             const QString& fonte, TErros& erros) {
  // A declaration with its own beneficiaries yields no finding here.
  if (fatos.BeneficiariosProprios()) return;
  auto achado = [&](int codigo, uint8_t tipo) { Achado(erros, codigo, tipo, fonte, {}, 22); };
  // Payments abroad and health plans count only under their indicators, as the file carries them;
  // processes count with the court's accumulated income.
  const bool fundos = fatos.AnexosFundo && ind.AdmFc;
  const bool remessas = fatos.Remessas && ind.Remessa;
  const bool planos = fatos.PlanosSaude && ind.PlanoSaude;
  // Any type other than "R": only a warning when counted fund annexes or payments abroad exist,
  // otherwise an error.
  if (tipoDeclaracao != QStringLiteral("R")) {
    if (fundos || remessas)
      achado(Mensagens::kTolvSemBeneficiario, kAviso);
    else
      achado(Mensagens::kOriginalSemBeneficiario, kErro);
    return;
  }
  // Traced for type "R": health plans alone, with their indicator on, give outros false and planos
  // true, so an error. Fund annexes without the AdmFc indicator give outros true but fundos and
  // remessas false, so the final warning.
  const bool outros = fatos.AnexosFundo || fatos.Processos() || remessas;
  if (!outros && !planos)
    achado(Mensagens::kSemBeneficiarioExcluiEntregue, kAviso);
  else if (!outros)
    achado(Mensagens::kDeclaracaoSemBeneficiario, kErro);
  else if (fundos)
    achado(Mensagens::kTolvSemBeneficiario, kAviso);
  else if (remessas && (fatos.AnexosFundo || !ind.AdmFc))
    achado(Mensagens::kTolvSemBeneficiario, kAviso);
  else
    achado(Mensagens::kDeclaracaoSemBeneficiario, kAviso);
}
