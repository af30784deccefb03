/*
 * Checks that a text searched with LIKE is matched literally, even when it holds the wildcard
 * characters '%' and '_' or a backslash. Each wildcard name in the table has a sibling that the
 * wildcard would also match. A case builds the pattern with PadraoLikeInicio or PadraoLikeContem,
 * binds it to :P in the condition from CondicaoLike, and compares the IDs found.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/PadraoLike.h"
#include "BancoDeTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace padrao_like_testes {

namespace {

// Names whose characters are LIKE wildcards: a search must find them as typed, never as wildcards.
class PadraoLikeBanco : public BancoDeTeste {
 protected:
  void SetUp() override {
    BancoDeTeste::SetUp();
    // In C++ the doubled backslash gives SQL the text C:\TEMP with a single backslash.
    roda(QStringLiteral(
        "CREATE TABLE NOMES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30));"
        "INSERT INTO NOMES VALUES (1, '50% OFF');"
        "INSERT INTO NOMES VALUES (2, '500 OFF');"
        "INSERT INTO NOMES VALUES (3, 'A_B');"
        "INSERT INTO NOMES VALUES (4, 'AXB');"
        "INSERT INTO NOMES VALUES (5, 'C:\\TEMP');"
        "INSERT INTO NOMES VALUES (6, 'C:TEMP');"));
  }

  QList<int> procura(const QString& padrao) {
    bd::Transacao t(m_conexao);
    bd::Consulta c(t, QStringLiteral("SELECT ID FROM NOMES WHERE ") +
                          bd::CondicaoLike(QStringLiteral("NOME"), QStringLiteral(":P")) +
                          QStringLiteral(" ORDER BY ID"));
    c.param("P", padrao);
    QList<int> ids;
    // IDs come in ascending order, so the lists can be compared as they stand.
    for (c.abre(); !c.eof(); c.proximo()) ids << c.campo("ID").inteiro();
    return ids;
  }
};

struct CasoLike {
  const char* texto;
  bool contem;  // else: starts with
  QList<int> ids;
};

class LikePatternCases : public PadraoLikeBanco, public testing::WithParamInterface<CasoLike> {};

TEST_P(LikePatternCases, WildcardsOfTheTextMatchThemselves) {
  const QString texto = QString::fromUtf8(GetParam().texto);
  const QString padrao = GetParam().contem ? bd::PadraoLikeContem(texto) : bd::PadraoLikeInicio(texto);
  EXPECT_EQ(procura(padrao), GetParam().ids) << GetParam().texto;
}

// "50" as a prefix finds both 50-rows, but "50%" finds only the one with a real '%'. An empty
// prefix matches every row.
INSTANTIATE_TEST_SUITE_P(
    Cases, LikePatternCases,
    testing::Values(CasoLike{"50%", false, {1}}, CasoLike{"50", false, {1, 2}},
                    CasoLike{"0%", true, {1}}, CasoLike{"A_", false, {3}}, CasoLike{"_", true, {3}},
                    CasoLike{"C:\\", false, {5}}, CasoLike{"\\T", true, {5}},
                    CasoLike{"OFF", true, {1, 2}}, CasoLike{"", false, {1, 2, 3, 4, 5, 6}}));

}  // namespace

}  // namespace padrao_like_testes
