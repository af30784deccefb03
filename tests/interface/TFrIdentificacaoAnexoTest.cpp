/*
 * Drives the fund and process annex page of TFrBeneficiarios through real widgets and keystrokes.
 * It checks what the page shows, where focus lands, which message boxes it raises and what it
 * writes to the fixture's database tables. AnnexPage builds a window that holds a line edit
 * standing in for the tree, with the page below it. Each test then moves focus with vaiPara or
 * types with digita, and esvazia drains queued events so the page's reactions to a field being
 * left have run before the checks. m_caixa records message boxes and can be told how to answer
 * them, while Coluna and Roda read and change the tables. The fund and process search dialogs are
 * exercised on their own at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "controles/TErroEdit.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvGridRendimentosDeducoes.h"
#include "interface/TFrBeneficiarios.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TFrIdentificacaoAnexo.h"
#include "interface/TfrmPesquisarFundo.h"
#include "interface/TfrmPesquisarProcesso.h"
#include "nucleo/AnexosTeste.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TTolvItem.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fr_identificacao_anexo_testes {

namespace {

using Modo = TFrBeneficiarios::Modo;

// A fund or process page in a window of its own over the fixture's declaration (two funds, two
// processes); beside the page, a control that stands for the tree.
class AnnexPage : public anexos_teste::ComAnexos {
 protected:
  // The base SetUp runs first so its fixture exists before the declaration key is set and the
  // funds and processes are added.
  void SetUp() override {
    ComAnexos::SetUp();
    m_tolv.SetTolvDK(QStringLiteral("1"));
    ComFundosEProcessos();
    TErroEdit::RetiraErro();
  }
  // The window goes first: the page and the tree edit are its children, so they are destroyed
  // before the fixture they were initialized with is torn down.
  void TearDown() override {
    janela.reset();
    ComAnexos::TearDown();
  }

  // NoCorrente is set to 301 for the fund page and 401 for the process page before the page is
  // built. The page gets stretch factor 1 so it fills the space below the tree edit, and it is
  // initialized from m_tolv before the window is activated.
  void Abre(Modo modo) {
    NoCorrente = modo == Modo::Fundo ? 301 : 401;
    janela = std::make_unique<QWidget>();
    janela->resize(680, 760);
    auto* layout = new QVBoxLayout(janela.get());
    arvore = new QLineEdit(janela.get());
    layout->addWidget(arvore);
    pagina = new TFrBeneficiarios(modo, janela.get());
    layout->addWidget(pagina, 1);
    pagina->Inicializa(m_tolv);
    // ASSERT in a void helper returns only from Abre, so a failure to activate the window still
    // lets the calling test go on, with focus changes that may not be real.
    ASSERT_TRUE(AtivaJanela(janela.get()));
    // Events queued by initialization and activation are drained so each test starts from a
    // settled page.
    esvazia();
  }
  // Searches only the page's children, not the tree edit. A missing name is reported with the
  // name, but null is still returned to the caller.
  template <class T = QWidget>
  T* filho(const char* nome) const {
    T* w = pagina->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  static QWidget* focado() { return QApplication::focusWidget(); }
  // Three rounds are run so that events posted while earlier ones are handled also get processed
  // before a check.
  static void esvazia() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Focus is given and drained before typing, so the field's focus-in handling has already run. A
  // line edit's text is selected so the keys replace it instead of appending.
  void digita(const char* nome, const QString& texto) {
    QWidget* w = filho(nome);
    w->setFocus(Qt::TabFocusReason);
    esvazia();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    QTest::keyClicks(w, texto);
  }
  // The tests trigger what the page does when a field is left by moving focus here, then draining
  // so those handlers have run.
  void vaiPara(const char* nome) {
    filho(nome)->setFocus(Qt::TabFocusReason);
    esvazia();
  }
  // Valid only for names that are QLineEdit children; filho<QLineEdit> gives null for any other
  // type.
  QString texto(const char* nome) const { return filho<QLineEdit>(nome)->text(); }
  TFrIdentificacaoAnexo* anexo() const { return pagina->Identificacao(); }
  // Returns TRIB_TRIBU of each TOLV_ITENS row stored under the given source key, in the order the
  // query yields them.
  QStringList Codigos(int fonte) {
    return Coluna(QStringLiteral("SELECT TRIB_TRIBU FROM TOLV_ITENS WHERE E_FONTE_DK = %1").arg(fonte));
  }

  // Owns the window; arvore and pagina point into it and are valid only until TearDown resets it.
  std::unique_ptr<QWidget> janela;
  QLineEdit* arvore = nullptr;
  TFrBeneficiarios* pagina = nullptr;
};

// With two stored funds, entering the CNPJ field starts a third, unsaved one, so the counter reads
// 3/3 and Next and delete are off.
TEST_F(AnnexPage, TheFundPageStartsANewFundOnEntryAndBrowsesTheStoredOnes) {
  Abre(Modo::Fundo);
  ASSERT_TRUE(pagina->TemAnexos());
  EXPECT_EQ(pagina->TipoDoAnexo(4), 1);
  vaiPara("DeCnpjFundo");
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("3/3"));
  EXPECT_TRUE(filho("btnPrevProc")->isEnabled());
  EXPECT_FALSE(filho("btnNextProc")->isEnabled());
  EXPECT_FALSE(filho("BbDeleteFundo")->isEnabled());
  // Lines wait for a stored fund.
  EXPECT_FALSE(filho("BbAdd")->isEnabled());

  // Previous on a new fund goes to the last one.
  filho<TTolvButton>("btnPrevProc")->click();
  // From the new fund, Previous shows the second stored fund, and the counter then counts only the
  // two stored funds.
  esvazia();
  EXPECT_EQ(texto("DeCnpjFundo"), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(texto("DeNomeFundo"), QStringLiteral("CLUBE BETA"));
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("2/2"));
  EXPECT_TRUE(filho("BbDeleteFundo")->isEnabled());
  filho<TTolvButton>("btnPrimProc")->click();
  esvazia();
  EXPECT_EQ(texto("DeNomeFundo"), QStringLiteral("FUNDO ALFA"));
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("1/2"));
  EXPECT_FALSE(filho("btnPrimProc")->isEnabled());
  // The fund's one stored line, then the blank one.
  EXPECT_EQ(pagina->Contador(), QStringLiteral("2/2"));
  // The line logic follows the shown fund: its owner key becomes the first fund's key, 2.
  EXPECT_EQ(pagina->LogicaAnexos()->Dono().GetFonteDK(), QStringLiteral("2"));
  // None of the navigation raised a box.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// The digits 22333444000181 come back formatted as 22.333.444/0001-81. Leaving the name for a line
// field stores the fund in FONTES with NR_PF_PJ set to the first twelve digits, 223334440001, and
// raises no box.
TEST_F(AnnexPage, AFundKeyedOnThePageIsStoredWhenTheUserGoesToItsLines) {
  Abre(Modo::Fundo);
  digita("DeCnpjFundo", QStringLiteral("22333444000181"));
  vaiPara("DeNomeFundo");
  EXPECT_EQ(texto("DeCnpjFundo"), QStringLiteral("22.333.444/0001-81"));
  digita("DeNomeFundo", QStringLiteral("FUNDO GAMA"));
  vaiPara("DeCpfCnpjBenef");
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
  EXPECT_EQ(Coluna(QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE NR_PF_PJ = '223334440001'")),
            QStringList({"FUNDO GAMA"}));
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("3/3"));
  EXPECT_TRUE(filho("BbDeleteFundo")->isEnabled());
  // The owner key is read after the fund is stored, because the lines typed next must land under
  // it.
  const QString chave = pagina->LogicaAnexos()->Dono().GetFonteDK();
  ASSERT_FALSE(chave.isEmpty());
  // Its lines are keyed next, and stored under it.
  digita("DeCpfCnpjBenef", QStringLiteral("11144477735"));
  vaiPara("DeNomeBenef");
  digita("DeNomeBenef", QStringLiteral("JOSE DA SILVA"));
  // The code combo is editable, so the code is typed into its line edit and Tab confirms it.
  auto* codigo = filho<QComboBox>("DblcCodRet");
  codigo->setFocus(Qt::TabFocusReason);
  esvazia();
  codigo->lineEdit()->selectAll();
  QTest::keyClicks(codigo->lineEdit(), QStringLiteral("6800"));
  QTest::keyClick(codigo->lineEdit(), Qt::Key_Tab);
  esvazia();
  // Sending focus to the tree edit leaves the line, which is when the test expects the line to be
  // stored.
  arvore->setFocus(Qt::MouseFocusReason);
  esvazia();
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
  // One row is expected: the first nine digits of the typed number, 111444777, joined to the code
  // 6800.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT E_NR_PF_PJ || '|' || TRIB_TRIBU FROM TOLV_ITENS WHERE E_FONTE_DK = ") + chave),
            QStringList({QStringLiteral("111444777|6800")}));
}

// Leaving an empty CNPJ raises one box and puts focus back on the field. A well-formed CNPJ that
// the page refuses raises kRaizDeEscritorio with its first eight digits formatted, 98.765.432.
TEST_F(AnnexPage, AnInvalidOrEmptyCnpjKeepsTheUserOnIt) {
  Abre(Modo::Fundo);
  vaiPara("DeCnpjFundo");
  vaiPara("DeNomeFundo");
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("CNPJ não informado")));
  // Focus is restored after the box, so events are drained again before checking where it is.
  esvazia();
  EXPECT_EQ(focado(), filho("DeCnpjFundo"));
  // The recorded boxes are cleared so the second count covers only the typed CNPJ.
  m_caixa.limpa();
  digita("DeCnpjFundo", QStringLiteral("98765432000198"));
  vaiPara("DeNomeFundo");
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kRaizDeEscritorio, QStringLiteral("98.765.432")));
}

TEST_F(AnnexPage, ANewProcessTakesTheCodeOfItsCourt) {
  Abre(Modo::Processo);
  digita("DeNrProcesso", QStringLiteral("99988877766655544"));
  vaiPara("cmbTipoProcesso");
  auto* justica = filho<QComboBox>("cmbTipoProcesso");
  justica->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
  // signal is emitted by hand for the page to react to the court choice.
  emit justica->activated(1);
  esvazia();
  EXPECT_EQ(pagina->CodigoMostrado(), QStringLiteral("5936"));
  EXPECT_FALSE(filho("DblcCodRet")->isEnabled());
  // Leaving the combo raises one box with kCodigoMesmoAnoRecebimento.
  vaiPara("DeCpfCnpjAdv");
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, TErro::TextoMensagem(Mensagens::kCodigoMesmoAnoRecebimento));
  // Once per page binding.
  vaiPara("cmbTipoProcesso");
  vaiPara("DeCpfCnpjAdv");
  EXPECT_EQ(m_caixa.chamadas().size(), 1u);
  // Going to the line fields stores the process, and combo index 1 is expected to be stored as
  // TIPO_PROCESSO 2.
  vaiPara("DeCpfCnpjBenef");
  EXPECT_EQ(Coluna(QStringLiteral("SELECT TIPO_PROCESSO FROM FONTES WHERE NR_PF_PJ = '99988877766655544'")),
            QStringList({"2"}));
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("3/3"));
  // A line keyed for it carries the court's code, which nobody typed.
  digita("DeCpfCnpjBenef", QStringLiteral("11144477735"));
  vaiPara("DeNomeBenef");
  digita("DeNomeBenef", QStringLiteral("JOSE DA SILVA"));
  // Leaving the line stores it, and the only box counted is still the one from the court.
  arvore->setFocus(Qt::MouseFocusReason);
  esvazia();
  EXPECT_EQ(m_caixa.chamadas().size(), 1u) << m_caixa.ultima().texto.toStdString();
  EXPECT_EQ(Codigos(pagina->LogicaAnexos()->Dono().GetFonteDK().toInt()), QStringList({"5936"}));
}

// Process 4 is shown with index 0 in the court combo and code 5928. EscolheJustica(2) is then
// expected to rewrite both stored lines under key 4 to 1895, and the combo and the shown code
// follow the change.
TEST_F(AnnexPage, ChangingTheCourtOfAStoredProcessRewritesItsLines) {
  Abre(Modo::Processo);
  anexo()->PosicionaAnexo(QStringLiteral("4"), 1);
  esvazia();
  EXPECT_EQ(texto("DeNrProcesso"), anexos_teste::kNumeroFederal);
  EXPECT_EQ(filho<QComboBox>("cmbTipoProcesso")->currentIndex(), 0);
  EXPECT_EQ(texto("DeCpfCnpjAdv"), QStringLiteral("98.765.432/0001-98"));
  EXPECT_EQ(pagina->CodigoMostrado(), QStringLiteral("5928"));
  anexo()->EscolheJustica(2);
  esvazia();
  EXPECT_EQ(Codigos(4), QStringList({"1895", "1895"}));
  EXPECT_EQ(pagina->CodigoMostrado(), QStringLiteral("1895"));
  EXPECT_EQ(filho<QComboBox>("cmbTipoProcesso")->currentIndex(), 2);
  EXPECT_EQ(pagina->LogicaAnexos()->Dono().GetFonteDK(), QStringLiteral("4"));
}

TEST_F(AnnexPage, DeletingAProcessAsksAndShowsTheLastOne) {
  m_tolv.SetAnoCalendario(QStringLiteral("2013"));
  Abre(Modo::Processo);
  anexo()->PosicionaAnexo(QStringLiteral("4"), 1);
  // The answer is queued before the click so the confirmation box is answered yes when it appears.
  m_caixa.responde(ResultadoMensagem::Sim);
  anexo()->BbDeleteFundoClick();
  esvazia();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("Confirma a exclusão do processo: ")));
  // After deletion the remaining process is shown, the counter reads 1/1, and no line keeps key 4.
  EXPECT_EQ(texto("DeNrProcesso"), anexos_teste::kNumeroTrabalho);
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("1/1"));
  EXPECT_EQ(Codigos(4), QStringList());
}

TEST_F(AnnexPage, TheSearchButtonOpensTheDialogWhoseChoiceShowsTheFund) {
  Abre(Modo::Fundo);
  bool viu = false;
  // btnPesquisarClick blocks in the dialog, so the test's work inside it is queued with a
  // zero-time single shot that runs from the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<TfrmPesquisarFundo*>(QApplication::activeModalWidget());
    // If no modal dialog is active yet, the lambda does nothing and viu stays false, which fails
    // the check below.
    if (!dialogo) return;
    viu = true;
    dialogo->findChild<QComboBox*>(QStringLiteral("cbbNome"))->setEditText(QStringLiteral("clube"));
    dialogo->ExecutaPesquisa();
    // Posicionar hands the chosen key back before reject closes the dialog, so the choice still
    // shows the fund after the dialog is rejected.
    dialogo->Posicionar();
    dialogo->reject();
  });
  anexo()->btnPesquisarClick();
  esvazia();
  EXPECT_TRUE(viu);
  EXPECT_EQ(texto("DeNomeFundo"), QStringLiteral("CLUBE BETA"));
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("2/2"));
}

// A process line of a person under the federal court's code, paid by a company: the illness box
// is offered as on the declarant's page, and the illness amounts are keyed and stored.
TEST_F(AnnexPage, AProcessLineTakesTheIllnessBoxAndItsAmounts) {
  // Item 10's name is set before the page opens, so the page reads it when the line is shown.
  Roda(QStringLiteral("UPDATE TOLV_ITENS SET NM_NM_EMPR = 'FULANO DE TAL' WHERE TOLV_ITEM_DK = 10"));
  Abre(Modo::Processo);
  anexo()->PosicionaAnexo(QStringLiteral("4"), 1);
  ASSERT_TRUE(pagina->PosicionaItem(QStringLiteral("10")));
  esvazia();
  ASSERT_TRUE(filho("pnlMolestia")->isVisible());
  auto* caixa = filho<QCheckBox>("chkMolestia");
  ASSERT_TRUE(caixa->isVisible());
  // The click is expected to store S in IN_MOLESTIA for item 10 right away, before focus leaves.
  caixa->click();
  esvazia();
  EXPECT_EQ(Coluna(QStringLiteral("SELECT IN_MOLESTIA FROM TOLV_ITENS WHERE TOLV_ITEM_DK = 10")), QStringList({"S"}));
  // NoCorrente and MostraFicha are switched to 406 together; the grid is then expected to be in
  // its illness view, with the date panel visible.
  NoCorrente = 406;
  pagina->MostraFicha(406);
  esvazia();
  TTolvGridRendimentosDeducoes* grade = pagina->GradeTributaveis();
  ASSERT_TRUE(grade->VisaoMolestia());
  EXPECT_TRUE(filho("pnlDtMolestia")->isVisible());
  grade->setFocus(Qt::TabFocusReason);
  esvazia();
  // The keys go to whatever widget holds focus once cell (2, 2) is selected, and ConfirmaValor
  // commits the value before focus leaves the grid.
  grade->SelecionaCelula(2, 2);
  QTest::keyClicks(focado(), QStringLiteral("350,00"));
  grade->ConfirmaValor();
  arvore->setFocus(Qt::MouseFocusReason);
  esvazia();
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
  // Multiplying by 100 and casting compares an integer instead of a decimal's text form: 350,00
  // typed with a comma must be stored as 350, which gives 35000.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT CAST(VL_MOLESTIA_FEV * 100 AS BIGINT) FROM TOLV_ITENS WHERE TOLV_ITEM_DK = 10")),
            QStringList({"35000"}));
}

// The lines of an annex that is not stored wait for it: going to them leads to what its
// identification lacks.
struct CasoIdentificacao {
  Modo modo;
  const char* numero;   // typed into the identification first ("" for nothing)
  const char* destino;  // the line field the user goes to
  const char* foco;     // where the focus lands
};
// Gives each parameter a readable name in test output. googletest finds PrintTo by
// argument-dependent lookup, so it must stay in the same namespace as the struct.
void PrintTo(const CasoIdentificacao& c, std::ostream* os) { *os << c.numero << " -> " << c.destino; }
class LinesWithoutAnnex : public AnnexPage, public testing::WithParamInterface<CasoIdentificacao> {};

// The tree edit takes focus first so entering the identification goes through the page's normal
// focus handling. Going to a line field must then send focus to what the identification lacks and
// leave the owner key empty.
TEST_P(LinesWithoutAnnex, SendTheFocusToTheIdentificationFirst) {
  const CasoIdentificacao& c = GetParam();
  Abre(c.modo);
  const char* numero = c.modo == Modo::Fundo ? "DeCnpjFundo" : "DeNrProcesso";
  arvore->setFocus(Qt::MouseFocusReason);
  esvazia();
  if (*c.numero) {
    vaiPara(numero);
    digita(numero, QString::fromLatin1(c.numero));
  }
  // Boxes raised while typing are dropped; this test checks only focus and the owner key.
  m_caixa.limpa();
  vaiPara(c.destino);
  esvazia();
  ASSERT_NE(focado(), nullptr);
  EXPECT_EQ(focado()->objectName(), QString::fromLatin1(c.foco));
  EXPECT_TRUE(pagina->LogicaAnexos()->Dono().GetFonteDK().isEmpty());
}

// With nothing typed, focus must end on the number field. With a fund CNPJ typed it ends on the
// fund name, and with a process number typed it ends on the court combo.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinesWithoutAnnex,
    testing::Values(CasoIdentificacao{Modo::Fundo, "", "DeCpfCnpjBenef", "DeCnpjFundo"},
                    CasoIdentificacao{Modo::Fundo, "", "DgrRendimentosDeducoes", "DeCnpjFundo"},
                    CasoIdentificacao{Modo::Fundo, "22333444000181", "DeNomeBenef", "DeNomeFundo"},
                    CasoIdentificacao{Modo::Processo, "", "DeCpfCnpjBenef", "DeNrProcesso"},
                    CasoIdentificacao{Modo::Processo, "99988877766655544", "DeCpfCnpjBenef", "cmbTipoProcesso"}));

// Enter in the identification moves on to its next field, and from its last one to the line.
struct CasoEnter {
  Modo modo;
  const char* chave;    // the stored annex shown
  const char* campo;    // where Enter is pressed
  const char* destino;  // where the focus lands
};
void PrintTo(const CasoEnter& c, std::ostream* os) { *os << c.campo << " -> " << c.destino; }
class EnterInTheIdentification : public AnnexPage, public testing::WithParamInterface<CasoEnter> {};

// Each case shows a stored annex and presses Return in one field. The last identification field
// must hand focus to the first line field, DeCpfCnpjBenef.
TEST_P(EnterInTheIdentification, MovesToTheNextField) {
  const CasoEnter& c = GetParam();
  Abre(c.modo);
  // The second argument is 1 for process keys and 0 for fund keys, as in the other tests' calls.
  anexo()->PosicionaAnexo(QString::fromLatin1(c.chave), c.modo == Modo::Processo ? 1 : 0);
  esvazia();
  vaiPara(c.campo);
  QTest::keyClick(filho(c.campo), Qt::Key_Return);
  esvazia();
  ASSERT_NE(focado(), nullptr);
  EXPECT_EQ(focado()->objectName(), QString::fromLatin1(c.destino));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterInTheIdentification,
                         testing::Values(CasoEnter{Modo::Fundo, "2", "DeCnpjFundo", "DeNomeFundo"},
                                         CasoEnter{Modo::Fundo, "2", "DeNomeFundo", "DeCpfCnpjBenef"},
                                         CasoEnter{Modo::Processo, "4", "DeNrProcesso", "cmbTipoProcesso"},
                                         CasoEnter{Modo::Processo, "4", "cmbTipoProcesso", "DeCpfCnpjAdv"},
                                         CasoEnter{Modo::Processo, "4", "DeCpfCnpjAdv", "DeNomeAdv"},
                                         CasoEnter{Modo::Processo, "4", "DeNomeAdv", "DeCpfCnpjBenef"}));

// Alt with the add and undo keys acts on the annex while the focus is in its identification.
TEST_F(AnnexPage, AltKeysInTheIdentificationActOnTheAnnex) {
  Abre(Modo::Fundo);
  anexo()->PosicionaAnexo(QStringLiteral("2"), 0);
  esvazia();
  vaiPara("DeCnpjFundo");
  // Alt with Insert, pressed from the identification, is expected to start a new fund with an
  // empty CNPJ and a 3/3 counter.
  pagina->TeclaAlt(Qt::Key_Insert, false);
  esvazia();
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("3/3"));
  EXPECT_TRUE(texto("DeCnpjFundo").isEmpty());
  // Undo on the new fund goes back to the last stored one.
  pagina->TeclaAlt(Qt::Key_Backspace, false);
  esvazia();
  EXPECT_EQ(texto("DeNomeFundo"), QStringLiteral("CLUBE BETA"));
  EXPECT_EQ(anexo()->Contador(), QStringLiteral("2/2"));
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
}

// ---- The search dialogs.

class AnnexSearch : public AnnexPage {
 protected:
  // Receives the key passed to a dialog's callback; it stays empty if the callback is never
  // called.
  QString escolhido;
};

// FiltroCnpj keeps digits only, and at most the first twelve: 12.345.678/0001-95 gives
// 123456780001, while 12.345 gives 12345. The dialog is checked at 748 by 467 without being shown.
TEST_F(AnnexSearch, TheFundSearchComparesDigitsWithDigits) {
  EXPECT_EQ(TfrmPesquisarFundo::FiltroCnpj(QStringLiteral("12.345.678/0001-95")), QStringLiteral("123456780001"));
  EXPECT_EQ(TfrmPesquisarFundo::FiltroCnpj(QStringLiteral("12.345")), QStringLiteral("12345"));
  TfrmPesquisarFundo dialogo(m_tolv, [this](const QString& chave) { escolhido = chave; });
  EXPECT_EQ(dialogo.size(), QSize(748, 467));
  dialogo.findChild<QComboBox*>(QStringLiteral("cbbCNPJ"))->setEditText(QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(dialogo.ExecutaPesquisa());
  ASSERT_EQ(dialogo.QuantidadeLinhas(), 1);
  EXPECT_EQ(dialogo.Texto(0, 0), QStringLiteral("12.345.678/0001-95"));
  EXPECT_EQ(dialogo.Texto(0, 1), QStringLiteral("FUNDO ALFA"));
  EXPECT_TRUE(dialogo.PosicionarDisponivel());
  dialogo.Posicionar();
  EXPECT_EQ(escolhido, QStringLiteral("2"));
  // The start of a CNPJ, typed with its dots.
  dialogo.findChild<QComboBox*>(QStringLiteral("cbbCNPJ"))->setEditText(QStringLiteral("11.2"));
  // With criterion index 1, the partial 11.2 is reduced to 112 and matches only the fund whose
  // CNPJ begins with those digits.
  dialogo.findChild<QComboBox*>(QStringLiteral("cbbCbCriteriosCPFCNPJ"))->setCurrentIndex(1);
  ASSERT_TRUE(dialogo.ExecutaPesquisa());
  EXPECT_EQ(dialogo.QuantidadeLinhas(), 1);
  EXPECT_EQ(dialogo.Texto(0, 1), QStringLiteral("CLUBE BETA"));
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(AnnexSearch, NothingFoundSaysSoAndHidesPosicionar) {
  TfrmPesquisarFundo dialogo(m_tolv, [this](const QString& chave) { escolhido = chave; });
  // A quote in the text is a value, never SQL.
  dialogo.findChild<QComboBox*>(QStringLiteral("cbbNome"))->setEditText(QStringLiteral("D'AVILA%"));
  // A name with a quote and a percent sign finds nothing, so ExecutaPesquisa returns false and one
  // box says so.
  EXPECT_FALSE(dialogo.ExecutaPesquisa());
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado"));
  EXPECT_FALSE(dialogo.PosicionarDisponivel());
  // With no rows, Posicionar leaves the callback uncalled.
  dialogo.Posicionar();
  EXPECT_TRUE(escolhido.isEmpty());
  EXPECT_EQ(dialogo.QuantidadeLinhas(), 0);
}

TEST_F(AnnexSearch, TheProcessSearchShowsCourtAndFormattedLawyer) {
  // Court 1 maps to Federal, 2 to Trabalho, and 0 to Estadual/Distrito Federal. NumeroAdvogado
  // with 3 returns 529982247 as given, while the grid shows the same digits formatted with dots
  // and the check digits.
  EXPECT_EQ(TfrmPesquisarProcesso::Justica(1), QStringLiteral("Federal"));
  EXPECT_EQ(TfrmPesquisarProcesso::Justica(2), QStringLiteral("Trabalho"));
  EXPECT_EQ(TfrmPesquisarProcesso::Justica(0), QStringLiteral("Estadual/Distrito Federal"));
  EXPECT_EQ(TfrmPesquisarProcesso::NumeroAdvogado(QStringLiteral("3"), QStringLiteral("529982247")),
            QStringLiteral("529982247"));
  TfrmPesquisarProcesso dialogo(m_tolv, [this](const QString& chave) { escolhido = chave; });
  dialogo.show();
  ASSERT_TRUE(dialogo.ExecutaPesquisa());
  ASSERT_EQ(dialogo.QuantidadeLinhas(), 2);
  EXPECT_EQ(dialogo.Texto(0, 0), anexos_teste::kNumeroFederal);
  EXPECT_EQ(dialogo.Texto(0, 1), QStringLiteral("Federal"));
  EXPECT_EQ(dialogo.Texto(0, 2), QStringLiteral("98.765.432/0001-98"));
  EXPECT_EQ(dialogo.Texto(1, 1), QStringLiteral("Trabalho"));
  EXPECT_EQ(dialogo.Texto(1, 2), QStringLiteral("529.982.247-25"));
  EXPECT_EQ(dialogo.Texto(1, 3), QStringLiteral("MARIA ADVOGADA"));
  // Court index 1 narrows the two processes to one, whose key 5 is handed to the callback.
  dialogo.findChild<QComboBox*>(QStringLiteral("cmbTipoProcesso"))->setCurrentIndex(1);
  ASSERT_TRUE(dialogo.ExecutaPesquisa());
  ASSERT_EQ(dialogo.QuantidadeLinhas(), 1);
  dialogo.Posicionar();
  EXPECT_EQ(escolhido, QStringLiteral("5"));
  // Limpar clears the court too.
  dialogo.Limpa();
  EXPECT_EQ(dialogo.findChild<QComboBox*>(QStringLiteral("cmbTipoProcesso"))->currentIndex(), -1);
  EXPECT_FALSE(dialogo.PosicionarDisponivel());
}

TEST_F(AnnexSearch, ALongResultIsReadAWindowAtATime) {
  QString sql;
  for (int i = 0; i < 250; ++i)
    sql += QStringLiteral("INSERT INTO FONTES VALUES (%1, '2', '%2', 'P', 1, NULL, NULL, NULL, '1');")
               .arg(100 + i)
               .arg(70000000000000000LL + i);
  // The 250 inserted processes take keys 100 to 349 and seventeen-digit numbers; with the
  // fixture's two there are 252 rows.
  Roda(sql);
  TfrmPesquisarProcesso dialogo(m_tolv, [](const QString&) {});
  ASSERT_TRUE(dialogo.ExecutaPesquisa());
  // The first search reads only 100 rows. fetchMore is looped until canFetchMore is false so that
  // the remaining rows are read.
  EXPECT_EQ(dialogo.QuantidadeLinhas(), 100);
  QAbstractItemModel* modelo = dialogo.Grade()->model();
  while (modelo->canFetchMore({})) modelo->fetchMore({});
  EXPECT_EQ(dialogo.QuantidadeLinhas(), 252);
}

}  // namespace

}  // namespace t_fr_identificacao_anexo_testes
