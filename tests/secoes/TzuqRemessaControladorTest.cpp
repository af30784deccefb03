/*
 * Tests TzuqRemessaControlador, which joins a beneficiary view to its model and to the
 * TfrmValoresRemessa holding the beneficiary's payment lines. VisaoRemessaFalsa records every view
 * call in chamadas, keeps typed text in campos and stores the handlers the controller registers.
 * Tests drive the controller by invoking those handlers: aoValidarCampo, aoPosicionar, aoIncluir
 * and aoCancelar. Given ConsultasFalsas the controller needs no database. Built with the view
 * alone, it reads countries, codes and lines from the declaration that ComDeclaracaoAberta opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "nucleo/modelo/TTolv.h"
#include "secoes/RemessaFalsas.h"
#include "secoes/RemessaVisoesFalsas.h"
#include "secoes/SecoesTeste.h"
#include "secoes/TfrmValoresRemessa.h"
#include "secoes/TzuqRemessa.h"
#include "secoes/TzuqRemessaControlador.h"
#include "secoes/TzuqValoresRemessaControlador.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_remessa_controlador_testes {

namespace {

using remessa_teste::ConsultasFalsas;
using remessa_teste::DeclaracaoFalsa;
using remessa_teste::VisaoRemessaFalsa;

using Campos = std::vector<std::pair<const char*, const char*>>;

// A beneficiary whose every field passes: a person in Paraguay with a NIF.
const Campos kValido = {
    {"tipo", "1"},          {"pais", "586"},          {"nif", "PY-123"},        {"dispensaBeneficiario", "N"},
    {"dispensaPais", "N"},  {"relacao", ""},          {"ni", ""},               {"nome", "Maria Souza"},
    {"logradouro", "Rua A"}, {"numero", "12B"},       {"complemento", "Casa"},  {"bairro", "Centro"},
    {"cxPostal", "1209"},   {"cidade", "Asunción"},   {"telefone", "5952160"},  {"estado", "Central"},
};

// A field left with a typed value: the error that the editor is shown (none when the field
// passes); a failing field keeps the focus.
struct CasoCampo {
  const char* nome;
  // Index handed to the validation handler.
  uint8_t indice;
  // Entries laid over kValido, so each case changes only what it names.
  Campos digitados;
  int codigo;  // 0: passes
  // The field the error points to, which may differ from the one left: two waivers left at index 3
  // blame field 4.
  int numeroCampo;
  const char* mensagem;  // how the message begins
};

class ControllerFields : public testing::TestWithParam<CasoCampo> {
 protected:
  CaixaMensagemFalsa caixa;
  ConsultasFalsas consultas;
  DeclaracaoFalsa declaracao;
  VisaoRemessaFalsa visao;
};

TEST_P(ControllerFields, ValidatesTheFieldLeftAsTheViewShowsIt) {
  const CasoCampo& caso = GetParam();
  // Every field is valid first, then the case's typed values replace some of them.
  for (const auto& [campo, valor] : kValido) visao.campos[campo] = QString::fromUtf8(valor);
  for (const auto& [campo, valor] : caso.digitados) visao.campos[campo] = QString::fromUtf8(valor);
  // The constructor registers aoValidarCampo; the declaration is set afterwards but before any
  // check.
  TzuqRemessaControlador controlador(visao, &consultas);
  controlador.Modelo().SetDeclaracao(&declaracao);
  ASSERT_TRUE(visao.aoValidarCampo);

  const bool valido = visao.aoValidarCampo(caso.indice);

  EXPECT_EQ(valido, caso.codigo == 0);
  // CampoValido keeps the result of the last field checked.
  EXPECT_EQ(controlador.CampoValido(), valido);
  if (caso.codigo == 0) {
    EXPECT_TRUE(visao.erros.empty()) << visao.erros.front().Mensagem().toStdString();
    return;
  }
  ASSERT_EQ(visao.erros.size(), 1u);
  const TzuqErro& erro = visao.erros.front();
  EXPECT_EQ(erro.Codigo(), caso.codigo);
  EXPECT_EQ(erro.NumeroCampo(), caso.numeroCampo);
  EXPECT_TRUE(erro.Mensagem().startsWith(QString::fromUtf8(caso.mensagem))) << erro.Mensagem().toStdString();
}

// An empty NIF needs exactly one waiver: a NIF together with a waiver gives 290, and both waivers
// give 280. A valid CPF typed for a company gives 220, not 36. Index 4 checks nothing, so even "X"
// passes.
INSTANTIATE_TEST_SUITE_P(
    PaymentsAbroad, ControllerFields,
    testing::Values(
        CasoCampo{"EmptyKind", 0, {{"tipo", ""}}, 193, 0, "Informe o tipo de beneficiário"},
        CasoCampo{"KindChosen", 0, {}, 0, 0, ""},
        CasoCampo{"EmptyCountry", 1, {{"pais", ""}}, 195, 1, "Informe o país de residência"},
        CasoCampo{"UnknownCountry", 1, {{"pais", "999"}}, 229, 1, "Código de país não existe"},
        CasoCampo{"ExistingCountry", 1, {}, 0, 0, ""},
        CasoCampo{"NoNifNorReason", 3, {{"nif", ""}}, 290, 3, "Preenchimento do campo NIF"},
        CasoCampo{"NoNifWithOneReason", 3, {{"nif", ""}, {"dispensaBeneficiario", "S"}}, 0, 0, ""},
        CasoCampo{"NifAndReason", 3, {{"dispensaPais", "S"}}, 290, 3, "Preenchimento do campo NIF"},
        CasoCampo{"TwoReasons", 3, {{"nif", ""}, {"dispensaBeneficiario", "S"}, {"dispensaPais", "S"}}, 280, 4,
                  "Indicador de beneficiário dispensado"},
        CasoCampo{"NifWithBar", 3, {{"nif", "PY|12"}}, 196, 3, "Número de identificação fiscal inválido"},
        CasoCampo{"CompanyWithoutRelation", 6, {{"tipo", "2"}}, 197, 6, "Relação fonte pagadora/beneficiário inválida"},
        CasoCampo{"UnknownRelation", 6, {{"tipo", "2"}, {"relacao", "501"}}, 197, 6, "Relação fonte"},
        CasoCampo{"ExistingRelation", 6, {{"tipo", "2"}, {"relacao", "500"}}, 0, 0, ""},
        CasoCampo{"EmptyNi", 8, {}, 0, 0, ""},
        CasoCampo{"InvalidCpfOfAPerson", 8, {{"ni", "12345678900"}}, 35, 8, "CPF inválido"},
        CasoCampo{"InvalidCnpjOfACompany", 8, {{"tipo", "2"}, {"ni", "11444777000100"}}, 36, 8, "CNPJ inválido"},
        CasoCampo{"ValidCpfOfACompany", 8, {{"tipo", "2"}, {"ni", "12345678909"}}, 220, 8, "CNPJ inválido"},
        CasoCampo{"NumberWithoutKind", 8, {{"tipo", ""}, {"ni", "123"}}, 34, 8, "CPF/CNPJ inválido"},
        CasoCampo{"EmptyName", 9, {{"nome", ""}}, 198, 9, "Nome inválido"},
        CasoCampo{"NameWithFourAlike", 9, {{"nome", "Maria Aaaa"}}, 198, 9, "Nome inválido"},
        CasoCampo{"CompanyNameWithBar", 9, {{"tipo", "2"}, {"nome", "Emp|resa"}}, 287, 9,
                  "Caracteres inválidos no nome empresarial"},
        CasoCampo{"NumberWithBar", 12, {{"numero", "12/3"}}, 201, 12, "Número do logradouro inválido"},
        CasoCampo{"PhoneWithHyphen", 15, {{"telefone", "5952-160"}}, 204, 15, "Telefone inválido"},
        CasoCampo{"CityOfDigitsOnly", 13, {{"cidade", "1234"}}, 202, 13, "Cidade inválida"},
        CasoCampo{"StateWithBar", 17, {{"estado", "Central|"}}, 287, 17, "Caracteres inválidos no estado"},
        CasoCampo{"IndexThatChecksNothing", 4, {{"dispensaBeneficiario", "X"}}, 0, 0, ""}),
    [](const testing::TestParamInfo<CasoCampo>& info) { return std::string(info.param.nome); });

class Controller : public testing::Test {
 protected:
  CaixaMensagemFalsa caixa;
  ConsultasFalsas consultas;
  VisaoRemessaFalsa visao;
};

TEST_F(Controller, RegistersTheEightHandlersDeliversTheLinesAndPreparesTheInsert) {
  TzuqRemessaControlador controlador(visao, &consultas);
  // The eight handlers are registered first, then the lines' editor is handed over with
  // SetFormValores, and the view is last prepared for inserting.
  EXPECT_EQ(visao.chamadas,
            (QStringList{"SetAoSalvar", "SetAoExcluir", "SetAoIncluir", "SetAoAlterar", "SetAoPosicionar",
                         "SetAoCancelar", "SetAoValidarCampo", "SetAoVerificarExistencia", "SetFormValores",
                         "PreparaInclusao"}));
  // The view receives the controller's own lines editor, not a copy.
  EXPECT_EQ(visao.valores, &controlador.Valores());
}

TEST_F(Controller, PositioningByKeyZeroDoesNothing) {
  TzuqRemessaControlador controlador(visao, &consultas);
  visao.chamadas.clear();
  // Key "0" makes no view call at all.
  controlador.Posicionar(QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("3"));
  EXPECT_TRUE(visao.chamadas.isEmpty());
  controlador.Posicionar(QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("3"));
  controlador.SelecionaNo(601);
  // Any other key is passed on with all three values, in the order given.
  EXPECT_EQ(visao.chamadas, (QStringList{"Posicionar 7 8 3", "SelecionaNo 601"}));
}

TEST_F(Controller, InsertAndCancelEnableAndClearTheLinesWithTheKindsCodes) {
  TzuqRemessaControlador controlador(visao, &consultas);
  TfrmValoresRemessa& valores = controlador.Valores();
  for (const auto& [codigo, tipo] : {std::pair{"0473", "A"}, {"0610", "F"}, {"9001", "J"}}) {
    TCodigoRetencao c;
    c.SetCodigo(QString::fromLatin1(codigo));
    c.SetPfPjAmbos(QString::fromLatin1(tipo));
    valores.AdicionaCodigoRetencao(c);
  }
  visao.campos["tipo"] = QStringLiteral("2");
  // aoPosicionar has to run before aoIncluir so the model knows the kind that filters the codes.
  visao.aoPosicionar();  // reads the kind into the model
  visao.aoIncluir();
  EXPECT_TRUE(valores.Habilitado());
  QStringList oferecidos;
  for (const auto& c : valores.CodigosOferecidos()) oferecidos << c.codigo;
  // For kind 2, the person-only code 0610 ("F") is left out.
  EXPECT_EQ(oferecidos, (QStringList{"0473", "9001"}));
  valores.Acrescenta();
  valores.Edicao().cdRetencao = QStringLiteral("0473");
  valores.Edicao().data = QDate(2013, 3, 1);
  // Leaving field 2 posts the line, so there is one to clear.
  valores.SaiDoCampo(2);
  ASSERT_EQ(valores.Linhas().size(), 1u);
  // Cancelling disables the lines editor and drops the lines posted while inserting.
  visao.aoCancelar();
  EXPECT_FALSE(valores.Habilitado());
  EXPECT_TRUE(valores.Linhas().empty());
}

// The controller over the fixture's declaration: countries and revenue codes come from its
// database.
class ControllerWithDatabase : public secoes_teste::ComDeclaracaoAberta {
 protected:
  void SetUp() override {
    ComDeclaracaoAberta::SetUp();
    // 9001 lists only nature 2. 9002 lists every nature but carries the 'S' mark, which the tests
    // show is offered only to fund administrators.
    Roda(QStringLiteral("insert into tb_cd_retencao_remessa values ('9001', 'Só natureza 2', 'A', 'N', '2');\n"
                        "insert into tb_cd_retencao_remessa values ('9002', 'Fundos', 'A', 'S', '0123489')"));
    // Nature 0 keeps 9001 out of the offered codes.
    m_tolv.SetCodigoNatureza(0);
    visao.tolv = &m_tolv;
  }
  QStringList Codigos(TzuqRemessaControlador& c) const {
    QStringList r;
    // Offered codes in the order the controller keeps them.
    for (const auto& codigo : c.Valores().CodigosOferecidos()) r << codigo.codigo;
    return r;
  }
  VisaoRemessaFalsa visao;
};

TEST_F(ControllerWithDatabase, OffersTheCountriesAndTheCodesTheDeclarantUses) {
  TzuqRemessaControlador controlador(visao);
  ASSERT_EQ(visao.paises.size(), 249u);
  const auto argentina = std::find_if(visao.paises.begin(), visao.paises.end(), [](const auto& p) { return p.codigo == 63; });
  ASSERT_NE(argentina, visao.paises.end());
  EXPECT_EQ(argentina->nome, "ARGENTINA");
  // Neither the code of another nature nor the fund administrators' one.
  EXPECT_EQ(Codigos(controlador), (QStringList{"0473", "0610"}));
}

TEST_F(ControllerWithDatabase, FundManagerAlsoGetsTheFundCodes) {
  // Set before the controller is built, because the offered codes are chosen at construction.
  m_tolv.SetInAdmFC(1);
  TzuqRemessaControlador controlador(visao);
  EXPECT_EQ(Codigos(controlador), (QStringList{"0473", "0610", "9002"}));
}

TEST_F(ControllerWithDatabase, PositioningLoadsTheBeneficiarysLinesInDateOrder) {
  Roda(QStringLiteral("insert into tb_remessa (trem_id, trem_in_tipo_beneficiario, trem_cd_pais) values (5, '1', 586);\n"
                      "insert into tb_valor_remessa (tvre_id, trem_id, tvre_data, tvre_cd_retencao, "
                      "tvre_vl_rendimento_pago, tvre_vl_irrf) values (1, 5, '2013-05-02', '0473', 100, 15);\n"
                      "insert into tb_valor_remessa (tvre_id, trem_id, tvre_data, tvre_cd_retencao, "
                      "tvre_vl_rendimento_pago, tvre_vl_irrf) values (2, 5, '2013-02-01', '0473', 50.25, 0)"));
  TzuqRemessaControlador controlador(visao);
  // The key that aoPosicionar reads to load the beneficiary and its lines.
  visao.id = 5;
  visao.campos["tipo"] = QStringLiteral("1");
  visao.aoPosicionar();
  const TfrmValoresRemessa& valores = controlador.Valores();
  ASSERT_EQ(valores.Linhas().size(), 2u);
  EXPECT_EQ(valores.Linhas()[0].id, 2);
  EXPECT_EQ(valores.Linhas()[1].id, 1);
  EXPECT_EQ(valores.Contador(), "1/2");
  // 100 + 50.25 = 150,25, shown with a decimal comma.
  EXPECT_EQ(valores.SomaRendimentoPago(), Valor::deTexto(u"150,25"));
  EXPECT_EQ(valores.DataMinima(), QDate(2013, 1, 1));
  // The date bounds span all of 2013.
  EXPECT_EQ(valores.DataMaxima(), QDate(2013, 12, 31));
  EXPECT_EQ(controlador.Modelo().GetId(), 5);
}

}  // namespace

}  // namespace tzuq_remessa_controlador_testes
