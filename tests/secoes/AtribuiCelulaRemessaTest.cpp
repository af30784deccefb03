/*
 * Checks how CelulasRemessa::Atribui turns the text typed into one cell of a remittance line into
 * an outcome: store a field with a value (Grava), store it with a notice (Aviso), refuse it with a
 * message (Recusa), or drop the key (Ignora). Each parameterized case builds the code, income-type
 * and taxation-form lists from Listas. It also builds a line with the case's beneficiary type, the
 * 2013 calendar year and a latest payment date of 15/06/2013. It then compares the outcome with
 * the row. The rows are grouped by column: payment date, revenue code, kind of income, taxation
 * form, the two amounts, and a column past the last.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <memory>
#include <vector>

#include "plataforma/bd/Dado.h"
#include "secoes/CelulasRemessa.h"
#include "secoes/TEdicaoRemessa.h"

// Its own scope: the test programs are built several files to a unit.
namespace atribui_celula_remessa_testes {

namespace {

using Desfecho = CelulasRemessa::Atribuicao::Desfecho;
using CelulasRemessa::Atribuicao;

// A person's code, a company's, one for both; income types of which 240 and 250 are a person's
// only; one taxation form.
std::unique_ptr<TEdicaoRemessa> Listas() {
  // Each code carries a filter letter, and the code rows show what it means for beneficiary types
  // "1" and "2": 0473 (F) is refused for "2", 0422 (J) is refused for "1", and 9412 (A) is stored
  // for both. Only income types 240 and 250 draw the person-only notice for a company. Only form
  // 10 exists, so form 11 is refused.
  return std::make_unique<TEdicaoRemessa>(
      std::vector<TEdicaoRemessa::CodigoRetencao>{
          {QStringLiteral("0473"), QStringLiteral("Pessoa"), QStringLiteral("F")},
          {QStringLiteral("0422"), QStringLiteral("Empresa"), QStringLiteral("J")},
          {QStringLiteral("9412"), QStringLiteral("Ambos"), QStringLiteral("A")}},
      std::vector<TEdicaoRemessa::TipoRendimento>{
          {10, QStringLiteral("Royalties")}, {240, QStringLiteral("Copa")}, {250, QStringLiteral("Copa, serviços")}},
      std::vector<TEdicaoRemessa::FormaTributacao>{{10, QStringLiteral("Alíquota"), false, true}});
}

// The line's latest payment date: 15/06/2013 itself is stored, while 16/06/2013 is refused with a
// message that quotes this date.
const QDate kUltimoPagamento(2013, 6, 15);

// Scales a cent count by 100 into bd::DezMilesimos, so Centavos(1230) holds 123000 and must equal
// what Atribui stores for "12,3"; a wrong scale would fail every amount row.
bd::Dado Centavos(qint64 centavos) { return bd::Dado(bd::DezMilesimos{centavos * 100}); }

// One row per typed cell. The beneficiary type is "1", "2" or empty (none chosen yet), and an
// empty type lets through codes and income types that a typed one refuses. The fields that do not
// apply to the row's outcome are placeholders and are never compared.
struct CasoCelula {
  const char* nome;
  const char* tipoBeneficiario;
  int coluna;
  const char* digitado;
  Desfecho desfecho;
  const char* campo;      // Grava, Aviso
  bd::Dado valor;         // Grava, Aviso
  const char* mensagem;   // Aviso, Recusa
  // The title of the refusal or notice, as a message box would show it: for example "Ano" for a
  // date outside the calendar year and "Data de remessa" for one past the latest payment.
  const char* titulo;
  // The column the failure points the user at, which is not always the typed one: a person-only
  // income type typed for a company points at kForma.
  int colunaFalha;
};

class AssignsTypedCell : public ::testing::TestWithParam<CasoCelula> {};

TEST_P(AssignsTypedCell, StoresOrRefusesWithTheMessage) {
  const CasoCelula& c = GetParam();
  const auto listas = Listas();
  // The year 2013 is what bounds the dates: 31/12/2012 and 01/01/2014 are refused with the
  // "ano-calendário" message, while 01/01/2013 is stored.
  const CelulasRemessa::Linha linha{QString::fromLatin1(c.tipoBeneficiario), 2013, kUltimoPagamento};
  const Atribuicao a = CelulasRemessa::Atribui(*listas, linha, c.coluna, QString::fromUtf8(c.digitado));
  // ASSERT rather than EXPECT, so that a wrong outcome stops the case before fields that outcome
  // does not fill are compared.
  ASSERT_EQ(a.desfecho, c.desfecho);
  // Aviso is checked in both blocks because it stores the value and also carries a failure.
  if (c.desfecho == Atribuicao::Grava || c.desfecho == Atribuicao::Aviso) {
    EXPECT_EQ(a.campo, QString::fromLatin1(c.campo));
    EXPECT_EQ(a.valor, c.valor);
  }
  if (c.desfecho == Atribuicao::Recusa || c.desfecho == Atribuicao::Aviso) {
    EXPECT_EQ(a.falha.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(a.falha.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(a.falha.coluna, c.colunaFalha);
  }
}

// Short aliases keep each row of the table on one or two lines.
constexpr int kData = TEdicaoRemessa::ColData;
constexpr int kCodigo = TEdicaoRemessa::ColCdRetencao;
constexpr int kTipo = TEdicaoRemessa::ColTipoRendimento;
constexpr int kForma = TEdicaoRemessa::ColFormaTributacao;
constexpr int kPago = TEdicaoRemessa::ColRendimentoPago;
constexpr int kIrrf = TEdicaoRemessa::ColIrrf;
constexpr auto kGrava = Atribuicao::Grava;
constexpr auto kAviso = Atribuicao::Aviso;
constexpr auto kRecusa = Atribuicao::Recusa;
constexpr auto kIgnora = Atribuicao::Ignora;
// Shared by several rows. The cap message is also the answer to an amount that is not a number
// ("1a"), so both cases come out the same for the user.
const char* const kCodigoInexistente = "Código não existente";
const char* const kValorExcedido = "Valor excede o máximo permitido pelo programa: 99.999.999.999,99";

// The row names become the test names, so each must be unique and a valid identifier. Worked
// edges: " 0473 " is trimmed before lookup; "047312", longer than a code, is ignored rather than
// refused; "1.234,567" stores 123456 cents, dropping the third decimal; "99999999999,99" is the
// highest amount stored; "100000000000" is refused; a blank date clears the field with a null
// value; a two-digit year reads as 2013.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignsTypedCell,
    ::testing::Values(
        // Payment date.
        CasoCelula{"EmptyDateClears", "1", kData, "", kGrava, "TVRE_DATA", bd::Dado(), "", "", 0},
        CasoCelula{"BlankDateClears", "1", kData, "   ", kGrava, "TVRE_DATA", bd::Dado(), "", "", 0},
        CasoCelula{"Date", "1", kData, "07/03/2013", kGrava, "TVRE_DATA", bd::Dado(QDate(2013, 3, 7)), "", "", 0},
        CasoCelula{"TwoDigitYearDate", "2", kData, "07/03/13", kGrava, "TVRE_DATA", bd::Dado(QDate(2013, 3, 7)), "",
                   "", 0},
        CasoCelula{"DateOnTheLatestPaymentDate", "1", kData, "15/06/2013", kGrava, "TVRE_DATA",
                   bd::Dado(kUltimoPagamento), "", "", 0},
        CasoCelula{"FirstDayOfTheYear", "1", kData, "01/01/2013", kGrava, "TVRE_DATA", bd::Dado(QDate(2013, 1, 1)),
                   "", "", 0},
        CasoCelula{"InvalidDate", "1", kData, "31/02/2013", kRecusa, "", {}, "Data do pagamento inválida",
                   "Data de remessa", kData},
        CasoCelula{"UnfinishedDate", "1", kData, "07/  /    ", kRecusa, "", {}, "Data do pagamento inválida",
                   "Data de remessa", kData},
        CasoCelula{"DateOfTheYearBefore", "1", kData, "31/12/2012", kRecusa, "", {},
                   "Data da remessa deve ser do ano-calendário.", "Ano", kData},
        CasoCelula{"DateOfTheYearAfter", "1", kData, "01/01/2014", kRecusa, "", {},
                   "Data da remessa deve ser do ano-calendário.", "Ano", kData},
        CasoCelula{"DateAfterTheLatestPaymentDate", "1", kData, "16/06/2013", kRecusa, "", {},
                   "A data de remessa não pode ser posterior a 15/06/2013.", "Data de remessa", kData},
        // Revenue code, against the beneficiary's type.
        CasoCelula{"PersonsCodeForAPerson", "1", kCodigo, " 0473 ", kGrava, "TVRE_CD_RETENCAO",
                   bd::Dado(QStringLiteral("0473")), "", "", 0},
        CasoCelula{"CompanysCodeForACompany", "2", kCodigo, "0422", kGrava, "TVRE_CD_RETENCAO",
                   bd::Dado(QStringLiteral("0422")), "", "", 0},
        CasoCelula{"SharedCodeForAPerson", "1", kCodigo, "9412", kGrava, "TVRE_CD_RETENCAO",
                   bd::Dado(QStringLiteral("9412")), "", "", 0},
        CasoCelula{"SharedCodeForACompany", "2", kCodigo, "9412", kGrava, "TVRE_CD_RETENCAO",
                   bd::Dado(QStringLiteral("9412")), "", "", 0},
        CasoCelula{"AnyCodeBeforeTheTypeIsChosen", "", kCodigo, "0422", kGrava, "TVRE_CD_RETENCAO",
                   bd::Dado(QStringLiteral("0422")), "", "", 0},
        CasoCelula{"CompanysCodeForAPerson", "1", kCodigo, "0422", kRecusa, "", {}, kCodigoInexistente,
                   "Código de receita", kCodigo},
        CasoCelula{"PersonsCodeForACompany", "2", kCodigo, "0473", kRecusa, "", {}, kCodigoInexistente,
                   "Código de receita", kCodigo},
        CasoCelula{"UnknownCode", "1", kCodigo, "1234", kRecusa, "", {}, "Código de receita inválido", "Erro", kCodigo},
        CasoCelula{"EmptyCode", "1", kCodigo, "", kRecusa, "", {}, "Código de receita inválido", "Erro", kCodigo},
        CasoCelula{"CodeTooLongIsIgnored", "1", kCodigo, "047312", kIgnora, "", {}, "", "", 0},
        // Kind of income.
        CasoCelula{"IncomeType", "2", kTipo, "010", kGrava, "TVRE_CD_TIPO_RENDIMENTO", bd::Dado(10), "", "", 0},
        CasoCelula{"PersonsOnlyIncomeTypeForAPerson", "1", kTipo, "240", kGrava, "TVRE_CD_TIPO_RENDIMENTO",
                   bd::Dado(240), "", "", 0},
        CasoCelula{"PersonsOnlyIncomeTypeForACompanyIsKeptWithANotice", "2", kTipo, "240", kAviso,
                   "TVRE_CD_TIPO_RENDIMENTO", bd::Dado(240),
                   "Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física", "Erro", kForma},
        CasoCelula{"OtherPersonsOnlyIncomeTypeForACompanyIsKeptWithANotice", "2", kTipo, "250", kAviso,
                   "TVRE_CD_TIPO_RENDIMENTO", bd::Dado(250),
                   "Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física", "Erro", kForma},
        CasoCelula{"PersonsOnlyIncomeTypeBeforeTheTypeIsChosen", "", kTipo, "250", kGrava, "TVRE_CD_TIPO_RENDIMENTO",
                   bd::Dado(250), "", "", 0},
        CasoCelula{"UnknownIncomeType", "1", kTipo, "999", kRecusa, "", {}, "Tipo de rendimento inválido", "Erro",
                   kTipo},
        CasoCelula{"IncomeTypeNotANumber", "1", kTipo, "1x", kRecusa, "", {}, "Tipo de rendimento inválido", "Erro",
                   kTipo},
        CasoCelula{"EmptyIncomeType", "1", kTipo, " ", kRecusa, "", {}, "Tipo de rendimento inválido", "Erro", kTipo},
        // Form of taxation.
        CasoCelula{"TaxationForm", "1", kForma, "10", kGrava, "TVRE_CD_FORMA_TRIBUTACAO", bd::Dado(10), "", "", 0},
        CasoCelula{"UnknownTaxationForm", "1", kForma, "11", kRecusa, "", {}, "Forma de tributação inválida", "Erro",
                   kForma},
        CasoCelula{"EmptyTaxationForm", "1", kForma, "", kRecusa, "", {}, "Forma de tributação inválida", "Erro",
                   kForma},
        // Amounts.
        CasoCelula{"PaidIncome", "1", kPago, "1.234,567", kGrava, "TVRE_VL_RENDIMENTO_PAGO", Centavos(123456), "",
                   "", 0},
        CasoCelula{"PaidIncomeAtTheCap", "1", kPago, "99999999999,99", kGrava, "TVRE_VL_RENDIMENTO_PAGO",
                   Centavos(9999999999999), "", "", 0},
        CasoCelula{"EmptyPaidIncomeIsZero", "1", kPago, "", kGrava, "TVRE_VL_RENDIMENTO_PAGO", Centavos(0), "", "",
                   0},
        CasoCelula{"PaidIncomeOverTheCap", "1", kPago, "100000000000", kRecusa, "", {}, kValorExcedido, "Erro",
                   kPago},
        CasoCelula{"NegativePaidIncome", "1", kPago, "-1", kRecusa, "", {},
                   "O valor do rendimento pago deve ser maior que zero", "Rendimento pago", kPago},
        CasoCelula{"PaidIncomeNotANumber", "1", kPago, "1a", kRecusa, "", {}, kValorExcedido, "Erro", kPago},
        CasoCelula{"Tax", "1", kIrrf, "12,3", kGrava, "TVRE_VL_IRRF", Centavos(1230), "", "", 0},
        CasoCelula{"ZeroTax", "1", kIrrf, "0", kGrava, "TVRE_VL_IRRF", Centavos(0), "", "", 0},
        CasoCelula{"TaxOverTheCap", "1", kIrrf, "123456789012", kRecusa, "", {}, kValorExcedido, "Erro", kIrrf},
        CasoCelula{"NegativeTax", "1", kIrrf, "-0,01", kRecusa, "", {},
                   "O valor do imposto retido deve ser maior ou igual a zero", "Imposto retido", kIrrf},
        CasoCelula{"NoSuchColumn", "1", TEdicaoRemessa::kColunasValor, "1", kIgnora, "", {}, "", "", 0}),
    [](const ::testing::TestParamInfo<CasoCelula>& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace atribui_celula_remessa_testes
