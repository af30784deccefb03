/*
 * Tests how the main window's actions behave. The fixture builds a real TTolv2014 window on the
 * program's own index, with a fake page in every place that logs to a diary. It empties the window
 * entry points so that each test installs lambdas that count or record their calls. Tests trigger
 * QActions, press keys or call the print dispatch, then check which entry points ran, what reached
 * the fake message box, the page shown, the diary lines and the global AcaoEmAndamento guard.
 * Shared globals are reset in both SetUp and TearDown so that no case leaks into the next. The
 * last standalone test covers renaming a changed database file.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "controles/ExibicaoErros.h"
#include "EmpresaNaJanela.h"
#include "PaginaFalsa.h"
#include "controles/IServicosPrincipal.h"
#include "logica/IServicosVerificacao.h"
#include "controles/PontosEntrada.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "interface/AcoesPrincipal.h"
#include "interface/DialogosDeclaracao.h"
#include "suporte/ShellFalso.h"
#include "logica/CatalogoRelatorios.h"
#include "logica/EstadoAcoes.h"
#include "logica/IndicePrincipal.h"
#include "interface/InicioFalso.h"
#include "logica/RenomeacaoBanco.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TTolv2014.h"
#include "interface/TecladoPrincipal.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/sistema/ArquivoIni.h"
#include "plataforma/sistema/Durabilidade.h"
#include "relatorios/gui/TFoAssistRelatorios.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/ImpressorasFalsas.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace acoes_principal_testes {

namespace {

using P = TFrDeclaracao;

// The company identifier used for every declaration these tests create; the database file name
// below is built from this identifier and the calendar year 2013, and roda() runs SQL against that
// file.
const QString kCnpj = QStringLiteral("11444777000161");
const QString kArquivo = QStringLiteral("TOLV2014114447770001612013.FDB");
// The notice a print kind gives when the chosen declaration has nothing to print; several tests
// expect it as the only message box.
const QString kSemDados = QStringLiteral("Não existem dados a serem impressos.");

// The main window on the program's own index with a fake page on every place, and the entry
// points of the other windows emptied (each test registers what it looks at).
class WindowWithActions : public testing::Test {
 protected:
  // Global state is cleared before the window is built, because the window reads the entry points,
  // the database failure flags and the guard while it constructs. Keeping quit-on-last-window off
  // stops Qt from quitting the application when a test destroys its window.
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    FalhasBanco::Limpa();
    AcaoEmAndamento = false;
    // Each test's entry-point lambdas capture that test's locals by reference, so they must not
    // survive into the next test.
    PontosEntrada::doPrograma() = PontosEntrada{};
    DialogosDeclaracao::DefineAssistenteImportacao({});
    PassosPrincipal passos;
    // The index gets its notice callback and is connected to the dialog steps before the steps are
    // handed to the window.
    indice.SetMostraAviso(ExibeAviso);
    indice.Conecta(passos);
    // Every page place gets a fake page that appends its calls to diario, in the form
    // "P205:Posiciona 1 7 23".
    passos.registraPaginas = [this](TFrDeclaracao& conteiner) { RegistraPaginasFalsas(conteiner, diario); };
    // The window is shown and enabled so that focus, activation and real key presses reach its
    // widgets.
    janela = std::make_unique<TTolv2014>(ambiente, passos);
    janela->resize(1024, 700);
    janela->show();
    janela->setEnabled(true);
  }
  // Entry points and verification hooks are emptied before the window is destroyed, so nothing the
  // window does while it closes reaches a lambda whose captured locals are already gone. Deferred
  // deletes are flushed before the collections and connections close, so objects queued with
  // deleteLater are gone before their databases are.
  void TearDown() override {
    PontosEntrada::doPrograma() = PontosEntrada{};
    TVerificacaoEmCurso::instancia().DefinePedidoFechamento({});
    TVerificacaoEmCurso::instancia().DefineEmExecucao(false);
    janela.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    indice.FecharColecoes();
    TColecao::FechaConexoes();
    FalhasBanco::Limpa();
    AcaoEmAndamento = false;
  }

  // Creates the kCnpj declaration, with or without funds and processes, and then refreshes the
  // window's index collection so that it lists the new row.
  void cria(bool fundos = false, bool processos = false) {
    empresa_na_janela::CriaEmpresa(*janela, kCnpj, {fundos, processos});
    janela->GetColecaoTolv().Atualiza();
  }
  // Clears the diary after opening, so tests see only the page calls made after the declaration is
  // open; the result is whether AbrirDeclaracao succeeded.
  bool abre() {
    empresa_na_janela::CarregaEmpresa(*janela, kCnpj);
    const bool aberta = janela->AbrirDeclaracao();
    diario.clear();
    return aberta;
  }

  // Shortcuts for the window's QAction of an Acao, the fake page at a place, and SQL run on this
  // company's database file.
  QAction* acao(Acao a) const { return janela->Acoes().acao(a); }
  PaginaFalsa* pagina(P::Pagina p) const { return PaginaFalsaDe(*janela->FrDeclaracao(), p); }
  void roda(const QString& sql) { pasta.roda(kArquivo, sql); }

  // Declared first, so the temporary program folder is built before and destroyed after every
  // member that uses its files.
  PastaProgramaTemp pasta{true};
  // Captures each message box the program would show (text, title and flags) in place of a real
  // dialog.
  CaixaMensagemFalsa caixa;
  GuardaPrograma guarda;
  AmbienteFalso ambiente;
  QStringList diario;
  IndicePrincipal indice;
  std::unique_ptr<TTolv2014> janela;
};

// Builds the text an action shows when no window is registered for it, for example "Calculadora:
// esta função ainda não está disponível nesta versão do programa.".
QString indisponivel(const QString& nome) {
  return nome + QStringLiteral(": esta função ainda não está disponível nesta versão do programa.");
}

}  // namespace

// Each Acao from 0 to kAcoes-1 must be found in the window by its own object name, must be the
// same object Acoes() returns, and must have a name no other action has.
TEST_F(WindowWithActions, EveryActionExistsWithItsNameInTheWindow) {
  std::set<QString> nomes;
  for (int i = 0; i < kAcoes; ++i) {
    const Acao a = Acao(i);
    QAction* q = janela->findChild<QAction*>(QString::fromLatin1(NomeAcao(a)));
    ASSERT_NE(q, nullptr) << NomeAcao(a);
    EXPECT_EQ(q, acao(a));
    // set::insert returns false in .second on a repeated name, so two actions sharing an object
    // name fail here.
    EXPECT_TRUE(nomes.insert(q->objectName()).second) << NomeAcao(a);
  }
  const std::pair<Acao, const char*> atalhos[] = {
      {Acao::MiNova, "Ctrl+N"},        {Acao::MiAbrir, "Ctrl+A"},      {Acao::MiFecharDeclaracao, "Ctrl+F"},
      {Acao::MiImportar, "Ctrl+I"},    {Acao::MiImprimir, "Ctrl+M"},   {Acao::MiVerificarPendencias, "Ctrl+E"},
      {Acao::MiGravarBvd, "Ctrl+G"},   {Acao::MiTransmitirviaInternet, "Ctrl+T"}, {Acao::MiPesquisar, "Ctrl+S"},
      {Acao::MiCalculadora, "Ctrl+L"}};
  // The main shortcuts are compared as QKeySequence values, so "Ctrl+A" matches however the action
  // stored it.
  for (const auto& [a, atalho] : atalhos) EXPECT_EQ(acao(a)->shortcut(), QKeySequence(atalho)) << NomeAcao(a);

  // The menu bar, in order; the analyser's menu hidden until its setting asks for it.
  QStringList menus;
  for (QAction* m : janela->menuBar()->actions()) menus << m->text();
  EXPECT_EQ(menus, QStringList({"&Declaração", "A&nalisador", "&Ferramentas", "Consul&tas na internet", "&Ajuda"}));
  // The analyser's menu exists but stays hidden until actHabilitarAnalisador is triggered (see
  // AnalyserAndAutomaticBackupSettingsFollowTheirActions).
  EXPECT_FALSE(janela->Acoes().MenuAnalisador()->menuAction()->isVisible());
  QStringList impressao;
  for (QAction* a : janela->Acoes().MenuImpressao()->actions()) impressao << a->text();
  EXPECT_EQ(impressao, QStringList({"&Declaração completa", "&Recibo de entrega", "&Comprovante de rendimento",
                                    "&Lista de beneficiários", "&Totais por código", "R&esumo da declaração",
                                    "&Gerencial"}));
  // Actions that exist but have no visible entry; MiImportarAnosAnteriores can still be triggered
  // directly (see TheHiddenPreviousYearsActionClosesTheDeclarationAndOpensTheWizard).
  for (Acao a : {Acao::MiImportarAnosAnteriores, Acao::MiResumo, Acao::MiSincronizar, Acao::actHabilitarAnalisador,
                 Acao::ActPergResp, Acao::MiManual, Acao::MiAjudaCampo, Acao::UsodoTeclado1})
    EXPECT_FALSE(acao(a)->isVisible()) << NomeAcao(a);
  EXPECT_FALSE(janela->Acoes().BarraFerramentas()->isVisible());
}

// The states of the actions: one table over the state function of the menus and the gate of the
// windows, as the main window applies them.
namespace {

// The five situations the table covers: nothing open, a declaration open, a verification running
// that refuses to close, an index database failure, and an index with no declaration at all.
enum class Estado { SemDeclaracao, DeclaracaoAberta, VerificacaoEmCurso, FalhaBanco, IndiceVazio };

// One row of the table. alteraVisivel is only checked while a declaration is open; comprovante is
// the visibility of the print menu's third entry; abrem lists, in kFormularios order, the forms
// PodeAbrirForm allows; pedidosPesquisa counts the search window's close requests across all eight
// probes.
struct CasoEstado {
  const char* nome;
  Estado estado;
  std::vector<Acao> desabilitadas;  // every other action enabled
  bool alteraVisivel;
  bool comprovante;
  QStringList abrem;                // of kFormularios
  int pedidosPesquisa;
};

// The order matters: abrem is collected by walking this list and compared as an ordered
// QStringList.
const QStringList kFormularios = {"FoNovaDeclaracao",  "FoPendencias", "FoAssistRelatorios", "FormAssistCopSeg",
                                  "FoAssistTransmissao", "FoCalcula",  "FoPesquisar",        "FoNovidade"};
// The actions an unusable index database disables; every other visible action stays enabled in
// that state.
const std::vector<Acao> kFalhaIndice = {
    Acao::MiAbrir,  Acao::MiExcluir, Acao::ActAltera,   Acao::MiGravarBvd, Acao::MiImprimir,
    Acao::MiImportar, Acao::MiFecharDeclaracao, Acao::MiResumo, Acao::MiVerificarPendencias, Acao::MiPesquisar,
    Acao::MiSincronizar, Acao::MiNova, Acao::MiCopiaAuto, Acao::MiGravarCopia, Acao::MiReparaBancodeDados};

// Lets gtest print a case by its name instead of by its bytes in failure messages.
void PrintTo(const CasoEstado& c, std::ostream* os) { *os << c.nome; }

class ActionStatesInTheWindow : public WindowWithActions, public testing::WithParamInterface<CasoEstado> {};

}  // namespace

// Applies a state, then checks all visible actions against the row's disabled list and probes the
// window gate for every form. The search window's close hook always agrees and counts how often it
// is asked.
TEST_P(ActionStatesInTheWindow, MenusAndGateFollowTheState) {
  const CasoEstado& c = GetParam();
  // The empty-index case is the only one that runs without the company's declaration.
  if (c.estado != Estado::IndiceVazio) cria();
  int pedidosVerificacao = 0;
  int pedidosPesquisa = 0;
  PontosEntrada::doPrograma().fechaPesquisa = [&] {
    ++pedidosPesquisa;
    return true;
  };
  switch (c.estado) {
    case Estado::DeclaracaoAberta:
      ASSERT_TRUE(abre());
      break;
    case Estado::VerificacaoEmCurso:
      ASSERT_TRUE(abre());
      // The running verification refuses every close request and counts them. With two forms
      // allowed out of eight, the refusals decide which probes go on to ask the search window.
      TVerificacaoEmCurso::instancia().DefinePedidoFechamento([&] {
        ++pedidosVerificacao;
        return false;
      });
      break;
    // Marks the index database as failed before menus are recomputed, without touching any file.
    case Estado::FalhaBanco: FalhasBanco::DefineIndice(true); break;
    default:
      break;
  }
  // Menus are recomputed explicitly so that the state set just above is what the checks see.
  janela->atualizaMenus();

  for (int i = 0; i < kAcoes; ++i) {
    const Acao a = Acao(i);
    // A hidden action is disabled too, whatever its own flag.
    if (!acao(a)->isVisible()) continue;
    // An action absent from desabilitadas is expected enabled, so every row has to list exactly
    // the actions its state turns off.
    const bool desabilitada = std::find(c.desabilitadas.begin(), c.desabilitadas.end(), a) != c.desabilitadas.end();
    EXPECT_EQ(acao(a)->isEnabled(), !desabilitada) << NomeAcao(a);
  }
  if (c.estado == Estado::DeclaracaoAberta || c.estado == Estado::VerificacaoEmCurso) {
    EXPECT_EQ(acao(Acao::ActAltera)->isVisible(), c.alteraVisivel);
  }
  EXPECT_FALSE(acao(Acao::MiSincronizar)->isVisible());
  // Index 2 of the print menu is "&Comprovante de rendimento", by the order checked in
  // EveryActionExistsWithItsNameInTheWindow.
  EXPECT_EQ(janela->Acoes().MenuImpressao()->actions().at(2)->isVisible(), c.comprovante);

  QStringList abrem;
  // PodeAbrirForm is called once per form name in order, and that is what drives the close-request
  // counters checked below.
  for (const QString& nome : kFormularios)
    if (janela->PodeAbrirForm(nome)) abrem << nome;
  EXPECT_EQ(abrem, c.abrem);
  EXPECT_EQ(pedidosPesquisa, c.pedidosPesquisa);
  if (c.estado == Estado::VerificacaoEmCurso) {
    // Six close requests across the eight probes while the verification refuses.
    EXPECT_EQ(pedidosVerificacao, 6);
  }
  if (c.estado == Estado::DeclaracaoAberta) {
    // Checks the pure state function directly: with a declaration open, synchronising is enabled
    // exactly when income statements apply, and it is never visible, for either value.
    SituacaoAcoes s;
    s.indiceVazio = false;
    s.declaracaoAberta = true;
    for (bool comprovante : {false, true}) {
      s.comprovante = comprovante;
      EXPECT_EQ(EstadoDasAcoes(s)[Acao::MiSincronizar].habilitada, comprovante);
      EXPECT_EQ(EstadoDasAcoes(s)[Acao::MiSincronizar].visivel, false);
    }
  }
  // The state function leaves what an unusable index does not concern as it was.
  if (c.estado == Estado::FalhaBanco) {
    SituacaoAcoes s;
    s.falhaBancoIndice = true;
    // Only falhaBancoIndice is set here, so any optional left without a value means the window
    // keeps that action's or entry's previous setting.
    const EstadoMenus e = EstadoDasAcoes(s);
    EXPECT_FALSE(e[Acao::MiRestaurarCopia].habilitada.has_value());
    EXPECT_FALSE(e[Acao::MiCalculadora].habilitada.has_value());
    EXPECT_FALSE(e.entradasComprovante.has_value());
  }
}

// The name generator uses each row's nome, so a case runs as, for example,
// States/ActionStatesInTheWindow.MenusAndGateFollowTheState/EmptyIndex.
INSTANTIATE_TEST_SUITE_P(
    States, ActionStatesInTheWindow,
    testing::Values(CasoEstado{"NoDeclaration",
                               Estado::SemDeclaracao,
                               {Acao::MiFecharDeclaracao, Acao::MiResumo, Acao::MiVerificarPendencias,
                                Acao::MiPesquisar, Acao::actImpCompRendTodos, Acao::actImpCompRendUmBenef},
                               false,
                               false,
                               kFormularios,
                               0},
                    // A company's declaration of 2013: the income statements and the head-office change show.
                    CasoEstado{"DeclarationOpen", Estado::DeclaracaoAberta, {}, true, true, kFormularios, 7},
                    // The verification refuses to close while it runs: only its own window and the print
                    // wizard open; after its refusal the search is not asked (it would have answered yes).
                    CasoEstado{"VerificationRunning",
                               Estado::VerificacaoEmCurso,
                               {},
                               true,
                               true,
                               {"FoPendencias", "FoAssistRelatorios"},
                               2},
                    CasoEstado{"DatabaseFailure",
                               Estado::FalhaBanco,
                               kFalhaIndice,
                               false,
                               false,
                               {"FormAssistCopSeg", "FoAssistTransmissao", "FoCalcula"},
                               0},
                    CasoEstado{"EmptyIndex",
                               Estado::IndiceVazio,
                               {Acao::MiReparaBancodeDados, Acao::MiAbrir, Acao::MiExcluir, Acao::ActAltera,
                                Acao::MiGravarBvd, Acao::MiGravarCopia, Acao::MiImprimir, Acao::MiFecharDeclaracao,
                                Acao::MiResumo, Acao::MiVerificarPendencias, Acao::MiPesquisar,
                                Acao::actImpCompRendTodos, Acao::actImpCompRendUmBenef},
                               false,
                               false,
                               kFormularios,
                               0}),
    [](const testing::TestParamInfo<CasoEstado>& info) { return std::string(info.param.nome); });

namespace {

// The entries of a print menu in order: a submenu's entries after its caption and " > ", a
// separator as "-", a shortcut after a tab.
QStringList entradasDe(const QMenu& menu, const QString& prefixo = {}) {
  // Recurses with a growing prefix, so an entry two submenus deep reads "A > B > entry", and a
  // separator inside "&Totais por código" reads "&Totais por código > -". A leaf with Ctrl+N would
  // read "Nova\tCtrl+N"; a leaf without a shortcut gets no tab at all.
  QStringList entradas;
  for (QAction* a : menu.actions()) {
    if (a->isSeparator()) {
      entradas << prefixo + u'-';
    } else if (a->menu()) {
      entradas << entradasDe(*a->menu(), prefixo + a->text() + QStringLiteral(" > "));
    } else {
      const QString atalho = a->shortcut().toString();
      entradas << prefixo + a->text() + (atalho.isEmpty() ? QString() : u'\t' + atalho);
    }
  }
  return entradas;
}

}  // namespace

// Both print menus, the menu bar's and the pop-up of Ctrl+M, are built from the report catalogue.
TEST_F(WindowWithActions, ThePrintMenusListTheCataloguesEntriesInTheirPlaces) {
  // The expected list has no "-" and no tab, so both menus must carry neither separators nor
  // shortcuts, and the two submenus must expand exactly to these leaves.
  const QStringList esperadas = {
      QStringLiteral("&Declaração completa"),
      QStringLiteral("&Recibo de entrega"),
      QStringLiteral("&Comprovante de rendimento > &Todos os comprovantes"),
      QStringLiteral("&Comprovante de rendimento > &Comprovante de um beneficiário"),
      QStringLiteral("&Lista de beneficiários"),
      QStringLiteral("&Totais por código > &Analítico"),
      QStringLiteral("&Totais por código > &Sintético"),
      QStringLiteral("&Totais por código > &Mensal"),
      QStringLiteral("R&esumo da declaração"),
      QStringLiteral("&Gerencial"),
  };
  // Both menus are looked up by object name, and the same list is required of each, so they cannot
  // drift apart.
  for (const char* nome : {"MenuImprimir", "pmImpressao"}) {
    const QMenu* menu = janela->findChild<QMenu*>(QString::fromLatin1(nome));
    ASSERT_NE(menu, nullptr) << nome;
    EXPECT_EQ(entradasDe(*menu), esperadas) << nome;
  }
}

// With the entry points emptied by SetUp, each action that would open another window has nothing
// to call. It must then show one information box and leave the declaration open and the guard
// released.
TEST_F(WindowWithActions, ActionsWhoseWindowsAreMissingSaySoAndKeepTheDeclarationOpen) {
  cria();
  ASSERT_TRUE(abre());
  const std::pair<Acao, const char*> casos[] = {
      {Acao::MiNova, "Nova"},
      {Acao::MiImportar, "Importar dados"},
      {Acao::MiVerificarPendencias, "Verificar pendências"},
      {Acao::MiGravarBvd, "Gravar declaração para entrega à BVD"},
      {Acao::MiTransmitirviaInternet, "Transmitir via internet"},
      {Acao::MiPesquisar, "Pesquisar beneficiário"},
      {Acao::MiCalculadora, "Calculadora"},
      {Acao::MiGravarCopia, "Gravar"},
      {Acao::MiRestaurarCopia, "Restaurar"},
      {Acao::MiReparaBancodeDados, "Verificação de consistência do banco de dados"},
      {Acao::ActAltera, "Alteração de indicação de matriz do CNPJ"},
      {Acao::actImpResumoDeclaracao, "Imprimir"},
  };
  for (const auto& [a, nome] : casos) {
    // The box is cleared per action so that exactly one message is counted for each trigger.
    caixa.limpa();
    acao(a)->trigger();
    ASSERT_EQ(caixa.chamadas().size(), 1u) << NomeAcao(a);
    // The import says so as the initial dialog's "Importar dados" does.
    EXPECT_EQ(caixa.ultima().texto,
              a == Acao::MiImportar
                  ? QStringLiteral("A importação de dados ainda não está disponível nesta versão do programa.")
                  : indisponivel(QString::fromUtf8(nome)))
        << NomeAcao(a);
    EXPECT_EQ(caixa.ultima().titulo, "Informação");
    EXPECT_TRUE(janela->DeclaracaoAberta()) << NomeAcao(a);
    EXPECT_FALSE(AcaoEmAndamento) << NomeAcao(a);
  }
}

// The verification entry triggers its own action again while it runs. The guard has to turn the
// nested trigger into a no-op, otherwise the lambda would recurse and the counter would pass 1.
TEST_F(WindowWithActions, ASecondActionWhileOneRunsDoesNothing) {
  int verificacoes = 0;
  PontosEntrada::doPrograma().verificacao = [&](QWidget*, TTolv&, IrParaCampo) {
    ++verificacoes;
    // The same shortcut again, from the window's own loop, while the first runs.
    acao(Acao::MiVerificarPendencias)->trigger();
  };
  cria();
  ASSERT_TRUE(abre());
  acao(Acao::MiVerificarPendencias)->trigger();
  EXPECT_EQ(verificacoes, 1);
  // The guard is released once the outer action returns, so later actions are not blocked.
  EXPECT_FALSE(AcaoEmAndamento);
}

// A verification run started from the verification window's own button (no action running)
// holds every action of the window while it reads the databases, and leads back to a field.
TEST_F(WindowWithActions, AVerificationRunHoldsTheActionsAndLeadsBackToAField) {
  // The services pointer is the one the window registers for the verification window; calling it
  // here stands in for that window's own button.
  int calculadoras = 0;
  PontosEntrada::doPrograma().calculadora = [&](QWidget*) { ++calculadoras; };
  cria();
  ASSERT_TRUE(abre());
  IServicosVerificacao* servicos = ServicosVerificacao::Atuais();
  ASSERT_NE(servicos, nullptr);
  // While a run is reported, an unrelated action such as the calculator must not reach its entry.
  servicos->VerificacaoEmExecucao(true);
  acao(Acao::MiCalculadora)->trigger();
  EXPECT_EQ(calculadoras, 0);
  servicos->VerificacaoEmExecucao(false);
  EXPECT_FALSE(AcaoEmAndamento);
  acao(Acao::MiCalculadora)->trigger();
  EXPECT_EQ(calculadoras, 1);
  // Started by the verification action itself: the guard stays that action's.
  AcaoEmAndamento = true;
  servicos->VerificacaoEmExecucao(true);
  servicos->VerificacaoEmExecucao(false);
  EXPECT_TRUE(AcaoEmAndamento);
  AcaoEmAndamento = false;
  // Owner "1", object "7", section 23 selects the lines page, and that page's fake logs its
  // positioning, the same route as GoToTheField's first case.
  servicos->IrParaPendencia(QStringLiteral("1"), QStringLiteral("7"), 23);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  EXPECT_TRUE(diario.contains("P205:Posiciona 1 7 23"));
  // Destroying the window must unregister it from the verification services, leaving no dangling
  // pointer behind.
  janela.reset();
  EXPECT_EQ(ServicosVerificacao::Atuais(), nullptr);
}

// The lines page refuses to be left, which stops the write before its entry point is called. The
// refusal flag is consumed, so the next try after the page allows leaving reaches the entry once.
TEST_F(WindowWithActions, AnInvalidLineStopsWritingOnceAndTheNextTryRuns) {
  int gravacoes = 0;
  // The entry returns false, which still counts as a call; the test only looks at whether it was
  // reached.
  PontosEntrada::doPrograma().gravacao = [&](QWidget*, QString&, TTolv&, TColecaoTolv&) {
    ++gravacoes;
    return false;
  };
  cria();
  ASSERT_TRUE(abre());
  janela->FrDeclaracao()->AtivaPagina(P::BeneficiariosTolv);
  pagina(P::BeneficiariosTolv)->podeSair = false;
  acao(Acao::MiGravarBvd)->trigger();
  EXPECT_EQ(gravacoes, 0);
  EXPECT_FALSE(janela->RecusaPagina());
  pagina(P::BeneficiariosTolv)->podeSair = true;
  acao(Acao::MiGravarBvd)->trigger();
  EXPECT_EQ(gravacoes, 1);
}

// cria(true) gives the declaration funds so that the funds page exists. Its refusal aborts even an
// action that does not touch the declaration.
TEST_F(WindowWithActions, AFundPageThatRefusesToBeLeftAbortsTheAction) {
  int calculadoras = 0;
  PontosEntrada::doPrograma().calculadora = [&](QWidget*) { ++calculadoras; };
  cria(true);
  ASSERT_TRUE(abre());
  janela->FrDeclaracao()->AtivaPagina(P::Fundos);
  pagina(P::Fundos)->podeSair = false;
  acao(Acao::MiCalculadora)->trigger();
  EXPECT_EQ(calculadoras, 0);
  pagina(P::Fundos)->podeSair = true;
  acao(Acao::MiCalculadora)->trigger();
  EXPECT_EQ(calculadoras, 1);
}

// The print dispatch: the print wizard's answer to the report entry it calls.
namespace {

// One answer code the print wizard returns and the single report call it should cause, as recorded
// by RegistraRelatorios.
struct CasoResposta {
  int resposta;
  const char* chamada;  // "" when nothing is called
};

void PrintTo(const CasoResposta& c, std::ostream* os) { *os << c.resposta; }

// Each report's entry writes what it was called with.
void RegistraRelatorios(QStringList& chamadas) {
  PontosEntrada& e = PontosEntrada::doPrograma();
  const auto modo = [](bool visualiza) { return visualiza ? QStringLiteral("tela") : QStringLiteral("impressora"); };
  e.relatorio(IdRelatorio::TotaisPorCodigo) = [&, modo](const PedidoRelatorio& p) {
    chamadas << (p.analitico ? "analitico " : "sintetico ") + modo(p.visualiza);
  };
  e.relatorio(IdRelatorio::ListaBeneficiarios) = [&, modo](const PedidoRelatorio& p) {
    chamadas << "lista " + modo(p.visualiza);
  };
  e.relatorio(IdRelatorio::DeclaracaoCompleta) = [&, modo](const PedidoRelatorio& p) {
    chamadas << "completa " + modo(p.visualiza);
  };
  e.relatorio(IdRelatorio::TotalMensalPorCodigo) = [&, modo](const PedidoRelatorio& p) {
    chamadas << "mensal " + modo(p.visualiza);
  };
  e.relatorio(IdRelatorio::ResumoDeclaracao) = [&, modo](const PedidoRelatorio& p) {
    chamadas << "resumo " + modo(p.visualiza);
  };
  e.relatorio(IdRelatorio::Gerencial) = [&, modo](const PedidoRelatorio& p) {
    chamadas << "gerencial " + modo(p.visualiza);
  };
  e.relatorio(IdRelatorio::Comprovantes) = [&, modo](const PedidoRelatorio& p) {
    chamadas << "comprovantes " + (p.beneficiario.isEmpty() ? QStringLiteral("todos") : p.beneficiario) + u' ' +
                    modo(p.visualiza);
  };
  // Receipts carry no output mode, only the receipt files the wizard chose, joined by commas:
  // {"a.REC","b.REC"} gives "recibos a.REC,b.REC".
  e.relatorio(IdRelatorio::Recibos) = [&](const PedidoRelatorio& p) { chamadas << "recibos " + p.recibos.join(u','); };
  e.relatorio(IdRelatorio::Pendencias) = [&, modo](const PedidoRelatorio& p) {
    chamadas << "pendencias " + modo(p.visualiza);
  };
}

class PrintDispatch : public WindowWithActions, public testing::WithParamInterface<CasoResposta> {
 protected:
  void registraRelatorios(QStringList& chamadas) { RegistraRelatorios(chamadas); }
};

}  // namespace

// The wizard is always asked for kind 1 with its caption as suffix, adds one receipt and one
// beneficiary, and returns the case's answer. The dispatch alone then decides which report runs
// and with what output.
TEST_P(PrintDispatch, EachAnswerCallsItsReportAndEveryPrintAnswerPrints) {
  cria();
  QStringList chamadas;
  registraRelatorios(chamadas);
  // The verification agrees to close, so it does not block the print action.
  TVerificacaoEmCurso::instancia().DefinePedidoFechamento([] { return true; });
  PontosEntrada::doPrograma().assistenteRelatorios = [&](QWidget*, int tipo, QStringList& recibos, TTolv&,
                                                          TColecaoTolv&, const QString& sufixo, QString& beneficiario) {
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(sufixo, "Declaração completa");
    recibos << QStringLiteral("a.REC");
    beneficiario = QStringLiteral("12345678909");
    return GetParam().resposta;
  };
  janela->Acoes().Imprime(1);  // no data check for the complete declaration
  // Calls are joined with "|", so no call gives "" and a doubled call would show up as "x|x".
  EXPECT_EQ(chamadas.join(u'|'), QString::fromUtf8(GetParam().chamada));
  EXPECT_TRUE(caixa.chamadas().empty()) << caixa.ultima().texto.toStdString();
  EXPECT_FALSE(AcaoEmAndamento);
}

// Answers come in pairs, the first of each pair to the screen and the second to the printer; 0, 9,
// 13 and 24 call nothing. Answers 14 and 15 ignore the beneficiary the wizard set and print all
// statements, while 18 and 19 pass it on.
INSTANTIATE_TEST_SUITE_P(
    Answers, PrintDispatch,
    testing::Values(CasoResposta{0, ""}, CasoResposta{1, "sintetico tela"}, CasoResposta{2, "sintetico impressora"},
                    CasoResposta{3, "analitico tela"}, CasoResposta{4, "analitico impressora"},
                    CasoResposta{5, "lista tela"}, CasoResposta{6, "lista impressora"},
                    CasoResposta{7, "gerencial tela"}, CasoResposta{8, "gerencial impressora"}, CasoResposta{9, ""},
                    CasoResposta{10, "completa tela"}, CasoResposta{11, "completa impressora"},
                    CasoResposta{12, "recibos a.REC"}, CasoResposta{13, ""},
                    CasoResposta{14, "comprovantes todos tela"}, CasoResposta{15, "comprovantes todos impressora"},
                    CasoResposta{16, "pendencias tela"}, CasoResposta{17, "pendencias impressora"},
                    CasoResposta{18, "comprovantes 12345678909 tela"},
                    CasoResposta{19, "comprovantes 12345678909 impressora"}, CasoResposta{20, "mensal tela"},
                    CasoResposta{21, "mensal impressora"}, CasoResposta{22, "resumo tela"},
                    CasoResposta{23, "resumo impressora"}, CasoResposta{24, ""}));

// What a report tells while it runs reaches the program's message box through the dispatch.
TEST_F(WindowWithActions, AReportsNoticeReachesTheMessageBoxThroughTheDispatch) {
  // Answer 10 leads to the complete declaration (see the Answers table), whose entry raises its
  // own notice through the callback in its request.
  cria();
  TVerificacaoEmCurso::instancia().DefinePedidoFechamento([] { return true; });
  PontosEntrada::doPrograma().assistenteRelatorios = [&](QWidget*, int, QStringList&, TTolv&, TColecaoTolv&, const QString&,
                                                          QString&) { return 10; };
  PontosEntrada::doPrograma().relatorio(IdRelatorio::DeclaracaoCompleta) = [](const PedidoRelatorio& p) {
    ASSERT_TRUE(p.aviso);
    // The text, title and flags 48 given to the notice must arrive in the box unchanged.
    p.aviso(Aviso::Proprio(QStringLiteral("Não existem dados a serem impressos."), QStringLiteral("Aviso"), 48));
  };
  janela->Acoes().Imprime(1);
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, "Não existem dados a serem impressos.");
  EXPECT_EQ(caixa.ultima().titulo, "Aviso");
  EXPECT_EQ(caixa.ultima().flags, 48);
}

// The print menu through the real print wizard: with a declaration open the wizard asks nothing,
// and each entry reaches its report with the output that DADOS/Tolv.ini holds.
namespace {

// A print menu action, the Tolv.ini output setting written for it, and the one report call
// expected.
struct CasoMenu {
  Acao acao;
  const char* impressao;
  const char* chamada;
};

void PrintTo(const CasoMenu& c, std::ostream* os) { *os << NomeAcao(c.acao) << ' ' << c.impressao; }

class ThroughTheMenu : public WindowWithActions, public testing::WithParamInterface<CasoMenu> {};

}  // namespace

// Runs the program's real print wizard instead of a lambda; with a declaration open it asks
// nothing and reads the output choice from the settings file.
TEST_P(ThroughTheMenu, EveryPrintEntryReachesItsReportWithTheOutputChosen) {
  cria();
  ASSERT_TRUE(abre());
  // Something to print for the kinds that look first.
  roda(QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '11444777000161')"));
  QStringList chamadas;
  RegistraRelatorios(chamadas);
  PontosEntrada::doPrograma().assistenteRelatorios = ExecutaAssistenteRelatorios;
  // The value stored under Relatorio/Impressao, "Visualizar" or "Imprimir", selects preview or
  // printer for the run.
  ArquivoIni(pasta.dados() + QStringLiteral("/Tolv.ini"))
      .grava(QStringLiteral("Relatorio"), QStringLiteral("Impressao"), QString::fromLatin1(GetParam().impressao));
  acao(GetParam().acao)->trigger();
  // Exactly one report call, with no message box and the guard released afterwards.
  EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(GetParam().chamada)});
  EXPECT_TRUE(caixa.chamadas().empty()) << caixa.ultima().texto.toStdString();
  EXPECT_FALSE(AcaoEmAndamento);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ThroughTheMenu,
    testing::Values(CasoMenu{Acao::actImpDecComp, "Visualizar", "completa tela"},
                    CasoMenu{Acao::actImpDecComp, "Imprimir", "completa impressora"},
                    CasoMenu{Acao::actImpCompRendTodos, "Visualizar", "comprovantes todos tela"},
                    CasoMenu{Acao::actImpCompRendTodos, "Imprimir", "comprovantes todos impressora"},
                    CasoMenu{Acao::actImpListaBenef, "Visualizar", "lista tela"},
                    CasoMenu{Acao::actImpListaBenef, "Imprimir", "lista impressora"},
                    CasoMenu{Acao::actImpTotCodAnalitico, "Visualizar", "analitico tela"},
                    CasoMenu{Acao::actImpTotCodAnalitico, "Imprimir", "analitico impressora"},
                    CasoMenu{Acao::actImpTotCodSintetico, "Visualizar", "sintetico tela"},
                    CasoMenu{Acao::actImpTotCodSintetico, "Imprimir", "sintetico impressora"},
                    CasoMenu{Acao::actImpTotMensCod, "Visualizar", "mensal tela"},
                    CasoMenu{Acao::actImpTotMensCod, "Imprimir", "mensal impressora"},
                    CasoMenu{Acao::actImpResumoDeclaracao, "Visualizar", "resumo tela"},
                    CasoMenu{Acao::actImpResumoDeclaracao, "Imprimir", "resumo impressora"},
                    CasoMenu{Acao::actImpGerencial, "Visualizar", "gerencial tela"},
                    CasoMenu{Acao::actImpGerencial, "Imprimir", "gerencial impressora"}));

// Each print kind tells its report whether the names it prints (the responsible person's) turn
// their apostrophes into blanks: only the receipt and the summary do, whatever kind ran before.
TEST_F(WindowWithActions, EveryPrintKindTellsItsReportWhatItsNamesApostrophesBecome) {
  // Each kind is printed in turn; every report entry records only the apostrophe flag of its
  // request.
  cria();
  ASSERT_TRUE(abre());
  roda(QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '11444777000161')"));
  std::vector<bool> viraBranco;
  // Every report entry in the table is replaced, so whichever report a kind reaches is recorded.
  for (ChamadaRelatorio& entrada : PontosEntrada::doPrograma().relatorios)
    entrada = [&](const PedidoRelatorio& p) { viraBranco.push_back(p.apostrofoViraBranco); };
  int tipoPedido = 0;
  PontosEntrada::doPrograma().assistenteRelatorios = [&](QWidget*, int tipo, QStringList&, TTolv&, TColecaoTolv&,
                                                          const QString&, QString&) {
    tipoPedido = tipo;
    // Printed, not previewed: the management report's preview would close the declaration.
    return CatalogoRelatorios::doPrograma().PorTipo(tipo)->codigoImprimir;
  };
  // Kind 2 comes first and kind 1 right after it, so a flag left over from the previous print
  // would show up. Only kinds 2 and 10 expect true.
  const std::pair<int, bool> casos[] = {{2, true},  {1, false}, {3, false}, {10, true}, {4, false},
                                        {5, false}, {6, false}, {7, false}, {8, false}, {9, false}};
  for (const auto& [tipo, esperado] : casos) {
    viraBranco.clear();
    janela->Acoes().Imprime(tipo);
    EXPECT_EQ(tipoPedido, tipo);
    // One report call per kind, carrying that kind's own flag.
    EXPECT_EQ(viraBranco, std::vector<bool>{esperado}) << "kind " << tipo;
  }
  EXPECT_TRUE(caixa.chamadas().empty()) << caixa.ultima().texto.toStdString();
}

// The wizard is asked first; only after its answer does the dispatch find no data, tell the user
// and skip the report.
TEST_F(WindowWithActions, ADeclarationWithNothingToPrintIsToldSoAndTheAnswerIsNotDispatched) {
  QStringList chamadas;
  PontosEntrada::doPrograma().relatorio(IdRelatorio::ListaBeneficiarios) = [&](const PedidoRelatorio&) {
    chamadas << "lista";
  };
  int perguntas = 0;
  PontosEntrada::doPrograma().assistenteRelatorios = [&](QWidget*, int, QStringList&, TTolv&, TColecaoTolv&,
                                                          const QString& sufixo, QString&) {
    ++perguntas;
    EXPECT_EQ(sufixo, "Lista de beneficiários");
    // Answer 5 is the beneficiary list on screen, according to the dispatch table.
    return 5;
  };
  cria();
  ASSERT_TRUE(abre());
  acao(Acao::actImpListaBenef)->trigger();
  EXPECT_EQ(perguntas, 1);
  EXPECT_TRUE(chamadas.isEmpty());
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, kSemDados);
  EXPECT_EQ(caixa.ultima().titulo, "Aviso");

  // Each kind of data is enough: a health-plan operator, then an annex alone.
  const QStringList dados = {"INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '11444777000161')",
                             "DELETE FROM TB_PS_OPERADORA",
                             "INSERT INTO FONTES (FONTE_DK, IN_TIPO, NR_PF_PJ) VALUES (2, 0, '114447770001')"};
  // The operator row alone lets the list print; it is then deleted and a FONTES row alone must be
  // enough too, giving a second call without a second box.
  roda(dados[0]);
  acao(Acao::actImpListaBenef)->trigger();
  EXPECT_EQ(chamadas, QStringList{"lista"});
  roda(dados[1]);
  roda(dados[2]);
  acao(Acao::actImpListaBenef)->trigger();
  EXPECT_EQ(chamadas, QStringList({"lista", "lista"}));
  EXPECT_EQ(caixa.chamadas().size(), 1u);
}

// After a second declaration is added, the collection's declaration connection stands on that
// one's database. Printing must still look for data in the database of the declaration the wizard
// chose.
TEST_F(WindowWithActions, TheDeclarationTheWizardChoseIsLookedAtInItsOwnDatabase) {
  cria();
  // Another declaration made last: the declaration connection stands on its database.
  {
    // Scoped so that the temporary declaration and its error list are released before the test
    // goes on.
    TErros erros;
    TTolv t;
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(QStringLiteral("11144477735"));
    t.GetContribuinte().GetNome().SetValor(QStringLiteral("ANA SOUZA"));
    janela->GetColecaoTolv().Inclui(t);
    t.LiberaItens();
    janela->GetColecaoTolv().Atualiza();
  }
  QStringList chamadas;
  PontosEntrada::doPrograma().relatorio(IdRelatorio::ListaBeneficiarios) = [&](const PedidoRelatorio& p) {
    chamadas << p.tolv.GetContribuinte().GetNiDigitos();
  };
  // The wizard reads the chosen declaration and leaves the connection where it is.
  PontosEntrada::doPrograma().assistenteRelatorios = [&](QWidget*, int, QStringList&, TTolv& trabalho, TColecaoTolv& indice,
                                                          const QString&, QString&) {
    trabalho.GetContribuinte().SetNi(kCnpj);
    trabalho.SetAnoCalendario(QStringLiteral("2013"));
    EXPECT_TRUE(indice.LeTolv(trabalho));
    return 5;
  };
  ASSERT_FALSE(janela->DeclaracaoAberta());
  // No declaration is open; the wizard names kCnpj 2013, which has no data yet, so the only
  // outcome is the no-data box.
  janela->Acoes().Imprime(5);
  EXPECT_TRUE(chamadas.isEmpty());
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, kSemDados);
  // Data goes into kCnpj's own database file; the repeated print must now find it there and report
  // that declaration's identifier.
  roda(QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '11444777000161')"));
  // Called without a kind; the list entry is the only one registered here, and no second box
  // appears.
  janela->Acoes().MiImprimirClick();
  EXPECT_EQ(chamadas, QStringList{kCnpj});
  EXPECT_EQ(caixa.chamadas().size(), 1u);
}

// With no declaration in the index, kind 9 answered with 7 (the management report on screen) has
// nothing to print. Once a declaration exists, the same print reaches the report.
TEST_F(WindowWithActions, TheManagementReportOfAnEmptyIndexIsToldSo) {
  QStringList chamadas;
  PontosEntrada::doPrograma().relatorio(IdRelatorio::Gerencial) = [&](const PedidoRelatorio&) {
    chamadas << "gerencial";
  };
  PontosEntrada::doPrograma().assistenteRelatorios = [&](QWidget*, int, QStringList&, TTolv&, TColecaoTolv&, const QString&,
                                                          QString&) { return 7; };
  janela->Acoes().Imprime(9);
  EXPECT_TRUE(chamadas.isEmpty());
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, kSemDados);
  cria();
  janela->Acoes().MiImprimirClick();
  EXPECT_EQ(chamadas, QStringList{"gerencial"});
}

// The wizard checks that its working copy carries the open declaration's identifier and year.
TEST_F(WindowWithActions, ThePrintDispatchStoresTheStatementTextsAndStopsOnAnInvalidLine) {
  int perguntas = 0;
  PontosEntrada::doPrograma().assistenteRelatorios = [&](QWidget*, int, QStringList&, TTolv& trabalho, TColecaoTolv&,
                                                          const QString&, QString&) {
    ++perguntas;
    // The working copy carries the open declaration.
    EXPECT_EQ(trabalho.GetContribuinte().GetNiDigitos(), kCnpj);
    EXPECT_EQ(trabalho.GetAnoCalendario(), "2013");
    return 0;
  };
  cria();
  ASSERT_TRUE(abre());
  // The window's page-refusal flag makes this print stop after the statement page has stored its
  // texts and before the wizard is asked; the flag is cleared by that one refusal.
  janela->DefineRecusaPagina(true);
  janela->Acoes().Imprime(10);
  EXPECT_EQ(perguntas, 0);
  EXPECT_FALSE(janela->RecusaPagina());
  EXPECT_TRUE(diario.contains("P700:GravaTextos"));
  // With the flag consumed, the next print reaches the wizard.
  janela->Acoes().MiImprimirClick();
  EXPECT_EQ(perguntas, 1);
  // The transmission wizard asks through the services.
  ServicosPrincipal()->Imprime(2);
  EXPECT_EQ(janela->Acoes().TipoImpressao(), 2);
  EXPECT_EQ(perguntas, 2);
}

// The way to a field: the section chooses the page, the page positions itself.
namespace {

// A pending item's owner, object and section, the annex kind the annex pages report, the page
// expected on screen afterwards, and the page expected to log its positioning.
struct CasoCampo {
  const char* dono;
  const char* objeto;
  int secao;
  int tipoAnexo;              // kind of the owner's annex in the annex pages' collection
  P::Pagina pagina;           // the page shown afterwards
  const char* posicionada;    // the page that positions itself, "" for none
};

void PrintTo(const CasoCampo& c, std::ostream* os) { *os << c.dono << ' ' << c.objeto << ' ' << c.secao; }

class GoToTheField : public WindowWithActions, public testing::WithParamInterface<CasoCampo> {};

}  // namespace

// cria(true, true) gives the declaration funds and processes, so that both annex pages exist.
TEST_P(GoToTheField, TheSectionShowsItsPageAndThePagePositionsItself) {
  const CasoCampo& c = GetParam();
  cria(true, true);
  ASSERT_TRUE(abre());
  // Both annex pages report annexes of the case's kind, so the section's owner can be matched to
  // one of them.
  for (P::Pagina p : {P::Fundos, P::Advogado}) {
    pagina(p)->temAnexos = true;
    pagina(p)->tipoAnexo = c.tipoAnexo;
  }
  diario.clear();
  janela->IrParaPendencia(QString::fromLatin1(c.dono), QString::fromLatin1(c.objeto), c.secao);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), c.pagina);
  QStringList posicoes = diario.filter(QStringLiteral(":Posiciona "));
  // For the first case this builds "P205:Posiciona 1 7 23"; an empty posicionada expects no
  // positioning line at all.
  const QString esperado = *c.posicionada ? QStringLiteral("%1:Posiciona %2 %3 %4")
                                                .arg(QString::fromLatin1(c.posicionada), QString::fromLatin1(c.dono),
                                                     QString::fromLatin1(c.objeto))
                                                .arg(c.secao)
                                          : QString();
  EXPECT_EQ(posicoes, esperado.isEmpty() ? QStringList() : QStringList{esperado});
}

// Sections 43 and 33 go to the lawyer page when the annex kind is 1, and sections 30 and 28 go to
// the funds page with kind 0. Sections 57 and 58 split between the two RRA pages. Section 4 shows
// the funds page without positioning anything. Sections 12, 46, 47 and 61 stay on the header page.
INSTANTIATE_TEST_SUITE_P(
    Sections, GoToTheField,
    testing::Values(CasoCampo{"1", "7", 23, 0, P::BeneficiariosTolv, "P205"},
                    CasoCampo{"1", "0", 12, 0, P::Informacoes, ""}, CasoCampo{"1", "0", 46, 0, P::Informacoes, ""},
                    CasoCampo{"3", "9", 43, 1, P::Advogado, "P405"}, CasoCampo{"2", "5", 30, 0, P::Fundos, "P305"},
                    CasoCampo{"4", "5", 33, 1, P::Advogado, "P405"}, CasoCampo{"2", "2", 28, 0, P::Fundos, "P305"},
                    CasoCampo{"2", "0", 4, 0, P::Fundos, ""}, CasoCampo{"5", "-1", 58, 0, P::RraJustica, "P450"},
                    CasoCampo{"5", "-1", 57, 0, P::RraDeclarante, "P150"},
                    CasoCampo{"1", "12345678909", 44, 0, P::Comprovante, "P700"},
                    // Sections without a page, and a title row of a list (its owner key is no number).
                    CasoCampo{"1", "0", 47, 0, P::Informacoes, ""}, CasoCampo{"1", "0", 61, 0, P::Informacoes, ""},
                    CasoCampo{"Fundos ou clubes", "", 30, 0, P::Informacoes, ""},
                    CasoCampo{"", "", 23, 0, P::Informacoes, ""}));

// Leaving the statement page is refused, so the lines page is positioned in the background while
// the statement page stays on screen.
TEST_F(WindowWithActions, FromAStatementThatRefusesTheLinesPageIsPositionedButNotShown) {
  cria();
  ASSERT_TRUE(abre());
  ASSERT_TRUE(janela->FrDeclaracao()->AtivaPagina(P::Comprovante));
  pagina(P::Comprovante)->podeSair = false;
  diario.clear();
  janela->IrParaPendencia("1", "8", 25);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::Comprovante);
  EXPECT_TRUE(diario.contains("P205:Posiciona 1 8 25"));
}

// Unlike GoToTheField, the fake pages are not given annexes here, so section 30 finds no owner and
// nothing moves or positions.
TEST_F(WindowWithActions, AnnexSectionsAreIgnoredWithoutAnAnnexCollection) {
  cria(true, true);
  ASSERT_TRUE(abre());
  janela->IrParaPendencia("2", "5", 30);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::Informacoes);
  EXPECT_TRUE(diario.filter("Posiciona").isEmpty());
}

// FormKeyDown returns whether the key was consumed. Page shortcuts switch pages but let the key go
// on; keys a page takes for itself are consumed.
TEST_F(WindowWithActions, AltKeysSwitchPagesAndDriveTheLists) {
  cria(false, true);
  ASSERT_TRUE(abre());
  TecladoPrincipal* teclado = janela->findChild<TecladoPrincipal*>();
  ASSERT_NE(teclado, nullptr);
  // Alt+5 on the keypad is consumed.
  EXPECT_TRUE(teclado->FormKeyDown(Qt::Key_5, Qt::AltModifier | Qt::KeypadModifier));
  // A plain B is not consumed.
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_B, Qt::NoModifier));

  // The page shortcut acts; on the lines page a key other than the list's goes on.
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_B, Qt::AltModifier));
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  diario.clear();
  // On the lines page Alt+PgDown and Alt+keypad plus are consumed and logged by the page; Alt+X is
  // not one of its keys and is neither consumed nor logged.
  EXPECT_TRUE(teclado->FormKeyDown(Qt::Key_PageDown, Qt::AltModifier));
  EXPECT_TRUE(teclado->FormKeyDown(Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier));
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_X, Qt::AltModifier));
  EXPECT_EQ(diario.filter("TeclaAlt"), QStringList({"P205:TeclaAlt PgDown", "P205:TeclaAlt + numérico"}));

  // No funds in this declaration: Alt+U stays where it is. Processes are shown.
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_U, Qt::AltModifier));
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  teclado->FormKeyDown(Qt::Key_J, Qt::AltModifier);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::Advogado);
  // The annex pages keep the keys that add and delete; moving keys go on after acting.
  EXPECT_TRUE(teclado->FormKeyDown(Qt::Key_Delete, Qt::AltModifier));
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_Home, Qt::AltModifier));
  teclado->FormKeyDown(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::Comprovante);
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_Insert, Qt::AltModifier));
  // The header keeps every key.
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_I, Qt::AltModifier));
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::Informacoes);
  EXPECT_FALSE(teclado->FormKeyDown(Qt::Key_PageDown, Qt::AltModifier));

  // Through the window: real key presses on the pages' fields. A key the field does not take
  // travels up through its parents and still acts once.
  pagina(P::Informacoes)->campo->setFocus();
  QTest::keyClick(pagina(P::Informacoes)->campo, Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  diario.clear();
  pagina(P::BeneficiariosTolv)->campo->setFocus();
  QTest::keyClick(pagina(P::BeneficiariosTolv)->campo, Qt::Key_PageDown, Qt::AltModifier);
  EXPECT_EQ(diario.filter("TeclaAlt"), QStringList{"P205:TeclaAlt PgDown"});
}

// Both settings are written where a newly built window reads them. A second window, built with its
// dialog steps switched off, shows the analyser and the toggled backup state.
TEST_F(WindowWithActions, AnalyserAndAutomaticBackupSettingsFollowTheirActions) {
  acao(Acao::actHabilitarAnalisador)->trigger();
  EXPECT_TRUE(janela->Acoes().MenuAnalisador()->menuAction()->isVisible());
  EXPECT_TRUE(acao(Acao::actAnalisarGravar)->isVisible());
  // The previous check state is read first, so the test holds whichever way the setting started.
  const bool automatica = acao(Acao::MiCopiaAuto)->isChecked();
  acao(Acao::MiCopiaAuto)->trigger();
  TTolv2014 outra(ambiente, PassosPrincipal::desligados());
  EXPECT_TRUE(outra.Acoes().MenuAnalisador()->menuAction()->isVisible());
  EXPECT_EQ(outra.Acoes().acao(Acao::MiCopiaAuto)->isChecked(), !automatica);
}

// With no manual in the temporary program folder, the help action shows one box with flags 16 and
// names the file it looked for.
TEST_F(WindowWithActions, TheManualThatIsMissingIsToldInTheHelpBox) {
  acao(Acao::MiConteudo)->trigger();
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, "Não foi encontrado o arquivo Tolv2014.pdf");
  EXPECT_EQ(caixa.ultima().titulo, "Ajuda");
  EXPECT_EQ(caixa.ultima().flags, 16);
}

// The manual and the help file of the install are handed to the desktop; one another user of a
// shared install left in the program folder is not, and the box says whose it is.
TEST_F(WindowWithActions, OnlyTheInstallsHelpGoesToTheViewer) {
  // Empty files are enough; only their presence and ownership matter to the actions.
  for (const char* nome : {"Tolv2014.pdf", "TOLV2014.html"}) {
    QFile f(pasta.caminho() + u'/' + QString::fromLatin1(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  {
    // Scoped so that the fake desktop's interception ends before the ownership part creates its
    // own.
    ShellFalso desktop;
    acao(Acao::MiConteudo)->trigger();
    acao(Acao::MiManual)->trigger();
    // The contents action opens the PDF as a local file and the manual action opens the HTML file,
    // in that order.
    ASSERT_EQ(desktop.abertos().size(), 2);
    EXPECT_EQ(desktop.abertos()[0].toLocalFile(), pasta.caminho() + QStringLiteral("/Tolv2014.pdf"));
    EXPECT_EQ(desktop.abertos()[1].path(), pasta.caminho() + QStringLiteral("/TOLV2014.html"));
  }
  // Only root can give a file to another owner, so the ownership half is skipped for other users.
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
  // Both files are given to another owner with lchown, so the link itself changes owner and
  // nothing is followed.
  for (const char* nome : {"Tolv2014.pdf", "TOLV2014.html"})
    ASSERT_EQ(::lchown(QFile::encodeName(pasta.caminho() + u'/' + QString::fromLatin1(nome)).constData(), 65534, 65534), 0);
  ShellFalso desktop;
  // The manual action must open nothing and instead name the foreign file and its owner in one
  // box.
  acao(Acao::MiManual)->trigger();
  EXPECT_TRUE(desktop.abertos().isEmpty());
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto,
            QStringLiteral("O arquivo %1/Tolv2014.pdf pertence ao usuário nobody, não à instalação do programa, e não "
                           "foi aberto. Peça ao administrador que o substitua pelo do programa.")
                .arg(pasta.caminho()));
}

// Renaming the database after a change of identifier must never overwrite an existing file of the
// new name, and must call the index's step back when it refuses.
TEST(RenameChangedDatabase, AFileOfTheNewNameIsNeverDeletedAndTheIndexGoesBack) {
  PastaProgramaTemp pasta;
  const auto grava = [&](const QString& nome, const QByteArray& conteudo) {
    QFile f(pasta.dados() + u'/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  };
  const auto le = [&](const QString& nome) {
    QFile f(pasta.dados() + u'/' + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  };
  const QString anterior = QStringLiteral("TOLV2014114447770001612013.FDB");
  const QString novo = QStringLiteral("TOLV2014114447770002422013.FDB");
  int voltas = 0;
  const auto volta = [&] { ++voltas; };

  // Both names exist: the rename refuses, both contents stay as they were, the index is told to go
  // back once, and the error names the new file.
  grava(anterior, "dados da declaração");
  grava(novo, "outra declaração");
  const ResultadoRenomeacao recusa = RenomeiaBancoAlterado(anterior, novo, volta);
  EXPECT_FALSE(recusa.renomeado);
  EXPECT_EQ(le(anterior), "dados da declaração");
  EXPECT_EQ(le(novo), "outra declaração");
  EXPECT_EQ(voltas, 1);
  EXPECT_TRUE(recusa.erro.contains(novo)) << recusa.erro.toStdString();

  QFile::remove(pasta.dados() + u'/' + novo);
  // The rename reaches the disk, its folder synchronised after it, before it is told done.
  std::vector<std::pair<Durabilidade::Evento, QString>> vistos;
  // The observer records durability events in order: the rename first, then the synchronisation of
  // its folder.
  Durabilidade::DefineObservador([&](Durabilidade::Evento e, const QString& c) { vistos.emplace_back(e, c); });
  const ResultadoRenomeacao feita = RenomeiaBancoAlterado(anterior, novo, volta);
  Durabilidade::DefineObservador({});
  const std::vector<std::pair<Durabilidade::Evento, QString>> esperados{
      {Durabilidade::Evento::ArquivoRenomeado, pasta.dados() + u'/' + novo},
      {Durabilidade::Evento::PastaSincronizada, pasta.dados()}};
  EXPECT_EQ(vistos, esperados);
  EXPECT_TRUE(feita.renomeado);
  EXPECT_TRUE(feita.erro.isEmpty());
  EXPECT_EQ(le(novo), "dados da declaração");
  EXPECT_EQ(le(anterior), "<ausente>");
  // Already renamed by the index collection: nothing to do.
  EXPECT_TRUE(RenomeiaBancoAlterado(anterior, novo, volta).renomeado);
  EXPECT_EQ(voltas, 1);

  // The index collection gave the file its new name beside the old one and could not remove the
  // old: the one file is already under the new name, and the index stays with it.
  ASSERT_EQ(::link(QFile::encodeName(pasta.dados() + u'/' + novo).constData(),
                   QFile::encodeName(pasta.dados() + u'/' + anterior).constData()),
            0);
  EXPECT_TRUE(RenomeiaBancoAlterado(anterior, novo, volta).renomeado);
  EXPECT_EQ(le(novo), "dados da declaração");
  EXPECT_EQ(le(anterior), "<ausente>");
  EXPECT_EQ(voltas, 1);
}

// Ctrl+A would select all text in a QLineEdit; the window's open shortcut has to win, so the
// dialog step runs once and the edit stays unselected.
TEST_F(WindowWithActions, CtrlAOpensEvenFromAnEditThatWouldSelectAll) {
  cria();
  int aberturas = 0;
  janela->passos().escolheDeclaracao = [&](QWidget*, const QString& legenda) {
    EXPECT_EQ(legenda, "Abrir declaração");
    ++aberturas;
    return false;
  };
  janela->atualizaMenus();
  // Parented to a window panel, so the window owns and deletes it.
  auto* edit = new QLineEdit(janela->PainelAno());
  edit->setText(QStringLiteral("texto"));
  edit->show();
  janela->activateWindow();
  // Shortcuts only fire in the active window, so the test waits for activation before pressing
  // keys.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
  edit->setFocus();
  // Starting with no selection means a select-all would be visible afterwards.
  edit->deselect();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(aberturas, 1);
  EXPECT_FALSE(edit->hasSelectedText());
}

// New, Open and Delete go through the main window's dialog steps; a chosen declaration opens.
TEST_F(WindowWithActions, TheDeclarationActionsGoThroughTheDialogSteps) {
  cria();
  QStringList passos;
  // The new-declaration step creates nothing and deleting reports success, so neither leaves a
  // declaration open. Only choosing one through CarregaTolv opens it.
  janela->passos().novaDeclaracao = [&](QWidget* dono) {
    EXPECT_EQ(dono, janela.get());
    passos << "nova";
    return false;
  };
  janela->passos().excluiDeclaracao = [&](QWidget*) {
    passos << "exclui";
    return true;
  };
  janela->passos().escolheDeclaracao = [&](QWidget*, const QString& titulo) {
    passos << titulo;
    TTolv& t = janela->GetTolv();
    t.GetContribuinte().SetNi(kCnpj);
    t.SetAnoCalendario(QStringLiteral("2013"));
    // The choice succeeds only if the kCnpj 2013 declaration loads into the window's own working
    // declaration.
    return janela->GetColecaoTolv().CarregaTolv(t);
  };
  janela->atualizaMenus();
  acao(Acao::MiNova)->trigger();
  acao(Acao::MiExcluir)->trigger();
  EXPECT_FALSE(janela->DeclaracaoAberta());
  acao(Acao::MiAbrir)->trigger();
  EXPECT_TRUE(janela->DeclaracaoAberta());
  EXPECT_EQ(passos, QStringList({"nova", "exclui", "Abrir declaração"}));
  // Opening through the action updates the menus, so search becomes enabled without a separate
  // refresh.
  EXPECT_TRUE(acao(Acao::MiPesquisar)->isEnabled());
  EXPECT_FALSE(AcaoEmAndamento);
}

// The funds page asks for search scope 0. The hit leads to the lines page, and a search started
// from there asks for scope 3, which the window keeps.
TEST_F(WindowWithActions, TheLinesPagesAskForASearchInTheirOwnScope) {
  std::vector<int> escopos;
  PontosEntrada::doPrograma().pesquisa = [&](QWidget*, TTolv&, int escopo, IrParaCampo irPara) {
    escopos.push_back(escopo);
    // A hit leads back to its field.
    irPara(QStringLiteral("1"), QStringLiteral("12"), 23);
  };
  cria(true);
  ASSERT_TRUE(abre());
  emit pagina(P::Fundos)->PedePesquisa(0);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  acao(Acao::MiPesquisar)->trigger();
  EXPECT_EQ(escopos, std::vector<int>({0, 3}));
  EXPECT_EQ(janela->EscopoPesquisa(), 3);
  EXPECT_TRUE(diario.contains("P205:Posiciona 1 12 23"));
}

namespace {

// The previous-years wizard has no visible road: its hidden action closes the open declaration
// and opens the wizard that the program registered, on the window's index; without one it says so.
TEST_F(WindowWithActions, TheHiddenPreviousYearsActionClosesTheDeclarationAndOpensTheWizard) {
  cria();
  ASSERT_TRUE(abre());
  // No wizard is registered yet, so the hidden action shows its unavailable notice.
  acao(Acao::MiImportarAnosAnteriores)->trigger();
  EXPECT_EQ(caixa.ultima().texto, indisponivel(QStringLiteral("Importar declaração de anos anteriores")));
  int chamadas = 0;
  // The registered wizard checks that it runs with the window as owner, on the window's own index
  // collection, and with the declaration already closed.
  PontosEntrada::doPrograma().importacaoAnosAnteriores = [&](QWidget* dono, TColecaoTolv& indice) {
    ++chamadas;
    EXPECT_EQ(dono, janela.get());
    EXPECT_EQ(&indice, &janela->GetColecaoTolv());
    EXPECT_FALSE(janela->DeclaracaoAberta());
    return false;
  };
  ASSERT_TRUE(abre());
  acao(Acao::MiImportarAnosAnteriores)->trigger();
  EXPECT_EQ(chamadas, 1);
  EXPECT_FALSE(AcaoEmAndamento);
}

}  // namespace

// A printer that reports itself unavailable is warned of with the catalogue's text as it stands:
// it ends with its own full stop, and the warning goes on to print.
namespace {

// A case name and a function that installs the entry points and starts one print path, counting
// how often printing is reached.
struct CasoImpressoraParada {
  const char* nome;
  std::function<void(TTolv2014&, int& impressoes)> roda;
};

void PrintTo(const CasoImpressoraParada& c, std::ostream* os) { *os << c.nome; }

class AnUnavailablePrinter : public WindowWithActions, public testing::WithParamInterface<CasoImpressoraParada> {
 protected:
  // A single test printer in the error state; the second argument names that same printer.
  ImpressorasFalsas impressoras{{ImpressoraDeTeste(QStringLiteral("Parada"), QPageSize::A4, EstadoImpressora::Erro)},
                                QStringLiteral("Parada")};
};

}  // namespace

// The warning must be the first box, with the catalogue text unchanged and ending in its own full
// stop, and printing must still happen once.
TEST_P(AnUnavailablePrinter, IsWarnedWithTheTextAsItStandsAndPrintingGoesOn) {
  cria();
  ASSERT_TRUE(abre());
  int impressoes = 0;
  GetParam().roda(*janela, impressoes);
  ASSERT_FALSE(caixa.chamadas().empty());
  EXPECT_EQ(caixa.chamadas().front().texto,
            QString::fromUtf8("Erro ao checar comunicação com a impressora. Pode ocorrer erro na impressão."));
  EXPECT_EQ(caixa.chamadas().front().titulo, "Aviso");
  EXPECT_EQ(impressoes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, AnUnavailablePrinter,
    testing::Values(
        CasoImpressoraParada{"PrintMenu",
                             [](TTolv2014& janela, int& impressoes) {
                               // The print menu path: the wizard entry counts as the print and
                               // answers 0, so no report follows.
                               PontosEntrada::doPrograma().assistenteRelatorios =
                                   [&](QWidget*, int, QStringList&, TTolv&, TColecaoTolv&, const QString&, QString&) {
                                     ++impressoes;
                                     return 0;
                                   };
                               janela.Acoes().MiImprimirClick();
                             }},
        CasoImpressoraParada{"ReceiptAfterWriting", [](TTolv2014& janela, int& impressoes) {
                               // The receipt path: writing succeeds and then the receipt entry
                               // runs, which counts as the print.
                               PontosEntrada& e = PontosEntrada::doPrograma();
                               e.gravacao = [](QWidget*, QString&, TTolv&, TColecaoTolv&) { return true; };
                               e.recibos = [&](const QStringList&, bool, const QString&, const MostraAviso&) {
                                 ++impressoes;
                               };
                               janela.Acoes().acao(Acao::MiGravarBvd)->trigger();
                             }}));

}  // namespace acoes_principal_testes
