/*
 * Searches accumulated-income items of one type a page at a time, through one cursor inside a
 * read-only transaction created with the object. MontaCriterio builds a WHERE text with numbered
 * parameters through the local Montagem helper, Sql wraps it in the fixed SELECT and order, and
 * Executa opens it. Le then formats rows until eof, and Fecha or Confirma close the cursor, with
 * Confirma also committing. Names come from two left joins on the same names table by type and
 * number, so items with no stored name or no lawyer still appear.
 */
#include "secoes/ConsultaPesquisaRra.h"

#include <QStringList>

#include "nucleo/valores/Contribuinte.h"
#include "plataforma/bd/PadraoLike.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

namespace {

const QString kSelect = QStringLiteral(
    "SELECT rra.RRA_ITEM_ID, rra.IN_PF_PJ, rra.NR_PF_PJ, ben.NM_NM_EMPR, rra.IN_PF_PJ_ADVOGADO,\n"
    "rra.NR_ADVOGADO, ben1.NM_NM_EMPR AS NM_NM_EMPR1, rra.RRA_PROCESSO FROM RRA_ITEM rra\n"
    "LEFT JOIN BENEFICIARIOS ben ON ben.IN_PF_PJ = rra.IN_PF_PJ AND ben.NR_PF_PJ = rra.NR_PF_PJ\n"
    "LEFT JOIN BENEFICIARIOS ben1 ON ben1.IN_PF_PJ = rra.IN_PF_PJ_ADVOGADO AND ben1.NR_PF_PJ = rra.NR_ADVOGADO\n");
// The order of the type's index: the first rows come without sorting the whole type.
const QString kOrdem = QStringLiteral("\nORDER BY rra.IN_TIPO_RRA, rra.RRA_ITEM_ID");

// A number typed in full, checked as a CPF or a CNPJ by its length: its base.
QString BaseCompleta(const QString& texto) {
  // The full number is parsed so the comparison uses only its base, the form in which the items
  // store numbers (Le adds check digits when showing them).
  TContribuinte numero;
  numero.SetNi(texto);
  return numero.GetBase();
}

QString Formata(const QString& base) {
  // An empty number, as for an item without a lawyer, stays empty instead of gaining check digits.
  if (base.isEmpty()) return {};
  return TNiContribuinte::FormataNi(base + TNiContribuinte::CalculaDVNi(base));
}

// Collects the condition; each added comparison gets the next parameter name (P1, P2 and so on),
// so repeated words or two number criteria never share a name.
struct Montagem {
  ConsultaPesquisaRra::Condicao condicao;
  int proximo = 0;

  void adiciona(const QString& comparacao, const bd::Dado& valor) {
    const QString nome = QStringLiteral("P%1").arg(++proximo);
    // The condition always starts with the type term, so each comparison joins with AND; %1
    // becomes the placeholder, e.g. "rra.RRA_PROCESSO = %1" as the third comparison becomes
    // "rra.RRA_PROCESSO = :P3".
    condicao.texto += QStringLiteral(" AND ") + comparacao.arg(u':' + nome);
    condicao.parametros.emplace_back(nome, valor);
  }

  void numero(const QString& coluna, const QString& tipoColuna, const QString& texto, CriterioPesquisaRra::Ni criterio) {
    switch (criterio) {
      case CriterioPesquisaRra::Completo:
        adiciona(coluna + QStringLiteral(" = %1"), BaseCompleta(texto));
        break;
      case CriterioPesquisaRra::ParteInicialCpf:
      case CriterioPesquisaRra::ParteInicialCnpj:
        // The typed prefix is cut to a base length because the column holds bases; when a type
        // column is given, as for the lawyer, choosing CPF or CNPJ also fixes the type to "1" or
        // "2".
        adiciona(bd::CondicaoLike(coluna, QStringLiteral("%1")),
                 ConsultaPesquisaRra::PadraoInicio(ConsultaPesquisaRra::PreparaPrefixoNi(texto)));
        if (!tipoColuna.isEmpty())
          adiciona(tipoColuna + QStringLiteral(" = %1"), criterio == CriterioPesquisaRra::ParteInicialCpf
                                                             ? QStringLiteral("1")
                                                             : QStringLiteral("2"));
        break;
      // The kinds-only criteria add nothing here; for the lawyer, MontaCriterio turns them into a
      // type comparison without calling this.
      default:
        break;
    }
  }

  void nome(const QString& coluna, const QString& texto, CriterioPesquisaRra::Nome criterio) {
    // Both the column and the text are upper-cased so the comparison ignores case.
    const QString maiusculo = texto.toUpper();
    const QString comparado = QStringLiteral("UPPER(") + coluna + u')';
    switch (criterio) {
      case CriterioPesquisaRra::ExatamenteIgual:
        adiciona(comparado + QStringLiteral(" = %1"), maiusculo);
        break;
      case CriterioPesquisaRra::ParteInicial:
        adiciona(bd::CondicaoLike(comparado, QStringLiteral("%1")), ConsultaPesquisaRra::PadraoInicio(maiusculo));
        break;
      // A text of only spaces yields no words and so adds no condition.
      case CriterioPesquisaRra::TodasAsPalavras:
        // Each word anywhere in the name, in any order.
        for (const QString& palavra : maiusculo.split(u' ', Qt::SkipEmptyParts))
          adiciona(bd::CondicaoLike(comparado, QStringLiteral("%1")), ConsultaPesquisaRra::PadraoContem(palavra));
        break;
    }
  }
};

}  // namespace

ConsultaPesquisaRra::ConsultaPesquisaRra(bd::Conexao& conexao)
    : m_transacao(std::make_unique<bd::Transacao>(conexao, bd::OpcoesTransacao::somenteLeitura())) {}

// The cursor goes before the transaction, declared ahead of it, which rolls back.
ConsultaPesquisaRra::~ConsultaPesquisaRra() = default;

QString ConsultaPesquisaRra::PadraoInicio(const QString& texto) { return bd::PadraoLikeInicio(texto); }

QString ConsultaPesquisaRra::PadraoContem(const QString& texto) { return bd::PadraoLikeContem(texto); }

QString ConsultaPesquisaRra::PreparaPrefixoNi(const QString& texto) {
  // Example: "123.456.789-01" loses its separators and becomes 11 digits, more than 9 but not more
  // than 12, so the first 9 remain; 14 CNPJ digits keep their first 12. Other characters are not
  // removed.
  QString r = texto;
  r.remove(u'-').remove(u'.').remove(u'/');
  if (r.size() > 12) return r.left(12);
  if (r.size() > 9) return r.left(9);
  return r;
}

ConsultaPesquisaRra::Condicao ConsultaPesquisaRra::MontaCriterio(const CriterioPesquisaRra& c) {
  Montagem m;
  m.condicao.texto = QStringLiteral("rra.IN_TIPO_RRA = :TIPO");
  // Mode 0 selects type "1"; any other mode selects type "2".
  m.condicao.parametros.emplace_back(QStringLiteral("TIPO"), c.modo == 0 ? QStringLiteral("1") : QStringLiteral("2"));
  if (!c.cpf.isEmpty()) m.numero(QStringLiteral("rra.NR_PF_PJ"), QString(), c.cpf, c.criterioCpf);
  if (!c.nome.isEmpty()) m.nome(QStringLiteral("ben.NM_NM_EMPR"), c.nome, c.criterioNome);
  if (!c.processo.isEmpty()) m.adiciona(QStringLiteral("rra.RRA_PROCESSO = %1"), c.processo);
  const QString tipoAdvogado = QStringLiteral("rra.IN_PF_PJ_ADVOGADO");
  // A kinds-only choice for the lawyer narrows by type alone and ignores any typed lawyer number.
  if (c.criterioNiAdvogado == CriterioPesquisaRra::SomentePF)
    m.adiciona(tipoAdvogado + QStringLiteral(" = %1"), QStringLiteral("1"));
  else if (c.criterioNiAdvogado == CriterioPesquisaRra::SomentePJ)
    m.adiciona(tipoAdvogado + QStringLiteral(" = %1"), QStringLiteral("2"));
  else if (!c.niAdvogado.isEmpty())
    m.numero(QStringLiteral("rra.NR_ADVOGADO"), tipoAdvogado, c.niAdvogado, c.criterioNiAdvogado);
  if (!c.nomeAdvogado.isEmpty()) m.nome(QStringLiteral("ben1.NM_NM_EMPR"), c.nomeAdvogado, c.criterioNomeAdvogado);
  return m.condicao;
}

QString ConsultaPesquisaRra::Sql(const Condicao& condicao) {
  return kSelect + QStringLiteral("WHERE ") + condicao.texto + kOrdem;
}

void ConsultaPesquisaRra::Executa(const CriterioPesquisaRra& criterio) {
  // The condition is built before the open cursor is closed, so a criterion that raises leaves the
  // previous search readable.
  const Condicao condicao = MontaCriterio(criterio);
  Fecha();
  m_consulta = std::make_unique<bd::Consulta>(*m_transacao, Sql(condicao));
  for (const auto& [nome, valor] : condicao.parametros) m_consulta->param(nome, valor);
  // Rows stored since the last search show up.
  if (m_transacao->ativa()) m_transacao->commit();
  m_consulta->abre();
  m_terminada = m_consulta->eof();
}

bool ConsultaPesquisaRra::Le(int maximo, std::vector<LinhaPesquisaRra>& linhas) {
  for (int i = 0; i < maximo && !m_terminada; ++i) {
    const bd::Consulta& c = *m_consulta;
    LinhaPesquisaRra l;
    // Fields are 1-based in select order; the two type columns, 2 and 5, are skipped, and the
    // numbers are formatted from their trimmed bases.
    l.id = int(c.campo(1).inteiro());
    l.cpf = Formata(c.campo(3).texto().trimmed());
    l.nome = c.campo(4).texto();
    l.niAdvogado = Formata(c.campo(6).texto().trimmed());
    l.nomeAdvogado = c.campo(7).texto();
    l.processo = c.campo(8).texto();
    linhas.push_back(std::move(l));
    // Advancing right after the copy makes eof report the end on the same call that takes the last
    // row.
    m_consulta->proximo();
    m_terminada = m_consulta->eof();
  }
  return !m_terminada;
}

void ConsultaPesquisaRra::Fecha() {
  // m_terminada is set so Le stops reading once the cursor is gone.
  if (m_consulta) m_consulta->fecha();
  m_consulta.reset();
  m_terminada = true;
}

void ConsultaPesquisaRra::Confirma() {
  Fecha();
  // The commit runs only while the transaction is active, so a repeated Confirma does not commit
  // again.
  if (m_transacao->ativa()) m_transacao->commit();
}
