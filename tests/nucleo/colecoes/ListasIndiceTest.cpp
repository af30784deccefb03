/*
 * Checks the readers that list declarations, responsible persons and states from the index
 * database Tolv.FDB. The ListsIndex fixture seeds the TOLVS table with five declarations in a
 * temporary program folder and connects to it. Each parameterized case passes one filter to
 * DeclaracoesIndice::Lista and compares only the ordered base numbers it returns. The
 * responsible-person and state suites write their rows with the folder's roda, then open their own
 * connection and read through ListaResponsaveis or ListaUfs.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/DeclaracoesIndice.h"
#include "nucleo/colecoes/ResponsaveisIndice.h"
#include "nucleo/colecoes/UfsIndice.h"
#include "plataforma/bd/Conexao.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace listas_indice_testes {

namespace {

// One filter with the base numbers it must return; nome becomes the generated test name, so it
// must be unique and fit a gtest identifier.
struct CasoLista {
  // Braced as three values: in the cases a number beginning, a name and a year, with an empty
  // value leaving that part unconstrained.
  DeclaracoesIndice::Filtro filtro;
  QStringList numeros;  // in the order listed
  const char* nome;
};

// An index with declarations whose names hold the characters LIKE treats as wildcards, made once
// per process and copied: the same rows with the same keys in every test.
class ListsIndex : public ::testing::TestWithParam<CasoLista> {
 protected:
  // The rows cover both IN_PF_PJ values and two years. 'Mario_Souza' sits beside 'MarioXSouza', so
  // an underscore read as a wildcard would match both, and '100% Bom' does the same for the
  // percent sign.
  void SetUp() override {
    QStringList linhas;
    for (const char* valores : {"'2', '123456780001', '2013', 'Empresa Alfa', 'ALFA.FDB'",
                                "'1', '123456789', '2013', 'maria da silva', 'MARIA.FDB'",
                                "'1', '123000000', '2014', 'Mario_Souza', 'M1.FDB'",
                                "'1', '123000001', '2014', 'MarioXSouza', 'M2.FDB'",
                                "'2', '123456780002', '2014', '100% Bom', 'BOM.FDB'"})
      linhas << QStringLiteral("INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, ARQUIVO) "
                               "VALUES (NEXT VALUE FOR GEN_TOLV_DK, %1);")
                    .arg(QString::fromLatin1(valores));
    // The INSERTs are joined one to a line into a single script, and each key is drawn from
    // GEN_TOLV_DK.
    declaracao_teste::BancoPreparado(m_pasta, QStringLiteral("listas-indice"), QStringLiteral("Tolv.FDB"),
                                     linhas.join(u'\n'));
    // The connection can only open once BancoPreparado has written the file.
    m_indice.conecta();
  }

  // Reducing rows to numeroBase lets a case check membership and order together with one
  // comparison.
  static QStringList Numeros(const std::vector<LinhaDeclaracao>& linhas) {
    QStringList numeros;
    for (const LinhaDeclaracao& l : linhas) numeros << l.numeroBase;
    return numeros;
  }

  PastaProgramaTemp m_pasta{true};
  // Its path is built from m_pasta, which is declared first and so is constructed first.
  bd::Conexao m_indice{m_pasta.dados() + QStringLiteral("/Tolv.FDB")};
};

TEST_P(ListsIndex, FiltersByBeginnings) {
  const CasoLista& c = GetParam();
  EXPECT_EQ(Numeros(DeclaracoesIndice::Lista(m_indice, c.filtro)), c.numeros);
}

// The empty filter lists IN_PF_PJ '1' before '2' and then by number. "3456" finds nothing because
// numbers match only from their start. "mario_" returns only 123000000, so the underscore matches
// itself and letter case is ignored. "%" alone finds nothing because no name begins with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListsIndex,
    ::testing::Values(
        CasoLista{{}, {"123000000", "123000001", "123456789", "123456780001", "123456780002"}, "AllByTypeAndNumber"},
        CasoLista{{"123456", {}, {}}, {"123456789", "123456780001", "123456780002"}, "NumberBeginning"},
        CasoLista{{"3456", {}, {}}, {}, "NumberMiddleIsNoBeginning"},
        CasoLista{{"123456780002", {}, {}}, {"123456780002"}, "WholeNumber"},
        CasoLista{{{}, "Empresa Alfa", {}}, {"123456780001"}, "WholeName"},
        CasoLista{{{}, "MARIA", {}}, {"123456789"}, "NameInAnyCase"},
        CasoLista{{{}, "mario_", {}}, {"123000000"}, "UnderscoreIsLiteral"},
        CasoLista{{{}, "100%", {}}, {"123456780002"}, "PercentIsLiteral"},
        CasoLista{{{}, "%", {}}, {}, "PercentAloneMatchesNothing"},
        CasoLista{{{}, {}, "2014"}, {"123000000", "123000001", "123456780002"}, "Year"},
        CasoLista{{"1234", {}, "2013"}, {"123456789", "123456780001"}, "NumberAndYear"},
        CasoLista{{"1230", "mario", "2013"}, {}, "AllThreeMustMatch"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The trailing true is what fills arquivo. Without it arquivo stays empty, but the other fields
// and the same chave still come back.
TEST_F(ListsIndex, ReadsTheFileNameOnlyWhenAsked) {
  const auto com = DeclaracoesIndice::Lista(m_indice, {QStringLiteral("123456789"), {}, {}}, true);
  ASSERT_EQ(com.size(), 1u);
  EXPECT_EQ(com[0].arquivo, QStringLiteral("MARIA.FDB"));
  EXPECT_EQ(com[0].tipo, QStringLiteral("1"));
  EXPECT_EQ(com[0].nome, QStringLiteral("maria da silva"));
  EXPECT_EQ(com[0].ano, QStringLiteral("2013"));
  EXPECT_GT(com[0].chave, 0);
  const auto sem = DeclaracoesIndice::Lista(m_indice, {QStringLiteral("123456789"), {}, {}});
  ASSERT_EQ(sem.size(), 1u);
  EXPECT_EQ(sem[0].arquivo, QString());
  EXPECT_EQ(sem[0].chave, com[0].chave);
}

// The extra 2004 company is left out, as are all rows with IN_PF_PJ '1', leaving 123456780001/2013
// and 123456780002/2014.
TEST_F(ListsIndex, CompaniesAfter2004CanBeChanged) {
  m_pasta.roda(QStringLiteral("Tolv.FDB"),
               QStringLiteral("INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, ARQUIVO) "
                              "VALUES (NEXT VALUE FOR GEN_TOLV_DK, '2', '999888770001', '2004', 'Antiga', 'A.FDB');"));
  QStringList numeros;
  for (const LinhaDeclaracao& l : DeclaracoesIndice::EmpresasAlteraveis(m_indice)) numeros << l.numeroBase + u'/' + l.ano;
  EXPECT_EQ(numeros, (QStringList{QStringLiteral("123456780001/2013"), QStringLiteral("123456780002/2014")}));
}

}  // namespace

namespace {

// 987654321 is inserted first yet comes second, so the list is in NR_PF order. The contact fields
// come back trimmed and NULL reads as an empty text, while the name keeps its trailing space. The
// cpf is the nine digits with check digits in dotted form, e.g. 123456789 gives 123.456.789-09.
TEST(ListsResponsiblePersons, InCpfOrderTrimmedWithCheckDigits) {
  PastaProgramaTemp pasta{true};
  QStringList linhas;
  for (const char* valores : {"'987654321', 'Bruna ', ' 61 ', '3333-4444 ', '12', '', 'b@x.br '",
                              "'123456789', 'Ana', '11', '5555', NULL, NULL, NULL"})
    linhas << QStringLiteral("INSERT INTO RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, "
                             "ED_EMAIL) VALUES (%1);")
                  .arg(QString::fromLatin1(valores));
  pasta.roda(QStringLiteral("Tolv.FDB"), linhas.join(u'\n'));
  bd::Conexao indice(pasta.dados() + QStringLiteral("/Tolv.FDB"));
  indice.conecta();
  const std::vector<LinhaResponsavel> lista = ListaResponsaveis(indice);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].nrPf, QStringLiteral("123456789"));
  EXPECT_EQ(lista[0].cpf, QStringLiteral("123.456.789-09"));
  EXPECT_EQ(lista[0].linha.Texto(LinhaTolvs::kEdRamal), QString());
  EXPECT_EQ(lista[0].linha.Texto(LinhaTolvs::kEdEmail), QString());
  EXPECT_EQ(lista[1].nrPf, QStringLiteral("987654321"));
  EXPECT_EQ(lista[1].cpf, QStringLiteral("987.654.321-00"));
  EXPECT_EQ(lista[1].Nome(), QStringLiteral("Bruna ")) << "the name is kept as stored";
  EXPECT_EQ(lista[1].linha.Texto(LinhaTolvs::kEdDdd), QStringLiteral("61"));
  EXPECT_EQ(lista[1].linha.Texto(LinhaTolvs::kEdTelefone), QStringLiteral("3333-4444"));
  EXPECT_EQ(lista[1].linha.Texto(LinhaTolvs::kEdRamal), QStringLiteral("12"));
  EXPECT_EQ(lista[1].linha.Texto(LinhaTolvs::kEdEmail), QStringLiteral("b@x.br"));
}

// A fresh folder's Tolv.FDB opens with no responsible persons, and the result is an empty vector.
TEST(ListsResponsiblePersons, EmptyIndexListsNobody) {
  PastaProgramaTemp pasta{true};
  bd::Conexao indice(pasta.dados() + QStringLiteral("/Tolv.FDB"));
  indice.conecta();
  EXPECT_TRUE(ListaResponsaveis(indice).empty());
}

}  // namespace

namespace {

// TABUF comes already filled. Only Acre's name is padded here, to show names are trimmed, and São
// Paulo checks that accented text survives the read.
TEST(ListsStates, UpperCaseAndTrimmed) {
  PastaProgramaTemp pasta{true};
  pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("UPDATE TABUF SET NM_UF = 'Acre  ' WHERE SG_UF = 'AC';"));
  bd::Conexao indice(pasta.dados() + QStringLiteral("/Tolv.FDB"));
  indice.conecta();
  QStringList siglas;
  QString acre, saoPaulo;
  for (const UfIndice& uf : ListaUfs(indice)) {
    siglas << uf.sigla;
    if (uf.sigla == u"AC") acre = uf.nome;
    if (uf.sigla == u"SP") saoPaulo = uf.nome;
  }
  EXPECT_TRUE(siglas.contains(QStringLiteral("DF")));
  EXPECT_EQ(acre, QStringLiteral("Acre"));
  EXPECT_EQ(saoPaulo, QStringLiteral("São Paulo"));
  for (const QString& s : siglas) EXPECT_EQ(s, s.toUpper().trimmed());
}

}  // namespace

}  // namespace listas_indice_testes
