/*
 * Tests of ReciboEntrega on receipts that recibo_teste builds: the check value of a text, the
 * chain of check values across a receipt's records with and without a notice, and the reading of a
 * notice line and of a pending-items line. Each notice test writes an Aviso's line into LinhaNC
 * and calls LeAviso, whose argument tells a normal situation from a special one, then compares the
 * flags and fields it fills. The pending-items test puts a line in LinhaVC and calls LePendencias,
 * which reports whether the line is valid and fills three lists of years.
 */
#include <gtest/gtest.h>

#include "relatorios/ReciboTeste.h"
#include "relatorios/recibo/ReciboEntrega.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace recibo_entrega_testes {

namespace {

using namespace recibo_teste;
// The program's own Aviso may sit in the same unit.
using recibo_teste::Aviso;

// Each result is ten characters, leading zeros kept, as the value for "abc" shows.
TEST(ReciboEntrega, CheckValueIsTheCrcInTenDigits) {
  EXPECT_EQ(ReciboEntrega::ValorVerificacao("123456789"), "3421780262");
  EXPECT_EQ(ReciboEntrega::ValorVerificacao("abc"), "0891568578");
  EXPECT_EQ(ReciboEntrega::ValorVerificacao(""), "0000000000");
}

// From Registros come the first two records, the notice as the third record when there is one, and
// the last two records, passed last first.
TEST(ReciboEntrega, ChainHoldsWithAndWithoutNotice) {
  for (const bool comAviso : {false, true}) {
    Recibo r;
    if (comAviso) r.nc = Aviso{}.Linha();
    const QList<QByteArray> l = r.Registros();
    // Without a notice an empty array takes its place in the check.
    const QByteArray nc = comAviso ? l[2] : QByteArray();
    EXPECT_TRUE(ReciboEntrega::ConfereCadeiaCrc(l[0], l[1], nc, l.back(), l[l.size() - 2]));
    // Each record's value covers the records before it: leaving the notice out breaks the rest.
    if (comAviso) {
      EXPECT_FALSE(ReciboEntrega::ConfereCadeiaCrc(l[0], l[1], {}, l.back(), l[l.size() - 2]));
    }
    // An empty next-to-last record fails the chain.
    EXPECT_FALSE(ReciboEntrega::ConfereCadeiaCrc(l[0], l[1], nc, l.back(), {}));
    // One byte cut from the second record is enough to fail the chain.
    EXPECT_FALSE(ReciboEntrega::ConfereCadeiaCrc(l[0], l[1].chopped(1), nc, l.back(), l[l.size() - 2]));
    EXPECT_FALSE(ReciboEntrega::ConfereCadeiaCrc({}, {}, {}, {}, {}));
  }
}

// The kind written on the notice line and the two flags LeAviso must set from it.
struct CasoAviso {
  char tipo;
  bool autoInfracao;
  bool intimacao;
};

class NoticeKind : public testing::TestWithParam<CasoAviso> {};

TEST_P(NoticeKind, SetsTheFlags) {
  Aviso a;
  a.tipo = GetParam().tipo;
  ReciboEntrega r;
  r.LinhaNC = a.Linha();
  r.LeAviso(true);
  EXPECT_EQ(r.AutoInfracao, GetParam().autoInfracao);
  EXPECT_EQ(r.Intimacao, GetParam().intimacao);
}

// By these cases, '4' sets only the summons, '5' to '7' set both flags, and every other kind
// tried, a blank included, sets only AutoInfracao.
INSTANTIATE_TEST_SUITE_P(Kinds, NoticeKind,
                         testing::Values(CasoAviso{'4', false, true}, CasoAviso{'5', true, true}, CasoAviso{'6', true, true},
                                         CasoAviso{'7', true, true}, CasoAviso{'1', true, false},
                                         CasoAviso{'3', true, false}, CasoAviso{'8', true, false},
                                         CasoAviso{'0', true, false}, CasoAviso{'9', true, false},
                                         CasoAviso{' ', true, false}));

// The marker written on the notice, whether the situation is normal, the first count, and the
// final term and assessment date expected.
struct CasoDatas {
  const char* marcador;
  bool normal;
  const char* contagem1;
  const char* prazoFinal;
  const char* lancamento;
};

class NoticeDates : public testing::TestWithParam<CasoDatas> {};

// The due date does not depend on marker or situation: it is the same in each case.
TEST_P(NoticeDates, ChosenByMarkerAndSituation) {
  Aviso a;
  a.marcador = GetParam().marcador;
  a.contagem1 = GetParam().contagem1;
  ReciboEntrega r;
  r.LinhaNC = a.Linha();
  r.LeAviso(GetParam().normal);
  EXPECT_EQ(r.Aviso.PrazoFinal, GetParam().prazoFinal);
  EXPECT_EQ(r.Aviso.DataLancamento, GetParam().lancamento);
  EXPECT_EQ(r.Aviso.Vencimento, "15/04/2014");
}

// With <V01> or <V02> the dates are the same in either situation; with no marker, a normal
// situation gives 28/02/2011 and 01/03/2011, and a special one gives 31/03/2014 and no assessment
// date.
INSTANTIATE_TEST_SUITE_P(
    Dates, NoticeDates,
    testing::Values(CasoDatas{"<V01>", true, "000000120", "30/04/2014", "10/04/2014"},
                    CasoDatas{"<V02>", false, "000000120", "30/04/2014", "10/04/2014"},
                    CasoDatas{"     ", true, "000000120", "28/02/2011", "01/03/2011"},
                    // A special situation's notice without marker: the assessment date shares its place
                    // with the first count.
                    CasoDatas{"<V03>", false, "201403200", "31/03/2014", "20/03/2014"},
                    CasoDatas{"     ", false, "000000120", "31/03/2014", ""}));

// A kind '8' notice with every other field as Aviso writes it by default.
TEST(ReciboEntrega, NoticeFields) {
  Aviso a;
  a.tipo = '8';
  ReciboEntrega r;
  r.LinhaNC = a.Linha();
  r.LeAviso(true);
  const AvisoRecibo& v = r.Aviso;
  EXPECT_EQ(v.Unidade, "0810100");
  EXPECT_EQ(v.MesesAtraso, "03");
  ASSERT_TRUE(v.ImpostoDeclarado);
  EXPECT_EQ(v.ImpostoDeclarado->formata(), "10.000,00");
  // The calculation keeps its field's trailing blanks, 26 after the text.
  EXPECT_EQ(v.CalculoMulta, "10.000,00 x 3 x 2% x 50%" + QString(26, u' '));
  ASSERT_TRUE(v.Multa);
  EXPECT_EQ(v.Multa->formata(), "123,45");
  // Half of 123,45 is exact with four decimals; the printing rounds it.
  ASSERT_TRUE(v.ValorAPagar());
  EXPECT_EQ(v.ValorAPagar()->formata(4), "61,7250");
  EXPECT_EQ(v.Tipo, u'8');
  EXPECT_EQ(v.Matricula, "123456");
  EXPECT_EQ(v.NomeAuditor, QString::fromUtf8("JOÃO DA SILVA"));
  EXPECT_TRUE(v.AuditorFiscal);
  EXPECT_TRUE(v.Delegacia);
  EXPECT_EQ(v.PrimeiraContagem, "000000120");
  EXPECT_EQ(v.SegundaContagem, "000000100");
  EXPECT_EQ(v.GruposIncorretos, "000002");
}

// A short notice gives empty fields, never a read past its end.
TEST(ReciboEntrega, ShortNoticeGivesEmptyFields) {
  // Of "NC081" the unit keeps the three characters after NC that there are, where a whole line
  // gives seven ("0810100").
  ReciboEntrega r;
  r.LinhaNC = "NC081";
  r.LeAviso(false);
  EXPECT_TRUE(r.AutoInfracao);
  EXPECT_EQ(r.Aviso.Unidade, "081");
  EXPECT_FALSE(r.Aviso.Multa);
  EXPECT_FALSE(r.Aviso.ValorAPagar());
  EXPECT_EQ(r.Aviso.Vencimento, "");
  EXPECT_EQ(r.Aviso.NomeAuditor, "");
}

// The VC line before its check value, whether LePendencias accepts it, and the years expected in
// each of its three groups.
struct CasoPendencias {
  const char* vc;  // without its check value
  bool valido;
  QStringList jorb, zefro, rejeitados;
};

class PendingItems : public testing::TestWithParam<CasoPendencias> {};

TEST_P(PendingItems, ThreeGroups) {
  ReciboEntrega r;
  // The line ends with ten digits, as a VC line ends with its check value.
  r.LinhaVC = QByteArray(GetParam().vc) + "0123456789";
  ASSERT_EQ(r.LePendencias(), GetParam().valido);
  if (!GetParam().valido) return;
  EXPECT_EQ(r.AnosBatimentoJorb, GetParam().jorb);
  EXPECT_EQ(r.AnosBatimentoZefro, GetParam().zefro);
  EXPECT_EQ(r.AnosRejeitados, GetParam().rejeitados);
  // There are pending items exactly when some group holds a year.
  EXPECT_EQ(r.TemPendencias(), !(GetParam().jorb.isEmpty() && GetParam().zefro.isEmpty() &&
                                 GetParam().rejeitados.isEmpty()));
}

// A group is a count digit, then that many four-digit years, then a separator, ';' or '|':
// "220102011" is two years, 2010 and 2011, and "0" is an empty group; two groups only, a count
// with too few years, a letter among the digits or nothing after VC make the line invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, PendingItems,
    testing::Values(CasoPendencias{"VC 0;0;0;", true, {}, {}, {}},
                    CasoPendencias{"VC 12012;0;0;", true, {"2012"}, {}, {}},
                    CasoPendencias{"VC 0;220102011;12009;", true, {}, {"2010", "2011"}, {"2009"}},
                    CasoPendencias{"VCx0|0|3200820092010|", true, {}, {}, {"2008", "2009", "2010"}},
                    // Nothing follows the last group: its separator may be missing.
                    CasoPendencias{"VC 0;0;12011", true, {}, {}, {"2011"}},
                    CasoPendencias{"VC 0;0;", false, {}, {}, {}},
                    CasoPendencias{"VC 22012;0;0;", false, {}, {}, {}},
                    CasoPendencias{"VC 1201X;0;0;", false, {}, {}, {}},
                    CasoPendencias{"VC A;0;0;", false, {}, {}, {}},
                    CasoPendencias{"VC", false, {}, {}, {}}));

}  // namespace

}  // namespace recibo_entrega_testes
