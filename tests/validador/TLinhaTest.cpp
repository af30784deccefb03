/*
 * Checks how TRegrasAnalisador turns a line's first piece into a record type, and how TLinha
 * validates one line. TipoDaLinha gives the type's ordinal or -1, and TipoPorNome throws on an
 * unknown name. TLinha, built over the run's data, takes its text from Define and is checked by
 * Valida, which logs at most one finding for each of these lines.
 */
#include <gtest/gtest.h>

#include "AnaliseTeste.h"
#include "validador/TLinha.h"
#include "validador/TRegrasAnalisador.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_linha_testes {

namespace {

using analise_teste::WithRun;

// An identifier and the ordinal TipoDaLinha must return for it, or -1 when no type matches.
struct CasoTipo {
  const char16_t* identificador;
  int tipo;
};

class LineKind : public testing::TestWithParam<CasoTipo> {};

TEST_P(LineKind, ByTheIdentifier) {
  EXPECT_EQ(TRegrasAnalisador::TipoDaLinha(QStringView(GetParam().identificador)), GetParam().tipo);
}

// Matching ignores case for every type but the header. "TOLV" and "Tolv" match, but "tolv" and the
// name "RTOLV" do not. Any extra character, even a trailing blank, makes the identifier unknown.
INSTANTIATE_TEST_SUITE_P(Identifiers, LineKind,
                         testing::Values(CasoTipo{u"TOLV", 0}, CasoTipo{u"Tolv", 0}, CasoTipo{u"tolv", -1},
                                         CasoTipo{u"RTOLV", -1}, CasoTipo{u"rtolv", -1}, CasoTipo{u"IDREC", 4},
                                         CasoTipo{u"idrec", 4}, CasoTipo{u"bpfdec", 5}, CasoTipo{u"FimTolv", 50},
                                         CasoTipo{u"QTMESES", 38}, CasoTipo{u"IDRECX", -1}, CasoTipo{u"", -1},
                                         CasoTipo{u"BPFDEC ", -1}, CasoTipo{u"ABCDEFGHIJ", -1},
                                         // Letters whose upper case is a plain letter count as it.
                                         CasoTipo{u"\u0131drec", 4}, CasoTipo{u"\u00eddrec", -1}));

TEST(LineKind, EveryTypeByItsNameInEitherCase) {
  for (int i = 0; i < kQuantidadeTipos; ++i) {
    const QString nome = NomeValorTipo(TipoDoOrdinal(i)).toString();
    // RTOLV is the one type whose value name no line may carry. Each other name, in upper or lower
    // case, maps to its own ordinal and loses its match once its last character is cut.
    const int esperado = i == Ordinal(TTipoRegistro::RTOLV) ? -1 : i;
    EXPECT_EQ(TRegrasAnalisador::TipoDaLinha(nome), esperado) << nome.toStdString();
    EXPECT_EQ(TRegrasAnalisador::TipoDaLinha(nome.toLower()), esperado) << nome.toStdString();
    EXPECT_EQ(TRegrasAnalisador::TipoDaLinha(nome.left(nome.size() - 1)), -1) << nome.toStdString();
  }
}

TEST(TRegrasAnalisador, KindByNameRefusesTheUnknown) {
  EXPECT_EQ(TRegrasAnalisador::TipoPorNome(u"Tolv"), TTipoRegistro::RTOLV);
  EXPECT_EQ(TRegrasAnalisador::TipoPorNome(u"vrpde"), TTipoRegistro::VRPDE);
  EXPECT_THROW(TRegrasAnalisador::TipoPorNome(u"XPTO"), std::invalid_argument);
  EXPECT_EQ(TRegrasAnalisador::NomeTipo(TTipoRegistro::RTOLV), QStringLiteral("TOLV"));
  EXPECT_EQ(TRegrasAnalisador::PosicaoPersistencia(TTipoRegistro::QTMESES), ObjetoPersistencia::Declaracao);
  EXPECT_EQ(TRegrasAnalisador::PosicaoPersistencia(TTipoRegistro::RIO), ObjetoPersistencia::Beneficiario);
  EXPECT_EQ(TRegrasAnalisador::PosicaoPersistencia(TTipoRegistro::FIMTOLV), ObjetoPersistencia::Fim);
  EXPECT_EQ(Posicao(ObjetoPersistencia::Beneficiario), 18u);
}

struct CasoLinha {
  const char16_t* texto;
  bool valida;
  int numeroCampos;
  const char16_t* achado;  // the end of the finding's line, from the record piece on
};

class LineAsLine : public WithRun, public testing::WithParamInterface<CasoLinha> {};

TEST_P(LineAsLine, Validates) {
  TLinha linha(Dados());
  // Counting one line makes each finding read "Linha: 01".
  Dados().ContaLinha(0);
  linha.Define(QString::fromUtf16(GetParam().texto));
  linha.Valida();
  EXPECT_EQ(linha.Valido(), GetParam().valida);
  EXPECT_EQ(linha.GetNumeroCampos(), GetParam().numeroCampos);
  const QStringList log = Log();
  if (GetParam().valida) {
    EXPECT_TRUE(log.isEmpty());
    // A valid line leaves the record piece empty. An invalid one sets it to the placeholder even
    // when the log names the identifier, upper-cased and padded, as for idrec.
    EXPECT_TRUE(linha.GetTextoRegistro().isEmpty());
  } else {
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], QStringLiteral("Linha: 01 ") + QString::fromUtf16(GetParam().achado));
    EXPECT_EQ(linha.GetTextoRegistro(), QStringLiteral(" Registro: XXXXX"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineAsLine,
    testing::Values(
        CasoLinha{u"RESPO|12345678909|Fulano|", true, 2, u""},
        CasoLinha{u"bpfdec|12345678909|Fulano||", true, 3, u""},
        CasoLinha{u"", false, -2,
                  u" Registro: XXXXX   Campo: XXXXX Valor: XXXXX      Erro: Indicador de registro não reconhecido."},
        CasoLinha{u"XPTO|1|", false, 1,
                  u" Registro: XPTO    Campo: XXXXX Valor: XXXXX      Erro: Indicador de registro não reconhecido."},
        CasoLinha{u"RTOLV|2014|", false, 1,
                  u" Registro: RTOLV   Campo: XXXXX Valor: XXXXX      Erro: Indicador de registro não reconhecido."},
        CasoLinha{u"idrec|0561", false, 0,
                  u" Registro: IDREC   Campo: XXXXX Valor: XXXXX      Erro: Linha não termina com delimitador pipe "
                  u"\"|\"."}));

// A line whose identifier is unknown fails without changing the type kept from the line before it.
TEST_F(WithRun, LineOfUnknownKindKeepsThePreviousKind) {
  TLinha linha(Dados());
  linha.Define(QStringLiteral("IDREC|0561|"));
  linha.Valida();
  EXPECT_EQ(linha.GetTipo(), TTipoRegistro::IDREC);
  linha.Define(QStringLiteral("XPTO|0561|"));
  linha.Valida();
  EXPECT_FALSE(linha.Valido());
  EXPECT_EQ(linha.GetTipo(), TTipoRegistro::IDREC);
}

}  // namespace

}  // namespace t_linha_testes
