/*
 * Tests the checks on taxpayer names and the record that pairs a taxpayer's number with a name.
 * The parameterised suites pass a text and a kind to the static TNomeContribuinte::ValidaNome.
 * They compare the returned code and, for accepted names, the text as rewritten in place. Other
 * tests check that SetValor throws EContribuinteInvalido and keeps the old value, while
 * SetNomeComErro stores the text and appends a finding to the attached TErros. The TContribuinte
 * tests cover how the number drives the name's kind, the order of validation, findings, copying
 * and the modified flag. The event tests collect the codes that TNiContribuinte::VerificaEvento
 * adds.
 */
#include <gtest/gtest.h>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/Contribuinte.h"
#include "nucleo/valores/NomeContribuinte.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace contribuinte_testes {

namespace {

// One row of the name table; the expected normalised text is compared only when the expected code
// is 0.
struct CasoNome {
  const char16_t* nome;
  uint8_t tipo;
  int codigo;
  const char16_t* normalizado;  // as left by the check
};

class ValidatesName : public testing::TestWithParam<CasoNome> {};

TEST_P(ValidatesName, GivesTheCodeAndNormalises) {
  const auto& c = GetParam();
  // ValidaNome takes this local by reference and rewrites it, so the same variable is what gets
  // compared with the normalised text.
  QString nome = QString::fromUtf16(c.nome);
  // False marks the name as not optional, so an empty or too short name yields a code here.
  EXPECT_EQ(TNomeContribuinte::ValidaNome(nome, c.tipo, false), c.codigo);
  // Refused rows carry an empty normalised text, which is never read.
  if (c.codigo == 0) {
    EXPECT_EQ(nome, QStringView(c.normalizado));
  }
}

// In these person rows, runs of spaces collapse and the ends are trimmed. A digit gives 80 and any
// other refused character (comma, Ñ, tab) gives 81, while Ü passes. A lone letter gives 75.
// Fifteen one-letter words pass and sixteen give 76. A 21-letter word gives 78 and 20 letters
// pass. Four equal letters in a row ("Silvaaaa") give 79 and three pass.
INSTANTIATE_TEST_SUITE_P(
    Person, ValidatesName,
    testing::Values(CasoNome{u"  José  da   Conceição ", 1, 0, u"José da Conceição"},
                    CasoNome{u"Ana Ü Müller", 1, 0, u"Ana Ü Müller"}, CasoNome{u"João 2", 1, 80, u""},
                    CasoNome{u"João, 2", 1, 81, u""}, CasoNome{u"Maria Ñ", 1, 81, u""},
                    CasoNome{u"Maria\tSilva", 1, 81, u""}, CasoNome{u"A", 1, 75, u""}, CasoNome{u" A  ", 1, 75, u""},
                    CasoNome{u"A B C D E F G H I J K L M N O", 1, 0, u"A B C D E F G H I J K L M N O"},
                    CasoNome{u"A B C D E F G H I J K L M N O P", 1, 76, u""},
                    CasoNome{u"Abcdefghijklmnopqrstu Silva", 1, 78, u""},
                    CasoNome{u"Abcdefghijklmnopqrst Silva", 1, 0, u"Abcdefghijklmnopqrst Silva"},
                    CasoNome{u"Joao Silvaaaa", 1, 79, u""}, CasoNome{u"Joao Silvaaa", 1, 0, u"Joao Silvaaa"},
                    // Compared as stored: upper and lower case are different characters.
                    CasoNome{u"Joao Aaaa", 1, 0, u"Joao Aaaa"},
                    // The first refused character decides; then the letters, the words, and the first
                    // word too long or repeating, its length judged first.
                    CasoNome{u"Maria Ñ 2", 1, 81, u""}, CasoNome{u"Maria 2 Ñ", 1, 80, u""},
                    CasoNome{u"Joaaaao Abcdefghijklmnopqrstu", 1, 79, u""},
                    CasoNome{u"Abcdefghijklmnopqrstu Joaaaao", 1, 78, u""},
                    CasoNome{u"Aaaaaaaaaaaaaaaaaaaaaa", 1, 78, u""},
                    CasoNome{u"A B C D E F G H I J K L M N O Ppppp", 1, 76, u""}));

// Kinds 2 and 0 accept &, dots, brackets, quotes, @, ?, _ and backquote. The same kinds refuse ;,
// # and € with 81, and "ABC" and "1234" with 50. Kind 3 accepts the ; that kind 2 refuses.
INSTANTIATE_TEST_SUITE_P(
    Company, ValidatesName,
    testing::Values(CasoNome{u"Pão & Cia  Ltda.", 2, 0, u"Pão & Cia Ltda."}, CasoNome{u"ABC", 2, 50, u""},
                    CasoNome{u"A  B C", 0, 0, u"A B C"}, CasoNome{u"1234", 2, 50, u""},
                    CasoNome{u"Bar; Cia", 2, 81, u""}, CasoNome{u"Loja #1", 0, 81, u""},
                    CasoNome{u"(Obra) <x> 'y' @z? _`", 2, 0, u"(Obra) <x> 'y' @z? _`"},
                    CasoNome{u"Café €", 2, 81, u""}, CasoNome{u"qualquer ; coisa", 3, 0, u"qualquer ; coisa"}));

// An optional empty name passes for any kind. When the name is not optional, it gets the same code
// as the short names "ABC" (kind 2, 50) and "A" (kind 1, 75).
TEST(TNomeContribuinte, EmptyOptionalNamePasses) {
  QString vazio;
  EXPECT_EQ(TNomeContribuinte::ValidaNome(vazio, 1, true), 0);
  EXPECT_EQ(TNomeContribuinte::ValidaNome(vazio, 2, false), 50);
  EXPECT_EQ(TNomeContribuinte::ValidaNome(vazio, 1, false), 75);
}

// Argumento is the text expected from the exception's Argumentos.
struct CasoRecusa {
  const char16_t* nome;
  uint8_t tipo;
  int codigo;
  const char16_t* argumento;
};

class RefusedName : public testing::TestWithParam<CasoRecusa> {};

TEST_P(RefusedName, RaisesAndKeepsTheStoredName) {
  const auto& c = GetParam();
  // A valid name is stored first so the final check shows that a refused SetValor leaves it in
  // place.
  TNomeContribuinte nome(c.tipo);
  nome.SetValor(QStringLiteral("Nome Anterior"));
  try {
    nome.SetValor(QString::fromUtf16(c.nome));
    FAIL() << "accepted";
  } catch (const EContribuinteInvalido& e) {
    EXPECT_EQ(e.Codigo(), c.codigo);
    EXPECT_EQ(e.Argumentos(), QStringView(c.argumento));
  }
  EXPECT_EQ(nome.GetValor(), "Nome Anterior");
}

// With two or more refused characters the code becomes 82 for kind 1 and 83 for kind 2. The
// argument then lists each occurrence, repeats included, with spaces between and around them. A
// single fault carries the normalised name instead, e.g. "Pedro  Silvaaaa" gives "Pedro Silvaaaa".
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedName,
    testing::Values(CasoRecusa{u" Silva, João;", 1, 82, u" , ; "}, CasoRecusa{u"Bar; Cia;", 2, 83, u" ; ; "},
                    CasoRecusa{u"Joao 2", 1, 80, u"Joao 2"}, CasoRecusa{u"Pedro  Silvaaaa", 1, 79, u"Pedro Silvaaaa"},
                    CasoRecusa{u"AB ", 0, 50, u"AB"}));

// Kind 1 starts not optional. After a successful SetValor it reports optional, which is why the
// empty value at the end is accepted instead of thrown like the 75 an empty non-optional name
// gets.
TEST(TNomeContribuinte, SetValorStoresNormalisedAndMakesOptional) {
  TNomeContribuinte nome(1);
  EXPECT_FALSE(nome.GetOpcional());
  nome.SetValor(QStringLiteral(" Maria   Silva "));
  EXPECT_EQ(nome.GetValor(), "Maria Silva");
  EXPECT_TRUE(nome.GetOpcional());
  nome.SetValor(QString());
  EXPECT_TRUE(nome.GetValor().isEmpty());
}

// SetNomeComErro never throws. It stores the normalised text even when it breaks a rule and
// appends a finding whose argument is that text.
TEST(TNomeContribuinte, SetNomeComErroStoresAndReports) {
  TErros erros;
  TNomeContribuinte nome(1);
  nome.SetErros(&erros);
  nome.SetNomeComErro(QStringLiteral("  Joao  123 "));
  EXPECT_EQ(nome.GetValor(), "Joao 123");
  ASSERT_EQ(erros.GetQuantidade(), 1);
  EXPECT_EQ(erros.GetErro(0).Codigo(), 80);
  EXPECT_EQ(erros.GetErro(0).Argumentos(), "Joao 123");
  nome.SetNomeComErro(QStringLiteral("Bar;"));
  // Findings accumulate: the second call's finding lands at index 1.
  EXPECT_EQ(erros.GetErro(1).Codigo(), 81);
}

// The name's kind starts at 0 and follows the number given to SetNi or SetNiComErro, so its rules
// change. "Ana 2" is refused once a CPF is set, while "Obra 2 Ltda" is accepted after a CNPJ.
// SetTipo and the constructor set the kind directly.
TEST(TContribuinte, NameFollowsTheKindOfTheNumber) {
  TContribuinte c;
  EXPECT_EQ(c.GetNome().GetTipo(), 0);
  c.SetNi(QStringLiteral("111.444.777-35"));
  EXPECT_EQ(c.GetNome().GetTipo(), kNiCpf);
  EXPECT_THROW(c.GetNome().SetValor(QStringLiteral("Ana 2")), EContribuinteInvalido);
  c.SetNiComErro(QStringLiteral("11222333000181"));
  EXPECT_EQ(c.GetNome().GetTipo(), kNiCnpj);
  c.GetNome().SetValor(QStringLiteral("Obra 2 Ltda"));
  c.SetTipo(kNiCpf);
  EXPECT_EQ(c.GetNome().GetTipo(), kNiCpf);

  TContribuinte pessoa(kNiCpf);
  EXPECT_EQ(pessoa.GetNome().GetTipo(), kNiCpf);
}

// ValidaContribuinte reports the number's code (35 for the wrong CPF check digits) even though the
// name "A" is bad too. Only when the number passes does the name's 75 show, and 0 comes once both
// are valid. With kind 0 the 11 digits are judged as a CPF.
TEST(TContribuinte, ValidaContribuinteChecksNumberThenName) {
  TContribuinte c;
  c.SetNiComErro(QStringLiteral("11144477734"));
  c.GetNome().SetNomeComErro(QStringLiteral("A"));
  EXPECT_EQ(c.ValidaContribuinte(), 35);
  c.SetNi(QStringLiteral("11144477735"));
  EXPECT_EQ(c.ValidaContribuinte(), 75);
  c.GetNome().SetValor(QStringLiteral("Ana Souza"));
  EXPECT_EQ(c.ValidaContribuinte(), 0);
}

// Each Verifica call appends one finding that carries the owner, the "who" text and the object
// number passed to it. The number's finding has Tipo 1 and is an EContribuinteInvalido.
TEST(TContribuinte, VerificaNiAndNomeAddFindingsWithKeys) {
  TErros erros;
  TContribuinte c(kNiCpf);
  c.SetNiComErro(QStringLiteral("11144477734"));
  c.GetNome().SetNomeComErro(QStringLiteral("Ana 2"));
  c.VerificaNi(erros, QStringLiteral("dono"), QStringLiteral("quem"), 7);
  c.VerificaNome(erros, QStringLiteral("dono"), QStringLiteral("quem"), 8);
  ASSERT_EQ(erros.GetQuantidade(), 2);
  const TErro& ni = erros.GetErro(0);
  EXPECT_EQ(ni.Codigo(), 35);
  EXPECT_EQ(ni.Argumentos(), "11144477734");
  EXPECT_EQ(ni.Tipo(), 1);
  EXPECT_EQ(ni.AQuemPertence(), "dono");
  EXPECT_EQ(ni.QuemEh(), "quem");
  EXPECT_EQ(ni.Objeto(), 7);
  EXPECT_NE(dynamic_cast<const EContribuinteInvalido*>(&ni), nullptr);
  EXPECT_EQ(erros.GetErro(1).Codigo(), 80);
  // The name finding's argument is the name followed by the masked number, even though that number
  // is invalid.
  EXPECT_EQ(erros.GetErro(1).Argumentos(), "Ana 2 111.444.777-34");
}

// CopiaPara copies without throwing, so the invalid number and name arrive unchanged. The
// destination's TErros receives two findings, one for each invalid part. After LimpaTudo a copy
// empties the destination instead of leaving its old values.
TEST(TContribuinte, CopiaParaNeverRaisesAndClearsEmptyParts) {
  TErros erros;
  TContribuinte origem, destino;
  destino.SetErros(&erros);
  origem.SetNiComErro(QStringLiteral("11144477734"));
  origem.GetNome().SetNomeComErro(QStringLiteral("Ana 2"));
  origem.CopiaPara(destino);
  EXPECT_EQ(destino.GetNiDigitos(), "11144477734");
  EXPECT_EQ(destino.GetNome().GetValor(), "Ana 2");
  EXPECT_EQ(erros.GetQuantidade(), 2);
  origem.LimpaTudo();
  origem.CopiaPara(destino);
  EXPECT_TRUE(destino.GetNiDigitos().isEmpty());
  EXPECT_TRUE(destino.GetNome().GetValor().isEmpty());
}

// The taxpayer reports modified when only its name changed, and SetModificado(false) on the
// taxpayer clears the name's flag as well.
TEST(TContribuinte, ModifiedIsEitherPart) {
  TContribuinte c;
  c.SetModificado(false);
  EXPECT_FALSE(c.GetModificado());
  c.GetNome().SetValor(QStringLiteral("Obra Ltda"));
  EXPECT_TRUE(c.GetModificado());
  c.SetModificado(false);
  EXPECT_FALSE(c.GetNome().GetModificado());
}

// One event row: number, date text, event kind, the especial flag, the codes expected in order,
// and the first finding's message (nullptr skips that check).
struct CasoEvento {
  const char* ni;
  const char* data;
  int16_t tipoEvento;
  bool especial;
  std::vector<int> codigos;
  const char16_t* mensagemPrimeira;
};

class ChecksEvent : public testing::TestWithParam<CasoEvento> {};

TEST_P(ChecksEvent, FindsTheEventRules) {
  const auto& c = GetParam();
  TErros erros;
  TNiContribuinte ni;
  // SetNiComErro stores the number without throwing, whatever its validity.
  ni.SetNiComErro(QString::fromUtf8(c.ni));
  // The owner, "who" and object arguments are not checked by this test.
  ni.VerificaEvento(erros, QStringLiteral("1"), QStringLiteral("2"), 3, QString::fromUtf8(c.data), c.tipoEvento,
                    c.especial);
  std::vector<int> codigos;
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    codigos.push_back(erros.GetErro(i).Codigo());
    // Every finding the event check adds must be an ETipoDataEventoInvalida.
    EXPECT_NE(dynamic_cast<const ETipoDataEventoInvalida*>(&erros.GetErro(i)), nullptr);
  }
  EXPECT_EQ(codigos, c.codigos);
  if (!codigos.empty() && c.mensagemPrimeira) {
    EXPECT_EQ(erros.GetErro(0).GetMensagem(), QStringView(c.mensagemPrimeira));
  }
}

// "30/12/1899" counts as no date: it draws the same missing-date code as the empty text. For a CPF
// the code is 129, and its message names the event by kind (2 and 1 differ). For a CNPJ the code
// is 127. Kind 0 without a date gives 128 then 130, and kind -1 with a date gives 130. With
// especial false nothing is reported.
INSTANTIATE_TEST_SUITE_P(
    Events, ChecksEvent,
    testing::Values(
        CasoEvento{"11144477735", "30/12/1899", 2, true, {129},
                   u"Para declaração de saída definitiva do país a data deve ser informada."},
        CasoEvento{"11144477735", "", 1, true, {129}, u"Para declaração de encerramento de espólio a data deve ser informada."},
        CasoEvento{"11144477735", "30/12/1899", 0, true, {128, 130}, nullptr},
        CasoEvento{"11144477735", "15/03/2014", -1, true, {130}, nullptr},
        CasoEvento{"11144477735", "30/12/1899", 0, false, {}, nullptr},
        CasoEvento{"11222333000181", "30/12/1899", 0, true, {127}, u"A data do evento deve ser informada."},
        CasoEvento{"11222333000181", "15/03/2014", 0, true, {}, nullptr}));

}  // namespace

}  // namespace contribuinte_testes
