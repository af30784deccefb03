// The complete declaration report on a generated declaration of 500,000 beneficiary lines (or
// the count given) with every section: 100,000 of the lines in 20 funds, 100,000
// accumulated-income items, 50,000 health-plan holders with their dependants, 50,000
// beneficiaries abroad with two payments each. Prepared for the preview (its first batch of 500
// pages, then the second) and written to PDF; beside it, in the same run, the bare fetch of the
// same lines through the engine's OO API with every value formatted to text. Prints pages per
// second, time to the first page, peak memory of each batch, and the ratio of the two paths.
// The first batch's pages are also written to PDF twice more, from the kept page records and from
// QPictures recorded from them, and the ratio of the two times printed.
// Everything it writes lives in a temporary folder removed at the end.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <cstdio>
#include <functional>
#include <cstring>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "GeradorSecoes.h"
#include "LinhasGeradas.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Valor.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"

using Firebird::IMessageMetadata;
using Firebird::IResultSet;
using Firebird::IStatement;

namespace {

double ms(const QElapsedTimer& r) { return r.nsecsElapsed() / 1e6; }

// The declarant's first `quantidade` lines of the report's own statement, each value formatted
// to text as the report prints it (amounts "#,##0.00"); returns the seconds.
double DiretaFormatada(const QString& arquivo, int quantidade, qint64& caracteres) {
  ApiDireta api(arquivo);
  QString sql = TColecaoTolvItem::SqlLista(TColecaoTolvItem::kPorChave);
  sql.replace(QStringLiteral(":FONTE_DK"), QStringLiteral("1"));
  const QByteArray utf8 = sql.toUtf8();
  IStatement* stmt = api.att->prepare(&api.st, api.tra, 0, utf8.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
  IMessageMetadata* saida = stmt->getOutputMetadata(&api.st);
  struct Coluna {
    unsigned tipo, deslocamento, nulo;
  };
  std::vector<Coluna> colunas;
  for (unsigned i = 0; i < saida->getCount(&api.st); ++i)
    colunas.push_back({saida->getType(&api.st, i) & ~1u, saida->getOffset(&api.st, i), saida->getNullOffset(&api.st, i)});
  std::vector<unsigned char> linha(saida->getMessageLength(&api.st));
  QElapsedTimer relogio;
  relogio.start();
  IResultSet* cursor = stmt->openCursor(&api.st, api.tra, nullptr, nullptr, saida, 0);
  caracteres = 0;
  QString texto;
  for (int n = 0; n < quantidade && cursor->fetchNext(&api.st, linha.data()) == Firebird::IStatus::RESULT_OK; ++n) {
    texto.clear();
    for (const Coluna& c : colunas) {
      int16_t nulo;
      std::memcpy(&nulo, &linha[c.nulo], sizeof nulo);
      if (nulo) continue;
      const unsigned char* p = &linha[c.deslocamento];
      switch (c.tipo) {
        case SQL_INT64: {
          int64_t v;
          std::memcpy(&v, p, 8);
          texto += Valor::deDezMilesimos(v).formata(2, true);
          break;
        }
        case SQL_VARYING: {
          uint16_t t;
          std::memcpy(&t, p, 2);
          texto += QString::fromUtf8(reinterpret_cast<const char*>(p + 2), t);
          break;
        }
        case SQL_LONG: {
          int32_t v;
          std::memcpy(&v, p, 4);
          texto += QString::number(v);
          break;
        }
        default: break;
      }
      texto += u' ';
    }
    caracteres += texto.size();
  }
  cursor->close(&api.st);
  const double segundos = bancada::Segundos(relogio);
  saida->release();
  stmt->free(&api.st);
  return segundos;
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

    TColecaoTolv indice;
    const long base = bancada::MemoriaKb("VmRSS");
    TFoRelatoDeclaracaoDed relatorio(indice);
    if (!relatorio.Carrega(tolv)) return 1;
    relatorio.Prepara();
    relatorio::Relatorio& rel = relatorio.Relatorio();
    int registros = 0;
    rel.detalhe().depoisDeImprimir = [&registros] { ++registros; };

    // The preview's batches: the first and the next one, each into the preview's pages.
    Lote lotes[2];
    int registrosPrimeiro = 0;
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
      if (i == 0) registrosPrimeiro = registros;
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

    qint64 caracteres = 0;
    const double tDireta = DiretaFormatada(arquivo, registrosPrimeiro, caracteres) * 1000;

    for (int i = 0; i < 2; ++i)
      std::printf("lote %d: %d páginas em %.0f ms (%.1f páginas/s); primeira página em %.1f ms; pico +%.1f MiB\n", i + 1,
                  lotes[i].paginas, lotes[i].total, lotes[i].paginas / (lotes[i].total / 1000), lotes[i].primeira,
                  lotes[i].pico);
    std::printf("PDF do primeiro lote: %d páginas em %.0f ms (%.1f páginas/s), %.1f MiB\n", primeiras.quantidade(), tPdf,
                primeiras.quantidade() / (tPdf / 1000), bytesPdf / 1048576.0);
    std::printf("PDF das mesmas páginas guardadas: registros %.0f ms, figuras (QPicture) %.0f ms\n", tRegistros, tFiguras);
    std::printf("razao pdf figuras/registros: %.2f\n", tFiguras / tRegistros);
    std::printf("leitura direta das mesmas %d linhas, formatadas em texto (%lld caracteres): %.0f ms\n", registrosPrimeiro,
                static_cast<long long>(caracteres), tDireta);
    std::printf("linhas por segundo: relatório %.0f, direta %.0f\n", registrosPrimeiro / (lotes[0].total / 1000),
                registrosPrimeiro / (tDireta / 1000));
    std::printf("razao relatorio/direta: %.2f\n", tDireta / lotes[0].total);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    TColecao::FechaConexoes();
    return 1;
  }
  TColecao::FechaConexoes();
  return 0;
}
