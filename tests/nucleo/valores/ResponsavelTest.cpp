/*
 * Checks the contact parts of a responsible person and TResponsavel's verification. The parts are
 * area code, phone number, extension and e-mail. Each part has a static rule returning a message
 * code, 0 when accepted, and two ways to take text. SetValor throws a TErro on refusal, while
 * SetValorComErro stores the text and adds the error to a TErros list given through SetErros.
 * Observers attached with AdicionaObservador are counted to see which operations notify them.
 * TResponsavel hands its list to each part and reports errors with a field number in Objeto.
 */
#include <gtest/gtest.h>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/Email.h"
#include "nucleo/valores/Fone.h"
#include "nucleo/valores/Responsavel.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace responsavel_testes {

namespace {

// One rule case: which part, its text, whether the part is optional, and the expected code. The
// extension rule takes no optional flag, so that field is ignored for 'r'.
struct CasoFone {
  char parte;  // 'd' area code, 'n' number, 'r' extension
  const char* texto;
  bool opcional;
  int codigo;
};

class PhoneRule : public testing::TestWithParam<CasoFone> {};

TEST_P(PhoneRule, GivesTheCode) {
  const auto& c = GetParam();
  const QString texto = QString::fromUtf8(c.texto);
  const int codigo = c.parte == 'd'   ? TFoneDDD::ValidaDDD(texto, c.opcional)
                     : c.parte == 'n' ? TFoneNumero::ValidaNumero(texto, c.opcional)
                                      : TFoneRamal::ValidaRamal(texto);
  EXPECT_EQ(codigo, c.codigo);
}

// An area code needs exactly two digits, not starting with 0. Blanks are not taken as empty, so "
// " fails even when optional. A number needs eight or nine digits and no hyphen. A leading zero
// gives 239 whatever the length, as "0321" shows. An extension may be empty but otherwise holds
// only digits.
INSTANTIATE_TEST_SUITE_P(
    Parts, PhoneRule,
    testing::Values(CasoFone{'d', "61", false, 0}, CasoFone{'d', "06", false, 53}, CasoFone{'d', "6", false, 53},
                    CasoFone{'d', "", true, 0}, CasoFone{'d', "", false, 53}, CasoFone{'d', "  ", true, 53},
                    CasoFone{'d', "6a", false, 53}, CasoFone{'d', "611", false, 53},
                    CasoFone{'n', "32145678", false, 0}, CasoFone{'n', "987654321", false, 0},
                    CasoFone{'n', "3214567", false, 85}, CasoFone{'n', "03214567", false, 239},
                    CasoFone{'n', "0321", false, 239}, CasoFone{'n', "3214-5678", false, 85},
                    CasoFone{'n', "", true, 0}, CasoFone{'n', "", false, 85},
                    CasoFone{'r', "", false, 0}, CasoFone{'r', "12", false, 0}, CasoFone{'r', "1a", false, 87}));

// GetFormatado wraps the area code in parentheses and puts a hyphen before the last four digits,
// for either length of number. GetValor keeps the bare digits, and an optional area code set empty
// formats as empty.
TEST(TFone, FormatsItsParts) {
  TFone fone;
  fone.GetDDD().SetValor(QStringLiteral("61"));
  fone.GetNumero().SetValor(QStringLiteral("32145678"));
  EXPECT_EQ(fone.GetDDD().GetFormatado(), "(61)");
  EXPECT_EQ(fone.GetNumero().GetFormatado(), "3214-5678");
  fone.GetNumero().SetValor(QStringLiteral("987654321"));
  EXPECT_EQ(fone.GetNumero().GetFormatado(), "98765-4321");
  EXPECT_EQ(fone.GetNumero().GetValor(), "987654321");
  fone.GetDDD().SetOpcional(true);
  fone.GetDDD().SetValor(QString());
  EXPECT_EQ(fone.GetDDD().GetFormatado(), "");
}

// An optional number of zeros only is stored as empty, with no error. A refused area code is
// stored as typed, unlike SetValor, and the list gains one entry carrying that text as its
// argument.
TEST(TFone, SetValorComErroStoresAndZerosOfAnOptionalNumberBecomeEmpty) {
  TErros erros;
  TFone fax;
  fax.SetErros(&erros);
  fax.GetNumero().SetOpcional(true);
  fax.GetNumero().SetValorComErro(QStringLiteral("00000000"));
  EXPECT_TRUE(fax.GetNumero().GetValor().isEmpty());
  EXPECT_EQ(erros.GetQuantidade(), 0);
  fax.GetDDD().SetValorComErro(QStringLiteral("0"));
  EXPECT_EQ(fax.GetDDD().GetValor(), "0");
  ASSERT_EQ(erros.GetQuantidade(), 1);
  EXPECT_EQ(erros.GetErro(0).Codigo(), 53);
  EXPECT_EQ(erros.GetErro(0).Argumentos(), "0");
}

// Observer that counts change notifications and ignores release.
struct Contador : IObservador {
  int n = 0;
  void Alterado(IObservavel*) override { ++n; }
  void Liberado(IObservavel*) override {}
};

// Limpa clears the value without calling Alterado, unlike a refusal through SetValor.
TEST(TFone, LimpaEmptiesWithoutNotifying) {
  Contador contador;
  TFone fone;
  fone.GetNumero().SetValor(QStringLiteral("32145678"));
  fone.GetNumero().AdicionaObservador(&contador);
  fone.Limpa();
  EXPECT_TRUE(fone.GetNumero().GetValor().isEmpty());
  EXPECT_EQ(contador.n, 0);
}

// One e-mail case: the address, whether the field is optional, and the expected code.
struct CasoEmail {
  const char* endereco;
  bool opcional;
  int codigo;
};

class EmailRule : public testing::TestWithParam<CasoEmail> {};

TEST_P(EmailRule, FollowsTheSyntax) {
  EXPECT_EQ(TEmail::ValidaEmail(QString::fromUtf8(GetParam().endereco), GetParam().opcional), GetParam().codigo);
}

// Accepted: a quoted local part with a blank or an escaped quote, a plus sign, hyphens inside a
// domain label, and accented letters. Refused: a label ending in a hyphen or starting with a
// digit, a local part starting or ending with a dot, consecutive dots, a second @, a domain
// without a dot, a trailing dot and an unquoted blank. The last address has 50 characters and is
// accepted, one fewer than the refused one before it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailRule,
    testing::Values(CasoEmail{"a@b.c", false, 0}, CasoEmail{"a@bc", false, 51}, CasoEmail{"a@b-.c", false, 51},
                    CasoEmail{"a@b.c-", false, 51}, CasoEmail{"a@1b.c", false, 51}, CasoEmail{"a.@b.c", false, 51},
                    CasoEmail{".a@b.c", false, 51}, CasoEmail{"\"a b\"@b.c", false, 0},
                    CasoEmail{"\"a\\\"b\"@b.c", false, 0}, CasoEmail{"nome.sobrenome+tag@sub-dominio.gov.br", false, 0},
                    CasoEmail{"jo\xc3\xa3o@b.c", false, 0}, CasoEmail{"a b@b.c", false, 51},
                    CasoEmail{"a@b..c", false, 51}, CasoEmail{"a@b.c@d.e", false, 51}, CasoEmail{"", true, 0},
                    CasoEmail{"", false, 51}, CasoEmail{"a@b.c.", false, 51},
                    // 51 characters, syntax right.
                    CasoEmail{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs@b.com", false, 51},
                    CasoEmail{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqr@b.com", false, 0}));

// A refused text: the area code, the number and the e-mail are emptied (and their observers told)
// before the error is raised; the extension keeps what it had.
struct Recusa {
  char parte;  // 'd' area code, 'n' number, 'r' extension, 'e' e-mail
  // Value set first, which only the extension keeps after a refusal.
  const char* antes;
  const char* recusado;
  int codigo;
  // Expected Argumentos: empty for area code and number, and the refused text for extension and
  // e-mail.
  const char* argumento;
  // Whether the refusal empties the part and notifies the observer exactly once.
  bool esvazia;
};

class ValueRefusal : public testing::TestWithParam<Recusa> {};

TEST_P(ValueRefusal, EmptiesAndNotifiesOrKeepsThenRaises) {
  const Recusa& r = GetParam();
  TFone fone;
  TEmail email;
  // Each part is reached through its TDadoBasico base, so every row goes through the same
  // SetValor, observer and GetValor calls.
  TDadoBasico* dado = r.parte == 'd' ? static_cast<TDadoBasico*>(&fone.GetDDD())
                      : r.parte == 'n' ? static_cast<TDadoBasico*>(&fone.GetNumero())
                      : r.parte == 'r' ? static_cast<TDadoBasico*>(&fone.GetRamal())
                                       : static_cast<TDadoBasico*>(&email);
  dado->SetValor(QString::fromUtf8(r.antes));
  Contador contador;
  // The observer is attached after the first value is set, so only what the refusal does is
  // counted.
  dado->AdicionaObservador(&contador);
  try {
    dado->SetValor(QString::fromUtf8(r.recusado));
    FAIL() << "accepted";
  } catch (const TErro& e) {
    EXPECT_EQ(e.Codigo(), r.codigo);
    EXPECT_EQ(e.Argumentos(), QString::fromUtf8(r.argumento));
    // The observers heard of the emptying before the error left.
    EXPECT_EQ(contador.n, r.esvazia ? 1 : 0);
    EXPECT_EQ(dado->GetValor(), r.esvazia ? QString() : QString::fromUtf8(r.antes));
  }
  // contador is declared after fone and email and is destroyed before them. Detaching it here
  // leaves no observer pointer to a destroyed object.
  dado->RemoveObservador(&contador);
}

INSTANTIATE_TEST_SUITE_P(Parts, ValueRefusal,
                         testing::Values(Recusa{'d', "61", "06", 53, "", true},
                                         Recusa{'n', "32145678", "0321", 239, "", true},
                                         Recusa{'n', "32145678", "3214567", 85, "", true},
                                         Recusa{'r', "12", "1a", 87, "1a", false},
                                         Recusa{'e', "a@b.c", "a@b", 51, "a@b", true}));

// The refusal is caught as EEmailInvalido, and its message ends with the refused text and a full
// stop.
TEST(TEmail, TheRefusalMessageCarriesTheText) {
  TEmail email;
  try {
    email.SetValor(QStringLiteral("a@b"));
    FAIL() << "accepted";
  } catch (const EEmailInvalido& e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Correio eletrônico(e-mail) inválido: a@b."));
  }
}

// With an eleven-digit CPF, every error names the person by the formatted CPF in both
// AQuemPertence and QuemEh. A fax number that is too short gives 85 on field 20. A missing e-mail
// gives 52 on field 21, with Tipo 0, and is an EEmailInvalido. The fax error is listed first, and
// the phone's area code and number add nothing.
TEST(TResponsavel, VerificationKeysByCpfAndWarnsOfAMissingEmail) {
  TErros erros;
  TResponsavel resp;
  EXPECT_EQ(resp.GetTipo(), kNiCpf);
  resp.SetNi(QStringLiteral("11144477735"));
  resp.GetNome().SetValor(QStringLiteral("Ana Souza"));
  resp.GetFone().GetDDD().SetValorComErro(QStringLiteral("61"));
  resp.GetFone().GetNumero().SetValorComErro(QStringLiteral("32145678"));
  resp.GetFax().GetNumero().SetValorComErro(QStringLiteral("123"));
  resp.VerificaResponsavel(erros);
  ASSERT_EQ(erros.GetQuantidade(), 2);
  const TErro& fax = erros.GetErro(0);
  EXPECT_EQ(fax.Codigo(), 85);
  EXPECT_EQ(fax.Objeto(), 20);
  EXPECT_EQ(fax.AQuemPertence(), "111.444.777-35");
  EXPECT_EQ(fax.QuemEh(), "111.444.777-35");
  const TErro& email = erros.GetErro(1);
  EXPECT_EQ(email.Codigo(), 52);
  EXPECT_EQ(email.Tipo(), 0);
  EXPECT_EQ(email.Objeto(), 21);
  EXPECT_NE(dynamic_cast<const EEmailInvalido*>(&email), nullptr);
}

// SetOpcional(true) on the whole person does not spare the mandatory fields: each empty one adds
// its code, in field order. There is no entry for field 20, where the fax number's error went in
// the test above, so an empty fax passes.
TEST(TResponsavel, EmptyResponsibleFailsEveryMandatoryField) {
  TErros erros;
  TResponsavel resp;
  resp.SetOpcional(true);
  resp.VerificaResponsavel(erros);
  std::vector<int> codigos, campos;
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    codigos.push_back(erros.GetErro(i).Codigo());
    campos.push_back(erros.GetErro(i).Objeto());
  }
  EXPECT_EQ(codigos, (std::vector<int>{38, 75, 53, 85, 52}));
  EXPECT_EQ(campos, (std::vector<int>{15, 16, 17, 18, 21}));
}

// SetErros reaches every part: each of the five refused inputs adds one entry to the shared list
// instead of throwing. LimpaTudo then empties the CPF, name, phone, fax and e-mail.
TEST(TResponsavel, LimpaTudoAndErrorListReachEveryPart) {
  TErros erros;
  TResponsavel resp;
  resp.SetErros(&erros);
  resp.SetNiComErro(QStringLiteral("1"));
  resp.GetNome().SetNomeComErro(QStringLiteral("1"));
  resp.GetFone().GetRamal().SetValorComErro(QStringLiteral("x"));
  resp.GetFax().GetDDD().SetValorComErro(QStringLiteral("0"));
  resp.GetEmail().SetValorComErro(QStringLiteral("x"));
  EXPECT_EQ(erros.GetQuantidade(), 5);
  resp.LimpaTudo();
  EXPECT_TRUE(resp.GetNiDigitos().isEmpty());
  EXPECT_TRUE(resp.GetNome().GetValor().isEmpty());
  EXPECT_TRUE(resp.GetFone().GetRamal().GetValor().isEmpty());
  EXPECT_TRUE(resp.GetFax().GetDDD().GetValor().isEmpty());
  EXPECT_TRUE(resp.GetEmail().GetValor().isEmpty());
}

}  // namespace

}  // namespace responsavel_testes
