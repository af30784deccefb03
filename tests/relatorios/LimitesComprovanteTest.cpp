/*
 * Tests the memo limits of a statement. Recusa takes the current text, whether the key is Enter,
 * whether it deletes, and the character maximum. It returns an empty string to take the key, or
 * the notice kLimiteLinhas or kLimiteCaracteres to refuse it. Corta cuts pasted text back to
 * fifteen lines. All Recusa cases run through one parameterized test.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "relatorios/LimitesComprovante.h"

// Its own scope: the test programs are built several files to a unit.
namespace limites_comprovante_testes {

namespace {

namespace L = LimitesComprovante;

// maximo defaults to kCaracteres; the person cases pass kCaracteresPessoa. An empty esperado means
// the key is taken.
struct Caso {
  const char* nome;
  QString texto;
  bool enter;
  bool apaga;
  QString esperado;
  int maximo = L::kCaracteres;
};
// Gives gtest the case's name to print for a failing parameter.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class StatementLimits : public testing::TestWithParam<Caso> {};

TEST_P(StatementLimits, AKeyIsTakenOrRefusedWithItsNotice) {
  EXPECT_EQ(L::Recusa(GetParam().texto, GetParam().enter, GetParam().apaga, GetParam().maximo), GetParam().esperado);
}

// n lines of "x" joined by n − 1 line breaks: Linhas(15) holds 15 lines and 14 breaks, with no
// break at the end.
QString Linhas(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QStringLiteral("x");
  return l.join(u'\n');
}

// At the default maximum, 199 characters take a key and 200 refuse it. Enter is refused only once
// the text already has fifteen lines, while a letter is refused only past fifteen. A deleting key
// is taken in every full case.
INSTANTIATE_TEST_SUITE_P(
    Memos, StatementLimits,
    testing::Values(Caso{"EmptyTakesAKey", {}, false, false, {}},
                    Caso{"EnterOnTheFourteenthLine", Linhas(14), true, false, {}},
                    Caso{"EnterOnTheFifteenthLineIsRefused", Linhas(15), true, false, L::kLimiteLinhas},
                    Caso{"ALetterOnTheFifteenthLine", Linhas(15), false, false, {}},
                    Caso{"MoreThanFifteenLines", Linhas(16), false, false, L::kLimiteLinhas},
                    Caso{"OneBelowTheCharacterLimit", QString(199, u'a'), false, false, {}},
                    Caso{"AtTheCharacterLimit", QString(200, u'a'), false, false, L::kLimiteCaracteres},
                    // A full memo keeps every line: the key is refused, nothing is deleted.
                    Caso{"FullMemoDeletingIsTaken", Linhas(15), false, true, {}},
                    Caso{"FullOfCharactersDeletingIsTaken", QString(200, u'a'), false, true, {}},
                    // A person's memo refuses only once its text is longer than 200 characters.
                    Caso{"PersonAt200TakesTheTwoHundredAndFirst", QString(200, u'a'), false, false, {}, L::kCaracteresPessoa},
                    Caso{"PersonAt201IsRefused", QString(201, u'a'), false, false, L::kLimiteCaracteres, L::kCaracteresPessoa},
                    Caso{"PersonAt201DeletingIsTaken", QString(201, u'a'), false, true, {}, L::kCaracteresPessoa}));

TEST(LimitesComprovante, APastedTextIsCutBackToFifteenLines) {
  EXPECT_EQ(L::Corta(Linhas(20)), Linhas(15));
  // Text within fifteen lines comes back unchanged.
  EXPECT_EQ(L::Corta(Linhas(3)), Linhas(3));
}

}  // namespace

}  // namespace limites_comprovante_testes
