/*
 * Checks the printer functions against fake system printers, which an ImpressorasFalsas object
 * built at the start of each test sets up. The list puts the system's printers first and PDF last.
 * The default follows the system's, or PDF when there is none. The chosen printer can be set and
 * read back, and its availability is checked. A printer's paper is mapped to a report paper:
 * report sizes are kept, and anything else, invalid or custom becomes Letter.
 */
#include <QSize>
#include <QSizeF>

#include <gtest/gtest.h>

#include "plataforma/sistema/Impressoras.h"
#include "suporte/ImpressorasFalsas.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace impressoras_testes {

namespace {

// Reduces the list to its names, in order, so that a whole list compares in one EXPECT_EQ.
QStringList nomes(const std::vector<InfoImpressora>& lista) {
  QStringList r;
  for (const auto& i : lista) r << i.nome;
  return r;
}

// With no system printer, PDF is the only entry and stands as default and current; it is not
// reported unavailable, and its report paper is A4.
TEST(Printers, WithoutSystemPrintersPdfIsTheDefault) {
  ImpressorasFalsas nenhuma;
  EXPECT_EQ(nomes(ListaImpressoras()), QStringList{"PDF"});
  EXPECT_EQ(ImpressoraPadrao(), "PDF");
  EXPECT_EQ(ImpressoraAtual(), "PDF");
  EXPECT_FALSE(ImpressoraIndisponivel());
  InfoImpressora info;
  ASSERT_TRUE(LeInfoImpressora(info));
  EXPECT_TRUE(info.padrao);
  EXPECT_EQ(PapelRelatorioAtual(), QPageSize(QPageSize::A4));
}

TEST(Printers, SystemPrintersComeFirstAndTheDefaultIsTheSystems) {
  // Laser is given Legal paper so that the report paper shows which printer is current; Jato is
  // the system's default.
  ImpressorasFalsas sistema({ImpressoraDeTeste("Laser", QPageSize::Legal), ImpressoraDeTeste("Jato")}, "Jato");
  EXPECT_EQ(nomes(ListaImpressoras()), QStringList({"Laser", "Jato", "PDF"}));
  EXPECT_EQ(ImpressoraPadrao(), "Jato");
  InfoImpressora info;
  ASSERT_TRUE(LeInfoImpressora(info));
  EXPECT_EQ(info.nome, "Jato");
  EXPECT_TRUE(info.padrao);
  DefineImpressoraAtual("Laser");
  EXPECT_EQ(PapelRelatorioAtual(), QPageSize(QPageSize::Legal));
  DefineImpressoraAtual("PDF");
  EXPECT_EQ(ImpressoraAtual(), "PDF");
  // An empty name drops the choice, so the current printer falls back to the system's default,
  // Jato.
  DefineImpressoraAtual("");
  EXPECT_EQ(ImpressoraAtual(), "Jato");
}

// A printer in error, or one that is gone, is unavailable; the caller warns and prints anyway.
TEST(Printers, UnavailableWhenInErrorOrGone) {
  // The default, Laser, is in error and so unavailable from the start; Parada, only stopped, still
  // counts as available.
  ImpressorasFalsas sistema({ImpressoraDeTeste("Laser", QPageSize::A4, EstadoImpressora::Erro),
                             ImpressoraDeTeste("Parada", QPageSize::A4, EstadoImpressora::Parada)},
                            "Laser");
  EXPECT_TRUE(ImpressoraIndisponivel());
  DefineImpressoraAtual("Parada");
  EXPECT_FALSE(ImpressoraIndisponivel());
  // No system printer has this name: it is unavailable, LeInfoImpressora fails, and the report
  // paper falls back to Letter.
  DefineImpressoraAtual("Removida");
  EXPECT_TRUE(ImpressoraIndisponivel());
  InfoImpressora info;
  EXPECT_FALSE(LeInfoImpressora(info));
  EXPECT_EQ(PapelRelatorioAtual(), QPageSize(QPageSize::Letter));
}

// A printer's paper id, and the report paper id that PapelRelatorio is expected to give for it.
struct CasoPapel {
  QPageSize::PageSizeId impressora;
  QPageSize::PageSizeId relatorio;
};

class ReportPaperCases : public testing::TestWithParam<CasoPapel> {};

TEST_P(ReportPaperCases, ReportSizesKeptOthersBecomeLetter) {
  EXPECT_EQ(PapelRelatorio(QPageSize(GetParam().impressora)).id(), GetParam().relatorio);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, ReportPaperCases,
    testing::Values(CasoPapel{QPageSize::A4, QPageSize::A4}, CasoPapel{QPageSize::Letter, QPageSize::Letter},
                    CasoPapel{QPageSize::Legal, QPageSize::Legal}, CasoPapel{QPageSize::A3, QPageSize::A3},
                    CasoPapel{QPageSize::A5, QPageSize::A5},
                    CasoPapel{QPageSize::ExecutiveStandard, QPageSize::ExecutiveStandard},
                    CasoPapel{QPageSize::Tabloid, QPageSize::Tabloid}, CasoPapel{QPageSize::JisB5, QPageSize::JisB5},
                    CasoPapel{QPageSize::FanFoldGermanLegal, QPageSize::FanFoldGermanLegal},
                    CasoPapel{QPageSize::AnsiC, QPageSize::AnsiC}, CasoPapel{QPageSize::AnsiE, QPageSize::AnsiE},
                    // Same size as A4 and Letter.
                    CasoPapel{QPageSize::A4Small, QPageSize::A4}, CasoPapel{QPageSize::LetterSmall, QPageSize::Letter},
                    // Not report sizes: envelopes, A6, ISO B5, quarto, the architect sheets.
                    CasoPapel{QPageSize::Envelope10, QPageSize::Letter}, CasoPapel{QPageSize::A6, QPageSize::Letter},
                    CasoPapel{QPageSize::B5, QPageSize::Letter}, CasoPapel{QPageSize::Quarto, QPageSize::Letter},
                    CasoPapel{QPageSize::ArchC, QPageSize::Letter}));

// An empty QPageSize and a 100 x 100 mm custom size match no report paper, so both give Letter. A
// page with Legal's size in points but a name of its own is found by size and gives Legal.
TEST(ReportPaper, InvalidOrCustomPaperBecomesLetter) {
  EXPECT_EQ(PapelRelatorio(QPageSize()).id(), QPageSize::Letter);
  EXPECT_EQ(PapelRelatorio(QPageSize(QSizeF(100, 100), QPageSize::Millimeter)).id(), QPageSize::Letter);
  // A paper the printer names its own way, with the size of a report paper.
  const QPageSize legalComOutroNome(QPageSize::sizePoints(QPageSize::Legal), "Ofício", QPageSize::ExactMatch);
  EXPECT_EQ(PapelRelatorio(legalComOutroNome).id(), QPageSize::Legal);
}

}  // namespace

}  // namespace impressoras_testes
