/*
 * Tests the dependants grid of the health-plan editor. The parameterised case seeds the fixture,
 * binds a holder with a known CPF to a model that has its DAOs, year and relations, appends one
 * row and writes a single cell. It then checks the error code raised, the text the cell shows and
 * whether a warning box appeared. The Escape case drives the real widget and checks that giving up
 * a pending row asks first, and that only a yes removes it without storing anything.
 */
#include <gtest/gtest.h>

#include "PlanoSaudeEditorTeste.h"
#include "nucleo/mensagens/Erros.h"
#include "secoes/gui/TModeloDependentes.h"
#include "secoes/TzuqDependentePlanoSaudeDAO.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqPlanoSaudeDAO.h"
#include "secoes/TzuqRelacaoDependenciaDAO.h"
#include "secoes/TzuqTitularPlanoSaude.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_modelo_dependentes_testes {

namespace {

// One cell case: nome also becomes the test's name through the INSTANTIATE lambda, and coluna is
// one of TModeloDependentes' column constants.
struct CasoCelula {
  const char* nome;
  int coluna;
  const char* texto;
  int codigo;          // 0: taken
  const char* mostra;  // the cell's text once taken
  bool aviso;          // a warning was shown
};

// A holder of the fixture with one dependant; the cell typed is in a new row.
class DependantCell : public plano_saude_teste::ComEditor, public testing::WithParamInterface<CasoCelula> {};

// Grava either stores the text or throws TErro; the case compares the code, with 0 when nothing
// was thrown.
TEST_P(DependantCell, ChecksTheTextAsTheGridStoresIt) {
  const CasoCelula& c = GetParam();
  Semeia();
  TzuqPlanoSaude operadora(m_tolv);
  operadora.SetId(m_op1);
  TzuqTitularPlanoSaude titular(operadora);
  titular.SetId(m_ana);
  // The holder's CPF is set here so the CpfOfTheHolder case, which types the same number, is
  // refused with 252.
  titular.GetContribuinte().SetNi(QStringLiteral("52998224725"));
  TzuqDependentePlanoSaudeDAO dao;
  TzuqPlanoSaudeDAO daoOperadora;
  TModeloDependentes modelo;
  modelo.DefineArmazenamento(&dao, &daoOperadora);
  modelo.DefineDeclaracao(QStringLiteral("2013"), false, {});
  modelo.DefineRelacoes(TzuqRelacaoDependenciaDAO().ConsultaTodas());
  modelo.Carrega(&titular);
  // The loaded holder lists two dependants, so the row Acrescenta adds has index 2, and LinhaGrade
  // turns that index into the grid row written below.
  ASSERT_EQ(modelo.Quantidade(), 2);
  ASSERT_TRUE(modelo.Acrescenta());
  const int lin = TModeloDependentes::LinhaGrade(2);
  int codigo = 0;
  try {
    modelo.Grava(c.coluna, lin, QString::fromUtf8(c.texto));
  } catch (const TErro& e) {
    codigo = e.Codigo();
  }
  EXPECT_EQ(codigo, c.codigo);
  // A refused text leaves the new row's cell empty.
  if (codigo == 0) EXPECT_EQ(modelo.GetTextoCelula(c.coluna, lin), QString::fromUtf8(c.mostra));
  else EXPECT_EQ(modelo.GetTextoCelula(c.coluna, lin), "");
  // Exactly one message box for the warning cases and none for the others, including refusals,
  // whose error is raised rather than shown.
  EXPECT_EQ(m_caixa.chamadas().size(), c.aviso ? 1u : 0u);
  // The warning names no date: its text has no place for one.
  if (c.aviso && !m_caixa.chamadas().empty()) {
    EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Verifique dia, mês e ano da data de nascimento."));
    EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Aviso"));
  }
}

// The date cases trace the two-digit year: "150310" becomes 15/03/2010 but "150311" becomes
// 15/03/1911. "29022013" is kept as typed, with a warning, and "31121900" is accepted while 1850
// is refused with 250. The amount "1234,567" shows as "1.234,56", with the third decimal cut
// rather than rounded.
INSTANTIATE_TEST_SUITE_P(
    Cells, DependantCell,
    testing::Values(CasoCelula{"ValidCpf", TModeloDependentes::ColCpf, "11144477735", 0, "111.444.777-35", false},
                    CasoCelula{"InvalidCpf", TModeloDependentes::ColCpf, "11144477700", 35, "", false},
                    CasoCelula{"CpfOfTheHolder", TModeloDependentes::ColCpf, "52998224725", 252, "", false},
                    CasoCelula{"CpfOfAnotherDependant", TModeloDependentes::ColCpf, "12345678909", 258, "", false},
                    CasoCelula{"NameWithSymbol", TModeloDependentes::ColNome, "JO#O", 82, "", false},
                    CasoCelula{"DateTwoDigits", TModeloDependentes::ColDtNascimento, "150310", 0, "15/03/2010", false},
                    CasoCelula{"DateTwoDigitsOfTheLastCentury", TModeloDependentes::ColDtNascimento, "150311", 0, "15/03/1911", false},
                    CasoCelula{"TwentyNinthOfATwoDigitYear", TModeloDependentes::ColDtNascimento, "290210", 0, "29/02/2010", true},
                    CasoCelula{"DateFourDigits", TModeloDependentes::ColDtNascimento, "01011990", 0, "01/01/1990", false},
                    CasoCelula{"DateThatDoesNotExist", TModeloDependentes::ColDtNascimento, "31042000", 251, "", false},
                    CasoCelula{"OldYear", TModeloDependentes::ColDtNascimento, "01011850", 250, "", false},
                    CasoCelula{"YearBefore1901", TModeloDependentes::ColDtNascimento, "31121900", 0, "31/12/1900", false},
                    CasoCelula{"LeapDayThatIsNot", TModeloDependentes::ColDtNascimento, "29022013", 0, "29/02/2013", true},
                    CasoCelula{"Relation", TModeloDependentes::ColRelacao, "04", 0, "04 - Filho(a)", false},
                    CasoCelula{"UnknownRelation", TModeloDependentes::ColRelacao, "01", 257, "", false},
                    CasoCelula{"Amount", TModeloDependentes::ColValor, "1234,567", 0, "1.234,56", false}),
    [](const auto& info) { return std::string(info.param.nome); });

// Clicking include adds a pending third row. Escape answered "no" keeps it; Escape answered "yes"
// drops it, clears Pendente to -1 and leaves the table at two rows, so nothing was stored.
TEST_F(DependantCell, EscapeAsksBeforeGivingUpTheRowBeingTyped) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  p.Posicionar(QString::number(m_ana), QStringLiteral("55"), QStringLiteral("cpf"));
  Clica(W("btnIncluiDependente"));
  TGradeDependentes& g = p.Grade();
  ASSERT_EQ(g.Dependentes().Quantidade(), 3);
  m_caixa.responde(ResultadoMensagem::Nao);
  QTest::keyClick(&g, Qt::Key_Escape);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, "Deseja cancelar as alterações?");
  EXPECT_EQ(m_caixa.ultima().titulo, "Cancelar");
  EXPECT_EQ(g.Dependentes().Quantidade(), 3);
  m_caixa.responde(ResultadoMensagem::Sim);
  QTest::keyClick(&g, Qt::Key_Escape);
  EXPECT_EQ(g.Dependentes().Quantidade(), 2);
  EXPECT_EQ(g.Dependentes().Pendente(), -1);
  EXPECT_EQ(Conta("TB_PS_DEPENDENTE"), 2);
}

}  // namespace

}  // namespace t_modelo_dependentes_testes
