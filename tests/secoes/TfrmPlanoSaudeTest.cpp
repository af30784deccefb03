/*
 * Drives the TfrmPlanoSaude page through the ComEditor fixture by typing into its edits, moving
 * focus, clicking its buttons and going to records with Posicionar. It then checks the counters,
 * focus, enabled buttons, calls to the m_caixa message box, m_invalida and the rows stored in the
 * database. Semeia seeds two operators: m_op1 has the holders m_ana (with two dependants) and
 * m_bruno, while m_op2 has no holders. Many tests depend on the order of steps, because leaving a
 * panel stores its record and a refusal keeps the focus where it is. One test loads 600 holders
 * into TTitularesOperadora, and a parameterized test walks the Tab order.
 */
#include <gtest/gtest.h>

#include "PercursoTabulacao.h"
#include "PlanoSaudeEditorTeste.h"
#include "controles/TTolvCustomInplaceEdit.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/TTitularesOperadora.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqTitularPlanoSaude.h"

// Its own scope: the test programs are built several files to a unit.
namespace tfrm_plano_saude_testes {

namespace {

using plano_saude_teste::ComEditor;
using plano_saude_teste::Cnpj;
using plano_saude_teste::Cpf;

class HealthPlanEditor : public ComEditor {
 protected:
  // Types a cell of the current row and moves to the next cell.
  void Celula(TGradeDependentes& grade, int coluna, const QString& texto) {
    // VaiPara moves to the column first, so the keys land in that cell whichever cell the last
    // Return left current; Espera follows before the next cell is typed.
    grade.VaiPara(grade.LinhaAtual(), coluna);
    QTest::keyClicks(&grade, texto);
    QTest::keyClick(grade.Editor(), Qt::Key_Return);
    Espera();
  }
};

// Typing alone stores nothing, as the count of 0 shows; moving the focus to the holder's CPF
// leaves the operator panel and stores it.
TEST_F(HealthPlanEditor, AnOperatorTypedIsStoredWhenTheFocusLeavesItsPanel) {
  Abre();
  EXPECT_EQ(Contador("lblContadorOperadora"), "1/1");
  Digita(E("edtCNPJOperadora"), QStringLiteral("11222333000181"));
  Digita(E("edtRegistroANS"), QStringLiteral("123455"));
  Digita(E("edtNomeOperadora"), QStringLiteral("SAUDE BOA LTDA"));
  EXPECT_EQ(Conta("TB_PS_OPERADORA"), 0);
  Foca(E("edtCPFTitular"));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // The CNPJ is stored as its first 12 digits, without check digits, and the registration as the 6
  // digits typed, though the edit shows it as "12345-5".
  EXPECT_EQ(Le(QStringLiteral("SELECT TPO_NR_PF_PJ || '|' || TPO_REGISTRO_ANS FROM TB_PS_OPERADORA")), "112223330001|123455");
  EXPECT_GT(m_pagina->Operadora().GetId(), 0);
  EXPECT_EQ(E("edtRegistroANS")->text(), "12345-5");
  EXPECT_EQ(Contador("lblContadorOperadora"), "1/1");
  EXPECT_EQ(Focado(), E("edtCPFTitular"));
  // Leaving again without a change stores the same row.
  Foca(E("edtNomeOperadora"));
  Foca(m_fora);
  EXPECT_EQ(Conta("TB_PS_OPERADORA"), 1);
}

// Each case lists what is typed (empty fields are skipped), the expected message code and argument
// for TErro::FormataMensagem, and the object name of the edit that must keep the focus.
struct CasoOperadora {
  const char* nome;
  const char* cnpj;
  const char* registro;
  const char* empresa;
  int codigo;
  const char* argumento;
  const char* foco;
  // The page refused it (a value that the bound edit refuses is the edit's own to report).
  bool pagina;
};

class RefusedOperator : public HealthPlanEditor, public testing::WithParamInterface<CasoOperadora> {};

// The refusal is shown once, the field at fault keeps the focus, nothing is stored and the
// main window learns that an entry is invalid.
TEST_P(RefusedOperator, ShowsItsMessageOnceAndKeepsTheFocus) {
  const CasoOperadora& c = GetParam();
  Abre();
  if (*c.cnpj) Digita(E("edtCNPJOperadora"), QString::fromLatin1(c.cnpj));
  if (*c.empresa) Digita(E("edtNomeOperadora"), QString::fromLatin1(c.empresa));
  if (*c.registro) Digita(E("edtRegistroANS"), QString::fromLatin1(c.registro));
  // Leaving for m_fora is the exit that triggers the checks; the fields are typed in the order
  // CNPJ, name, registration.
  Foca(m_fora);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, TErro::FormataMensagem(c.codigo, QString::fromLatin1(c.argumento)));
  EXPECT_EQ(Focado(), E(c.foco));
  EXPECT_EQ(Conta("TB_PS_OPERADORA"), 0);
  EXPECT_EQ(m_invalida, c.pagina);
  // TErroEdit::RetiraErro has to yield the case's code as well.
  EXPECT_EQ(TErroEdit::RetiraErro(), c.codigo);
  // Left alone, nothing more is said.
  Espera();
  EXPECT_EQ(m_caixa.chamadas().size(), 1u);
}

// Only WrongRegistration expects pagina false: there the registration edit reports the value
// itself, so the page does not flag the entry.
INSTANTIATE_TEST_SUITE_P(
    Exits, RefusedOperator,
    testing::Values(CasoOperadora{"NameOnly", "", "", "SAUDE BOA", 39, "", "edtCNPJOperadora", true},
                    CasoOperadora{"WithoutRegistration", "11222333000181", "", "SAUDE BOA", 245, "", "edtRegistroANS", true},
                    CasoOperadora{"WithoutName", "11222333000181", "123455", "", 244, "", "edtNomeOperadora", true},
                    CasoOperadora{"WrongRegistration", "11222333000181", "123456", "SAUDE BOA", 253, "123456",
                                  "edtRegistroANS", false}),
    [](const auto& info) { return std::string(info.param.nome); });

// With no registration typed, undo clears the typed fields without asking and without storing, and
// returns the focus to the CNPJ.
TEST_F(HealthPlanEditor, UndoWithTheRegistryStillEmptyNeitherAsksNorStores) {
  Abre();
  Digita(E("edtCNPJOperadora"), QStringLiteral("11222333000181"));
  Digita(E("edtNomeOperadora"), QStringLiteral("SAUDE BOA LTDA"));
  Clica(W("btnDesfazOperadora"));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(Conta("TB_PS_OPERADORA"), 0);
  EXPECT_EQ(E("edtCNPJOperadora")->text(), "");
  EXPECT_EQ(Focado(), E("edtCNPJOperadora"));
}

// Seeded with two operators, the included one is the third (3/3); typing m_op2's CNPJ and leaving
// moves the page to that operator instead of creating a new one, and the focus skips to the
// registration.
TEST_F(HealthPlanEditor, ACnpjOfAnotherOperatorMovesThePageToIt) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  Clica(W("btnIncluiOperadora"));
  EXPECT_EQ(Contador("lblContadorOperadora"), "3/3");
  // The first 12 digits, "334445550001", followed by the check digits CalculaDVCnpj computes for
  // them.
  Digita(E("edtCNPJOperadora"), QStringLiteral("33444555000191").left(12) + TCnpj::CalculaDVCnpj("334445550001"));
  Foca(E("edtNomeOperadora"));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(p.Operadora().GetId(), m_op2);
  EXPECT_EQ(E("edtNomeOperadora")->text(), "VIDA PLENA SA");
  EXPECT_EQ(Focado(), E("edtRegistroANS"));
}

TEST_F(HealthPlanEditor, CountersAndButtonsFollowTheMoves) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  // The list ends reversed, on its last row: the first operator stored.
  EXPECT_EQ(p.Operadora().GetId(), m_op1);
  EXPECT_EQ(Contador("lblContadorOperadora"), "2/2");
  EXPECT_FALSE(W("btnProximoOperadoraAtivo")->isEnabled());
  EXPECT_TRUE(W("btnAnteriorOperadoraAtivo")->isEnabled());
  // The holders: the shown holder is new until one is chosen.
  EXPECT_EQ(Contador("lblContadorTitular"), "3/3");
  EXPECT_FALSE(W("btnUltimoTitularAtivo")->isEnabled());
  // The new holder at 3/3 is left for m_bruno, and the counter shrinks to 2/2 once no new holder
  // is pending.
  Clica(W("btnAnteriorTitularAtivo"));
  EXPECT_EQ(Contador("lblContadorTitular"), "2/2");
  EXPECT_EQ(p.Titular().GetId(), m_bruno);  // the smallest CPF comes last
  EXPECT_EQ(Contador("lblContadorDependente"), "1/1");
  EXPECT_FALSE(W("btnExcluiDependenteAtivo")->isEnabled());
  // edtTotalPago sums the holder's amount and the dependants' amounts, as 800 plus 200,50 giving
  // 1.000,50 below shows.
  EXPECT_EQ(W<QLineEdit>("edtTotalPago")->text(), "2.000,00");
  Clica(W("btnAnteriorTitularAtivo"));
  EXPECT_EQ(p.Titular().GetId(), m_ana);
  EXPECT_EQ(Contador("lblContadorTitular"), "1/2");
  EXPECT_FALSE(W("btnPrimeiroTitularAtivo")->isEnabled());
  EXPECT_EQ(Contador("lblContadorDependente"), "1/2");
  EXPECT_EQ(W<QLineEdit>("edtTotalPago")->text(), "1.450,25");
  Clica(W("btnAnteriorOperadoraAtivo"));
  EXPECT_EQ(p.Operadora().GetId(), m_op2);
  EXPECT_EQ(Contador("lblContadorOperadora"), "1/2");
  EXPECT_EQ(Contador("lblContadorTitular"), "1/1");
  // The operator has no holders, so there is nothing to search.
  EXPECT_FALSE(W("btnPesquisaTitular")->isEnabled());
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(HealthPlanEditor, AHolderAndItsDependantsAreTypedAndStored) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  Clica(W("btnPrimeiroOperadoraAtivo"));  // the operator without holders
  ASSERT_EQ(p.Operadora().GetId(), m_op2);
  // Entering the dependants before a holder is stored goes back to the holder's CPF.
  Foca(&p.Grade());
  EXPECT_EQ(Focado(), E("edtCPFTitular"));
  Digita(E("edtCPFTitular"), Cpf("987654321"));
  Digita(E("edtNomeTitular"), QStringLiteral("ELISA MOURA"));
  Digita(E("edtTitularValor"), QStringLiteral("800"));
  // Dependants cannot be included until the holder is stored; the second focus on the grid stores
  // the holder.
  EXPECT_FALSE(W("btnIncluiDependente")->isEnabled());
  Foca(&p.Grade());
  EXPECT_EQ(Focado(), &p.Grade());
  Clica(W("btnIncluiDependente"));
  ASSERT_GT(p.Titular().GetId(), 0);
  EXPECT_EQ(Contador("lblContadorTitular"), "1/1");
  EXPECT_EQ(Contador("lblContadorDependente"), "1/1");
  TGradeDependentes& g = p.Grade();
  EXPECT_EQ(g.Dependentes().Quantidade(), 1);
  EXPECT_TRUE(g.Dependentes().Inserindo());
  EXPECT_EQ(m_no, 801);
  Celula(g, TModeloDependentes::ColCpf, Cpf("123456789"));
  Celula(g, TModeloDependentes::ColNome, QStringLiteral("FABIO MOURA"));
  // "150310" is read as day, month and two-digit year: it is stored as 20100315 and shown as
  // "15/03/2010".
  Celula(g, TModeloDependentes::ColDtNascimento, QStringLiteral("150310"));
  Celula(g, TModeloDependentes::ColRelacao, QStringLiteral("04"));
  // The decimal comma is accepted; the amount is stored as 200.5000, and the total becomes 800
  // plus 200,50.
  Celula(g, TModeloDependentes::ColValor, QStringLiteral("200,5"));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // Leaving the panel stores the row.
  Foca(E("edtCNPJOperadora"));
  EXPECT_EQ(Le(QStringLiteral("SELECT TPD_NR_PF_PJ || '|' || TPD_DT_NASC || '|' || TPD_TPRD_CD || '|' || TPD_VL_PAGO "
                              "FROM TB_PS_DEPENDENTE WHERE TPD_TPT_ID = ") +
               QString::number(p.Titular().GetId())),
            "123456789|20100315|04|200.5000");
  ASSERT_EQ(g.Dependentes().Quantidade(), 1);
  EXPECT_GT(g.Dependentes().Linha(0).id, 0);
  EXPECT_EQ(g.Dependentes().Linha(0).relacao, "04 - Filho(a)");
  EXPECT_EQ(g.Dependentes().Linha(0).dtNascimento, "15/03/2010");
  EXPECT_EQ(W<QLineEdit>("edtTotalPago")->text(), "1.000,50");
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(HealthPlanEditor, ARefusedDependantCellKeepsTheFocusAndAnEmptyAmountIsNotStored) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  ASSERT_TRUE((p.Posicionar(QString::number(m_ana), QStringLiteral("55"), QStringLiteral("cpf")), true));
  ASSERT_EQ(p.Titular().GetId(), m_ana);
  Clica(W("btnIncluiDependente"));
  TGradeDependentes& g = p.Grade();
  // The holder's own CPF.
  g.VaiPara(g.LinhaAtual(), TModeloDependentes::ColCpf);
  // Ana's own CPF typed as a dependant's is refused with the number formatted; the editor keeps
  // the focus on the CPF column and m_invalida is set.
  QTest::keyClicks(&g, QStringLiteral("52998224725"));
  QTest::keyClick(g.Editor(), Qt::Key_Return);
  Espera();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto,
            TErro::FormataMensagem(Mensagens::kCpfDependenteIgualTitular, QStringLiteral("529.982.247-25")));
  EXPECT_EQ(Focado(), g.Editor());
  EXPECT_EQ(g.Col(), TModeloDependentes::ColCpf);
  EXPECT_TRUE(m_invalida);
  // Given up with Esc, a name without amount is refused when the panel is left.
  QTest::keyClick(g.Editor(), Qt::Key_Escape);
  Celula(g, TModeloDependentes::ColNome, QStringLiteral("GABI SOUZA"));
  // Earlier calls are cleared so that exactly one new message is counted.
  m_caixa.limpa();
  Foca(m_fora);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  // The name without an amount is refused on leaving, and the grid moves to the amount column.
  EXPECT_EQ(m_caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kValorDependenteZero, QStringLiteral("GABI SOUZA")));
  EXPECT_EQ(g.Col(), TModeloDependentes::ColValor);
  EXPECT_TRUE(g.isAncestorOf(Focado()) || Focado() == &g);
  // Only Ana's two seeded dependants remain stored; the refused row is not stored.
  EXPECT_EQ(Conta("TB_PS_DEPENDENTE"), 2);
}

// Setting Ana's CPF to one that a dependant already uses is refused as soon as the edit is left,
// and the focus stays in the CPF edit.
TEST_F(HealthPlanEditor, AHolderWhoseCpfIsADependantsIsRefused) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  p.Posicionar(QString::number(m_ana), QStringLiteral("55"), QStringLiteral("cpf"));
  E("edtCPFTitular")->selectAll();
  QTest::keyClicks(E("edtCPFTitular"), QStringLiteral("12345678909"));
  Foca(E("edtNomeTitular"));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto,
            TErro::FormataMensagem(Mensagens::kCpfTitularIgualDependente, QStringLiteral("123.456.789-09")));
  EXPECT_EQ(Focado(), E("edtCPFTitular"));
}

// Stored rows whose number or name breaks a rule are findings of the verification: the page
// shows them as stored.
TEST_F(HealthPlanEditor, StoredRowsBreakingRulesStillLoad) {
  Semeia();
  // The updates write a name with symbols into BENEFICIARIOS, nine zeros as Ana's CPF, and "#" as
  // the name of any dependant without a number; loading must neither refuse these rows nor show a
  // message.
  Roda(QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'J@O 2' WHERE NR_PF_PJ = '111444777';\n"
                       "UPDATE TB_PS_TITULAR SET TPT_NR_PF_PJ = '000000000' WHERE TPT_ID = %1;\n"
                       "UPDATE TB_PS_DEPENDENTE SET TPD_NOME = '#' WHERE TPD_NR_PF_PJ IS NULL")
           .arg(m_ana));
  TfrmPlanoSaude& p = Abre();
  p.Posicionar(QString::number(m_ana), QStringLiteral("55"), QStringLiteral("cpf"));
  EXPECT_EQ(p.Titular().GetId(), m_ana);
  // The nine stored zeros come back as eleven digits, check digits included.
  EXPECT_EQ(p.Titular().GetContribuinte().GetNiDigitos(), "00000000000");
  EXPECT_EQ(p.Grade().Dependentes().Quantidade(), 2);
  p.Posicionar(QString::number(m_bruno), QStringLiteral("55"), QStringLiteral("nome"));
  EXPECT_EQ(p.Titular().GetId(), m_bruno);
  EXPECT_EQ(E("edtNomeTitular")->text(), "J@O 2");
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(HealthPlanEditor, AGoToStoresWhatThePanelHoldsOrStaysWhenItIsRefused) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  Clica(W("btnIncluiOperadora"));
  Digita(E("edtCNPJOperadora"), Cnpj("556667770001"));
  Digita(E("edtRegistroANS"), QStringLiteral("000060"));
  Digita(E("edtNomeOperadora"), QStringLiteral("NOVA SAUDE"));
  // Still in the name edit: its text is not in the record yet.
  p.Posicionar(QString::number(m_op2), QStringLiteral("54"), QStringLiteral("nome"));
  EXPECT_EQ(Conta("TB_PS_OPERADORA"), 3);
  EXPECT_EQ(p.Operadora().GetId(), m_op2);
  EXPECT_EQ(Focado(), E("edtNomeOperadora"));

  Clica(W("btnIncluiOperadora"));
  Digita(E("edtCNPJOperadora"), Cnpj("667778880001"));
  Digita(E("edtNomeOperadora"), QStringLiteral("SEM REGISTRO"));
  m_caixa.limpa();
  // Without a registration the move is refused with kRegistroAnsAusente, and the page stays on the
  // unstored operator (id 0) with its typed name.
  p.Posicionar(QString::number(m_op1), QStringLiteral("54"), QStringLiteral("cnpj"));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kRegistroAnsAusente, {}));
  EXPECT_EQ(p.Operadora().GetId(), 0);
  EXPECT_EQ(E("edtNomeOperadora")->text(), "SEM REGISTRO");
  EXPECT_EQ(Conta("TB_PS_OPERADORA"), 3);
}

TEST_F(HealthPlanEditor, GoingToADependantLeavesTheGridOnItsColumn) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  // Going to a dependant with a column name selects the operator, the holder, the dependant's row
  // and the matching grid column.
  p.Posicionar(QString::number(m_carla), QStringLiteral("56"), QStringLiteral("relacao_dependencia"));
  EXPECT_EQ(p.Operadora().GetId(), m_op1);
  EXPECT_EQ(p.Titular().GetId(), m_ana);
  TGradeDependentes& g = p.Grade();
  ASSERT_GE(g.LinhaAtual(), 0);
  EXPECT_EQ(g.Dependentes().Linha(g.LinhaAtual()).id, m_carla);
  EXPECT_EQ(g.Col(), TModeloDependentes::ColRelacao);
}

TEST_F(HealthPlanEditor, DeletingTheOnlyOperatorLeavesAnEmptyPage) {
  Roda(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', '112223330001', '123455', 'SAUDE BOA LTDA')"));
  TfrmPlanoSaude& p = Abre();
  ASSERT_GT(p.Operadora().GetId(), 0);
  // The confirmation is answered Sim beforehand; once the only operator is deleted, the page shows
  // a new, empty one at 1/1.
  m_caixa.responde(ResultadoMensagem::Sim);
  Clica(W("btnExcluiOperadora"));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto,
            TErro::FormataMensagem(Mensagens::kConfirmaExclusaoOperadora, QStringLiteral(" (CNPJ 11.222.333/0001-81)")));
  EXPECT_EQ(Conta("TB_PS_OPERADORA"), 0);
  EXPECT_EQ(Contador("lblContadorOperadora"), "1/1");
  EXPECT_EQ(E("edtCNPJOperadora")->text(), "");
}

// The holders are read a window at a time, in the editor's order (the largest CPF first).
TEST_F(HealthPlanEditor, TheHoldersListReadsWindowsInOrder) {
  Roda(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', '112223330001', '123455', 'SAUDE BOA LTDA')"));
  const int op = Le(QStringLiteral("SELECT TPO_ID FROM TB_PS_OPERADORA")).toInt();
  {
    // A separate connection to the data file, whose inserts are committed before the list reads
    // them.
    bd::Conexao conexao(m_pasta.dados() + u'/' + kBanco);
    conexao.conecta();
    bd::Transacao t(conexao);
    bd::Consulta inclui(t, QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(:OP, '1', :NR, :VL, :NM)"));
    // The CPFs are 300000000 + 7*i and each amount is i reais, given in ten-thousandths.
    for (int i = 0; i < 600; ++i) {
      inclui.param(QStringLiteral("OP"), op);
      inclui.param(QStringLiteral("NR"), QString::number(300000000 + 7 * i));
      inclui.param(QStringLiteral("VL"), bd::DezMilesimos{int64_t(i) * 10000});
      inclui.param(QStringLiteral("NM"), QStringLiteral("TITULAR %1").arg(i));
      inclui.executa();
    }
    t.commit();
  }
  TTitularesOperadora lista;
  lista.Carrega(op);
  ASSERT_EQ(lista.Quantidade(), 600);
  EXPECT_EQ(lista.Linha(599).nome, "TITULAR 0");
  // The largest CPF comes first, so index k holds holder 599-k.
  EXPECT_EQ(lista.Linha(0).nome, "TITULAR 599");
  EXPECT_EQ(lista.Linha(300).nome, "TITULAR 299");
  // Index 300 is holder 299: 300000000 + 7*299 = 300002093, with an amount of 299 reais.
  EXPECT_EQ(lista.Linha(300).cpf, Cpf("300002093"));
  EXPECT_EQ(lista.Linha(300).valor, Valor::deReais(299));
  for (int i = 598; i >= 0; --i) ASSERT_EQ(lista.Linha(i).nome, QStringLiteral("TITULAR %1").arg(599 - i)) << i;
  // Localiza returns the index of an id, or -1 when the id is absent; Linha past the end throws
  // out_of_range.
  EXPECT_EQ(lista.Localiza(lista.Linha(123).id), 123);
  EXPECT_EQ(lista.Localiza(999999), -1);
  EXPECT_THROW(lista.Linha(600), std::out_of_range);
}

}  // namespace

namespace {

struct CasoTabulacao {
  const char* nome;
  int estado;  // 0 empty; 1 stored operators, holders and dependants; 2 the same, on a holder
  bool paraTras;
};

class HealthPlanTabOrder : public HealthPlanEditor, public testing::WithParamInterface<CasoTabulacao> {};

// Every stop of the Tab order, forward and back, on an empty page and on stored data, is a
// control the user sees and can type into.
TEST_P(HealthPlanTabOrder, EveryStopIsAVisibleEnabledControl) {
  if (GetParam().estado > 0) Semeia();
  Abre();
  if (GetParam().estado == 2) {
    // The holder with dependants, so that the walk goes through the grid's cells too.
    Clica(W("btnAnteriorTitularAtivo"));
    // The first click goes from the new holder to m_bruno, and the second reaches m_ana, who has
    // two dependants.
    if (m_pagina->Titular().GetId() != m_ana) Clica(W("btnAnteriorTitularAtivo"));
    ASSERT_EQ(W<TGradeDependentes>("grdDependente")->Dependentes().Quantidade(), 2);
  }
  Foca(E("edtCNPJOperadora"));
  // ParadasInalcancaveis walks 40 Tab stops from the CNPJ, forward or backward, and lists the
  // stops that fail; the list must be empty.
  EXPECT_EQ(secoes_teste::ParadasInalcancaveis(m_janela.get(), 40, GetParam().paraTras), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Pages, HealthPlanTabOrder,
                         testing::Values(CasoTabulacao{"Empty", 0, false}, CasoTabulacao{"EmptyBackwards", 0, true},
                                         CasoTabulacao{"Stored", 1, false}, CasoTabulacao{"StoredBackwards", 1, true},
                                         CasoTabulacao{"OnAHolder", 2, false},
                                         CasoTabulacao{"OnAHolderBackwards", 2, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The operator typed field after field with Tab, as a user keys it: nothing typed is lost.
TEST_F(HealthPlanEditor, AnOperatorKeyedWithTabKeepsEveryField) {
  Abre();
  Foca(E("edtCNPJOperadora"));
  // Each text is typed into whichever control holds the focus, then Tab moves to the next one:
  // CNPJ, registration, name.
  for (const char* texto : {"11222333000181", "123455", "SAUDE BOA LTDA"}) {
    QTest::keyClicks(Focado(), QString::fromLatin1(texto));
    QTest::keyClick(Focado(), Qt::Key_Tab);
    Espera();
  }
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(E("edtRegistroANS")->text(), "12345-5");
  EXPECT_EQ(E("edtNomeOperadora")->text(), "SAUDE BOA LTDA");
  // Tab leaves the fields for the panel's buttons, and the operator is stored on the way out.
  QTest::keyClick(Focado(), Qt::Key_Tab);
  Espera();
  EXPECT_EQ(Le(QStringLiteral("SELECT TPO_REGISTRO_ANS FROM TB_PS_OPERADORA")), "123455");
}

// A click into the holder's amount selects its "0,00": what is typed replaces it.
TEST_F(HealthPlanEditor, AnAmountEnteredByAClickTakesWhatIsTyped) {
  Semeia();
  TfrmPlanoSaude& p = Abre();
  Clica(W("btnIncluiTitular"));
  Digita(E("edtCPFTitular"), Cpf("390533447"));
  Digita(E("edtNomeTitular"), QStringLiteral("CLARA NUNES"));
  TTolvEdit* valor = E("edtTitularValor");
  ASSERT_EQ(valor->text(), "0,00");
  // The click lands 4 pixels from the right edge, past the text, so that any selection comes from
  // the edit itself and not from a drag.
  QTest::mouseClick(valor, Qt::LeftButton, {}, QPoint(valor->width() - 4, valor->height() / 2));
  Espera();
  ASSERT_EQ(Focado(), valor);
  QTest::keyClicks(valor, QStringLiteral("2400"));
  Foca(m_fora);
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // The stored amount must equal "2400" parsed as a value, and the database returns it as 2400.
  EXPECT_EQ(p.Titular().GetValorPago().GetValorMonetario(), Valor::deTexto(QStringLiteral("2400")));
  EXPECT_EQ(Le(QStringLiteral("SELECT TPT_VL_PAGO FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '390533447'")), "2400");
}

}  // namespace

}  // namespace tfrm_plano_saude_testes
