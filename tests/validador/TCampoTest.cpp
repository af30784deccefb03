/*
 * Checks field validation in TCampo. A field is built from Atributos, given a position and a
 * value, and then Valida checks it, writing a finding to the run's log and counting it under Erros
 * or Avisos. The BaseRules suite drives the base rules row by row and checks that the first rule
 * to fail is the one logged. The remaining tests cover numeric parsing, warning fields, the
 * TCampoF8UCL6S rules and upper-casing on input.
 */
#include <gtest/gtest.h>

#include "AnaliseTeste.h"
#include "validador/TCampo.h"
#include "validador/TCampoF8UCL6S.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_campo_testes {

namespace {

using analise_teste::WithRun;

// One row of the base-rule table. The texts are UTF-16 so accented values and domains pass
// straight to QString::fromUtf16.
struct CasoBase {
  const char* descricao;
  uint8_t formato;
  uint8_t tipo;
  uint8_t tamanho;
  const char16_t* dominio;
  bool podeVazio;
  const char16_t* valor;
  const char* falha;  // the base rule that fails, or "" when the field passes
};

class BaseRules : public WithRun, public testing::WithParamInterface<CasoBase> {};

TEST_P(BaseRules, FirstThatFails) {
  const CasoBase& c = GetParam();
  TCampo::Atributos a;
  a.nome = QStringLiteral("Campo");
  a.formato = c.formato;
  a.tipo = c.tipo;
  a.tamanho = c.tamanho;
  a.dominio = QString::fromUtf16(c.dominio);
  a.podeVazio = c.podeVazio;
  TCampo campo(Dados(), a);
  campo.SetPosicao(2);
  campo.DefineValor(QString::fromUtf16(c.valor));
  campo.Valida();
  const QStringList log = Log();
  if (*c.falha == 0) {
    EXPECT_TRUE(campo.Valido()) << c.descricao;
    EXPECT_TRUE(log.isEmpty()) << c.descricao;
  } else {
    EXPECT_FALSE(campo.Valido()) << c.descricao;
    ASSERT_EQ(log.size(), 1) << c.descricao;
    // The expected text is the rule's original message, looked up by rule name, and the logged
    // line must end with it after Erro:.
    const QString mensagem = TListaValidadores::MensagemOriginal(TListaValidadores::Indice(QString::fromLatin1(c.falha)));
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(" Erro: ") + mensagem + u'.')) << c.descricao << ": " << log[0].toStdString();
  }
}

// Short names keep each row of the table on one line.
constexpr uint8_t A = TCampo::kAlfanumerico, N = TCampo::kNumerico, D = TCampo::kData;
constexpr uint8_t F = TCampo::kFixo, V = TCampo::kVariavel;

// The rows show the order of checks. A letter in a short fixed numeric field fails ER_Formato
// before ER_Preenchimento, a bar alone fails format rather than the S|N domain, and a lowercase s
// passes that domain. A domain without bars, such as 012348, takes single characters from it, and
// a date field only has its length checked.
INSTANTIATE_TEST_SUITE_P(
    Fields, BaseRules,
    testing::Values(
        CasoBase{"N variável vazio", N, V, 13, u"", true, u"", ""},
        CasoBase{"N variável com dígitos", N, V, 13, u"", true, u"123456", ""},
        CasoBase{"N com vírgula", N, V, 13, u"", true, u"1234,56", "ER_Formato"},
        CasoBase{"N com ponto", N, V, 13, u"", true, u"1234.56", "ER_Formato"},
        CasoBase{"N de 14 dígitos", N, V, 13, u"", true, u"12345678901234", "ER_TamanhoMaximo"},
        CasoBase{"N obrigatório vazio", N, F, 11, u"", false, u"", "ER_Obrigatorio"},
        CasoBase{"N fixo curto", N, F, 11, u"", false, u"1234567890", "ER_Preenchimento"},
        CasoBase{"N fixo curto com letra", N, F, 11, u"", false, u"123456789A", "ER_Formato"},
        CasoBase{"N fixo vazio opcional", N, F, 11, u"", true, u"", ""},
        CasoBase{"A com barra entre aspas", A, V, 60, u"", false, u"Nome|outro", "ER_Formato"},
        CasoBase{"A com acento", A, V, 60, u"", false, u"José da Conceição", ""},
        CasoBase{"A fixo no tamanho", A, F, 7, u"F8UCL6S", false, u"F8UCL6S", ""},
        CasoBase{"A fixo fora do domínio", A, F, 7, u"F8UCL6S", false, u"7C2DE7J", "ER_ConteudoObrigatorio"},
        CasoBase{"domínio S|N aceita s", A, F, 1, u"S|N", false, u"s", ""},
        CasoBase{"domínio S|N aceita a barra", A, F, 1, u"S|N", false, u"|", "ER_Formato"},
        CasoBase{"domínio S|N recusa X", A, F, 1, u"S|N", false, u"X", "ER_ConteudoObrigatorio"},
        CasoBase{"domínio de natureza aceita 8", N, F, 1, u"012348", false, u"8", ""},
        CasoBase{"domínio de natureza recusa 5", N, F, 1, u"012348", false, u"5", "ER_ConteudoObrigatorio"},
        CasoBase{"domínio opcional vazio", N, F, 1, u"12", true, u"", ""},
        CasoBase{"domínio obrigatório vazio", A, F, 1, u"SN", false, u"", "ER_Obrigatorio"},
        CasoBase{"ano do domínio", A, F, 4, u"2013|2014", false, u"2012", "ER_ConteudoObrigatorio"},
        CasoBase{"D aceita qualquer texto", D, F, 8, u"", true, u"2013AB01", ""},
        CasoBase{"D fixo curto", D, F, 8, u"", true, u"201301", "ER_Preenchimento"},
        CasoBase{"identificador variável", A, V, 5, u"RTRT|RTPO|RIMOG", false, u"RTPO", ""}));

TEST_F(WithRun, NumberWithALetterStaysEmptyButTheFindingShowsWhatCame) {
  TCampo::Atributos a{QStringLiteral("Janeiro"), TCampo::kNumerico, TCampo::kVariavel, 13, {}, true, 1, {}};
  TCampo campo(Dados(), a);
  campo.SetPosicao(2);
  // A value with a letter leaves the stored value empty, yet the finding quotes what came, 12a45
  // at field 2.
  campo.DefineValor(u"12a45");
  campo.Valida();
  EXPECT_TRUE(campo.GetValor().isEmpty());
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(QStringLiteral(" Campo: 2  Valor: 12a45      Erro: ")));
}

TEST_F(WithRun, NumberIsCopiedWholeAndRefusedForAnyOtherCharacterAtAnyPlace) {
  // Lengths that fill blocks of four characters and leave every remainder; characters next to the
  // digits, a blank, a letter and digits of other scripts.
  TCampo::Atributos a{QStringLiteral("Janeiro"), TCampo::kNumerico, TCampo::kVariavel, 13, {}, true, 1, {}};
  TCampo campo(Dados(), a);
  campo.SetPosicao(2);
  const QString todos = QStringLiteral("0123456789012");
  // Each length from 1 to 13 passes as all digits and gives the matching number. Then every
  // position gets each of eight other characters in turn and must fail.
  for (int tamanho = 1; tamanho <= 13; ++tamanho) {
    const QString digitos = todos.left(tamanho);
    EXPECT_TRUE(campo.TomaEValida(digitos, false, {})) << tamanho;
    EXPECT_EQ(campo.GetValor(), digitos);
    EXPECT_EQ(campo.Numero(), digitos.toLongLong()) << tamanho;
    for (int posicao = 0; posicao < tamanho; ++posicao) {
      for (char16_t outro : {u'/', u':', u' ', u'a', u'\u0663', u'\uff10', u'\u8030', u'\u0130'}) {
        QString valor = digitos;
        valor[posicao] = QChar(outro);
        campo.DefineValor(valor);
        campo.Valida();
        EXPECT_FALSE(campo.Valido()) << tamanho << " " << posicao << " " << int(outro);
      }
    }
  }
  // One error per bad value: positions over lengths 1 to 13 sum to 13 * 14 / 2 = 91, times 8
  // characters gives 728, and the all-digit values add none.
  EXPECT_EQ(Dados().Contagem.Erros, 13 * 14 / 2 * 8);
}

TEST_F(WithRun, WarningFieldGivesAWarningAndStopsAtTheFirstFailure) {
  TCampo::Atributos a{QStringLiteral("Número_do_recibo"), TCampo::kAlfanumerico, TCampo::kFixo, 12, {}, true, 2,
                      {QStringLiteral("RN_Numero_do_Recibo_Valido")}};
  TCampo campo(Dados(), a);
  EXPECT_TRUE(campo.SeAviso());
  campo.SetPosicao(5);
  // Eleven characters in a fixed 12 fail fill and count as a warning, not an error. Only that
  // first failure is logged.
  campo.DefineValor(u"12345678901");
  campo.Valida();
  EXPECT_FALSE(campo.Valido());
  EXPECT_EQ(Dados().Contagem.Avisos, 1);
  EXPECT_EQ(Dados().Contagem.Erros, 0);
  // No record piece given: 17 blanks stand in its place.
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 00 ") + QString(17, u' ') +
                               QStringLiteral("  Campo: 5  Valor: 12345678901     Aviso: Tamanho de campo menor que o "
                                              "esperado.")});
}

TEST_F(WithRun, RulesOfTheFieldsVersion) {
  TCampo::Atributos a{QStringLiteral("Ano-calendário"), TCampo::kAlfanumerico, TCampo::kFixo, 4, QStringLiteral("2013|2014"),
                      false, 0, {QStringLiteral("RN_ANO_CALENDARIOVALIDO")}};
  // The same field object is revalidated for each value: 2013 and 2014 pass, and 2012 is refused.
  TCampoF8UCL6S campo(Dados(), a);
  campo.SetPosicao(3);
  for (const char16_t* ano : {u"2013", u"2014"}) {
    campo.DefineValor(ano);
    campo.Valida();
    EXPECT_TRUE(campo.Valido());
  }
  campo.DefineValor(u"2012");
  campo.Valida();
  EXPECT_FALSE(campo.Valido());
}

TEST_F(WithRun, IdentifierTakenInUpperCase) {
  TCampo::Atributos a{QStringLiteral("Identificador"), TCampo::kAlfanumerico, TCampo::kFixo, 5, QStringLiteral("IDREC"),
                      false, 1, {}};
  TCampo campo(Dados(), a);
  // The second argument upper-cases the value on input, so idrec is stored as IDREC and matches
  // the domain.
  campo.DefineValor(u"idrec", true);
  EXPECT_EQ(campo.GetValor(), QStringLiteral("IDREC"));
  campo.Valida();
  EXPECT_TRUE(campo.Valido());
}

}  // namespace

}  // namespace t_campo_testes
