/*
 * Tests NomesCopia's helpers that need no data folder. They cover numbers written in words in the
 * feminine and the restore confirmation text built from them, recognition of declaration database
 * names, and the database name read from a backup archive's name. Also covered are extensions, the
 * diskette count and check digits of typed numbers.
 */
#include <gtest/gtest.h>

#include "copia/NomesCopia.h"

// Its own scope: the test programs are built several files to a unit.
namespace nomes_copia_testes {

namespace {

struct CasoExtenso {
  int64_t numero;
  const char* texto;
};
class InWords : public testing::TestWithParam<CasoExtenso> {};

TEST_P(InWords, WritesInTheFeminine) {
  EXPECT_EQ(NomesCopia::NumeroPorExtenso(GetParam().numero), QString::fromUtf8(GetParam().texto));
}

// Words are feminine, as in uma, duas and duzentas, and joined by "e". A lone hundred is "Cem" and
// thousands use "Mil", both capitalised, with 1000 written "uma Mil".
INSTANTIATE_TEST_SUITE_P(
    Numbers, InWords,
    testing::Values(CasoExtenso{0, "zero"}, CasoExtenso{1, "uma"}, CasoExtenso{2, "duas"}, CasoExtenso{3, "três"},
                    CasoExtenso{10, "dez"}, CasoExtenso{11, "onze"}, CasoExtenso{19, "dezenove"},
                    CasoExtenso{21, "vinte e uma"}, CasoExtenso{100, "Cem"}, CasoExtenso{101, "cento e uma"},
                    CasoExtenso{110, "cento e dez"}, CasoExtenso{234, "duzentas e trinta e quatro"},
                    CasoExtenso{1000, "uma Mil"}, CasoExtenso{2000, "duas Mil"}, CasoExtenso{1001, "uma Mil e uma"},
                    CasoExtenso{2345, "duas Mil e trezentas e quarenta e cinco"},
                    CasoExtenso{100000, "Cem Mil"},
                    CasoExtenso{999999, "novecentas e noventa e nove Mil e novecentas e noventa e nove"},
                    CasoExtenso{1000000, "nove Mil e novecentas e noventa e nove"},
                    CasoExtenso{-1, "nove Mil e novecentas e noventa e nove"}));

// The first count is the current base, the second the backup's. Both counts and zero take the
// singular "declaração" for one and zero and the plural otherwise, as in "duas Mil declarações".
TEST(ConfirmationText, TellsBothCountsInWords) {
  EXPECT_EQ(NomesCopia::TextoConfirmacao(1, 3),
            QStringLiteral("A base de dados atual contém uma declaração.\nAo restaurar a cópia de segurança haverá a "
                           "substituição por outra base contendo três declarações.\n\nCaso não deseje efetuar o "
                           "procedimento clique em cancelar."));
  EXPECT_TRUE(NomesCopia::TextoConfirmacao(2000, 0).startsWith(
      QStringLiteral("A base de dados atual contém duas Mil declarações.\n")));
  EXPECT_TRUE(NomesCopia::TextoConfirmacao(2, 0).contains(QStringLiteral("contendo zero declaração.")));
}

struct CasoNome {
  const char* nome;
  bool declaracao;
};
class DatabaseName : public testing::TestWithParam<CasoNome> {};

TEST_P(DatabaseName, OnlyDeclarationDatabaseNames) {
  EXPECT_EQ(NomesCopia::EhNomeBancoDeclaracao(QString::fromUtf8(GetParam().nome)), GetParam().declaracao);
}

// Accepted names are TOLV2014, the number with its two check digits, the year and .FDB, in any
// case. An extra digit, a letter in the number, a folder part, a suffix or an empty name makes it
// false.
INSTANTIATE_TEST_SUITE_P(
    Names, DatabaseName,
    testing::Values(CasoNome{"TOLV2014123456789092013.FDB", true}, CasoNome{"TOLV2014114447770001612013.FDB", true},
                    CasoNome{"tolv2014123456789092013.fdb", true}, CasoNome{"TOLV2014PD.FDB", false},
                    CasoNome{"Tolv.FDB", false}, CasoNome{"../TOLV2014123456789092013.FDB", false},
                    CasoNome{"DADOS/TOLV2014123456789092013.FDB", false}, CasoNome{"TOLV20141234567890920131.FDB", false},
                    CasoNome{"TOLV2014123456789092013.FDB.anterior", false}, CasoNome{"TOLV2014x23456789092013.FDB", false},
                    CasoNome{"", false}));

struct CasoCopia {
  const char* caminho;
  const char* banco;
};
class BackupDatabaseName : public testing::TestWithParam<CasoCopia> {};

TEST_P(BackupDatabaseName, ReadFromTheFileNameIgnoringCase) {
  EXPECT_EQ(NomesCopia::NomeBancoDaCopia(QString::fromUtf8(GetParam().caminho)), QString::fromUtf8(GetParam().banco));
}

// The name is taken from the end of the file name even after other text, as in "copia de …". It is
// returned upper-cased with .FDB, and names that hold no declaration database give empty.
INSTANTIATE_TEST_SUITE_P(
    Paths, BackupDatabaseName,
    testing::Values(CasoCopia{"/home/u/CopSeg/TOLV2014123456789092013.dbk", "TOLV2014123456789092013.FDB"},
                    CasoCopia{"/home/u/CopSeg/TOLV2014123456789092013.DBK", "TOLV2014123456789092013.FDB"},
                    CasoCopia{"/home/u/CopSeg/tolv2014114447770001612013.Dbk", "TOLV2014114447770001612013.FDB"},
                    CasoCopia{"/mnt/TOLV/copia de TOLV2014123456789092013.dbk", "TOLV2014123456789092013.FDB"},
                    CasoCopia{"/home/u/CopSeg/CopSeg.cmp", ""}, CasoCopia{"/home/u/TOLV/x.dbk", ""},
                    CasoCopia{"/home/u/CopSeg/../../TOLV2014.dbk", ""}));

// The extension must be the last one. The archive name gets the check digits 61 inserted after the
// 12-digit base.
TEST(NomesCopia, ExtensionsIgnoringCaseAndDiskettes) {
  EXPECT_TRUE(NomesCopia::TemExtensao("/a/CopSeg.CMP", NomesCopia::kExtensaoBase));
  EXPECT_TRUE(NomesCopia::TemExtensao("/a/x.Dbk", NomesCopia::kExtensaoDeclaracao));
  EXPECT_FALSE(NomesCopia::TemExtensao("/a/x.cmp.bak", NomesCopia::kExtensaoBase));
  EXPECT_EQ(NomesCopia::NomeCopiaDeclaracao("114447770001", "2013"), "TOLV2014114447770001612013.dbk");
  // 45,875 blocks of 128 bytes fit on one diskette; one block more asks for two.
  EXPECT_EQ(NomesCopia::QuantidadeDisquetes(5872000), 1);
  // 5,872,128 is 5,872,000 plus one 128-byte block.
  EXPECT_EQ(NomesCopia::QuantidadeDisquetes(5872128), 2);
}

// A number passes when every check digit it already has is right. The 10- and 13-digit cases carry
// only the first check digit and still pass, while a bare base, a wrong digit or empty input
// fails.
TEST(TFormAssistCopSeg, CheckDigitOfTheTypedNumber) {
  for (const char* t : {"1234567890", "12345678909", "1144477700016", "11444777000161"})
    EXPECT_TRUE(NomesCopia::DigitoVerificadorConfere(QString::fromLatin1(t))) << t;
  for (const char* t : {"123456789", "1234567891", "12345678901", "11444777000162", "114447770001", ""})
    EXPECT_FALSE(NomesCopia::DigitoVerificadorConfere(QString::fromLatin1(t))) << t;
}

}  // namespace

}  // namespace nomes_copia_testes
