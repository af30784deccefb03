/*
 * Checks the health-plan value rules without a database. It covers the ANS registry check and its
 * mask helpers, the dependant's birth-date check and its two-digit-year windows, the text helpers,
 * and what Limpar resets on each record. Parameterized suites pair an input with the code the
 * check returns, where 0 means accepted. The last test chains an operator, a holder and a
 * dependant by reference to show which fields Limpar clears and which links it keeps.
 */
#include <gtest/gtest.h>

#include <optional>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "secoes/TRegistroAns.h"
#include "secoes/TzuqDependentePlanoSaude.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqTitularPlanoSaude.h"

// Its own scope: the test programs are built several files to a unit.
namespace plano_saude_testes {

namespace {

using Dependente = TzuqDependentePlanoSaude;

struct CasoRegistro {
  const char* texto;
  int codigo;
};
class AnsRegistry : public testing::TestWithParam<CasoRegistro> {};

TEST_P(AnsRegistry, ValidatesTheNumber) {
  EXPECT_EQ(TRegistroAns::ValidaRegistroAns(QString::fromLatin1(GetParam().texto)), GetParam().codigo)
      << GetParam().texto;
}

// Only six digits with a correct final digit pass, and an empty entry passes too; five or seven
// digits, letters and the masked form 12345-5 give 253.
INSTANTIATE_TEST_SUITE_P(Cases, AnsRegistry,
                         testing::Values(CasoRegistro{"", 0}, CasoRegistro{"123455", 0}, CasoRegistro{"123456", 253},
                                         CasoRegistro{"000001", 0}, CasoRegistro{"000000", 253},
                                         CasoRegistro{"000060", 0}, CasoRegistro{"000061", 253},
                                         CasoRegistro{"12345", 253}, CasoRegistro{"1234555", 253},
                                         CasoRegistro{"12345-5", 253}, CasoRegistro{"1a3455", 253},
                                         CasoRegistro{"12345x", 253}));

TEST(AnsRegistryValue, KeepsTheAcceptedTextAsGivenAndRefusesWithoutChange) {
  TRegistroAns registro;
  // SetValor accepts the masked text and keeps it exactly as given, spaces included; RetiraMascara
  // gives the bare digits.
  registro.SetValor(QStringLiteral("12345-5"));
  EXPECT_EQ(registro.GetValor(), "12345-5");
  EXPECT_EQ(TRegistroAns::RetiraMascara(registro.GetValor()), "123455");
  registro.SetValor(QStringLiteral(" 000060 "));
  EXPECT_EQ(registro.GetValor(), " 000060 ");
  // A refused value throws TErro 253 carrying the text and leaves the stored value untouched.
  try {
    registro.SetValor(QStringLiteral("12345-6"));
    FAIL() << "aceitou 12345-6";
  } catch (const TErro& e) {
    EXPECT_EQ(e.Codigo(), 253);
    EXPECT_EQ(e.Argumentos(), "12345-6");
  }
  EXPECT_EQ(registro.GetValor(), " 000060 ");
  EXPECT_FALSE(registro.GetModificado());
  registro.CarregaValor(QStringLiteral("999999"));
  EXPECT_EQ(registro.GetValor(), "999999");

  // Only a six-digit text is masked, as five digits, a dash and the last digit; other lengths come
  // back unchanged.
  EXPECT_EQ(TRegistroAns::FormataRegistroAns(QStringLiteral("123455")), "12345-5");
  EXPECT_EQ(TRegistroAns::FormataRegistroAns(QStringLiteral("12345")), "12345");
  // The check digit of 00006 is 0 and of 00000 is 1, which is why 000060 is accepted and 000000
  // refused above.
  EXPECT_EQ(TRegistroAns::CalculaDV(QStringLiteral("00006")), "0");
  EXPECT_EQ(TRegistroAns::CalculaDV(QStringLiteral("00000")), "1");
}

struct CasoNascimento {
  const char* data;
  const char* ano;
  bool evento;
  const char* dataEvento;
  int codigo;
};
class BirthDate : public testing::TestWithParam<CasoNascimento> {};

TEST_P(BirthDate, ValidatesTheDate) {
  const auto& c = GetParam();
  EXPECT_EQ(Dependente::ValidaDataNascimento(QString::fromLatin1(c.data), QString::fromLatin1(c.ano), c.evento,
                                             QString::fromLatin1(c.dataEvento)),
            c.codigo)
      << c.data << " evento " << c.dataEvento;
}

// The cases show the order of the checks. A malformed date, or a day past the month's length,
// gives 251, even in 1880. Next, years up to 1850 or after the declaration year give 250, and
// years from 1851 to 1900 give 265. Only after those does 29 February in a non-leap year give 271.
// With the event flag set, a birth after the event date gives 264, while a blank event or
// 30/12/1899 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirthDate,
    testing::Values(
        CasoNascimento{"29/02/2012", "2013", false, "", 0}, CasoNascimento{"29/02/2013", "2013", false, "", 271},
        CasoNascimento{"31/04/2000", "2013", false, "", 251}, CasoNascimento{"01/01/1850", "2013", false, "", 250},
        CasoNascimento{"01/01/1851", "2013", false, "", 265}, CasoNascimento{"31/12/1900", "2013", false, "", 265},
        CasoNascimento{"01/01/1901", "2013", false, "", 0}, CasoNascimento{"01/01/2014", "2013", false, "", 250},
        CasoNascimento{"1/12/2000", "2013", false, "", 251}, CasoNascimento{"25122001", "2013", false, "", 0},
        CasoNascimento{"ab/cd/efgh", "2013", false, "", 251}, CasoNascimento{"32/01/2001", "2013", false, "", 251},
        CasoNascimento{"29/02/1800", "2013", false, "", 250}, CasoNascimento{"29/02/1896", "2013", false, "", 265},
        CasoNascimento{"29/02/1900", "2013", false, "", 265}, CasoNascimento{"31/04/1880", "2013", false, "", 251},
        CasoNascimento{"15/03/09", "2013", false, "", 0}, CasoNascimento{"29/02/00", "2013", false, "", 0},
        CasoNascimento{"29/02/10", "2013", false, "", 271}, CasoNascimento{"150313", "2013", false, "", 0},
        CasoNascimento{"11/06/2013", "2013", true, "10/06/2013", 264},
        CasoNascimento{"10/06/2013", "2013", true, "10/06/2013", 0},
        CasoNascimento{"11/06/2013", "2013", true, "30/12/1899", 0},
        CasoNascimento{"11/06/2013", "2013", true, " ", 0},
        CasoNascimento{"11/06/2013", "2013", false, "10/06/2013", 0},
        // A two-digit year is compared with the event in the year the check's window gives it:
        // 00 to 09 of the 2000s, the rest of the 1900s.
        CasoNascimento{"11/06/09", "2009", true, "10/06/2009", 264},
        CasoNascimento{"11/06/13", "2013", true, "10/06/2013", 0},
        CasoNascimento{"15/03/10", "2013", false, "", 0}, CasoNascimento{"29/02/08", "2013", false, "", 0},
        CasoNascimento{"29/02/13", "2013", false, "", 271}, CasoNascimento{"29/02/12", "2013", false, "", 0}));

// One case per two-digit year, giving the year the check infers and the year the editor stores.
struct CasoAno {
  const char* doisDigitos;
  const char* verificacao;  // the year the check reads
  const char* editor;       // the year the editor stores
};
class YearWindow : public testing::TestWithParam<CasoAno> {};

// The check reads 00 to 09 as the 2000s, the editor stores 00 to 10 so; the rest is of the 1900s.
TEST_P(YearWindow, WidensTheYear) {
  const auto& c = GetParam();
  // AnoQuatroDigitos with kUltimoAnoVerificacao gives the check's window. DataNascimentoArmazenada
  // turns 15/03/yy into the stored yyyymmdd using the editor's window, so 10 becomes 1910 in one
  // and 2010 in the other.
  EXPECT_EQ(Dependente::AnoQuatroDigitos(QString::fromLatin1(c.doisDigitos), Dependente::kUltimoAnoVerificacao),
            QString::fromLatin1(c.verificacao));
  const QString data = QStringLiteral("15/03/") + QString::fromLatin1(c.doisDigitos);
  EXPECT_EQ(Dependente::DataNascimentoArmazenada(data), QString::fromLatin1(c.editor) + QStringLiteral("0315"));
}

INSTANTIATE_TEST_SUITE_P(Cases, YearWindow,
                         testing::Values(CasoAno{"00", "2000", "2000"}, CasoAno{"09", "2009", "2009"},
                                         CasoAno{"10", "1910", "2010"}, CasoAno{"11", "1911", "1911"},
                                         CasoAno{"13", "1913", "1913"}, CasoAno{"99", "1999", "1999"}));

TEST(HealthPlanDependant, TextHelpers) {
  // DataParaAAAAMMDD only reorders, leaving a two-digit year as 011225, while
  // DataNascimentoArmazenada also widens the year.
  EXPECT_EQ(Dependente::DataParaAAAAMMDD(QStringLiteral("25/12/2001")), "20011225");
  EXPECT_EQ(Dependente::DataParaAAAAMMDD(QStringLiteral("25/12/01")), "011225");
  EXPECT_EQ(Dependente::DataNascimentoArmazenada(QStringLiteral("25/12/2001")), "20011225");
  EXPECT_EQ(Dependente::DataParaDDMMAAAA(QStringLiteral("20011225")), "25122001");
  // FormataData masks the eight-digit date and FormataCpf the eleven-digit number; the shorter
  // inputs shown come back unchanged.
  EXPECT_EQ(Dependente::FormataData(QStringLiteral("25122001")), "25/12/2001");
  EXPECT_EQ(Dependente::FormataData(QStringLiteral("251201")), "251201");
  EXPECT_EQ(Dependente::FormataCpf(QStringLiteral("52998224725")), "529.982.247-25");
  EXPECT_EQ(Dependente::FormataCpf(QStringLiteral("5299822472")), "5299822472");
  // RetiraMascara drops dots, dashes and slashes but keeps the space.
  EXPECT_EQ(Dependente::RetiraMascara(QStringLiteral("529.982.247-25 25/12")), "52998224725 2512");
  // For 2013, a birth on 31/12/1995 counts as of age and one on 01/01/1996 does not: 2013 minus
  // 1995 is 18.
  EXPECT_TRUE(Dependente::EhMaiorDeIdade(QStringLiteral("19951231"), QStringLiteral("2013")));
  EXPECT_FALSE(Dependente::EhMaiorDeIdade(QStringLiteral("19960101"), QStringLiteral("2013")));
}

TEST(HealthPlan, RecordsKeepTheirKindsAndClearWhatTheyOwn) {
  TTolv tolv;
  TzuqPlanoSaude operadora(tolv);
  // An operator attached to a declaration is a CNPJ with identification kind 3; one built without
  // a declaration has kind 0 and no declaration.
  EXPECT_EQ(operadora.GetContribuinte().GetTipo(), kNiCnpj);
  EXPECT_EQ(operadora.GetContribuinte().GetTipoIdentificacao(), 3);
  EXPECT_EQ(operadora.GetDeclaracao(), &tolv);
  TzuqPlanoSaude solta;
  EXPECT_EQ(solta.GetDeclaracao(), nullptr);
  EXPECT_EQ(solta.GetContribuinte().GetTipoIdentificacao(), 0);

  operadora.SetId(4);
  operadora.GetRegistroAns().SetValor(QStringLiteral("123455"));
  operadora.GetContribuinte().SetNi(QStringLiteral("11222333000181"));
  operadora.GetContribuinte().GetNome().SetValor(QStringLiteral("SAUDE BOA LTDA"));
  // Limpar empties the id, registry, number and name but keeps the declaration link.
  operadora.Limpar();
  EXPECT_EQ(operadora.GetId(), 0);
  EXPECT_TRUE(operadora.GetRegistroAns().GetValor().isEmpty());
  EXPECT_TRUE(operadora.GetContribuinte().GetNiDigitos().isEmpty());
  EXPECT_TRUE(operadora.GetContribuinte().GetNome().GetValor().isEmpty());
  EXPECT_EQ(operadora.GetDeclaracao(), &tolv);

  TzuqTitularPlanoSaude titular(operadora);
  EXPECT_EQ(titular.GetContribuinte().GetTipo(), kNiCpf);
  titular.SetId(9);
  titular.GetValorPago().SetValor(QStringLiteral("10,50"));
  // A holder's Limpar zeroes the id and the paid value while the operator reference stays.
  titular.Limpar();
  EXPECT_EQ(titular.GetId(), 0);
  EXPECT_TRUE(titular.GetValorPago().EhZero());
  EXPECT_EQ(&titular.GetPlanoSaude(), &operadora);

  Dependente dependente(titular);
  dependente.SetId(3);
  dependente.SetDataNascimento(QStringLiteral("20011225"));
  dependente.SetCdRelacaoDependencia(QStringLiteral("04"));
  dependente.GetValorPago().SetValor(QStringLiteral("1"));
  // The dependant's Limpar clears the id, birth date and value but leaves the relation code 04 as
  // it was.
  dependente.Limpar();
  EXPECT_EQ(dependente.GetId(), 0);
  EXPECT_TRUE(dependente.GetDataNascimento().isEmpty());
  EXPECT_EQ(dependente.GetCdRelacaoDependencia(), "04");
  EXPECT_TRUE(dependente.GetValorPago().EhZero());
  EXPECT_EQ(&dependente.GetTitular(), &titular);
}

}  // namespace

}  // namespace plano_saude_testes
