#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bd {
class Campo;
}

// What the declaration reports share of their SQL and of the way they print amounts and numbers.
namespace SomasRelatorio {

// A report that cannot be produced: a sum of its declaration passes the largest amount, and no
// figure can stand for it. `declaracao` names the declaration (its declarant's number and name)
// where the report covers many (it then ends before that declaration).
class ESomaRelatorio : public std::runtime_error {
 public:
  explicit ESomaRelatorio(const QString& declaracao = {});
  static QString Texto(const QString& declaracao = {});
};
// Inside a catch: a sum past the largest amount (ESomaExcedida of a sum the report makes, or the
// engine's overflow of one it asks for) raised again as ESomaRelatorio; any other failure as it is.
[[noreturn]] void RelancaSomaExcedida(const QString& declaracao = {});

// The year's sum of a monthly series as one SQL expression: every month of the series
// (January to December, then the thirteenth when `meses` is 13), a null month read as zero, so
// that no month is ever left out of a total. `coluna` is the series' prefix with its alias,
// "di.VL_RENDIME".
QString Ano(const QString& coluna, int meses = 13);

// Series and the names their year's sums take.
using Series = std::vector<std::pair<const char*, const char*>>;
// "<year of alias+serie> AS <name>, ...", each year summed over the rows when `somadas`.
QString Anos(const QString& alias, const Series& series, int meses = 13, bool somadas = false);
// A line's taxable series and its judicial row's series, named as the reports read them.
extern const Series kSeriesTributaveis;
extern const Series kSeriesJudiciais;
// The accumulated-income series (twelve months each) in the order the reports print them:
// income, serious illness, official pension, alimony, tax withheld, court costs, the months.
inline constexpr std::array<const char*, 7> kSeriesRra = {"VL_RENDIME", "VL_MOLESTIA", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA",
                                                          "VL_RETIDO",  "VL_CUSTAS",   "QTDE_MESES"};

// An amount as the reports print it: "#,##0.00"; a null value "0,00".
QString Quantia(int64_t dezMilesimos);
QString Quantia(const bd::Campo& campo);
// A count: "#,##0".
QString Quantidade(int64_t quantidade);

// A stored number with its kind ("1" person, "2" company) completed and formatted; another kind,
// or a base whose check digits cannot be computed, gives the text as it is.
QString NiFormatado(const QString& base, const QString& tipo);

}  // namespace SomasRelatorio
