/*
 * Checks the report preview TFoPreview and its print dialog TDialogoImpressao: moving through
 * pages, closing during and after preparation, failed or incomplete preparations, batches of pages
 * fetched one after another, and printing to PDF. The Preview fixture sends what GuardaEventos
 * would display into the falhas list, and tests replace the PDF file choice with a lambda that
 * returns a temporary path. Each test builds a RelatorioTeste report and calls Prepara itself
 * instead of waiting for the timer. Modal dialogs are driven from zero-delay QTimer callbacks,
 * which run once the dialog's own event loop starts. A printed PDF is checked by counting form
 * feeds in pdftotext's output, or through LeitorPaginas.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <type_traits>

#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/DiscoPequeno.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/LeitorPaginas.h"
#include "suporte/QtGtest.h"
#include "suporte/RelatorioTeste.h"

#include "controles/ImpressaoRelatorio.h"
#include "controles/TDialogoImpressao.h"
#include "controles/TFoPreview.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/relatorio/PaginasRelatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_preview_testes {

namespace {

class Preview : public testing::Test {
 protected:
  // Replaces the display for the whole test, so failures are gathered in falhas instead of being
  // shown in a box.
  Preview() {
    // Whether the display takes the text or the exception itself.
    GuardaEventos::defineExibidor([this](const auto& falha) {
      // The display may be handed either text or an exception pointer; a null pointer adds an
      // empty string.
      if constexpr (std::is_convertible_v<decltype(falha), QString>)
        falhas << falha;
      else
        falhas << (falha ? QString::fromUtf8(falha->what()) : QString());
    });
  }
  // Puts back the default display and PDF file choice, so later tests do not call lambdas that
  // capture this fixture.
  ~Preview() override {
    GuardaEventos::defineExibidor({});
    DefineEscolhaArquivoPdf({});
  }

  // Looks up a toolbar button by its object name.
  bool habilitado(const char* nome) const { return janela.findChild<QToolButton*>(nome)->isEnabled(); }
  // Sends the key straight to the window, which handles page navigation and printing.
  void tecla(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent evento(QEvent::KeyPress, key, mod);
    QApplication::sendEvent(&janela, &evento);
  }
  // Shows the window with the report and prepares it as the timer would.
  void mostra(relatorio::Relatorio& rel) {
    janela.DefineRelatorio(&rel);
    janela.show();
    janela.Prepara();
  }

  CaixaMensagemFalsa caixa;
  QStringList falhas;
  // janela is declared last, so it is destroyed before the falhas list and the box it may report
  // into.
  TFoPreview janela;
};

// pdftotext writes a form feed after each page, so counting them in its standard output gives the
// page count. It waits up to 30 s for the process to finish.
int paginasDoPdf(const QString& arquivo) {
  QProcess processo;
  processo.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {arquivo, QStringLiteral("-")});
  processo.waitForFinished(30000);
  return int(processo.readAllStandardOutput().count('\f'));
}

}  // namespace

// Five lines fit on one page, so every navigation button is off while Print stays on.
TEST_F(Preview, OnePageReportLeavesEveryPageButtonOff) {
  RelatorioTeste teste(5);
  mostra(teste.rel);
  EXPECT_EQ(janela.PaginasDisponiveis(), 1);
  EXPECT_EQ(janela.TextoStatus(), "Página 1/1");
  for (const char* nome : {"FirstPage", "PreviousPage", "NextPage", "LastPage"}) EXPECT_FALSE(habilitado(nome)) << nome;
  EXPECT_TRUE(habilitado("Print"));
  EXPECT_FALSE(habilitado("ProximasPaginas"));
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.windowTitle(), "Visualizar Impressão");
}

// Right moves one page and Alt+Right goes to the last. PageDown on the last page stays put, PageUp
// steps back, Alt+Left and Home go to page 1, and End goes to page n.
TEST_F(Preview, KeysAndButtonsMoveThroughThePages) {
  RelatorioTeste teste(400);
  mostra(teste.rel);
  const int n = janela.PaginasDisponiveis();
  // More than four pages, so that n, n - 1, 2 and 1 are all different pages.
  ASSERT_GT(n, 4);
  EXPECT_FALSE(habilitado("PreviousPage"));
  EXPECT_TRUE(habilitado("NextPage"));
  tecla(Qt::Key_Right);
  EXPECT_EQ(janela.PaginaAtual(), 2);
  EXPECT_EQ(janela.TextoStatus(), QStringLiteral("Página 2/%1").arg(n));
  tecla(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(janela.PaginaAtual(), n);
  EXPECT_FALSE(habilitado("NextPage"));
  EXPECT_FALSE(habilitado("LastPage"));
  EXPECT_TRUE(habilitado("FirstPage"));
  tecla(Qt::Key_PageDown);
  EXPECT_EQ(janela.PaginaAtual(), n);
  tecla(Qt::Key_PageUp);
  EXPECT_EQ(janela.PaginaAtual(), n - 1);
  tecla(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(janela.PaginaAtual(), 1);
  tecla(Qt::Key_End);
  EXPECT_EQ(janela.PaginaAtual(), n);
  tecla(Qt::Key_Home);
  EXPECT_EQ(janela.PaginaAtual(), 1);
  janela.findChild<QToolButton*>("LastPage")->click();
  EXPECT_EQ(janela.PaginaAtual(), n);
  janela.findChild<QToolButton*>("PreviousPage")->click();
  EXPECT_EQ(janela.PaginaAtual(), n - 1);
}

// A close asked for from page 2's footer during preparation is held back: the window is still
// visible then and after Prepara, and only a later close hides it.
TEST_F(Preview, CannotBeClosedUntilTheBatchIsCompleteAndTheCloseButtonStopsTheReport) {
  RelatorioTeste teste(600);
  bool visivelDurante = false;
  teste.rel.rodapePagina().depoisDeImprimir = [&] {
    // Acts only once, on page 2 of the pass that draws the pages, not during the counting pass.
    if (teste.rel.paginaAtual() != 2 || teste.rel.contando()) return;
    janela.close();
    visivelDurante = janela.isVisible();
  };
  mostra(teste.rel);
  EXPECT_TRUE(visivelDurante);
  EXPECT_TRUE(janela.isVisible());
  EXPECT_GT(janela.PaginasDisponiveis(), 2);
  janela.close();
  EXPECT_FALSE(janela.isVisible());

  // The close button during the preparation stops it; the window closes once it has stopped.
  TFoPreview outra;
  RelatorioTeste longo(2000);
  longo.rel.setContaPaginas(false);
  longo.rel.rodapePagina().depoisDeImprimir = [&] {
    // Clicking ToolButton2 from page 3's footer stops the preparation, and the window closes by
    // itself once it has stopped.
    if (longo.rel.paginaAtual() == 3) outra.findChild<QToolButton*>("ToolButton2")->click();
  };
  outra.DefineRelatorio(&longo.rel);
  outra.show();
  outra.Prepara();
  EXPECT_TRUE(outra.ParadoPeloUsuario());
  // Asked while page 3 was closing: page 4 had begun and is finished too.
  EXPECT_EQ(outra.PaginasDisponiveis(), 4);
  EXPECT_FALSE(outra.isVisible());
}

// No pages at all: the window hides itself without being closed.
TEST_F(Preview, AReportWithoutPagesClosesTheWindowByItself) {
  // No beneficiary to list, and the report prints nothing when empty.
  RelatorioTeste vazio(0);
  vazio.rel.setImprimeSeVazio(false);
  janela.DefineRelatorio(&vazio.rel);
  janela.show();
  janela.Prepara();
  EXPECT_EQ(janela.PaginasDisponiveis(), 0);
  EXPECT_FALSE(janela.isVisible());
}

TEST_F(Preview, AReportThatFailsKeepsItsPagesAndCanBeClosed) {
  RelatorioTeste teste(400);
  teste.rel.setContaPaginas(false);
  // Throws while page 3 is laid out, so pages 1 and 2 are kept, and the exception's what() reaches
  // falhas.
  teste.rel.detalhe().antesDeImprimir = [&]() -> bool {
    if (teste.rel.paginaAtual() == 3) throw std::runtime_error("Falha ao ler as linhas.");
    return true;
  };
  mostra(teste.rel);
  ASSERT_EQ(falhas, QStringList{"Falha ao ler as linhas."});
  EXPECT_EQ(janela.PaginasDisponiveis(), 2);
  EXPECT_TRUE(habilitado("Print"));
  EXPECT_TRUE(janela.isVisible());
  janela.close();
  EXPECT_FALSE(janela.isVisible());
}

namespace {

// One cause of an incomplete preparation and the failure text it is expected to produce.
struct CasoIncompleto {
  const char* nome;
  bool discoCheio;  // else a line of the report cannot be read
  // Exact text expected in falhas.
  const char* falha;
};

}  // namespace

class PreviewIncompleto : public Preview, public testing::WithParamInterface<CasoIncompleto> {};

// A report whose preparation failed (the disk of the kept pages full, among the causes) shows
// what it kept, says it is incomplete, and is neither printed nor written to a PDF file.
TEST_P(PreviewIncompleto, SaysSoAndIsNeitherPrintedNorWritten) {
  // Past the pages kept in memory, room for a few more on the disk.
  DiscoPequeno disco(GetParam().discoCheio ? 60000 : std::numeric_limits<qint64>::max());
  // Many more lines on the small disk so that the kept pages overflow onto it; 400 lines for the
  // reading failure on page 3.
  RelatorioTeste teste(GetParam().discoCheio ? 14000 : 400);
  teste.anotaDiario = false;
  teste.rel.setContaPaginas(false);
  if (!GetParam().discoCheio)
    teste.rel.detalhe().antesDeImprimir = [&]() -> bool {
      if (teste.rel.paginaAtual() == 3) throw std::runtime_error("Falha ao ler as linhas.");
      return true;
    };
  QTemporaryDir pasta;
  int arquivosPedidos = 0;
  DefineEscolhaArquivoPdf([&](QWidget*, const QString&) {
    ++arquivosPedidos;
    return pasta.filePath(QStringLiteral("incompleto.pdf"));
  });
  mostra(teste.rel);
  ASSERT_EQ(falhas, QStringList{QString::fromUtf8(GetParam().falha)}) << janela.PaginasDisponiveis();
  const int kept = janela.PaginasDisponiveis();
  if (GetParam().discoCheio) {
    // The overflow wrote exactly one temporary file before the disk ran out.
    EXPECT_EQ(disco.arquivos, 1);
    EXPECT_GT(kept, 200);
  } else {
    EXPECT_EQ(kept, 2);
  }
  EXPECT_TRUE(janela.Incompleto());
  // The status names the number of kept pages, for example "após a 2" when preparation failed on
  // page 3.
  EXPECT_EQ(janela.TextoSituacao(),
            QStringLiteral("Relatório incompleto: não foi possível preparar as páginas após a %1. Ele não pode ser "
                           "impresso nem gravado em PDF.")
                .arg(kept));
  janela.IrPara(kept);
  // The last kept page is a real page, not an empty one.
  EXPECT_FALSE(janela.Paginas().pagina(kept).nula());

  // Neither the button nor Ctrl+M gets as far as the print dialog: a dialog that opens is noted.
  bool dialogoAberto = false;
  // Queues a check that rejects any print dialog that is open, so a dialog that does open is noted
  // and does not block the test.
  const auto vigia = [&] {
    QTimer::singleShot(0, [&] {
      if (auto* dialogo = qobject_cast<TDialogoImpressao*>(QApplication::activeModalWidget())) {
        dialogoAberto = true;
        dialogo->reject();
      }
    });
  };
  vigia();
  janela.findChild<QToolButton*>("Print")->click();
  vigia();
  tecla(Qt::Key_M, Qt::ControlModifier);
  // Runs any queued check that no dialog loop has run yet.
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialogoAberto);
  EXPECT_EQ(arquivosPedidos, 0);
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("incompleto.pdf"))));
  // One box for each of the two attempts, the button and Ctrl+M; the last one carries the refusal
  // text.
  ASSERT_EQ(caixa.chamadas().size(), 2u);
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("O relatório está incompleto: não foi possível preparar todas as suas "
                                                 "páginas.\rEle não será impresso nem gravado em PDF. Feche a "
                                                 "visualização e prepare o relatório novamente."));
  // It can still be closed.
  janela.close();
  EXPECT_FALSE(janela.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Causas, PreviewIncompleto,
    testing::Values(
        CasoIncompleto{"FullDisk", true, "Não foi possível gravar as páginas do relatório no arquivo temporário."},
        CasoIncompleto{"ReportFails", false, "Falha ao ler as linhas."}),
    [](const testing::TestParamInfo<CasoIncompleto>& info) { return std::string(info.param.nome); });

TEST_F(Preview, ACompleteReportSaysNothingInTheStatus) {
  RelatorioTeste teste(400);
  mostra(teste.rel);
  EXPECT_FALSE(janela.Incompleto());
  EXPECT_TRUE(janela.TextoSituacao().isEmpty());
}

TEST_F(Preview, NextBatchReplacesThePagesWithTheReportsNextOnes) {
  // A report of 100 lines in batches of 40: each batch but the last enables the next one.
  RelatorioTeste teste(100);
  teste.rel.setContaPaginas(false);
  // After each batch except the last, the report calls HabilitaProximasPaginas on the window.
  teste.defineLotes(40, [&] { janela.HabilitaProximasPaginas(); });
  int chamadas = 0;
  // The window calls this to fetch the next batch; the count shows how often it asked.
  janela.DefineProximasPaginas([&] {
    ++chamadas;
    teste.proximoLote();
  });
  mostra(teste.rel);
  EXPECT_TRUE(habilitado("ProximasPaginas"));
  const relatorio::PaginaRelatorio primeira = janela.Paginas().pagina(1);
  const int antes = janela.PaginasDisponiveis();
  // Moves to the last page first, so that landing on page 1 shows that the new batch starts from
  // its first page.
  janela.findChild<QToolButton*>("LastPage")->click();
  janela.findChild<QToolButton*>("ProximasPaginas")->click();
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(janela.PaginaAtual(), 1);
  // Numbered on from the batch before, as the report's own footer goes on.
  EXPECT_EQ(janela.TextoStatus(), QStringLiteral("Página %1/%2").arg(antes + 1).arg(antes + janela.PaginasDisponiveis()));
  EXPECT_TRUE(habilitado("ProximasPaginas"));
  // The saved content of page 1 differs, so the pages were replaced, not just renumbered.
  EXPECT_NE(primeira.grava(), janela.Paginas().pagina(1).grava());
  janela.findChild<QToolButton*>("ProximasPaginas")->click();
  EXPECT_EQ(chamadas, 2);
  // The last batch enables no further one.
  EXPECT_FALSE(habilitado("ProximasPaginas"));
  // A disabled button ignores the click, so no third batch is asked for.
  janela.findChild<QToolButton*>("ProximasPaginas")->click();
  EXPECT_EQ(chamadas, 2);
}

TEST_F(Preview, ANextBatchThatCannotStartIsToldAndTheWindowCloses) {
  RelatorioTeste teste(100);
  teste.rel.setContaPaginas(false);
  teste.defineLotes(40, [&] { janela.HabilitaProximasPaginas(); });
  // A next-batch callback that throws: its failure goes to the display, and the window closes.
  janela.DefineProximasPaginas([] { throw std::runtime_error("Falha ao ler o próximo lote."); });
  mostra(teste.rel);
  ASSERT_TRUE(habilitado("ProximasPaginas"));
  janela.findChild<QToolButton*>("ProximasPaginas")->click();
  EXPECT_EQ(falhas, QStringList{QStringLiteral("Falha ao ler o próximo lote.")});
  EXPECT_FALSE(janela.isVisible());
}

TEST_F(Preview, PrintingTheSelectionPrintsOnlyThePageOnScreen) {
  QTemporaryDir pasta;
  QString sugerido;
  DefineEscolhaArquivoPdf([&](QWidget*, const QString& sugestao) {
    sugerido = sugestao;
    return pasta.filePath(QStringLiteral("impresso.pdf"));
  });
  RelatorioTeste teste(400);
  mostra(teste.rel);
  janela.IrPara(3);
  // Queued before PrintClick, so it runs inside the print dialog's modal loop; it also checks that
  // "PDF" is the printer offered.
  const auto escolhe = [](const char* radio) {
    QTimer::singleShot(0, [radio] {
      auto* dialogo = qobject_cast<TDialogoImpressao*>(QApplication::activeModalWidget());
      ASSERT_NE(dialogo, nullptr);
      EXPECT_EQ(dialogo->CbImpressora()->currentData().toString(), "PDF");
      dialogo->findChild<QRadioButton*>(radio)->setChecked(true);
      dialogo->accept();
    });
  };
  escolhe("RbPaginaAtual");
  janela.PrintClick();
  // The suggested file name is the report's title with ".pdf" added.
  EXPECT_EQ(sugerido, "Relatório de teste.pdf");
  // "Página atual" with page 3 on screen prints a single page.
  EXPECT_EQ(paginasDoPdf(pasta.filePath(QStringLiteral("impresso.pdf"))), 1);

  escolhe("RbTodas");
  janela.PrintClick();
  EXPECT_EQ(paginasDoPdf(pasta.filePath(QStringLiteral("impresso.pdf"))), janela.PaginasDisponiveis());
  EXPECT_TRUE(caixa.chamadas().empty());
}

// A range typed key by key into the print dialog, in either order, in the first batch and in a
// later one, where the pages go on from the batches before: no box moves the other while a number
// is typed, and no number is cut. What is typed is what prints; a page left empty or outside the
// batch on screen, and a range that runs backwards, are refused on OK naming the pages that can be
// printed, with the dialog left open.
struct CasoIntervalo {
  // Test name, also used by PrintTo.
  const char* nome;
  bool segundoLote;  // the pages of the second batch (9 to 16), else the whole report in one
  // Object name of the spin box typed into first, "SeDe" or "SeAte".
  const char* primeira;  // the box typed into first
  const char* textoPrimeira;
  const char* segunda;
  const char* textoSegunda;
  int de = 0;  // 0: refused with `recusa`, whose %1 and %2 are the first and last pages available
  int ate = 0;
  // Refusal text expected in the warning box; its %1 and %2 become, for example, 9 and 16 in the
  // second batch.
  const char* recusa = "";
};
// Gives gtest the case's name to print instead of a dump of the struct's bytes.
void PrintTo(const CasoIntervalo& c, std::ostream* os) { *os << c.nome; }

class TypedRange : public Preview, public testing::WithParamInterface<CasoIntervalo> {};

TEST_P(TypedRange, PrintsThePagesTyped) {
  const CasoIntervalo& c = GetParam();
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("intervalo.pdf"));
  DefineEscolhaArquivoPdf([&](QWidget*, const QString&) { return pdf; });
  RelatorioTeste teste(800);
  // Batches of 8 pages, so the second batch covers pages 9 to 16.
  if (c.segundoLote) teste.rel.setLotePaginas(8);
  mostra(teste.rel);
  // Moves to the second batch before printing.
  if (c.segundoLote) janela.ProximasPaginasClick();
  const int total = teste.rel.totalPaginas();
  const int primeira = c.segundoLote ? 9 : 1;
  const int ultima = c.segundoLote ? 16 : total;
  // The report has to reach page 17, which the LaterBatchPastItsLastPage case names, and at least
  // 12 pages for the cases in one batch.
  ASSERT_GE(total, c.segundoLote ? 17 : 12);
  ASSERT_EQ(janela.PaginasDisponiveis(), ultima - primeira + 1);
  bool abertoAposRecusa = false;
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<TDialogoImpressao*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    // Selects the page-range option so the two boxes take effect.
    dialogo->RbPaginas()->click();
    const auto digita = [dialogo](const char* caixa, const char* texto) {
      auto* s = dialogo->findChild<QAbstractSpinBox*>(QString::fromLatin1(caixa));
      s->setFocus();
      // Selects the old value so the keys replace it; a typed "\b" is a Backspace that leaves the
      // box empty.
      s->selectAll();
      QTest::keyClicks(s, QString::fromLatin1(texto));
      // Every key typed stays.
      EXPECT_EQ(s->text(), QString::fromLatin1(texto).remove(u'\b')) << caixa;
      return s;
    };
    digita(c.primeira, c.textoPrimeira);
    QAbstractSpinBox* ultimaCaixa = digita(c.segunda, c.textoSegunda);
    // Return presses OK from inside the box, the way the PrintDialog tests check.
    QTest::keyClick(ultimaCaixa, Qt::Key_Return);
    if (c.de == 0) {
      // A refused range leaves the dialog open and not accepted; the test then rejects it itself.
      abertoAposRecusa = dialogo->isVisible() && dialogo->result() != QDialog::Accepted;
      dialogo->reject();
    }
  });
  janela.PrintClick();
  if (c.de == 0) {
    EXPECT_TRUE(abertoAposRecusa);
    ASSERT_EQ(caixa.chamadas().size(), 1u);
    EXPECT_EQ(caixa.ultima().titulo, QStringLiteral("Aviso"));
    // The refusal names the first and last pages on screen: 1 and total, or 9 and 16 in the second
    // batch.
    EXPECT_EQ(caixa.ultima().texto, QString::fromUtf8(c.recusa).arg(primeira).arg(ultima));
    EXPECT_FALSE(QFile::exists(pdf));
    return;
  }
  EXPECT_TRUE(caixa.chamadas().empty());
  // From 10 to 12, for example, gives three pages.
  EXPECT_EQ(paginasDoPdf(pdf), c.ate - c.de + 1);
  const QString texto = LeitorPaginas::TextoPdf(pdf);
  // The footers of the first and last pages asked for are printed, numbered against the whole
  // report, and the pages just outside the range are not.
  for (const int pagina : {c.de, c.ate})
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(pagina).arg(total))) << texto.toStdString();
  for (const int pagina : {c.de - 1, c.ate + 1})
    EXPECT_FALSE(texto.contains(QStringLiteral("Página %1 de %2").arg(pagina).arg(total))) << texto.toStdString();
}

// Every case types into both boxes in the order given. NumberTooLongForAPage checks that a
// 24-digit number is kept whole in the refusal, and LaterBatchEmptyBox types a lone Backspace into
// SeDe.
INSTANTIATE_TEST_SUITE_P(
    Orders, TypedRange,
    testing::Values(
        CasoIntervalo{"FromThenTo", false, "SeDe", "10", "SeAte", "12", 10, 12},
        CasoIntervalo{"ToThenFrom", false, "SeAte", "12", "SeDe", "10", 10, 12},
        CasoIntervalo{"LaterBatchFromThenTo", true, "SeDe", "12", "SeAte", "14", 12, 14},
        CasoIntervalo{"LaterBatchToThenFrom", true, "SeAte", "14", "SeDe", "12", 12, 14},
        CasoIntervalo{"LaterBatchLastPage", true, "SeDe", "16", "SeAte", "16", 16, 16},
        CasoIntervalo{"BackwardsFromThenTo", false, "SeDe", "12", "SeAte", "10", 0, 0,
                      "A página inicial (12) é maior que a final (10). Informe as páginas de %1 a %2, a inicial "
                      "menor ou igual à final."},
        CasoIntervalo{"BackwardsToThenFrom", false, "SeAte", "10", "SeDe", "12", 0, 0,
                      "A página inicial (12) é maior que a final (10). Informe as páginas de %1 a %2, a inicial "
                      "menor ou igual à final."},
        CasoIntervalo{"PastTheLastPage", false, "SeDe", "1", "SeAte", "6000", 0, 0,
                      "A página final (6000) não está entre as disponíveis para impressão. Informe as páginas de "
                      "%1 a %2, a inicial menor ou igual à final."},
        CasoIntervalo{"NumberTooLongForAPage", false, "SeDe", "1", "SeAte", "123456789012345678901234", 0, 0,
                      "A página final (123456789012345678901234) não está entre as disponíveis para impressão. "
                      "Informe as páginas de %1 a %2, a inicial menor ou igual à final."},
        CasoIntervalo{"PageZero", false, "SeAte", "3", "SeDe", "0", 0, 0,
                      "A página inicial (0) não está entre as disponíveis para impressão. Informe as páginas de %1 "
                      "a %2, a inicial menor ou igual à final."},
        CasoIntervalo{"LaterBatchPageOfAnEarlierBatch", true, "SeDe", "5", "SeAte", "14", 0, 0,
                      "A página inicial (5) não está entre as disponíveis para impressão. Informe as páginas de %1 "
                      "a %2, a inicial menor ou igual à final."},
        CasoIntervalo{"LaterBatchPastItsLastPage", true, "SeDe", "12", "SeAte", "17", 0, 0,
                      "A página final (17) não está entre as disponíveis para impressão. Informe as páginas de %1 "
                      "a %2, a inicial menor ou igual à final."},
        CasoIntervalo{"LaterBatchEmptyBox", true, "SeAte", "14", "SeDe", "\b", 0, 0,
                      "A página inicial não foi informada. Informe as páginas de %1 a %2, a inicial menor ou igual "
                      "à final."}),
    [](const testing::TestParamInfo<CasoIntervalo>& i) { return std::string(i.param.nome); });

// In a later batch the dialog offers the pages as the status bar and the paper number them, and
// the page on screen prints as itself.
TEST_F(Preview, ALaterBatchsPrintDialogOffersThePagesByTheirNumbers) {
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("atual.pdf"));
  DefineEscolhaArquivoPdf([&](QWidget*, const QString&) { return pdf; });
  RelatorioTeste teste(800);
  teste.rel.setLotePaginas(8);
  mostra(teste.rel);
  janela.ProximasPaginasClick();
  // The third page of the batch from 9 to 16 is page 11.
  janela.IrPara(3);
  ASSERT_EQ(janela.TextoStatus(), "Página 11/16");
  QStringList oferecidas;
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<TDialogoImpressao*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    oferecidas << dialogo->RbTodas()->text() << dialogo->RbPaginaAtual()->text() << dialogo->SeDe()->text()
               << dialogo->SeAte()->text();
    // The arrows step within the batch, from a number far past it too.
    dialogo->RbPaginas()->click();
    // Stepping past the batch's limits leaves them unchanged: SeAte stays at 16 and SeDe at 9.
    dialogo->SeAte()->stepUp();
    dialogo->SeDe()->stepDown();
    oferecidas << dialogo->SeDe()->text() << dialogo->SeAte()->text();
    dialogo->SeAte()->selectAll();
    // A number far past the batch is kept as typed, with no digit cut.
    QTest::keyClicks(dialogo->SeAte(), QStringLiteral("99999999999999999999"));
    oferecidas << dialogo->SeAte()->text();
    // Stepping down from that number lands on 16, the batch's last page.
    dialogo->SeAte()->stepDown();
    oferecidas << dialogo->SeAte()->text();
    dialogo->RbPaginaAtual()->click();
    dialogo->accept();
  });
  janela.PrintClick();
  EXPECT_EQ(oferecidas, QStringList({"&Todas (9 a 16)", "Página &atual (11)", "9", "16", "9", "16", "99999999999999999999", "16"}));
  const QString texto = LeitorPaginas::TextoPdf(pdf);
  // One form feed: only the page on screen was printed.
  EXPECT_EQ(texto.count(u'\f'), 1);
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 11 de %1").arg(teste.rel.totalPaginas()))) << texto.toStdString();
  EXPECT_TRUE(caixa.chamadas().empty());
}

// MostraPreview blocks in a modal loop; the queued callback runs inside it, checks the window,
// then closes it so that the call returns.
TEST(ShowPreview, ShowsModallyAndFreesTheWindowWhenItCloses) {
  RelatorioTeste teste(100);
  QString titulo;
  int paginas = 0;
  QTimer::singleShot(0, [&] {
    TFoPreview* janela = TFoPreview::Instancia();
    ASSERT_NE(janela, nullptr);
    // The timer prepares the report once shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->PaginasDisponiveis() > 0 && !janela->Fechando(); }));
    QTest::qWait(50);
    titulo = janela->windowTitle();
    paginas = janela->PaginasDisponiveis();
    // While the window is open, AssociaPreview returns the window's pages as an IDestinoPaginas.
    EXPECT_EQ(AssociaPreview(), static_cast<relatorio::IDestinoPaginas*>(&janela->Paginas()));
    janela->close();
  });
  MostraPreview(teste.rel);
  EXPECT_EQ(titulo, "Visualizar Impressão");
  EXPECT_GT(paginas, 1);
  // Once closed, the window is freed: there is no Instancia and nothing is associated.
  EXPECT_EQ(TFoPreview::Instancia(), nullptr);
  EXPECT_EQ(AssociaPreview(), nullptr);
}

TEST_F(Preview, TheEnginesBatchesComeOneAfterTheOtherWithTheirPagesNumberedOn) {
  QTemporaryDir pasta;
  DefineEscolhaArquivoPdf([&](QWidget*, const QString&) { return pasta.filePath(QStringLiteral("lote.pdf")); });
  RelatorioTeste teste(600);
  teste.rel.setLotePaginas(5);
  int preparacoes = 0;
  // Wraps the report's start hook to count preparations, still calling the hook it replaced.
  teste.rel.aoIniciar = [&, anterior = teste.rel.aoIniciar] {
    ++preparacoes;
    anterior();
  };
  mostra(teste.rel);
  // The counting pass and the first batch.
  EXPECT_EQ(preparacoes, 2);
  EXPECT_EQ(janela.PaginasDisponiveis(), 5);
  EXPECT_TRUE(habilitado("ProximasPaginas"));
  const int total = teste.rel.totalPaginas();
  janela.findChild<QToolButton*>("ProximasPaginas")->click();
  EXPECT_EQ(janela.PaginaAtual(), 1);
  EXPECT_EQ(janela.PaginasDisponiveis(), 5);
  // The page's own footer numbers it against the whole report, which here is page 6.
  EXPECT_TRUE(LeitorPaginas::Linhas(janela.Paginas().pagina(1)).contains(
      QStringLiteral("Tolv 2014 - Beneficiários por código Página 6 de %1").arg(total)));
  // The status bar numbers the pages as the report prints them.
  EXPECT_EQ(janela.TextoStatus(), "Página 6/10");
  tecla(Qt::Key_End);
  EXPECT_EQ(janela.TextoStatus(), "Página 10/10");
  tecla(Qt::Key_Home);

  // Printing from the window prints the pages it shows, as they were prepared: the report is
  // not prepared again.
  QTimer::singleShot(0, [] {
    auto* dialogo = qobject_cast<TDialogoImpressao*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    dialogo->findChild<QRadioButton*>("RbTodas")->setChecked(true);
    dialogo->accept();
  });
  janela.PrintClick();
  // Printing used the pages already prepared; no third preparation ran.
  EXPECT_EQ(preparacoes, 2);
  const QString texto = LeitorPaginas::TextoPdf(pasta.filePath(QStringLiteral("lote.pdf")));
  // Five form feeds: the batch of pages 6 to 10, and nothing from the batches after it.
  EXPECT_EQ(texto.count(u'\f'), 5);
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 10 de %1").arg(total)));
  EXPECT_FALSE(texto.contains(QStringLiteral("Página 11 de")));

  while (habilitado("ProximasPaginas")) janela.findChild<QToolButton*>("ProximasPaginas")->click();
  // After the last batch, the final page's footer reads "Página total de total".
  EXPECT_TRUE(LeitorPaginas::Linhas(janela.Paginas().pagina(janela.PaginasDisponiveis()))
                  .contains(QStringLiteral("Tolv 2014 - Beneficiários por código Página %1 de %1").arg(total)));
  tecla(Qt::Key_End);
  EXPECT_EQ(janela.TextoStatus(), QStringLiteral("Página %1/%1").arg(total));
  EXPECT_EQ(preparacoes, 2);
  EXPECT_TRUE(falhas.isEmpty());
}

// Runs once without and once with the counting pass.
TEST(SlowPreview, TheCloseButtonIsHeardWhileASlowPageIsLaidOutOrCounted) {
  // Each line takes a while: the first page alone takes longer than the click waits. Counted
  // first, no page is drawn before the stop.
  for (const bool conta : {false, true}) {
    TFoPreview janela;
    RelatorioTeste lento(400);
    lento.rel.setContaPaginas(conta);
    lento.rel.detalhe().antesDeImprimir = [] {
      QThread::msleep(5);
      return true;
    };
    // The click comes after 100 ms and is handled while Prepara is still laying out or counting.
    QTimer::singleShot(100, [&] { janela.findChild<QToolButton*>("ToolButton2")->click(); });
    janela.DefineRelatorio(&lento.rel);
    janela.show();
    janela.Prepara();
    EXPECT_TRUE(janela.ParadoPeloUsuario());
    // Without counting, the first page is finished before the stop is heard; with counting, the
    // stop comes during the count and no page is drawn.
    EXPECT_EQ(janela.PaginasDisponiveis(), conta ? 0 : 1);
    EXPECT_FALSE(janela.isVisible());
  }
}

namespace {

// Enter in the print dialog presses OK wherever the focus is among its boxes; what a box was
// typed into counts.
class PrintDialog : public testing::TestWithParam<const char*> {};

// Built with (3, 10); when SeAte is not typed into, the chosen range ends at 10.
TEST_P(PrintDialog, EnterPressesOk) {
  TDialogoImpressao dialogo(3, 10);
  ASSERT_TRUE(AtivaJanela(&dialogo));
  dialogo.RbPaginas()->setChecked(true);
  auto* foco = dialogo.findChild<QWidget*>(QString::fromLatin1(GetParam()));
  ASSERT_NE(foco, nullptr);
  foco->setFocus();
  if (foco == dialogo.SeAte()) {
    dialogo.SeAte()->selectAll();
    // Typing 7 with no focus change still counts once Return is pressed.
    QTest::keyClicks(foco, QStringLiteral("7"));
  }
  QTest::keyClick(foco, Qt::Key_Return);
  EXPECT_EQ(dialogo.result(), QDialog::Accepted);
  EXPECT_FALSE(dialogo.isVisible());
  EXPECT_EQ(dialogo.escolha().ate, foco == dialogo.SeAte() ? 7 : 10);
}

// Focus on the printer combo, the range option, and the last-page box.
INSTANTIATE_TEST_SUITE_P(Boxes, PrintDialog, testing::Values("CbImpressora", "RbPaginas", "SeAte"));

}  // namespace

}  // namespace t_fo_preview_testes
