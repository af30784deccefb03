/*
 * Reads the open declaration's statement sections as forward cursors on one transaction:
 * accumulated-income blocks, remittances with their payments, and health-plan holders with their
 * dependants. Each section's query opens on its first Proximo call, and each call fills in the
 * current row and moves on. Payments and dependants are child cursors, opened with their parents
 * and sorted in the parents' order. They are read merge-style, so the caller asks for each
 * parent's children in turn, in the order the parents came. Reinicia drops every cursor, so the
 * next walk starts again from the first row.
 */
#include "relatorios/LeituraDeclaracaoCompleta.h"

#include "nucleo/colecoes/ColunasMeses.h"
#include "plataforma/bd/Consulta.h"
#include "relatorios/SomasRelatorio.h"
#include "relatorios/ValorColuna.h"

namespace {

// The field named by the column, read as text.
QString Coluna(const bd::Consulta& c, const char* nome) { return c.campo(QString::fromLatin1(nome)).texto(); }

// Each section read once, in its order, by one statement.
const QString kSqlRra = [] {
  // One column per series and month is appended after the fixed columns through %1; ProximoRra
  // reads them back by name, so their place in the select does not matter.
  QString colunas;
  // The RRA rows have no thirteenth month.
  for (const char* serie : SomasRelatorio::kSeriesRra)
    for (int m = 0; m < 12; ++m) colunas += QStringLiteral(", R.") + ColunaMes(QString::fromLatin1(serie), m);
  // The NULLS FIRST keys and the final RRA_ITEM_ID give each row a fixed place. Blocks that share
  // type, process, lawyer, beneficiary and nature come out together and in a stable order.
  return QStringLiteral(
             "SELECT R.IN_TIPO_RRA, R.RRA_PROCESSO, R.IN_PF_PJ_ADVOGADO, R.NR_ADVOGADO, ADV.NM_NM_EMPR AS NM_ADVOGADO,\n"
             "       R.IN_PF_PJ, R.NR_PF_PJ, BENEF.NM_NM_EMPR, R.NATUREZA, R.DATA_LAUDO, R.IN_MOLESTIA%1\n"
             "FROM RRA_ITEM R\n"
             "LEFT JOIN BENEFICIARIOS ADV ON ADV.IN_PF_PJ = R.IN_PF_PJ_ADVOGADO AND ADV.NR_PF_PJ = R.NR_ADVOGADO\n"
             "LEFT JOIN BENEFICIARIOS BENEF ON BENEF.IN_PF_PJ = R.IN_PF_PJ AND BENEF.NR_PF_PJ = R.NR_PF_PJ\n"
             "ORDER BY R.IN_TIPO_RRA, R.RRA_PROCESSO NULLS FIRST, R.IN_PF_PJ_ADVOGADO NULLS FIRST, R.NR_ADVOGADO NULLS "
             "FIRST,\n"
             "         R.NR_PF_PJ NULLS FIRST, R.NATUREZA NULLS FIRST, R.RRA_ITEM_ID")
      .arg(colunas);
}();
// Sorted by TREM_ID, as kSqlPagamentos is, which is what lets ProximoPagamento walk both cursors
// together.
const QString kSqlRemessas = QStringLiteral(
    "SELECT R.TREM_ID, R.TREM_NIF, R.TREM_CD_PAIS, R.TREM_IN_TIPO_BENEFICIARIO, R.TREM_IN_BENEF_DISPENSA_NIF,\n"
    "       R.TREM_IN_PAIS_DISPENSA_NIF, R.TREM_NI, R.TREM_NOME, R.TREM_CD_REL_FONTE_BENEFICIARIO, P.TPAI_NOME\n"
    "FROM TB_REMESSA R LEFT JOIN TB_PAIS P ON P.TPAI_CD = R.TREM_CD_PAIS\n"
    "ORDER BY R.TREM_ID");
// A payment whose code has no description still prints.
const QString kSqlPagamentos = QStringLiteral(
    "SELECT V.TREM_ID, V.TVRE_DATA, V.TVRE_CD_RETENCAO, V.TVRE_CD_TIPO_RENDIMENTO, V.TVRE_CD_FORMA_TRIBUTACAO,\n"
    "       V.TVRE_VL_RENDIMENTO_PAGO, V.TVRE_VL_IRRF, F.TFOT_DESCRICAO, C.TCRR_DESCRICAO, T.TTIR_DESCRICAO\n"
    "FROM TB_VALOR_REMESSA V\n"
    "LEFT JOIN TB_CD_RETENCAO_REMESSA C ON C.TCRR_CD_RETENCAO = V.TVRE_CD_RETENCAO\n"
    "LEFT JOIN TB_TIPO_RENDIMENTO T ON T.TTIR_CD_TIPO_RENDIMENTO = V.TVRE_CD_TIPO_RENDIMENTO\n"
    "LEFT JOIN TB_FORMA_TRIBUTACAO F ON F.TFOT_CD_FORMA_TRIBUTACAO = V.TVRE_CD_FORMA_TRIBUTACAO\n"
    "ORDER BY V.TREM_ID, V.TVRE_DATA, V.TVRE_VL_RENDIMENTO_PAGO, V.TVRE_VL_IRRF, V.TVRE_CD_FORMA_TRIBUTACAO, "
    "V.TVRE_ID");
// Operators by CNPJ, each with its holders by number (an operator without holders in one row);
// the dependants in the same order of operators and holders.
const QString kOrdemPlanos = QStringLiteral("O.TPO_NR_PF_PJ, O.TPO_ID, T.TPT_NR_PF_PJ, T.TPT_ID");
const QString kSqlTitulares = QStringLiteral(
    "SELECT O.TPO_ID, O.TPO_NR_PF_PJ, O.TPO_REGISTRO_ANS, BO.NM_NM_EMPR AS NM_OPERADORA,\n"
    "       T.TPT_ID, T.TPT_NR_PF_PJ, BT.NM_NM_EMPR AS NM_TITULAR, T.TPT_VL_PAGO\n"
    "FROM TB_PS_OPERADORA O\n"
    "LEFT JOIN BENEFICIARIOS BO ON BO.IN_PF_PJ = O.TPO_IN_PF_PJ AND BO.NR_PF_PJ = O.TPO_NR_PF_PJ\n"
    "LEFT JOIN TB_PS_TITULAR T ON T.TPT_TPO_ID = O.TPO_ID\n"
    "LEFT JOIN BENEFICIARIOS BT ON BT.IN_PF_PJ = T.TPT_IN_PF_PJ AND BT.NR_PF_PJ = T.TPT_NR_PF_PJ\n"
    "ORDER BY ") + kOrdemPlanos;
const QString kSqlDependentes = QStringLiteral(
    "SELECT T.TPT_ID, D.TPD_NR_PF_PJ, COALESCE(BD.NM_NM_EMPR, D.TPD_NOME) AS NOME, D.TPD_DT_NASC, "
    "R.TPRD_DESCRICAO,\n"
    "       D.TPD_VL_PAGO\n"
    "FROM TB_PS_DEPENDENTE D\n"
    "JOIN TB_PS_TITULAR T ON T.TPT_ID = D.TPD_TPT_ID\n"
    "JOIN TB_PS_OPERADORA O ON O.TPO_ID = T.TPT_TPO_ID\n"
    "LEFT JOIN BENEFICIARIOS BD ON BD.IN_PF_PJ = D.TPD_IN_PF_PJ AND BD.NR_PF_PJ = D.TPD_NR_PF_PJ\n"
    "LEFT JOIN TB_PS_REL_DEPENDENCIA R ON R.TPRD_CD = D.TPD_TPRD_CD\n"
    "ORDER BY ") + kOrdemPlanos + QStringLiteral(", D.TPD_NR_PF_PJ, D.TPD_ID");

// Builds the query on the transaction and opens it, ready for eof and campo reads.
std::unique_ptr<bd::Consulta> Abre(bd::Transacao& t, const QString& sql) {
  auto c = std::make_unique<bd::Consulta>(t, sql);
  c->abre();
  return c;
}

}  // namespace

LeituraDeclaracaoCompleta::LeituraDeclaracaoCompleta(bd::Transacao& t) : m_t(t) {}

LeituraDeclaracaoCompleta::~LeituraDeclaracaoCompleta() = default;

// 1 when there is anything to print: a TOLV_ITENS row with E_FONTE_DK = 1, a FONTES row with
// FONTE_DK above 1, or any accumulated-income block, remittance or health-plan operator.
// RDB$DATABASE holds a single row, so the query yields one value.
bool LeituraDeclaracaoCompleta::TemDados() {
  bd::Consulta c(m_t, QStringLiteral("SELECT IIF(EXISTS(SELECT 1 FROM TOLV_ITENS WHERE E_FONTE_DK = 1)\n"
                                     "        OR EXISTS(SELECT 1 FROM FONTES WHERE FONTE_DK > 1)\n"
                                     "        OR EXISTS(SELECT 1 FROM RRA_ITEM) OR EXISTS(SELECT 1 FROM TB_REMESSA)\n"
                                     "        OR EXISTS(SELECT 1 FROM TB_PS_OPERADORA), 1, 0) FROM RDB$DATABASE"));
  c.abre();
  return c.campo(1).inteiro() != 0;
}

// After this, ProximoPagamento and ProximoDependente return false until ProximaRemessa or
// ProximoTitular reopens the parent and its child cursor together.
void LeituraDeclaracaoCompleta::Reinicia() {
  m_rra.reset();
  m_remessas.reset();
  m_pagamentos.reset();
  m_titulares.reset();
  m_dependentes.reset();
}

bool LeituraDeclaracaoCompleta::ProximoRra(Rra& rra) {
  if (!m_rra) m_rra = Abre(m_t, kSqlRra);
  bd::Consulta& r = *m_rra;
  if (r.eof()) return false;
  rra.tipo = Coluna(r, "IN_TIPO_RRA");
  rra.processo = Coluna(r, "RRA_PROCESSO");
  rra.nrAdvogado = Coluna(r, "NR_ADVOGADO");
  rra.nmAdvogado = Coluna(r, "NM_ADVOGADO");
  rra.nrPfPj = Coluna(r, "NR_PF_PJ");
  rra.nome = Coluna(r, "NM_NM_EMPR");
  rra.natureza = Coluna(r, "NATUREZA");
  // Reads month by month the first seven series of kSeriesRra through ValorColuna; meses is
  // indexed [month][series].
  for (size_t m = 0; m < 12; ++m)
    for (size_t s = 0; s < 7; ++s)
      rra.meses[m][s] = ValorColuna(r.campo(ColunaMes(QString::fromLatin1(SomasRelatorio::kSeriesRra[s]), int(m))));
  r.proximo();
  return true;
}

bool LeituraDeclaracaoCompleta::ProximaRemessa(Remessa& remessa) {
  if (!m_remessas) {
    m_remessas = Abre(m_t, kSqlRemessas);
    m_pagamentos = Abre(m_t, kSqlPagamentos);
  }
  bd::Consulta& r = *m_remessas;
  if (r.eof()) return false;
  // The fields follow the order of Remessa's members.
  remessa = {r.campo(QStringLiteral("TREM_ID")).inteiro(),
             Coluna(r, "TREM_IN_TIPO_BENEFICIARIO"),
             Coluna(r, "TREM_NOME"),
             Coluna(r, "TREM_NI"),
             Coluna(r, "TPAI_NOME"),
             Coluna(r, "TREM_NIF"),
             Coluna(r, "TREM_IN_BENEF_DISPENSA_NIF"),
             Coluna(r, "TREM_IN_PAIS_DISPENSA_NIF"),
             Coluna(r, "TREM_CD_REL_FONTE_BENEFICIARIO")};
  r.proximo();
  return true;
}

// First skips the payments of lower TREM_IDs, which the caller has passed over, then returns rows
// while they belong to `remessa`. Example: with payments for 3, 3, 5, asking for 4 skips both 3s
// and returns false, leaving 5 for the call with 5. Asking for an id below the current row returns
// false without moving, so remittances must be asked in ascending order, as ProximaRemessa gives
// them.
bool LeituraDeclaracaoCompleta::ProximoPagamento(int remessa, Pagamento& pagamento) {
  if (!m_pagamentos) return false;
  bd::Consulta& p = *m_pagamentos;
  while (!p.eof() && p.campo(1).inteiro() < remessa) p.proximo();
  if (p.eof() || p.campo(1).inteiro() != remessa) return false;
  // Fields are 1-based in select order. Each code (3, 4, 5) is followed by its description (9, 10,
  // 8), and a null date becomes an invalid QDate.
  pagamento = {p.campo(2).nulo() ? QDate() : p.campo(2).data(),
               p.campo(3).texto(),
               p.campo(9).texto(),
               p.campo(4).texto(),
               p.campo(10).texto(),
               p.campo(5).texto(),
               p.campo(8).texto(),
               ValorColuna(p.campo(6)),
               ValorColuna(p.campo(7))};
  p.proximo();
  return true;
}

// One row per holder, or a single row with no holder for an operator that has none (left join).
bool LeituraDeclaracaoCompleta::ProximoTitular(Titular& titular) {
  if (!m_titulares) {
    m_titulares = Abre(m_t, kSqlTitulares);
    m_dependentes = Abre(m_t, kSqlDependentes);
  }
  bd::Consulta& t = *m_titulares;
  if (t.eof()) return false;
  titular.operadora = t.campo(1).inteiro();
  titular.cnpjOperadora = t.campo(2).texto();
  titular.ans = t.campo(3).texto();
  titular.nomeOperadora = t.campo(4).texto();
  // A null TPT_ID marks that operator-only row, whose id is then 0.
  titular.temTitular = !t.campo(5).nulo();
  titular.id = titular.temTitular ? t.campo(5).inteiro() : 0;
  titular.cpf = t.campo(6).texto();
  titular.nome = t.campo(7).texto();
  titular.valor = ValorColuna(t.campo(8));
  t.proximo();
  return true;
}

// There is no skipping here: the current dependant must belong to `titular`. Each holder's
// dependants must be drained, in the holders' order, before the next holder's are asked for;
// otherwise later holders get none.
bool LeituraDeclaracaoCompleta::ProximoDependente(int titular, Dependente& dependente) {
  if (!m_dependentes || m_dependentes->eof()) return false;
  const bd::Consulta& d = *m_dependentes;
  if (d.campo(1).inteiro() != titular) return false;
  // Number, name (the registered beneficiary's name, else the name stored with the dependant),
  // birth date, relationship description and value paid.
  dependente = {d.campo(2).texto(), d.campo(3).texto(), d.campo(4).texto(), d.campo(5).texto(), ValorColuna(d.campo(6))};
  m_dependentes->proximo();
  return true;
}
