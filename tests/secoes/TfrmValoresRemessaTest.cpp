/*
 * Tests TfrmValoresRemessa, the editor of a beneficiary's payment lines, both alone and behind
 * TzuqValoresRemessaControlador. Stored lines are loaded with AdicionaValor and closed with
 * ConcluiCarga before the cursor moves. Acrescenta opens a new line whose fields are written
 * through Edicao. SaiDoCampo hands the field being left to the validation handler. Errors reach
 * whoever registered SetAoMostrarErro, so CaixaMensagemFalsa must record no call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "nucleo/mensagens/ZuqErro.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "secoes/RemessaFalsas.h"
#include "secoes/TfrmValoresRemessa.h"
#include "secoes/TzuqFormaTributacao.h"
#include "secoes/TzuqRemessa.h"
#include "secoes/TzuqValorRemessa.h"
#include "secoes/TzuqValoresRemessaControlador.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace tfrm_valores_remessa_testes {

namespace {

using remessa_teste::ConsultasFalsas;
using remessa_teste::DeclaracaoFalsa;
using Navegacao = TfrmValoresRemessa::Navegacao;

// Builds a stored line with the given id and a dd/MM/yyyy date, always with code 0473, 10 paid and
// an IRRF of 1,5 written with a decimal comma.
TzuqValorRemessa Gravada(int id, const char* data) {
  TzuqValorRemessa v;
  v.SetId(id);
  v.SetData(QString::fromLatin1(data));
  v.SetCdRetencao(QStringLiteral("0473"));
  v.SetVlRendimentoPago(QStringLiteral("10"));
  v.SetVlIrrf(QStringLiteral("1,5"));
  return v;
}

// Lines stored, where the cursor stands (-1 adding a line): the counter and the navigation.
struct CasoContador {
  int linhas;
  // Number of Proximo calls made from the first line; a negative value calls Acrescenta instead.
  int atual;
  const char* contador;
  // Compared whole with BotoesNavegacao. In the cases below, a line being added turns the first
  // two on and the last two off, even when nothing is stored.
  Navegacao botoes;
};

class PaymentsCounter : public testing::TestWithParam<CasoContador> {};

TEST_P(PaymentsCounter, ShowsThePositionAndThePositionsButtons) {
  const CasoContador& caso = GetParam();
  TfrmValoresRemessa valores;
  for (int i = 1; i <= caso.linhas; ++i) valores.AdicionaValor(Gravada(i, "01/03/2013"));
  // Loading has to be closed before the counter and navigation mean anything; the cursor then
  // stands on the first line.
  valores.ConcluiCarga();
  if (caso.atual < 0) {
    valores.Acrescenta();
  } else {
    for (int i = 0; i < caso.atual; ++i) valores.Proximo();
  }
  EXPECT_EQ(valores.Contador(), caso.contador);
  EXPECT_EQ(valores.BotoesNavegacao(), caso.botoes);
}

// With no stored line the counter still reads "1/1". With three lines, Acrescenta gives "4/4"
// because the new line is counted.
INSTANTIATE_TEST_SUITE_P(PaymentsAbroad, PaymentsCounter,
                         testing::Values(CasoContador{0, 0, "1/1", {}},
                                         CasoContador{1, 0, "1/1", {}},
                                         CasoContador{0, -1, "1/1", {true, true, false, false}},
                                         CasoContador{3, 0, "1/3", {false, false, true, true}},
                                         CasoContador{3, 1, "2/3", {true, true, true, true}},
                                         CasoContador{3, 2, "3/3", {true, true, false, false}},
                                         CasoContador{3, -1, "4/4", {true, true, false, false}}));

// The offered forms are filtered by whether the edited IRRF is zero: with the new line's IRRF
// untouched only form 40 is offered, and with 5 only form 10.
TEST(Payments, OfferedFormsFollowTheWithheldTax) {
  TfrmValoresRemessa valores;
  valores.AdicionaFormaTributacao({10, QStringLiteral("F"), QStringLiteral("Com retenção"), QStringLiteral("V")});
  valores.AdicionaFormaTributacao({40, QStringLiteral("V"), QStringLiteral("Sem retenção"), QStringLiteral("F")});
  valores.Acrescenta();
  ASSERT_EQ(valores.FormasOferecidas().size(), 1u);
  EXPECT_EQ(valores.FormasOferecidas()[0].codigo, 40);
  valores.Edicao().irrf = Valor::deTexto(u"5");
  ASSERT_EQ(valores.FormasOferecidas().size(), 1u);
  EXPECT_EQ(valores.FormasOferecidas()[0].codigo, 10);
  valores.Edicao().cdFormaTributacao = 10;
  EXPECT_EQ(valores.DescricaoFormaTributacao(), "Com retenção");
  valores.Edicao().cdFormaTributacao = 77;
  // A form code not among those added, such as 77, has an empty description.
  EXPECT_EQ(valores.DescricaoFormaTributacao(), "");
}

// Posicionar takes the line's id and the field to focus, both as text.
TEST(Payments, PositionUndoesTheEditAndMakesTheKeysRowCurrent) {
  TfrmValoresRemessa valores;
  valores.AdicionaValor(Gravada(7, "05/05/2013"));
  valores.AdicionaValor(Gravada(8, "01/01/2013"));
  valores.ConcluiCarga();
  EXPECT_EQ(valores.GetId(), 8);  // date order
  valores.Edicao().cdRetencao = QStringLiteral("0610");
  valores.Posicionar(QStringLiteral("7"), QStringLiteral("6"));
  EXPECT_FALSE(valores.EmEdicao());
  EXPECT_EQ(valores.GetId(), 7);
  // The pending 0610 edit was dropped, so the stored 0473 shows again.
  EXPECT_EQ(valores.GetCdRetencao(), "0473");
  EXPECT_EQ(valores.CampoFocado(), 6);
  // An empty key sets no focus (-1), whatever field is asked.
  valores.Posicionar(QString(), QStringLiteral("3"));
  EXPECT_EQ(valores.CampoFocado(), -1);
}

// The line controller checks the field left through the view, which shows the error.
struct CasoValor {
  const char* nome;
  // Index of the field handed to SaiDoCampo: 0 date, 1 paid, 2 code, 4 form, 7 kind.
  uint8_t indice;
  const char* data;
  const char* pago;
  const char* irrf;
  const char* codigo;
  int forma;
  int tipo;
  // Beneficiary kind given to the remittance; the company cases use "2".
  const char* tipoBeneficiario;
  int erro;  // 0: passes, -1: no check at all
};

class PaymentFields : public testing::TestWithParam<CasoValor> {
 protected:
  CaixaMensagemFalsa caixa;
  ConsultasFalsas consultas;
  DeclaracaoFalsa declaracao;
};

TEST_P(PaymentFields, ValidatesOnLeavingTheControl) {
  const CasoValor& c = GetParam();
  TzuqRemessa remessa;
  remessa.SetConsultas(&consultas);
  remessa.SetDeclaracao(&declaracao);
  remessa.SetInTipoBeneficiario(QString::fromLatin1(c.tipoBeneficiario));
  remessa.SetCdPais(QStringLiteral("586"));
  TfrmValoresRemessa valores;
  std::vector<TzuqErro> mostrados;
  valores.SetAoMostrarErro([&](const TzuqErro& e) { mostrados.push_back(e); });
  // Built before Acrescenta so its validation handler is in place when a field is left.
  TzuqValoresRemessaControlador controlador(valores, remessa);
  valores.Acrescenta();
  TfrmValoresRemessa::Linha& l = valores.Edicao();
  // An empty date text leaves the new line's date as it was.
  if (*c.data) l.data = QDate::fromString(QString::fromLatin1(c.data), QStringLiteral("dd/MM/yyyy"));
  l.rendimentoPago = Valor::deTexto(QString::fromLatin1(c.pago));
  l.irrf = Valor::deTexto(QString::fromLatin1(c.irrf));
  l.cdRetencao = QString::fromLatin1(c.codigo);
  l.cdFormaTributacao = c.forma;
  l.cdTipoRendimento = c.tipo;
  valores.SaiDoCampo(c.indice);
  // The view shows nothing itself: the error goes to whoever shows it.
  EXPECT_TRUE(caixa.chamadas().empty()) << caixa.ultima().texto.toStdString();
  // Both 0 and -1 expect nothing shown; they differ only in what the case means.
  if (c.erro <= 0) {
    EXPECT_TRUE(mostrados.empty());
    return;
  }
  ASSERT_EQ(mostrados.size(), 1u);
  EXPECT_EQ(mostrados[0].Tipo(), 0);
  EXPECT_EQ(mostrados[0].Codigo(), c.erro);
  // The same error stays on the controller's model after it has been shown.
  EXPECT_EQ(controlador.Modelo().GetErro()->Codigo(), c.erro);
}

// Only the field at indice is checked. Paid 0 fails with 213 but 0,5 passes, so any positive
// amount is accepted. A form's tax rule fails with 216 for a positive IRRF and with 215 for a zero
// one.
INSTANTIATE_TEST_SUITE_P(
    PaymentsAbroad, PaymentFields,
    testing::Values(CasoValor{"EmptyDateIsNotChecked", 0, "", "0", "0", "", 0, 0, "1", -1},
                    CasoValor{"DateGiven", 0, "01/02/2013", "0", "0", "", 0, 0, "1", 0},
                    CasoValor{"PaidZero", 1, "01/02/2013", "0", "0", "0473", 10, 110, "1", 213},
                    CasoValor{"PaidWithCents", 1, "01/02/2013", "0,5", "0", "0473", 10, 110, "1", 0},
                    CasoValor{"UnknownCode", 2, "01/02/2013", "5", "0", "9999", 10, 110, "1", 208},
                    CasoValor{"CompanysCodeForAPerson", 2, "01/02/2013", "5", "0", "9001", 10, 110, "1", 67},
                    CasoValor{"FormWithoutWithholdingWithTax", 4, "01/02/2013", "5", "1", "0473", 40, 110, "1", 216},
                    CasoValor{"FormWithWithholdingWithoutTax", 4, "01/02/2013", "5", "0", "0473", 10, 110, "1", 215},
                    CasoValor{"Kind240OfACompany", 7, "01/02/2013", "5", "0", "0473", 40, 240, "2", 212},
                    CasoValor{"ShortKind", 7, "01/02/2013", "5", "0", "0473", 40, 11, "1", 212},
                    CasoValor{"ExistingKind", 7, "01/02/2013", "5", "0", "0473", 40, 110, "1", 0}),
    [](const testing::TestParamInfo<CasoValor>& info) { return std::string(info.param.nome); });

TEST(Payments, ExitToAButtonNeitherChecksNorPostsTheRow) {
  CaixaMensagemFalsa caixa;
  TfrmValoresRemessa valores;
  int conferidos = 0;
  valores.SetAoValidarCampo([&](uint8_t) {
    ++conferidos;
    return true;
  });
  valores.Acrescenta();
  valores.Edicao().data = QDate(2013, 4, 1);
  // True marks an exit toward a button: the handler is not called and the line stays unposted.
  valores.SaiDoCampo(0, true);
  EXPECT_EQ(conferidos, 0);
  EXPECT_TRUE(valores.Adicionando());
  valores.Edicao().rendimentoPago = -Valor::deTexto(u"12,5");
  // A normal exit runs the handler once and, when it passes, posts the line.
  valores.SaiDoCampo(1);
  EXPECT_EQ(conferidos, 1);
  ASSERT_EQ(valores.Linhas().size(), 1u);
  // A negative amount is taken as its absolute value.
  EXPECT_EQ(valores.Linhas()[0].rendimentoPago, Valor::deTexto(u"12,5"));
  // A line with nothing in it is never posted.
  valores.Acrescenta();
  // The empty second line is left from field 6 and stays in adding mode, unposted.
  valores.SaiDoCampo(6);
  EXPECT_EQ(valores.Linhas().size(), 1u);
  EXPECT_TRUE(valores.Adicionando());
}

}  // namespace

}  // namespace tfrm_valores_remessa_testes
