/*
 * Tests identification and lawyer rules on fund and process annexes that belong to a TTolv whose
 * declarant number is fixed by the fixture. A number is refused either by a thrown TErro, whose
 * code the tests read, or, through the ComErro setters, by a finding added to the list the TTolv
 * was given. Further tests cover copying and clearing an annex, court kinds stored as one digit,
 * and a check that lists findings keyed to the annex's fields.
 */
#include <gtest/gtest.h>

#include <optional>

#include "nucleo/AnexosTeste.h"
#include "nucleo/mensagens/EAnexoInvalido.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_anexo_fc_testes {

namespace {

using anexos_teste::kDeclarante;
// A valid CPF, shown formatted as 529.982.247-25 once set on a lawyer.
const QString kCpf = QStringLiteral("52998224725");

class AnexoFC : public testing::Test {
 protected:
  AnexoFC() {
    m_tolv.GetContribuinte().SetNi(kDeclarante);
    // With the list installed, the ComErro setters add a finding to m_erros instead of throwing.
    m_tolv.SetErros(&m_erros);
  }

  // m_erros is declared before m_tolv, so it is built first and destroyed last, which keeps the
  // pointer handed to m_tolv valid for its whole life.
  TErros m_erros;
  TTolv m_tolv;
};

// The code raised by setting a number, 0 when none.
template <class Setter>
int CodigoLevantado(Setter&& setter) {
  // Any exception that is not a TErro passes through to the test.
  try {
    setter();
  } catch (const TErro& e) {
    return e.Codigo();
  }
  return 0;
}

// The annex kind, the identification type word, the number typed, and the code expected from
// SetNi, where 0 means accepted.
struct CasoIdentificacao {
  int16_t tipoAnexo;
  int16_t palavraTipo;
  const char* numero;
  int codigo;
};

class AnnexIdentification : public AnexoFC, public testing::WithParamInterface<CasoIdentificacao> {};

TEST_P(AnnexIdentification, RefusesTheDeclarantsOwnNumberAndRoot) {
  const CasoIdentificacao& caso = GetParam();
  TAnexoFC anexo(m_tolv, caso.tipoAnexo);
  anexo.GetIdentificacao().SetTipoIdentificacao(caso.palavraTipo);
  const QString numero = QString::fromLatin1(caso.numero);
  EXPECT_EQ(CodigoLevantado([&] { anexo.GetIdentificacao().SetNi(numero); }), caso.codigo);
  // The number stays set even when refused, as the page shows it.
  if (caso.codigo != 36 && caso.codigo != 20) {
    EXPECT_EQ(anexo.GetContribuinte().GetNiDigitos(), numero);
  }
}

// The same declarant number gives 16 for a fund and 137 for a process, while another branch of the
// declarant's root gives 20 for a fund and 138 for a process.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnexIdentification,
    testing::Values(CasoIdentificacao{0, 0, "12345678000195", 0},   // a fund of its own
                    CasoIdentificacao{0, 0, "11444777000161", 16},  // the administrator itself
                    CasoIdentificacao{1, 1, "11444777000161", 137},
                    CasoIdentificacao{1, 1, "11444777000242", 138},  // another establishment
                    CasoIdentificacao{0, 0, "11444777000242", 20},   // not a head office
                    CasoIdentificacao{1, 1, "52998224725", 0},       // a process by a CPF
                    CasoIdentificacao{1, 1, "00012345620135010001", 0},
                    CasoIdentificacao{0, 0, "12345678000100", 36}));

// A branch other than 0001 is refused for a fund with 20; a process annex given no type accepts a
// 20-digit number, takes the process number type and keeps no court.
TEST_F(AnexoFC, AFundIdentificationIsAHeadOfficeCnpj) {
  TAnexoFC fundo(m_tolv);
  EXPECT_EQ(CodigoLevantado([&] { fundo.GetIdentificacao().SetNi(QStringLiteral("12345678000276")); }), 20);
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  processo.GetIdentificacao().SetNi(QStringLiteral("00012345620135010001"));
  EXPECT_EQ(processo.GetContribuinte().GetTipo(), kNiProcesso);
  EXPECT_EQ(processo.GetTipoProcesso(), TAnexoFC::kSemJustica);
}

TEST_F(AnexoFC, LoadingTheDeclarantsNumberListsInsteadOfRaising) {
  TAnexoFC fundo(m_tolv);
  // The finding carries the number formatted as its argument and is an EAnexoInvalido.
  fundo.GetIdentificacao().SetNiComErro(kDeclarante);
  ASSERT_EQ(m_erros.GetQuantidade(), 1);
  EXPECT_EQ(m_erros.GetErro(0).Codigo(), 16);
  EXPECT_EQ(m_erros.GetErro(0).Argumentos(), QStringLiteral("11.444.777/0001-61"));
  EXPECT_NE(dynamic_cast<const EAnexoInvalido*>(&m_erros.GetErro(0)), nullptr);

  m_erros.Limpa();
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  processo.GetIdentificacao().SetTipoIdentificacao(1);
  // Twelve digits, root plus branch, are completed to the declarant's full number, which is
  // stored, and code 137 is listed.
  processo.GetIdentificacao().SetNiPelaBaseComErro(QStringLiteral("114447770001"));
  ASSERT_EQ(m_erros.GetQuantidade(), 1);
  EXPECT_EQ(m_erros.GetErro(0).Codigo(), 137);
  EXPECT_EQ(processo.GetContribuinte().GetNiDigitos(), kDeclarante);
}

// codigo is empty when nothing is thrown; informado is the flag expected afterwards.
struct CasoAdvogado {
  const char* numero;
  std::optional<int> codigo;
  uint8_t informado;
};

class ProcessLawyer : public AnexoFC, public testing::WithParamInterface<CasoAdvogado> {};

TEST_P(ProcessLawyer, ValidatesTheNumberTyped) {
  const CasoAdvogado& caso = GetParam();
  TAdvogadoAnexo advogado(m_tolv);
  int codigo = 0;
  try {
    advogado.ValidaAdvogado(QString::fromLatin1(caso.numero), m_tolv);
  } catch (const EAnexoInvalido& e) {
    codigo = e.Codigo();
  } catch (const EContribuinteInvalido& e) {
    // Negating the code tells the two exception classes apart in one int.
    codigo = -e.Codigo();
  }
  EXPECT_EQ(codigo, caso.codigo.value_or(0));
  EXPECT_EQ(advogado.GetInformado(), caso.informado);
}

// A CPF, formatted or not, and another CNPJ are accepted; the declarant's firm gives 137, empty or
// blank gives 172, and bad check digits give -35 from EContribuinteInvalido.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessLawyer,
                         testing::Values(CasoAdvogado{"529.982.247-25", std::nullopt, 1},
                                         CasoAdvogado{"12345678000195", std::nullopt, 1},
                                         CasoAdvogado{"11444777000242", 137, 0},  // the declarant's firm
                                         CasoAdvogado{"", 172, 0},
                                         CasoAdvogado{"  ", 172, 0},
                                         CasoAdvogado{"52998224700", -35, 0}));

// The informed flag follows the number, and LimpaAdvogado clears number, name and flag together.
TEST_F(AnexoFC, ALawyerIsInformedWhileItHasANumber) {
  TAdvogadoAnexo advogado(m_tolv);
  advogado.SetNiComErro(kCpf);
  advogado.GetNome().SetValor(QStringLiteral("JOAO DA SILVA"));
  EXPECT_EQ(advogado.GetInformado(), 1);
  advogado.LimpaAdvogado();
  EXPECT_EQ(advogado.GetInformado(), 0);
  EXPECT_TRUE(advogado.GetNiDigitos().isEmpty());
  EXPECT_TRUE(advogado.GetNome().GetValor().isEmpty());
}

TEST_F(AnexoFC, CopiesItsKeyIdentificationCourtAndLawyerButNotItsKind) {
  TAnexoFC origem(m_tolv, TAnexoFC::kProcesso);
  origem.SetFonteDK(QStringLiteral("7"));
  origem.GetIdentificacao().SetNi(QStringLiteral("00012345620135010001"));
  origem.SetTipoProcesso(1);
  origem.GetAdvogado().SetNi(kCpf);
  origem.GetAdvogado().GetNome().SetValor(QStringLiteral("MARIA ADVOGADA"));
  origem.GetResumo().GetTotRend().SetValorMonetario(Valor::deReais(12));

  TAnexoFC destino(m_tolv, TAnexoFC::kFundo);
  destino.GetContribuinte().SetTipo(kNiProcesso);
  // Atribui copies key, identification, court, lawyer and summary totals, but the destination
  // keeps its own kind, kFundo.
  origem.Atribui(destino);
  EXPECT_EQ(destino.GetFonteDK(), QStringLiteral("7"));
  EXPECT_EQ(destino.GetContribuinte().GetNiDigitos(), QStringLiteral("00012345620135010001"));
  EXPECT_EQ(destino.GetTipoProcesso(), 1);
  EXPECT_EQ(destino.GetAdvogado().GetNiFormatado(), QStringLiteral("529.982.247-25"));
  EXPECT_EQ(destino.GetAdvogado().GetNome().GetValor(), QStringLiteral("MARIA ADVOGADA"));
  EXPECT_EQ(destino.GetAdvogado().GetInformado(), 1);
  EXPECT_EQ(destino.GetResumo().GetTotRend().GetValorInterno(), Valor::deReais(12));
  EXPECT_EQ(destino.GetTipoAnexo(), TAnexoFC::kFundo);

  // A finding added before clearing is gone after LimpaAnexo, as checked below.
  m_erros.Adiciona(std::make_unique<TErro>(34));
  destino.LimpaAnexo();
  EXPECT_TRUE(destino.GetFonteDK().isEmpty());
  EXPECT_TRUE(destino.GetContribuinte().GetNiDigitos().isEmpty());
  EXPECT_TRUE(destino.GetAdvogado().GetNiDigitos().isEmpty());
  EXPECT_EQ(destino.GetTipoProcesso(), TAnexoFC::kSemJustica);
  EXPECT_EQ(destino.GetResumo().GetTotRend().GetValorInterno(), Valor());
  EXPECT_EQ(m_erros.GetQuantidade(), 0);
}

// Kinds 0, 1, 2 and kSemJustica survive a write and read; kSemJustica is written as "0", an
// unknown digit such as "9" reads back as kSemJustica, and kSemJustica has no description.
TEST_F(AnexoFC, TheCourtCrossesTheDatabaseAsItsDigit) {
  for (uint8_t tipo : {uint8_t(0), uint8_t(1), uint8_t(2), TAnexoFC::kSemJustica})
    EXPECT_EQ(TAnexoFC::TipoProcessoLido(TAnexoFC::TipoProcessoGravado(tipo)), tipo);
  EXPECT_EQ(TAnexoFC::TipoProcessoGravado(TAnexoFC::kSemJustica), QStringLiteral("0"));
  EXPECT_EQ(TAnexoFC::TipoProcessoLido(QStringLiteral("9")), TAnexoFC::kSemJustica);
  EXPECT_EQ(TAnexoFC::DescricaoJustica(2), QStringLiteral("Justiça estadual e do Distrito Federal"));
  EXPECT_TRUE(TAnexoFC::DescricaoJustica(TAnexoFC::kSemJustica).isEmpty());
}

TEST_F(AnexoFC, ChecksAFundsIdentificationWithKeysToItsFields) {
  TAnexoFC fundo(m_tolv);
  fundo.SetFonteDK(QStringLiteral("5"));
  fundo.GetIdentificacao().SetNiComErro(kDeclarante);
  fundo.GetIdentificacao().GetNome().SetNomeComErro(QStringLiteral("FUNDO # UM"));
  TErros achados;
  // Two findings come back, the name's 81 listed before the number's 16. Both are keyed to the
  // source key "5" and to a field value, and the number's finding also carries the formatted CNPJ
  // in QuemEh and in its message.
  fundo.VerificaIdentificacao(achados);
  ASSERT_EQ(achados.GetQuantidade(), 2);
  EXPECT_EQ(achados.GetErro(0).Codigo(), 81);
  EXPECT_EQ(achados.GetErro(0).Objeto(), 29);
  EXPECT_EQ(achados.GetErro(0).AQuemPertence(), QStringLiteral("5"));
  const TErro& proprio = achados.GetErro(1);
  EXPECT_EQ(proprio.Codigo(), 16);
  EXPECT_EQ(proprio.Objeto(), 28);
  EXPECT_EQ(proprio.AQuemPertence(), QStringLiteral("5"));
  EXPECT_EQ(proprio.QuemEh(), QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(proprio.GetMensagem(),
            QStringLiteral("O CNPJ do fundo ou clube de investimento não pode ser o mesmo do administrador: "
                           "11.444.777/0001-61."));

  // A process's number and name are checked elsewhere.
  TAnexoFC processo(m_tolv, TAnexoFC::kProcesso);
  // A process's identification gives no finding here, even with "12#" as the number.
  processo.GetIdentificacao().SetTipoIdentificacao(1);
  processo.GetIdentificacao().SetNiComErro(QStringLiteral("12#"));
  achados.Limpa();
  processo.VerificaIdentificacao(achados);
  EXPECT_EQ(achados.GetQuantidade(), 0);
}

}  // namespace

}  // namespace t_anexo_fc_testes
