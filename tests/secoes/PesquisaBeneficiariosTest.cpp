/*
 * Checks the beneficiary search: how a criterion becomes a query and its results, and the search
 * window that shows them. PreencheLinhas stores six lines across the declarant's, a fund's and a
 * process's sources, plus two accumulated-income items, and Achados reads a criterion's hits back
 * as the labels the cases list. Broad searches are read in parts and merged. OrderOfTheParts
 * compares each such read with the single sorted statement Monta builds, over extra rows chosen to
 * stress the order. SearchCodes checks the code list read from the index database. The window
 * tests drive the buttons and record the positioning calls that the window makes through its
 * callback.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTimer>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "SecoesTeste.h"
#include "controles/TTolvButton.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/ConsultaPesquisaBeneficiarios.h"
#include "secoes/gui/TFrPesquisarTolv.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace pesquisa_beneficiarios_testes {

namespace {

using C = CriterioPesquisaBeneficiarios;

// Lines L1..L6 and accumulated-income items R1, R2 of a declaration with a fund (source 2) and
// a process (source 3).
struct Linha {
  // A line's label as the cases name it, its source key (1 the declarant, 2 the fund, 3 the
  // process, as stored by PreencheLinhas), revenue code, beneficiary type ("1" with nine-digit
  // numbers, "2" with twelve-digit ones), number and name.
  const char* rotulo;
  int fonte;
  const char* codigo;
  const char* tipo;
  const char* numero;
  const char* nome;
};
// The order here fixes the item keys: L1 is stored as item 101 and L6 as item 106. Rotulo counts
// the same way, so reordering this array changes both together, while inserting rows elsewhere
// would not.
const Linha kLinhas[] = {
    {"L1", 1, "0561", "1", "111222333", "José da Silva"},
    {"L2", 1, "3208", "1", "111222333", "José da Silva"},
    {"L3", 1, "0588", "2", "112223330001", "SOUZA E REIS LTDA"},
    {"L4", 1, "0588", "2", "112223330002", "SOUZA E REIS FILIAL"},
    {"L5", 2, "3277", "1", "555666777", "Josefa D'Ávila"},
    {"L6", 3, "5936", "1", "444555666", "Maria Sant'Ana Silva"},
};

// Stored in one script: the fund's and the process's sources, the lines (items 101 to 106) and the
// accumulated-income items (7 and 8).
void PreencheLinhas(PastaProgramaTemp& pasta) {
  // DeclaracaoVazia returns the declaration database's name, which the single script below is run
  // against.
  const QString banco = secoes_teste::DeclaracaoVazia(pasta);
  // Source 2 is stored with IN_TIPO 0 and source 3 with IN_TIPO 1 and a process-sized number; the
  // cases find L5 as the fund and L6 as the process.
  QString sql = QStringLiteral(
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (2, '2', '998887770001', 0);\n"
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (3, '2', '00012345620135010001', 1);\n");
  // Pre-incremented, so the first line gets 101; Rotulo relies on the same start.
  int id = 100;
  // The names go into SQL literals, so each apostrophe is doubled: "Josefa D'Ávila" is stored from
  // "Josefa D''Ávila".
  for (const Linha& l : kLinhas)
    sql += QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                          " NM_NM_EMPR) VALUES (%1, %2, '%3', '%4', '%5', '%6');\n")
               .arg(++id)
               .arg(l.fonte)
               .arg(QString::fromLatin1(l.codigo), QString::fromLatin1(l.tipo), QString::fromLatin1(l.numero),
                    QString::fromUtf8(l.nome).replace(u'\'', QStringLiteral("''")));
  // Item 7 shares L1's and L2's CPF and item 8 shares L6's. The name searches find them alongside
  // those lines, as R1 and R2.
  sql += QStringLiteral(
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) VALUES (7, '1', '1', '111222333');\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, RRA_PROCESSO)"
      " VALUES (8, '2', '1', '444555666', 'P123');\n");
  pasta.roda(banco, sql);
}

// A hit as the cases name it: the label of kLinhas for a line stored there, R1 and R2 for its
// accumulated-income items, the key itself (L<item>, R<item>) for any other.
QString Rotulo(const QString& chave) {
  // Built once, on first use, from kLinhas with the same start of 100, so that L101 maps to "L1";
  // items 7 and 8 map to R1 and R2.
  static const QMap<QString, QString> rotulos = [] {
    QMap<QString, QString> r;
    int id = 100;
    for (const Linha& l : kLinhas) r[QStringLiteral("L%1").arg(++id)] = QString::fromLatin1(l.rotulo);
    r[QStringLiteral("R7")] = QStringLiteral("R1");
    r[QStringLiteral("R8")] = QStringLiteral("R2");
    return r;
  }();
  // Any key not in the map is returned as is, which is how the extra rows of PreencheMaisLinhas
  // show up in the cases, for example "L209" or "R9".
  return rotulos.value(chave, chave);
}

// The hits in the order read: L<n> a line, R<n> an accumulated-income item, B<number> a
// beneficiary in pick mode.
QStringList Achados(const C& criterio) {
  ConsultaPesquisaBeneficiarios consulta(*TColecao::GetBancoDeclaracao());
  consulta.Executa(criterio);
  std::vector<LinhaPesquisaBeneficiarios> linhas;
  // Le is called with 3 until it returns false. The loop has no body, so the rows end up in linhas
  // only through Le.
  while (consulta.Le(3, linhas)) {
  }
  QStringList r;
  for (const LinhaPesquisaBeneficiarios& l : linhas) {
    // In pick mode a hit is a beneficiary, so its number labels it and the item key is not used.
    if (criterio.selBeneficiario) {
      r << u'B' + l.nrPfPj;
      continue;
    }
    // Code 1889 marks an accumulated-income item, which gets the R prefix; every other code gets
    // L.
    r << Rotulo((l.codigo == u"1889" ? u'R' : u'L') + QString::number(l.itemDk));
  }
  return r;
}

// The lines, stored once per run and opened once for a suite whose cases only read them.
class ComLinhasPesquisadas : public secoes_teste::ComDeclaracaoDaSuite {
 protected:
  // The rows are stored once for the suite, so the cases must only read them.
  static void SetUpTestSuite() { AbreNaSuite(QStringLiteral("pesquisa_beneficiarios"), PreencheLinhas); }
};

// The same lines in a copy of each case's own.
class ComLinhasProprias : public secoes_teste::ComDeclaracaoPreenchida {
 protected:
  // Each case gets its own copy, for tests that change what they read, such as the window's saved
  // history.
  ComLinhasProprias() : ComDeclaracaoPreenchida(QStringLiteral("pesquisa_beneficiarios"), PreencheLinhas) {}
};

struct Caso {
  const char* nome;
  C criterio;
  std::vector<const char*> achados;
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

C Tipo(int tipo) {
  C c;
  c.tipo = tipo;
  return c;
}
C Codigo(const char* codigo, int tipo = C::Todos) {
  C c = Tipo(tipo);
  c.codigo = QString::fromLatin1(codigo);
  return c;
}
C Numero(QString ni, C::Ni como, int tipo = C::Todos) {
  C c = Tipo(tipo);
  c.ni = std::move(ni);
  c.criterioNi = como;
  return c;
}
C Nome(const char* nome, C::Nome como, int tipo = C::Todos) {
  C c = Tipo(tipo);
  c.nome = QString::fromUtf8(nome);
  c.criterioNome = como;
  return c;
}
C Escolha(C c) {
  c.selBeneficiario = true;
  return c;
}
C Ordem(C c, C::Ordem ordem) {
  c.ordem = ordem;
  return c;
}
C NomeENumero(const char* nome, C::Nome como, const char* ni, C::Ni comoNi) {
  C c = Nome(nome, como);
  c.ni = QString::fromLatin1(ni);
  c.criterioNi = comoNi;
  return c;
}
// Appends the check digits computed by TCpf::CalculaDVCpf, so that the number passes as a whole
// CPF. A wrong check digit makes Monta throw, as InvalidCompleteNumberRaisesItsMessage shows.
QString CpfFormatado(const char* base) {
  return TNiContribuinte::FormataNi(QString::fromLatin1(base) + TCpf::CalculaDVCpf(QString::fromLatin1(base)));
}

class BeneficiarySearchCriteria : public ComLinhasPesquisadas, public testing::WithParamInterface<Caso> {};

TEST_P(BeneficiarySearchCriteria, FindsTheExpectedLines) {
  QStringList esperados;
  for (const char* a : GetParam().achados) esperados << QString::fromLatin1(a);
  EXPECT_EQ(Achados(GetParam().criterio), esperados);
}

// By code, the lines sort as 0561 (L1), 0588 (L3, L4), 1889 (R1, R2), 3208 (L2), 3277 (L5) and
// 5936 (L6). By CPF/CNPJ, persons' numbers come first, then companies'. Name matches ignore case
// and accents. A "%" counts as a letter and not a wildcard, and an injected quote finds nothing.
// Pick mode lists each beneficiary once.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeneficiarySearchCriteria,
    testing::Values(
        // Every line of every source, then the accumulated income, in code order.
        Caso{"AllWithoutCriteria", Tipo(C::Todos), {"L1", "L3", "L4", "R1", "R2", "L2", "L5", "L6"}},
        Caso{"Declarant", Tipo(C::Declarante), {"L1", "L3", "L4", "L2"}},
        Caso{"Fund", Tipo(C::Fundo), {"L5"}},
        Caso{"Process", Tipo(C::Processo), {"L6"}},
        Caso{"Code1889OnlyTheAccumulatedIncome", Codigo("1889"), {"R1", "R2"}},
        Caso{"OtherCodeWithoutAccumulatedIncome", Codigo("0588"), {"L3", "L4"}},
        Caso{"IncompleteCodeDoesNotFilter", Codigo("05"), {"L1", "L3", "L4", "R1", "R2", "L2", "L5", "L6"}},
        Caso{"DeclarantsCode", Codigo("0561", C::Declarante), {"L1"}},
        Caso{"WholeCpf", Numero(CpfFormatado("111222333"), C::Completo), {"L1", "R1", "L2"}},
        Caso{"CpfBeginning", Numero(QStringLiteral("1112"), C::ParteInicialCpf), {"L1", "R1", "L2"}},
        Caso{"CpfBeginningWithoutNumber", Numero(QString(), C::ParteInicialCpf), {"L1", "R1", "R2", "L2", "L5", "L6"}},
        // The root of a company finds its establishments; the whole base, the one.
        Caso{"CnpjRoot", Numero(QStringLiteral("11.222.333"), C::ParteInicialCnpj), {"L3", "L4"}},
        Caso{"WholeCnpjBase", Numero(QStringLiteral("11.222.333/0002"), C::ParteInicialCnpj), {"L4"}},
        Caso{"PersonsOnly", Numero(QString(), C::SomentePF), {"L1", "R1", "R2", "L2", "L5", "L6"}},
        Caso{"CompaniesOnlyWithoutAccumulatedIncome", Numero(QString(), C::SomentePJ), {"L3", "L4"}},
        Caso{"CompaniesOnlyOfTheFund", Numero(QString(), C::SomentePJ, C::Fundo), {}},
        Caso{"ExactNameWithAccent", Nome("josé da silva", C::ExatamenteIgual), {"L1", "R1", "L2"}},
        Caso{"ExactNameWithoutAccent", Nome("JOSE DA SILVA", C::ExatamenteIgual), {"L1", "R1", "L2"}},
        Caso{"NameBeginning", Nome("Jose", C::ParteInicial), {"L1", "R1", "L2", "L5"}},
        Caso{"ApostropheExact", Nome("Josefa D'Ávila", C::ExatamenteIgual), {"L5"}},
        Caso{"ApostropheBeginning", Nome("maria sant'ana", C::ParteInicial), {"R2", "L6"}},
        Caso{"ApostropheWords", Nome("Sant'Ana", C::TodasAsPalavras), {"R2", "L6"}},
        // The first word starts the name; the others follow it in the order typed.
        Caso{"FirstWord", Nome("souza reis", C::PrimeiraPalavra), {"L3", "L4"}},
        Caso{"FirstWordNotAtTheBeginning", Nome("reis souza", C::PrimeiraPalavra), {}},
        Caso{"FirstWordAlone", Nome("jos", C::PrimeiraPalavra), {"L1", "R1", "L2", "L5"}},
        // Every word anywhere, in the order typed.
        Caso{"AllWords", Nome("souza reis", C::TodasAsPalavras), {"L3", "L4"}},
        Caso{"AllWordsNotAtTheBeginning", Nome("e reis", C::TodasAsPalavras), {"L3", "L4"}},
        Caso{"AllWordsInTheKeyedOrder", Nome("reis souza", C::TodasAsPalavras), {}},
        Caso{"AllWordsSilva", Nome("SILVA", C::TodasAsPalavras), {"L1", "R1", "R2", "L2", "L6"}},
        Caso{"PercentIsALetter", Nome("%SILVA", C::TodasAsPalavras), {}},
        Caso{"Injection", Nome("' OR '1'='1", C::ExatamenteIgual), {}},
        Caso{"NameAndNumber", NomeENumero("souza", C::ParteInicial, "112223330001", C::ParteInicialCnpj), {"L3"}},
        Caso{"OrderByCpfCnpj", Ordem(Tipo(C::Todos), C::PorCpfCnpj), {"L1", "R1", "L2", "R2", "L6", "L5", "L3", "L4"}},
        Caso{"OrderByOrigin", Ordem(Tipo(C::Todos), C::PorOrigem), {"L1", "L2", "L3", "L4", "R1", "R2", "L5", "L6"}},
        // Pick mode: each beneficiary once; accented input finds accented names.
        Caso{"ChoiceAll", Escolha(Tipo(0)), {"B111222333", "B444555666", "B555666777", "B112223330001", "B112223330002"}},
        Caso{"ChoiceNameWithAccent", Escolha(Nome("JOSÉ", C::ParteInicial, 0)), {"B111222333", "B555666777"}},
        Caso{"ChoiceApostrophe", Escolha(Nome("josefa d'ávila", C::ExatamenteIgual, 0)), {"B555666777"}},
        Caso{"ChoiceWords", Escolha(Nome("sant silva", C::TodasAsPalavras, 0)), {"B444555666"}},
        Caso{"ChoiceWordsOutOfOrder", Escolha(Nome("silva sant", C::TodasAsPalavras, 0)), {}},
        Caso{"ChoiceCnpj", Escolha(Numero(QStringLiteral("1122233300"), C::ParteInicialCnpj, 0)),
             {"B112223330001", "B112223330002"}}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Every typed text must reach the database as a parameter. Neither the name, in upper case without
// its accent ("AVILA"), nor the code with its quote, nor the number's digits ("11222") may appear
// in the SQL text.
TEST(BeneficiarySearchCriterion, TextsAlwaysGoAsParameters) {
  C c = NomeENumero("D'Ávila x", C::PrimeiraPalavra, "11.222'", C::ParteInicialCnpj);
  c.codigo = QStringLiteral("'--1");
  const auto comando = ConsultaPesquisaBeneficiarios::Monta(c);
  EXPECT_FALSE(comando.sql.contains(QStringLiteral("AVILA")));
  EXPECT_FALSE(comando.sql.contains(QStringLiteral("'--")));
  EXPECT_FALSE(comando.sql.contains(QStringLiteral("11222")));
}

// A complete CPF with wrong check digits is refused while the query is built, by throwing TErro.
TEST(BeneficiarySearchCriterion, InvalidCompleteNumberRaisesItsMessage) {
  EXPECT_THROW(ConsultaPesquisaBeneficiarios::Monta(Numero(QStringLiteral("123.456.789-00"), C::Completo)), TErro);
}

// Origin text and box are derived only from the source key and kind: source 1 gives DEC, RRA DEC
// or RRA PROC with boxes 22, 57 and 58; source 2 of kind 0 gives FCI in box 30; source 5 of kind 1
// gives JUST in box 30. Source 0 gives nothing and 0.
TEST(LinhaPesquisaBeneficiarios, OriginAndBoxBySourceAndKind) {
  struct {
    int fonte, tipo;
    const char* origem;
    int quadro;
  } casos[] = {{1, 0, "DEC", 22},  {1, 1, "RRA DEC", 57}, {1, 2, "RRA PROC", 58},
               {2, 0, "FCI", 30},  {5, 1, "JUST", 30},    {0, 0, "", 0}};
  for (const auto& c : casos) {
    LinhaPesquisaBeneficiarios l;
    l.fonteDk = c.fonte;
    l.tipo = c.tipo;
    EXPECT_EQ(l.Origem(), QString::fromLatin1(c.origem)) << c.fonte << '/' << c.tipo;
    EXPECT_EQ(l.Quadro(), c.quadro) << c.fonte << '/' << c.tipo;
  }
}

// A broad search walks indexes and merges its parts; it must list what the one sorted statement
// lists, in the same order, whatever the order asked: names that tie across beneficiaries, that
// sort by their code-page bytes (’ before À), that lack a name; sources without a number or
// sharing one.
TEST_F(ComLinhasPesquisadas, EndsItsReadWhereItsUserSays) {
  // The default criterion and the by-source order are both checked.
  secoes_teste::ChecaFimDaLeitura<ConsultaPesquisaBeneficiarios, LinhaPesquisaBeneficiarios>(C{});
  // Read in parts, one cursor per part, still in one transaction.
  C porFonte;
  // PorFonte is the order the comment above says is read in parts, one cursor per part.
  porFonte.ordem = C::PorFonte;
  secoes_teste::ChecaFimDaLeitura<ConsultaPesquisaBeneficiarios, LinhaPesquisaBeneficiarios>(porFonte);
}

// A code of the index in each annex, with its own kind of beneficiary and summary, and one of
// another nature.
struct CasoCodigos {
  // One expected answer for code 9990: the summary and the person and company flags that the kind
  // of search should pick.
  const char* nome;
  int tipo;
  const char* resumo;
  bool pf, pj;
};

// In the index, once per run.
void PreencheCodigos(PastaProgramaTemp& pasta) {
  // These rows go into Tolv.FDB, the index, and not into the declaration. 9990 exists in annexes
  // 0, 1 and 2 with filters F, J and A. 9991's declarant nature list holds only 5.
  secoes_teste::DeclaracaoVazia(pasta);
  pasta.roda(QStringLiteral("Tolv.FDB"),
             QStringLiteral("INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO, PF_PJ_AMBOS, NAT_DECLARANTE, RESUMO)"
                            " VALUES ('2013', '9990', '0', 'F', '0123489', 'Do declarante');\n"
                            "INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO, PF_PJ_AMBOS, NAT_DECLARANTE, RESUMO)"
                            " VALUES ('2013', '9990', '1', 'J', '0123489', 'Do fundo');\n"
                            "INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO, PF_PJ_AMBOS, NAT_DECLARANTE, RESUMO)"
                            " VALUES ('2013', '9990', '2', 'A', '0123489', 'Do processo');\n"
                            "INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO, PF_PJ_AMBOS, NAT_DECLARANTE, RESUMO)"
                            " VALUES ('2013', '9991', '0', 'A', '5', 'De outra natureza');\n"));
}

class SearchCodes : public secoes_teste::ComDeclaracaoDaSuite, public testing::WithParamInterface<CasoCodigos> {
 protected:
  static void SetUpTestSuite() { AbreNaSuite(QStringLiteral("pesquisa_codigos"), PreencheCodigos); }
  void SetUp() override {
    ComDeclaracaoDaSuite::SetUp();
    // Nature 1 is in 9990's list "0123489" but not in 9991's "5", which is why 9991 must be
    // absent.
    m_tolv.SetCodigoNatureza(1);
  }
};

TEST_P(SearchCodes, EachCodeOnceInOrderWithItsAnnexsKinds) {
  const CasoCodigos& caso = GetParam();
  const std::vector<CodigoPesquisaBeneficiarios> codigos = ConsultaPesquisaBeneficiarios::Codigos(m_tolv, caso.tipo);
  ASSERT_FALSE(codigos.empty());
  // Strictly increasing, so 9990 comes back once although three annex rows hold it.
  for (size_t i = 1; i < codigos.size(); ++i) EXPECT_LT(codigos[i - 1].codigo, codigos[i].codigo);
  const auto achado = [&](const char* codigo) {
    return std::find_if(codigos.begin(), codigos.end(),
                        [&](const CodigoPesquisaBeneficiarios& c) { return c.codigo == QLatin1String(codigo); });
  };
  const auto codigo = achado("9990");
  ASSERT_NE(codigo, codigos.end());
  EXPECT_EQ(codigo->resumo, QString::fromUtf8(caso.resumo));
  EXPECT_EQ(codigo->pf, caso.pf);
  EXPECT_EQ(codigo->pj, caso.pj);
  EXPECT_EQ(achado("9991"), codigos.end());
}

// All and Declarant read annex 0 (F: persons only), Fund reads annex 1 (J: companies only), and
// Process reads annex 2 (A: both).
INSTANTIATE_TEST_SUITE_P(ByKind, SearchCodes,
                         testing::Values(CasoCodigos{"All", C::Todos, "Do declarante", true, false},
                                         CasoCodigos{"Declarant", C::Declarante, "Do declarante", true, false},
                                         CasoCodigos{"Fund", C::Fundo, "Do fundo", false, true},
                                         CasoCodigos{"Process", C::Processo, "Do processo", true, true}),
                         [](const testing::TestParamInfo<CasoCodigos>& i) { return std::string(i.param.nome); });

TEST_F(ComLinhasPesquisadas, NoCodesWhenTheIndexCannotBeRead) {
  // With index reads made to fail, Codigos returns an empty list, and the test passing shows that
  // no exception is raised.
  FalhasBanco::DefineIndice(true);
  EXPECT_TRUE(ConsultaPesquisaBeneficiarios::Codigos(m_tolv, C::Todos).empty());
}

// The rows of PreencheLinhas and those that the order of the parts needs.
void PreencheMaisLinhas(PastaProgramaTemp& pasta) {
  // Builds on PreencheLinhas, so every earlier row is still there.
  PreencheLinhas(pasta);
  const QString& banco = declaracao_teste::ComDeclaracao::kBanco;
  // Source 4 shares source 2's number, which gives two sources with one number.
  QString sql =
      QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (4, '2', '998887770001', 0);\n");
  struct {
    int item, fonte;
    const char* codigo;
    const char* numero;
    const char* nome;
  } const mais[] = {
      {201, 1, "0561", "222333444", "JOSE DA SILVA"},  {202, 4, "0561", "222333444", "JOSE DA SILVA"},
      {203, 2, "0588", "333444555", "ÀGUA ’S"},         {204, 1, "0588", "333444556", "’AGUA"},
      {205, 4, "3208", "333444557", "ZECA"},           {206, 3, "0561", "111222333", "José da Silva"},
      {207, 1, "0588", "555666777", "Josefa D'Ávila"}, {208, 2, "3208", "666777888", "AGUA"},
      {209, 1, "3208", "100000001", "ZECA"},
  };
  // The extra rows make names tie across beneficiaries (JOSE DA SILVA under two numbers), place ’
  // and À at the start of names, and repeat ZECA under two numbers stored out of numeric order
  // (205 before 209).
  for (const auto& l : mais)
    sql += QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                          " NM_NM_EMPR) VALUES (%1, %2, '%3', '1', '%4', '%5');\n")
               .arg(l.item)
               .arg(l.fonte)
               .arg(QString::fromLatin1(l.codigo), QString::fromLatin1(l.numero),
                    QString::fromUtf8(l.nome).replace(u'\'', QStringLiteral("''")));
  // Item 9 has a beneficiary without a name, and item 10 names a process equal to source 4's
  // number.
  sql += QStringLiteral(
      // Accumulated income of a beneficiary without a name, and of one that shares a process.
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ) VALUES ('1', '777888999');\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) VALUES (9, '1', '1', '777888999');\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, RRA_PROCESSO)"
      " VALUES (10, '2', '1', '222333444', '998887770001');\n"
      // Merged among the lines by a name that Unicode would put after À.
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '888999000', '’ZZ');\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) VALUES (11, '1', '1', '888999000');\n");
  // Run against the declaration's fixed database name, since the fill function is not handed it.
  pasta.roda(banco, sql);
}

// Cases that change the database (indexes off, more sources) get a copy of their own.
class OrderOfTheParts : public secoes_teste::ComDeclaracaoPreenchida {
 protected:
  // This fixture changes its database, with indexes off and more sources, so it works on its own
  // copy.
  OrderOfTheParts() : ComDeclaracaoPreenchida(QStringLiteral("pesquisa_beneficiarios_partes"), PreencheMaisLinhas) {}

  // The hits as the one sorted statement lists them.
  QStringList Ordenados(const C& criterio) {
    // A single read in one transaction; this is the reference that the read in parts must equal.
    bd::Transacao transacao(*TColecao::GetBancoDeclaracao(), {QStringLiteral("read_committed"), QStringLiteral("read")});
    const auto comando = ConsultaPesquisaBeneficiarios::Monta(criterio);
    bd::Consulta c(transacao, comando.sql);
    // The same parameters Monta produced are bound, so the reference query is built and run
    // exactly as Monta builds it.
    for (const auto& [nome, valor] : comando.parametros) c.param(nome, valor);
    QStringList r;
    for (c.abre(); !c.eof(); c.proximo()) {
      if (criterio.selBeneficiario) {
        // Column 5 holds the beneficiary's number and column 3 the code; column 2 is the item key.
        r << u'B' + c.campo(5).texto().trimmed();
        continue;
      }
      // Labels are built as in Achados, so the two lists compare directly.
      r << Rotulo((c.campo(3).texto() == u"1889" ? u'R' : u'L') + QString::number(c.campo(2).inteiro()));
    }
    return r;
  }
  // Reports whether the search, once run, chose to read in parts.
  bool EmPartes(const C& criterio) {
    ConsultaPesquisaBeneficiarios consulta(*TColecao::GetBancoDeclaracao());
    consulta.Executa(criterio);
    return consulta.EmPartes();
  }
};

TEST_F(OrderOfTheParts, ListsLikeTheSortedStatementInEachOrder) {
  // Broad criteria that must be read in parts. "-/-" has no word, so it adds no name condition.
  const C amplos[] = {Tipo(C::Todos),
                      Tipo(C::Declarante),
                      Numero(QString(), C::SomentePF),
                      Numero(QString(), C::ParteInicialCnpj),
                      Codigo("0588"),
                      Codigo("1889"),
                      Codigo("05"),
                      Nome("-/-", C::PrimeiraPalavra),  // no word: no condition
                      Escolha(Tipo(0)),
                      Escolha(Numero(QString(), C::SomentePJ, 0))};
  // Ten criteria under five orders: each of the fifty combinations must read in parts and match
  // the reference.
  for (C c : amplos)
    for (C::Ordem o : {C::PorCodigo, C::PorNome, C::PorCpfCnpj, C::PorOrigem, C::PorFonte}) {
      c.ordem = o;
      SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " ni " << int(c.criterioNi) << " codigo "
                                      << c.codigo.toStdString() << " ordem " << int(o));
      EXPECT_TRUE(EmPartes(c));
      const QStringList esperados = Ordenados(c);
      EXPECT_EQ(Achados(c), esperados);
    }
  // The fixture holds what it claims: the nameless first, then by the code page's bytes.
  const QStringList porNome = Achados(Ordem(Tipo(C::Todos), C::PorNome));
  // There are 20 rows: six lines, two accumulated-income items, nine extra lines and three more
  // such items.
  ASSERT_EQ(porNome.size(), 20);
  EXPECT_EQ(porNome.first(), u"R9");
  // The last five are both ZECA lines (209, with the lower number, before 205), then ’AGUA, ’ZZ
  // and ÀGUA ’S. This shows that ’ sorts before À here and that a name tie falls to the number.
  EXPECT_EQ(porNome.mid(15), QStringList({"L209", "L205", "L204", "R11", "L203"}));
  // Picking, the two of one name follow their numbers, not the order they were stored in.
  const QStringList escolhidos = Achados(Ordem(Escolha(Tipo(0)), C::PorNome));
  // ZECA's two beneficiaries: 100000001, from item 209, must come before 333444557, from item 205,
  // although it was stored later.
  EXPECT_LT(escolhidos.indexOf(u"B100000001"), escolhidos.indexOf(u"B333444557"));
}

TEST_F(OrderOfTheParts, NarrowSearchAndIndexOffStayWithTheDatabase) {
  // A name beginning is narrow enough to be left to the database in one statement.
  C nome = Ordem(Nome("jos", C::ParteInicial), C::PorNome);
  EXPECT_FALSE(EmPartes(nome));
  EXPECT_EQ(Achados(nome), Ordenados(nome));
  // An import turns indexes off: the search still answers, sorted by the engine.
  Roda(QStringLiteral("ALTER INDEX BENEFICIARIOS_NOME INACTIVE"));
  const C todos = Ordem(Tipo(C::Todos), C::PorNome);
  EXPECT_FALSE(EmPartes(todos));
  EXPECT_EQ(Achados(todos), Ordenados(todos));
  // A search by name names the names' index in its plan; turned off, the engine plans alone.
  ASSERT_FALSE(ConsultaPesquisaBeneficiarios::Monta(nome).sqlComPlano.isEmpty());
  Roda(QStringLiteral("ALTER INDEX BENEFICIARIOS_CV INACTIVE"));
  // Every name criterion must still answer, and match the reference, after that index is off.
  for (C::Nome como : {C::ExatamenteIgual, C::ParteInicial, C::PrimeiraPalavra, C::TodasAsPalavras}) {
    const C c = Nome("silva", como);
    EXPECT_EQ(Achados(c), Ordenados(c)) << int(como);
  }
}

TEST_F(OrderOfTheParts, ManySourcesSortedByTheDatabase) {
  QStringList fontes;
  // Forty more sources, 10 to 49, with numbers padded to twelve digits: source 10 gets
  // "000000000010".
  for (int i = 10; i < 50; ++i)
    fontes << QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (%1, '2', '%2', 0)")
                  .arg(i)
                  .arg(i, 12, 10, QLatin1Char('0'));
  Roda(fontes.join(QStringLiteral(";\n")));
  const C c = Ordem(Tipo(C::Todos), C::PorFonte);
  // With this many sources, by-source order is not read in parts, while by-code order still is.
  EXPECT_FALSE(EmPartes(c));
  EXPECT_EQ(Achados(c), Ordenados(c));
  EXPECT_TRUE(EmPartes(Ordem(Tipo(C::Todos), C::PorCodigo)));
}

// The parts must carry no typed text either: a code holding "'--" must not appear in any part's
// SQL, under every order.
TEST(BeneficiarySearchCriterion, PartsAndPlanAlsoOnlyWithParameters) {
  for (C::Ordem o : {C::PorCodigo, C::PorNome, C::PorCpfCnpj, C::PorOrigem, C::PorFonte}) {
    C amplo = Codigo("'--1");
    amplo.ordem = o;
    const auto partes = ConsultaPesquisaBeneficiarios::Monta(amplo).partes;
    ASSERT_FALSE(partes.empty());
    for (const auto& p : partes) EXPECT_FALSE(p.sql.contains(QStringLiteral("'--"))) << int(o);
  }
  const auto comando = ConsultaPesquisaBeneficiarios::Monta(Nome("D'Ávila x", C::PrimeiraPalavra));
  // A name search by first word is narrow, so it has no parts, and its planned SQL must not
  // contain the name.
  EXPECT_TRUE(comando.partes.empty());
  EXPECT_FALSE(comando.sqlComPlano.contains(QStringLiteral("AVILA")));
}

// The window, shown without blocking; it keeps what was typed in the program folder's settings.
class BeneficiarySearchWindow : public ComLinhasProprias {
 protected:
  // Prepara's callback records each positioning call as "a|b|q", in call order, so that the cases
  // can compare the sequence. show() does not block.
  std::unique_ptr<TFoPesquisar> Abre(int tipo) {
    auto j = std::make_unique<TFoPesquisar>(nullptr);
    j->Prepara(&m_tolv, tipo, [this](const QString& a, const QString& b, int q) {
      chamadas << a + u'|' + b + u'|' + QString::number(q);
    });
    j->show();
    return j;
  }
  template <typename T>
  T* filho(QWidget& w, const char* nome) {
    return w.findChild<T*>(QString::fromLatin1(nome));
  }
  QStringList chamadas;
};

TEST_F(BeneficiarySearchWindow, PositionCallsTheRecordThenTheLinesBox) {
  auto j = Abre(C::Todos);
  EXPECT_EQ(j->windowTitle(), u"Pesquisar beneficiários");
  EXPECT_EQ(j->size(), QSize(748, 467));
  TFrPesquisarTolv& f = *j->Frame();
  // Positioning stays off until a search has rows.
  EXPECT_FALSE(f.PodePosicionar());
  filho<QComboBox>(*j, "DbcbNome")->setEditText(QStringLiteral("Sant'Ana"));
  filho<QComboBox>(*j, "CbCriteriosNome")->setCurrentIndex(C::TodasAsPalavras);
  filho<TTolvButton>(*j, "TbExecutar")->click();
  // No message box is raised for a search with hits.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // "Sant'Ana" as all words matches R2 and L6. R2, an accumulated-income item of a process, is
  // listed first with origin RRA PROC.
  ASSERT_EQ(f.QuantidadeLinhas(), 2);
  EXPECT_EQ(f.Grade()->model()->index(0, 4).data().toString(), u"RRA PROC");
  filho<TTolvButton>(*j, "TbLocalizar")->click();
  const QString cpf = CpfFormatado("444555666");
  // Two calls per positioning. For R2, the second carries item 8, -1 and box 58, the box that
  // Quadro gives for RRA PROC.
  EXPECT_EQ(chamadas, (QStringList{QStringLiteral("1|") + cpf + QStringLiteral("|0"), QStringLiteral("8|-1|58")}));
  chamadas.clear();
  f.Grade()->selectRow(1);
  filho<TTolvButton>(*j, "TbLocalizar")->click();
  // For L6, the second call carries source 3, item 106 and box 30.
  EXPECT_EQ(chamadas, (QStringList{QStringLiteral("3|") + cpf + QStringLiteral("|0"), QStringLiteral("3|106|30")}));
  EXPECT_EQ(f.CpfCnpjSelecionado(), cpf);
  // The typed name is kept in the program folder's search history.
  EXPECT_EQ(ConfiguracoesTolv::HistoricoPesquisa(ConfiguracoesTolv::kPesquisasNome), QStringList{"Sant'Ana"});
  // Clearing empties both the grid and the name box and turns positioning off again.
  filho<TTolvButton>(*j, "TbLimpar")->click();
  EXPECT_EQ(f.QuantidadeLinhas(), 0);
  EXPECT_TRUE(filho<QComboBox>(*j, "DbcbNome")->currentText().isEmpty());
  EXPECT_FALSE(f.PodePosicionar());
}

TEST_F(BeneficiarySearchWindow, WithoutResultWarnsAndPositionStaysOff) {
  auto j = Abre(C::Fundo);
  EXPECT_EQ(j->windowTitle(), u"Pesquisar beneficiários de fundo ou clube de investimento");
  // In a fund search, the origin column is hidden and column 3 is titled "Fonte pagadora".
  EXPECT_TRUE(j->Frame()->Grade()->isColumnHidden(4));
  EXPECT_EQ(j->Frame()->Grade()->model()->headerData(3, Qt::Horizontal), QVariant(QStringLiteral("Fonte pagadora")));
  filho<QComboBox>(*j, "DbcbNome")->setEditText(QStringLiteral("souza"));
  filho<TTolvButton>(*j, "TbExecutar")->click();
  // "souza" matches no fund line, since only L5 is the fund's, so exactly one message box, titled
  // Aviso, is raised.
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, u"Aviso");
  EXPECT_FALSE(j->Frame()->PodePosicionar());
  // Called directly, bypassing the disabled button, it still makes no positioning call.
  j->Frame()->TbLocalizarClick();
  EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(BeneficiarySearchWindow, ClickOnTheTitleResortsThroughTheDatabase) {
  auto j = Abre(C::Todos);
  filho<TTolvButton>(*j, "TbExecutar")->click();
  // Rows come sorted by code first, so 0561 leads.
  ASSERT_EQ(j->Frame()->QuantidadeLinhas(), 8);
  QTableView* g = j->Frame()->Grade();
  EXPECT_EQ(g->model()->index(0, 0).data().toString(), u"0561");
  // Clicking the CPF/CNPJ header resorts the rows. The first is L1's CPF and the last is the CNPJ
  // ending 0002, which matches OrderByCpfCnpj.
  emit g->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(g->model()->index(0, 1).data().toString(), CpfFormatado("111222333"));
  EXPECT_EQ(g->model()->index(7, 1).data().toString(), TNiContribuinte::FormataNi(QStringLiteral("112223330002") + TNiContribuinte::CalculaDVNi(QStringLiteral("112223330002"))));
}

TEST_F(BeneficiarySearchWindow, ClosingTheDeclarationClosesTheOpenWindow) {
  // With no window open, a close request succeeds at once.
  EXPECT_TRUE(TFoPesquisar::PedeFechamento());
  bool aberta = false;
  // The timer fires while ExecutaPesquisar is still running, as the check of aberta after the call
  // shows. The close request made inside it is what lets the call return.
  QTimer::singleShot(0, [&] {
    aberta = TFoPesquisar::Instancia() && TFoPesquisar::Instancia()->isVisible();
    EXPECT_TRUE(TFoPesquisar::PedeFechamento());
  });
  TFoPesquisar::ExecutaPesquisar(&m_tolv, C::Declarante, {}, nullptr);
  EXPECT_TRUE(aberta);
  // The window's deletion is posted as a deferred delete. Flushing those events is what lets
  // Instancia report none.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TFoPesquisar::Instancia(), nullptr);
}

}  // namespace

}  // namespace pesquisa_beneficiarios_testes
