#include <QString>

#include <gtest/gtest.h>

#include <optional>

#include "nucleo/colecoes/MudancaNomeBanco.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

namespace mudanca_nome_banco_testes {

namespace {

// A declaration's database name is made from the number with its check digits and the year, and read
// back into the same two; anything else under a name like it reads as none.
struct CasoNome {
  const char* nome;
  const char* numero;  // nullptr: not a declaration's name
  const char* ano;
};
void PrintTo(const CasoNome& c, std::ostream* os) { *os << c.nome; }

class DeclarationDatabaseName : public testing::TestWithParam<CasoNome> {};

TEST_P(DeclarationDatabaseName, ReadsBackTheNumberAndTheYearItWasMadeFrom) {
  const CasoNome& c = GetParam();
  const std::optional<ArquivosDeclaracao::Chave> lida = ArquivosDeclaracao::LeNomeBanco(QString::fromUtf8(c.nome));
  if (!c.numero) {
    EXPECT_FALSE(lida.has_value());
    return;
  }
  ASSERT_TRUE(lida.has_value());
  EXPECT_EQ(lida->numero, QString::fromLatin1(c.numero));
  EXPECT_EQ(lida->ano, QString::fromLatin1(c.ano));
  EXPECT_EQ(ArquivosDeclaracao::NomeBanco(lida->numero, lida->ano), QString::fromUtf8(c.nome));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeclarationDatabaseName,
    testing::Values(CasoNome{"TOLV2014114447770001612013.FDB", "11444777000161", "2013"},
                    CasoNome{"TOLV2014123456789092013.FDB", "12345678909", "2013"},
                    CasoNome{"tolv2014123456789092013.fdb", nullptr, nullptr},
                    CasoNome{"TOLV2014PD.FDB", nullptr, nullptr}, CasoNome{"Tolv.FDB", nullptr, nullptr},
                    CasoNome{"TOLV20141234567890920131.FDB", nullptr, nullptr},
                    CasoNome{"TOLV2014x23456789092013.FDB", nullptr, nullptr},
                    CasoNome{"TOLV2014١٢٣٤٥٦٧٨٩٠٩2013.FDB", nullptr, nullptr},
                    CasoNome{"TOLV2014123456789092013.FDB.renomeando", nullptr, nullptr}),
    [](const auto& i) { return std::to_string(i.index); });

// The second name a number change gives a declaration's file is the only one the engine may attach
// it under: of the same declarant's kind, root and year, in DADOS, in the letter case the program
// writes.
struct CasoPar {
  const char* caso;
  const char* nome;
  const char* outro;
  bool par;
};
void PrintTo(const CasoPar& c, std::ostream* os) { *os << c.caso; }

class NumberChangePair : public testing::TestWithParam<CasoPar> {};

TEST_P(NumberChangePair, OnlyTheSameDeclarantsRootAndYearInTheDataFolder) {
  PastaProgramaTemp pasta;
  const CasoPar& c = GetParam();
  EXPECT_EQ(MudancaNomeBanco::ParDaTroca(pasta.dados(), QString::fromLatin1(c.nome), QString::fromLatin1(c.outro)),
            c.par);
  EXPECT_FALSE(MudancaNomeBanco::ParDaTroca(pasta.caminho(), QString::fromLatin1(c.nome), QString::fromLatin1(c.outro)));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NumberChangePair,
    testing::Values(
        CasoPar{"AnotherEstablishmentOfTheRoot", "TOLV2014114447770001612013.FDB", "TOLV2014114447770002422013.FDB", true},
        CasoPar{"AnotherPersonsNumber", "TOLV2014123456789092013.FDB", "TOLV2014111444777352013.FDB", true},
        CasoPar{"AnotherRoot", "TOLV2014114447770001612013.FDB", "TOLV2014112223330001812013.FDB", false},
        CasoPar{"AnotherYear", "TOLV2014114447770001612013.FDB", "TOLV2014114447770002422012.FDB", false},
        CasoPar{"AnotherKind", "TOLV2014114447770001612013.FDB", "TOLV2014123456789092013.FDB", false},
        CasoPar{"ItsOwnName", "TOLV2014114447770001612013.FDB", "TOLV2014114447770001612013.FDB", false},
        CasoPar{"InAnotherLetterCase", "TOLV2014114447770001612013.FDB", "tolv2014114447770002422013.fdb", false},
        CasoPar{"NoDeclarationsName", "TOLV2014114447770001612013.FDB", "TOLV2014PD.FDB", false}),
    [](const auto& i) { return std::string(i.param.caso); });

}  // namespace

}  // namespace mudanca_nome_banco_testes
