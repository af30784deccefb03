/*
 * Checks the two rules about a remittance beneficiary that TEdicaoRemessa states without a window.
 * FaltaParaValores names the first missing field, which must be filled before value lines are
 * keyed. RecusaMotivoNif requires that exactly one of a NIF or a reason for its absence is given.
 */
#include <gtest/gtest.h>

#include "secoes/TEdicaoRemessa.h"

// Its own scope: the test programs are built several files to a unit.
namespace beneficiario_remessa_testes {

namespace {

using Campo = TEdicaoRemessa::CampoRemessa;

struct CasoFalta {
  const char* nome;
  TEdicaoRemessa::Beneficiario beneficiario;
  const char* mensagem;  // empty: the lines may be keyed
  Campo campo;
};

class BeneficiaryBeforeLines : public ::testing::TestWithParam<CasoFalta> {};

TEST_P(BeneficiaryBeforeLines, AsksForTheFirstMissingField) {
  const CasoFalta& c = GetParam();
  // An empty row message means FaltaParaValores must return nothing. In that case the row's Campo
  // is a placeholder that is never compared.
  const auto falta = TEdicaoRemessa::FaltaParaValores(c.beneficiario);
  if (!*c.mensagem) {
    EXPECT_FALSE(falta.has_value()) << falta->mensagem.toStdString();
    return;
  }
  ASSERT_TRUE(falta.has_value());
  EXPECT_EQ(falta->mensagem, QString::fromUtf8(c.mensagem));
  EXPECT_EQ(falta->campo, c.campo);
}

const QString kPais = QStringLiteral("105");
const QString kRelacao = QStringLiteral("500");
const QString kNome = QStringLiteral("Fulano");
const QString kPessoa = QStringLiteral("1");

// The rows show the order of the checks. The country is asked for before all else. A blank
// relation ("  ") is asked for before a name that is also missing, which shows that blank text
// counts as missing. A row with country and name but no type gets the type message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeneficiaryBeforeLines,
    ::testing::Values(
        CasoFalta{"Complete", {kPais, {}, kNome, kPessoa, false, true}, "", Campo::Pais},
        CasoFalta{"CompanyWithRelation", {kPais, kRelacao, kNome, QStringLiteral("2"), true, true}, "", Campo::Pais},
        // Only a company declarant states its relation to a company beneficiary.
        CasoFalta{"CompanyOfAPersonDeclarant", {kPais, {}, kNome, QStringLiteral("2"), true, false}, "", Campo::Pais},
        CasoFalta{"NoCountry", {{}, {}, {}, {}, true, true}, "Informe o país de residência", Campo::Pais},
        CasoFalta{"NoRelation", {kPais, QStringLiteral("  "), {}, {}, true, true},
                  "Informe a relação fonte pagadora/beneficiário", Campo::Relacao},
        CasoFalta{"NoCompanyName", {kPais, kRelacao, QStringLiteral(" "), kPessoa, true, true},
                  "Informe o nome empresarial", Campo::Nome},
        CasoFalta{"NoPersonName", {kPais, {}, {}, kPessoa, false, true}, "Informe o nome", Campo::Nome},
        CasoFalta{"NoType", {kPais, {}, kNome, {}, false, false}, "Tipo de beneficiário inválido.", Campo::Tipo}),
    [](const ::testing::TestParamInfo<CasoFalta>& i) { return std::string(i.param.nome); });

// RecusaMotivoNif returns an empty string when exactly one of the two is set, and a different
// message for both and for neither.
TEST(NifOrReason, OneOfTheTwoNeverBoth) {
  struct Caso {
    bool motivo, temNif;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{true, false, ""}, Caso{false, true, ""},
                        Caso{true, true, "Informe somente o NIF ou o motivo do não preenchimento."},
                        Caso{false, false, "Informe o NIF ou selecione o motivo do não preenchimento."}})
    EXPECT_EQ(TEdicaoRemessa::RecusaMotivoNif(c.motivo, c.temNif), QString::fromUtf8(c.mensagem))
        << c.motivo << '/' << c.temNif;
}

}  // namespace

}  // namespace beneficiario_remessa_testes
