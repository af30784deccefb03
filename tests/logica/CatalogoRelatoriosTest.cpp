/*
 * Checks the report catalogue. The program's rows must build, each print kind 1..kTiposImpressao
 * must be found by its type and by both its view and print answer codes, and the reports and
 * print-menu entries must all be covered. The refusal cases copy LinhasDoPrograma, spoil one or
 * more rows of the copy through doTipo, and build a CatalogoRelatorios from it. The new-row test
 * appends a complete row first, so each fault is checked against a set that otherwise builds.
 */
#include "logica/CatalogoRelatorios.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

// Its own scope: the test programs are built several files to a unit.
namespace catalogo_relatorios_testes {

namespace {

using Linhas = std::vector<LinhaCatalogo>;

// Finds a kind's row by linear search and returns a reference, so a case can change that row in
// place. A kind not in the list throws logic_error, which fails the test instead of quietly
// building from an unspoiled copy.
LinhaCatalogo& doTipo(Linhas& linhas, int tipo) {
  for (LinhaCatalogo& l : linhas)
    if (l.tipo == tipo) return l;
  throw std::logic_error("sem a linha");
}

// One way to spoil a copy of the program's rows: nome names the case in the test output, and
// estraga edits the rows in place.
struct CasoRecusa {
  const char* nome;
  std::function<void(Linhas&)> estraga;
};

// Lets gtest print a case by its name rather than by the bytes of the std::function.
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class CatalogueRefuses : public testing::TestWithParam<CasoRecusa> {};

}  // namespace

// PorTipo and PorCodigo must return the very same row pointer for a kind, so both lookups have to
// point into one store of rows.
TEST(ReportCatalogue, TheProgramsRowsBuildAndEveryKindAnswersCodesThatLeadBackToIt) {
  const CatalogoRelatorios& catalogo = CatalogoRelatorios::doPrograma();
  std::set<int> codigos;
  for (int tipo = 1; tipo <= kTiposImpressao; ++tipo) {
    const LinhaCatalogo* linha = catalogo.PorTipo(tipo);
    ASSERT_NE(linha, nullptr) << tipo;
    EXPECT_EQ(catalogo.PorCodigo(linha->codigoVisualizar), linha) << tipo;
    EXPECT_EQ(catalogo.PorCodigo(linha->codigoImprimir), linha) << tipo;
    codigos.insert(linha->codigoVisualizar);
    codigos.insert(linha->codigoImprimir);
  }
  // The wizard's answers run 1 to 23; 9, 13 and the verification's 16 and 17 are no kind's.
  EXPECT_EQ(codigos.size(), 19u);
  // The rows of no kind carry type 0 (the last refusal case walks them), yet PorTipo(0) finds
  // nothing. Type 11 lies past the last kind.
  for (int codigo : {0, 9, 13, 24}) EXPECT_EQ(catalogo.PorCodigo(codigo), nullptr) << codigo;
  for (int tipo : {0, 11}) EXPECT_EQ(catalogo.PorTipo(tipo), nullptr) << tipo;
  // Codes 16 and 17 are not among the kinds' codes counted above, but both still lead to one row,
  // that of the Pendencias report.
  const LinhaCatalogo* pendencias = catalogo.PorCodigo(16);
  ASSERT_NE(pendencias, nullptr);
  EXPECT_EQ(pendencias->relatorio, IdRelatorio::Pendencias);
  EXPECT_EQ(catalogo.PorCodigo(17), pendencias);
}

TEST(ReportCatalogue, EveryReportHasARowAndEveryPrintMenuEntryOneKind) {
  std::set<int> relatorios;
  std::set<Acao> acoes;
  // Walks every row, those of no kind included. The set of report ids reaches kRelatorios only if
  // no report lacks a row.
  for (const LinhaCatalogo& l : CatalogoRelatorios::doPrograma().Linhas()) {
    relatorios.insert(int(l.relatorio));
    if (l.acao) {
      // insert's second is false on a repeat, so two rows sharing one menu entry fail here, named
      // by the entry.
      EXPECT_TRUE(acoes.insert(*l.acao).second) << NomeAcao(*l.acao);
    }
    EXPECT_FALSE(l.nome.isEmpty()) << l.tipo;
  }
  EXPECT_EQ(relatorios.size(), size_t(kRelatorios));
  // Rows without an entry are left out. With the check above, exactly kTiposImpressao rows carry
  // an entry, each one different.
  EXPECT_EQ(acoes.size(), size_t(kTiposImpressao));
}

// What a new print kind must hold: the next number, a print-menu entry of its own with its caption,
// a report of the list, answer codes of its own and the decision on its names' apostrophes. Short
// of any of them the catalogue refuses to build.
TEST(ReportCatalogue, ANewRowHoldsItsKindEntryCaptionReportCodesAndApostrophes) {
  // A complete row for the kind after the last, with codes 24 and 25. The first test shows 24
  // answers no row.
  LinhaCatalogo nova;
  nova.tipo = kTiposImpressao + 1;
  // A stand-in: a new kind's action comes with its line of the catalogue.
  nova.acao = Acao::MiSobre;
  nova.legenda = QStringLiteral("&Novo relatório");
  nova.nome = QStringLiteral("Novo relatório");
  nova.relatorio = IdRelatorio::Gerencial;
  nova.apostrofoViraBranco = false;
  nova.codigoVisualizar = 24;
  nova.codigoImprimir = 25;
  // Copies the program's rows, appends nova, lets one change act on the appended copy, and builds
  // expecting kTiposImpressao + 1 kinds. nova itself never changes, so every fault starts from the
  // whole row.
  const auto com = [&nova](const std::function<void(LinhaCatalogo&)>& muda) {
    Linhas linhas = CatalogoRelatorios::LinhasDoPrograma();
    linhas.push_back(nova);
    muda(linhas.back());
    return CatalogoRelatorios(linhas, kTiposImpressao + 1);
  };
  // The untouched row must build first, so each throw below is owed to its single change.
  ASSERT_NO_THROW(com([](LinhaCatalogo&) {}));
  struct Falta {
    const char* oQue;
    std::function<void(LinhaCatalogo&)> tira;
  };
  // Each entry removes one requirement. The kind skips a number, the entry is dropped or repeats
  // an existing kind's, the caption is cleared, the report id is one past the list, the print code
  // is 0, the view code 7 is one a kind already answers, or the apostrophe decision is unset.
  const Falta faltas[] = {
      {"the next number", [](LinhaCatalogo& l) { l.tipo = kTiposImpressao + 2; }},
      {"a print-menu entry", [](LinhaCatalogo& l) { l.acao.reset(); }},
      {"an entry of its own", [](LinhaCatalogo& l) { l.acao = Acao::actImpGerencial; }},
      {"its caption", [](LinhaCatalogo& l) { l.legenda.clear(); }},
      {"a report of the list", [](LinhaCatalogo& l) { l.relatorio = IdRelatorio(kRelatorios); }},
      {"its answer codes", [](LinhaCatalogo& l) { l.codigoImprimir = 0; }},
      {"codes of its own", [](LinhaCatalogo& l) { l.codigoVisualizar = 7; }},
      {"its names' apostrophes", [](LinhaCatalogo& l) { l.apostrofoViraBranco.reset(); }},
  };
  for (const Falta& f : faltas) EXPECT_THROW(com(f.tira), std::invalid_argument) << f.oQue;
}

// The unspoiled copy must build, so a throw after the change comes from that change alone.
TEST_P(CatalogueRefuses, WhenItIsBuilt) {
  Linhas linhas = CatalogoRelatorios::LinhasDoPrograma();
  ASSERT_NO_THROW(CatalogoRelatorios{linhas});
  GetParam().estraga(linhas);
  EXPECT_THROW(CatalogoRelatorios{linhas}, std::invalid_argument);
}

// Kind 8 removed leaves a gap, kind 3 renamed 4 gives a duplicate, and kind 10 renamed 11 lands
// past the last kind. Kind 8's view code is also set to kind 10's print code.
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueRefuses,
    testing::Values(
        CasoRecusa{"a print kind missing",
                   [](Linhas& l) { std::erase_if(l, [](const LinhaCatalogo& x) { return x.tipo == 8; }); }},
        CasoRecusa{"a print kind twice", [](Linhas& l) { doTipo(l, 3).tipo = 4; }},
        CasoRecusa{"a print kind beyond the list", [](Linhas& l) { doTipo(l, 10).tipo = 11; }},
        CasoRecusa{"an answer code without a report", [](Linhas& l) { doTipo(l, 5).relatorio = IdRelatorio(kRelatorios); }},
        CasoRecusa{"a kind that answers no code", [](Linhas& l) { doTipo(l, 6).codigoImprimir = 0; }},
        CasoRecusa{"one code for two reports", [](Linhas& l) { doTipo(l, 8).codigoVisualizar = doTipo(l, 10).codigoImprimir; }},
        CasoRecusa{"a print kind without its menu caption", [](Linhas& l) { doTipo(l, 9).legenda.clear(); }},
        CasoRecusa{"a print kind without its menu entry", [](Linhas& l) { doTipo(l, 4).acao.reset(); }},
        CasoRecusa{"a print kind that leaves its names' apostrophes undecided",
                   [](Linhas& l) { doTipo(l, 2).apostrofoViraBranco.reset(); }},
        CasoRecusa{"a report of no kind that leaves its names' apostrophes undecided", [](Linhas& l) {
                     // Spoils every row of no kind, so those rows too must decide on their
                     // apostrophes.
                     for (LinhaCatalogo& x : l)
                       if (x.tipo == 0) x.apostrofoViraBranco.reset();
                   }}));

}  // namespace catalogo_relatorios_testes
