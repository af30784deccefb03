/*
 * Lists the declarations kept in the index's TOLVS table as LinhaDeclaracao rows. Lista builds a
 * select whose optional filters each match the start of a column, binds them as numbered
 * parameters, and reads the rows in a read-only transaction committed once they are read.
 * EmpresasAlteraveis runs a fixed select of rows of kind '2' with a year after 2004. Both turn the
 * cursor into rows through Le.
 */
#include "nucleo/colecoes/DeclaracoesIndice.h"

#include <QStringList>

#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/PadraoLike.h"
#include "plataforma/bd/Transacao.h"

QString LinhaDeclaracao::CpfCnpj() const {
  const QString base = numeroBase.trimmed();
  // The trimmed base number gets its check digits appended by CalculaDVNi before it is formatted.
  return TNiContribuinte::FormataNi(base + TNiContribuinte::CalculaDVNi(base));
}

namespace DeclaracoesIndice {

namespace {
constexpr int kLarguraPadrao = 512;
}  // namespace

std::vector<LinhaDeclaracao> Le(bd::Consulta& consulta) {
  std::vector<LinhaDeclaracao> linhas;
  // Checked once, so the same reader serves selects with or without the ARQUIVO column; without it
  // the field is left empty.
  const bool comArquivo = consulta.temCampo(QStringLiteral("ARQUIVO"));
  // Reads from wherever the cursor stands up to its end.
  for (; !consulta.eof(); consulta.proximo())
    linhas.push_back({consulta.campo(QStringLiteral("TOLV_DK")).inteiro(),
                      consulta.campo(QStringLiteral("IN_PF_PJ")).texto().trimmed(),
                      consulta.campo(QStringLiteral("NR_PF_PJ")).texto().trimmed(),
                      consulta.campo(QStringLiteral("NM_NM_EMPR")).texto().trimmed(),
                      consulta.campo(QStringLiteral("AN_RETENCA")).texto().trimmed(),
                      comArquivo ? consulta.campo(QStringLiteral("ARQUIVO")).texto().trimmed() : QString()});
  return linhas;
}

std::vector<LinhaDeclaracao> Lista(bd::Conexao& indice, const Filtro& filtro, bool comArquivo) {
  QStringList filtros, valores;
  // An empty start adds no condition. Each condition takes the next parameter index, so F0, F1…
  // match the positions in valores: with no number, name "ab" and year "2013", the name is F0 and
  // the year F1.
  const auto filtra = [&](const QString& campo, const QString& inicio) {
    if (inicio.isEmpty()) return;
    // The pattern is one character longer than what it matches: typed as the column, a whole year
    // or number would not fit the parameter.
    filtros << bd::CondicaoLike(campo, QStringLiteral("CAST(:F%1 AS VARCHAR(%2))").arg(valores.size()).arg(kLarguraPadrao));
    valores << bd::PadraoLikeInicio(inicio);
  };
  filtra(QStringLiteral("NR_PF_PJ"), filtro.numero);
  // Both the column and the typed start are upper-cased, so the name matches regardless of case.
  filtra(QStringLiteral("Upper(NM_NM_EMPR)"), filtro.nome.toUpper());
  filtra(QStringLiteral("AN_RETENCA"), filtro.ano);
  QString texto = QStringLiteral("select TOLV_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA") +
                  (comArquivo ? QStringLiteral(", ARQUIVO") : QString()) + QStringLiteral(" from TOLVS");
  if (!filtros.isEmpty()) texto += QStringLiteral("\nwhere ") + filtros.join(QStringLiteral(" AND "));
  texto += QStringLiteral("\norder by IN_PF_PJ, NR_PF_PJ");
  bd::Transacao transacao(indice, bd::OpcoesTransacao::somenteLeitura());
  bd::Consulta consulta(transacao, texto);
  for (int i = 0; i < valores.size(); ++i) consulta.param(QStringLiteral("F%1").arg(i), valores[i]);
  consulta.abre();
  std::vector<LinhaDeclaracao> linhas = Le(consulta);
  consulta.fecha();
  transacao.commit();
  return linhas;
}

std::vector<LinhaDeclaracao> EmpresasAlteraveis(bd::Conexao& indice) {
  bd::Transacao transacao(indice, bd::OpcoesTransacao::leituraEscrita());
  bd::Consulta consulta(transacao, QStringLiteral("select TOLV_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA from TOLVS\n"
                                                  "where IN_PF_PJ = '2' and AN_RETENCA >2004\n"
                                                  "order by IN_PF_PJ, NR_PF_PJ"));
  consulta.abre();
  return Le(consulta);
}

}  // namespace DeclaracoesIndice
