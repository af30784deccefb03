/*
 * Tests the declarant's beneficiary-lines page by driving it as a user would, with keystrokes,
 * Tab, the navigation buttons and Alt shortcuts. Answers to message boxes are queued through
 * m_caixa, whose recorded calls the tests inspect. Lines are stored straight into the database
 * through Guarda or keyed through the page, and results are read back by SQL through Le and
 * Linhas. Most tests build their window with Abre, while the container test builds its own main
 * window. Focus changes in Qt arrive as events, so the helpers flush the event queue with esvazia
 * after each step.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "controles/TErroEdit.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvEdit.h"
#include "controles/TTolvGridIsentos.h"
#include "controles/TTolvGridRendimentosDeducoes.h"
#include "interface/TFrBeneficiarios.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TTzuqTree.h"
#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Cpf.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fr_beneficiarios_testes {

namespace {

using R = TRendimentosTributaveis;

// Builds a person's number for each i: the nine-digit base 400000000 + 13 * i (400000013 for i =
// 1), followed by the check digits TCpf computes, so distinct i give distinct beneficiaries.
QString Cpf(int i) {
  const QString base = QString::number(400000000 + 13 * i);
  return base + TCpf::CalculaDVCpf(base);
}

// The declarant's page in a window of its own, over a company's declaration whose database is a
// fresh copy of the template; beside the page, a control that stands for the tree.
class LinesPage : public declaracao_teste::ComDeclaracao {
 protected:
  void SetUp() override {
    ComDeclaracao::SetUp();
    m_tolv.SetTolvDK(QStringLiteral("1"));
    m_tolv.GetResumo().Zera();
    m_tolv.GetResumoGeral().Zera();
    TErroEdit::RetiraErro();
    // NoCorrente is global and some tests check it, so each test starts from node 201, the node
    // Abre shows.
    NoCorrente = 201;
  }
  void TearDown() override {
    janela.reset();
    ComDeclaracao::TearDown();
  }

  // Stores a line through the collection without the page: the given number, a fixed name, the
  // code and January income in cents. List mode is switched off before Grava. The ASSERT ends only
  // this helper, so the test itself runs on after a failed store.
  void Guarda(const QString& numero, const char* codigo, int64_t centavos) {
    TTolvItem l(m_tolv, m_tolv);
    l.GetBeneficiario().SetNi(numero);
    l.GetBeneficiario().GetNome().SetValor(QStringLiteral("BENEFICIARIO GUARDADO"));
    l.GetCodigoRetencao().SetCodigo(QString::fromLatin1(codigo));
    l.GetTributaveis().GetSerie(R::kRendimento).Mes(1).SetValorMonetario(Valor::deCentavos(centavos));
    m_tolv.GetItens().SetModoLista(false);
    ASSERT_EQ(m_tolv.GetItens().Grava(l), TColecaoTolvItem::kIncluida);
  }

  // The line edit named arvore sits above the page and receives the focus when a test leaves the
  // page. Abre initializes the page with the declaration, activates the window and fails fast if
  // it cannot, then shows node 201 and flushes events so the focus settles.
  void Abre() {
    janela = std::make_unique<QWidget>();
    janela->resize(660, 700);
    auto* layout = new QVBoxLayout(janela.get());
    arvore = new QLineEdit(janela.get());
    arvore->setObjectName(QStringLiteral("arvore"));
    layout->addWidget(arvore);
    pagina = new TFrBeneficiarios(TFrBeneficiarios::Modo::Declarante, janela.get());
    layout->addWidget(pagina, 1);
    pagina->Inicializa(m_tolv);
    ASSERT_TRUE(AtivaJanela(janela.get()));
    pagina->MostraFicha(201);
    esvazia();
  }

  template <class T = QWidget>
  T* filho(const char* nome) const {
    T* w = pagina->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  static QWidget* focado() { return QApplication::focusWidget(); }
  // Runs three passes so that events posted while an earlier pass was being handled are handled as
  // well.
  static void esvazia() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Gives the widget the focus as Tab would, flushes so its focus-in handling runs, and selects
  // any line edit's text so the keys replace it rather than add to it.
  void digita(QWidget* w, const QString& texto) {
    w->setFocus(Qt::TabFocusReason);
    esvazia();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    QTest::keyClicks(w, texto);
  }
  void tab() {
    QTest::keyClick(focado(), Qt::Key_Tab);
    esvazia();
  }
  QComboBox* codigo() const { return filho<QComboBox>("DblcCodRet"); }
  // Number, name and code as the user keys them, Tab after each.
  void identifica(const QString& cpf, const char* nome, const char* cod) {
    digita(filho("DeCpfCnpjBenef"), cpf);
    tab();
    digita(filho("DeNomeBenef"), QString::fromUtf8(nome));
    tab();
    digita(codigo()->lineEdit(), QString::fromLatin1(cod));
    tab();
  }
  // Keys go one at a time to whatever holds the focus at that moment, which after the first key
  // can be an editor the grid opened; ConfirmaValor then commits what was typed.
  void celula(int col, int lin, const QString& texto) {
    TTolvGridRendimentosDeducoes* g = pagina->GradeTributaveis();
    g->setFocus(Qt::TabFocusReason);
    esvazia();
    g->SelecionaCelula(col, lin);
    for (QChar c : texto) QTest::keyClicks(focado(), QString(c));
    g->ConfirmaValor();
    esvazia();
  }
  // Moves the focus out of the page with a mouse reason, as a click on the tree would; the tests
  // show that the keyed line is stored at this point.
  void saiParaArvore() {
    arvore->setFocus(Qt::MouseFocusReason);
    esvazia();
  }
  int Linhas() const { return m_pasta.le(kBanco, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS")).toInt(); }
  QString Le(const char* sql) const { return m_pasta.le(kBanco, QString::fromLatin1(sql)); }

  std::unique_ptr<QWidget> janela;
  QLineEdit* arvore = nullptr;
  TFrBeneficiarios* pagina = nullptr;
};

TEST_F(LinesPage, AKeyedLineIsStoredOnLeavingAndShownAgainWhenBrowsedBack) {
  Abre();
  EXPECT_EQ(pagina->Contador(), "1/1");
  identifica(Cpf(1), "MARIA DAS DORES", "0561");
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(filho<QLineEdit>("edtCdDescricao")->text(), "Rendimentos do trabalho assalariado");
  // A person paid by a company under 0561: the illness box and the thirteenth-salary row.
  EXPECT_TRUE(filho("pnlMolestia")->isVisible());
  EXPECT_TRUE(pagina->GradeTributaveis()->DecimoTerceiro());
  EXPECT_TRUE(pagina->GradeTributaveis()->DeducaoPO());
  // Cell (1, 1) of the grid is January's income: the database gets 150025 cents, and the model
  // shows the value at index (0, 1).
  celula(1, 1, QStringLiteral("1500,25"));
  saiParaArvore();
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(Le("SELECT CAST(VL_RENDIME_JAN * 100 AS BIGINT) FROM TOLV_ITENS"), "150025");
  EXPECT_EQ(pagina->Contador(), "1/1");

  // Alt+Insert starts a second line (2/2) with the focus on the number; Alt+PageUp goes back, and
  // because the blank line was never stored the counter falls back to 1/1.
  pagina->TeclaAlt(Qt::Key_Insert, false);
  esvazia();
  EXPECT_EQ(pagina->Contador(), "2/2");
  EXPECT_EQ(focado(), filho("DeCpfCnpjBenef"));
  EXPECT_TRUE(codigo()->currentText().isEmpty());
  pagina->TeclaAlt(Qt::Key_PageUp, false);
  esvazia();
  EXPECT_EQ(filho<QLineEdit>("DeCpfCnpjBenef")->text(), pagina->Logica()->Linha().GetBeneficiario().GetNiFormatado());
  EXPECT_EQ(pagina->Logica()->Linha().GetBeneficiario().GetNiDigitos(), Cpf(1));
  EXPECT_EQ(codigo()->currentText(), "0561");
  EXPECT_EQ(pagina->GradeTributaveis()->Modelo().index(0, 1).data().toString(), "1.500,25");
  EXPECT_EQ(pagina->Contador(), "1/1");
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(LinesPage, ARefusedCodeKeepsTheFocusAndStoresNothing) {
  Abre();
  // 1708 is refused for a person's number: one message, the focus kept in the code box or its line
  // edit, the code left empty and no row written.
  identifica(Cpf(2), "JOAO", "1708");
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kCodigoSomentePessoaJuridica, QStringLiteral("1708")));
  EXPECT_TRUE(codigo()->isAncestorOf(focado()) || focado() == codigo()) << focado()->objectName().toStdString();
  EXPECT_TRUE(pagina->Logica()->Linha().GetCodigoRetencao().GetCodigo().isEmpty());
  EXPECT_EQ(Linhas(), 0);
  // With an amount keyed, the page is not left and nothing goes to the database.
  pagina->Logica()->Linha().GetTributaveis().GetSerie(R::kRendimento).Mes(2).SetValorMonetario(Valor::deCentavos(100));
  // Clears the recorded calls so the check below sees only the messages from this second attempt.
  m_caixa.limpa();
  codigo()->lineEdit()->selectAll();
  QTest::keyClicks(codigo()->lineEdit(), QStringLiteral("1708"));
  EXPECT_FALSE(pagina->PodeSair());
  EXPECT_FALSE(m_caixa.chamadas().empty());
  EXPECT_EQ(Linhas(), 0);
}

TEST_F(LinesPage, ACompanysLineShowsNoDeductionsNoThirteenthAndNoIllness) {
  // A company's fourteen-digit number under 1708, with 9,900.00 in January, stored before the page
  // opens.
  Guarda(QStringLiteral("11222333000181"), "1708", 990000);
  Abre();
  pagina->BbFirstClick();
  esvazia();
  EXPECT_EQ(pagina->Contador(), "1/1");
  EXPECT_FALSE(pagina->GradeTributaveis()->DecimoTerceiro());
  EXPECT_FALSE(pagina->GradeTributaveis()->DeducaoPO());
  EXPECT_FALSE(filho("pnlMolestia")->isVisible());
  EXPECT_EQ(filho<QLineEdit>("DeNomeBenef")->text(), "BENEFICIARIO GUARDADO");
  EXPECT_EQ(pagina->SubPagina(), 0);
  EXPECT_TRUE(pagina->Titulo().endsWith(QStringLiteral("Rendimentos tributáveis")));
  // The exempt node of a code that admits no exempt income shows the collapsed sub-page.
  NoCorrente = 204;
  pagina->MostraFicha(204);
  EXPECT_EQ(pagina->SubPagina(), 3);
  EXPECT_FALSE(filho("PCTolvItem")->isVisible());
  // Browsing brings the taxable sub-page back.
  pagina->BbFirstClick();
  EXPECT_EQ(pagina->SubPagina(), 0);
  // Browsing also sets the global node code back to 201.
  EXPECT_EQ(NoCorrente, 201);
  EXPECT_TRUE(filho("PCTolvItem")->isVisible());
}

TEST_F(LinesPage, AStoredLineChangedIntoADuplicateKeepsTheUserOnThePage) {
  Guarda(Cpf(3), "0561", 100000);
  // The same beneficiary under two codes; the last line, 0588, is then changed to 0561, the code
  // the other line already has.
  Guarda(Cpf(3), "0588", 200000);
  Abre();
  pagina->BbLastClick();
  esvazia();
  ASSERT_EQ(codigo()->currentText(), "0588");
  m_caixa.responde(ResultadoMensagem::Sim);
  digita(codigo()->lineEdit(), QStringLiteral("0561"));
  EXPECT_FALSE(pagina->PodeSair());
  ASSERT_FALSE(m_caixa.chamadas().empty());
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("Alteração não pode ser efetuada")));
  // Asked again by the same action (the main window, then the container): said once.
  const size_t ditas = m_caixa.chamadas().size();
  EXPECT_FALSE(pagina->PodeSair());
  EXPECT_EQ(m_caixa.chamadas().size(), ditas);
  // Nothing is written: 0588 stays in the database, while the box and the line keep the edited
  // 0561, which is marked modified.
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TOLV_ITENS WHERE TRIB_TRIBU = '0588'"), "1");
  EXPECT_EQ(codigo()->currentText(), "0561");
  EXPECT_TRUE(pagina->Logica()->LinhaModificada());
}

TEST_F(LinesPage, ThePageContainerShowsItForTheTreesNodesAndAsksItBeforeLeaving) {
  Guarda(Cpf(4), "0561", 100000);
  // A main window with an outside line edit and the real container, which has a factory only for
  // this page; the container and its stack are enabled by hand because they start disabled.
  QWidget principal;
  principal.resize(700, 720);
  auto* layout = new QVBoxLayout(&principal);
  auto* fora = new QLineEdit(&principal);
  layout->addWidget(fora);
  TFrDeclaracao conteiner(&principal);
  layout->addWidget(&conteiner);
  conteiner.RegistraPagina(TFrDeclaracao::BeneficiariosTolv,
                           [](QWidget* pai) { return new TFrBeneficiarios(TFrBeneficiarios::Modo::Declarante, pai); });
  conteiner.SetDeclaracao(&m_tolv);
  conteiner.AbrePaginas({}, &principal);
  conteiner.setEnabled(true);
  conteiner.PgDeclaracao()->setEnabled(true);
  ASSERT_TRUE(AtivaJanela(&principal));
  auto* p = qobject_cast<TFrBeneficiarios*>(conteiner.PaginaDe(TFrDeclaracao::BeneficiariosTolv));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Logica(), nullptr);
  conteiner.MostraPagina(201);
  EXPECT_EQ(conteiner.PaginaAtual(), TFrDeclaracao::BeneficiariosTolv);
  p->BbFirstClick();
  // An amount keyed over a refused code: the header node does not take the user away.
  p->Logica()->Linha().GetTributaveis().GetSerie(R::kRendimento).Mes(4).SetValorMonetario(Valor::deCentavos(4400));
  // The code is changed with setEditText, without Tab; the refusal shows up only when
  // MostraPagina(101) asks the page to let go.
  p->findChild<QComboBox*>(QStringLiteral("DblcCodRet"))->setEditText(QStringLiteral("1708"));
  m_caixa.responde(ResultadoMensagem::Sim);
  conteiner.MostraPagina(101);
  EXPECT_EQ(conteiner.PaginaAtual(), TFrDeclaracao::BeneficiariosTolv);
  EXPECT_FALSE(m_caixa.chamadas().empty());
  esvazia();
  // Put right, the line is stored on the way out.
  p->findChild<QComboBox*>(QStringLiteral("DblcCodRet"))->setEditText(QStringLiteral("0561"));
  conteiner.MostraPagina(101);
  EXPECT_EQ(conteiner.PaginaAtual(), TFrDeclaracao::Informacoes);
  // April's 44.00 is written as 4400 cents.
  EXPECT_EQ(Le("SELECT CAST(VL_RENDIME_ABR * 100 AS BIGINT) FROM TOLV_ITENS"), "4400");
  conteiner.FechaPaginas();
  // The pages closed by FechaPaginas are freed by the posted deferred deletes, which are sent here
  // before the locals go out of scope.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LinesPage, NaoToTheCodeChangePutsTheOldCodeBackInTheBox) {
  Guarda(Cpf(5), "0561", 100000);
  Abre();
  pagina->BbFirstClick();
  esvazia();
  ASSERT_EQ(codigo()->currentText(), "0561");
  // A person's line to a code that admits fewer deductions: message 243, answered "Não".
  m_caixa.responde(ResultadoMensagem::Nao);
  digita(codigo()->lineEdit(), QStringLiteral("3208"));
  tab();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, TErro::TextoMensagem(Mensagens::kAlteraCodigoPerda));
  // Não puts 0561 back in the box, in the description and in the line, and keeps the focus in the
  // code box.
  EXPECT_EQ(codigo()->currentText(), "0561");
  EXPECT_EQ(filho<QLineEdit>("edtCdDescricao")->text(), "Rendimentos do trabalho assalariado");
  EXPECT_EQ(pagina->Logica()->Linha().GetCodigoRetencao().GetCodigo(), "0561");
  EXPECT_TRUE(codigo()->isAncestorOf(focado()) || focado() == codigo()) << focado()->objectName().toStdString();
  // Leaving keeps the line under its code.
  saiParaArvore();
  EXPECT_EQ(Le("SELECT TRIB_TRIBU FROM TOLV_ITENS"), "0561");
}

// The illness of a line whose code admits none goes when the line is shown, as unticking the
// box would: amounts, report date and indicator, stored at once. A code that admits it keeps it.
TEST_F(LinesPage, ARedrawThatClearsTheIllnessBoxDropsTheLinesIllness) {
  Guarda(Cpf(6), "0561", 100000);
  Guarda(Cpf(7), "0588", 100000);
  m_pasta.roda(kBanco, QStringLiteral("UPDATE TOLV_ITENS SET IN_MOLESTIA = 'S', VL_MOLESTIA_JAN = 50, "
                                      "DATA_LAUDO = '2013-04-01'"));
  // Reads the indicator, the January illness amount and the report date of one line, found by the
  // first nine digits of the beneficiary's number, which is the form E_NR_PF_PJ holds.
  const auto doente = [this](int i) {
    const QString base = Cpf(i).left(9);
    return Le(QStringLiteral("SELECT IN_MOLESTIA || '|' || CAST(VL_MOLESTIA_JAN AS INTEGER) || '|' || "
                             "CAST(DATA_LAUDO AS VARCHAR(10)) FROM TOLV_ITENS WHERE E_NR_PF_PJ = '%1'")
                  .arg(base)
                  .toLatin1()
                  .constData());
  };
  Abre();
  pagina->BbFirstClick();
  esvazia();
  EXPECT_TRUE(filho<QCheckBox>("chkMolestia")->isChecked());
  EXPECT_EQ(doente(6), "S|50|2013-04-01");
  // Browsing to the 0588 line clears its illness in the database at once, with no message, while
  // the 0561 line keeps its own.
  pagina->BbNextClick();
  esvazia();
  EXPECT_FALSE(filho("pnlMolestia")->isVisible());
  EXPECT_FALSE(filho<QCheckBox>("chkMolestia")->isChecked());
  EXPECT_EQ(doente(7), "N|0|1899-12-30");
  EXPECT_EQ(pagina->Logica()->Linha().GetInMolestia().GetValor(), "N");
  EXPECT_EQ(doente(6), "S|50|2013-04-01");
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(LinesPage, AFullBeneficiaryNumberMovesOnByItself) {
  Abre();
  // With eleven digits keyed the focus stays on the number field; the fourteen-digit number moves
  // it to the name field on its own.
  digita(filho("DeCpfCnpjBenef"), QStringLiteral("11144477735"));
  esvazia();
  EXPECT_EQ(focado(), filho("DeCpfCnpjBenef"));
  digita(filho("DeCpfCnpjBenef"), QStringLiteral("11222333000181"));
  esvazia();
  EXPECT_EQ(focado(), filho("DeNomeBenef"));
  EXPECT_EQ(pagina->Logica()->Linha().GetBeneficiario().GetNiDigitos(), "11222333000181");
}

TEST_F(LinesPage, DeletingTheOwnersLastLineHidesTheIncomeStatementsNodes) {
  Guarda(Cpf(8), "0561", 100000);
  Guarda(Cpf(9), "0561", 100000);
  // A local tree is registered as the one the page updates; Registra(nullptr) at the end
  // unregisters it before it is destroyed.
  TTzuqTree arvoreDeclaracao;
  TTzuqTree::Registra(&arvoreDeclaracao);
  arvoreDeclaracao.setMostraCompRendimentosTributaveis(true);
  arvoreDeclaracao.setMostraCompNaturezaRendimento(true);
  Abre();
  pagina->BbFirstClick();
  m_caixa.responde(ResultadoMensagem::Sim);
  // Deleting one of two lines leaves the statement nodes shown; deleting the last line hides both.
  pagina->BbDeleteClick();
  EXPECT_EQ(Linhas(), 1);
  EXPECT_TRUE(arvoreDeclaracao.mostraCompRendimentosTributaveis());
  pagina->BbFirstClick();
  m_caixa.responde(ResultadoMensagem::Sim);
  pagina->BbDeleteClick();
  EXPECT_EQ(Linhas(), 0);
  EXPECT_FALSE(arvoreDeclaracao.mostraCompRendimentosTributaveis());
  EXPECT_FALSE(arvoreDeclaracao.mostraCompNaturezaRendimento());
  TTzuqTree::Registra(nullptr);
}

TEST_F(LinesPage, ACodeChosenInTheListIsAppliedAtOnce) {
  Abre();
  digita(filho("DeCpfCnpjBenef"), Cpf(10));
  tab();
  digita(filho("DeNomeBenef"), QStringLiteral("JOANA"));
  tab();
  ASSERT_TRUE(codigo()->isAncestorOf(focado()) || focado() == codigo());
  // Opens the list and chooses 0561 with Return and no Tab, so the code must be applied by the
  // choice itself.
  codigo()->showPopup();
  esvazia();
  QAbstractItemView* lista = codigo()->view();
  const int linha = codigo()->findText(QStringLiteral("0561"));
  ASSERT_GE(linha, 0);
  lista->setCurrentIndex(codigo()->model()->index(linha, 0));
  QTest::keyClick(lista, Qt::Key_Return);
  esvazia();
  EXPECT_EQ(pagina->Logica()->Linha().GetCodigoRetencao().GetCodigo(), "0561");
  EXPECT_EQ(filho<QLineEdit>("edtCdDescricao")->text(), "Rendimentos do trabalho assalariado");
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

}  // namespace

}  // namespace t_fr_beneficiarios_testes
