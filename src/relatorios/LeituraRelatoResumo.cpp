/*
 * Gathers every figure of the declaration summary into one DadosResumo. Each figure is counted or
 * summed by the database in a few aggregate statements rather than by loading the lines. Le runs
 * the readers in a fixed order over the caller's transaction, and later readers use counts that
 * earlier ones left in the same DadosResumo. LeCodigos adds 1889 from the RRA counts of LeRra, and
 * LeFundo, LeJustica and LeSaude print or filter by the fund, process and operator counts of
 * LeContagens. Each reader fills its own fields and caption/value lists, with amounts turned to
 * text through Quantia and counts through Quantidade.
 */
#include "relatorios/LeituraRelatoResumo.h"

#include <QMap>
#include <QStringList>

#include <optional>

#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/valores/Valor.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "relatorios/SomasRelatorio.h"

using namespace SomasRelatorio;
using Par = DadosResumo::Par;

namespace {

// The year's sums of the series over the rows, each month summed on its own: the engine adds a
// column up far faster than it adds thirteen of them on every row, and the totals are the same.
QString Somas(const QString& alias, const Series& series, int meses = 13) {
  // One term per series. With meses at 12 the thirteenth month is left out, and a meses above 13
  // is capped at 13. For the pair {"VL_RETIDO", "RETIDO"} and meses 12, the fragment is twelve
  // COALESCE(SUM(...)) terms joined by " + " and named RETIDO.
  QStringList partes;
  for (const auto& [serie, nome] : series) {
    QStringList termos;
    for (int m = 0; m < meses && m < 13; ++m)
      termos << QStringLiteral("COALESCE(SUM(%1), 0)").arg(ColunaMes(alias + QLatin1String(serie), m));
    partes << QStringLiteral("(%1) AS %2").arg(termos.join(QStringLiteral(" + ")), QLatin1String(nome));
  }
  // The names given here become the result column names that the readers later ask for by name.
  return partes.join(QStringLiteral(", "));
}

// The taxable and judicial series shared with SomasRelatorio. Their result names are the ones
// LeDeclarante and LeJustica read back, such as RENDIMENTO, PO and PO_ES.
const Series& kTributaveis = kSeriesTributaveis;
const Series& kJudiciais = kSeriesJudiciais;

// A statement's single row (an aggregate always has one).
class LinhaUnica {
 public:
  // The statement is opened at once, so it runs when the object is built and the getters only read
  // the current row.
  LinhaUnica(bd::Transacao& t, const QString& sql) : m_c(t, sql) {
    m_c.abre();
  }
  // An empty result gives zero instead of reading past the end. The field name must be one of the
  // statement's result names.
  QString q(const char* campo) const { return m_c.eof() ? Quantia(0) : Quantia(m_c.campo(QLatin1String(campo))); }
  // Counts give zero when there is no row or the field is null.
  int64_t n(const char* campo) const {
    if (m_c.eof()) return 0;
    const bd::Campo c = m_c.campo(QLatin1String(campo));
    return c.nulo() ? 0 : c.inteiro64();
  }

 private:
  bd::Consulta m_c;
};

// Runs a statement that names its count QTDE and returns it, or zero if the statement answers no
// row.
int64_t Conta(bd::Transacao& t, const QString& sql) { return LinhaUnica(t, sql).n("QTDE"); }

// The accumulated income by kind: its counts and one block per kind.
void LeRra(bd::Transacao& t, DadosResumo& d) {
  // One row per kind of RRA, with its count, the six series summed over twelve months, and MESES.
  // The rows are ordered by kind, so the blocks come out in kind order.
  bd::Consulta rra(t, QStringLiteral("SELECT IN_TIPO_RRA, COUNT(*) AS QTDE, %1, %2 FROM RRA_ITEM "
                                     "GROUP BY IN_TIPO_RRA ORDER BY IN_TIPO_RRA")
                          .arg(Somas(QStringLiteral(""), {{"VL_RENDIME", "RENDIME"},
                                                          {"VL_MOLESTIA", "MOLESTIA"},
                                                          {"VL_DEDUCAO_PO", "DEDUCAO_PO"},
                                                          {"VL_DEDUCAO_PA", "DEDUCAO_PA"},
                                                          {"VL_RETIDO", "RETIDO"},
                                                          {"VL_CUSTAS", "CUSTAS"}},
                                     12),
                               QStringLiteral("SUM(%1) AS MESES").arg(Ano(QStringLiteral("QTDE_MESES"), 12))));
  for (rra.abre(); !rra.eof(); rra.proximo()) {
    const QString tipo = rra.campo(QStringLiteral("IN_TIPO_RRA")).texto();
    const int64_t qtde = rra.campo(QStringLiteral("QTDE")).inteiro64();
    // The counts are kept before the empty-kind row is skipped. LeCodigos later adds code 1889
    // when either count is positive.
    if (tipo == QLatin1String("1")) d.rraDeclarante = qtde;
    if (tipo == QLatin1String("2")) d.rraJustica = qtde;
    // A row whose kind reads as empty leaves no block.
    if (tipo.isEmpty()) continue;
    auto q = [&](const char* c) { return Quantia(rra.campo(QLatin1String(c))); };
    // MESES is read in ten-thousandths and printed with one decimal. A null sum prints as zero.
    const int64_t meses = rra.campo(QStringLiteral("MESES")).nulo() ? 0 : rra.campo(QStringLiteral("MESES")).dezMilesimos();
    // The title ends in Declarante only for kind 1; any other kind gets Justiça.
    d.rra.push_back({QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - ") +
                         (tipo == QLatin1String("1") ? QStringLiteral("Declarante") : QStringLiteral("Justiça")),
                     {{QStringLiteral("Beneficiários"), Quantidade(qtde)},
                      {QStringLiteral("Rentimento tributável"), q("RENDIME")},
                      {QStringLiteral("Rentimento isento"), q("MOLESTIA")},
                      {QStringLiteral("Previdência oficial"), q("DEDUCAO_PO")},
                      {QStringLiteral("Pensão alimentícia"), q("DEDUCAO_PA")},
                      {QStringLiteral("Imposto retido"), q("RETIDO")},
                      {QStringLiteral("Despesa com ação judicial"), q("CUSTAS")},
                      {QStringLiteral("Quantidade de meses"), Valor::deDezMilesimos(meses).formata(1, true)}}});
  }
}

// The funds, the processes by kind of court, the payments abroad and the operators, counted.
void LeContagens(bd::Transacao& t, DadosResumo& d) {
  // FONTE_DK 1 is the source of the declarant's own lines (E_FONTE_DK = 1 elsewhere), so > 1 keeps
  // the other sources. IN_TIPO 0 selects the ones this count treats as funds.
  d.fundos = Conta(t, QStringLiteral("SELECT COUNT(*) AS QTDE FROM FONTES WHERE IN_TIPO = 0 AND FONTE_DK > 1"));
  // The funds' lines, found by joining each line to its source under the same filter.
  d.linhasFundos = Conta(t, QStringLiteral("SELECT COUNT(*) AS QTDE FROM TOLV_ITENS DI JOIN FONTES FO ON "
                                           "FO.FONTE_DK = DI.E_FONTE_DK WHERE FO.IN_TIPO = 0 AND FO.FONTE_DK > 1"));
  {
    // One row per kind of process: the sources of that kind and, through the correlated subquery,
    // the lines of all sources of that kind. TIPO_PROCESSO is compared as text, so '0' and empty
    // kinds drop out.
    bd::Consulta p(t, QStringLiteral("SELECT FO.TIPO_PROCESSO, COUNT(*) AS QTDE, "
                                     "(SELECT COUNT(*) FROM TOLV_ITENS DI JOIN FONTES F2 ON F2.FONTE_DK = DI.E_FONTE_DK "
                                     " WHERE F2.FONTE_DK > 1 AND F2.TIPO_PROCESSO = FO.TIPO_PROCESSO) AS LINHAS "
                                     "FROM FONTES FO WHERE FO.FONTE_DK > 1 AND FO.TIPO_PROCESSO > '0' "
                                     "GROUP BY FO.TIPO_PROCESSO"));
    for (p.abre(); !p.eof(); p.proximo()) {
      // A kind that is not a number reads as 0 and is skipped below.
      const int k = p.campo(QStringLiteral("TIPO_PROCESSO")).texto().toInt();
      // Only kinds 1 to 3 have a slot. Kind 2, for example, lands in index 1, and a kind 4 is
      // dropped rather than written past the array.
      if (k < 1 || k > 3) continue;
      d.processos[size_t(k - 1)] = p.campo(QStringLiteral("QTDE")).inteiro64();
      d.linhasProcessos[size_t(k - 1)] = p.campo(QStringLiteral("LINHAS")).inteiro64();
    }
  }
  {
    // Each payee counted once, however its payments come back from the join.
    LinhaUnica r(t, QStringLiteral("SELECT COUNT(*) AS PAGAMENTOS, COUNT(DISTINCT TREM_ID) AS BENEFICIARIOS "
                              "FROM TB_VALOR_REMESSA"));
    d.pagamentosExterior = r.n("PAGAMENTOS");
    d.beneficiariosExterior = r.n("BENEFICIARIOS");
  }
  // Kept for the health-plan block that LeSaude builds.
  d.operadoras = Conta(t, QStringLiteral("SELECT COUNT(*) AS QTDE FROM TB_PS_OPERADORA"));
}

// The revenue codes of the lines and of the payments abroad, in order; 1889 with any RRA. The
// lines' codes are walked through their index, each found from the one before: a declaration
// has a few dozen of them over hundreds of thousands of lines.
void LeCodigos(bd::Transacao& t, DadosResumo& d) {
  // A map keyed by the trimmed code keeps each code once and hands the codes back in ascending
  // order.
  QMap<QString, bool> codigos;
  const auto guarda = [&](const QString& codigo) {
    // Blank codes are dropped, and padding cannot make two entries for one code.
    if (!codigo.trimmed().isEmpty()) codigos.insert(codigo.trimmed(), true);
  };
  // The three statements are prepared once and reopened with a new parameter on each step of the
  // walk.
  bd::Consulta primeiro(t, QStringLiteral("SELECT MIN(TRIB_TRIBU) FROM TOLV_ITENS"));
  bd::Consulta depois(t, QStringLiteral("SELECT MIN(TRIB_TRIBU) FROM TOLV_ITENS WHERE TRIB_TRIBU > :CODIGO"));
  // No code of four plain characters lies between it and the one with its last character the
  // next: searched from there, the index skips at once the many lines of the same code.
  bd::Consulta desde(t, QStringLiteral("SELECT MIN(TRIB_TRIBU) FROM TOLV_ITENS WHERE TRIB_TRIBU >= :CODIGO"));
  // Runs a statement, takes its single MIN column and closes it again so the next call can bind a
  // new parameter. MIN over no rows is null, which ends the walk.
  const auto proximo = [&](bd::Consulta& c) -> std::optional<QString> {
    c.abre();
    const bd::Campo campo = c.campo(1);
    std::optional<QString> codigo;
    if (!campo.nulo()) codigo = campo.texto();
    c.fecha();
    return codigo;
  };
  // Walks the codes in index order until none is left. For example, after 0561 the next search is
  // >= 0562, so every line of 0561 is stepped over in one index seek.
  for (std::optional<QString> codigo = proximo(primeiro); codigo; ) {
    guarda(*codigo);
    const QString& c = *codigo;
    // Only a four-character code whose last character lies above a space and below 0x7E gets the
    // jump, so the incremented character is still printable. Any other code, such as a longer one
    // or one ending in 0x7E, falls back to the strict > search.
    if (c.size() == 4 && c.back().unicode() > u' ' && c.back().unicode() < 0x7E) {
      desde.param(QStringLiteral("CODIGO"), c.left(3) + QChar(char16_t(c.back().unicode() + 1)));
      codigo = proximo(desde);
    } else {
      depois.param(QStringLiteral("CODIGO"), c);
      codigo = proximo(depois);
    }
  }
  // The codes of the payments abroad go into the same map, so a code found in both places appears
  // once.
  bd::Consulta remessas(t, QStringLiteral("SELECT DISTINCT TVRE_CD_RETENCAO FROM TB_VALOR_REMESSA"));
  for (remessas.abre(); !remessas.eof(); remessas.proximo())
    if (!remessas.campo(1).nulo()) guarda(remessas.campo(1).texto());
  // RRA rows carry no code of their own; 1889 stands for them whenever LeRra counted any.
  if (d.rraDeclarante + d.rraJustica > 0) codigos.insert(QStringLiteral("1889"), true);
  // keys() returns the codes already sorted.
  d.codigos = codigos.keys();
}

// The declarant's own lines: counted, and their taxable, judicial and exempt amounts summed.
void LeDeclarante(bd::Transacao& t, DadosResumo& d, bool copa) {
  // The declarant's lines, counted and summed in one read.
  LinhaUnica v(t, QStringLiteral("SELECT COUNT(*) AS QTDE, %1 FROM TOLV_ITENS WHERE E_FONTE_DK = 1")
                      .arg(Somas(QString(), kTributaveis)));
  // Every line of the declarant counts once here. The judicial and exempt rows come from the two
  // statements below.
  d.beneficiariosDeclarante = v.n("QTDE");
  // The judicial and exempt rows are a few of the lines: read from them, each line found by its
  // key ("+ 0" keeps the engine from walking every line of the declarant to find them).
  LinhaUnica j(t, QStringLiteral("SELECT %1 FROM JUDICIAIS JUD JOIN TOLV_ITENS DI ON DI.TOLV_ITEM_DK = JUD.E_TOLV_ITEM_DK "
                            "WHERE DI.E_FONTE_DK + 0 = 1")
                 .arg(Somas(QStringLiteral("JUD."), kJudiciais)));
  // Five exempt series are summed by month. COPA is summed apart so it can be shown only when
  // asked for. The profit, holder and other amounts are single annual columns summed as they are.
  LinhaUnica i(t, QStringLiteral("SELECT %1, %2, SUM(ISE.VL_ANUAL_LUCDIV) AS LUCRO, "
                            "SUM(ISE.VL_ANUAL_TITSOC) AS TITULAR, SUM(ISE.VL_ANUAL_OUTRO) AS OUTROS "
                            "FROM ISENTOS ISE JOIN TOLV_ITENS DI ON DI.TOLV_ITEM_DK = ISE.E_TOLV_ITEM_DK "
                            "WHERE DI.E_FONTE_DK + 0 = 1")
                 .arg(Somas(QStringLiteral("ISE."), {{"VL_RIP65", "RIP65"},
                                                     {"VL_BOLSA", "BOLSA"},
                                                     {"VL_DAC", "DAC"},
                                                     {"VL_PDV", "PDV"},
                                                     {"VL_AP", "AP"}}),
                      Somas(QStringLiteral("ISE."), {{"VL_COPA", "COPA"}})));
  // Caption/value pairs in print order. Compensação judicial has no amount and is followed by the
  // two compensation amounts taken from the judicial statement.
  d.rendimentos = {{QStringLiteral("Tributáveis"), v.q("RENDIMENTO")},
                   {QStringLiteral("Previdência oficial"), v.q("PO")},
                   {QStringLiteral("Prev. privada/Fapi"), v.q("PP")},
                   {QStringLiteral("Dependentes"), v.q("DP")},
                   {QStringLiteral("Pensão alimentícia"), v.q("PA")},
                   {QStringLiteral("Imposto retido"), v.q("RETIDO")},
                   {QStringLiteral("Compensação judicial"), QString()},
                   {QStringLiteral("Ano-calendário"), j.q("ANOATUAL")},
                   {QStringLiteral("Anos anteriores"), j.q("ANOANTERIOR")}};
  // The amounts whose demand is suspended, all taken from the judicial rows.
  d.suspensos = {{QStringLiteral("Rendimentos"), j.q("RENDIMENTO_ES")},
                 {QStringLiteral("Previdência oficial"), j.q("PO_ES")},
                 {QStringLiteral("Prev. privada/Fapi"), j.q("PP_ES")},
                 {QStringLiteral("Dependentes"), j.q("DP_ES")},
                 {QStringLiteral("Pensão alimentícia"), j.q("PA_ES")},
                 {QStringLiteral("IRRF"), j.q("RETIDO_ES")},
                 {QStringLiteral("Depósito judicial"), j.q("DEPOSITO_ES")}};
  // The grave-illness amount comes from the line sums in v, not from the exempt rows.
  d.isentos = {{QStringLiteral("Parc. isenção aposent. 65 anos"), i.q("RIP65")},
               {QStringLiteral("Bolsa médico-residente"), i.q("BOLSA")},
               {QStringLiteral("Diárias e ajuda custo"), i.q("DAC")},
               {QStringLiteral("Indenização contr. trab. PDV"), i.q("PDV")},
               {QStringLiteral("Abono pecuniário"), i.q("AP")},
               {QStringLiteral("Lucros/divid. pg partir 1996"), i.q("LUCRO")},
               {QStringLiteral("Valores pagos a titular ou sócio"), i.q("TITULAR")},
               {QStringLiteral("Pensão aposent. moléstia grave"), v.q("MOLESTIA")}};
  // The cup volunteers' row appears only when the caller says the declaration has them; Outros
  // always stays last.
  if (copa) d.isentos.push_back({QStringLiteral("Voluntários da copa"), i.q("COPA")});
  d.isentos.push_back({QStringLiteral("Outros"), i.q("OUTROS")});
}

// The funds' and clubs' block of a company declarant.
void LeFundo(bd::Transacao& t, DadosResumo& d) {
  // The fund sources' lines, with their judicial and exempt rows joined optionally, so a line
  // without either still counts and sums. The JUD. and ISE. sums see nulls for such a line, which
  // COALESCE and SUM pass over.
  LinhaUnica f(t, QStringLiteral("SELECT COUNT(*) AS QTDE, %1, %2, SUM(ISE.VL_ANUAL_OUTRO) AS ISOUTROS "
                            "FROM TOLV_ITENS DI JOIN FONTES FO ON FO.FONTE_DK = DI.E_FONTE_DK "
                            "LEFT JOIN JUDICIAIS JUD ON JUD.E_TOLV_ITEM_DK = DI.TOLV_ITEM_DK "
                            "LEFT JOIN ISENTOS ISE ON ISE.E_TOLV_ITEM_DK = DI.TOLV_ITEM_DK "
                            "WHERE FO.FONTE_DK > 1 AND FO.IN_TIPO = 0")
                 .arg(Somas(QStringLiteral("DI."), {{"VL_RENDIME", "RENDIMENTO"},
                                                    {"VL_MOLESTIA", "MOLESTIA"},
                                                    {"VL_RETIDO", "RETIDO"}}),
                      Somas(QStringLiteral("JUD."), {{"VL_ANOANTERIOR", "ANOANTERIOR"},
                                                     {"VL_ANOATUAL", "ANOATUAL"},
                                                     {"VL_RENDIME", "ESTRIB"},
                                                     {"VL_RETIDO", "ESRETIDO"},
                                                     {"VL_DEPOSITO", "ESDEPOSITO"}})));
  // The number of funds is taken from d.fundos, so LeContagens must have run first.
  d.fundo = {{QStringLiteral("Fundo ou clube de investimento:"), Quantidade(d.fundos)},
             {QStringLiteral("Quantidade de beneficiários:"), Quantidade(f.n("QTDE"))},
             {QStringLiteral("Tributáveis"), f.q("RENDIMENTO")},
             {QStringLiteral("Imposto retido"), f.q("RETIDO")},
             {QStringLiteral("Tribut. com exig. suspensa - Rendimentos"), f.q("ESTRIB")},
             {QStringLiteral("Tribut. com exig. suspensa - IRRF"), f.q("ESRETIDO")},
             {QStringLiteral("Depósito judicial"), f.q("ESDEPOSITO")},
             {QStringLiteral("Compensação judicial - Ano-calendário"), f.q("ANOATUAL")},
             {QStringLiteral("Compensação judicial - Anos anteriores"), f.q("ANOANTERIOR")},
             {QStringLiteral("Pensão aposent. moléstia grave"), f.q("MOLESTIA")},
             {QStringLiteral("Outros"), f.q("ISOUTROS")}};
}

// One block per kind of court that has processes.
void LeJustica(bd::Transacao& t, DadosResumo& d) {
  // Lines of every source except the declarant's, grouped by kind of process, with the taxable
  // series summed.
  bd::Consulta p(t, QStringLiteral("SELECT FO.TIPO_PROCESSO, COUNT(DISTINCT FO.FONTE_DK) AS QTDA, "
                                   "COUNT(*) AS QTDEBENEF, %1 FROM TOLV_ITENS DI "
                                   "JOIN FONTES FO ON FO.FONTE_DK = DI.E_FONTE_DK "
                                   "WHERE DI.E_FONTE_DK <> 1 AND FO.TIPO_PROCESSO > '0' "
                                   "GROUP BY FO.TIPO_PROCESSO ORDER BY FO.TIPO_PROCESSO")
                        .arg(Somas(QStringLiteral("DI."), kTributaveis)));
  // The judicial rows of the same lines, grouped the same way. Both statements are ordered by kind
  // so the loop below can merge them in one pass.
  bd::Consulta s(t, QStringLiteral("SELECT FO.TIPO_PROCESSO, %1 FROM JUDICIAIS JUD "
                                   "JOIN TOLV_ITENS DI ON DI.TOLV_ITEM_DK = JUD.E_TOLV_ITEM_DK "
                                   "JOIN FONTES FO ON FO.FONTE_DK = DI.E_FONTE_DK "
                                   "WHERE DI.E_FONTE_DK <> 1 AND FO.TIPO_PROCESSO > '0' "
                                   "GROUP BY FO.TIPO_PROCESSO ORDER BY FO.TIPO_PROCESSO")
                        .arg(Somas(QStringLiteral("JUD."), kJudiciais)));
  s.abre();
  p.abre();
  // One block per kind of court that has processes, with or without lines: the processes are
  // counted from the sources, the amounts of a kind without lines are zero.
  for (int k = 1; k <= 3; ++k) {
    // d.processos comes from LeContagens; a kind with no processes gets no block.
    if (d.processos[size_t(k - 1)] == 0) continue;
    const QString tipo = QString::number(k);
    while (!p.eof() && p.campo(QStringLiteral("TIPO_PROCESSO")).texto() < tipo) p.proximo();
    while (!s.eof() && s.campo(QStringLiteral("TIPO_PROCESSO")).texto() < tipo) s.proximo();
    // Each cursor has been moved to the first kind not below k, and it stands on k only when that
    // kind has rows. Example: with processes {2, 0, 1} and line kinds 1 and 3, k = 1 matches, k =
    // 2 is skipped, and k = 3 moves p past 1 onto 3.
    const bool temLinhas = !p.eof() && p.campo(QStringLiteral("TIPO_PROCESSO")).texto() == tipo;
    const bool temSuspensos = !s.eof() && s.campo(QStringLiteral("TIPO_PROCESSO")).texto() == tipo;
    // A kind without lines, or without judicial rows, shows zeros for those amounts.
    auto q = [&](const char* c) { return temLinhas ? Quantia(p.campo(QLatin1String(c))) : Quantia(0); };
    auto js = [&](const char* c) { return temSuspensos ? Quantia(s.campo(QLatin1String(c))) : Quantia(0); };
    // The titles are indexed by kind minus one, as the process counts are.
    static const char* const kTitulos[] = {"Justiça Federal", "Justiça do Trabalho",
                                           "Justiça Estadual e do Distrito Federal"};
    d.justica.push_back({QString::fromUtf8(kTitulos[k - 1]),
                         {{QStringLiteral("Quantidade de processos:"), Quantidade(d.processos[size_t(k - 1)])},
                          {QStringLiteral("Quantidade de beneficiários:"),
                           Quantidade(temLinhas ? p.campo(QStringLiteral("QTDEBENEF")).inteiro64() : 0)},
                          {QStringLiteral("Tributáveis"), q("RENDIMENTO")},
                          {QStringLiteral("Previdência oficial"), q("PO")},
                          {QStringLiteral("Prev. privada/Fapi"), q("PP")},
                          {QStringLiteral("Dependentes"), q("DP")},
                          {QStringLiteral("Pensão alimentícia"), q("PA")},
                          {QStringLiteral("Imposto retido"), q("RETIDO")},
                          {QStringLiteral("Pensão ap. mol. grave"), q("MOLESTIA")},
                          {QStringLiteral("Susp. - Rendimentos"), js("RENDIMENTO_ES")},
                          {QStringLiteral("Susp. - Previdência oficial"), js("PO_ES")},
                          {QStringLiteral("Susp. - Prev. privada/Fapi"), js("PP_ES")},
                          {QStringLiteral("Susp. - Dependentes"), js("DP_ES")},
                          {QStringLiteral("Susp. - Pensão alimentícia"), js("PA_ES")},
                          {QStringLiteral("Susp. - IRRF"), js("RETIDO_ES")},
                          {QStringLiteral("Depósito judicial"), js("DEPOSITO_ES")},
                          {QStringLiteral("Compensação - Ano-calendário"), js("ANOATUAL")},
                          {QStringLiteral("Compensação - Anos anteriores"), js("ANOANTERIOR")}}});
  }
}

// The payees abroad by kind of beneficiary.
void LeExterior(bd::Transacao& t, DadosResumo& d) {
  // One row per beneficiary kind. The left join keeps payees that have no payment rows, and
  // COUNT(DISTINCT) counts a payee with several payments once.
  bd::Consulta r(t, QStringLiteral("SELECT TR.TREM_IN_TIPO_BENEFICIARIO AS TIPO, COUNT(DISTINCT TR.TREM_ID) AS QTDE, "
                                   "SUM(TV.TVRE_VL_RENDIMENTO_PAGO) AS VALOR, SUM(TV.TVRE_VL_IRRF) AS IRRF "
                                   "FROM TB_REMESSA TR LEFT JOIN TB_VALOR_REMESSA TV ON TV.TREM_ID = TR.TREM_ID "
                                   "GROUP BY TR.TREM_IN_TIPO_BENEFICIARIO ORDER BY 1"));
  for (r.abre(); !r.eof(); r.proximo()) {
    const QString tipo = r.campo(QStringLiteral("TIPO")).texto();
    // Kinds 1 and 2 get a title; any other kind gets a block with an empty title.
    d.exterior.push_back({tipo == QLatin1String("1")   ? QStringLiteral("Pessoa Física")
                          : tipo == QLatin1String("2") ? QStringLiteral("Pessoa Jurídica")
                                                       : QString(),
                          {{QStringLiteral("Quantidade"), Quantidade(r.campo(QStringLiteral("QTDE")).inteiro64())},
                           {QStringLiteral("Valor pago"), Quantia(r.campo(QStringLiteral("VALOR")))},
                           {QStringLiteral("IRRF"), Quantia(r.campo(QStringLiteral("IRRF")))}}});
  }
}

// The health plans' holders and dependants.
void LeSaude(bd::Transacao& t, DadosResumo& d) {
  // The aggregate always answers one row, so q and n read it even when the table is empty.
  LinhaUnica tit(t, QStringLiteral("SELECT COUNT(*) AS QTDE, SUM(TPT_VL_PAGO) AS VALOR FROM TB_PS_TITULAR"));
  LinhaUnica dep(t, QStringLiteral("SELECT COUNT(*) AS QTDE, SUM(TPD_VL_PAGO) AS VALOR FROM TB_PS_DEPENDENTE"));
  d.titulares = tit.n("QTDE");
  d.dependentes = dep.n("QTDE");
  // The number of operators comes from LeContagens.
  d.saude = {{QStringLiteral("Quantidade de operadoras:"), Quantidade(d.operadoras)},
             {QStringLiteral("Quantidade de titulares:"), Quantidade(d.titulares)},
             {QStringLiteral("Valor pago no ano referente aos titulares:"), tit.q("VALOR")},
             {QStringLiteral("Quantidade de dependentes:"), Quantidade(d.dependentes)},
             {QStringLiteral("Valor pago no ano referente aos dependentes:"), dep.q("VALOR")}};
}

}  // namespace

DadosResumo LeituraRelatoResumo::Le(bd::Transacao& t, bool pessoa, bool copa) {
  DadosResumo d;
  LeRra(t, d);
  LeContagens(t, d);
  LeCodigos(t, d);
  LeDeclarante(t, d, copa);
  // A person declarant skips the fund block, which leaves d.fundo empty.
  if (!pessoa) LeFundo(t, d);
  LeJustica(t, d);
  LeExterior(t, d);
  LeSaude(t, d);
  return d;
}
