/*
 * Checks the pure text builders used by report headings and bands. They cover the event line under
 * two rules, the type, year, title and page labels, the name split into heading lines, name
 * capitalisation and the responsible person's formatted fields. The event cases form a parameter
 * table, and each row supplies its own test name.
 */
#include <gtest/gtest.h>

#include "nucleo/valores/Responsavel.h"
#include "relatorios/TextosRelatorio.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace textos_relatorio_testes {

namespace T = TextosRelatorio;
using Regra = T::RegraEvento;

namespace {

// One event case: rule, number kind (1 person, 2 company, 0 neither), special situation flag,
// event date text, event kind (0 none, 1 estate, 2 departure) and the expected line.
struct CasoEvento {
  const char* nome;
  Regra regra;
  int tipoNi;
  uint8_t situacao;
  const char* data;
  uint8_t tipoEvento;
  const char* esperado;
};

class HeaderEvent : public testing::TestWithParam<CasoEvento> {};

}  // namespace

TEST_P(HeaderEvent, FollowsItsRule) {
  const CasoEvento& c = GetParam();
  // The date is given as Latin-1 text, and the expected line as UTF-8 because of its accents.
  EXPECT_EQ(T::Evento(c.regra, c.tipoNi, c.situacao, QString::fromLatin1(c.data), c.tipoEvento),
            QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderEvent,
    testing::Values(
        // A company in special situation without a date: the same under both rules.
        CasoEvento{"CompanyWithoutDateA", Regra::A, 2, 1, "30/12/1899", 0, "Data do evento:   -   Extinção"},
        CasoEvento{"CompanyWithoutDateB", Regra::B, 2, 1, "", 0, "Data do evento:   -   Extinção"},
        CasoEvento{"CompanyWithDateB", Regra::B, 2, 1, "31/10/2013", 0, "Data do evento: 31/10/2013  -   Extinção"},
        CasoEvento{"CompanyWithoutSituation", Regra::A, 2, 0, "31/10/2013", 0, ""},
        CasoEvento{"PersonDepartureA", Regra::A, 1, 1, "05/03/2014", 2,
                   "Data do evento: 05/03/2014  -   Saída definitiva do país"},
        CasoEvento{"PersonDepartureB", Regra::B, 1, 1, "05/03/2014", 2, "Data do evento: 05/03/2014 - Saída definitiva do país"},
        // Rule A does not look at the special situation; rule B prints only with it.
        CasoEvento{"PersonDepartureWithoutSituationA", Regra::A, 1, 0, "05/03/2014", 2,
                   "Data do evento: 05/03/2014  -   Saída definitiva do país"},
        CasoEvento{"PersonDepartureWithoutSituationB", Regra::B, 1, 0, "05/03/2014", 2, ""},
        CasoEvento{"EstateWithoutDateA", Regra::A, 1, 1, "30/12/1899", 1, "Data do evento:   -   Encerramento de espólio"},
        CasoEvento{"EstateWithoutDateB", Regra::B, 1, 1, "30/12/1899", 1, "Data do evento:  - Encerramento de espólio"},
        CasoEvento{"PersonWithoutKindA", Regra::A, 1, 1, "05/03/2014", 0, ""},
        CasoEvento{"PersonWithoutKindB", Regra::B, 1, 1, "05/03/2014", 0, "Data do evento: 05/03/2014"},
        CasoEvento{"UnknownNumber", Regra::A, 0, 1, "05/03/2014", 1, ""}),
    [](const testing::TestParamInfo<CasoEvento>& info) { return std::string(info.param.nome); });

TEST(TextosRelatorio, TypeYearTitlesAndPage) {
  EXPECT_EQ(T::Tipo(QStringLiteral("O")), "Tipo: Original");
  EXPECT_EQ(T::Tipo(QStringLiteral("R")), "Tipo: Retificadora");
  // An unknown type letter yields empty text.
  EXPECT_EQ(T::Tipo(QStringLiteral("X")), "");
  EXPECT_EQ(T::Ano(QStringLiteral("2013")), "Ano-calendário: 2013");
  EXPECT_EQ(T::TituloNome(2) + u'|' + T::TituloNumero(2), "Nome empresarial|CNPJ");
  // The second argument adds the colon; kind 0 gets the person's label, as kind 1 does.
  EXPECT_EQ(T::TituloNome(1, true) + u'|' + T::TituloNumero(0, true), "Nome:|CPF:");
  // A total of 0 leaves the total out.
  EXPECT_EQ(T::Pagina(3, 0), "Página 3");
  EXPECT_EQ(T::Pagina(3, 12), "Página 3 de 12");
}

TEST(TextosRelatorio, NameInLinesOfAHundredCharacters) {
  const QString curto = QStringLiteral("EMPRESA CURTA LTDA");
  EXPECT_EQ(T::LinhasNome(curto), QStringList{curto});
  const QString longo = QString(100, u'A') + QString(60, u'B');
  // Names are cut at 100 characters into at most two lines; 250 characters give two full lines,
  // and the rest is dropped.
  EXPECT_EQ(T::LinhasNome(longo), QStringList({QString(100, u'A'), QString(60, u'B')}));
  EXPECT_EQ(T::LinhasNome(QString(250, u'C')), QStringList({QString(100, u'C'), QString(100, u'C')}));
  // An empty name still yields one empty line.
  EXPECT_EQ(T::LinhasNome(QString()), QStringList{QString()});
}

// The apostrophes as the caller says, whatever was printed before.
TEST(TextosRelatorio, TheResponsiblePersonsNameKeepsItsApostrophesOnlyWhenAsked) {
  // With false the apostrophe stays; accents are dropped, short connecting words stay in lower
  // case and a trailing blank is added.
  EXPECT_EQ(T::NomeCapitalizado(QStringLiteral("josé d'ávila de souza"), false), "Jose D'avila de Souza ");
  // With true the apostrophe becomes a blank and the following word is capitalised.
  EXPECT_EQ(T::NomeCapitalizado(QStringLiteral("josé d'ávila de souza"), true), "Jose D Avila de Souza ");
}

TEST(TextosRelatorio, TheResponsiblePersonsLabels) {
  TResponsavel semCpf;
  semCpf.GetNome().SetValor(QStringLiteral("ALGUEM"));
  // Without a CPF every field is empty, even when a name is set.
  const T::Responsavel vazio = T::DoResponsavel(semCpf, true);
  EXPECT_TRUE(vazio.cpf.isEmpty() && vazio.nome.isEmpty() && vazio.telefone.isEmpty() && vazio.email.isEmpty());

  TResponsavel r;
  r.SetNi(QStringLiteral("11144477735"));
  r.GetNome().SetValor(QStringLiteral("JOSÉ  DE ÁVILA SOUZA"));
  r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
  r.GetFone().GetNumero().SetValor(QStringLiteral("33334444"));
  r.GetFone().GetRamal().SetValor(QStringLiteral("12"));
  r.GetFax().GetNumero().SetValor(QStringLiteral("33335555"));
  r.GetEmail().SetValor(QStringLiteral("JOSE.SOUZA@EMPRESA.COM.BR"));
  const T::Responsavel e = T::DoResponsavel(r, true);
  EXPECT_EQ(e.cpf, "111.444.777-35");
  // Accents and double blanks go; two-letter words stay in lower case.
  EXPECT_EQ(e.nome, "Jose de Avila Souza ");
  // The area code is wrapped in parentheses, and eight-digit numbers are split four and four.
  EXPECT_EQ(e.ddd, "(61)");
  EXPECT_EQ(e.telefone, "3333-4444");
  EXPECT_EQ(e.ramal, "12");
  // A fax without an area code still has its number formatted.
  EXPECT_EQ(e.fax, "3333-5555");
  // An address prints as stored: letters of an address are not a name's.
  EXPECT_EQ(e.email, "JOSE.SOUZA@EMPRESA.COM.BR");
}

}  // namespace textos_relatorio_testes
