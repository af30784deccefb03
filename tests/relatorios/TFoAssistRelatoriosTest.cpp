/*
 * Tests the reports wizard through ExecutaAssistenteRelatorios, once per print kind.
 * ServicosFalsos stands in for the main window and tells the wizard whether a declaration is open.
 * The ReportsWizard fixture passes the wizard its receipt list, declaration, index, title suffix
 * and beneficiary string, then checks the return code and what the wizard wrote back to those
 * arguments and to the choices file. The parameterized cases expect the wizard to answer without a
 * window. In the other tests a polling timer finds the modal wizard once it shows and drives its
 * pages from inside the wizard's own event loop.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#include "RelatoriosTeste.h"
#include "controles/IServicosPrincipal.h"
#include "controles/TListaDeclaracoes.h"
#include "controles/TModeloListaDeclaracoes.h"
#include "entrega/gui/TFrPesquisaDeclaracoes.h"
#include "entrega/TransmissaoTeste.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/integridade/EnvelopeTolv.h"
#include "plataforma/sistema/ArquivoIni.h"
#include "relatorios/EscolhasImpressao.h"
#include "relatorios/gui/TFoAssistRelatorios.h"
#include "secoes/gui/TFrPesquisarTolv.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_assist_relatorios_testes {

using namespace relatorios_teste;

namespace {

// A 14-digit company number and an 11-digit personal number, passed to Cria for the declarations.
// kCnpj is also the text the number box must hold after a formatted copy of it is pasted.
const QString kCnpj = QStringLiteral("11444777000161");
const QString kCpf = QStringLiteral("11144477735");

// The main window as the wizard asks it: whether a declaration is open.
class ServicosFalsos : public IServicosPrincipal {
 public:
  // Installs itself as the main-window services and keeps what was installed before. The
  // destructor puts that back, so the fake serves every wizard run made while the object lives.
  ServicosFalsos() : m_anteriores(InstalaServicosPrincipal(this)) {}
  ~ServicosFalsos() override { InstalaServicosPrincipal(m_anteriores); }
  QWidget* Janela() override { return nullptr; }
  TTolv& GetTolv() override { return m_tolv; }
  // The wizard gets its index as an argument in Roda, so any call that reaches this throws and
  // shows up as a failure.
  TColecaoTolv& GetColecaoTolv() override { throw std::logic_error("sem índice"); }
  bool DeclaracaoAberta() const override { return aberta; }
  void IrParaPendencia(const QString&, const QString&, int) override {}
  bool EdicaoInvalida() const override { return false; }
  void DefineEdicaoInvalida(bool) override {}
  void AtualizaMenus() override {}
  void Imprime(int) override {}

  // Public so that each case can set what DeclaracaoAberta answers before the wizard runs.
  bool aberta = false;

 private:
  IServicosPrincipal* m_anteriores;
  TTolv m_tolv;
};

class ReportsWizard : public ComDeclaracoes {
 protected:
  // The base fixture's SetUp runs first, then the declaration gets its error list, so errors
  // raised while the wizard loads it are collected.
  void SetUp() override {
    ComDeclaracoes::SetUp();
    m_tolv.SetErros(&m_errosTolv);
  }
  void TearDown() override {
    // Frees what the wizard loaded into m_tolv before the base fixture's own teardown runs.
    m_tolv.LiberaItens();
    ComDeclaracoes::TearDown();
  }

  // Runs the wizard for the print kind; `passos` drives its window once shown (none: a window
  // that shows is a failure, and is cancelled).
  int Roda(int tipo, std::function<void(TFoAssistRelatorios&)> passos = {}) {
    // Set only by the timer; compared afterwards with whether `passos` was given.
    bool mostrou = false;
    // The wizard may let events through before its window shows: watch until it does.
    QTimer vigia;
    // ExecutaAssistenteRelatorios blocks until the wizard closes, so this timer, polling every 5
    // ms, is the only code that runs while the window is up.
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      // Other modal widgets, or a wizard not yet visible, are skipped and polling goes on.
      auto* janela = qobject_cast<TFoAssistRelatorios*>(QApplication::activeModalWidget());
      if (!janela || !janela->isVisible()) return;
      // The timer stops before the steps run, so they run once even if they let events through.
      vigia.stop();
      mostrou = true;
      if (passos) {
        passos(*janela);
        // A step that failed leaves the window open: it goes, so that the test ends.
        if (janela->isVisible()) {
          ADD_FAILURE() << "o assistente ficou aberto na página " << janela->PaginaAtual();
          janela->CancelBtnClick();
        }
      } else {
        ADD_FAILURE() << "a janela do assistente abriu";
        janela->CancelBtnClick();
      }
    });
    vigia.start();
    // m_recibos and m_beneficiario are also outputs: the tests below expect a chosen file appended
    // to the list and a formatted number written to the beneficiary.
    const int codigo = ExecutaAssistenteRelatorios(nullptr, tipo, m_recibos, m_tolv, Indice(), m_sufixo, m_beneficiario);
    // Handles events still queued when the wizard returns, before the checks run.
    QCoreApplication::processEvents();
    // A window must show exactly when steps were given: with steps but no window, the test fails
    // here.
    EXPECT_EQ(mostrou, bool(passos));
    return codigo;
  }
  QString LeIni(const QString& secao, const QString& chave) const {
    // "<ausente>" marks a missing key, so a check can tell an absent key from an empty value.
    return ArquivoIni(EscolhasImpressao::Arquivo()).le(secao, chave, QStringLiteral("<ausente>"));
  }
  void GravaIni(const QString& secao, const QString& chave, const QString& valor) const {
    ArquivoIni(EscolhasImpressao::Arquivo()).grava(secao, chave, valor);
  }

  // Declared first, so it is built before and destroyed after every other member; the fake stays
  // installed for the whole test.
  ServicosFalsos m_servicos;
  TErros m_errosTolv;
  TTolv m_tolv;
  // Starts with one entry, so a test can see whether the wizard appended to the list or left it
  // alone.
  QStringList m_recibos{QStringLiteral("anterior.DEC")};
  // Becomes part of the window title: "Impressão - Lista de beneficiários" here, and just
  // "Impressão" when the suffix is empty.
  QString m_sufixo = QStringLiteral("Lista de beneficiários");
  QString m_beneficiario;
};

struct CasoSemJanela {
  const char* nome;
  int tipo;
  bool aberta;
  const char* impressao;  // Relatorio/Impressao in Tolv.ini; nullptr: no file
  // The value ExecutaAssistenteRelatorios must return for this case.
  int codigo;
  const char* chave;  // the key the kind writes, "secao/chave=valor"; "" none
};

class WithoutWindow : public ReportsWizard, public testing::WithParamInterface<CasoSemJanela> {};

}  // namespace

TEST_P(WithoutWindow, AnswersAtOnceByTheOutputChoiceAndKeepsTheChoices) {
  const CasoSemJanela& c = GetParam();
  m_servicos.aberta = c.aberta;
  // A null `impressao` leaves the key unwritten, so the wizard reads the choices file without it.
  if (c.impressao) GravaIni(QStringLiteral("Relatorio"), QStringLiteral("Impressao"), QString::fromLatin1(c.impressao));
  EXPECT_EQ(Roda(c.tipo), c.codigo);
  // No message box may appear in any of these cases.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(m_recibos, QStringList{"anterior.DEC"});
  // Absent, the file is written at the end with the defaults; a value not listed stays as read
  // and is written back as the choice it left.
  EXPECT_EQ(LeIni(QStringLiteral("Beneficiarios"), QStringLiteral("Ordenacao")), "Alfabetica");
  // Only the exact text "Imprimir" counts as printing. In the ValueNotListed case, "imprimir"
  // reads back as "Visualizar", and kind 8 answers 20, as it does with no file.
  const bool imprimir = c.impressao && QByteArray(c.impressao) == "Imprimir";
  EXPECT_EQ(LeIni(QStringLiteral("Relatorio"), QStringLiteral("Impressao")), imprimir ? "Imprimir" : "Visualizar");
  const QString chave = QString::fromLatin1(c.chave);
  if (!chave.isEmpty()) {
    // Splits e.g. "Relatorio/Tipo=TotalMensalCodigo" into section "Relatorio", key "Tipo" and
    // expected value "TotalMensalCodigo".
    const QStringList partes = chave.split(QRegularExpression(QStringLiteral("[/=]")));
    EXPECT_EQ(LeIni(partes[0], partes[1]), partes[2]);
  }
  // The wizard must leave the working directory at the fixture's folder.
  EXPECT_EQ(QDir::currentPath(), QDir(m_pasta.caminho()).absolutePath());
}

// Kind 8 with a declaration open answers 20 with no file and 21 with "Imprimir"; kinds 0 and 11
// answer 0 and write no key of a kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WithoutWindow,
    testing::Values(
        CasoSemJanela{"MonthlyOpenWithoutFile", 8, true, nullptr, 20, "Relatorio/Tipo=TotalMensalCodigo"},
        CasoSemJanela{"MonthlyOpenPrint", 8, true, "Imprimir", 21, "Relatorio/Tipo=TotalMensalCodigo"},
        CasoSemJanela{"CompleteOpen", 1, true, "Imprimir", 11, "Relatorio/Base=Declaracao"},
        CasoSemJanela{"ListOpen", 5, true, "Visualizar", 5, "Relatorio/Tipo=ListaBeneficiario"},
        CasoSemJanela{"AnalyticalOpen", 6, true, "Imprimir", 4, "Relatorio/Detalhamento=Analitico"},
        CasoSemJanela{"SyntheticOpen", 7, true, nullptr, 1, "Relatorio/Detalhamento=Sintetico"},
        CasoSemJanela{"SummaryOpen", 10, true, "Imprimir", 23, ""},
        CasoSemJanela{"AllReceipts", 3, true, "Imprimir", 15, "Comprovante/Beneficiarios=Todos"},
        CasoSemJanela{"AllReceiptsClosed", 3, false, "Visualizar", 14, "Comprovante/Beneficiarios=Todos"},
        CasoSemJanela{"Management", 9, false, "Imprimir", 8, "Relatorio/Tipo=Gerencial"},
        CasoSemJanela{"ValueNotListed", 8, true, "imprimir", 20, ""},
        CasoSemJanela{"None", 0, false, "Imprimir", 0, ""},
        CasoSemJanela{"AboveTen", 11, true, nullptr, 0, ""}),
    [](const testing::TestParamInfo<CasoSemJanela>& info) { return std::string(info.param.nome); });

TEST_F(ReportsWizard, TheDeclarationListFiltersWithParametersAndLoadsTheChosenOneReadOnly) {
  Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  TTolv& ana = Cria(kCpf, QStringLiteral("ANA SOUZA"));
  // Records the shared connection and its file before the run, so the end of the test can check
  // that loading the chosen declaration left them as they were.
  bd::Conexao* compartilhada = TColecao::GetBancoDeclaracao();
  const QString arquivo = compartilhada ? compartilhada->arquivo() : QString();
  GravaIni(QStringLiteral("Relatorio"), QStringLiteral("Impressao"), QStringLiteral("Imprimir"));
  const int codigo = Roda(5, [&](TFoAssistRelatorios& a) {
    EXPECT_EQ(a.windowTitle(), "Impressão - Lista de beneficiários");
    // The declaration list is page 2 of the wizard.
    EXPECT_EQ(a.PaginaAtual(), 2);
    EXPECT_TRUE(a.AvancarHabilitado());
    TListaDeclaracoes& lista = *a.Lista();
    // Both declarations made by Cria are listed.
    EXPECT_EQ(lista.Modelo().Lidas(), 2);
    // A quote is only a character of the parameter: nothing matches, the list comes back.
    lista.edtNome()->setFocus();
    // Typing filters at once: one message box, Avançar off, and the full list of two back.
    lista.edtNome()->setText(QStringLiteral("O'NEIL"));
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().texto, "Não consta declaração para este nome/nome empresarial.");
    EXPECT_FALSE(a.AvancarHabilitado());
    EXPECT_EQ(lista.Modelo().Lidas(), 2);
    // The lower-case "ana" leaves only ANA SOUZA's declaration.
    lista.edtNome()->setText(QStringLiteral("ana"));
    EXPECT_TRUE(a.AvancarHabilitado());
    ASSERT_EQ(lista.Modelo().Lidas(), 1);
    // Kind 5 with "Imprimir" answers 6, where ListOpen, with "Visualizar" and no list step,
    // answers 5.
    a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
  });
  EXPECT_EQ(codigo, 6);
  // The chosen declaration was loaded into the fixture's m_tolv, and it keeps that declaration's
  // own database file.
  EXPECT_EQ(m_tolv.GetTolvDK(), ana.GetTolvDK());
  EXPECT_EQ(m_tolv.GetContribuinte().GetNome().GetValor(), "ANA SOUZA");
  EXPECT_EQ(m_tolv.GetArquivo(), ana.GetNomeBancoDeclaracao());
  // Only read: the shared declaration connection stays where it was.
  EXPECT_EQ(TColecao::GetBancoDeclaracao(), compartilhada);
  if (compartilhada) {
    EXPECT_EQ(compartilhada->arquivo(), arquivo);
  }
  EXPECT_EQ(LeIni(QStringLiteral("Relatorio"), QStringLiteral("Tipo")), "ListaBeneficiario");
}

TEST_F(ReportsWizard, ADoubleClickOnAnEmptyListKeepsTheWizardOnItsPage) {
  // No declaration exists, so the list is empty and Cancelar makes the wizard answer 0.
  const int codigo = Roda(1, [&](TFoAssistRelatorios& a) {
    EXPECT_EQ(a.PaginaAtual(), 2);
    EXPECT_TRUE(a.Lista()->Vazia());
    EXPECT_FALSE(a.AvancarHabilitado());
    // Enter does nothing while Avançar is off.
    QTest::keyClick(a.Lista()->Grade(), Qt::Key_Return);
    EXPECT_TRUE(m_caixa.chamadas().empty());
    // Emitted directly, as a double click would: the wizard warns and stays on page 2.
    emit a.Lista()->Escolhida();
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().texto, "Nenhuma declaração foi selecionada.");
    EXPECT_EQ(m_caixa.ultima().titulo, "Informação");
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.PaginaAtual(), 2);
    a.CancelBtnClick();
  });
  EXPECT_EQ(codigo, 0);
  EXPECT_TRUE(m_tolv.GetTolvDK().isEmpty());
}

TEST_F(ReportsWizard, KeysTypedOnTheListPageFeedItsTypeAhead) {
  Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  Roda(6, [&](TFoAssistRelatorios& a) {
    a.Lista()->Grade()->setFocus();
    // Digits typed while the grid has focus go into the list's type-ahead buffer.
    QTest::keyClicks(a.Lista()->Grade(), QStringLiteral("1144"));
    EXPECT_EQ(a.Lista()->Buffer(), "1144");
    a.Lista()->BuscaIncremental();
    // Row 0 is the only declaration, the company's, whose number begins with the typed digits.
    EXPECT_EQ(a.Lista()->LinhaAtual(), 0);
    // The number box keeps digits only, also of what is pasted.
    QApplication::clipboard()->setText(QStringLiteral("11.444.777/0001-61"));
    a.Lista()->edtCPFCNPJ()->setFocus();
    a.Lista()->edtCPFCNPJ()->paste();
    EXPECT_EQ(a.Lista()->edtCPFCNPJ()->text(), kCnpj);
    a.CancelBtnClick();
  });
}

// Eleven digits are a complete CPF only when the last is the second check digit: a wrong one
// reads the list again, which finds nothing, and the nine-digit list comes back.
TEST_F(ReportsWizard, AWrongLastCheckDigitBringsTheBaseListBackAndWarns) {
  Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  Cria(QStringLiteral("52998224725"), QStringLiteral("ANA SOUZA"));
  Roda(5, [&](TFoAssistRelatorios& a) {
    TListaDeclaracoes& lista = *a.Lista();
    QLineEdit* numero = lista.edtCPFCNPJ();
    // The rule holds while the number box has the focus.
    ASSERT_TRUE(AtivaJanela(&a));
    numero->setFocus();
    ASSERT_TRUE(numero->hasFocus());
    // The base and its right first check digit: the list of the base stays.
    QTest::keyClicks(numero, QStringLiteral("5299822472"));
    ASSERT_EQ(lista.Modelo().Lidas(), 1);
    EXPECT_TRUE(a.AvancarHabilitado());
    EXPECT_TRUE(m_caixa.chamadas().empty());
    // This last digit gives one "not found" message, turns Avançar off and brings back the row of
    // the nine-digit base "529982247".
    QTest::keyClick(numero, Qt::Key_6);
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().texto, "Não consta declaração para este CPF/CNPJ.");
    EXPECT_FALSE(a.AvancarHabilitado());
    ASSERT_EQ(lista.Modelo().Lidas(), 1);
    EXPECT_EQ(lista.Modelo().LinhaEm(0).numero, "529982247");
    // The right second digit completes the number: no warning, Avançar on.
    QTest::keyClick(numero, Qt::Key_Backspace);
    // Replacing the digit with 5 completes the number: still one message in all, and Avançar on.
    QTest::keyClick(numero, Qt::Key_5);
    EXPECT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_TRUE(a.AvancarHabilitado());
    EXPECT_EQ(lista.Modelo().Lidas(), 1);
    a.CancelBtnClick();
  });
}

// The type-ahead searches the whole list: a declaration above the current row is found.
TEST_F(ReportsWizard, TheTypeAheadFindsADeclarationAboveTheCurrentRow) {
  Cria(kCpf, QStringLiteral("ANA SOUZA"));
  Cria(QStringLiteral("52998224725"), QStringLiteral("BRUNO LIMA"));
  Roda(5, [&](TFoAssistRelatorios& a) {
    TListaDeclaracoes& lista = *a.Lista();
    // Starts on row 1, so finding row 0 shows that the search also looks above the current row.
    lista.DefineLinhaAtual(1);
    lista.Grade()->setFocus();
    QTest::keyClicks(lista.Grade(), QStringLiteral("11144"));
    lista.BuscaIncremental();
    EXPECT_EQ(lista.LinhaAtual(), 0);
    EXPECT_EQ(lista.Modelo().LinhaEm(0).numero, "111444777");
    a.CancelBtnClick();
  });
}

TEST_F(ReportsWizard, ReceiptsOfTheFilesChosenInAFolder) {
  QTemporaryDir raiz;
  const QString pasta = raiz.filePath(QStringLiteral("entregues"));
  const QString comRecibo = pasta + QStringLiteral("/11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC");
  transmissao_teste::Grava(comRecibo, transmissao_teste::Declaracao("DECPF|11144477735|ANA SOUZA|"));
  EnvelopeTolv envelope;
  // Only this file gets a controle_bvd value in its envelope; the search page below lists one
  // file, so the company's file, left without one, is not listed.
  ASSERT_EQ(envelope.Abrir(1, comRecibo), 0);
  ASSERT_EQ(envelope.SetValor(QStringLiteral("controle_bvd"), QStringLiteral("1234567890")), 0);
  ASSERT_EQ(envelope.SalvarEnvelope(), 0);
  // A .REC file next to the .DEC with the same name.
  transmissao_teste::Grava(pasta + QStringLiteral("/11144477735-TOLV-2014-2013-ORIGI-NORMAL.REC"), "recibo");
  transmissao_teste::Grava(pasta + QStringLiteral("/11222333000181-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
                           transmissao_teste::Declaracao("DECPJ|11222333000181|PADARIA LTDA|"));
  m_sufixo = QStringLiteral("Recibo de entrega");
  const int codigo = Roda(2, [&](TFoAssistRelatorios& a) {
    // The folder page is page 6; the search page it leads to is page 3.
    EXPECT_EQ(a.PaginaAtual(), 6);
    // No folder, and no to the default one: the page stays.
    a.EdArquivo()->clear();
    // The fake box answers No to the question below, so the page stays.
    m_caixa.responde(ResultadoMensagem::Nao);
    a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().titulo, "Procurar Declaração");
    EXPECT_EQ(m_caixa.ultima().texto, "Nenhum local foi informado. Procurar no local padrão do sistema?");
    EXPECT_EQ(a.PaginaAtual(), 6);
    a.EdArquivo()->setText(raiz.filePath(QStringLiteral("nao_existe")));
    a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
    EXPECT_EQ(m_caixa.ultima().texto, "Local inválido ou inexistente.");
    EXPECT_EQ(a.PaginaAtual(), 6);
    a.EdArquivo()->setText(pasta);
    a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
    EXPECT_EQ(a.PaginaAtual(), 3);
    // Only the transmitted file, and nothing chosen yet.
    EXPECT_EQ(a.Pesquisa()->Geradas().quantidade(), 1);
    EXPECT_FALSE(a.AvancarHabilitado());
    // Going back and forward again keeps the search page's single file, still unchosen.
    a.BtnRetornarClick();
    EXPECT_EQ(a.PaginaAtual(), 6);
    a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
    EXPECT_EQ(a.PaginaAtual(), 3);
    a.Pesquisa()->AlternaSelecao(0);
    EXPECT_TRUE(a.AvancarHabilitado());
    a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
  });
  // Choosing the file answers 12 and appends its path after the existing entry.
  EXPECT_EQ(codigo, 12);
  EXPECT_EQ(m_recibos, QStringList({QStringLiteral("anterior.DEC"), comRecibo}));

  // Nothing chosen: Cancelar answers 0 and the list is as it was.
  m_recibos = QStringList{QStringLiteral("anterior.DEC")};
  EXPECT_EQ(Roda(2,
                 [&](TFoAssistRelatorios& a) {
                   a.EdArquivo()->setText(pasta);
                   a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
                   EXPECT_FALSE(a.AvancarHabilitado());
                   a.CancelBtnClick();
                 }),
            0);
  EXPECT_EQ(m_recibos, QStringList{"anterior.DEC"});
}

TEST_F(ReportsWizard, OneBeneficiarysStatement) {
  TTolv& empresa = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  // Adds one item directly to the company's database: a person, 111222333, named JOSE DA SILVA.
  m_pasta.roda(empresa.GetNomeBancoDeclaracao(),
               QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                              "NM_NM_EMPR) VALUES (101, 1, '0561', '1', '111222333', 'JOSE DA SILVA')"));
  // The wizard for this kind opens on page 4 with the declaration already loaded into m_tolv.
  m_servicos.aberta = true;
  m_tolv.SetTolvDK(empresa.GetTolvDK());
  ASSERT_TRUE(Indice().CarregaTolv(m_tolv));
  GravaIni(QStringLiteral("Relatorio"), QStringLiteral("Impressao"), QStringLiteral("Imprimir"));
  m_sufixo.clear();
  const int codigo = Roda(4, [&](TFoAssistRelatorios& a) {
    EXPECT_EQ(a.windowTitle(), "Impressão");
    EXPECT_EQ(a.PaginaAtual(), 4);
    // Nothing searched: no message, the page stays.
    a.SpeedBtn(TFormAssistNovo::Botao::Avancar)->click();
    EXPECT_TRUE(m_caixa.chamadas().empty());
    EXPECT_EQ(a.PaginaAtual(), 4);
    TFrPesquisarTolv& pesquisa = *a.PesquisaBeneficiario();
    // The name box is found by its object name.
    pesquisa.findChild<QComboBox*>(QStringLiteral("DbcbNome"))->setEditText(QStringLiteral("JOSE"));
    ASSERT_TRUE(pesquisa.ExecutarClick());
    ASSERT_EQ(pesquisa.QuantidadeLinhas(), 1);
    pesquisa.Grade()->setCurrentIndex(pesquisa.Grade()->model()->index(0, 0));
    // Avançar went off with the empty search; a double click on the hit advances all the same.
    EXPECT_FALSE(a.AvancarHabilitado());
    // A double click advances even with Avançar off: the wizard answers 19, fills m_beneficiario
    // with the formatted number and writes "Um" to the choices file.
    emit pesquisa.GridDblClick();
  });
  EXPECT_EQ(codigo, 19);
  EXPECT_TRUE(m_beneficiario.startsWith(QStringLiteral("111.222.333-"))) << m_beneficiario.toStdString();
  EXPECT_EQ(LeIni(QStringLiteral("Comprovante"), QStringLiteral("Beneficiarios")), "Um");
}

TEST_F(ReportsWizard, ASecondCallWhileTheWizardRunsAnswersZero) {
  int segunda = -1;
  Roda(7, [&](TFoAssistRelatorios& a) {
    QStringList recibos;
    QString beneficiario;
    // A second call made while the first wizard is still running answers 0 at once.
    segunda = ExecutaAssistenteRelatorios(nullptr, 7, recibos, m_tolv, Indice(), QString(), beneficiario);
    a.CancelBtnClick();
  });
  EXPECT_EQ(segunda, 0);
  // Over: the next call runs.
  m_servicos.aberta = true;
  // Once the first run is over, the same kind runs again: with a declaration open and no choices
  // file it answers 1, as in the SyntheticOpen case.
  EXPECT_EQ(Roda(7), 1);
}

}  // namespace t_fo_assist_relatorios_testes
