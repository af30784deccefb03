/*
 * Tests the health-plan searches: a pure filter over operator rows, and two search dialogs opened
 * over the editor that the ComEditor fixture builds. The filter returns positions into the list it
 * is given, and each parameter case states which operators must remain. The dialog tests call
 * Semeia before Abre, then Prepara before Executar. Each dialog hands its pick to a callback, and
 * the message box recorded in m_caixa shows whether an empty search was reported.
 */
#include <gtest/gtest.h>

#include <QTableWidget>

#include "PlanoSaudeEditorTeste.h"
#include "nucleo/mensagens/Mensagens.h"
#include "secoes/PesquisaPlanoSaude.h"
#include "secoes/TTitularesOperadora.h"
#include "secoes/gui/TfrmPesquisarPlanoSaude.h"
#include "secoes/gui/TfrmPesquisarPlanoSaudeTitular.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqTitularPlanoSaude.h"

// Its own scope: the test programs are built several files to a unit.
namespace pesquisa_plano_saude_testes {

namespace {

using plano_saude_teste::ComEditor;

// The operators of the fixture, as the editor lists them.
const std::vector<TLinhaOperadora> kOperadoras{
    {1, QStringLiteral("112223330001"), QStringLiteral("12345-5"), QStringLiteral("SAUDE BOA LTDA")},
    {2, QStringLiteral("112229990001"), QStringLiteral("00006-0"), QStringLiteral("Saude Plena SA")},
    {3, QStringLiteral("334445550001"), QStringLiteral("00001-1"), QStringLiteral("VIDA PLENA SA")},
};

// One filter case: nome names the generated test, the three texts go to FiltraOperadoras as CNPJ,
// registration and name in that order, and ids lists the expected operator ids in list order.
struct CasoOperadoras {
  const char* nome;
  const char* cnpj;
  const char* registro;
  const char* empresa;
  std::vector<int> ids;
};

class OperatorSearch : public testing::TestWithParam<CasoOperadoras> {};

TEST_P(OperatorSearch, ListsTheOperatorsWhoseColumnsBeginWithTheCriteria) {
  const CasoOperadoras& c = GetParam();
  std::vector<int> ids;
  // FiltraOperadoras yields indexes into kOperadoras, which are turned back into ids so that the
  // expectations read as ids.
  for (int i : PesquisaPlanoSaude::FiltraOperadoras(
           kOperadoras, {QString::fromLatin1(c.cnpj), QString::fromLatin1(c.registro), QString::fromUtf8(c.empresa)}))
    ids.push_back(kOperadoras[size_t(i)].id);
  EXPECT_EQ(ids, c.ids);
}

// Going by the expectations, empty criteria keep every operator, and each column matches only from
// its start. The name is compared case by case: "saude" finds nothing, and "PLENA" in the middle
// of a name finds nothing. A registration matches with or without its hyphen, so "123455" finds
// "12345-5". Criteria combine, so "All" keeps operator 2 alone.
INSTANTIATE_TEST_SUITE_P(
    Criteria, OperatorSearch,
    testing::Values(CasoOperadoras{"NoCriteria", "", "", "", {1, 2, 3}}, CasoOperadoras{"CnpjRoot", "112", "", "", {1, 2}},
                    CasoOperadoras{"CnpjBase", "112223330001", "", "", {1}},
                    // A complete CNPJ finds its operator as its base does.
                    CasoOperadoras{"WholeCnpj", "11222333000181", "", "", {1}},
                    CasoOperadoras{"WholeCnpjOfAnother", "11222333000262", "", "", {}},
                    CasoOperadoras{"CnpjWithWrongDigits", "11222333000182", "", "", {}},
                    CasoOperadoras{"PartialRegistration", "", "12345", "", {1}},
                    CasoOperadoras{"WholeRegistration", "", "123455", "", {1}},
                    CasoOperadoras{"WholeRegistrationWrong", "", "123456", "", {}},
                    CasoOperadoras{"RegistrationZeros", "", "0000", "", {2, 3}},
                    CasoOperadoras{"NameUpperCase", "", "", "SAUDE", {1}},
                    CasoOperadoras{"NameWithoutUpperCase", "", "", "saude", {}},
                    CasoOperadoras{"NameInTheMiddle", "", "", "PLENA", {}},
                    CasoOperadoras{"All", "112", "00006", "Saude", {2}},
                    CasoOperadoras{"AllWithoutCommon", "112", "00001", "", {}}),
    [](const auto& info) { return std::string(info.param.nome); });

class SearchDialogs : public ComEditor {};

TEST_F(SearchDialogs, TheOperatorSearchListsNothingBeforeTheFirstSearchAndGoesToThePick) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  TfrmPesquisarPlanoSaude d(&p);
  std::vector<QStringList> idas;
  // The callback records every request and also forwards it to the editor, so the test can check
  // the arguments and the operator the editor lands on.
  d.Prepara(p.Operadoras(), [&](const QString& chave, const QString& tela, const QString& campo) {
    idas.push_back({chave, tela, campo});
    p.Posicionar(chave, tela, campo);
  });
  d.show();
  EXPECT_EQ(d.Grade().rowCount(), 0);
  EXPECT_FALSE(d.PodePosicionar());
  // Changing the last character to a different digit breaks the check digit, so the search below
  // finds nothing. A 9 becomes an 8, and anything else becomes a 9.
  QString errado = plano_saude_teste::Cnpj("334445550001");
  errado[13] = errado[13] == u'9' ? u'8' : u'9';
  d.isfCNPJ->setText(errado);
  d.Executar();
  // The empty search shows exactly one "Aviso" box and still leaves nothing to pick.
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kNenhumRegistro, {}));
  EXPECT_EQ(m_caixa.ultima().titulo, "Aviso");
  EXPECT_FALSE(d.PodePosicionar());
  // With the correct digits, the stored operator m_op2 is found, and its grid row shows the
  // formatted CNPJ and the registration.
  d.isfCNPJ->setText(plano_saude_teste::Cnpj("334445550001"));
  d.Executar();
  ASSERT_EQ(d.Grade().rowCount(), 1);
  EXPECT_EQ(d.Grade().item(0, 0)->text(), TNiContribuinte::FormataNi(plano_saude_teste::Cnpj("334445550001")));
  EXPECT_EQ(d.Grade().item(0, 1)->text(), "00006-0");
  EXPECT_TRUE(d.PodePosicionar());
  d.Posicionar();
  ASSERT_EQ(idas.size(), 1u);
  EXPECT_EQ(idas[0], (QStringList{QString::number(m_op2), "54", "cnpj"}));
  EXPECT_EQ(p.Operadora().GetId(), m_op2);
  // Limpar puts the dialog back to its starting state: no rows and no pick.
  d.Limpar();
  EXPECT_EQ(d.Grade().rowCount(), 0);
  EXPECT_FALSE(d.PodePosicionar());
}

// achados is the expected number of rows. Zero also means that a warning box is expected.
struct CasoTitulares {
  const char* nome;
  const char* cpf;
  const char* titular;
  int achados;
};

class HolderSearch : public ComEditor, public testing::WithParamInterface<CasoTitulares> {};

TEST_P(HolderSearch, ListsTheHoldersOfTheOperatorOnThePage) {
  const CasoTitulares& c = GetParam();
  Semeia();
  // A holder of the other operator never shows.
  Roda(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(%1, '1', '529982247', 5, 'ANA SOUZA')").arg(m_op2));
  TfrmPlanoSaude& p = Abre();
  // The editor opens on m_op1, and that id is passed to Prepara, so only its holders are searched.
  ASSERT_EQ(p.Operadora().GetId(), m_op1);
  TfrmPesquisarPlanoSaudeTitular d(&p);
  QString escolhido;
  ASSERT_TRUE(d.Prepara(p.Titulares(), m_op1, [&](const QString& chave, const QString&, const QString&) { escolhido = chave; }));
  d.show();
  d.isfCPF->setText(QString::fromLatin1(c.cpf));
  d.isfNome->setText(QString::fromUtf8(c.titular));
  d.Executar();
  EXPECT_EQ(d.Grade().rowCount(), c.achados);
  EXPECT_EQ(d.PodePosicionar(), c.achados > 0);
  // A message box appears only when the search finds nothing.
  EXPECT_EQ(m_caixa.chamadas().size(), c.achados > 0 ? 0u : 1u);
  if (c.achados > 0) {
    d.Posicionar();
    EXPECT_FALSE(escolhido.isEmpty());
  }
}

// With no criteria, two holders of m_op1 are found. Names match from their start and case by case,
// so "bruno" finds none. "CpfOfOneNameOfAnother" shows that the CPF and the name must both hold
// for the same holder.
INSTANTIATE_TEST_SUITE_P(Criteria, HolderSearch,
                         testing::Values(CasoTitulares{"NoCriteria", "", "", 2}, CasoTitulares{"CpfRoot", "529", "", 1},
                                         CasoTitulares{"WholeCpf", "52998224725", "", 1},
                                         CasoTitulares{"CpfWithWrongDigits", "52998224700", "", 0},
                                         CasoTitulares{"Name", "", "BRUNO", 1}, CasoTitulares{"NameLowerCase", "", "bruno", 0},
                                         CasoTitulares{"CpfAndName", "111", "BRUNO L", 1},
                                         CasoTitulares{"CpfOfOneNameOfAnother", "529", "BRUNO", 0}),
                         [](const auto& info) { return std::string(info.param.nome); });

// An operator id of 0 makes Prepara return false, and Pesquisa then never shows the dialog. The
// empty callback is never reached.
TEST_F(SearchDialogs, TheHolderSearchIsNotShownForAnOperatorNotStored) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  TfrmPesquisarPlanoSaudeTitular d(&p);
  EXPECT_FALSE(d.Prepara(p.Titulares(), 0, {}));
  d.Pesquisa(p.Titulares(), 0, {});
  EXPECT_FALSE(d.isVisible());
}

}  // namespace

}  // namespace pesquisa_plano_saude_testes
