/*
 * Holds what the declaration reports share: the error raised when a sum passes the largest amount,
 * the helper that turns either the core's ESomaExcedida or the engine's overflow into that error,
 * the builders of SQL year sums from monthly series, and the printing of amounts, counts and
 * CPF/CNPJ numbers. Ano and Anos only build text: the column names come from ColunaMes and from
 * the series tables, and the reports splice the result into their own statements.
 */
#include "relatorios/SomasRelatorio.h"

#include <QStringList>

#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/colecoes/SomasDeclaracao.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/Valor.h"
#include "plataforma/bd/Campo.h"
#include "plataforma/bd/ErroBanco.h"

namespace SomasRelatorio {

// The message quotes the largest amount as the reports print it. An empty declaration gives the
// wording for a report that cannot be emitted at all; otherwise the declaration is named as the
// one the report could not include.
QString ESomaRelatorio::Texto(const QString& declaracao) {
  const QString limite = QStringLiteral(" passa de ") + Valor::maximo().formata(2, true) +
                         QStringLiteral(", o maior valor que o programa comporta.");
  if (declaracao.isEmpty())
    return QStringLiteral("O relatório não pode ser emitido: uma soma dos valores da declaração") + limite;
  return QStringLiteral("O relatório não pode incluir a declaração ") + declaracao +
         QStringLiteral(": uma soma dos seus valores") + limite;
}

ESomaRelatorio::ESomaRelatorio(const QString& declaracao) : std::runtime_error(Texto(declaracao).toStdString()) {}

void RelancaSomaExcedida(const QString& declaracao) {
  // The bare throw rethrows the exception being handled, so this must run inside a catch block. A
  // database error that SomasDeclaracao::Estouro does not recognise, and any type not caught here,
  // leave unchanged.
  try {
    throw;
  } catch (const ESomaExcedida&) {
    throw ESomaRelatorio(declaracao);
  } catch (const bd::ErroBanco& e) {
    if (SomasDeclaracao::Estouro(e)) throw ESomaRelatorio(declaracao);
    throw;
  }
}

QString Ano(const QString& coluna, int meses) {
  QStringList termos;
  // Months stop at 13 whatever `meses` says. Example: Ano("di.VL_RENDIME", 2) gives
  // "(COALESCE(<month 0>, 0) + COALESCE(<month 1>, 0))", with the names from ColunaMes.
  for (int m = 0; m < meses && m < 13; ++m)
    termos << QStringLiteral("COALESCE(%1, 0)").arg(ColunaMes(coluna, m));
  return u'(' + termos.join(QStringLiteral(" + ")) + u')';
}

QString Anos(const QString& alias, const Series& series, int meses, bool somadas) {
  QStringList partes;
  for (const auto& [serie, nome] : series) {
    // The alias is joined to the series as is, so it carries its own dot. Example: alias "di.",
    // {"VL_RETIDO", "RETIDO"}, somadas true gives "SUM((COALESCE(...) + ...)) AS RETIDO".
    const QString ano = Ano(alias + QLatin1String(serie), meses);
    partes << QStringLiteral("%1 AS %2").arg(somadas ? QStringLiteral("SUM(%1)").arg(ano) : ano, QLatin1String(nome));
  }
  return partes.join(QStringLiteral(", "));
}

const Series kSeriesTributaveis = {{"VL_RENDIME", "RENDIMENTO"}, {"VL_DEDUCAO_PO", "PO"}, {"VL_DEDUCAO_PP", "PP"},
                                   {"VL_DEDUCAO_DP", "DP"},      {"VL_DEDUCAO_PA", "PA"},  {"VL_RETIDO", "RETIDO"},
                                   {"VL_MOLESTIA", "MOLESTIA"}};
const Series kSeriesJudiciais = {{"VL_RENDIME", "RENDIMENTO_ES"}, {"VL_DEDUCAO_PO", "PO_ES"},  {"VL_DEDUCAO_PP", "PP_ES"},
                                 {"VL_DEDUCAO_DP", "DP_ES"},      {"VL_DEDUCAO_PA", "PA_ES"},  {"VL_RETIDO", "RETIDO_ES"},
                                 {"VL_DEPOSITO", "DEPOSITO_ES"},  {"VL_ANOATUAL", "ANOATUAL"}, {"VL_ANOANTERIOR", "ANOANTERIOR"}};

// The amount is held in ten-thousandths and printed to two decimals.
QString Quantia(int64_t dezMilesimos) { return Valor::deDezMilesimos(dezMilesimos).formata(2, true); }

QString Quantia(const bd::Campo& campo) { return Quantia(campo.nulo() ? 0 : campo.dezMilesimos()); }

// A count goes through the amount formatter as whole reais, so it prints with no decimals.
QString Quantidade(int64_t quantidade) { return Valor::deReais(quantidade).formata(0, true); }

// The reports' names for the number rules of the core, which they must never diverge from.
QString NiFormatado(const QString& base, const QString& tipo) {
  QString digitos;
  if (tipo == QLatin1String("1"))
    digitos = TCpf::CalculaDVCpf(base);
  else if (tipo == QLatin1String("2"))
    digitos = TCnpj::CalculaDVCnpj(base);
  // A number that has no check digits is printed as stored, never dressed as a valid one.
  if (digitos.isEmpty()) return base;
  QString numero = base + digitos;
  // A short result is zero-filled on the left to the CPF's 11 digits before formatting. Example: a
  // 7-digit base plus its 2 check digits makes 9 digits, so two zeros are added.
  if (numero.size() < 11) numero = QString(11 - numero.size(), u'0') + numero;
  return TNiContribuinte::FormataNi(numero);
}

}  // namespace SomasRelatorio
