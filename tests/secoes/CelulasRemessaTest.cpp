/*
 * Checks the pure helpers behind the remittance grid's cells. These are the first key typed into
 * an empty date, each key typed into an amount, which revenue codes are offered for a beneficiary
 * type, and the text a stored value shows and is edited with. They also cover the column-to-field
 * names and how typed dates and amounts are read back. None of them opens a window or a database,
 * and each helper is fed directly with the texts and numbers in its table.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "plataforma/bd/Dado.h"
#include "secoes/CelulasRemessa.h"
#include "secoes/TEdicaoRemessa.h"

// Its own scope: the test programs are built several files to a unit.
namespace celulas_remessa_testes {

namespace {

using CelulasRemessa::AcaoValor;

struct CasoData {
  char digitado;
  const char* texto;  // empty: the key is ignored
  int inicio, tamanho;
};

class StartsDate : public ::testing::TestWithParam<CasoData> {};

TEST_P(StartsDate, FillsAJanuaryDateOfTheYear) {
  const CasoData& c = GetParam();
  // The year comes from the caller, so every filled date falls in January of 2013.
  const auto inicio = CelulasRemessa::IniciaData(QChar(c.digitado), 2013);
  if (!*c.texto) {
    EXPECT_FALSE(inicio.has_value());
    return;
  }
  ASSERT_TRUE(inicio.has_value());
  EXPECT_EQ(inicio->texto, QString::fromLatin1(c.texto));
  EXPECT_EQ(inicio->inicioSelecao, c.inicio);
  EXPECT_EQ(inicio->tamanhoSelecao, c.tamanho);
}

// A digit from 0 to 3 can begin a day, so it becomes the first day digit and the second is
// selected (start 1, length 1): '3' gives "30/01/2013". A digit from 4 to 9 cannot, so it is
// zero-padded and the month is selected (start 3, length 2): '4' gives "04/01/2013". '0' gives day
// 01. A letter, a slash or a blank yields nothing.
INSTANTIATE_TEST_SUITE_P(Cases, StartsDate,
                         ::testing::Values(CasoData{'0', "01/01/2013", 1, 1}, CasoData{'1', "10/01/2013", 1, 1},
                                           CasoData{'3', "30/01/2013", 1, 1}, CasoData{'4', "04/01/2013", 3, 2},
                                           CasoData{'9', "09/01/2013", 3, 2}, CasoData{'a', "", 0, 0},
                                           CasoData{'/', "", 0, 0}, CasoData{' ', "", 0, 0}));

struct CasoValor {
  const char* texto;
  int selecionados;
  char digitado;
  AcaoValor acao;
  char caractere;
};

class TypesAmount : public ::testing::TestWithParam<CasoValor> {};

TEST_P(TypesAmount, KeepsDigitsOneCommaAndTheCaps) {
  const CasoValor& c = GetParam();
  // The selection length matters because selected characters are replaced, which frees room under
  // the caps.
  const CelulasRemessa::TeclaValor tecla =
      CelulasRemessa::TeclaEmValor(QString::fromLatin1(c.texto), c.selecionados, QChar(c.digitado));
  EXPECT_EQ(tecla.acao, c.acao);
  if (c.acao != AcaoValor::Ignora) {
    EXPECT_EQ(tecla.caractere, QChar(c.caractere));
  }
}

// Worked caps: with ten integer digits, an eleventh is inserted; with eleven, a further digit
// gives FechaInteiros, with the digit carried; with three characters selected, the same key is
// inserted. Once a comma exists, neither ',' nor '.' adds a second one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypesAmount,
    ::testing::Values(CasoValor{"", 0, '5', AcaoValor::Insere, '5'},
                      CasoValor{"12", 0, ',', AcaoValor::Insere, ','},
                      CasoValor{"12", 0, '.', AcaoValor::Insere, ','},           // the dot stands for the comma
                      CasoValor{"12,3", 0, ',', AcaoValor::Ignora, 0},           // one comma only
                      CasoValor{"12,3", 0, '.', AcaoValor::Ignora, 0},
                      CasoValor{"12", 0, 'x', AcaoValor::Ignora, 0},
                      CasoValor{"12", 0, '-', AcaoValor::Ignora, 0},
                      CasoValor{"1234567890", 0, '1', AcaoValor::Insere, '1'},   // the eleventh integer digit
                      CasoValor{"12345678901", 0, '2', AcaoValor::FechaInteiros, '2'},
                      CasoValor{"12345678901", 3, '2', AcaoValor::Insere, '2'},  // typed over a selection
                      CasoValor{"12345678901,2", 0, '3', AcaoValor::Insere, '3'},
                      CasoValor{"12345678901,23", 0, '4', AcaoValor::Ignora, 0},  // fourteen characters
                      CasoValor{"12345678901,23", 1, '4', AcaoValor::Insere, '4'},
                      CasoValor{"12345678901,23", 0, ',', AcaoValor::Ignora, 0}));

// An F or J filter offers the code only to its own type or to an empty type. An empty filter, or
// any other letter such as "X", offers it to every type.
TEST(OffersCode, ByBeneficiaryType) {
  struct Caso {
    const char* filtro;
    const char* tipo;
    bool oferecido;
  };
  for (const Caso& c : {Caso{"F", "F", true}, Caso{"F", "J", false}, Caso{"F", "", true}, Caso{"J", "J", true},
                        Caso{"J", "F", false}, Caso{"J", "", true}, Caso{"", "F", true}, Caso{"", "J", true},
                        Caso{"X", "J", true}})
    EXPECT_EQ(CelulasRemessa::CodigoOferecido(QString::fromLatin1(c.filtro), QString::fromLatin1(c.tipo)), c.oferecido)
        << c.filtro << '/' << c.tipo;
}

// Without the page's lists the codes show bare: the cell still shows what the line holds.
struct CasoTexto {
  const char* nome;
  int coluna;
  bd::Dado dado;
  const char* exibido;
  const char* editado;
};

class ShowsCell : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(ShowsCell, AsShownAndForEditing) {
  const CasoTexto& c = GetParam();
  // A TEdicaoRemessa built without lists, so codes and forms show as their stored text or number
  // and not as a description.
  const TEdicaoRemessa semListas;
  // The last argument picks the editing text. The two differ only for amounts, which are shown
  // with thousands dots ("1.234.567,50") and edited without them ("1234567,50").
  EXPECT_EQ(CelulasRemessa::Texto(semListas, c.coluna, c.dado, false), QString::fromUtf8(c.exibido));
  EXPECT_EQ(CelulasRemessa::Texto(semListas, c.coluna, c.dado, true), QString::fromUtf8(c.editado));
}

// A stored code "0422 " shows trimmed, an income type of 20 shows padded to "020", and a null date
// or amount shows empty. A column past the last shows nothing even though it has a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowsCell,
    ::testing::Values(
        CasoTexto{"Date", TEdicaoRemessa::ColData, bd::Dado(QDate(2013, 3, 7)), "07/03/2013", "07/03/2013"},
        CasoTexto{"NullDate", TEdicaoRemessa::ColData, bd::Dado(), "", ""},
        CasoTexto{"CodeTrimmed", TEdicaoRemessa::ColCdRetencao, bd::Dado(QStringLiteral("0422 ")), "0422", "0422"},
        CasoTexto{"IncomeTypeInThreeDigits", TEdicaoRemessa::ColTipoRendimento, bd::Dado(20), "020", "020"},
        CasoTexto{"TaxationForm", TEdicaoRemessa::ColFormaTributacao, bd::Dado(7), "7", "7"},
        CasoTexto{"AmountWithDots", TEdicaoRemessa::ColRendimentoPago,
                  bd::Dado(bd::DezMilesimos{Valor::deTexto(u"1234567,5").dezMilesimos()}),
                  "1.234.567,50", "1234567,50"},
        CasoTexto{"ZeroTax", TEdicaoRemessa::ColIrrf, bd::Dado(bd::DezMilesimos{0}), "0,00", "0,00"},
        CasoTexto{"NullAmount", TEdicaoRemessa::ColIrrf, bd::Dado(), "", ""},
        CasoTexto{"NoSuchColumn", TEdicaoRemessa::kColunasValor, bd::Dado(5), "", ""}),
    [](const ::testing::TestParamInfo<CasoTexto>& i) { return std::string(i.param.nome); });

// Out-of-range columns on either side give an empty field name and not a failure.
TEST(CellField, NamesEachColumnsField) {
  EXPECT_EQ(CelulasRemessa::Campo(TEdicaoRemessa::ColData), "TVRE_DATA");
  EXPECT_EQ(CelulasRemessa::Campo(TEdicaoRemessa::ColIrrf), "TVRE_VL_IRRF");
  EXPECT_EQ(CelulasRemessa::Campo(-1), "");
  EXPECT_EQ(CelulasRemessa::Campo(TEdicaoRemessa::kColunasValor), "");
}

struct CasoData2 {
  const char* digitado;
  QDate data;  // invalid: refused
};

class ReadsTypedDate : public ::testing::TestWithParam<CasoData2> {};

TEST_P(ReadsTypedDate, FullOrTwoDigitYears) {
  const auto data = CelulasRemessa::DataDigitada(QString::fromLatin1(GetParam().digitado));
  if (!GetParam().data.isValid()) {
    EXPECT_FALSE(data.has_value());
    return;
  }
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(*data, GetParam().data);
}

// Surrounding blanks are ignored. A two-digit year of 49 reads as 2049 and one of 50 reads as
// 1950. Impossible days or months, an unfinished mask and empty text give nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ReadsTypedDate,
                         ::testing::Values(CasoData2{"15/03/2013", QDate(2013, 3, 15)},
                                           CasoData2{" 15/03/2013 ", QDate(2013, 3, 15)},
                                           CasoData2{"15/03/13", QDate(2013, 3, 15)},
                                           CasoData2{"15/03/49", QDate(2049, 3, 15)},
                                           CasoData2{"15/03/50", QDate(1950, 3, 15)},
                                           CasoData2{"31/02/2013", QDate()},
                                           CasoData2{"15/13/2013", QDate()},
                                           CasoData2{"  /  /    ", QDate()},
                                           CasoData2{"", QDate()}));

struct CasoValorDigitado {
  const char* digitado;
  const char* valor;  // nullptr: refused
};

class ReadsTypedAmount : public ::testing::TestWithParam<CasoValorDigitado> {};

TEST_P(ReadsTypedAmount, CutsDecimalsAndRefusesTooManyDigits) {
  const auto valor = CelulasRemessa::ValorDigitado(QString::fromLatin1(GetParam().digitado));
  if (!GetParam().valor) {
    EXPECT_FALSE(valor.has_value());
    return;
  }
  ASSERT_TRUE(valor.has_value());
  // formata(2, false) prints two decimals without thousands dots, which is the form the table's
  // expectations are written in.
  EXPECT_EQ(valor->formata(2, false), QString::fromLatin1(GetParam().valor));
}

// Empty or blank text reads as zero. A negative amount is read here, since the sign is refused
// later, in Atribui, with its own message. Twelve integer digits are refused with either sign, as
// is a trailing letter.
INSTANTIATE_TEST_SUITE_P(Cases, ReadsTypedAmount,
                         ::testing::Values(CasoValorDigitado{"", "0,00"}, CasoValorDigitado{"  ", "0,00"},
                                           CasoValorDigitado{"1.234,56", "1234,56"},
                                           CasoValorDigitado{"1234,567", "1234,56"},  // cut, never rounded
                                           CasoValorDigitado{",5", "0,50"}, CasoValorDigitado{"-12,3", "-12,30"},
                                           CasoValorDigitado{"12345678901,99", "12345678901,99"},
                                           CasoValorDigitado{"123456789012", nullptr},
                                           CasoValorDigitado{"-123456789012", nullptr},
                                           CasoValorDigitado{"12a", nullptr}));

}  // namespace

}  // namespace celulas_remessa_testes
