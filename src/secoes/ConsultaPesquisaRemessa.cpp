/*
 * Lists payments-abroad beneficiaries a page at a time from one cursor, inside a read-only
 * transaction created with the object. MontaFiltro turns the criteria into a condition with named
 * parameters. Executa appends that condition to the fixed SELECT and opens the cursor. Le turns
 * each row into display fields and advances, and Confirma closes the cursor and commits. Until
 * Executa runs, m_terminada is true, so Le reads nothing.
 */
#include "secoes/ConsultaPesquisaRemessa.h"

#include <QStringList>

#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/ConversaoRemessa.h"

namespace {

// Ends with WHERE so the filter's condition can follow it directly; Le reads the six columns as
// fields 1 to 6 in this order.
const QString kSelect = QStringLiteral(
    "SELECT R.TREM_ID, R.TREM_IN_TIPO_BENEFICIARIO, R.TREM_NIF, R.TREM_NI, R.TREM_NOME, P.TPAI_NOME\n"
    "FROM TB_REMESSA R\n"
    "JOIN TB_PAIS P ON P.TPAI_CD = R.TREM_CD_PAIS\n"
    "WHERE ");

// A stored number with its check digits, formatted; a whole or odd one as it is.
QString NiExibido(const QString& armazenado) {
  // A 9- or 12-digit text is a CPF or CNPJ base stored without check digits, so the digits are
  // computed and appended before formatting; any other length is formatted as it stands.
  const QString ni = armazenado.trimmed();
  if (ni.size() == 9 || ni.size() == 12) return TNiContribuinte::FormataNi(ni + TNiContribuinte::CalculaDVNi(ni));
  return TNiContribuinte::FormataNi(ni);
}

}  // namespace

ConsultaPesquisaRemessa::ConsultaPesquisaRemessa(bd::Conexao& conexao)
    : m_transacao(std::make_unique<bd::Transacao>(conexao, bd::OpcoesTransacao::somenteLeitura())) {}

// The cursor goes before the transaction, declared ahead of it, which rolls back.
ConsultaPesquisaRemessa::~ConsultaPesquisaRemessa() = default;

FiltroPesquisaRemessa ConsultaPesquisaRemessa::MontaFiltro(const CriteriosPesquisaRemessa& c) {
  FiltroPesquisaRemessa f;
  QStringList termos;
  if (!c.tipoBeneficiario.isEmpty()) {
    termos << QStringLiteral("R.TREM_IN_TIPO_BENEFICIARIO = :TIPO");
    f.parametros.append({QStringLiteral("TIPO"), c.tipoBeneficiario});
  }
  if (c.pais) {
    termos << QStringLiteral("R.TREM_CD_PAIS = :PAIS");
    f.parametros.append({QStringLiteral("PAIS"), *c.pais});
  }
  if (!c.nif.isEmpty()) {
    termos << QStringLiteral("R.TREM_NIF STARTING WITH :NIF");
    f.parametros.append({QStringLiteral("NIF"), c.nif});
  }
  // Only digits are compared, so a number typed with separators still matches the stored digits.
  const QString ni = ConversaoRemessa::SoDigitos(c.ni);
  if (!ni.isEmpty()) {
    QStringList formas{QStringLiteral("R.TREM_NI STARTING WITH :NI")};
    f.parametros.append({QStringLiteral("NI"), ni});
    // A base of a CPF (9) or of a CNPJ (12) that the typed digits continue with its check digits.
    for (const int tamanho : {9, 12}) {
      // Example: 11 typed CPF digits skip length 12 and try only the base made of their first 9
      // digits. A row stored as that base matches when the base followed by its computed check
      // digits starts with the typed 11. Typed digits no longer than a base need no extra form,
      // because the prefix match already covers them.
      if (ni.size() <= tamanho) continue;
      const QString base = ni.left(tamanho);
      if (!(base + TNiContribuinte::CalculaDVNi(base)).startsWith(ni)) continue;
      const QString nome = QStringLiteral("BASE%1").arg(tamanho);
      formas << QStringLiteral("R.TREM_NI = :") + nome;
      f.parametros.append({nome, base});
    }
    // The alternatives are wrapped in parentheses so the surrounding AND terms apply to all of
    // them.
    termos << (formas.size() == 1 ? formas.first() : QStringLiteral("(") + formas.join(QStringLiteral(" OR ")) + u')');
  }
  if (!c.nome.isEmpty()) {
    termos << QStringLiteral("R.TREM_NOME STARTING WITH :NOME");
    f.parametros.append({QStringLiteral("NOME"), c.nome});
  }
  // kSelect ends in WHERE, so with no criteria an always-true condition keeps the statement valid
  // and lists every row.
  f.condicao = termos.isEmpty() ? QStringLiteral("1 = 1") : termos.join(QStringLiteral(" AND "));
  return f;
}

void ConsultaPesquisaRemessa::Executa(const CriteriosPesquisaRemessa& criterios) {
  // The old cursor is dropped and the search is marked finished first, so if building or opening
  // throws, Le reads nothing.
  m_consulta.reset();
  m_terminada = true;
  const FiltroPesquisaRemessa filtro = MontaFiltro(criterios);
  m_consulta = std::make_unique<bd::Consulta>(*m_transacao, kSelect + filtro.condicao);
  for (const auto& [nome, valor] : filtro.parametros) m_consulta->param(nome, valor);
  m_consulta->abre();
  m_terminada = m_consulta->eof();
}

bool ConsultaPesquisaRemessa::Le(int maximo, std::vector<LinhaPesquisaRemessa>& linhas) {
  for (int i = 0; i < maximo && !m_terminada; ++i) {
    const bd::Consulta& c = *m_consulta;
    LinhaPesquisaRemessa l;
    l.id = int(c.campo(1).inteiro());
    // Any stored type other than "1" is shown as a company.
    l.tipo = c.campo(2).texto() == QStringLiteral("1") ? QStringLiteral("Pessoa Física") : QStringLiteral("Pessoa Jurídica");
    l.nif = c.campo(3).texto();
    l.ni = NiExibido(c.campo(4).texto());
    l.nome = c.campo(5).texto();
    l.pais = c.campo(6).texto();
    linhas.push_back(std::move(l));
    // Advancing right after the copy lets eof mark the end as soon as the last row is taken, so Le
    // returns false on that same call.
    m_consulta->proximo();
    m_terminada = m_consulta->eof();
  }
  return !m_terminada;
}

void ConsultaPesquisaRemessa::Confirma() {
  m_terminada = true;
  if (m_consulta) m_consulta->fecha();
  m_consulta.reset();
  // The commit happens only while the transaction is active, so a repeated Confirma does not
  // commit again.
  if (m_transacao->ativa()) m_transacao->commit();
}
