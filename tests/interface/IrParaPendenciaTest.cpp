// From a finding or a search hit to its field, through the main window with its real lines
// pages: the window comes to the front (never minimized), on the page, annex and line named, with
// the section's field focused and the tree's highlight on a node of that page.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "controles/ExibicaoErros.h"
#include "EmpresaNaJanela.h"
#include "PaginaFalsa.h"
#include "logica/IServicosVerificacao.h"
#include "controles/TErroEdit.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "logica/IndicePrincipal.h"
#include "interface/InicioFalso.h"
#include "interface/TFrBeneficiarios.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TTolv2014.h"
#include "interface/TTzuqTree.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace ir_para_pendencia_testes {

namespace {

using P = TFrDeclaracao;

const QString kCnpj = QStringLiteral("11444777000161");
const QString kArquivo = QStringLiteral("TOLV2014114447770001612013.FDB");

// Lines of the declarant (20, 21), of the fund 2 (12) and of the federal process 4 (10).
const char* const kDados = R"(
INSERT INTO FONTES VALUES (2, '2', '123456780001', 'FUNDO ALFA', 0, NULL, NULL, NULL, '0');
INSERT INTO FONTES VALUES (3, '2', '112223330001', 'CLUBE BETA', 0, NULL, NULL, NULL, '0');
INSERT INTO FONTES VALUES (4, '2', '00012345620135010001', 'PROCESSO FEDERAL', 1, '2', '987654320001', 'ESCRITORIO GAMA', '1');
ALTER SEQUENCE GEN_FONTE_DK RESTART WITH 4;
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)
  VALUES (20, 1, '0561', '1', '111444777', 'FULANO DE TAL', 1000);
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)
  VALUES (21, 1, '0588', '1', '529982247', 'BELTRANO DA SILVA', 2000);
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_MAR)
  VALUES (12, 2, '6800', '1', '111444777', 'FULANO DE TAL', 500);
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_FEV)
  VALUES (10, 4, '5928', '1', '111444777', 'FULANO DE TAL', 700);
UPDATE RESUMOS SET OK = 0;
)";

// The main window with the three lines pages of the program and fake pages elsewhere, on a
// company declaration of 2013 that administers funds and pays by court order (in the index,
// not open yet).
struct JanelaComEmpresa {
  // Call through ASSERT_NO_FATAL_FAILURE.
  void Monta() {
    QApplication::setQuitOnLastWindowClosed(false);
    FalhasBanco::Limpa();
    TErroEdit::RetiraErro();
    guarda = std::make_unique<GuardaPrograma>();
    PassosPrincipal passos;
    indice.SetMostraAviso(ExibeAviso);
    indice.Conecta(passos);
    passos.registraPaginas = [this](TFrDeclaracao& conteiner) {
      RegistraPaginasFalsas(conteiner, diario);
      conteiner.RegistraPagina(P::BeneficiariosTolv,
                               [](QWidget* pai) { return new TFrBeneficiarios(TFrBeneficiarios::Modo::Declarante, pai); });
      conteiner.RegistraPagina(P::Fundos,
                               [](QWidget* pai) { return new TFrBeneficiarios(TFrBeneficiarios::Modo::Fundo, pai); });
      conteiner.RegistraPagina(P::Advogado,
                               [](QWidget* pai) { return new TFrBeneficiarios(TFrBeneficiarios::Modo::Processo, pai); });
    };
    janela = std::make_unique<TTolv2014>(ambiente, passos);
    janela->resize(1100, 760);
    ASSERT_TRUE(AtivaJanela(janela.get()));
    janela->setEnabled(true);

    empresa_na_janela::CriaEmpresa(*janela, kCnpj, {true, true});
    pasta.roda(kArquivo, QString::fromLatin1(kDados));
  }
  bool Montada() const { return janela != nullptr; }
  void Desmonta() {
    TVerificacaoEmCurso::instancia().DefinePedidoFechamento({});
    janela.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    indice.FecharColecoes();
    TColecao::FechaConexoes();
    guarda.reset();
    FalhasBanco::Limpa();
  }

  PastaProgramaTemp pasta{true};
  CaixaMensagemFalsa caixa;
  AmbienteFalso ambiente;
  QStringList diario;
  IndicePrincipal indice;
  std::unique_ptr<GuardaPrograma> guarda;
  std::unique_ptr<TTolv2014> janela;
};

// The declaration open in the main window; beside it, a window that stands for the pendency
// window (a tool window of the main one) is active when the case starts.
class ComJanela : public testing::Test {
 protected:
  explicit ComJanela(JanelaComEmpresa& cena) : m_cena(cena), caixa(cena.caixa), janela(cena.janela) {}

  void SetUp() override {
    if (!m_cena.Montada()) {
      ASSERT_NO_FATAL_FAILURE(m_cena.Monta());
      // As the open dialog does.
      empresa_na_janela::CarregaEmpresa(*janela, kCnpj);
      ASSERT_TRUE(janela->AbrirDeclaracao());
    }
    FalhasBanco::Limpa();
    TErroEdit::RetiraErro();
    ASSERT_NO_FATAL_FAILURE(PreparaCaso());
    m_cena.caixa.limpa();
    pendencias = new QWidget(janela.get(), Qt::Tool);
    pendencias->resize(300, 200);
    ASSERT_TRUE(AtivaJanela(pendencias));
  }
  // What the case starts from, beyond the declaration just opened.
  virtual void PreparaCaso() {}

  // As the pendency window asks: through the main window's services.
  void vai(const char* dono, const char* objeto, int secao) {
    IServicosVerificacao* servicos = ServicosVerificacao::Atuais();
    ASSERT_NE(servicos, nullptr);
    servicos->IrParaPendencia(QString::fromLatin1(dono), QString::fromLatin1(objeto), secao);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  TFrBeneficiarios* linhas(P::Pagina p) const {
    return qobject_cast<TFrBeneficiarios*>(janela->FrDeclaracao()->PaginaDe(p));
  }
  // The control that holds the main window's focus, by the name of the page's control (an
  // editable box's own line edit counts as the box).
  QString focado() const {
    QWidget* w = janela->focusWidget();
    if (w && !w->objectName().isEmpty() && qobject_cast<QComboBox*>(w->parentWidget()) == nullptr)
      return w->objectName();
    return w && w->parentWidget() ? w->parentWidget()->objectName() : QString();
  }

  JanelaComEmpresa& m_cena;
  const CaixaMensagemFalsa& caixa;
  const std::unique_ptr<TTolv2014>& janela;
  QPointer<QWidget> pendencias;
};

// A window of the case's own, which may be left in any state.
struct JanelaPropria {
  JanelaComEmpresa propria;
};

class GoToPendingItem : private JanelaPropria, public ComJanela {
 protected:
  GoToPendingItem() : ComJanela(propria) {}
  void TearDown() override { propria.Desmonta(); }
};

struct CasoIda {
  const char* dono;
  const char* objeto;
  int secao;
  P::Pagina pagina;
  const char* campo;      // the control focused; "" when the section names none
  int no;                 // the tree's highlighted node
  const char* numero;     // the beneficiary shown, "" for none checked
};

void PrintTo(const CasoIda& c, std::ostream* os) { *os << c.dono << ' ' << c.objeto << ' ' << c.secao; }

// One window with the declaration open serves every case of a suite: opening it for each would
// cost most of the case, as every attachment compiles the database's metadata anew.
template <typename Suite>
class JanelaDaSuite : public ComJanela {
 protected:
  JanelaDaSuite() : ComJanela(Compartilhada()) {}
  void TearDown() override { delete pendencias; }
  static void TearDownTestSuite() {
    if (!g_compartilhada) return;
    g_compartilhada->Desmonta();
    g_compartilhada.reset();
  }

 private:
  static JanelaComEmpresa& Compartilhada() {
    if (!g_compartilhada) g_compartilhada = std::make_unique<JanelaComEmpresa>();
    return *g_compartilhada;
  }
  static inline std::unique_ptr<JanelaComEmpresa> g_compartilhada;
};

// Each case starts where none ends: the header page shown and the tree on its node, the
// declarant's lines on another line than the case's, on their amounts, and the funds page on the
// club, an annex without lines; the process page keeps its only line.
class GoingToTheField : public JanelaDaSuite<GoingToTheField>, public testing::WithParamInterface<CasoIda> {
 protected:
  void PreparaCaso() override {
    const CasoIda& c = GetParam();
    const char* outra = std::string_view(c.objeto) == "20" ? "21" : "20";
    vai("3", "3", 28);
    vai("1", outra, 25);
    vai("1", "0", 12);
    ASSERT_TRUE(caixa.chamadas().empty()) << caixa.ultima().texto.toStdString();
    ASSERT_EQ(linhas(P::BeneficiariosTolv)->Logica()->Linha().GetTolvItemDK(), QString::fromLatin1(outra));
    ASSERT_EQ(linhas(P::Fundos)->Logica()->Linha().GetTolvItemDK(), QString());
    ASSERT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::Informacoes);
    ASSERT_EQ(NoCorrente, 101);
    if (*c.campo) {
      ASSERT_NE(focado(), QString::fromLatin1(c.campo));
    }
  }
};

TEST_P(GoingToTheField, TheMainWindowComesToTheFrontOnTheFieldOfTheSection) {
  const CasoIda& c = GetParam();
  vai(c.dono, c.objeto, c.secao);
  EXPECT_TRUE(caixa.chamadas().empty()) << caixa.ultima().texto.toStdString();
  EXPECT_FALSE(janela->isMinimized());
  EXPECT_EQ(QApplication::activeWindow(), janela.get());
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), c.pagina);
  if (*c.campo) {
    EXPECT_EQ(focado(), QString::fromLatin1(c.campo));
  }
  ASSERT_TRUE(janela->tzuqtrArvore()->CodigoSelecionado().has_value());
  EXPECT_EQ(*janela->tzuqtrArvore()->CodigoSelecionado(), c.no);
  EXPECT_EQ(NoCorrente, c.no);
  if (*c.numero) {
    TFrBeneficiarios* pagina = linhas(c.pagina);
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->Logica()->Linha().GetBeneficiario().GetNiDigitos().left(9), QString::fromLatin1(c.numero));
    EXPECT_EQ(pagina->Logica()->Linha().GetTolvItemDK(), QString::fromLatin1(c.objeto));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, GoingToTheField,
    testing::Values(
        // The declarant's lines: the code, the number, the name, the grids of the sub-pages.
        CasoIda{"1", "21", 22, P::BeneficiariosTolv, "DblcCodRet", 201, "529982247"},
        CasoIda{"1", "21", 23, P::BeneficiariosTolv, "DeCpfCnpjBenef", 201, "529982247"},
        CasoIda{"1", "20", 24, P::BeneficiariosTolv, "DeNomeBenef", 201, "111444777"},
        CasoIda{"1", "20", 25, P::BeneficiariosTolv, "DgrRendimentosDeducoes", 201, "111444777"},
        CasoIda{"1", "20", 26, P::BeneficiariosTolv, "DgcCompensacao", 202, "111444777"},
        // A fund's line and the fund's own fields.
        CasoIda{"2", "12", 30, P::Fundos, "DblcCodRet", 301, "111444777"},
        CasoIda{"2", "12", 31, P::Fundos, "DeCpfCnpjBenef", 301, "111444777"},
        CasoIda{"2", "2", 28, P::Fundos, "DeCnpjFundo", 300, ""},
        CasoIda{"2", "2", 29, P::Fundos, "DeNomeFundo", 300, ""},
        // A process's line: its code is the court's, and its box leads on to the amounts.
        CasoIda{"4", "10", 38, P::Advogado, "DgrRendimentosDeducoes", 401, "111444777"},
        CasoIda{"4", "10", 30, P::Advogado, "DgrRendimentosDeducoes", 401, "111444777"},
        CasoIda{"4", "10", 39, P::Advogado, "DeCpfCnpjBenef", 401, "111444777"},
        CasoIda{"4", "0", 36, P::Advogado, "DeCpfCnpjAdv", 400, ""},
        // The header names no field.
        CasoIda{"1", "0", 12, P::Informacoes, "", 101, ""}));

struct Achado {
  const char* dono;
  const char* objeto;
  int secao;
};

// A lines page left on a control of one sub-page (a grid, or the annual exempt values beside the
// exempt one), a finding on another page, then a finding on another sub-page of the first page.
struct CasoVolta {
  Achado antes;
  P::Pagina pagina;
  const char* deixado;  // the control the page is left on
  Achado desvio;
  P::Pagina outraPagina;
  Achado achado;
  const char* campo;  // the control focused at the end
  int no;             // the tree's highlighted node at the end
};

void PrintTo(const CasoVolta& c, std::ostream* os) {
  *os << c.antes.objeto << ' ' << c.antes.secao << ", " << c.desvio.dono << ' ' << c.desvio.secao << ", "
      << c.achado.objeto << ' ' << c.achado.secao;
}

// Shown again, a page gives the focus back to the control it was left on; the finding's sub-page
// then hides that control with the focus in it, while the tree still stands on the other page's
// node. Each case leaves the page so itself, and checks it, whatever the case before left.
class BackToAPageLeftOnASubPage : public JanelaDaSuite<BackToAPageLeftOnASubPage>,
                                  public testing::WithParamInterface<CasoVolta> {
 protected:
  void vai(const Achado& a) { ComJanela::vai(a.dono, a.objeto, a.secao); }
};

TEST_P(BackToAPageLeftOnASubPage, TheFindingsSubPageIsShownWithItsFieldFocused) {
  const CasoVolta& c = GetParam();
  vai(c.antes);
  ASSERT_EQ(janela->FrDeclaracao()->PaginaAtual(), c.pagina);
  ASSERT_EQ(focado(), QString::fromLatin1(c.deixado));
  vai(c.desvio);
  ASSERT_EQ(janela->FrDeclaracao()->PaginaAtual(), c.outraPagina);
  const QWidget* guardado = janela->FrDeclaracao()->Aba(c.pagina)->focusWidget();
  ASSERT_NE(guardado, nullptr);
  ASSERT_EQ(guardado->objectName(), QString::fromLatin1(c.deixado));

  vai(c.achado);
  EXPECT_TRUE(caixa.chamadas().empty()) << caixa.ultima().texto.toStdString();
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), c.pagina);
  EXPECT_EQ(focado(), QString::fromLatin1(c.campo));
  ASSERT_TRUE(janela->tzuqtrArvore()->CodigoSelecionado().has_value());
  EXPECT_EQ(*janela->tzuqtrArvore()->CodigoSelecionado(), c.no);
  EXPECT_EQ(NoCorrente, c.no);
  EXPECT_EQ(linhas(c.pagina)->Logica()->Linha().GetTolvItemDK(), QString::fromLatin1(c.achado.objeto));
}

constexpr Achado kCabecalho{"1", "0", 12};
constexpr Achado kClube{"3", "3", 28};

INSTANTIATE_TEST_SUITE_P(
    SubPages, BackToAPageLeftOnASubPage,
    testing::Values(
        // The declarant's lines, by the header or by the funds page, to each other sub-page.
        CasoVolta{{"1", "21", 25}, P::BeneficiariosTolv, "DgrRendimentosDeducoes", kCabecalho, P::Informacoes,
                  {"1", "20", 26}, "DgcCompensacao", 202},
        CasoVolta{{"1", "21", 25}, P::BeneficiariosTolv, "DgrRendimentosDeducoes", kClube, P::Fundos,
                  {"1", "20", 26}, "DgcCompensacao", 202},
        CasoVolta{{"1", "21", 25}, P::BeneficiariosTolv, "DgrRendimentosDeducoes", kCabecalho, P::Informacoes,
                  {"1", "20", 27}, "DgsSubJudiceDeducoes", 203},
        CasoVolta{{"1", "21", 25}, P::BeneficiariosTolv, "DgrRendimentosDeducoes", kCabecalho, P::Informacoes,
                  {"1", "20", 50}, "DgsRendimentosIsentos", 204},
        // Back to the amounts, from the compensation grid and from the annual values.
        CasoVolta{{"1", "20", 26}, P::BeneficiariosTolv, "DgcCompensacao", kCabecalho, P::Informacoes,
                  {"1", "21", 25}, "DgrRendimentosDeducoes", 201},
        CasoVolta{{"1", "20", 51}, P::BeneficiariosTolv, "edtAnualOutros", kCabecalho, P::Informacoes,
                  {"1", "21", 25}, "DgrRendimentosDeducoes", 201},
        CasoVolta{{"1", "20", 52}, P::BeneficiariosTolv, "edtAnualEspecificarOutros", kCabecalho, P::Informacoes,
                  {"1", "20", 25}, "DgrRendimentosDeducoes", 201},
        // A fund's line and a process's line.
        CasoVolta{{"2", "12", 33}, P::Fundos, "DgrRendimentosDeducoes", kCabecalho, P::Informacoes,
                  {"2", "12", 34}, "DgcCompensacao", 302},
        CasoVolta{{"4", "10", 41}, P::Advogado, "DgrRendimentosDeducoes", kCabecalho, P::Informacoes,
                  {"4", "10", 42}, "DgcCompensacao", 402}));

TEST_F(GoToPendingItem, AMinimizedMainWindowComesBackAsItWas) {
  janela->showMaximized();
  janela->showMinimized();
  QCoreApplication::processEvents();
  vai("1", "20", 23);
  EXPECT_FALSE(janela->isMinimized());
  EXPECT_TRUE(janela->isMaximized());
  EXPECT_EQ(QApplication::activeWindow(), janela.get());
  EXPECT_EQ(focado(), "DeCpfCnpjBenef");
}

// A search hit: the search window is modal and stays in front; the page behind is positioned and
// its field takes the focus as soon as the main window is active again.
TEST_F(GoToPendingItem, BehindTheModalSearchThePageIsPositionedAndItsFieldWaits) {
  QDialog pesquisa(janela.get());
  pesquisa.setModal(true);
  pesquisa.resize(200, 100);
  pesquisa.open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &pesquisa; }));
  vai("1", "0", 0);
  vai("1", "21", 22);
  EXPECT_EQ(QApplication::activeModalWidget(), &pesquisa);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  EXPECT_EQ(linhas(P::BeneficiariosTolv)->Logica()->Linha().GetTolvItemDK(), "21");
  EXPECT_EQ(focado(), "DblcCodRet");
  pesquisa.close();
  ASSERT_TRUE(AtivaJanela(janela.get()));
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  EXPECT_TRUE(foco->objectName() == "DblcCodRet" || foco->parentWidget()->objectName() == "DblcCodRet");
}

// A line the page refuses to store (an amount keyed, the name gone), then a node of
// another page pressed in the tree: the press and its release are the user's two events, with the
// event loop between them. The refusal is told once, the page stays, and the tree's highlight
// stays on the node of the page shown; with the release lost (to the refusal's box, in the
// program) as well.
class LeavingARefusedLineThroughTheTree : private JanelaPropria, public ComJanela {
 protected:
  LeavingARefusedLineThroughTheTree() : ComJanela(propria) {}
  void TearDown() override { propria.Desmonta(); }

  QPoint ponto(int codigo) const {
    QTreeWidget* arvore = janela->tzuqtrArvore()->Arvore();
    for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
      if (TTzuqTree::CodigoDoNo(*it) != codigo) continue;
      arvore->scrollToItem(*it);
      const QRect r = arvore->visualItemRect(*it);
      return {r.left() + qMin(r.width(), arvore->viewport()->width() - r.left()) / 2, r.center().y()};
    }
    ADD_FAILURE() << "no node " << codigo;
    return {};
  }
  void esvazia() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  void recusaALinha() {
    vai("1", "20", 25);
    TFrBeneficiarios* p = linhas(P::BeneficiariosTolv);
    ASSERT_NE(p, nullptr);
    p->Logica()->Linha().GetTributaveis().GetSerie(TRendimentosTributaveis::kRendimento).Mes(4).SetValorMonetario(
        Valor::deCentavos(4400));
    p->Logica()->Linha().GetBeneficiario().GetNome().SetValor(QString());
    ASSERT_EQ(focado(), QStringLiteral("DgrRendimentosDeducoes"));
    ASSERT_EQ(*janela->tzuqtrArvore()->CodigoSelecionado(), 201);
    esvazia();
    m_cena.caixa.limpa();
  }
};

TEST_F(LeavingARefusedLineThroughTheTree, TellsTheRefusalOnceAndKeepsTheNodeOfThePageShown) {
  ASSERT_NO_FATAL_FAILURE(recusaALinha());
  QWidget* area = janela->tzuqtrArvore()->Arvore()->viewport();
  const QPoint cabecalho = ponto(101);
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, cabecalho);
  esvazia();
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, cabecalho);
  esvazia();
  EXPECT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  EXPECT_EQ(*janela->tzuqtrArvore()->CodigoSelecionado(), 201);
  EXPECT_TRUE(janela->RecusaPagina());

  m_cena.caixa.limpa();
  const QPoint fundos = ponto(301);
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, fundos);
  esvazia();
  EXPECT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(janela->FrDeclaracao()->PaginaAtual(), P::BeneficiariosTolv);
  EXPECT_EQ(*janela->tzuqtrArvore()->CodigoSelecionado(), 201);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, fundos);
  esvazia();
}

}  // namespace

}  // namespace ir_para_pendencia_testes
