/*
 * Tests of PesquisaComprovante: each case builds a search with Monta from a number criterion, a
 * number, a name criterion and a name text, reads it with Le over a new connection to the
 * declaration's database file, and compares the beneficiaries found as kind/number. SetUp first
 * runs ComDeclaracao's own setup, then adds three persons and three companies to TOLV_ITENS.
 * Further tests check that typed text never enters the built statement, what a found beneficiary
 * carries, and that an invalid complete number makes Monta throw.
 */
#include <gtest/gtest.h>

#include "nucleo/DeclaracaoTeste.h"
#include "plataforma/bd/Conexao.h"
#include "relatorios/PesquisaComprovante.h"

// Its own scope: the test programs are built several files to a unit.
namespace pesquisa_comprovante_testes {

namespace {

// One search: the two criteria and their texts as Monta takes them, and the beneficiaries it must
// find.
struct Caso {
  const char* nome;
  int criterioNi;
  QString ni;
  int criterioNome;
  QString texto;
  QStringList esperados;  // kind/number base, in the order listed
};

// Lets gtest name a case by its name when it prints a parameter.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

using P = PesquisaComprovante;

class StatementSearch : public declaracao_teste::ComDeclaracao, public testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    ComDeclaracao::SetUp();
    QStringList linhas;
    // Each apostrophe is doubled so a name such as JOSE D'AVILA stays inside its SQL string; the
    // item key is the count of lines so far plus one, so the six items take keys 1 to 6 in the
    // order written.
    const auto linha = [&](const char* tipo, const char* base, const QString& nome) {
      QString n = nome;
      n.replace(u'\'', QStringLiteral("''"));
      linhas << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                               "NM_NM_EMPR) VALUES (%1, 1, '0561', '%2', '%3', '%4')")
                    .arg(linhas.size() + 1)
                    .arg(QLatin1String(tipo), QLatin1String(base), n);
    };
    linha("1", "111444777", QStringLiteral("MARIA DA SILVA"));
    // Names are stored without accents.
    linha("1", "529982247", QStringLiteral("JOSE D'AVILA"));
    // The same two words as the first name in the other order, which only word order tells apart.
    linha("1", "123456789", QStringLiteral("SILVA MARIA"));
    // The first two bases start with 11222 and the third does not, so a CNPJ start of 11222 finds
    // only those two.
    linha("2", "112220000000", QStringLiteral("EMPRESA ZERO LTDA"));
    // The only name holding a percent sign.
    linha("2", "112223330001", QStringLiteral("EMPRESA 100% NACIONAL"));
    linha("2", "112230000000", QStringLiteral("OUTRA SA"));
    // The six inserts, joined by ";\n", run as one script.
    m_pasta.roda(kBanco, linhas.join(QStringLiteral(";\n")));
  }

  // A fresh connection for each read, so each search sees only what SetUp stored.
  std::vector<P::Achado> Achados(const P& p) {
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    return p.Le(c);
  }

  // Compared as a whole list, so the order Le returns is part of what a case expects.
  QStringList Lista(const P& p) {
    QStringList r;
    for (const P::Achado& a : Achados(p)) r << a.tipo + u'/' + a.numero;
    return r;
  }
};

TEST_P(StatementSearch, ListsTheBeneficiariesTheCriteriaAdmit) {
  const Caso& c = GetParam();
  const P p = P::Monta(c.criterioNi, c.ni, c.criterioNome, c.texto);
  EXPECT_EQ(Lista(p), c.esperados) << p.sql.toStdString();
}

// The expected lists give persons first, then companies, each by number; that is not the insert
// order, since 529982247 went in second.
const QString k1 = QStringLiteral("1/111444777"), k2 = QStringLiteral("1/123456789"), k3 = QStringLiteral("1/529982247");
const QString e0 = QStringLiteral("2/112220000000"), e1 = QStringLiteral("2/112223330001"), e2 = QStringLiteral("2/112230000000");

// A percent or an underscore is typed as a letter, not a pattern: "%" finds only EMPRESA 100%
// NACIONAL and "_" finds no one, as no stored name holds one.
INSTANTIATE_TEST_SUITE_P(
    Criteria, StatementSearch,
    testing::Values(
        Caso{"Everyone", P::kCompleto, {}, P::kInicio, {}, {k1, k2, k3, e0, e1, e2}},
        Caso{"CnpjStartIncludesTheZeroPaddedBase", P::kInicioCnpj, QStringLiteral("11222"), P::kInicio, {}, {e0, e1}},
        Caso{"CpfStart", P::kInicioCpf, QStringLiteral("1"), P::kInicio, {}, {k1, k2}},
        Caso{"CpfStartEmptyIsEveryPerson", P::kInicioCpf, {}, P::kInicio, {}, {k1, k2, k3}},
        Caso{"PersonsOnly", P::kSomentePF, {}, P::kInicio, {}, {k1, k2, k3}},
        Caso{"CompaniesOnly", P::kSomentePJ, {}, P::kInicio, {}, {e0, e1, e2}},
        Caso{"CompleteNumber", P::kCompleto, QStringLiteral("529.982.247-25"), P::kInicio, {}, {k3}},
        Caso{"ExactName", P::kCompleto, {}, P::kIgual, QStringLiteral("Maria da Silva"), {k1}},
        Caso{"NameStartIgnoresCaseAndAccents", P::kCompleto, {}, P::kInicio, QStringLiteral("josé d'"), {k3}},
        Caso{"AllWordsInTheTypedOrder", P::kCompleto, {}, P::kTodasPalavras, QStringLiteral("maria silva"), {k1}},
        Caso{"AllWordsOtherOrder", P::kCompleto, {}, P::kTodasPalavras, QStringLiteral("silva maria"), {k2}},
        Caso{"FirstWordThenTheOthers", P::kCompleto, {}, P::kPrimeiraPalavra, QStringLiteral("empresa nacional"), {e1}},
        Caso{"APercentTypedIsALetter", P::kCompleto, {}, P::kTodasPalavras, QStringLiteral("%"), {e1}},
        Caso{"AnUnderscoreTypedIsALetter", P::kCompleto, {}, P::kTodasPalavras, QStringLiteral("_"), {}},
        Caso{"NumberAndNameTogether", P::kInicioCnpj, QStringLiteral("1122"), P::kInicio, QStringLiteral("outra"), {e2}}));

// Both texts carry quotes and OR clauses; neither may appear in the statement, and the search must
// find no one.
TEST_F(StatementSearch, TypedTextNeverBecomesPartOfTheStatement) {
  const P p = P::Monta(P::kInicioCpf, QStringLiteral("1' OR '1'='1"), P::kTodasPalavras, QStringLiteral("X' OR 1=1 --"));
  EXPECT_FALSE(p.sql.contains(QStringLiteral("OR 1=1")));
  EXPECT_FALSE(p.sql.contains(QStringLiteral("'1'='1")));
  EXPECT_TRUE(Lista(p).isEmpty());
}

// A formatted number finds its stored base, and CpfCnpj formats it back; for the company, the
// start 11223 matches only 112230000000, and just its first 16 formatted characters are compared.
TEST_F(StatementSearch, AFoundBeneficiaryCarriesItsFormattedNumberAndStoredName) {
  const auto achados = Achados(P::Monta(P::kCompleto, QStringLiteral("529.982.247-25"), P::kInicio, {}));
  ASSERT_EQ(achados.size(), 1u);
  EXPECT_EQ(achados[0].numero, QStringLiteral("529982247"));
  EXPECT_EQ(achados[0].CpfCnpj(), QStringLiteral("529.982.247-25"));
  EXPECT_EQ(achados[0].nome, QStringLiteral("JOSE D'AVILA"));
  const auto empresa = Achados(P::Monta(P::kInicioCnpj, QStringLiteral("11223"), P::kInicio, {}));
  ASSERT_EQ(empresa.size(), 1u);
  EXPECT_EQ(empresa[0].CpfCnpj().left(16), QStringLiteral("11.223.000/0000-"));
}

// Monta throws instead of returning a search when the complete number is invalid.
TEST_F(StatementSearch, AnInvalidCompleteNumberRaisesAndBuildsNothing) {
  EXPECT_ANY_THROW(P::Monta(P::kCompleto, QStringLiteral("111.111.111-12"), P::kInicio, {}));
}

}  // namespace

}  // namespace pesquisa_comprovante_testes
