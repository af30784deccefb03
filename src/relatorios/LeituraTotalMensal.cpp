/*
 * Builds the statements of the monthly report by code and reads them. LeTabelas loads the side
 * tables (exempt income, payments abroad, accumulated income by kind, summaries) whole into
 * vectors sorted by key, and Busca searches them by binary search. Proxima streams the code rows
 * from one statement and moves two more cursors, the judicial sums and the process lawyers,
 * forward beside them. That merge only works while all three come in the same key order, which is
 * why text is compared here by the database's byte order rather than by QString's. Reinicia drops
 * the cursors, so the next Proxima reopens all three, while the side tables stay loaded.
 */
#include "relatorios/LeituraTotalMensal.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

#include "nucleo/colecoes/ColunasMeses.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/sistema/Cp1252.h"
#include "relatorios/SomasRelatorio.h"
#include "relatorios/ValorColuna.h"

using Meses = LeituraTotalMensal::Meses;

namespace {

// The order of each list is the order of the summed columns in its statement, and so of the series
// arrays filled from it: LinhaCodigo from the first list, LinhaJudicial from the second,
// LinhaIsenta from the third.
const char* const kSeriesRelatorio[8] = {"VL_RENDIME",    "VL_DEDUCAO",    "VL_RETIDO",    "VL_DEDUCAO_PO",
                                         "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_MOLESTIA"};
const char* const kSeriesJudiciais[10] = {"VL_RENDIME",    "VL_DEDUCAO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP",
                                          "VL_DEDUCAO_PA", "VL_RETIDO",  "VL_DEPOSITO",   "VL_ANOATUAL",   "VL_ANOANTERIOR"};
const char* const kSeriesIsentas[6] = {"VL_RIP65", "VL_DAC", "VL_PDV", "VL_AP", "VL_BOLSA", "VL_COPA"};

// The sums of a series' months, each rounded to the cent as the report prints it.
QString Somas(const char* prefixo, const char* serie, int meses, int casas) {
  QStringList r;
  for (int m = 0; m < meses; ++m) {
    const QString coluna = ColunaMes(QString::fromLatin1(serie), m);
    // For prefix "I.", series VL_RETIDO and 13 months, this adds one summed item per month, cast
    // to the given decimals and aliased by the month column's own name. The two-string arg fills
    // %1 and both %2, and the next arg then takes %3.
    r << QStringLiteral("CAST(SUM(%1%2) AS NUMERIC(18,%3)) AS %2").arg(QString::fromLatin1(prefixo), coluna).arg(casas);
  }
  return r.join(QStringLiteral(", "));
}

// Reads `meses` consecutive fields starting at `coluna` and leaves `coluna` just past them, so
// successive calls walk a row's series in the statement's column order.
void LeMeses(const bd::Consulta& c, int& coluna, Meses& destino, int meses) {
  for (int m = 0; m < meses; ++m) destino[size_t(m)] = ValorColuna(c.campo(coluna++));
}

// Where a character stands in the database's order of its text (WIN1252, byte by byte); one the
// page lacks after every byte.
int ByteNoBanco(QChar c) {
  // For example, the euro sign is a single byte in WIN1252 and sorts here before 'é', although its
  // UTF-16 code is higher.
  return Cp1252::representavel(c) ? static_cast<unsigned char>(Cp1252::paraByte(c)) : 0x100 + c.unicode();
}

// Two texts as the database orders them: by byte, the shorter padded with spaces.
int ComparaNoBanco(const QString& a, const QString& b) {
  const qsizetype n = std::max(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    // Example: "12" and "12 " compare equal, because the missing third character counts as a
    // space; "12" against "12A" gives -1, because a space (32) is below 'A' (65).
    const int x = i < a.size() ? ByteNoBanco(a[i]) : ' ';
    const int y = i < b.size() ? ByteNoBanco(b[i]) : ' ';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Binary search over a vector that must be sorted ascending by chaveDe under K's operator<.
// lower_bound finds the first element not below chave, and that element is a match only if chave
// is not below it either; otherwise the result is null.
template <class V, class K, class Chave>
const typename V::value_type* Busca(const V& vetor, const K& chave, Chave chaveDe) {
  auto it = std::lower_bound(vetor.begin(), vetor.end(), chave,
                             [&](const typename V::value_type& a, const K& k) { return chaveDe(a) < k; });
  return it != vetor.end() && !(chave < chaveDe(*it)) ? &*it : nullptr;
}

}  // namespace

LeituraTotalMensal::LeituraTotalMensal(bd::Transacao& leitura, const QString& ano) : m_leitura(leitura), m_ano(ano) {}

LeituraTotalMensal::~LeituraTotalMensal() = default;

// Adds indexes 0 to 11 with the checked sum and leaves index 12, the thirteenth, out.
Valor LeituraTotalMensal::Total(const Meses& meses) {
  Valor t;
  for (int m = 0; m < 12; ++m) t = Valor::somaVerificada(t, meses[size_t(m)]);
  return t;
}

// Five branches are joined by UNION, each with the same columns: TIPO, code, PF/PJ flag, number,
// name, then the 8 series by month. Branches 0 to 2 sum TOLV_ITENS by code and source, keeping
// only codes whose CODRET annex for year ANO equals the branch's TIPO. Branches 3 and 4 put fixed
// labels and zero series over RRA_ITEM and TB_VALOR_REMESSA. Because UNION drops duplicate rows,
// branch 3 gives a single row with code 1889 however many RRA items there are, and branch 4 gives
// one row per distinct code.
QString LeituraTotalMensal::SqlRelatorio() {
  QStringList somas, constantes;
  for (const char* serie : kSeriesRelatorio) {
    somas << Somas("I.", serie, 13, 2);
    // The constant branches take these zero columns in the place of the sums, series by series, so
    // their columns line up with the summed branches.
    for (const char* mes : kSufixosMeses)
      constantes << QStringLiteral("CAST(0 AS NUMERIC(18,2)) AS %1_%2").arg(QLatin1StringView(serie), QLatin1StringView(mes));
  }
  const QString linhas = QStringLiteral(
                             "SELECT CAST(%1 AS INTEGER) AS TIPO, CAST(I.TRIB_TRIBU AS VARCHAR(4)) AS TRIB_TRIBU, "
                             "CAST(C.PF_PJ_AMBOS AS VARCHAR(1)) AS PF_PJ_AMBOS, CAST(F.NR_PF_PJ AS VARCHAR(20)) AS CPFCNPJ, "
                             "CAST(F.NM_NM_EMPR AS VARCHAR(150)) AS NOME, ") +
                         somas.join(QStringLiteral(", ")) +
                         QStringLiteral(
                             " FROM TOLV_ITENS I INNER JOIN FONTES F ON I.E_FONTE_DK = F.FONTE_DK"
                             " INNER JOIN CODRET C ON I.TRIB_TRIBU = C.COD_RETENCAO"
                             " WHERE %2 AND C.ANEXO = '%3' AND C.ANO = :ANO"
                             " GROUP BY I.TRIB_TRIBU, C.PF_PJ_AMBOS, F.NR_PF_PJ, F.NM_NM_EMPR");
  const QString zeros = constantes.join(QStringLiteral(", "));
  QStringList ramos;
  // Each branch's arg chain fills %1 with TIPO, %2 with the source filter and %3 with the CODRET
  // annex, which is the same number as TIPO.
  ramos << linhas.arg(0).arg(QStringLiteral("F.FONTE_DK = 1")).arg(0)
        << linhas.arg(1).arg(QStringLiteral("F.FONTE_DK > 1 AND F.IN_TIPO = 0")).arg(1)
        << linhas.arg(2).arg(QStringLiteral("F.FONTE_DK > 1 AND F.IN_TIPO = 1")).arg(2)
        << QStringLiteral("SELECT CAST(3 AS INTEGER), CAST('1889' AS VARCHAR(4)), CAST('F' AS VARCHAR(1)), "
                          "CAST('RRA' AS VARCHAR(20)), CAST('RRA' AS VARCHAR(150)), ") +
               zeros + QStringLiteral(" FROM RRA_ITEM")
        << QStringLiteral("SELECT CAST(4 AS INTEGER), CAST(V.TVRE_CD_RETENCAO AS VARCHAR(4)), CAST('J' AS VARCHAR(1)), "
                          "CAST('REMESSA' AS VARCHAR(20)), CAST('REMESSA' AS VARCHAR(150)), ") +
               zeros + QStringLiteral(" FROM TB_VALOR_REMESSA V");
  // Sorted by kind, then source number, then code; the judicial and lawyer cursors that Proxima
  // merges must follow this same order.
  return ramos.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 4, 2");
}

// Uses the same three source splits as SqlRelatorio, summing JUDICIAIS by code and source number
// without any CODRET filter. ORDER BY 1, 3, 2 (kind, number, code) is the report rows' key order,
// so Proxima can merge the two streams.
QString LeituraTotalMensal::SqlJudiciais() {
  QStringList somas;
  for (const char* serie : kSeriesJudiciais) somas << Somas("J.", serie, 13, 2);
  const QString ramo = QStringLiteral("SELECT CAST(%1 AS INTEGER) AS TIPO, I.TRIB_TRIBU, F.NR_PF_PJ, ") +
                       somas.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM JUDICIAIS J INNER JOIN TOLV_ITENS I ON I.TOLV_ITEM_DK = J.E_TOLV_ITEM_DK"
                                      " INNER JOIN FONTES F ON F.FONTE_DK = I.E_FONTE_DK WHERE %2"
                                      " GROUP BY I.TRIB_TRIBU, F.NR_PF_PJ");
  return QStringList{ramo.arg(0).arg(QStringLiteral("I.E_FONTE_DK = 1")),
                     ramo.arg(1).arg(QStringLiteral("I.E_FONTE_DK <> 1 AND F.IN_TIPO = 0")),
                     ramo.arg(2).arg(QStringLiteral("I.E_FONTE_DK <> 1 AND F.IN_TIPO = 1"))}
             .join(QStringLiteral(" UNION ")) +
         QStringLiteral(" ORDER BY 1, 3, 2");
}

// Gives one row per code over every source: six series by month, then three yearly sums only.
// Sorted by code for Busca.
QString LeituraTotalMensal::SqlIsentos() {
  QStringList somas;
  for (const char* serie : kSeriesIsentas) somas << Somas("S.", serie, 13, 2);
  return QStringLiteral("SELECT I.TRIB_TRIBU, ") + somas.join(QStringLiteral(", ")) +
         QStringLiteral(", CAST(SUM(S.VL_ANUAL_OUTRO) AS NUMERIC(18,2)) AS VL_ANUAL_OUTRO,"
                        " CAST(SUM(S.VL_ANUAL_LUCDIV) AS NUMERIC(18,2)) AS VL_ANUAL_LUCDIV,"
                        " CAST(SUM(S.VL_ANUAL_TITSOC) AS NUMERIC(18,2)) AS VL_ANUAL_TITSOC"
                        " FROM ISENTOS S INNER JOIN TOLV_ITENS I ON I.TOLV_ITEM_DK = S.E_TOLV_ITEM_DK"
                        " GROUP BY I.TRIB_TRIBU ORDER BY I.TRIB_TRIBU");
}

// Each series has 12 months, with no thirteenth, and there is one row per RRA kind.
QString LeituraTotalMensal::SqlRra() {
  QStringList somas;
  for (const char* serie : SomasRelatorio::kSeriesRra) somas << Somas("R.", serie, 12, 2);
  return QStringLiteral("SELECT R.IN_TIPO_RRA, ") + somas.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM RRA_ITEM R GROUP BY R.IN_TIPO_RRA ORDER BY R.IN_TIPO_RRA");
}

// Each table comes from its own statement ordered by its key, so the vectors are filled already
// sorted for Busca.
void LeituraTotalMensal::LeTabelas() {
  const QString& ano = m_ano;
  {
    bd::Consulta c(m_leitura, SqlIsentos());
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaIsenta l;
      l.codigo = c.campo(1).texto();
      // Fields are numbered from 1: field 1 is the code, and the series start at field 2, 13
      // fields each.
      int coluna = 2;
      for (Meses& s : l.series) LeMeses(c, coluna, s, 13);
      // After the six series, `coluna` points at the three yearly sums, which are read in the
      // statement's order.
      l.outro = ValorColuna(c.campo(coluna++));
      l.lucrosDividendos = ValorColuna(c.campo(coluna++));
      l.titularSocio = ValorColuna(c.campo(coluna++));
      m_isentos.push_back(std::move(l));
    }
  }
  {
    // First come the distinct codes abroad with one description each (MAX picks one when several
    // differ), sorted by code.
    bd::Consulta c(m_leitura, QStringLiteral("SELECT V.TVRE_CD_RETENCAO, MAX(T.TCRR_DESCRICAO) FROM TB_VALOR_REMESSA V"
                                             " INNER JOIN TB_CD_RETENCAO_REMESSA T ON T.TCRR_CD_RETENCAO = V.TVRE_CD_RETENCAO"
                                             " GROUP BY V.TVRE_CD_RETENCAO ORDER BY V.TVRE_CD_RETENCAO"));
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaExterior l;
      l.codigo = c.campo(1).texto();
      l.descricao = c.campo(2).texto();
      m_exterior.push_back(std::move(l));
    }
    // Next come the payments summed by code and month; each row is added into its code's line,
    // found by binary search.
    bd::Consulta p(m_leitura, QStringLiteral("SELECT V.TVRE_CD_RETENCAO, EXTRACT(MONTH FROM V.TVRE_DATA), "
                                             "SUM(V.TVRE_VL_RENDIMENTO_PAGO), SUM(V.TVRE_VL_IRRF) FROM TB_VALOR_REMESSA V"
                                             " GROUP BY 1, 2 ORDER BY 1, 2"));
    for (p.abre(); !p.eof(); p.proximo()) {
      // Busca returns a const pointer; the element it points to belongs to this object's own
      // non-const vector.
      auto* l = const_cast<LinhaExterior*>(
          Busca(m_exterior, p.campo(1).texto(), [](const LinhaExterior& e) -> const QString& { return e.codigo; }));
      if (!l) continue;
      // A null date gives month 0, which the range check below keeps out of the months.
      const int mes = p.campo(2).nulo() ? 0 : p.campo(2).inteiro();
      const Valor pago = ValorColuna(p.campo(3));
      const Valor imposto = ValorColuna(p.campo(4));
      if (mes >= 1 && mes <= 12) {
        l->rendimento[size_t(mes - 1)] = Valor::somaVerificada(l->rendimento[size_t(mes - 1)], pago);
        l->imposto[size_t(mes - 1)] = Valor::somaVerificada(l->imposto[size_t(mes - 1)], imposto);
      }
      // A payment with no date still counts its tax in the total.
      l->totalImposto = Valor::somaVerificada(l->totalImposto, imposto);
    }
    // The income total is only the sum of the months, so undated income is left out of it, unlike
    // the tax total.
    for (LinhaExterior& l : m_exterior) l.totalRendimento = Total(l.rendimento);
  }
  {
    bd::Consulta c(m_leitura, SqlRra());
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaRra l;
      l.tipo = c.campo(1).texto();
      int coluna = 2;
      // Seven series of 12 columns each, matching SqlRra's month count.
      for (Meses& s : l.series) LeMeses(c, coluna, s, 12);
      m_rra.push_back(std::move(l));
    }
  }
  {
    // A code can have one row per annex. The statement sorts by code and then annex, and only the
    // first row of each trimmed code is kept, so Resumo gives the summary of the lowest annex.
    bd::Consulta c(m_leitura, QStringLiteral("SELECT COD_RETENCAO, RESUMO FROM CODRET WHERE ANO = :ANO"
                                             " ORDER BY COD_RETENCAO, ANEXO"));
    c.param(QStringLiteral("ANO"), ano);
    for (c.abre(); !c.eof(); c.proximo()) {
      const QString codigo = c.campo(1).texto().trimmed();
      if (m_resumos.empty() || m_resumos.back().first != codigo) m_resumos.emplace_back(codigo, c.campo(2).texto());
    }
  }
}

// The side tables stay loaded; with m_linhas null, the next Proxima opens the rows again and
// primes both side cursors afresh.
void LeituraTotalMensal::Reinicia() {
  m_linhas.reset();
  m_judiciais.reset();
  m_advogados.reset();
  m_judicial = {};
  m_advogado = {};
  m_judicialLido = m_advogadoLido = false;
  m_temJudicial = m_temAdvogado = false;
}

// The first call opens the rows' statement with ANO and reads the first row of each side cursor;
// later calls only advance the rows. Each side cursor then moves forward while its current row
// sorts before the new report row, and it matches when the two are equal. Because all are ordered
// alike, each side row is read once over the whole walk.
bool LeituraTotalMensal::Proxima(LinhaCodigo& linha) {
  if (!m_linhas) {
    m_linhas = std::make_unique<bd::Consulta>(m_leitura, SqlRelatorio());
    m_linhas->param(QStringLiteral("ANO"), m_ano);
    m_linhas->abre();
    m_judiciais = std::make_unique<bd::Consulta>(m_leitura, SqlJudiciais());
    m_judiciais->abre();
    m_judicialLido = m_advogadoLido = false;
    LeJudicial();
    m_advogados = std::make_unique<bd::Consulta>(
        m_leitura, QStringLiteral("SELECT NR_PF_PJ, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO FROM FONTES"
                                  " WHERE FONTE_DK > 1 AND IN_TIPO = 1 ORDER BY NR_PF_PJ, FONTE_DK"));
    m_advogados->abre();
    LeAdvogado();
  } else {
    m_linhas->proximo();
  }
  // Cleared before the end check, so that once the rows run out, neither accessor reports a row.
  m_temJudicial = m_temAdvogado = false;
  if (m_linhas->eof()) return false;
  const bd::Consulta& c = *m_linhas;
  LinhaCodigo l;
  // Fields 1 to 5 are the key and names; the eight series start at field 6.
  l.tipo = c.campo(1).inteiro();
  l.codigo = c.campo(2).texto();
  l.pfPjAmbos = c.campo(3).texto();
  l.numero = c.campo(4).texto();
  l.nome = c.campo(5).texto();
  int coluna = 6;
  for (Meses& s : l.series) LeMeses(c, coluna, s, 13);
  linha = std::move(l);
  // Both statements come in the rows' order: each moves on to the row just read.
  const auto judicial = [this, &linha] {
    // Kinds compare as numbers, then number and code compare by the database's text order,
    // matching SqlJudiciais's ORDER BY.
    if (m_judicial.tipo != linha.tipo) return m_judicial.tipo < linha.tipo ? -1 : 1;
    const int porNumero = ComparaNoBanco(m_judicial.numero, linha.numero);
    return porNumero != 0 ? porNumero : ComparaNoBanco(m_judicial.codigo, linha.codigo);
  };
  while (m_judicialLido && judicial() < 0) LeJudicial();
  m_temJudicial = m_judicialLido && judicial() == 0;
  // Lawyers are looked up only for process rows (kind 2). Their statement is ordered by number and
  // then by FONTE_DK, so when one number has several sources, the first one's lawyer is the one
  // compared.
  if (linha.tipo == 2) {
    while (m_advogadoLido && ComparaNoBanco(m_advogado.processo, linha.numero) < 0) LeAdvogado();
    m_temAdvogado = m_advogadoLido && ComparaNoBanco(m_advogado.processo, linha.numero) == 0;
  }
  return true;
}

// Right after opening, m_judicialLido is false, so the current row is read without advancing;
// later calls advance first. At the end the flag turns false and the old row no longer matches.
void LeituraTotalMensal::LeJudicial() {
  if (m_judicialLido) m_judiciais->proximo();
  m_judicialLido = !m_judiciais->eof();
  if (!m_judicialLido) return;
  const bd::Consulta& c = *m_judiciais;
  LinhaJudicial l;
  l.tipo = c.campo(1).inteiro();
  l.codigo = c.campo(2).texto();
  l.numero = c.campo(3).texto();
  int coluna = 4;
  for (Meses& s : l.series) LeMeses(c, coluna, s, 13);
  m_judicial = std::move(l);
}

void LeituraTotalMensal::LeAdvogado() {
  if (m_advogadoLido) m_advogados->proximo();
  m_advogadoLido = !m_advogados->eof();
  if (!m_advogadoLido) return;
  const bd::Consulta& c = *m_advogados;
  // Fields in order are the process number and the lawyer's kind, number and name, filling
  // Advogado's members in declaration order.
  m_advogado = {c.campo(1).texto(), c.campo(2).texto(), c.campo(3).texto(), c.campo(4).texto()};
}

const LeituraTotalMensal::Advogado* LeituraTotalMensal::AdvogadoDaLinha() const {
  return m_temAdvogado ? &m_advogado : nullptr;
}

// Binary search over m_resumos, which is in the order of CODRET's codes as the database sorts
// them.
QString LeituraTotalMensal::Resumo(const QString& codigo) const {
  const auto* r = Busca(m_resumos, codigo, [](const std::pair<QString, QString>& p) -> const QString& { return p.first; });
  return r ? r->second : QString();
}

const LeituraTotalMensal::LinhaJudicial* LeituraTotalMensal::JudicialDaLinha() const {
  return m_temJudicial ? &m_judicial : nullptr;
}

const LeituraTotalMensal::LinhaIsenta* LeituraTotalMensal::Isenta(const QString& codigo) const {
  return Busca(m_isentos, codigo, [](const LinhaIsenta& i) -> const QString& { return i.codigo; });
}

const LeituraTotalMensal::LinhaExterior* LeituraTotalMensal::Exterior(const QString& codigo) const {
  return Busca(m_exterior, codigo, [](const LinhaExterior& e) -> const QString& { return e.codigo; });
}

