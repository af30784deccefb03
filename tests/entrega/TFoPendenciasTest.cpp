// The pendency window beside the main window: it runs by itself once shown, runs again on Ctrl+E,
// waits for the item under way when closed during a run, and prints its list.

#include <QCheckBox>
#include <QPointer>
#include <QTableView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "VerificacaoTeste.h"
#include "controles/ExibicaoErros.h"
#include "controles/ImpressaoRelatorio.h"
#include "controles/SaidaJanelas.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "entrega/gui/TFoPendencias.h"
#include "entrega/gui/TModeloVerificacao.h"
#include "entrega/TVerificacaoPendencias.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "suporte/ImpressorasFalsas.h"
#include "suporte/LeiauteTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_pendencias_testes {

namespace {

using namespace verificacao_teste;

class PendingItemsWindow : public WithIndex {
 protected:
  void SetUp() override {
    WithIndex::SetUp();
    Cria(kMatriz);
    m_tolv.SetAnoCalendario(QStringLiteral("2013"));
    m_tolv.GetContribuinte().SetNi(kMatriz);
    m_principal = std::make_unique<QWidget>();
    m_principal->setGeometry(100, 100, 800, 600);
    m_principal->show();
    // The reports' output that the program installs at start.
    m_saidaAnterior = InstalaSaidaRelatorio(&m_saida);
  }
  void TearDown() override {
    InstalaSaidaRelatorio(m_saidaAnterior);
    if (TFoPendencias* janela = TFoPendencias::Atual()) {
      ASSERT_TRUE(QTest::qWaitFor([janela] { return !janela->FrTolvVerifica().Verificacao().EmExecucao(); }));
      FechaPendencias();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_principal.reset();
    WithIndex::TearDown();
  }

  // Shows the window and waits for its run to end.
  TFoPendencias& Mostra() {
    MostraPendencias(m_tolv, [this](const QString& dono, const QString& objeto, int secao) {
      m_servicos.IrParaPendencia(dono, objeto, secao);
    }, m_principal.get());
    TFoPendencias* janela = TFoPendencias::Atual();
    EXPECT_NE(janela, nullptr);
    QSignalSpy fim(&TVerificacaoEmCurso::instancia(), &TVerificacaoEmCurso::Parou);
    EXPECT_TRUE(fim.wait(5000));
    return *janela;
  }

  // Whether a message shown now reaches the message box.
  bool MensagemChega() {
    const size_t antes = m_caixa.chamadas().size();
    MostraTextoErro(QStringLiteral("Mensagem de teste"), TipoMensagem::Informacao);
    return m_caixa.chamadas().size() > antes;
  }

  TTolv m_tolv;
  ServicosFalsos m_servicos;
  std::unique_ptr<QWidget> m_principal;
  SaidaJanelas m_saida;
  ISaidaRelatorio* m_saidaAnterior = nullptr;
};

TEST_F(PendingItemsWindow, VerifiesByItselfWhenShownAndAgainOnCtrlE) {
  TFoPendencias& janela = Mostra();
  EXPECT_EQ(janela.windowTitle(), "Verificação de pendências");
  EXPECT_TRUE(janela.isVisible());
  // The window is wide enough for the whole bottom panel: counters and buttons side by side inside
  // it, and the box "Mostrar avisos" not cut.
  // A button shows as itself or as its inactive twin.
  auto filho = [&janela](const char* nome) {
    auto* w = janela.findChild<QWidget*>(QLatin1String(nome));
    auto* inativo = janela.findChild<QWidget*>(QLatin1String(nome) + QStringLiteral("Inativo"));
    return inativo && w->isHidden() ? inativo : w;
  };
  for (const char* nome : {"PnVerificados", "PanelNumErros", "PanelNumAvisos", "btnStop", "btnPoint", "btnPrint"})
    EXPECT_TRUE(DentroDe(filho(nome), &janela)) << nome;
  EXPECT_TRUE(SemSobreposicao({filho("PanelNumErros"), filho("btnPrint"), filho("btnPoint"), filho("btnStop")}));
  auto* avisos = janela.findChild<QCheckBox*>(QStringLiteral("CkbAvisos"));
  ASSERT_NE(avisos, nullptr);
  EXPECT_TRUE(DentroDe(avisos, &janela));
  EXPECT_GE(avisos->width(), avisos->sizeHint().width());
  EXPECT_TRUE(SemSobreposicao({avisos, filho("btnStop")}));
  const std::vector<LinhaVerificacao>& linhas = janela.FrTolvVerifica().Verificacao().GetLinhas();
  ASSERT_FALSE(linhas.empty());
  EXPECT_EQ(linhas.front().descricao, "0811.444.777/0001-61     EMPRESA TESTE LTDA     Ano-calendário: 2013");
  // While it exists the message box is silent and the main window must ask it to go.
  EXPECT_FALSE(MensagemChega());
  EXPECT_TRUE(TVerificacaoEmCurso::instancia().ExisteJanela());
  // At the bottom of the main window, centred.
  EXPECT_EQ(janela.frameGeometry().center().x(), m_principal->frameGeometry().center().x());
  EXPECT_LT(janela.frameGeometry().bottom(), m_principal->frameGeometry().bottom());

  // Ctrl+E again: the same window, back to normal, runs again.
  janela.showMinimized();
  TFoPendencias& mesma = Mostra();
  EXPECT_EQ(&mesma, &janela);
  EXPECT_FALSE(mesma.isMinimized());
  EXPECT_EQ(mesma.FrTolvVerifica().Verificacao().GetLinhas().front().descricao, linhas.front().descricao);

  EXPECT_TRUE(TVerificacaoEmCurso::instancia().PedeFechamento());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TFoPendencias::Atual(), nullptr);
  EXPECT_TRUE(MensagemChega());
  EXPECT_FALSE(TVerificacaoEmCurso::instancia().ExisteJanela());
}

// A finding chosen in the list: the window gives way by hiding (never minimized, nor the main
// window with it), the message box speaks while it is out of sight, and Ctrl+E brings it back.
TEST_F(PendingItemsWindow, AFindingHidesTheWindowAndCtrlEBringsItBack) {
  SecoesFalsas secoes([](TTolv&, TErros& erros, TVerificacaoPendencias& v, int&) {
    erros.Adiciona(TErro::CreatePendencia(Mensagens::kAlgarismosNoNome, QStringLiteral("X"), 1, TErro::kBotaoOk, 0,
                                          QStringLiteral("1"), QStringLiteral("7"), 24));
    v.IncluiErros(erros);
    erros.Limpa();
  });
  bool principalMinimizada = true;
  MostraPendencias(m_tolv, [&](const QString& dono, const QString& objeto, int secao) {
    principalMinimizada = m_principal->isMinimized();
    m_servicos.IrParaPendencia(dono, objeto, secao);
  }, m_principal.get());
  QPointer<TFoPendencias> janela = TFoPendencias::Atual();
  ASSERT_NE(janela, nullptr);
  janela->FrTolvVerifica().Verificacao().SetSecoes(&secoes);
  QSignalSpy fim(&TVerificacaoEmCurso::instancia(), &TVerificacaoEmCurso::Parou);
  ASSERT_TRUE(fim.wait(5000));
  TFrTolvVerifica& frame = janela->FrTolvVerifica();
  int linha = -1;
  for (int i = 0; i < frame.Modelo().rowCount() && linha < 0; ++i)
    if (frame.Modelo().Linha(i).LevaAoCampo()) linha = i;
  ASSERT_GE(linha, 0);
  frame.Grade().setCurrentIndex(frame.Modelo().index(linha, 0));
  EXPECT_FALSE(MensagemChega());

  frame.DbgErrosEncontradosDblClick();
  EXPECT_EQ(m_servicos.idas, std::vector<ServicosFalsos::Ida>({{"1", "7", 24}}));
  EXPECT_FALSE(principalMinimizada);
  EXPECT_FALSE(m_principal->isMinimized());
  EXPECT_TRUE(m_principal->isVisible());
  EXPECT_TRUE(janela->isHidden());
  EXPECT_FALSE(janela->isMinimized());
  EXPECT_TRUE(MensagemChega());
  EXPECT_TRUE(TVerificacaoEmCurso::instancia().ExisteJanela());

  // Ctrl+E: the same window, in sight again, and the message box silent while it is.
  janela->FrTolvVerifica().Verificacao().SetSecoes(nullptr);
  TFoPendencias& mesma = Mostra();
  EXPECT_EQ(&mesma, janela.data());
  EXPECT_TRUE(mesma.isVisible());
  EXPECT_FALSE(MensagemChega());
}

// Closed during a run, the window stays until the item under way is done, then goes by itself.
TEST_F(PendingItemsWindow, ClosedDuringTheRunWaitsForTheCurrentItem) {
  QPointer<TFoPendencias> janela;
  int recusas = 0;
  SecoesFalsas secoes([&](TTolv&, TErros&, TVerificacaoPendencias& v, int&) {
    if (!janela->FormCloseQuery()) ++recusas;
    // The item under way ends; the stop request is seen before the next one.
    EXPECT_TRUE(v.GetParado());
    EXPECT_NE(TFoPendencias::Atual(), nullptr);
  });
  MostraPendencias(m_tolv, {}, m_principal.get());
  janela = TFoPendencias::Atual();
  ASSERT_NE(janela, nullptr);
  janela->FrTolvVerifica().Verificacao().SetSecoes(&secoes);
  ASSERT_TRUE(QTest::qWaitFor([&] { return secoes.chamadas == 1; }, 5000));
  EXPECT_EQ(recusas, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isNull(); }, 5000));
  EXPECT_EQ(TFoPendencias::Atual(), nullptr);
  EXPECT_FALSE(TVerificacaoEmCurso::instancia().ExisteJanela());
}

// The print menu's direct print of the list, on the printer "PDF".
TEST_F(PendingItemsWindow, WindowsReportOnThePdfPrinter) {
  Mostra();
  ImpressorasFalsas impressoras({ImpressoraDeTeste(QStringLiteral("Laser"))}, QStringLiteral("Laser"));
  DefineImpressoraAtual(kImpressoraPdf);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("pendencias.pdf"));
  int pedidos = 0;
  const EscolhaArquivoPdf anterior = DefineEscolhaArquivoPdf([&](QWidget*, const QString&) {
    ++pedidos;
    return arquivo;
  });
  RelatorioPendencias(false);
  DefineEscolhaArquivoPdf(anterior);
  EXPECT_EQ(pedidos, 1);
  EXPECT_TRUE(QFileInfo::exists(arquivo));
  EXPECT_FALSE(TFoPendencias::Atual()->FrTolvVerifica().GetVisualizar());
}

}  // namespace

}  // namespace t_fo_pendencias_testes
