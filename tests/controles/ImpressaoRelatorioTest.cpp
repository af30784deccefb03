#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/ImpressorasFalsas.h"
#include "suporte/QtGtest.h"
#include "suporte/RelatorioTeste.h"

#include "controles/ImpressaoRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace impressao_relatorio_testes {

namespace {

class ReportPrinting : public testing::Test {
 protected:
  ~ReportPrinting() override { DefineEscolhaArquivoPdf({}); }

  CaixaMensagemFalsa caixa;
  QTemporaryDir pasta;
};

}  // namespace

TEST_F(ReportPrinting, ThePdfPrinterWritesTheFileTheUserNames) {
  ImpressorasFalsas nenhuma;  // no system printer: "PDF" is the default
  QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
  DefineEscolhaArquivoPdf([&](QWidget*, const QString&) { return arquivo; });
  RelatorioTeste teste(80);
  EXPECT_TRUE(ImprimeRelatorio(teste.rel));
  QFile pdf(arquivo);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_TRUE(caixa.chamadas().empty());

  // No file chosen: nothing printed, nothing said.
  arquivo.clear();
  EXPECT_FALSE(ImprimeRelatorio(teste.rel));
  EXPECT_TRUE(caixa.chamadas().empty());
}

TEST_F(ReportPrinting, APrinterThatIsGoneIsToldInTheMessageBox) {
  ImpressorasFalsas sistema({ImpressoraDeTeste(QStringLiteral("Laser do Escritório"))},
                            QStringLiteral("Laser do Escritório"));
  RelatorioTeste teste(10);
  EXPECT_FALSE(ImprimeRelatorio(teste.rel));
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  EXPECT_TRUE(caixa.ultima().texto.contains(QStringLiteral("Laser do Escritório")));
}

// A report cut short is written to no PDF file: printed directly, its failure reaches the caller
// and leaves no file; its kept pages are refused before a file is asked for.
TEST_F(ReportPrinting, AReportCutShortWritesNoPdf) {
  ImpressorasFalsas nenhuma;
  const QString arquivo = pasta.filePath(QStringLiteral("cortado.pdf"));
  int pedidos = 0;
  DefineEscolhaArquivoPdf([&](QWidget*, const QString&) {
    ++pedidos;
    return arquivo;
  });
  RelatorioTeste teste(400);
  teste.rel.setContaPaginas(false);
  teste.rel.detalhe().antesDeImprimir = [&]() -> bool {
    if (teste.rel.paginaAtual() == 3) throw std::runtime_error("Falha ao ler as linhas.");
    return true;
  };
  EXPECT_THROW(ImprimeRelatorio(teste.rel), std::runtime_error);
  EXPECT_EQ(pedidos, 1);
  EXPECT_FALSE(QFile::exists(arquivo));

  relatorio::PaginasRelatorio paginas;
  EXPECT_THROW(teste.rel.prepara(paginas), std::runtime_error);
  ASSERT_EQ(paginas.quantidade(), 2);
  EXPECT_FALSE(ImprimePaginas(paginas, 1, 2, QStringLiteral("Relatório de teste")));
  EXPECT_EQ(pedidos, 1);
  EXPECT_FALSE(QFile::exists(arquivo));
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("Não foi possível imprimir o relatório.\r") + relatorio::kPaginasIncompletas);
}

}  // namespace impressao_relatorio_testes
