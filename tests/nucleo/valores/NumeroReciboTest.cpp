/*
 * Checks receipt-number validation, check-digit calculation, formatting and the error object built
 * from message codes. ValidaRecibo returns 0 for a good number and 42 otherwise. The other
 * functions are tried on one known pair: the ten digits "1234567890", whose check digits are "91".
 */
#include <gtest/gtest.h>

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/ZuqErro.h"
#include "nucleo/valores/NumeroRecibo.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace numero_recibo_testes {

namespace {

// One table row: the receipt text and the code ValidaRecibo must return for it.
struct CasoRecibo {
  const char* texto;
  int codigo;
};

class ValidatesReceipt : public testing::TestWithParam<CasoRecibo> {};

TEST_P(ValidatesReceipt, GivesTheCode) {
  EXPECT_EQ(TNumeroRecibo::ValidaRecibo(QString::fromUtf8(GetParam().texto)), GetParam().codigo);
}

// "000000000000" is refused even though CalculaDVRecibo gives "00" for ten zeros, so the digits
// matching is not enough. Eleven or thirteen digits, a letter and the empty text also give 42.
INSTANTIATE_TEST_SUITE_P(Receipts, ValidatesReceipt,
                         testing::Values(CasoRecibo{"123456789091", 0}, CasoRecibo{"987654321009", 0},
                                         CasoRecibo{"123456789092", 42}, CasoRecibo{"000000000000", 42},
                                         CasoRecibo{"12345678909", 42}, CasoRecibo{"1234567890911", 42},
                                         CasoRecibo{"12345678A091", 42}, CasoRecibo{"", 42}));

TEST(TNumeroRecibo, CheckDigitsFormatAndSeparators) {
  EXPECT_EQ(TNumeroRecibo::CalculaDVRecibo(QStringLiteral("1234567890")), "91");
  EXPECT_EQ(TNumeroRecibo::CalculaDVRecibo(QStringLiteral("0000000000")), "00");
  EXPECT_EQ(TNumeroRecibo::CalculaDVRecibo(QStringLiteral("123456789")), "");
  EXPECT_EQ(TNumeroRecibo::FormataRecibo(QStringLiteral("123456789091")), "12.34.56.78.90-91");
  // Formatting an already formatted number leaves it unchanged, so FormataRecibo can be called
  // twice.
  EXPECT_EQ(TNumeroRecibo::FormataRecibo(QStringLiteral("12.34.56.78.90-91")), "12.34.56.78.90-91");
  QString texto = QStringLiteral("12.34.56.78.90-91");
  // RetiraFormatacao returns the bare digits and also strips its argument in place, which the next
  // check relies on.
  EXPECT_EQ(TNumeroRecibo::RetiraFormatacao(texto), "123456789091");
  EXPECT_EQ(texto, "123456789091");
}

TEST(TzuqErro, CarriesTheFormattedMessageAndItsArguments) {
  const TzuqErro simples(35, 0, 4);
  EXPECT_EQ(simples.Mensagem(), QStringLiteral("CPF inválido."));
  EXPECT_EQ(simples.NumeroCampo(), 4);
  EXPECT_TRUE(simples.TextoExtra().isEmpty());
  TzuqErro comTexto = TzuqErro::CreateComTexto(Mensagens::kReciboInvalido, 0, 7, QStringLiteral("1234"));
  EXPECT_EQ(comTexto.Mensagem(), QStringLiteral("Número de recibo inválido: 1234."));
  EXPECT_EQ(comTexto.TextoExtra(), "1234");
  EXPECT_EQ(comTexto.Codigo(), 42);
  comTexto.SetMensagem(QStringLiteral("outra"));
  EXPECT_EQ(comTexto.Mensagem(), "outra");
}

}  // namespace

}  // namespace numero_recibo_testes
