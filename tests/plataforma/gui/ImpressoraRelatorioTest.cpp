#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "plataforma/gui/ImpressoraRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "suporte/LeitorPaginas.h"
#include "suporte/QtGtest.h"
#include "suporte/RelatorioTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace impressora_relatorio_testes {

namespace {

// A printer that writes its jobs to a file: each job starts the file anew.
struct ImpressoraArquivo {
  ImpressoraArquivo() : impressora(QPrinter::HighResolution) {
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath(QStringLiteral("saida.pdf")));
    impressora.setFullPage(true);
  }
  QString arquivo() const { return pasta.filePath(QStringLiteral("saida.pdf")); }
  QTemporaryDir pasta;
  QPrinter impressora;
};

// Where a word stands on a page of a PDF file, as pdftotext -bbox reads it, against the page's
// size (points); an empty box when the word is not there.
struct Lugar {
  QRectF palavra;
  QSizeF pagina;
};

Lugar LugarDaPalavra(const QString& arquivo, int pagina, const QString& palavra) {
  QProcess processo;
  processo.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                  QString::number(pagina), arquivo, QStringLiteral("-")});
  EXPECT_TRUE(processo.waitForFinished(30000));
  const QString html = QString::fromUtf8(processo.readAllStandardOutput());
  Lugar lugar;
  const auto folha =
      QRegularExpression(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re")).match(html);
  if (folha.hasMatch()) lugar.pagina = QSizeF(folha.captured(1).toDouble(), folha.captured(2).toDouble());
  const auto achada =
      QRegularExpression(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re") +
                         QRegularExpression::escape(palavra) + QStringLiteral("</word>"))
          .match(html);
  if (achada.hasMatch())
    lugar.palavra = QRectF(QPointF(achada.captured(1).toDouble(), achada.captured(2).toDouble()),
                           QPointF(achada.captured(3).toDouble(), achada.captured(4).toDouble()));
  return lugar;
}

}  // namespace

// Printed directly, each batch of a report is a print job of its own; printed again from the
// kept pages, the pages chosen are one job.
TEST(ImpressoraRelatorio, EachBatchPrintedDirectlyIsAJobOfItsOwn) {
  RelatorioTeste teste(700);
  teste.anotaDiario = false;
  teste.rel.setLotePaginas(4);
  int lotes = 1;
  teste.rel.aoIniciarLote = [&] { lotes += !teste.rel.contando(); };
  ImpressoraArquivo direta;
  SaidaImpressora saida(direta.impressora);
  const int paginas = teste.rel.preparaTudo(saida);
  saida.termina();
  ASSERT_GT(lotes, 2);
  EXPECT_FALSE(saida.falhou());
  EXPECT_EQ(saida.paginas(), paginas);
  EXPECT_EQ(saida.trabalhos(), lotes);

  relatorio::PaginasRelatorio guardadas;
  teste.rel.prepara(guardadas);
  while (teste.rel.temProximoLote()) teste.rel.preparaProximoLote(guardadas);
  ImpressoraArquivo daVisualizacao;
  SaidaImpressora outra(daVisualizacao.impressora);
  guardadas.reproduz(outra, 1, guardadas.quantidade());
  EXPECT_EQ(outra.paginas(), guardadas.quantidade());
  EXPECT_EQ(outra.trabalhos(), 1);
}

namespace {

struct CasoCorte {
  const char* nome;
  int lote;             // pages of a batch (0: none)
  int falhaNaPagina;    // the report fails on this page (its number in the whole report)
  int trabalhos;        // jobs that went to the printer
  int paginasNoUltimo;  // pages of the last job, the page that says so included
};

}  // namespace

class RelatorioCortado : public testing::TestWithParam<CasoCorte> {};

// A printer that cannot withdraw a job it took (here, one writing to a file) ends the job of a
// report cut short with a page that says the report is incomplete, where the reader turns to.
TEST_P(RelatorioCortado, EndsItsLastJobWithAPageThatSaysItIsIncomplete) {
  const CasoCorte& caso = GetParam();
  RelatorioTeste teste(600);
  teste.anotaDiario = false;
  teste.rel.setContaPaginas(false);
  teste.rel.setLotePaginas(caso.lote);
  teste.rel.detalhe().antesDeImprimir = [&]() -> bool {
    if (teste.rel.numeroPagina() == caso.falhaNaPagina) throw std::runtime_error("Falha ao ler as linhas.");
    return true;
  };
  ImpressoraArquivo impressora;
  SaidaImpressora saida(impressora.impressora);
  EXPECT_THROW(teste.rel.preparaTudo(saida), std::runtime_error);
  saida.termina();
  EXPECT_FALSE(saida.retirado());
  EXPECT_EQ(saida.trabalhos(), caso.trabalhos);

  const QString texto = LeitorPaginas::TextoPdf(impressora.arquivo());
  const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_EQ(paginas.size(), caso.paginasNoUltimo) << texto.toStdString();
  EXPECT_TRUE(paginas.last().contains(QStringLiteral("RELATÓRIO INCOMPLETO"))) << paginas.last().toStdString();
  EXPECT_TRUE(paginas.last().simplified().contains(
      QStringLiteral("As páginas impressas antes desta não formam o relatório inteiro")))
      << paginas.last().toStdString();
  for (int p = 0; p + 1 < paginas.size(); ++p) EXPECT_FALSE(paginas[p].contains(QStringLiteral("INCOMPLETO"))) << p;
  // Near the top of the sheet, across its middle.
  const Lugar lugar = LugarDaPalavra(impressora.arquivo(), caso.paginasNoUltimo, QStringLiteral("INCOMPLETO"));
  ASSERT_FALSE(lugar.palavra.isEmpty());
  EXPECT_GT(lugar.palavra.left(), lugar.pagina.width() * 0.3);
  EXPECT_LT(lugar.palavra.right(), lugar.pagina.width() * 0.8);
  EXPECT_LT(lugar.palavra.bottom(), lugar.pagina.height() / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cortes, RelatorioCortado,
    testing::Values(CasoCorte{"InItsOnlyJob", 0, 3, 1, 3}, CasoCorte{"InALaterBatch", 4, 6, 2, 2},
                    CasoCorte{"BetweenBatches", 4, 5, 2, 1}),
    [](const testing::TestParamInfo<CasoCorte>& info) { return std::string(info.param.nome); });

// Kept pages: incomplete ones reach no printer at all; a page that cannot be read back while the
// job goes on ends the job with the page that says so.
TEST(ImpressoraRelatorio, KeptPagesThatAreNotTheWholeReportArePrintedAsSuch) {
  RelatorioTeste teste(400);
  teste.rel.setContaPaginas(false);
  relatorio::PaginasRelatorio paginas(2);
  teste.rel.prepara(paginas);
  ASSERT_GT(paginas.quantidade(), 4);

  paginas.interrompe();
  ImpressoraArquivo recusada;
  SaidaImpressora nada(recusada.impressora);
  EXPECT_THROW(paginas.reproduz(nada, 1, paginas.quantidade()), relatorio::ErroPaginas);
  nada.termina();
  EXPECT_EQ(nada.paginas(), 0);
  EXPECT_FALSE(QFile::exists(recusada.arquivo()));

  paginas.limpa();
  teste.rel.prepara(paginas);
  QFile arquivo(paginas.arquivo());
  ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
  ASSERT_TRUE(arquivo.resize(arquivo.size() / 2));
  arquivo.close();
  ImpressoraArquivo cortada;
  SaidaImpressora saida(cortada.impressora);
  EXPECT_THROW(paginas.reproduz(saida, 1, paginas.quantidade()), relatorio::ErroPaginas);
  saida.termina();
  EXPECT_EQ(saida.trabalhos(), 1);
  const QStringList impressas = LeitorPaginas::TextoPdf(cortada.arquivo()).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GT(impressas.size(), 2);
  EXPECT_LT(impressas.size(), paginas.quantidade() + 1);
  EXPECT_TRUE(impressas.last().contains(QStringLiteral("RELATÓRIO INCOMPLETO")));
}

}  // namespace impressora_relatorio_testes
