// The complete declaration report on a generated declaration of 500,000 beneficiary lines (or
// the count given) with every section: 100,000 of the lines in 20 funds, 100,000
// accumulated-income items, 50,000 health-plan holders with their dependants, 50,000
// beneficiaries abroad with two payments each. Its first batch of 500 pages prepared for the
// preview against the bare fetch of the lines that batch prints, by the report's own statement
// (TColecaoTolvItem::SqlLista(kPorChave), the declarant's source) through the engine's OO API, in
// alternating rounds on a database with the user's forced writes; then the first and second
// batches with their time to the first page and peak memory, and the first batch written to PDF.
// The first batch's pages are also written to PDF twice more, from the kept page records and from
// QPictures recorded from them, and the ratio of the two times printed. TOLV_RODADAS_BANCADA sets
// the rounds. Everything it writes lives in a temporary folder removed at the end.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <cstdio>
#include <functional>
#include <vector>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "GeradorSecoes.h"
#include "LinhasGeradas.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "suporte/InicioProcesso.h"

namespace {

double ms(const QElapsedTimer& r) { return r.nsecsElapsed() / 1e6; }

// The declarant's first `quantidade` lines of the report's own statement, fetched bare; the seconds.
double Direta(const QString& arquivo, int quantidade) {
  ApiDireta api(arquivo);
  ConsultaDireta consulta(api, TColecaoTolvItem::SqlLista(TColecaoTolvItem::kPorChave));
  consulta.entrada(QStringLiteral("FONTE_DK"), int32_t(1));
  int64_t soma = 0;
  QElapsedTimer relogio;
  relogio.start();
  consulta.leTudo(soma, quantidade);
  return bancada::Segundos(relogio);
}

// The same lines through the database layer alone: the statement opened and walked, no column read.
double Camada(const QString& arquivo, int quantidade) {
  bd::Conexao conexao(arquivo);
  conexao.conecta();
  bd::Transacao t(conexao, bd::OpcoesTransacao::retratoLeitura());
  bd::Consulta q(t, TColecaoTolvItem::SqlLista(TColecaoTolvItem::kPorChave), bd::Consulta::Modo::Sequencial);
  q.param(QStringLiteral("FONTE_DK"), 1);
  q.prepara();
  QElapsedTimer relogio;
  relogio.start();
  q.abre();
  for (int n = 1; n < quantidade && !q.eof(); ++n) q.proximo();
  return bancada::Segundos(relogio);
}

// The same lines loaded, one by one, into the line object, by the collection the report walks.
double Carga(int quantidade) {
  TTolv tolv;
  bancada::AbreDeclarante(tolv);
  TColecaoTolvItem& linhas = tolv.GetItens();
  linhas.SetOrdem(TColecaoTolvItem::kPorChave);
  linhas.SetModoLista(true);
  TTolvItem linha(tolv, tolv);
  QElapsedTimer relogio;
  relogio.start();
  linhas.CarregaPrimeiro(linha);
  for (int n = 1; n < quantidade && !linhas.NoFim(); ++n) linhas.CarregaProximo(linha);
  const double t = bancada::Segundos(relogio);
  tolv.LiberaItens();
  TColecao::FechaConexoes();
  return t;
}

// Pages drawn one by one on a PDF writer of 1200 dots per inch; returns the milliseconds.
double Pdf(const QString& caminho, const QPageLayout& layout, int paginas, const std::function<void(QPainter&, int)>& desenha) {
  QElapsedTimer r;
  r.start();
  QPdfWriter escritor(caminho);
  escritor.setResolution(1200);
  escritor.setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0)));
  QPainter p(&escritor);
  for (int n = 1; n <= paginas; ++n) {
    if (n > 1) escritor.newPage();
    desenha(p, n);
  }
  p.end();
  return ms(r);
}

struct Lote {
  double primeira = 0, total = 0, pico = 0;
  int paginas = 0;
};

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const int totalLinhas = argc > 1 ? std::max(secoes_bancada::kLinhasFundo + 1, atoi(argv[1])) : 500000;
  const int linhasDeclarante = totalLinhas - secoes_bancada::kLinhasFundo;
  bancada::PastaBancada pasta;
  try {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    QString arquivo;
    {
      TColecaoTolv indice;
      bancada::IncluiEmpresa(indice, tolv);
      arquivo = pasta.arquivo(tolv.GetNomeBancoDeclaracao());
    }
    TColecao::FechaConexoes();
    QElapsedTimer relogio;
    relogio.start();
    bd::Servicos::defineEscritaForcada(arquivo, false);
    {
      ApiDireta api(arquivo);
      secoes_bancada::Gerador(api).Gera();
    }
    linhas_geradas::GeraLinhas(arquivo, secoes_bancada::kLinhasFundo + 1, linhasDeclarante);
    std::printf("declaração gerada em %.1f s: %d linhas (%d do declarante, %d em %d fundos), %d itens RRA, %d titulares, "
                "%d beneficiários no exterior\n",
                bancada::Segundos(relogio), totalLinhas, linhasDeclarante, secoes_bancada::kLinhasFundo,
                secoes_bancada::kFundos, secoes_bancada::kItensRra, secoes_bancada::kTitulares, secoes_bancada::kRemessas);

    bd::Servicos::defineEscritaForcada(arquivo, true);
    std::printf("%s\n", qPrintable(bancada::ModoEscrita({arquivo})));

    TColecaoTolv indice;
    const long base = bancada::MemoriaKb("VmRSS");
    TFoRelatoDeclaracaoDed relatorio(indice);
    if (!relatorio.Carrega(tolv)) return 1;
    relatorio.Prepara();
    relatorio::Relatorio& rel = relatorio.Relatorio();
    int registros = 0;
    rel.detalhe().depoisDeImprimir = [&registros] { ++registros; };

    // The first batch, as the preview asks for it, beside the bare fetch of the lines it prints.
    int registrosPrimeiro = 0;
    std::vector<double> camadas, cargas;  // each round's, the warm-up first
    // A batch takes a fraction of a second: many rounds, so that the middle one is the program's.
    const bancada::Rodadas rodadas = bancada::Alterna(
        bancada::QuantasRodadas(21),
        [&] {
          relatorio::PaginasRelatorio paginas;
          registros = 0;
          QElapsedTimer r;
          r.start();
          rel.prepara(paginas);
          const double t = bancada::Segundos(r);
          registrosPrimeiro = registros;
          return t;
        },
        [&] {
          // Where the report's time goes, measured beside it: the layer's walk and the lines' loading.
          camadas.push_back(Camada(arquivo, registrosPrimeiro));
          cargas.push_back(Carga(registrosPrimeiro));
          return Direta(arquivo, registrosPrimeiro);
        });

    // The preview's batches: the first and the next one, each into the preview's pages.
    Lote lotes[2];
    relatorio::PaginasRelatorio primeiras;
    for (int i = 0; i < 2; ++i) {
      relatorio::PaginasRelatorio segundas;
      relatorio::PaginasRelatorio& paginas = i == 0 ? primeiras : segundas;
      bancada::ZeraPico();
      QElapsedTimer r;
      r.start();
      paginas.aoReceber = [&](int n) {
        if (n == 1) lotes[i].primeira = ms(r);
      };
      lotes[i].paginas = i == 0 ? rel.prepara(paginas) : rel.preparaProximoLote(paginas);
      lotes[i].total = ms(r);
      lotes[i].pico = (bancada::MemoriaKb("VmHWM") - base) / 1024.0;
    }
    QElapsedTimer r;
    r.start();
    const QString pdf = pasta.path() + QStringLiteral("/completa.pdf");
    relatorio::GravaPdf(primeiras, 1, primeiras.quantidade(), pdf, QStringLiteral("Declaração completa"));
    const double tPdf = ms(r);
    const qint64 bytesPdf = QFileInfo(pdf).size();

    // The same pages again, each read from where it is kept and drawn on a PDF writer: the page
    // records, and QPictures recorded from them, kept as their bytes as pictures are kept.
    std::vector<QByteArray> figuras;
    for (int n = 1; n <= primeiras.quantidade(); ++n) {
      QPicture figura;
      QPainter gravador(&figura);
      gravador.setRenderHint(QPainter::Antialiasing, false);
      relatorio::DesenhaPagina(gravador, primeiras.pagina(n), 1.0);
      gravador.end();
      figuras.emplace_back(figura.data(), qsizetype(figura.size()));
    }
    const double tRegistros = Pdf(pasta.path() + QStringLiteral("/registros.pdf"), primeiras.layout(),
                                  primeiras.quantidade(), [&](QPainter& p, int n) {
                                    relatorio::DesenhaPagina(p, primeiras.pagina(n), relatorio::PixelsPorUnidade(p));
                                  });
    const double tFiguras = Pdf(pasta.path() + QStringLiteral("/figuras.pdf"), primeiras.layout(), int(figuras.size()),
                                [&](QPainter& p, int n) {
                                  const QByteArray& dados = figuras[size_t(n - 1)];
                                  QPicture figura;
                                  figura.setData(dados.constData(), uint(dados.size()));
                                  p.save();
                                  p.setPen(QPen(Qt::black));
                                  p.setBrush(Qt::NoBrush);
                                  p.setFont(QFont());
                                  p.drawPicture(0, 0, figura);
                                  p.restore();
                                });

    for (int i = 0; i < 2; ++i)
      std::printf("lote %d: %d páginas em %.0f ms (%.1f páginas/s); primeira página em %.1f ms; pico +%.1f MiB\n", i + 1,
                  lotes[i].paginas, lotes[i].total, lotes[i].paginas / (lotes[i].total / 1000), lotes[i].primeira,
                  lotes[i].pico);
    std::printf("PDF do primeiro lote: %d páginas em %.0f ms (%.1f páginas/s), %.1f MiB\n", primeiras.quantidade(), tPdf,
                primeiras.quantidade() / (tPdf / 1000), bytesPdf / 1048576.0);
    std::printf("PDF das mesmas páginas guardadas: registros %.0f ms, figuras (QPicture) %.0f ms\n", tRegistros, tFiguras);
    std::printf("razao pdf figuras/registros: %.2f\n", tFiguras / tRegistros);
    const bancada::Rodada meio = rodadas.Meio();
    std::printf("primeiro lote na rodada do meio: %d linhas do declarante em %.0f ms; as mesmas lidas direto em %.0f ms; "
                "linhas por segundo: relatório %.0f, direta %.0f\n",
                registrosPrimeiro, meio.programa * 1000, meio.direta * 1000, registrosPrimeiro / meio.programa,
                registrosPrimeiro / meio.direta);
    rodadas.Imprime("relatorio/direta");
    // Each step adds its own work to the one before: the engine's fetch (bare), the layer's walk
    // of the same statement, the lines loaded into line objects, the pages laid out.
    const double camada = camadas[size_t(meio.numero)], carga = cargas[size_t(meio.numero)];
    std::printf("onde vai o primeiro lote (rodada do meio, %d linhas): busca do motor %.0f ms; a mesma consulta "
                "percorrida pela camada de banco %.0f ms (+%.0f); as linhas carregadas em objetos de linha %.0f ms "
                "(+%.0f); as páginas desenhadas %.0f ms (+%.0f)\n",
                registrosPrimeiro, meio.direta * 1000, camada * 1000, (camada - meio.direta) * 1000, carga * 1000,
                (carga - camada) * 1000, meio.programa * 1000, (meio.programa - carga) * 1000);
    std::printf("a busca do motor faz por linha as mesmas instruções dentro do relatório e direto (contadas com "
                "callgrind, que não depende da carga da máquina): o que o relatório acrescenta está nos passos acima, "
                "a carga das linhas e o desenho das páginas\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    TColecao::FechaConexoes();
    return 1;
  }
  TColecao::FechaConexoes();
  return 0;
}
