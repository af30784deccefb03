/*
 * Tests the pure parts of the declarations filter. Monta turns the number, name and year boxes
 * plus the year-limit flag into a clause of conditions, parameter names and bound values, and Sql
 * renders that clause into the list statement. The check-digit rules and the key rule decide what
 * the boxes accept. Each part is checked against a table of cases.
 */
#include <gtest/gtest.h>

#include "logica/FiltroDeclaracoes.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace filtro_declaracoes_testes {

namespace {

using namespace FiltroDeclaracoes;

// caixas lists the number, name and year boxes in that order, as the braces in the cases show.
// limite asks for the year-limit condition.
struct CasoClausula {
  const char* nome;
  Caixas caixas;
  bool limite;
  QStringList condicoes;
  QList<bd::Dado> valores;
};

class BuildsFilter : public testing::TestWithParam<CasoClausula> {};

TEST_P(BuildsFilter, ConditionsAndValuesInTheOrderOfTheBoxes) {
  const CasoClausula& c = GetParam();
  const Clausula clausula = Monta(c.caixas, c.limite);
  EXPECT_EQ(clausula.condicoes, c.condicoes);
  EXPECT_EQ(clausula.valores, c.valores);
  // Each value is bound through a parameter name of its own.
  EXPECT_EQ(clausula.parametros.size(), clausula.valores.size());
  // Whatever was typed, the statement holds only the fixed text and its parameters.
  const QString sql = Sql(clausula);
  // A typed text found in the statement would mean it was pasted in. Empty boxes are skipped,
  // since every string contains the empty one.
  for (const QString& digitado : {c.caixas.numero, c.caixas.nome, c.caixas.ano}) {
    if (digitado.isEmpty()) continue;
    EXPECT_FALSE(sql.contains(digitado)) << sql.toStdString();
  }
}

// In every case with the limit on, the year limit comes first with value 2014, followed by the
// number, name and year conditions in box order.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BuildsFilter,
    testing::Values(
        CasoClausula{"EmptyWithLimit", {}, true, {"AN_RETENCA <= :ANO_MAXIMO"}, {bd::Dado("2014")}},
        CasoClausula{"EmptyWithoutLimit", {}, false, {}, {}},
        CasoClausula{"Number", {"123", {}, {}}, true,
                     {"AN_RETENCA <= :ANO_MAXIMO", "NR_PF_PJ STARTING WITH :NUMERO"},
                     {bd::Dado("2014"), bd::Dado("123")}},
        // Both sides upper-cased, the accented letters too.
        CasoClausula{"NameWithApostrophe", {{}, "joão d'ávila", {}}, false,
                     {"UPPER(NM_NM_EMPR) STARTING WITH :NOME"}, {bd::Dado(QStringLiteral("JOÃO D'ÁVILA"))}},
        // Wildcards are plain characters of a prefix.
        CasoClausula{"Wildcards", {{}, "50%_a", {}}, false, {"UPPER(NM_NM_EMPR) STARTING WITH :NOME"},
                     {bd::Dado("50%_A")}},
        CasoClausula{"AllThree", {"1", "a", "20"}, true,
                     {"AN_RETENCA <= :ANO_MAXIMO", "NR_PF_PJ STARTING WITH :NUMERO",
                      "UPPER(NM_NM_EMPR) STARTING WITH :NOME", "AN_RETENCA STARTING WITH :ANO"},
                     {bd::Dado("2014"), bd::Dado("1"), bd::Dado("A"), bd::Dado("20")}}),
    [](const auto& info) { return std::string(info.param.nome); });

// With no condition there is no where clause, and the rows sort by kind, number and year.
TEST(ListSql, WithoutConditionHasNoWhereAndSortsByKindAndNumber) {
  const QString sql = Sql(Monta({}, false));
  EXPECT_FALSE(sql.contains(QStringLiteral("where")));
  EXPECT_TRUE(sql.endsWith(QStringLiteral("order by IN_PF_PJ, NR_PF_PJ, AN_RETENCA")));
  // A single condition sits on its own line after where.
  EXPECT_TRUE(Sql(Monta({QStringLiteral("1"), {}, {}}, false))
                  .contains(QStringLiteral("\nwhere NR_PF_PJ STARTING WITH :NUMERO\n")));
}

// texto is the number box's content, and foco says whether it was typed in the box. The last two
// fields give each rule's expected answer.
struct CasoDigito {
  const char* texto;
  bool foco;
  bool confere;   // the dialogs' rule: either check digit right
  bool completo;  // the print wizard's rule: the last digit right
};

class CheckDigit : public testing::TestWithParam<CasoDigito> {};

// The two rules differ only when just one check digit is right. Texts one digit short (10 or 13
// digits) pass both rules when the digit present is right. Nine digits, a letter, an empty box or
// a text not typed in the box fail both.
TEST_P(CheckDigit, OnlyACompleteNumberWithTheRightDigitAndFocus) {
  const QString texto = QString::fromLatin1(GetParam().texto);
  EXPECT_EQ(DigitoVerificadorConfere(texto, GetParam().foco), GetParam().confere);
  EXPECT_EQ(NiDigitadoCompleto(texto, GetParam().foco), GetParam().completo);
}

// CPF 529.982.247-25 and CNPJ 11.444.777/0001-61.
INSTANTIATE_TEST_SUITE_P(Numbers, CheckDigit,
                         testing::Values(CasoDigito{"5299822472", true, true, true},
                                         CasoDigito{"52998224725", true, true, true},
                                         CasoDigito{"52998224726", true, true, false},  // only the first one is right
                                         CasoDigito{"52998224735", true, true, true},   // only the second one is right
                                         CasoDigito{"52998224736", true, false, false},  // both wrong
                                         CasoDigito{"5299822473", true, false, false},
                                         CasoDigito{"52998224725", false, false, false},  // not typed in the box
                                         CasoDigito{"529982247", true, false, false},
                                         CasoDigito{"1144477700016", true, true, true},
                                         CasoDigito{"11444777000161", true, true, true},
                                         CasoDigito{"11444777000162", true, true, false},
                                         CasoDigito{"11444777000172", true, false, false},
                                         CasoDigito{"123", true, false, false},
                                         CasoDigito{"5299822A725", true, false, false},
                                         CasoDigito{"", true, false, false}));

// Digits and the listed control codes pass. Letters, punctuation, space, apostrophe, ç and the
// controls 1, 26 and 127 are refused.
TEST(FilterKey, OnlyDigitsAndControls) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(TeclaPermitida(QChar(c)));
  for (int c : {3, 8, 9, 13, 22, 24, 27}) EXPECT_TRUE(TeclaPermitida(QChar(c))) << c;
  for (QChar c : QStringLiteral("aZ.-/ %'\u00E7")) EXPECT_FALSE(TeclaPermitida(c)) << int(c.unicode());
  for (int c : {1, 26, 127}) EXPECT_FALSE(TeclaPermitida(QChar(c))) << c;
}

}  // namespace

}  // namespace filtro_declaracoes_testes
