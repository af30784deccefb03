/*
 * Streams the beneficiary list through three statements on one transaction, each read a row at a
 * time: the beneficiary lines with their judicial and exempt rows joined in, the
 * accumulated-income rows grouped, and the payees abroad with their payment sums. Reinicia closes
 * all three and opens the lines. Proximo then walks the phases in that order, opening each later
 * statement only when the one before it runs out, and copies the current row into the struct of
 * its phase. A line's fields are found by name on its first row and reached by position
 * afterwards. Whether a fund's revenue code admits exempt income is looked up once per code and
 * kept.
 */
#include "relatorios/LeituraListaBeneficiarios.h"

#include <iterator>
#include <tuple>

#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Consulta.h"
#include "relatorios/SomasRelatorio.h"

using namespace SomasRelatorio;

namespace {

// The order of the lines.
const QString kDe = QStringLiteral(
    "FROM TOLV_ITENS DI JOIN FONTES FO ON FO.FONTE_DK = DI.E_FONTE_DK "
    "LEFT JOIN BENEFICIARIOS BE ON BE.IN_PF_PJ = DI.E_IN_PF_PJ AND BE.NR_PF_PJ = DI.E_NR_PF_PJ ");
// The section of a line: -1 the declarant's own, 0 a fund or club, 1 to 3 the kind of process.
// Taken from the source's kind, so that a fund stored without a process kind is never listed
// among the declarant's own lines.
#define TOLV_SECAO_LINHA \
  "CASE WHEN DI.E_FONTE_DK = 1 THEN '-1' WHEN FO.IN_TIPO = 0 THEN '0' ELSE COALESCE(FO.TIPO_PROCESSO, '1') END"
// Rows sort by section first, then code and fund, and the line's own key comes last to break any
// tie the earlier columns leave.
const QString kOrdem = QStringLiteral(
    " ORDER BY " TOLV_SECAO_LINHA ", DI.TRIB_TRIBU, FO.NR_PF_PJ, BE.NM_NM_EMPR, FO.IN_PF_PJ, "
    "DI.E_FONTE_DK, DI.E_IN_PF_PJ, DI.TOLV_ITEM_DK");

// Passes alias and series through to Anos and sets the months to 13 when none are given; the
// accumulated-income sums call Anos with 12 directly.
QString Somas(const QString& alias, const Series& series, int meses = 13) { return Anos(alias, series, meses); }

// A line has at most one judicial row and one exempt row: joined in, absent ones sum to zero
// and print as the zeros a line without them shows.
QString SqlLinhas() {
  // The column aliases here are the names LeLinha looks up, so renaming one means renaming its
  // entry in kTextos or kQuantias. Copa comes from Ano on a single column, while the other exempt
  // series come from Somas.
  return QStringLiteral("SELECT DI.TOLV_ITEM_DK, " TOLV_SECAO_LINHA " AS ORDENACAO, DI.TRIB_TRIBU, "
                        "DI.E_FONTE_DK, DI.E_IN_PF_PJ AS TIPO_BENEFICIARIO, DI.E_NR_PF_PJ AS NUMERO_BENEFICIARIO, "
                        "BE.NM_NM_EMPR AS NOME_BENEFICIARIO, FO.IN_PF_PJ AS TIPO_FUNDO, FO.NR_PF_PJ AS NUMERO_FUNDO, "
                        "FO.NM_NM_EMPR AS NOME_FUNDO, FO.IN_PF_PJ_ADVOGADO AS TIPO_ADVOGADO, FO.NR_ADVOGADO AS NI_ADVOGADO, "
                        "FO.NM_ADVOGADO AS NOME_ADVOGADO, DI.IN_MOLESTIA AS TIPO_MOLESTIA, ") +
         Somas(QStringLiteral("DI."), kSeriesTributaveis) + QStringLiteral(", ") +
         Somas(QStringLiteral("JUD."), kSeriesJudiciais) + QStringLiteral(", ") +
         Somas(QStringLiteral("ISE."), {{"VL_RIP65", "RIP65"},
                                        {"VL_BOLSA", "BOLSA"},
                                        {"VL_DAC", "DAC"},
                                        {"VL_PDV", "PDV"},
                                        {"VL_AP", "AP"}}) +
         QStringLiteral(", %1 AS COPA, ISE.VL_ANUAL_LUCDIV AS LUCRO, ISE.VL_ANUAL_TITSOC AS TITULAR, "
                        "ISE.VL_ANUAL_OUTRO AS OUTROS, ISE.VL_ANUAL_DESCOUTRO AS DESCRICAO ")
             .arg(Ano(QStringLiteral("ISE.VL_COPA"))) +
         kDe +
         QStringLiteral("LEFT JOIN JUDICIAIS JUD ON JUD.E_TOLV_ITEM_DK = DI.TOLV_ITEM_DK "
                        "LEFT JOIN ISENTOS ISE ON ISE.E_TOLV_ITEM_DK = DI.TOLV_ITEM_DK") +
         kOrdem;
}

// Grouped as the analytic totals per code groups them: equivalent items are one row, with their
// sums, listed and counted once.
QString SqlRra() {
  // The grouped columns are exactly the select's non-summed ones, with the names from both
  // beneficiary joins included, so rows that agree on all of them merge into one.
  const QString grupo = QStringLiteral(
      "R.IN_TIPO_RRA, R.RRA_PROCESSO, R.IN_PF_PJ_ADVOGADO, R.NR_ADVOGADO, ADV.NM_NM_EMPR, R.NATUREZA, R.IN_PF_PJ, "
      "R.NR_PF_PJ, BE.NM_NM_EMPR");
  // Within a kind, an absent process, lawyer, payee or nature sorts first. LeRra reads the sums by
  // the aliases RENDIME, RETIDO, DEDUCAO_PO, DEDUCAO_PA, MOLESTIA, CUSTAS and MESES.
  return QStringLiteral("SELECT R.IN_TIPO_RRA, R.RRA_PROCESSO, R.IN_PF_PJ_ADVOGADO, R.NR_ADVOGADO, "
                        "ADV.NM_NM_EMPR AS NOME_ADVOGADO, R.NATUREZA, R.IN_PF_PJ, R.NR_PF_PJ, BE.NM_NM_EMPR AS NOME, "
                        "%1, SUM(%2) AS MESES FROM RRA_ITEM R "
                        "LEFT JOIN BENEFICIARIOS ADV ON ADV.IN_PF_PJ = R.IN_PF_PJ_ADVOGADO AND ADV.NR_PF_PJ = R.NR_ADVOGADO "
                        "LEFT JOIN BENEFICIARIOS BE ON BE.IN_PF_PJ = R.IN_PF_PJ AND BE.NR_PF_PJ = R.NR_PF_PJ "
                        "GROUP BY %3 "
                        "ORDER BY R.IN_TIPO_RRA, R.RRA_PROCESSO NULLS FIRST, R.IN_PF_PJ_ADVOGADO NULLS FIRST, "
                        "R.NR_ADVOGADO NULLS FIRST, R.NR_PF_PJ NULLS FIRST, R.NATUREZA NULLS FIRST")
      .arg(Anos(QStringLiteral("R."),
                {{"VL_RENDIME", "RENDIME"},
                 {"VL_RETIDO", "RETIDO"},
                 {"VL_DEDUCAO_PO", "DEDUCAO_PO"},
                 {"VL_DEDUCAO_PA", "DEDUCAO_PA"},
                 {"VL_MOLESTIA", "MOLESTIA"},
                 {"VL_CUSTAS", "CUSTAS"}},
                12, true),
           Ano(QStringLiteral("R.QTDE_MESES"), 12), grupo);
}

// There is one row per payee, since its id is grouped on. The left join keeps a payee with no
// payments; its sums come back empty and read as zero through Quantia.
const QString kSqlExterior = QStringLiteral(
    "SELECT TR.TREM_ID, TR.TREM_NIF AS NIF, TR.TREM_NOME AS NOME, "
    "SUM(TV.TVRE_VL_RENDIMENTO_PAGO) AS VALOR, SUM(TV.TVRE_VL_IRRF) AS IRRF, TP.TPAI_NOME AS PAIS, "
    "TR.TREM_IN_TIPO_BENEFICIARIO AS PF_PJ, TR.TREM_NI AS NI FROM TB_REMESSA TR "
    "LEFT JOIN TB_VALOR_REMESSA TV ON TV.TREM_ID = TR.TREM_ID "
    "LEFT JOIN TB_PAIS TP ON TP.TPAI_CD = TR.TREM_CD_PAIS "
    "GROUP BY TR.TREM_ID, TR.TREM_NIF, TR.TREM_NOME, TP.TPAI_NOME, TR.TREM_IN_TIPO_BENEFICIARIO, "
    "TR.TREM_NI ORDER BY TR.TREM_IN_TIPO_BENEFICIARIO, TR.TREM_NIF, TR.TREM_NI, TR.TREM_ID");

// Texts are trimmed, so a padded column reads as its bare value.
QString Texto(const bd::Consulta& c, const char* campo) { return c.campo(QLatin1String(campo)).texto().trimmed(); }

// An empty amount reads as zero.
int64_t Quantia(const bd::Consulta& c, const char* campo) { return c.campo(QLatin1String(campo)).dezMilesimos(); }

}  // namespace

// Only builds the statements: the lines open in Reinicia, and the other two open in Proximo when
// their phase comes. The lines call is qualified because, inside the constructor, an unqualified
// SqlLinhas would find the member of the same name.
LeituraListaBeneficiarios::LeituraListaBeneficiarios(bd::Transacao& t, TTolv& tolv)
    : m_tolv(tolv),
      m_linhas(std::make_unique<bd::Consulta>(t, ::SqlLinhas())),
      m_rras(std::make_unique<bd::Consulta>(t, SqlRra())),
      m_exteriores(std::make_unique<bd::Consulta>(t, kSqlExterior)) {}

LeituraListaBeneficiarios::~LeituraListaBeneficiarios() = default;

QString LeituraListaBeneficiarios::SqlLinhas() const { return m_linhas->sql(); }

void LeituraListaBeneficiarios::Reinicia(const std::function<bool()>& continua) {
  // Closing every statement first makes each phase reopen from its first row, whatever phase the
  // last walk stopped in.
  m_linhas->fecha();
  m_rras->fecha();
  m_exteriores->fecha();
  m_fase = Fase::Linhas;
  m_lida = false;
  // A refused open ends the walk at once, and Proximo then returns false without touching any
  // statement.
  if (!m_linhas->abre(continua)) m_fase = Fase::Fim;
}

bool LeituraListaBeneficiarios::Proximo() {
  // This array is indexed by the phase's value, so it must follow the enum's order; Fim is never
  // used as an index because the loop ends before it.
  bd::Consulta* const fases[] = {m_linhas.get(), m_rras.get(), m_exteriores.get()};
  while (m_fase != Fase::Fim) {
    bd::Consulta& c = *fases[int(m_fase)];
    // A statement that has already given a row moves on. One not yet read is opened, unless
    // Reinicia already opened it, in which case it stands on its first row.
    if (m_lida)
      c.proximo();
    else if (!c.aberta())
      c.abre();
    m_lida = true;
    if (!c.eof()) {
      if (m_fase == Fase::Linhas) LeLinha();
      if (m_fase == Fase::Rra) LeRra();
      if (m_fase == Fase::Exterior) LeExterior();
      return true;
    }
    // At a statement's end, the walk passes to the next phase with nothing read there yet. For
    // example, a declaration with no accumulated-income rows goes from its last line straight to
    // opening the payees abroad.
    m_fase = Fase(int(m_fase) + 1);
    m_lida = false;
  }
  return false;
}

void LeituraListaBeneficiarios::LeLinha() {
  const bd::Consulta& l = *m_linhas;
  static const char* const kTextos[] = {"ORDENACAO",    "TRIB_TRIBU",    "TIPO_BENEFICIARIO", "NUMERO_BENEFICIARIO",
                                        "NOME_BENEFICIARIO", "TIPO_FUNDO", "NUMERO_FUNDO",    "NOME_FUNDO",
                                        "TIPO_ADVOGADO", "NI_ADVOGADO",  "NOME_ADVOGADO",     "DESCRICAO"};
  static const char* const kQuantias[] = {
      "RENDIMENTO", "PO",    "PP",    "DP",    "PA",     "RETIDO",  "MOLESTIA",
      "ANOATUAL",   "ANOANTERIOR", "RENDIMENTO_ES", "PO_ES", "PP_ES", "DP_ES", "PA_ES", "RETIDO_ES", "DEPOSITO_ES",
      "RIP65",      "BOLSA", "DAC",   "PDV",   "AP",     "LUCRO",   "TITULAR", "COPA",  "OUTROS"};
  // Ties the amount names to the size of Linha::valores, so adding a series in one place without
  // the other fails to compile.
  static_assert(std::size(kQuantias) == std::tuple_size_v<decltype(Linha::valores)>);
  // The fields by position, found by name once: a line has sixty of them and the list many lines.
  if (m_camposLinha.empty()) {
    // Texts go first and amounts after them, matching the offset std::size(kTextos) used when the
    // amounts are copied below.
    for (const char* campo : kTextos) m_camposLinha.push_back(l.indiceCampo(QLatin1String(campo)));
    for (const char* campo : kQuantias) m_camposLinha.push_back(l.indiceCampo(QLatin1String(campo)));
  }
  const auto texto = [&](size_t i) { return l.campo(m_camposLinha[i]).texto().trimmed(); };
  Linha& r = m_linha;
  QString* const textos[] = {&r.secao,      &r.codigo,     &r.tipoBeneficiario, &r.numeroBeneficiario,
                             &r.nomeBeneficiario, &r.tipoFundo, &r.numeroFundo,   &r.nomeFundo,
                             &r.tipoAdvogado, &r.niAdvogado, &r.nomeAdvogado,     &r.descricaoOutros};
  static_assert(std::size(textos) == std::size(kTextos));
  // Each target pairs by position with its name in kTextos, from ORDENACAO into secao down to
  // DESCRICAO into descricaoOutros.
  for (size_t i = 0; i < std::size(textos); ++i) *textos[i] = texto(i);
  for (size_t i = 0; i < r.valores.size(); ++i) r.valores[i] = l.campo(m_camposLinha[std::size(kTextos) + i]).dezMilesimos();
  // Only section 0, the funds and clubs, is asked; the check short-circuits, so no other line
  // costs a code lookup.
  r.codigoComIsentos = r.secao.toInt() == 0 && CodigoComIsentos(r.codigo);
}

void LeituraListaBeneficiarios::LeRra() {
  const bd::Consulta& c = *m_rras;
  m_rra = {Texto(c, "IN_TIPO_RRA"), Texto(c, "RRA_PROCESSO"), Texto(c, "NR_ADVOGADO"), Texto(c, "NOME_ADVOGADO"),
           Texto(c, "NR_PF_PJ"),    Texto(c, "NOME"),         Texto(c, "NATUREZA"),    Quantia(c, "RENDIME"),
           Quantia(c, "MOLESTIA"),  Quantia(c, "DEDUCAO_PO"), Quantia(c, "DEDUCAO_PA"), Quantia(c, "CUSTAS"),
           Quantia(c, "RETIDO"),    Quantia(c, "MESES")};
}

void LeituraListaBeneficiarios::LeExterior() {
  const bd::Consulta& c = *m_exteriores;
  m_exterior = {Texto(c, "NIF"), Texto(c, "NOME"), Texto(c, "PAIS"), Texto(c, "PF_PJ"), Texto(c, "NI"),
                Quantia(c, "VALOR"), Quantia(c, "IRRF")};
}

// Answers from m_codigos when the code was asked before. Otherwise it looks the code up for the
// calendar year under annex "1" and is true when the code is found with any exempt flag set. An
// unknown code is cached as false, and Reinicia leaves the cache as it is.
bool LeituraListaBeneficiarios::CodigoComIsentos(const QString& codigo) {
  auto achado = m_codigos.constFind(codigo);
  if (achado != m_codigos.constEnd()) return *achado;
  TColecaoCodigoRetencao codigos(m_tolv);
  TCodigoRetencao c;
  c.SetAno(m_tolv.GetAnoCalendario());
  c.SetCodigo(codigo);
  c.SetAnexo(QStringLiteral("1"));
  const bool isentos = codigos.BuscaCodigo(c) &&
                       (c.GetIsentoRip65() || c.GetIsentoDac() || c.GetIsentoBolsa() || c.GetIsentoPdv() ||
                        c.GetIsentoAp() || c.GetIsentoCopa() || c.GetIsentoOutros() || c.GetIsentoMolestia() ||
                        c.GetIsentoLucroTitular());
  m_codigos.insert(codigo, isentos);
  return isentos;
}
