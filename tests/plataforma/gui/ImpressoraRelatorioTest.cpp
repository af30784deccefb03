#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "plataforma/gui/ImpressoraRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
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
  QTemporaryDir pasta;
  QPrinter impressora;
};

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

}  // namespace impressora_relatorio_testes
