/*
 * Tests the declaration page container: its fixed stack of pages, the node codes that pick a page,
 * which pages are bound and when, and whether leaving is allowed. Most tests use PageContainer,
 * which registers a fake page on every place through RegistraPaginasFalsas. Each fake writes its
 * name and the call it received into diario, so a test clears diario after setup and then compares
 * the exact sequence. Message boxes go to the fake caixa, whose queued answers and recorded calls
 * stand in for the user. Closed pages are deleted later, so LiberaPaginas sends the deferred
 * deletes before live fakes are counted.
 */
#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include "PaginaFalsa.h"
#include "controles/TTolvEditNi.h"
#include "interface/TFrDeclaracao.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fr_declaracao_testes {

namespace {

using P = TFrDeclaracao;

void LiberaPaginas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(TFrDeclaracao, HoldsElevenPagesInOrderAndStartsDisabled) {
  TFrDeclaracao conteiner;
  QStackedWidget* pg = conteiner.PgDeclaracao();
  ASSERT_EQ(pg->objectName(), "PgDeclaracao");
  ASSERT_EQ(pg->count(), P::kPaginas);
  const QStringList nomes{"TsInformacoes",   "tsResponsavel", "TsBeneficiariosTolv", "TsFundos",
                          "TsAdvogado",      "TsResumo",      "TsComprovante",       "tsRemessa",
                          "tsPlanoSaude",    "tsRraDeclarante", "tsRraJustica"};
  const QStringList legendas{"&Informações", "Responsável",   "&Beneficiários",
                             "F&undos ou Clubes", "&Just Trab./Fed.", "&Resumo",
                             "&Comprovante de Rendimentos", "Remessa", "PlanoSaude",
                             "RraDeclarante", "RraJustica"};
  // Fundos, Advogado and Comprovante are built disabled; every other page starts enabled, though
  // the container and its stack do not.
  for (int i = 0; i < P::kPaginas; ++i) {
    EXPECT_EQ(pg->widget(i)->objectName(), nomes[i]);
    EXPECT_EQ(conteiner.Legenda(P::Pagina(i)), legendas[i]);
    const bool desenhadaDesabilitada = i == P::Fundos || i == P::Advogado || i == P::Comprovante;
    EXPECT_EQ(conteiner.Habilitada(P::Pagina(i)), !desenhadaDesabilitada) << i;
  }
  EXPECT_FALSE(conteiner.AbaVisivel(P::Comprovante));
  EXPECT_FALSE(conteiner.isEnabled());
  EXPECT_FALSE(pg->isEnabled());
  EXPECT_EQ(pg->property("contextoAjuda").toInt(), 12000);
}

struct CasoCodigo {
  int codigo;
  int pagina;  // -1: the page does not change
};

class NodeCode : public testing::TestWithParam<CasoCodigo> {};

// Starts from Resumo so that a code with no page (-1) can be seen to leave it in place. NoCorrente
// takes the code in every case, even 0. No pages were opened here, so the current page has no
// widget.
TEST_P(NodeCode, ShowsThePageOfTheCodeAndKeepsTheCode) {
  TFrDeclaracao conteiner;
  conteiner.AtivaPagina(P::Resumo);
  conteiner.MostraPagina(GetParam().codigo);
  EXPECT_EQ(NoCorrente, GetParam().codigo);
  EXPECT_EQ(conteiner.PaginaAtual(), GetParam().pagina < 0 ? P::Resumo : P::Pagina(GetParam().pagina));
  // An empty page for a code whose page no factory made.
  EXPECT_EQ(conteiner.PaginaDe(conteiner.PaginaAtual()), nullptr);
}

// Codes go by groups, but not every code in a group has a page: 404 keeps the page while 400, 405
// and 406 go to Advogado, and 603 keeps it while 600 and 602 go to Remessa.
INSTANTIATE_TEST_SUITE_P(
    Codes, NodeCode,
    testing::Values(CasoCodigo{100, P::Informacoes}, CasoCodigo{101, P::Informacoes}, CasoCodigo{102, P::Responsavel},
                    CasoCodigo{150, P::RraDeclarante}, CasoCodigo{201, P::BeneficiariosTolv},
                    CasoCodigo{205, P::BeneficiariosTolv}, CasoCodigo{206, P::BeneficiariosTolv},
                    CasoCodigo{300, P::Fundos}, CasoCodigo{304, P::Fundos}, CasoCodigo{306, P::Fundos},
                    CasoCodigo{400, P::Advogado}, CasoCodigo{405, P::Advogado}, CasoCodigo{406, P::Advogado},
                    CasoCodigo{450, P::RraJustica}, CasoCodigo{600, P::Remessa}, CasoCodigo{602, P::Remessa},
                    CasoCodigo{700, P::Comprovante}, CasoCodigo{707, P::Comprovante},
                    CasoCodigo{800, P::PlanoSaude}, CasoCodigo{801, P::PlanoSaude}, CasoCodigo{404, -1},
                    CasoCodigo{500, -1}, CasoCodigo{207, -1}, CasoCodigo{603, -1}, CasoCodigo{0, -1}));

TEST(TFrDeclaracao, RegistersAPageByTheCodeOfItsNode) {
  TFrDeclaracao conteiner;
  QStringList diario;
  conteiner.RegistraPagina(601, [&](QWidget* pai) { return new PaginaFalsa(pai, "Remessa", diario); });
  // A code with no page cannot be registered: 500 throws invalid_argument.
  EXPECT_THROW(conteiner.RegistraPagina(500, [&](QWidget* pai) { return new PaginaFalsa(pai, "x", diario); }),
               std::invalid_argument);
  conteiner.AbrePaginas({}, nullptr);
  ASSERT_NE(conteiner.PaginaDe(P::Remessa), nullptr);
  // The factory's page is parented to its own tab.
  EXPECT_EQ(conteiner.PaginaDe(P::Remessa)->parentWidget(), conteiner.Aba(P::Remessa));
  conteiner.FechaPaginas();
  LiberaPaginas();
}

// A container with a fake page on every place, bound to a person's declaration.
class PageContainer : public testing::Test {
 protected:
  // The declarant has an eleven-digit person's number; the header page demands a nature only for a
  // company's number.
  PageContainer() {
    RegistraPaginasFalsas(conteiner, diario);
    declaracao.GetContribuinte().SetNi(QStringLiteral("11144477735"));
    conteiner.SetDeclaracao(&declaracao);
  }
  // Pages may still be open if a test did not close them; they are closed and then freed, so no
  // fake outlives the fixture.
  ~PageContainer() override {
    if (conteiner.PaginasAbertas()) conteiner.FechaPaginas();
    LiberaPaginas();
  }
  // The callback records the three arguments of each call into idas; diario is cleared after
  // opening so tests see only what follows.
  void abre() {
    conteiner.AbrePaginas([this](const QString& d, const QString& o, int s) { idas << QStringLiteral("%1 %2 %3").arg(d, o).arg(s); },
                          &janela);
    diario.clear();
  }
  PaginaFalsa* pagina(P::Pagina p) { return PaginaFalsaDe(conteiner, p); }

  CaixaMensagemFalsa caixa;
  QStringList diario;
  QStringList idas;
  TTolv declaracao;
  QWidget janela;
  // Declared after janela, so it is destroyed first and removes itself from its parent's children;
  // in the reverse order janela would delete it and its own destructor would then run again.
  TFrDeclaracao conteiner{&janela};
};

TEST_F(PageContainer, OpeningMakesEveryPageAndBindsAllButTheAnnexAndStatementPages) {
  conteiner.AbrePaginas({}, &janela);
  // Eight pages are initialized, in this order; P305, P405 and P700, the fund, process and
  // statement pages, are made but not bound.
  EXPECT_EQ(diario, QStringList({"P101:Inicializa", "P205:Inicializa", "PResumo:Inicializa", "P600:Inicializa",
                                 "P800:Inicializa", "P150:Inicializa", "P450:Inicializa", "P102:Inicializa"}));
  EXPECT_EQ(PaginaFalsa::vivas(), P::kPaginas);
  EXPECT_EQ(conteiner.PaginaAtual(), P::Informacoes);
  const TContextoPagina& contexto = pagina(P::Informacoes)->contexto;
  EXPECT_EQ(contexto.declaracao, &declaracao);
  EXPECT_EQ(contexto.conteiner, &conteiner);
  EXPECT_EQ(contexto.janelaPrincipal, &janela);
}

TEST_F(PageContainer, AnnexPagesAreBoundWhileShown) {
  abre();
  // Showing the funds page twice binds it only once.
  conteiner.MostraFundos(true);
  conteiner.MostraFundos(true);
  EXPECT_TRUE(conteiner.FundosMostrados());
  EXPECT_TRUE(conteiner.Habilitada(P::Fundos));
  conteiner.MostraPagina(305);
  conteiner.MostraFundos(false);
  // The page is told the node code, then released when it is hidden.
  EXPECT_EQ(diario, QStringList({"P305:Inicializa", "P305:MostraFicha 305", "P305:Finaliza"}));
  // Hiding the page that is shown goes back to the header page.
  EXPECT_EQ(conteiner.PaginaAtual(), P::Informacoes);
  EXPECT_FALSE(conteiner.Habilitada(P::Fundos));
  EXPECT_FALSE(conteiner.FundosMostrados());
}

// The caption is fixed when MostraProcessos runs, from the calendar year loaded at that moment, so
// 2004 and 2013 give different captions.
TEST_F(PageContainer, TheProcessPageIsNamedAfterTheCalendarYear) {
  declaracao.CarregaAnoCalendario(QStringLiteral("2004"));
  conteiner.MostraProcessos(true);
  EXPECT_EQ(conteiner.Legenda(P::Advogado), "&Justiça do Trabalho");
  declaracao.CarregaAnoCalendario(QStringLiteral("2013"));
  conteiner.MostraProcessos(false);
  EXPECT_EQ(conteiner.Legenda(P::Advogado), "&Just. Trab./Fed");
}

TEST_F(PageContainer, ClosingReleasesAndFreesEveryPageAndTheNextOpeningMakesNewOnes) {
  for (int ciclo = 0; ciclo < 2; ++ciclo) {
    abre();
    EXPECT_EQ(PaginaFalsa::vivas(), P::kPaginas);
    conteiner.MostraFundos(true);
    // Showing funds and the statement binds them, so closing releases ten pages; P405 was never
    // shown and is not released.
    conteiner.MostraComprovante(true);
    diario.clear();
    conteiner.FechaPaginas();
    EXPECT_EQ(diario.filter(":Finaliza").size(), 10) << diario.join('\n').toStdString();  // P102 ... P800, no P405
    EXPECT_FALSE(diario.contains("P405:Finaliza"));
    for (int i = 0; i < P::kPaginas; ++i) EXPECT_EQ(conteiner.PaginaDe(P::Pagina(i)), nullptr);
    EXPECT_FALSE(conteiner.isEnabled());
    EXPECT_FALSE(conteiner.FundosMostrados());
    EXPECT_FALSE(conteiner.ComprovanteMostrado());
    LiberaPaginas();
    EXPECT_EQ(PaginaFalsa::vivas(), 0);
    // A page is released before it goes.
    for (const QString nome : {"P101", "P600", "P305", "P700"})
      EXPECT_LT(diario.indexOf(nome + ":Finaliza"), diario.indexOf(nome + ":destruida")) << nome.toStdString();
  }
}

TEST_F(PageContainer, NodeCodesReachThePagesThatShowThem) {
  abre();
  conteiner.MostraFundos(true);
  diario.clear();
  // In this sequence P101 is not asked on leaving; codes 150 and 450 reach P205 before their own
  // pages; 404 has no page, so only P800 is asked and no page is shown.
  for (int codigo : {101, 203, 150, 450, 306, 601, 801, 404}) conteiner.MostraPagina(codigo);
  // Leaving a page that keeps keyed data asks it first.
  EXPECT_EQ(diario, QStringList({"P101:MostraFicha 101", "P205:MostraFicha 203", "P205:PodeSair",
                                 "P205:MostraFicha 150", "P150:MostraFicha 150", "P150:PodeSair",
                                 "P205:MostraFicha 450", "P450:MostraFicha 450", "P450:PodeSair",
                                 "P305:MostraFicha 306", "P305:PodeSair", "P600:MostraFicha 601", "P600:PodeSair",
                                 "P800:MostraFicha 801"}));
}

// The supplementary editors keep what was typed until their own exits store it: leaving their
// page asks them, as it asks the lines pages.
class RefusingEditor : public PageContainer, public testing::WithParamInterface<int> {};

TEST_P(RefusingEditor, KeepsTheUserOnItsPage) {
  abre();
  conteiner.MostraPagina(GetParam());
  // PaginaDoCodigo returns an optional page; each parameter here has one.
  const P::Pagina pagina = *P::PaginaDoCodigo(GetParam());
  this->pagina(pagina)->podeSair = false;
  diario.clear();
  conteiner.MostraPagina(101);
  EXPECT_EQ(conteiner.PaginaAtual(), pagina);
  EXPECT_EQ(diario, QStringList({this->pagina(pagina)->objectName() + ":PodeSair"}));
  // A refusal also blocks a switch made by page rather than by code.
  EXPECT_FALSE(conteiner.AtivaPagina(P::Resumo));
  this->pagina(pagina)->podeSair = true;
  conteiner.MostraPagina(101);
  EXPECT_EQ(conteiner.PaginaAtual(), P::Informacoes);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusingEditor, testing::Values(150, 450, 600, 800));

TEST_F(PageContainer, ALinesPageThatRefusesKeepsTheUserOnIt) {
  abre();
  conteiner.MostraPagina(201);
  pagina(P::BeneficiariosTolv)->podeSair = false;
  diario.clear();
  conteiner.MostraPagina(101);
  EXPECT_EQ(conteiner.PaginaAtual(), P::BeneficiariosTolv);
  EXPECT_EQ(diario, QStringList({"P205:PodeSair"}));
  pagina(P::BeneficiariosTolv)->podeSair = true;
  conteiner.MostraPagina(101);
  EXPECT_EQ(conteiner.PaginaAtual(), P::Informacoes);
}

TEST_F(PageContainer, AnUnboundPageIsNotToldTheCode) {
  abre();
  // 401 reaches the process page, which is not bound while processes are hidden, so no call to the
  // fake is logged.
  conteiner.MostraPagina(401);
  EXPECT_EQ(conteiner.PaginaAtual(), P::Advogado);
  EXPECT_TRUE(diario.isEmpty());
}

struct CasoSaida {
  bool fundos;
  bool processos;
  const char* recusa;  // the page that refuses, or ""
  const char* perguntadas;
  bool aceita;
};

class CanLeave : public PageContainer, public testing::WithParamInterface<CasoSaida> {};

// Pages are asked in a fixed order (P101, P150, P205, funds P305, processes P405 and P450, P600,
// P800), and the first refusal stops the round; in no case here are P102 or PResumo asked.
TEST_P(CanLeave, AsksTheBoundPagesInOrderUntilOneRefuses) {
  abre();
  conteiner.MostraFundos(GetParam().fundos);
  conteiner.MostraProcessos(GetParam().processos);
  for (int i = 0; i < P::kPaginas; ++i)
    if (auto* p = pagina(P::Pagina(i)); p && p->objectName() == GetParam().recusa) p->podeSair = false;
  diario.clear();
  EXPECT_EQ(conteiner.PodeSair(), GetParam().aceita);
  EXPECT_EQ(diario.join(' ').remove(":PodeSair"), GetParam().perguntadas);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanLeave,
    testing::Values(CasoSaida{false, false, "", "P101 P150 P205 P600 P800", true},
                    CasoSaida{true, false, "", "P101 P150 P205 P305 P600 P800", true},
                    CasoSaida{false, true, "", "P101 P150 P205 P405 P450 P600 P800", true},
                    CasoSaida{true, true, "", "P101 P150 P205 P305 P405 P450 P600 P800", true},
                    CasoSaida{true, true, "P101", "P101", false}, CasoSaida{true, true, "P150", "P101 P150", false},
                    CasoSaida{true, true, "P305", "P101 P150 P205 P305", false},
                    CasoSaida{true, true, "P405", "P101 P150 P205 P305 P405", false},
                    CasoSaida{true, true, "P450", "P101 P150 P205 P305 P405 P450", false},
                    // The payments-abroad and health-plan editors hold typed data too.
                    CasoSaida{false, false, "P600", "P101 P150 P205 P600", false},
                    CasoSaida{true, true, "P800", "P101 P150 P205 P305 P405 P450 P600 P800", false},
                    // Hidden pages are never asked, whatever they would say.
                    CasoSaida{false, false, "P450", "P101 P150 P205 P600 P800", true}));

// A number edit outside the pages holds a value it refuses; PodeSair shows one message, asks no
// page and reports that edit as the active control.
TEST_F(PageContainer, AFocusedEditHoldingARefusedValueKeepsThePage) {
  abre();
  TCpf cpf;
  auto* edit = new TTolvEditNi(&janela);
  edit->SetNi(&cpf);
  auto* layout = new QVBoxLayout(&janela);
  layout->addWidget(&conteiner);
  layout->addWidget(edit);
  ASSERT_TRUE(AtivaJanela(&janela));
  edit->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(edit, "12345678900");
  caixa.limpa();
  diario.clear();
  EXPECT_FALSE(conteiner.PodeSair());
  EXPECT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_TRUE(diario.isEmpty());  // no page was asked
  EXPECT_EQ(conteiner.ControleAtivo(), edit);
}

// The page gets Entra every time the focus comes in from outside, not only the first time.
TEST_F(PageContainer, TheFocusEnteringAPageEntersIt) {
  abre();
  auto* layout = new QVBoxLayout(&janela);
  auto* fora = new QLineEdit(&janela);
  layout->addWidget(fora);
  layout->addWidget(&conteiner);
  conteiner.setEnabled(true);
  conteiner.PgDeclaracao()->setEnabled(true);
  conteiner.show();
  ASSERT_TRUE(AtivaJanela(&janela));
  fora->setFocus(Qt::OtherFocusReason);
  conteiner.MostraPagina(201);
  diario.clear();
  pagina(P::BeneficiariosTolv)->campo->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(diario, QStringList({"P205:Entra"}));
  fora->setFocus(Qt::OtherFocusReason);
  pagina(P::BeneficiariosTolv)->campo->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(diario, QStringList({"P205:Entra", "P205:Entra"}));
}

// A page's control hidden with the focus in it: Qt would hand the focus on to the window's next
// control, the tree in the main window, whose entry shows its own node's page.
struct CasoEscondido {
  const char* oQue;
  void (*esconde)(TFrDeclaracao& conteiner);
  const char* foco;  // the control that holds the focus afterwards
};

// Gives each case its description in gtest's output.
void PrintTo(const CasoEscondido& c, std::ostream* os) { *os << c.oQue; }

class HiddenWithTheFocus : public PageContainer, public testing::WithParamInterface<CasoEscondido> {};

TEST_P(HiddenWithTheFocus, TheFocusStaysInTheContainer) {
  abre();
  auto* layout = new QVBoxLayout(&janela);
  auto* fora = new QLineEdit(&janela);
  fora->setObjectName(QStringLiteral("fora"));
  layout->addWidget(fora);
  layout->addWidget(&conteiner);
  conteiner.setEnabled(true);
  conteiner.PgDeclaracao()->setEnabled(true);
  conteiner.show();
  ASSERT_TRUE(AtivaJanela(&janela));
  conteiner.MostraPagina(201);
  pagina(P::BeneficiariosTolv)->campo->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), pagina(P::BeneficiariosTolv)->campo);
  QStringList focados;
  // The connection dies with contexto at the end of the test, before focados, which the lambda
  // captures by reference, goes out of scope.
  QObject contexto;
  QObject::connect(qApp, &QApplication::focusChanged, &contexto, [&focados](QWidget*, QWidget* novo) {
    if (novo) focados << novo->objectName();
  });

  GetParam().esconde(conteiner);
  // The focus must never pass through the outside edit, not even for a moment.
  EXPECT_FALSE(focados.contains(QStringLiteral("fora"))) << focados.join(u' ').toStdString();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(GetParam().foco));
}

// Switching to Informacoes puts the focus in that page's field; hiding the field leaves the focus
// on the P205 page itself.
INSTANTIATE_TEST_SUITE_P(
    PageContainer, HiddenWithTheFocus,
    testing::Values(CasoEscondido{"the page, giving way to another",
                                  [](TFrDeclaracao& c) { ASSERT_TRUE(c.AtivaPagina(P::Informacoes)); }, "P101Campo"},
                    CasoEscondido{"the control itself",
                                  [](TFrDeclaracao& c) { PaginaFalsaDe(c, P::BeneficiariosTolv)->campo->hide(); },
                                  "P205"}));

TEST_F(PageContainer, ACompanyWithoutANatureCannotLeaveTheHeaderPage) {
  abre();
  declaracao.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  declaracao.SetNatureza(nullptr);
  // Two refused attempts, one by page and one by code, give two messages, and the page is never
  // told the node.
  EXPECT_FALSE(conteiner.AtivaPagina(P::BeneficiariosTolv));
  conteiner.MostraPagina(205);
  EXPECT_EQ(conteiner.PaginaAtual(), P::Informacoes);
  ASSERT_EQ(caixa.chamadas().size(), 2u);
  EXPECT_EQ(caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kSelecioneNatureza, {}));
  EXPECT_EQ(caixa.ultima().flags, 64);
  EXPECT_FALSE(diario.contains("P205:MostraFicha 205"));
  // Nor can a person, for whom no nature is asked, be kept there.
  declaracao.GetContribuinte().SetNi(QStringLiteral("11144477735"));
  EXPECT_TRUE(conteiner.AtivaPagina(P::BeneficiariosTolv));
}

TEST_F(PageContainer, GoToRequestsReachTheSupplementaryEditors) {
  abre();
  // The log shows the second and third arguments swapped for Remessa and for the health plan; the
  // RRA call with 57 reaches P150 and the one with 58 reaches P450. Recarrega reaches P600, P150
  // and P450 but not P800.
  conteiner.PosicionarRemessa("12", "7", "3");
  conteiner.PosicionarPlanoSaude("4", "55", "9");
  conteiner.PosicionarRra("8", "-1", 57);
  conteiner.PosicionarRra("9", "-1", 58);
  conteiner.RecarregaEditores();
  EXPECT_EQ(diario, QStringList({"P600:Posiciona 12 3 7", "P800:Posiciona 4 9 55", "P150:Posiciona 8 -1 57",
                                 "P450:Posiciona 9 -1 58", "P600:Recarrega", "P150:Recarrega", "P450:Recarrega"}));
}

// The income statements of a declaration whose database holds that many beneficiaries and
// accumulated-income items.
struct CasoComprovante {
  int beneficiarios;
  int rra;
  bool pergunta;
  int resposta;
  bool permitida;
};

class IncomeStatements : public PageContainer, public testing::WithParamInterface<CasoComprovante> {
 protected:
  // Runs after the PageContainer constructor and after pasta and guarda are built; it connects to
  // the model database and seeds it in one transaction before any page opens.
  void SetUp() override {
    FalhasBanco::Limpa();
    TColecao::ConectaBancoModelo();
    bd::Transacao tr(*TColecao::GetBancoDeclaracao());
    bd::Consulta resumo(tr, "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF) VALUES (:F, :T)");
    // Split over two sources: the count is their sum.
    resumo.param("F", 1);
    // The count is split as n / 2 plus the rest: 49999 gives 24999 and 25000.
    resumo.param("T", GetParam().beneficiarios / 2);
    resumo.executa();
    resumo.param("F", 2);
    resumo.param("T", GetParam().beneficiarios - GetParam().beneficiarios / 2);
    resumo.executa();
    bd::Consulta rra(tr, "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ) VALUES (:I, :T, '111444777')");
    for (int i = 0; i < GetParam().rra; ++i) {
      rra.param("I", i + 1);
      // Items alternate between type 1 and type 2, starting with 1.
      rra.param("T", i % 2 ? "2" : "1");
      rra.executa();
    }
    tr.commit();
  }
  // Closes the pages and frees them before the database connections are closed.
  void TearDown() override {
    conteiner.FechaPaginas();
    LiberaPaginas();
    TColecao::FechaConexoes();
  }

  PastaProgramaTemp pasta{true};
  GuardaPrograma guarda;
};

TEST_P(IncomeStatements, ALongGenerationIsAskedFirst) {
  abre();
  conteiner.MostraComprovante(true);
  diario.clear();
  caixa.responde(GetParam().resposta);
  conteiner.MostraPagina(705);
  EXPECT_EQ(conteiner.PaginaAtual(), P::Comprovante);
  // Whether the question comes depends on both counts: 49999 beneficiaries with two items asks,
  // with one item it does not.
  if (GetParam().pergunta) {
    ASSERT_EQ(caixa.chamadas().size(), 1u);
    EXPECT_EQ(caixa.ultima().texto, "A geração de comprovante pode demorar vários minutos. Deseja continuar?");
    EXPECT_EQ(caixa.ultima().titulo, "Geração de Comprovante");
    EXPECT_EQ(caixa.ultima().flags, 36);
  } else {
    EXPECT_TRUE(caixa.chamadas().empty());
  }
  // The page is told whether generation is allowed before it is shown the node: it is allowed when
  // no question came or the answer was Sim.
  EXPECT_EQ(diario, QStringList({QStringLiteral("P700:PermiteGeracao %1").arg(GetParam().permitida ? 1 : 0),
                                 "P700:MostraFicha 705"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, IncomeStatements,
                         testing::Values(CasoComprovante{60000, 0, true, ResultadoMensagem::Nao, false},
                                         CasoComprovante{60000, 0, true, ResultadoMensagem::Sim, true},
                                         CasoComprovante{49999, 2, true, ResultadoMensagem::Nao, false},
                                         CasoComprovante{49999, 1, false, ResultadoMensagem::Nao, true},
                                         CasoComprovante{0, 0, false, ResultadoMensagem::Nao, true}));

}  // namespace

}  // namespace t_fr_declaracao_testes
