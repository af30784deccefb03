#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "suporte/DiscoPequeno.h"
#include "suporte/QtGtest.h"
#include "suporte/RelatorioTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace paginas_relatorio_testes {

using namespace relatorio;

namespace {

// Counts what it is given, to see that nothing was.
class Contador : public IDestinoPaginas {
 public:
  void inicia(const QPageLayout&) override { ++inicios; }
  void recebe(const PaginaRelatorio&) override { ++paginas; }
  int inicios = 0;
  int paginas = 0;
};

enum class Falha { DiscoEnche, SemArquivo, Evento };

struct Caso {
  const char* nome;
  Falha falha;
  int guardadas;  // pages kept when the preparation ends (two of them in memory)
  const char* mensagem;
};

}  // namespace

class PreparacaoInterrompida : public testing::TestWithParam<Caso> {};

// A preparation cut short keeps only pages that read back whole, and those pages never pass for
// the report: no PDF and no printer gets any of them.
TEST_P(PreparacaoInterrompida, KeepsWholePagesThatAreNeverPlayedOut) {
  const Caso& caso = GetParam();
  RelatorioTeste teste(600);
  teste.rel.setContaPaginas(false);
  PaginasRelatorio todas(1000);
  teste.rel.prepara(todas);
  ASSERT_GT(todas.quantidade(), 6);

  // Room for pages 3 and 4 and half of page 5 beyond the two kept in memory.
  const qint64 ateAQuarta = todas.pagina(3).grava().size() + todas.pagina(4).grava().size();
  DiscoPequeno disco(caso.falha == Falha::SemArquivo ? -1
                     : caso.falha == Falha::DiscoEnche ? ateAQuarta + todas.pagina(5).grava().size() / 2
                                                       : std::numeric_limits<qint64>::max());
  if (caso.falha == Falha::Evento)
    teste.rel.detalhe().antesDeImprimir = [&teste]() -> bool {
      if (teste.rel.paginaAtual() == 4) throw std::runtime_error("Falha ao ler as linhas.");
      return true;
    };
  PaginasRelatorio paginas(2);
  try {
    teste.rel.prepara(paginas);
    ADD_FAILURE() << "the preparation did not fail";
  } catch (const std::exception& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(caso.mensagem));
  }
  EXPECT_TRUE(paginas.incompletas());
  EXPECT_FALSE(teste.rel.temProximoLote());
  ASSERT_EQ(paginas.quantidade(), caso.guardadas);
  for (int n = 1; n <= paginas.quantidade(); ++n) EXPECT_EQ(paginas.pagina(n), todas.pagina(n)) << n;

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("parte.pdf"));
  QString erro;
  EXPECT_FALSE(GravaPdf(paginas, 1, paginas.quantidade(), pdf, QStringLiteral("teste"), &erro));
  EXPECT_EQ(erro, kPaginasIncompletas);
  EXPECT_FALSE(QFile::exists(pdf));
  Contador destino;
  EXPECT_THROW(paginas.reproduz(destino, 1, paginas.quantidade()), ErroPaginas);
  EXPECT_EQ(destino.inicios, 0);
  EXPECT_EQ(destino.paginas, 0);

  // Emptied for the next batch, they are no longer incomplete.
  paginas.limpa();
  EXPECT_FALSE(paginas.incompletas());
}

INSTANTIATE_TEST_SUITE_P(
    Causas, PreparacaoInterrompida,
    testing::Values(
        Caso{"DiskFillsUp", Falha::DiscoEnche, 4, "Não foi possível gravar as páginas do relatório no arquivo temporário."},
        Caso{"NoRoomForTheFile", Falha::SemArquivo, 2,
             "Não foi possível criar o arquivo temporário das páginas do relatório."},
        Caso{"ReportEventFails", Falha::Evento, 3, "Falha ao ler as linhas."}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace paginas_relatorio_testes
