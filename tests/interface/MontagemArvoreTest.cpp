/*
 * Checks two pieces of the tree logic: how `MontaArvore` builds the tree, and the code-to-title
 * table in `TituloDoCodigo`. Each tree case starts from a default `TPropriedadesArvore` and sets
 * its switches through a function pointer. It then builds the tree with one expansion code and
 * compares `ContornoDe`'s text outline with an expected one written through `Contorno`. In the
 * expected outlines, indentation gives the nesting and a trailing " +" marks a node expected to be
 * expanded. One more test checks that an expansion code matching no shown node expands nothing.
 * The title cases pair each code with its page title, or with nullptr where no title may come
 * back.
 */
#include <gtest/gtest.h>

#include "ContornoArvore.h"
#include "logica/MontagemArvore.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace montagem_arvore_testes {

namespace {

// One tree case. `nome` becomes the test's name suffix through the name generator at the end of
// the instantiation, so every `nome` must be unique and a valid identifier.
struct CasoMontagem {
  const char* nome;
  // Each case passes a captureless lambda, which converts to this plain function pointer; a lambda
  // that captured anything would not compile here.
  void (*ajusta)(TPropriedadesArvore&);
  // The node code to expand. Cases use 0 when no node should be marked, unless `mostraExpandido`
  // marks every node.
  int codigoExpansao;
  QStringList esperado;
};

// Has no fixture state; each case builds its tree from scratch.
class TreeBuilding : public testing::TestWithParam<CasoMontagem> {};

TEST_P(TreeBuilding, ShowsTheNodesTheSwitchesCallFor) {
  TPropriedadesArvore p;
  // The switches are set on a default-constructed value. The "Default" case shows that the
  // defaults already give the declarant's 202 and 203 nodes, which is why most cases turn
  // `mostraCompensacaoExigibilidade` off to reach the shorter `kDeclarante` outline.
  GetParam().ajusta(p);
  EXPECT_EQ(ContornoDe(MontaArvore(p, GetParam().codigoExpansao)), GetParam().esperado);
}

// The declarant's group of an open declaration whose line calls for no further section.
const QStringList kDeclarante =
    Contorno({"100 Declarante", "  101 Informações", "  205 Beneficiário",
              "    201 Rendimentos tributáveis", "  150 Rendimentos recebidos acumuladamente"});

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeBuilding,
    testing::Values(
        CasoMontagem{"Default", [](TPropriedadesArvore&) {}, 0,
                     Contorno({
                         "100 Declarante",
                         "  101 Informações",
                         "  205 Beneficiário",
                         "    201 Rendimentos tributáveis",
                         "    202 Compensação do imposto por decisão judicial",
                         "    203 Tributação com exigibilidade suspensa",
                         "  150 Rendimentos recebidos acumuladamente"})},
        CasoMontagem{"OpenDeclarationWithoutCompensation",
                     [](TPropriedadesArvore& p) { p.mostraCompensacaoExigibilidade = false; }, 0,
                     kDeclarante},
        CasoMontagem{"DeclarantExemptAndIllness",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // These two switches add the declarant's own 204 and 206 nodes, which sit
                       // after 201 in code order.
                       p.mostraRendimentosIsentos = true;
                       p.mostraMolestia = true;
                       // the other sections' switches leave the declarant's nodes alone
                       p.mostraRendimentosIsentosFC = true;
                       p.mostraMolestiaProc = true;
                     },
                     0,
                     Contorno({
                         "100 Declarante",
                         "  101 Informações",
                         "  205 Beneficiário",
                         "    201 Rendimentos tributáveis",
                         "    204 Rendimentos isentos",
                         "    206 Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço",
                         "  150 Rendimentos recebidos acumuladamente"})},
        CasoMontagem{"FundsExpanded",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // Showing the fund group with expansion code 300 marks only the 300 node;
                       // its 305 and 301 children stay unmarked.
                       p.mostraFC = true;
                     },
                     300,
                     kDeclarante + Contorno({
                         "300 Fundo ou clube de investimentos +",
                         "  305 Beneficiário",
                         "    301 Rendimentos tributáveis",
                         "    302 Compensação do imposto por decisão judicial",
                         "    303 Tributação com exigibilidade suspensa"})},
        CasoMontagem{"FundsExemptAndIllnessWithoutCompensation",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       p.mostraFC = true;
                       // The fund group has its own compensation switch. With it off, 302 and 303
                       // disappear even though the declarant's switch plays no part.
                       p.mostraCompensacaoExigibilidadeFC = false;
                       p.mostraRendimentosIsentosFC = true;
                       // The fund's illness node 306 follows `mostraMolestiaAnexo`, not the
                       // `mostraMolestiaProc` switch set in the previous case.
                       p.mostraMolestiaAnexo = true;
                     },
                     0,
                     kDeclarante + Contorno({
                         "300 Fundo ou clube de investimentos",
                         "  305 Beneficiário",
                         "    301 Rendimentos tributáveis",
                         "    304 Rendimentos Isentos",
                         "    306 Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço"})},
        CasoMontagem{"ProcessesWithoutExemptNode",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // The process group keeps 402 and 403 while the declarant's compensation
                       // switch is off. `mostraRendimentosIsentosProc` adds no 404 node, which
                       // matches 404 having no title below.
                       p.mostraProcesso = true;
                       p.mostraRendimentosIsentosProc = true;
                       p.mostraMolestiaProc = true;
                     },
                     400,
                     kDeclarante + Contorno({
                         "400 Justiça do trabalho/federal/estadual/Distrito Federal +",
                         "  405 Beneficiário",
                         "    401 Rendimentos tributáveis",
                         "    402 Compensação do imposto por decisão judicial",
                         "    403 Tributação com exigibilidade suspensa",
                         "    406 Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço",
                         "  450 Rendimentos recebidos acumuladamente"})},
        CasoMontagem{"HealthPlanRightAfterDeclarant",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // The health-plan group 800 comes right after the declarant and ahead of
                       // group 400, and code 800 marks only that group's head.
                       p.mostraPlanoSaude = true;
                       p.mostraProcesso = true;
                     },
                     800,
                     kDeclarante + Contorno({
                         "800 Plano privado de assistência à saúde - Coletivo empresarial +",
                         "  801 Titular/Dependente",
                         "400 Justiça do trabalho/federal/estadual/Distrito Federal",
                         "  405 Beneficiário",
                         "    401 Rendimentos tributáveis",
                         "    402 Compensação do imposto por decisão judicial",
                         "    403 Tributação com exigibilidade suspensa",
                         "  450 Rendimentos recebidos acumuladamente"})},
        CasoMontagem{"PaymentsAbroadExpandsOnlyTheBeneficiary",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // Code 601 marks the beneficiary node alone; its parent 600 stays unmarked,
                       // so expansion matches the exact code and does not open ancestors.
                       p.mostraRemessa = true;
                     },
                     601,
                     kDeclarante + Contorno({
                         "600 Rendimentos pagos a residentes ou domiciliados no exterior",
                         "  601 Beneficiário +"})},
        CasoMontagem{"DercWithTwoHeads",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // The DERC head and its beneficiary share the code 500, so one expansion
                       // code marks both.
                       p.mostraDERC = true;
                     },
                     500,
                     kDeclarante + Contorno({
                         "500 DERC +",
                         "  500 Beneficiário +"})},
        CasoMontagem{"ReceiptWithoutSubnodes",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // With only the group switch on, the receipt group shows no child nodes;
                       // each child needs its own switch.
                       p.mostraComprovante = true;
                     },
                     0,
                     kDeclarante + Contorno({
                         "700 Comprovante de rendimentos"})},
        CasoMontagem{"ReceiptWithSomeSubnodes",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       p.mostraComprovante = true;
                       // Each child switch adds one node in code order: exempt income gives 702,
                       // `mostraCompNaturezaRendimento` gives 705 and
                       // `mostraCompInfCompRetencoesOrgaos` gives 707.
                       p.mostraCompRendimentosIsentos = true;
                       p.mostraCompNaturezaRendimento = true;
                       p.mostraCompInfCompRetencoesOrgaos = true;
                     },
                     0,
                     kDeclarante + Contorno({
                         "700 Comprovante de rendimentos",
                         "  702 Rendimentos isentos",
                         "  705 Rendimento e imposto retido",
                         "  707 Inf. complementares - Retenções órgãos públicos e estatais"})},
        CasoMontagem{"ReceiptSubnodesWithoutTheGroup",
                     [](TPropriedadesArvore& p) {
                       p.mostraCompensacaoExigibilidade = false;
                       // Child switches add nothing while `mostraComprovante` is off, because the
                       // children have no group to hang from.
                       p.mostraCompRendimentosTributaveis = true;
                       p.mostraCompNaturezaRendimento = true;
                     },
                     0,
                     kDeclarante},
        CasoMontagem{"ExpandedOpensEverything",
                     [](TPropriedadesArvore& p) {
                       // With both compensation switches off, both beneficiaries have one income
                       // node each. `mostraExpandido` then marks every shown node, heads and
                       // leaves alike, with expansion code 0.
                       p.mostraCompensacaoExigibilidade = false;
                       p.mostraCompensacaoExigibilidadeFC = false;
                       p.mostraFC = true;
                       p.mostraExpandido = true;
                     },
                     0,
                     Contorno({
                         "100 Declarante +",
                         "  101 Informações +",
                         "  205 Beneficiário +",
                         "    201 Rendimentos tributáveis +",
                         "  150 Rendimentos recebidos acumuladamente +",
                         "300 Fundo ou clube de investimentos +",
                         "  305 Beneficiário +",
                         "    301 Rendimentos tributáveis +"})},
        CasoMontagem{"EverythingOn",
                     [](TPropriedadesArvore& p) {
                       // every switch on but mostraExpandido, in declaration order
                       p = {true, true, true, true, true, false, true, true, true, true, true, true,
                            true, true, true, true, true, true, true, true, true, true, true};
                     },
                     0,
                     Contorno({
                         "100 Declarante",
                         "  101 Informações",
                         "  205 Beneficiário",
                         "    201 Rendimentos tributáveis",
                         "    202 Compensação do imposto por decisão judicial",
                         "    203 Tributação com exigibilidade suspensa",
                         "    204 Rendimentos isentos",
                         "    206 Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço",
                         "  150 Rendimentos recebidos acumuladamente",
                         "800 Plano privado de assistência à saúde - Coletivo empresarial",
                         "  801 Titular/Dependente",
                         "300 Fundo ou clube de investimentos",
                         "  305 Beneficiário",
                         "    301 Rendimentos tributáveis",
                         "    302 Compensação do imposto por decisão judicial",
                         "    303 Tributação com exigibilidade suspensa",
                         "    304 Rendimentos Isentos",
                         "    306 Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço",
                         "400 Justiça do trabalho/federal/estadual/Distrito Federal",
                         "  405 Beneficiário",
                         "    401 Rendimentos tributáveis",
                         "    402 Compensação do imposto por decisão judicial",
                         "    403 Tributação com exigibilidade suspensa",
                         "    406 Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço",
                         "  450 Rendimentos recebidos acumuladamente",
                         "500 DERC",
                         "  500 Beneficiário",
                         "700 Comprovante de rendimentos",
                         "  701 Rendimentos tributáveis",
                         "  702 Rendimentos isentos",
                         "  703 Rendimentos sujeitos à tributação exclusiva",
                         "  704 Informações complementares",
                         "  705 Rendimento e imposto retido",
                         "  706 Informações complementares - Retenções IR de PJ para PJ",
                         "  707 Inf. complementares - Retenções órgãos públicos e estatais",
                         "600 Rendimentos pagos a residentes ou domiciliados no exterior",
                         "  601 Beneficiário"})}),
    [](const testing::TestParamInfo<CasoMontagem>& info) { return std::string(info.param.nome); });
// clang-format on

TEST(TreeBuilding, ExpansionCodeOfAHiddenGroupExpandsNothing) {
  // Default switches leave the fund group hidden, so code 300 matches no node. The loop checks
  // that no other node is marked in its place.
  for (const TNoArvore& no : MontaArvore(TPropriedadesArvore{}, 300)) EXPECT_FALSE(no.expandido);
}

// One title case. A nullptr title means `TituloDoCodigo` must return an empty optional.
struct CasoTitulo {
  int codigo;
  const char* titulo;  // nullptr: the code has no title of its own
};

// Has no fixture state; each case makes one lookup.
class CodeTableTitle : public testing::TestWithParam<CasoTitulo> {};

TEST_P(CodeTableTitle, GivesThePageTitle) {
  // The result is optional-like: `has_value` tells whether the code has a title, and dereferencing
  // gives the `QString`.
  const auto titulo = TituloDoCodigo(GetParam().codigo);
  // An ASSERT rather than an EXPECT, so a case whose title's presence is wrong stops before
  // `*titulo` is read. The code is streamed into the message so the failing case can be
  // identified.
  ASSERT_EQ(titulo.has_value(), GetParam().titulo != nullptr) << GetParam().codigo;
  if (titulo) {
    // The literals hold UTF-8 bytes for the accented letters, so they are converted with
    // `fromUtf8` before the comparison.
    EXPECT_EQ(*titulo, QString::fromUtf8(GetParam().titulo));
  }
}

// No name generator is given, so gtest names these cases by index. The cases cover group heads
// with their own titles (300, 400), beneficiaries that reuse their group's title (305, 405), and
// 450's shorter prefix. They also cover codes with no title at all: heads such as 100, 500, 700,
// subnodes such as 601, 705, 801, and unused numbers like 0, 102, 207, 250.
INSTANTIATE_TEST_SUITE_P(
    Titles, CodeTableTitle,
    testing::Values(
        CasoTitulo{150, "Beneficiário do declarante - Rendimentos recebidos acumuladamente"},
        CasoTitulo{201, "Beneficiário do declarante - Rendimentos tributáveis"},
        CasoTitulo{202, "Beneficiário do declarante - Compensação de imposto por decisão judicial"},
        CasoTitulo{203, "Beneficiário do declarante - Tributação com exigibilidade suspensa"},
        CasoTitulo{204, "Beneficiário do declarante - Rendimentos isentos"},
        CasoTitulo{205, "Beneficiário do declarante"},
        CasoTitulo{
            206,
            "Beneficiário do declarante - Pensão, aposentadoria ou reforma por moléstia grave"},
        CasoTitulo{300, "Fundo ou clube de investimentos"},
        CasoTitulo{301, "Fundo ou clube de investimentos - Rendimentos tributáveis"},
        CasoTitulo{304, "Fundo ou clube de investimentos - Rendimentos isentos"},
        CasoTitulo{305, "Fundo ou clube de investimentos"},
        CasoTitulo{
            306,
            "Fundo ou clube de investimentos - Pensão, aposentadoria ou reforma por moléstia "
            "grave"},
        CasoTitulo{400, "Justiça do trabalho/federal/estadual/Distrito Federal"},
        CasoTitulo{402,
                   "Justiça do trabalho/federal/estadual/Distrito Federal - Compensação de imposto "
                   "por decisão judicial"},
        CasoTitulo{405, "Justiça do trabalho/federal/estadual/Distrito Federal"},
        CasoTitulo{
            406,
            "Justiça do trabalho/federal/estadual/Distrito Federal - Pensão, aposentadoria ou "
            "reforma por moléstia grave"},
        CasoTitulo{450, "Justiça - Rendimentos recebidos acumuladamente"}, CasoTitulo{0, nullptr},
        CasoTitulo{100, nullptr}, CasoTitulo{101, nullptr}, CasoTitulo{102, nullptr},
        CasoTitulo{207, nullptr}, CasoTitulo{250, nullptr}, CasoTitulo{404, nullptr},
        CasoTitulo{500, nullptr}, CasoTitulo{601, nullptr}, CasoTitulo{700, nullptr},
        CasoTitulo{705, nullptr}, CasoTitulo{801, nullptr}));

}  // namespace

}  // namespace montagem_arvore_testes
