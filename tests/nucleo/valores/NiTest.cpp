/*
 * Tests how identification numbers are checked, completed, masked and stored. The static ValidaNi
 * returns a code for a number, a kind, a head-office order requirement and an optional flag, and
 * static helpers compute check digits, masks and kinds by length. TCpf, TCnpj, TRespCnpj and
 * TNiContribuinte store only the digits, throw EContribuinteInvalido from SetNi and SetValor, and
 * report through the ...ComErro setters into an attached TErros. TNiContribuinte either fixes its
 * kind at construction or takes it from the number's length. TMunicipio is tested as a plain text
 * holder.
 */
#include <gtest/gtest.h>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/Processo.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace ni_testes {

namespace {

// When exigeMatriz is true, a CNPJ whose order is not 0001 gives 20.
struct CasoNi {
  const char* numero;
  uint8_t tipo;  // as ValidaNi takes it
  bool exigeMatriz;
  bool opcional;
  int codigo;
};

class ValidatesNi : public testing::TestWithParam<CasoNi> {};

TEST_P(ValidatesNi, GivesTheCatalogueCode) {
  const auto& c = GetParam();
  EXPECT_EQ(TNiContribuinte::ValidaNi(QString::fromUtf8(c.numero), c.tipo, c.exigeMatriz, c.opcional), c.codigo);
}

// Kind 1 refuses with 35 wrong check digits, eleven equal digits, ten digits and a letter. It also
// refuses 00000000191, even though 91 is the right check pair for base 000000001. Empty gives 38
// unless optional. Kind 0 judges an 11-digit number as a CPF.
INSTANTIATE_TEST_SUITE_P(
    Cpf, ValidatesNi,
    testing::Values(CasoNi{"11144477735", 1, false, false, 0}, CasoNi{"11144477734", 1, false, false, 35},
                    CasoNi{"11111111111", 1, false, false, 35}, CasoNi{"00000000191", 1, false, false, 35},
                    CasoNi{"1114447773", 1, false, false, 35}, CasoNi{"111444777A5", 1, false, false, 35},
                    CasoNi{"", 1, false, false, 38}, CasoNi{"", 1, false, true, 0},
                    CasoNi{"11144477735", 0, false, false, 0}));

// 00000000000191 passes while 22222222000191 is refused with 36. Order 0002 passes unless the
// head-office order is required, and then gives 20. Thirteen digits give 36 and empty gives 39,
// but an optional empty number passes even with the order required.
INSTANTIATE_TEST_SUITE_P(
    Cnpj, ValidatesNi,
    testing::Values(CasoNi{"00000000000191", 2, false, false, 0}, CasoNi{"11222333000181", 2, false, false, 0},
                    CasoNi{"11222333000180", 2, false, false, 36}, CasoNi{"22222222000191", 2, false, false, 36},
                    // Order 0000 is refused before the check digits are looked at.
                    CasoNi{"11222333000009", 2, false, false, 36}, CasoNi{"11222333000099", 2, false, false, 36},
                    CasoNi{"11222333000262", 2, false, false, 0}, CasoNi{"11222333000262", 2, true, false, 20},
                    CasoNi{"11222333000181", 2, true, false, 0}, CasoNi{"1122233300018", 2, false, false, 36},
                    CasoNi{"", 2, false, false, 39}, CasoNi{"", 2, true, true, 0},
                    CasoNi{"11222333000181", 0, false, false, 0}));

// Kind 0 accepts fifteen digits and refuses ten with 34, an empty text too even when optional.
// Letters give 174, a slash 173 and twenty zeros 37. Kind 3 accepts "AB123" but refuses "ABC12"
// with 174. It refuses twenty-two digits and "000" with 37, and the empty text with 40.
INSTANTIATE_TEST_SUITE_P(
    ProcessAndUndefined, ValidatesNi,
    testing::Values(CasoNi{"123456789012345", 0, false, false, 0}, CasoNi{"ABCDEFGHIJKLMNO", 0, false, false, 174},
                    CasoNi{"1234567/9012345", 0, false, false, 173}, CasoNi{"00000000000000000000", 0, false, false, 37},
                    CasoNi{"AB123", 3, false, false, 0}, CasoNi{"ABC12", 3, false, false, 174},
                    CasoNi{"1234567890123456789012", 3, false, false, 37}, CasoNi{"", 3, false, false, 40},
                    CasoNi{"000", 3, false, false, 37}, CasoNi{"1234567890", 0, false, false, 34},
                    CasoNi{"", 0, false, true, 34}));

// CalculaDVCpf needs exactly nine digits and returns empty otherwise. CalculaDVNi takes a 9- or
// 12-digit base and returns empty for 10. FormataCpf masks only eleven digits and returns other
// text unchanged. RetiraFormatacao also rewrites its argument. OrdemCnpj returns the order only
// for a CNPJ whose check digits hold.
TEST(TNi, CheckDigitsAndMasks) {
  EXPECT_EQ(TCpf::CalculaDVCpf(QStringLiteral("111444777")), "35");
  EXPECT_EQ(TCpf::CalculaDVCpf(QStringLiteral("11144477")), "");
  EXPECT_EQ(TCpf::CalculaDVCpf(QStringLiteral("11144477X")), "");
  EXPECT_EQ(TCnpj::CalculaDVCnpj(QStringLiteral("112223330001")), "81");
  EXPECT_EQ(TNiContribuinte::CalculaDVNi(QStringLiteral("000000000001")), "91");
  EXPECT_EQ(TNiContribuinte::CalculaDVNi(QStringLiteral("000000001")), "91");
  EXPECT_EQ(TNiContribuinte::CalculaDVNi(QStringLiteral("0000000001")), "");
  EXPECT_EQ(TCpf::FormataCpf(QStringLiteral("11144477735")), "111.444.777-35");
  EXPECT_EQ(TCpf::FormataCpf(QStringLiteral("111444777")), "111444777");
  EXPECT_EQ(TCnpj::FormataCnpj(QStringLiteral("11222333000181")), "11.222.333/0001-81");
  EXPECT_EQ(TNiContribuinte::FormataNi(QStringLiteral("123456789012345")), "123456789012345");
  QString texto = QStringLiteral("11.222.333/0001-81");
  EXPECT_EQ(TNi::RetiraFormatacao(texto), "11222333000181");
  EXPECT_EQ(texto, "11222333000181");
  EXPECT_EQ(TNi::OrdemCnpj(QStringLiteral("11.222.333/0002-62"), false), "0002");
  EXPECT_EQ(TNi::OrdemCnpj(QStringLiteral("111.444.777-35"), false), "");
  EXPECT_EQ(TNi::OrdemCnpj(QStringLiteral("11.222.333/0002-63"), false), "");
}

// 9 or 11 characters give 1, 12 to 14 give 2, 15 to 20 give 3, and every other length, 0, 10, 21
// and 22 among them, gives 0.
TEST(TNiContribuinte, KindByLength) {
  for (int n = 0; n <= 22; ++n) {
    const uint8_t esperado = (n == 9 || n == 11) ? 1 : (n >= 12 && n <= 14) ? 2 : (n >= 15 && n <= 20) ? 3 : 0;
    EXPECT_EQ(TNiContribuinte::TipoPeloTamanho(QString(n, u'1')), esperado) << n;
  }
}

// Both GetNiDigitos and GetValor return the bare digits, GetBase returns the first nine, and
// GetNiFormatado the mask. A refused SetValor throws with the masked number in the message and
// keeps the previous digits.
TEST(TCpf, StoresDigitsShowsMaskAndRefusesWithTheMaskedNumber) {
  TCpf cpf;
  cpf.SetNi(QStringLiteral("111.444.777-35"));
  EXPECT_EQ(cpf.GetNiDigitos(), "11144477735");
  EXPECT_EQ(cpf.GetValor(), "11144477735");
  EXPECT_EQ(cpf.GetNiFormatado(), "111.444.777-35");
  EXPECT_EQ(cpf.GetBase(), "111444777");
  try {
    cpf.SetValor(QStringLiteral("11144477734"));
    FAIL() << "accepted";
  } catch (const EContribuinteInvalido& e) {
    EXPECT_EQ(e.Codigo(), 35);
    EXPECT_EQ(e.Mensagem(), QStringLiteral("CPF inválido: 111.444.777-34."));
  }
  EXPECT_EQ(cpf.GetNiDigitos(), "11144477735");
}

// An empty number that is not optional throws 192 here, and once optional it is stored empty.
TEST(TRespCnpj, ReportsEveryFailureAs192) {
  TRespCnpj cpf;
  try {
    cpf.SetNi(QString());
    FAIL() << "accepted";
  } catch (const EContribuinteInvalido& e) {
    EXPECT_EQ(e.Codigo(), 192);
  }
  cpf.SetOpcional(true);
  cpf.SetNi(QString());
  EXPECT_TRUE(cpf.GetNiDigitos().isEmpty());
}

// Without an attached TErros, SetNiComErro reports nothing. With one, a number breaking the order
// rule is still stored and marked modified, and 20 is recorded as an EContribuinteInvalido.
// SetNiPelaBaseComErro completes the base with 81, a valid CNPJ, so no finding is added.
TEST(TNi, SetNiComErroStoresTheInvalidNumberAndReportsIt) {
  TErros erros;
  TCnpj cnpj(true);
  cnpj.SetNiComErro(QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(erros.GetQuantidade(), 0);
  cnpj.SetErros(&erros);
  cnpj.SetModificado(false);
  cnpj.SetNiComErro(QStringLiteral("11222333000262"));
  EXPECT_EQ(cnpj.GetNiFormatado(), "11.222.333/0002-62");
  EXPECT_TRUE(cnpj.GetModificado());
  ASSERT_EQ(erros.GetQuantidade(), 1);
  EXPECT_EQ(erros.GetErro(0).Codigo(), 20);
  EXPECT_NE(dynamic_cast<const EContribuinteInvalido*>(&erros.GetErro(0)), nullptr);
  cnpj.SetNiPelaBaseComErro(QStringLiteral("11.222.333/0001"));
  EXPECT_EQ(cnpj.GetNiDigitos(), "11222333000181");
  EXPECT_EQ(erros.GetQuantidade(), 1);
  cnpj.Limpar();
  EXPECT_TRUE(cnpj.GetNiFormatado().isEmpty());
}

// Picking the kind by length, ten digits give 34, and an empty text gives 41 whether or not it is
// optional. A fifteen-digit number becomes kNiProcesso and is shown unmasked. Fixed to kNiCnpj, an
// eleven-digit CPF gives 36 and even "111" reports kNiCnpj. A third argument of true adds the
// order rule (0002 gives 20). A kNiCpf number refuses a CNPJ with 35, and SetNiPelaBase adds 35 to
// the CPF base.
TEST(TNiContribuinte, UndeterminedKindAndTheKindsOfConstruction) {
  TNiContribuinte porTamanho;
  EXPECT_EQ(porTamanho.Valida(QStringLiteral("1234567890")), 34);
  EXPECT_EQ(porTamanho.Valida(QString()), 41);
  porTamanho.SetOpcional(true);
  EXPECT_EQ(porTamanho.Valida(QString()), 41);
  porTamanho.SetNi(QStringLiteral("123456789012345"));
  EXPECT_EQ(porTamanho.GetTipo(), kNiProcesso);
  EXPECT_EQ(porTamanho.GetNiFormatado(), "123456789012345");

  TNiContribuinte soCnpj(kNiCnpj, true);
  EXPECT_EQ(soCnpj.Valida(QStringLiteral("11144477735")), 36);
  EXPECT_EQ(soCnpj.GetTipoNi(QStringLiteral("111")), kNiCnpj);

  TNiContribuinte matriz(kNiCnpj, true, true);
  EXPECT_EQ(matriz.Valida(QStringLiteral("11222333000262")), 20);

  TNiContribuinte cpf(kNiCpf);
  EXPECT_EQ(cpf.Valida(QStringLiteral("11222333000181")), 35);
  cpf.SetNiPelaBase(QStringLiteral("111.444.777"));
  EXPECT_EQ(cpf.GetNiFormatado(), "111.444.777-35");
}

// Built with kNiCnpj alone, the kind reports CNPJ for a 14-digit number, but setting an 11- or
// 15-digit number switches it by length to kNiCpf or kNiProcesso, unlike the soCnpj case built
// with true.
TEST(TNiContribuinte, ForcedCnpjFallsBackToLengthForGoodOnAShortNumber) {
  TNiContribuinte ni(kNiCnpj);
  EXPECT_EQ(ni.GetTipoNi(QStringLiteral("11222333000181")), kNiCnpj);
  ni.SetNi(QStringLiteral("111.444.777-35"));
  EXPECT_EQ(ni.GetTipo(), kNiCpf);
  EXPECT_EQ(ni.GetNiFormatado(), "111.444.777-35");
  ni.SetNi(QStringLiteral("123456789012345"));
  EXPECT_EQ(ni.GetTipo(), kNiProcesso);
}

// TMunicipio keeps the text exactly as given, spaces included, and sets GetAlterado without
// notifying observers. CopiaPara copies the text but not the altered flag, and Limpa empties the
// text and sets the flag.
TEST(TProcesso, TextsAreStoredAsPassedWithoutNotifying) {
  struct Contador : IObservador {
    int n = 0;
    void Alterado(IObservavel*) override { ++n; }
    void Liberado(IObservavel*) override {}
  } contador;
  TMunicipio municipio;
  TMunicipio copia;
  municipio.AdicionaObservador(&contador);
  municipio.SetValor(QStringLiteral("  Brasília "));
  EXPECT_EQ(municipio.GetValor(), "  Brasília ");
  EXPECT_TRUE(municipio.GetAlterado());
  EXPECT_EQ(contador.n, 0);
  municipio.CopiaPara(copia);
  EXPECT_EQ(copia.GetValor(), "  Brasília ");
  EXPECT_FALSE(copia.GetAlterado());
  municipio.Limpa();
  EXPECT_TRUE(municipio.GetValor().isEmpty());
  EXPECT_TRUE(municipio.GetAlterado());
}

}  // namespace

}  // namespace ni_testes
