/*
 * Checks the program's folder paths, which follow a temporary program folder, and
 * RemoveBarraFinal, which strips every trailing slash or backslash.
 */
#include <gtest/gtest.h>

#include "nucleo/configuracao/Diretorios.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace diretorios_testes {

namespace {

TEST(Folders, FoldersOfTheProgram) {
  PastaProgramaTemp pasta;
  EXPECT_EQ(DiretorioPrograma(), pasta.caminho());
  // Data lives in DADOS under the program folder, and the temporary folder is TEMP under that.
  EXPECT_EQ(DiretorioDados(), pasta.caminho() + "/DADOS");
  EXPECT_EQ(DiretorioTemp(), pasta.caminho() + "/DADOS/TEMP");
  EXPECT_FALSE(DiretorioPrograma().endsWith('/'));
}

struct CasoBarra {
  const char* caminho;
  const char* esperado;
};

class RemoveTrailingSlashCases : public testing::TestWithParam<CasoBarra> {};

TEST_P(RemoveTrailingSlashCases, StripsEveryTrailingSeparator) {
  EXPECT_EQ(RemoveBarraFinal(GetParam().caminho), QString(GetParam().esperado));
}

// Mixed trailing separators are all stripped, so /a/\// becomes /a and a lone / becomes empty
// text; inner spaces stay.
INSTANTIATE_TEST_SUITE_P(Paths, RemoveTrailingSlashCases,
                         testing::Values(CasoBarra{"", ""}, CasoBarra{"/a/b", "/a/b"}, CasoBarra{"/a/b/", "/a/b"},
                                         CasoBarra{"C:\\Pasta\\\\", "C:\\Pasta"}, CasoBarra{"/a/\\//", "/a"},
                                         CasoBarra{"/", ""}, CasoBarra{"/a b/c d", "/a b/c d"}));

}  // namespace

}  // namespace diretorios_testes
