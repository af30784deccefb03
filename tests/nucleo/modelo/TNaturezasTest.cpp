/*
 * Pins the fixed table of legal natures in TNaturezas: ten entries for codes 0 to 9, each with a
 * description and seven flags, beside an allowed list the caller fills. The parameterised case
 * reads each entry by index and through BuscaNatureza and expects the same object from both. The
 * other tests cover the named flag lookups, codes outside the table, the allowed list, and lookup
 * by the code an entry holds rather than its position.
 */
#include <gtest/gtest.h>

#include "nucleo/modelo/TNaturezas.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_naturezas_testes {

namespace {

struct CasoNatureza {
  int codigo;
  const char* descricao;
  TNatureza::Flags flags;  // notarial, health plan, fund, depositary, abroad, partner, cup
};

class NaturesTable : public testing::TestWithParam<CasoNatureza> {};

TEST_P(NaturesTable, HoldsDescriptionAndFlagsAtItsCode) {
  const auto& c = GetParam();
  TNaturezas naturezas;
  // Indexing by the code works only while each entry sits at the position of its own code.
  const TNatureza& n = naturezas.GetNaturezas()[c.codigo];
  EXPECT_EQ(n.GetCodigo(), c.codigo);
  EXPECT_EQ(n.GetDescricao(), QString::fromUtf8(c.descricao));
  EXPECT_EQ(n.GetFlags(), c.flags);
  // Lookup returns a pointer into the table itself.
  EXPECT_EQ(naturezas.BuscaNatureza(c.codigo), &n);
}

INSTANTIATE_TEST_SUITE_P(
    Natures, NaturesTable,
    testing::Values(
        CasoNatureza{0, "Pessoa jurídica de direito privado", {0, 1, 1, 1, 1, 1, 1}},
        CasoNatureza{1, "Órgãos, autarquias e fundações da administração pública federal",
                     {0, 1, 0, 0, 1, 0, 0}},
        CasoNatureza{2,
                     "Órgãos, autarquias e fundações da administração pública estadual, municipal "
                     "ou do distrito federal",
                     {0, 1, 0, 0, 1, 0, 0}},
        CasoNatureza{3, "Empresa pública ou sociedade de economia mista federal", {0, 1, 1, 1, 1, 0, 0}},
        CasoNatureza{4,
                     "Empresa pública ou sociedade de economia mista estadual, municipal ou do "
                     "distrito federal",
                     {0, 1, 1, 1, 1, 0, 0}},
        CasoNatureza{5, "", {0, 0, 0, 0, 0, 0, 0}}, CasoNatureza{6, "", {0, 0, 0, 0, 0, 0, 0}},
        CasoNatureza{7, "", {0, 0, 0, 0, 0, 0, 0}},
        CasoNatureza{8, "Entidade com alteração de natureza jurídica (uso restrito)",
                     {0, 1, 1, 1, 1, 1, 1}},
        CasoNatureza{9, "Pessoa Física", {1, 1, 0, 0, 1, 0, 0}}));

// Admite reads the column named by the enum value, in the order the flags comment above gives:
// nature 9 admits the notarial column but not the depositary one.
TEST(TNaturezas, NamedFlagsFollowTheirColumns) {
  TNaturezas naturezas;
  const TNatureza* pf = naturezas.BuscaNatureza(9);
  EXPECT_TRUE(pf->Admite(TNatureza::ServicoNotarial));
  EXPECT_FALSE(pf->Admite(TNatureza::Depositario));
  const TNatureza* federal = naturezas.BuscaNatureza(3);
  EXPECT_TRUE(federal->Admite(TNatureza::Depositario));
  EXPECT_FALSE(federal->Admite(TNatureza::SocioOstensivo));
  EXPECT_FALSE(federal->Admite(TNatureza::Copa));
}

// Codes past either end, negative ones included, give null; codes 5 to 7 exist with an empty
// description and every flag off.
TEST(TNaturezas, CodesOutsideTheTableFindNothing) {
  TNaturezas naturezas;
  EXPECT_EQ(naturezas.BuscaNatureza(10), nullptr);
  EXPECT_EQ(naturezas.BuscaNatureza(255), nullptr);
  EXPECT_EQ(naturezas.BuscaNatureza(-1), nullptr);
  ASSERT_NE(naturezas.BuscaNatureza(5), nullptr);
  EXPECT_TRUE(naturezas.BuscaNatureza(5)->GetDescricao().isEmpty());
}

// The allowed list holds pointers into the table in the order added; clearing it leaves the
// ten-entry table alone.
TEST(TNaturezas, AllowedListStartsEmptyAndKeepsTheOrderOfAdding) {
  TNaturezas naturezas;
  EXPECT_TRUE(naturezas.GetPermitidas().empty());
  for (int c : {9, 0, 8}) naturezas.AdicionaPermitida(naturezas.BuscaNatureza(c));
  ASSERT_EQ(naturezas.GetPermitidas().size(), 3u);
  EXPECT_EQ(naturezas.GetPermitidas()[0]->GetCodigo(), 9);
  EXPECT_EQ(naturezas.GetPermitidas()[2]->GetCodigo(), 8);
  naturezas.LimpaPermitidas();
  EXPECT_TRUE(naturezas.GetPermitidas().empty());
  EXPECT_EQ(naturezas.GetNaturezas().size(), 10u);
}

// The lookup goes by the code each item holds, so renumbering an item of the table changes
// what is found.
TEST(TNaturezas, LookupFindsTheFirstItemHoldingTheCode) {
  TNaturezas naturezas;
  // Entry 8 now holds code 0 too; the search finds entry 0 first, and no entry holds 8 any more.
  naturezas.GetNaturezas()[8].SetCodigo(0);
  EXPECT_EQ(naturezas.BuscaNatureza(0), &naturezas.GetNaturezas()[0]);
  EXPECT_EQ(naturezas.BuscaNatureza(8), nullptr);
}

}  // namespace

}  // namespace t_naturezas_testes
