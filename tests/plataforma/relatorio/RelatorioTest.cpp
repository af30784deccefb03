#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "suporte/LeitorPaginas.h"
#include "suporte/QtGtest.h"
#include "suporte/RelatorioTeste.h"

#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace relatorio_testes {

using namespace relatorio;

namespace {

// The events of the diary, page by page.
std::map<int, QStringList> porPagina(const QStringList& diario) {
  std::map<int, QStringList> paginas;
  for (const QString& linha : diario) {
    const qsizetype dois = linha.indexOf(u':');
    paginas[linha.left(dois).toInt()] << linha.mid(dois + 1);
  }
  return paginas;
}

// The height of the band that wrote an event of the test report's diary; 0 for the page's own
// header and footer.
qreal alturaDoEvento(const QString& evento) {
  switch (evento.at(0).unicode()) {
    case 'T': return RelatorioTeste::kTitulo;
    case 'C': return RelatorioTeste::kCabecalhoGrupo;
    case 'D': return RelatorioTeste::kDetalhe;
    case 'G': return RelatorioTeste::kRodapeGrupo;
    case 'R': return RelatorioTeste::kResumo;
    default: return 0;
  }
}

QImage renderiza(const PaginaRelatorio& pagina, const QSizeF& folha) {
  QImage imagem(folha.toSize(), QImage::Format_RGB32);
  imagem.fill(Qt::white);
  QPainter p(&imagem);
  DesenhaPagina(p, pagina, 1.0);
  return imagem;
}

int pixelsEscuros(const QImage& imagem, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(imagem.pixel(x, y)) < 128) ++n;
  return n;
}

}  // namespace

TEST(Relatorio, GroupsPageBreaksAndTotalsOfAFewHundredRows) {
  RelatorioTeste teste(300);
  PaginasRelatorio paginas;
  const int enviadas = teste.rel.prepara(paginas);
  ASSERT_GT(enviadas, 3);
  EXPECT_EQ(paginas.quantidade(), enviadas);

  // The totals the report printed, against sums made here.
  std::map<QString, qint64> somas;
  qint64 geral = 0;
  for (const auto& l : teste.linhas) {
    somas[l.codigo] += l.centavos;
    geral += l.centavos;
  }
  QStringList rodapesEsperados;
  for (const auto& [codigo, soma] : somas) rodapesEsperados << QStringLiteral("G%1=%2").arg(codigo).arg(soma);
  QStringList rodapes, cabecalhos, detalhes;
  for (const QString& linha : teste.diario) {
    const QString evento = linha.mid(linha.indexOf(u':') + 1);
    if (evento.startsWith(u'G')) rodapes << evento;
    if (evento.startsWith(u'C')) cabecalhos << evento.mid(1);
    if (evento.startsWith(u'D')) detalhes << evento;
  }
  EXPECT_EQ(rodapes, rodapesEsperados);
  QStringList codigos;
  for (const auto& [codigo, soma] : somas) codigos << codigo;
  EXPECT_EQ(cabecalhos, codigos);
  ASSERT_EQ(detalhes.size(), 300);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(detalhes[i], QStringLiteral("D%1").arg(i + 1));
  EXPECT_TRUE(teste.diario.last().endsWith(QStringLiteral("F%1").arg(enviadas)));
  EXPECT_TRUE(teste.diario.contains(QStringLiteral("%1:R=%2").arg(enviadas).arg(geral)));

  // Every page: its header knows the page count, its footer closes it, and what lies between
  // fits above the footer, while the next page's first band would not have.
  const qreal capacidade = teste.rel.areaUtil().height() - RelatorioTeste::kCabecalho - RelatorioTeste::kRodape;
  const auto mapa = porPagina(teste.diario);
  ASSERT_EQ(int(mapa.size()), enviadas);
  for (const auto& [pagina, eventos] : mapa) {
    SCOPED_TRACE(pagina);
    EXPECT_EQ(eventos.first(), QStringLiteral("P%1/%2").arg(pagina).arg(enviadas));
    EXPECT_EQ(eventos.last(), QStringLiteral("F%1").arg(pagina));
    EXPECT_EQ(eventos.contains(QStringLiteral("T")), pagina == 1);
    qreal usada = 0;
    for (const QString& e : eventos) usada += alturaDoEvento(e);
    EXPECT_LE(usada, capacidade);
    if (pagina < enviadas) {
      EXPECT_GT(usada + alturaDoEvento(mapa.at(pagina + 1).at(1)), capacidade);
    }
  }
}

TEST(Relatorio, CountingPassOnlyWhenAskedAndPreparingAgainGivesTheSamePages) {
  RelatorioTeste teste(120);
  teste.rel.setContaPaginas(false);
  PaginasRelatorio primeira;
  teste.rel.prepara(primeira);
  EXPECT_TRUE(teste.diario.first().endsWith(u"P1/0"));
  teste.rel.setContaPaginas(true);
  PaginasRelatorio segunda;
  teste.rel.prepara(segunda);
  ASSERT_EQ(primeira.quantidade(), segunda.quantidade());
  EXPECT_TRUE(teste.diario.first().endsWith(QStringLiteral("P1/%1").arg(segunda.quantidade())));
  EXPECT_EQ(teste.rel.totalPaginas(), segunda.quantidade());
}

TEST(Relatorio, SubDetailsChildBandsForcedPagesAndSkippedBands) {
  Relatorio rel;
  QStringList diario;
  int mestre = 0;
  int sub = 0;
  rel.aoIniciar = [&] { mestre = 0; };
  rel.proximoRegistro = [&] { return ++mestre <= 3; };
  Banda& detalhe = rel.detalhe();
  detalhe.setAltura(20);
  detalhe.depoisDeImprimir = [&] { diario << QStringLiteral("%1:M%2").arg(rel.paginaAtual()).arg(mestre); };
  // The second master record is skipped with its child; its sub-details still run.
  detalhe.antesDeImprimir = [&] { return mestre != 2; };
  Banda& filha = detalhe.adicionaFilha(10);
  filha.depoisDeImprimir = [&] { diario << QStringLiteral("%1:F%2").arg(rel.paginaAtual()).arg(mestre); };
  SubDetalhe& itens = rel.adicionaSubDetalhe([&] { return ++sub <= mestre - 1; });
  itens.aoIniciar = [&] { sub = 0; };
  itens.cabecalho().setAltura(5);
  itens.cabecalho().depoisDeImprimir = [&] { diario << QStringLiteral("%1:SC").arg(rel.paginaAtual()); };
  itens.detalhe().setAltura(5);
  itens.detalhe().depoisDeImprimir = [&] { diario << QStringLiteral("%1:S%2.%3").arg(rel.paginaAtual()).arg(mestre).arg(sub); };
  itens.rodape().setAltura(5);
  // The third record's footer asks for a new page: the summary goes there.
  itens.rodape().depoisDeImprimir = [&] {
    diario << QStringLiteral("%1:SR").arg(rel.paginaAtual());
    if (mestre == 3) rel.quebraPagina();
  };
  rel.resumo().setAltura(10);
  rel.resumo().depoisDeImprimir = [&] { diario << QStringLiteral("%1:R").arg(rel.paginaAtual()); };

  PaginasRelatorio paginas;
  EXPECT_EQ(rel.prepara(paginas), 2);
  EXPECT_EQ(diario, QStringList({"1:M1", "1:F1", "1:SC", "1:S2.1", "1:SR", "1:M3", "1:F3", "1:SC", "1:S3.1",
                                 "1:S3.2", "1:SR", "2:R"}));

  // A band that always starts a page does so, except on a page that is still empty.
  diario.clear();
  detalhe.antesDeImprimir = {};
  detalhe.setNovaPagina(true);
  PaginasRelatorio outras;
  EXPECT_EQ(rel.prepara(outras), 4);
  EXPECT_EQ(diario.first(), "1:M1");
  EXPECT_TRUE(diario.contains("2:M2"));
  EXPECT_TRUE(diario.contains("3:M3"));
}

namespace {

// A 20-unit detail band whose one text, in a 60-unit column, wraps and grows the band.
ItemBanda& TextoQueCresce(Relatorio& rel, const QString& conteudo) {
  Banda& detalhe = rel.detalhe();
  detalhe.setAltura(20);
  ItemBanda& texto = detalhe.texto(QRectF(0, 2, 60, 16), conteudo);
  texto.quebraLinha = true;
  texto.cresce = true;
  return texto;
}

}  // namespace

TEST(Relatorio, TextThatGrowsMakesItsBandTaller) {
  Relatorio rel;
  Banda& detalhe = rel.detalhe();
  TextoQueCresce(rel, QStringLiteral("palavra ").repeated(30));
  // The child's line shows where the grown band ended.
  Banda& depois = detalhe.adicionaFilha(10);
  depois.linha(QPointF(0, 5), QPointF(200, 5), 2);
  int vezes = 0;
  rel.proximoRegistro = [&] { return ++vezes <= 1; };
  rel.aoIniciar = [&] { vezes = 0; };
  PaginasRelatorio paginas;
  rel.prepara(paginas);
  const QImage imagem = renderiza(paginas.pagina(1), rel.folha().size());
  const QRectF util = rel.areaUtil();
  int linha = -1;
  for (int yy = int(util.top()); yy < int(util.top()) + 400 && linha < 0; ++yy)
    if (qGray(imagem.pixel(int(util.left()) + 100, yy)) < 100) linha = yy;
  ASSERT_GT(linha, 0);
  // Thirty words in a 60-unit column need far more than the band's 20 units.
  EXPECT_GT(linha - util.top(), 100);
}

// A frame around a growing text and a rule beside it stretch down by what the band grew, a rule
// under it moves down as much; the items that neither stretch nor move keep their place, and a
// band that does not grow keeps all of them where they are.
TEST(Relatorio, FramesStretchAndRulesMoveWithTheirGrowingText) {
  const std::vector<QString> textos = {QStringLiteral("curta"), QStringLiteral("palavra ").repeated(30)};
  Relatorio rel;
  Banda& detalhe = rel.detalhe();
  detalhe.setAltura(30);
  ItemBanda& texto = detalhe.texto(QRectF(4, 4, 60, 20), QString(), Qt::AlignLeft | Qt::AlignTop);
  texto.quebraLinha = texto.cresce = true;
  detalhe.retangulo(QRectF(0, 2, 68, 24)).estica = true;
  detalhe.linha(QPointF(70, 2), QPointF(70, 26)).estica = true;
  detalhe.linha(QPointF(0, 28), QPointF(68, 28)).desce = true;
  detalhe.retangulo(QRectF(80, 2, 20, 20));
  size_t vez = 0;
  rel.aoIniciar = [&] { vez = 0; };
  rel.proximoRegistro = [&] { return vez++ < textos.size(); };
  detalhe.antesDeImprimir = [&] {
    texto.texto = textos[vez - 1];
    return true;
  };
  PaginasRelatorio paginas;
  ASSERT_EQ(rel.prepara(paginas), 1);
  const PaginaRelatorio pagina = paginas.pagina(1);
  std::vector<std::vector<QRectF>> bandas;
  for (const ItemPagina& item : pagina.itens()) {
    if (item.tipo == ItemPagina::Tipo::Origem) bandas.emplace_back();
    else if (item.tipo != ItemPagina::Tipo::Texto && !bandas.empty()) bandas.back().push_back(item.area);
  }
  ASSERT_EQ(bandas.size(), 2u);
  ASSERT_EQ(bandas[0].size(), 4u);
  ASSERT_EQ(bandas[1].size(), 4u);
  // As laid out where the text fits.
  EXPECT_EQ(bandas[0][0], QRectF(0, 2, 68, 24));
  EXPECT_EQ(bandas[0][2], QRectF(QPointF(0, 28), QPointF(68, 28)));
  const qreal cresceu = bandas[1][0].height() - 24;
  EXPECT_GT(cresceu, 50);
  EXPECT_EQ(bandas[1][1], QRectF(QPointF(70, 2), QPointF(70, 26 + cresceu)));
  EXPECT_EQ(bandas[1][2], QRectF(QPointF(0, 28 + cresceu), QPointF(68, 28 + cresceu)));
  EXPECT_EQ(bandas[1][3], QRectF(80, 2, 20, 20));
  // The text's lines inside the stretched frame, the moved rule under them.
  for (const ItemPagina& item : pagina.itens())
    if (item.tipo == ItemPagina::Tipo::Texto && item.texto.startsWith(QStringLiteral("palavra"))) {
      const QRectF ocupado = QFontMetricsF(pagina.recursos()->fonte(item.recurso), &DispositivoMedida())
                                 .boundingRect(item.area, item.bandeiras, item.texto);
      EXPECT_LE(ocupado.bottom(), 26 + cresceu);
    }
}

// A framed text whose band does not fit where it stands: one that may be cut starts in the room
// left, any other on a new page, and both go on over as many pages as they need. On every page
// nothing reaches the footer, the piece's lines stand inside its frame under the box's title, and
// the pieces after the first say so under it; every line is drawn once, in order, and the band's
// child follows the last.
struct TextoEmMoldura {
  const char* caso;
  int linhas;
  bool divide;
  Relatorio::Unidade unidade;
  int paginaDoInicio;  // where the first piece stands
  bool cortado;
  // A first line of one word wider than the box: the text breaks inside words too.
  bool palavraLarga = false;
};

class FramedText : public testing::TestWithParam<TextoEmMoldura> {};

TEST_P(FramedText, GoesOnOverThePagesNeverPastTheFooter) {
  const TextoEmMoldura& c = GetParam();
  Relatorio rel;
  rel.setUnidade(c.unidade);
  // The layout in 1/96 inch, placed in the report's unit.
  const qreal u = c.unidade == Relatorio::Unidade::Milimetro ? 25.4 / 96 : 1;
  const auto r = [u](qreal x, qreal y, qreal l, qreal a) { return QRectF(x * u, y * u, l * u, a * u); };
  rel.cabecalhoPagina().setAltura(30 * u);
  rel.cabecalhoPagina().texto(r(0, 0, 300, 20), QStringLiteral("Cabeçalho"));
  rel.rodapePagina().setAltura(20 * u);
  rel.rodapePagina().texto(r(0, 4, 300, 14), QStringLiteral("Rodapé"));
  // Most of the first page taken before the box.
  rel.titulo().setAltura(700 * u);
  rel.titulo().retangulo(r(0, 0, 300, 690));
  Banda& quadro = rel.detalhe();
  quadro.setAltura(80 * u);
  quadro.setFonte(FonteRelatorio(8, true));
  quadro.texto(r(0, 0, 400, 14), QStringLiteral("Observações"));
  quadro.setFonte(FonteRelatorio(7));
  quadro.texto(r(0, 14, 400, 12), QStringLiteral("(continuação)")).naContinuacao = true;
  quadro.retangulo(r(0, 16, 400, 60)).estica = true;
  QStringList linhas;
  if (c.palavraLarga) linhas << QString(150, u'W');
  while (linhas.size() < c.linhas) linhas << QStringLiteral("linha %1").arg(linhas.size() + 1, 3, 10, QLatin1Char('0'));
  quadro.setFonte(FonteRelatorio(8));
  ItemBanda& texto = quadro.texto(r(4, 20, 392, 52), linhas.join(u'\n'), Qt::AlignLeft | Qt::AlignTop);
  texto.quebraLinha = texto.cresce = texto.estica = true;
  texto.divide = c.divide;
  quadro.adicionaFilha(20 * u).texto(r(0, 2, 300, 14), QStringLiteral("Depois"));
  PaginasRelatorio paginas;
  rel.prepara(paginas);

  const qreal k = c.unidade == Relatorio::Unidade::Milimetro ? Mm(1) : 1;
  const qreal rodape = (rel.areaUtil().bottom() - rel.rodapePagina().altura()) * k;
  const qreal linha = QFontMetricsF(FonteRelatorio(8), &DispositivoMedida()).lineSpacing();
  QStringList desenhadas;
  int primeira = 0, depois = 0;
  for (int n = 1; n <= paginas.quantidade(); ++n) {
    SCOPED_TRACE(n);
    const PaginaRelatorio pagina = paginas.pagina(n);
    QPointF origem;
    std::vector<QRectF> molduras;
    std::vector<QRectF> pedacos;
    QRectF titulo, continuacao;
    for (const ItemPagina& item : pagina.itens()) {
      if (item.tipo == ItemPagina::Tipo::Origem) {
        origem = item.area.topLeft();
        continue;
      }
      QRectF onde = item.area.translated(origem).normalized();
      if (item.tipo == ItemPagina::Tipo::Texto)
        onde = QFontMetricsF(pagina.recursos()->fonte(item.recurso), &DispositivoMedida())
                   .boundingRect(onde, item.bandeiras, item.texto);
      if (item.texto == QStringLiteral("Rodapé")) continue;
      EXPECT_LE(onde.bottom(), rodape + 0.01) << item.texto.left(20).toStdString();
      if (item.tipo == ItemPagina::Tipo::Retangulo) molduras.push_back(item.area.translated(origem));
      if (item.texto == QStringLiteral("Observações")) titulo = onde;
      if (item.texto == QStringLiteral("(continuação)")) continuacao = onde;
      if (item.texto == QStringLiteral("Depois")) {
        EXPECT_EQ(desenhadas.value(desenhadas.size() - 1), linhas.last());
        EXPECT_EQ(n, paginas.quantidade());
        ++depois;
      }
      if (item.texto.startsWith(QStringLiteral("linha")) || item.texto.startsWith(u'W')) {
        if (!primeira) primeira = n;
        desenhadas << item.texto.split(u'\n');
        pedacos.push_back(onde);
      }
    }
    if (pedacos.empty()) continue;
    ASSERT_EQ(pedacos.size(), 1u);
    // The piece's frame: under the title (and the continuation line), around its lines.
    const auto moldura = std::find_if(molduras.begin(), molduras.end(), [&](const QRectF& m) {
      return m.contains(pedacos[0].topLeft()) && m.left() < pedacos[0].left();
    });
    ASSERT_NE(moldura, molduras.end());
    EXPECT_GE(moldura->bottom(), pedacos[0].bottom());
    EXPECT_LE(moldura->height(), std::max<qreal>(60, pedacos[0].height() + 8) + 1);
    // A piece the text goes on after leaves less than a line of its page unused.
    if (desenhadas.last() != linhas.last()) {
      EXPECT_GT(moldura->bottom() + 4 + linha + 1, rodape);
    }
    ASSERT_FALSE(titulo.isNull());
    EXPECT_LE(titulo.bottom(), moldura->top());
    EXPECT_EQ(!continuacao.isNull(), n > primeira);
    if (!continuacao.isNull()) {
      EXPECT_GE(continuacao.top(), titulo.bottom() - 1);
      EXPECT_LE(continuacao.bottom(), moldura->top());
    }
  }
  // Cut only between the lines the page draws: a wider word's pieces make the word again.
  if (c.palavraLarga) EXPECT_EQ(desenhadas.join(QString()), linhas.join(QString()));
  else EXPECT_EQ(desenhadas, linhas);
  EXPECT_EQ(primeira, c.paginaDoInicio);
  EXPECT_EQ(paginas.quantidade() > primeira, c.cortado);
  EXPECT_EQ(depois, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Relatorio, FramedText,
    testing::Values(TextoEmMoldura{"TallerThanAPageCut", 200, true, Relatorio::Unidade::Pixel, 1, true},
                    TextoEmMoldura{"TallerThanAPage", 200, false, Relatorio::Unidade::Pixel, 2, true},
                    TextoEmMoldura{"TallerThanAPageInMillimetres", 200, true, Relatorio::Unidade::Milimetro, 1, true},
                    TextoEmMoldura{"TallerThanTheRoomLeftCut", 40, true, Relatorio::Unidade::Pixel, 1, true},
                    TextoEmMoldura{"TallerThanTheRoomLeft", 40, false, Relatorio::Unidade::Pixel, 2, false},
                    TextoEmMoldura{"Fitting", 10, true, Relatorio::Unidade::Pixel, 1, false},
                    TextoEmMoldura{"AWordWiderThanTheBox", 200, true, Relatorio::Unidade::Pixel, 1, true, true}),
    [](const testing::TestParamInfo<TextoEmMoldura>& info) { return std::string(info.param.caso); });

// A text cut into the lines a page lays it out in: its characters in order (a carriage return a
// blank), each line within the width, as many lines as its height holds; inside a word only when
// asked.
TEST(Relatorio, AWrappedTextSplitsIntoTheLinesThePageDraws) {
  const QFont fonte = FonteRelatorio(8);
  const qreal largura = 120;
  for (const QString& texto : {QStringLiteral("palavra ").repeated(20), QStringLiteral("W").repeated(60),
                               QStringLiteral("UM\r\nDOIS\n\nQUATRO ") + QStringLiteral("W").repeated(40),
                               QStringLiteral("FIM\n\n"),
                               QStringLiteral("curta")}) {
    SCOPED_TRACE(texto.toStdString());
    const TextoQuebrado quebrado = QuebraTexto(fonte, texto, largura);
    const QStringList linhas = LinhasQuebradas(fonte, texto, largura, quebrado.quebraPalavra);
    QString juntas = linhas.join(QString());
    QString esperado = texto;
    esperado.replace(u'\r', u' ').remove(u'\n');
    EXPECT_EQ(juntas, esperado);
    const QFontMetricsF metricas(fonte, &DispositivoMedida());
    for (const QString& linha : linhas)
      EXPECT_LE(metricas.horizontalAdvance(linha.trimmed()), largura + 0.5) << linha.toStdString();
    EXPECT_NEAR(linhas.size() * metricas.height(), quebrado.altura, linhas.size() * 1.0);
    // Drawn again line by line, as tall as the whole.
    const int bandeiras =
        int(Qt::AlignLeft | Qt::AlignTop) | (quebrado.quebraPalavra ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    EXPECT_DOUBLE_EQ(metricas.boundingRect(QRectF(0, 0, largura, 1e6), bandeiras, linhas.join(u'\n')).height(),
                     quebrado.altura);
  }
}

TEST(Relatorio, TheSameGrowingTextFollowsItsWidthAndFont) {
  // One text on every record; its column and font change between records (each word within the
  // column: a wider one would break).
  struct Caso {
    qreal largura;
    qreal pontos;
  };
  const std::vector<Caso> casos = {{60, 10}, {400, 10}, {60, 10}, {100, 20}, {400, 10}};
  Relatorio rel;
  Banda& detalhe = rel.detalhe();
  ItemBanda& texto = TextoQueCresce(rel, QStringLiteral("palavra ").repeated(12));
  size_t vez = 0;
  rel.aoIniciar = [&] { vez = 0; };
  rel.proximoRegistro = [&] { return vez++ < casos.size(); };
  detalhe.antesDeImprimir = [&] {
    const Caso& c = casos[vez - 1];
    texto.area.setWidth(c.largura);
    QFont fonte = texto.fonte;
    fonte.setPointSizeF(c.pontos);
    texto.fonte = fonte;
    return true;
  };
  PaginasRelatorio paginas;
  ASSERT_EQ(rel.prepara(paginas), 1);
  std::vector<qreal> alturas;
  const PaginaRelatorio pagina = paginas.pagina(1);
  for (const ItemPagina& item : pagina.itens())
    if (item.tipo == ItemPagina::Tipo::Texto && item.texto.startsWith(QStringLiteral("palavra")))
      alturas.push_back(item.area.height());
  ASSERT_EQ(alturas.size(), casos.size());
  EXPECT_GT(alturas[0], alturas[1]);
  EXPECT_EQ(alturas[2], alturas[0]);
  EXPECT_GT(alturas[3], alturas[0]);
  EXPECT_EQ(alturas[4], alturas[1]);
}

// A wrapped text breaks inside a word only when one is wider than its box (a company's name may
// have no blank): then every line stays within the box, and the band grows with them; a text whose
// words all fit wraps between them, as it always did.
TEST(Relatorio, AWrappedTextBreaksInsideAWordOnlyWhenOneIsWiderThanItsBox) {
  struct Caso {
    QString texto;
    bool dentroDaPalavra;
  };
  const std::vector<Caso> casos = {{QStringLiteral("palavra ").repeated(12), false},
                                   {QStringLiteral("W").repeated(40), true},
                                   {QStringLiteral("EMPRESA ") + QStringLiteral("W").repeated(20) + QStringLiteral(" LTDA"), true},
                                   {QStringLiteral("curta"), false}};
  for (const bool cresce : {true, false}) {
    Relatorio rel;
    ItemBanda& texto = TextoQueCresce(rel, QString());
    texto.cresce = cresce;
    size_t vez = 0;
    rel.aoIniciar = [&] { vez = 0; };
    rel.proximoRegistro = [&] { return vez++ < casos.size(); };
    rel.detalhe().antesDeImprimir = [&] {
      texto.texto = casos[vez - 1].texto;
      return true;
    };
    PaginasRelatorio paginas;
    ASSERT_EQ(rel.prepara(paginas), 1);
    const PaginaRelatorio pagina = paginas.pagina(1);
    size_t i = 0;
    for (const ItemPagina& item : pagina.itens()) {
      if (item.tipo != ItemPagina::Tipo::Texto) continue;
      ASSERT_LT(i, casos.size());
      const Caso& c = casos[i++];
      SCOPED_TRACE(c.texto.toStdString());
      EXPECT_EQ(item.texto, c.texto);
      EXPECT_EQ((item.bandeiras & Qt::TextWrapAnywhere) != 0, c.dentroDaPalavra);
      const QRectF ocupado = QFontMetricsF(pagina.recursos()->fonte(item.recurso), &DispositivoMedida())
                                 .boundingRect(item.area, item.bandeiras, item.texto);
      EXPECT_LE(ocupado.width(), item.area.width() + 0.5);
      if (cresce) {
        EXPECT_LE(ocupado.height(), item.area.height() + 0.5);
      }
    }
    EXPECT_EQ(i, casos.size());
  }
}

// A growing text takes the height its lines take laid out, whether it stays on one line of its box
// (a name, a value: known without laying it out) or not: accents, a text just as wide as its box
// or a little wider, a character the font lacks, a line break, other sizes and weights.
TEST(Relatorio, AGrowingTextTakesTheHeightItsLinesTake) {
  struct Caso {
    QString texto;
    qreal pontos;
    bool negrito;
    Qt::Alignment alinhamento;
  };
  const QString nome = QStringLiteral("Beneficiário: 529.982.247-25 - JOÃO DA SILVA ÇÃÕ ÿ ñ (filial) & cia. #1/2");
  const std::vector<Caso> casos = {
      {nome, 8, false, Qt::AlignLeft | Qt::AlignTop},
      {nome, 7.5, true, Qt::AlignLeft | Qt::AlignTop},
      {nome, 7, false, Qt::AlignRight | Qt::AlignBottom},
      {QStringLiteral("1.234.567,89"), 7, false, Qt::AlignRight | Qt::AlignVCenter},
      {QStringLiteral("PROCESSO 0001234-56.2013.8.26.0100 Ω"), 8, false, Qt::AlignLeft | Qt::AlignTop},
      {QStringLiteral("NOME 漢字 LTDA"), 8, false, Qt::AlignLeft | Qt::AlignTop},
      {QStringLiteral("DUAS\nLINHAS"), 8, false, Qt::AlignLeft | Qt::AlignTop},
      {QStringLiteral("palavra ").repeated(20), 8, false, Qt::AlignLeft | Qt::AlignTop},
      {QStringLiteral(" "), 8, false, Qt::AlignLeft | Qt::AlignTop},
      {QString(), 8, false, Qt::AlignLeft | Qt::AlignTop},
  };
  constexpr qreal kCaixa = 4;
  // Each text in a box as wide as the name takes at 8 points, a little narrower and a little wider.
  const qreal larguraNome = QFontMetricsF(FonteRelatorio(8), &DispositivoMedida())
                                .boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, nome)
                                .width();
  for (const qreal largura : {larguraNome, larguraNome - 0.5, larguraNome + 0.5, larguraNome + 3, 200.0}) {
    Relatorio rel;
    rel.definePagina(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    Banda& detalhe = rel.detalhe();
    detalhe.setAltura(kCaixa);
    ItemBanda& texto = detalhe.texto(QRectF(0, 0, largura, kCaixa), QString());
    texto.quebraLinha = texto.cresce = true;
    size_t vez = 0;
    rel.aoIniciar = [&] { vez = 0; };
    rel.proximoRegistro = [&] { return vez++ < casos.size(); };
    detalhe.antesDeImprimir = [&] {
      const Caso& c = casos[vez - 1];
      texto.texto = c.texto;
      texto.fonte = FonteRelatorio(c.pontos, c.negrito);
      texto.alinhamento = c.alinhamento;
      return true;
    };
    PaginasRelatorio paginas;
    rel.preparaTudo(paginas);
    std::vector<qreal> alturas;
    for (int p = 1; p <= paginas.quantidade(); ++p) {
      const PaginaRelatorio pagina = paginas.pagina(p);
      for (const ItemPagina& item : pagina.itens())
        if (item.tipo == ItemPagina::Tipo::Texto) alturas.push_back(item.area.height());
    }
    ASSERT_EQ(alturas.size(), casos.size());
    for (size_t i = 0; i < casos.size(); ++i) {
      const Caso& c = casos[i];
      SCOPED_TRACE(QStringLiteral("%1 em %2").arg(c.texto).arg(largura).toStdString());
      const qreal linhas =
          QFontMetricsF(FonteRelatorio(c.pontos, c.negrito), &DispositivoMedida())
              .boundingRect(QRectF(0, 0, largura, 1e6), int(c.alinhamento) | Qt::TextWordWrap, c.texto)
              .height();
      EXPECT_EQ(alturas[i], std::max(kCaixa, linhas));
    }
  }
}

TEST(Relatorio, StopAndFailureKeepThePagesAlreadyFinished) {
  RelatorioTeste teste(400);
  teste.rel.setContaPaginas(false);
  PaginasRelatorio paginas;
  paginas.aoReceber = [&](int n) {
    if (n == 2) paginas.pedeParada();
  };
  const int enviadas = teste.rel.prepara(paginas);
  // The page the report stood on when asked to stop is finished and sent too.
  EXPECT_EQ(enviadas, 3);
  EXPECT_EQ(paginas.quantidade(), 3);

  RelatorioTeste falho(400);
  falho.rel.setContaPaginas(false);
  falho.rel.detalhe().depoisDeImprimir = [&] {
    if (falho.rel.paginaAtual() == 3) throw std::runtime_error("falha na leitura");
  };
  PaginasRelatorio parciais;
  EXPECT_THROW(falho.rel.prepara(parciais), std::runtime_error);
  EXPECT_EQ(parciais.quantidade(), 2);
  EXPECT_FALSE(parciais.pagina(2).nula());
}

// A report that finds it cannot go on (a record past what it can print) ends where it stands, the
// page it is on finished and sent, and then fails: what was made is marked incomplete. Also when
// the failure comes in the pass that counts the pages, before any page is made.
TEST(Relatorio, AnEndWithAFailureFinishesItsPageAndMarksThePagesIncomplete) {
  for (const bool conta : {false, true}) {
    SCOPED_TRACE(conta);
    RelatorioTeste teste(400);
    teste.rel.setContaPaginas(conta);
    int registros = 0;
    teste.rel.detalhe().depoisDeImprimir = [&] {
      if (++registros == 100)
        teste.rel.encerraComFalha(std::make_exception_ptr(std::runtime_error("soma além do limite")));
    };
    PaginasRelatorio paginas;
    EXPECT_THROW(teste.rel.prepara(paginas), std::runtime_error);
    EXPECT_TRUE(paginas.incompletas());
    if (conta) {
      EXPECT_EQ(paginas.quantidade(), 0);
      continue;
    }
    // The hundredth line's page, and nothing of the lines after it.
    ASSERT_GT(paginas.quantidade(), 1);
    const QStringList ultima = LeitorPaginas::Linhas(paginas.pagina(paginas.quantidade()));
    EXPECT_TRUE(ultima.join(u'\n').contains(QStringLiteral("Beneficiário 000100"))) << ultima.join(u'\n').toStdString();
    EXPECT_FALSE(ultima.join(u'\n').contains(QStringLiteral("Beneficiário 000101")));
    // Prepared again, it goes as far again.
    PaginasRelatorio outra;
    registros = 0;
    EXPECT_THROW(teste.rel.prepara(outra), std::runtime_error);
    EXPECT_EQ(outra.quantidade(), paginas.quantidade());
  }
}

TEST(Relatorio, PagesBeyondTheMemoryLimitComeBackFromTheFile) {
  RelatorioTeste teste(400);
  PaginasRelatorio todas(1000);
  PaginasRelatorio poucas(2);
  teste.rel.prepara(todas);
  teste.rel.prepara(poucas);
  ASSERT_EQ(todas.quantidade(), poucas.quantidade());
  ASSERT_GT(poucas.quantidade(), 4);
  for (int n = 1; n <= poucas.quantidade(); ++n) {
    ASSERT_EQ(todas.pagina(n), poucas.pagina(n)) << n;
  }
  EXPECT_TRUE(poucas.pagina(poucas.quantidade() + 1).nula());
  poucas.limpa();
  EXPECT_EQ(poucas.quantidade(), 0);
}

TEST(Relatorio, APageRenderedToPngIsNotBlank) {
  RelatorioTeste teste(60);
  PaginasRelatorio paginas;
  teste.rel.prepara(paginas);
  ASSERT_GE(paginas.quantidade(), 1);
  const QImage imagem = renderiza(paginas.pagina(1), teste.rel.folha().size());
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("pagina1.png"));
  ASSERT_TRUE(imagem.save(arquivo));
  const QImage lida(arquivo);
  ASSERT_FALSE(lida.isNull());
  EXPECT_EQ(lida.size(), imagem.size());
  const QRectF util = teste.rel.areaUtil();
  // Ink where the bands are, none in the margins.
  const QRect titulo = QRectF(util.left(), util.top() + RelatorioTeste::kCabecalho, util.width(), RelatorioTeste::kTitulo)
                           .toRect();
  EXPECT_GT(pixelsEscuros(lida, titulo), 200);
  EXPECT_GT(pixelsEscuros(lida, util.toRect()), 5000);
  EXPECT_EQ(pixelsEscuros(lida, QRect(0, 0, int(util.left()) - 1, lida.height())), 0);
}

TEST(Relatorio, APdfWrittenByTheEngineGivesTheReportsTexts) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is missing: run scripts/dependencias";
  RelatorioTeste teste(250);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("teste.pdf"));
  QString erro;
  ASSERT_TRUE(EscrevePdf(teste.rel, arquivo, &erro)) << erro.toStdString();
  const int paginas = teste.rel.totalPaginas();

  QProcess processo;
  processo.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo,
                             QStringLiteral("-")});
  ASSERT_TRUE(processo.waitForFinished(30000));
  ASSERT_EQ(processo.exitCode(), 0);
  const QString texto = QString::fromUtf8(processo.readAllStandardOutput());
  qint64 geral = 0;
  std::map<QString, qint64> somas;
  for (const auto& l : teste.linhas) {
    geral += l.centavos;
    somas[l.codigo] += l.centavos;
  }
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de teste do motor")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de %1").arg(paginas)));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
  EXPECT_TRUE(texto.contains(QStringLiteral("Beneficiário 000250")));
  for (const auto& [codigo, soma] : somas)
    EXPECT_TRUE(texto.contains(QStringLiteral("Total do código %1: %2").arg(codigo, RelatorioTeste::dinheiro(soma))))
        << codigo.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Total geral: ") + RelatorioTeste::dinheiro(geral)));
  EXPECT_EQ(texto.count(u'\f'), paginas);
}

TEST(Relatorio, APdfThatCannotBeWrittenLeavesNoFileAndSaysWhy) {
  RelatorioTeste teste(10);
  QTemporaryDir pasta;
  QString erro;
  EXPECT_FALSE(EscrevePdf(teste.rel, pasta.filePath(QStringLiteral("nao/existe/teste.pdf")), &erro));
  EXPECT_FALSE(erro.isEmpty());

  // A failure halfway leaves an earlier file of that name as it was.
  const QString arquivo = pasta.filePath(QStringLiteral("anterior.pdf"));
  QFile anterior(arquivo);
  ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
  anterior.write("anterior");
  anterior.close();
  teste.rel.detalhe().antesDeImprimir = [] () -> bool { throw std::runtime_error("falha"); };
  EXPECT_THROW(EscrevePdf(teste.rel, arquivo, &erro), std::runtime_error);
  ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
  EXPECT_EQ(anterior.readAll(), "anterior");
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"anterior.pdf"});
}

namespace {

// The events of a diary without their pages, and without the page headers and footers.
QStringList semPaginas(const QStringList& diario) {
  QStringList eventos;
  for (const QString& linha : diario) {
    const QString evento = linha.mid(linha.indexOf(u':') + 1);
    if (!evento.startsWith(u'P') && !evento.startsWith(u'F')) eventos << evento;
  }
  return eventos;
}

QByteArray bytes(const PaginaRelatorio& pagina) { return pagina.grava(); }

}  // namespace

TEST(Relatorio, BatchesEndPastTheirPageLimitAndTheirPagesAreNumberedOn) {
  RelatorioTeste inteiro(700);
  PaginasRelatorio semLote;
  inteiro.rel.prepara(semLote);

  RelatorioTeste teste(700);
  teste.rel.setLotePaginas(4);
  int lotes = 0;
  teste.rel.aoIniciarLote = [&] { ++lotes; };
  PaginasRelatorio lote;
  std::vector<int> paginasPorLote{teste.rel.prepara(lote)};
  const int total = teste.rel.totalPaginas();
  const int chamadasNaContagem = lotes;
  lotes = 0;
  while (teste.rel.temProximoLote()) {
    lote.limpa();
    paginasPorLote.push_back(teste.rel.preparaProximoLote(lote));
  }
  ASSERT_GT(paginasPorLote.size(), 2u);
  EXPECT_EQ(lotes, int(paginasPorLote.size()) - 1);
  EXPECT_EQ(chamadasNaContagem, lotes);
  // Every batch but the last reaches its limit; the last one ends the report.
  for (size_t i = 0; i + 1 < paginasPorLote.size(); ++i) EXPECT_EQ(paginasPorLote[i], 4) << i;
  int soma = 0;
  for (int n : paginasPorLote) soma += n;
  // The counting pass counted the batches' pages, which the page headers print.
  EXPECT_EQ(total, soma);
  EXPECT_EQ(teste.rel.numeroPagina(), soma);
  const auto mapa = porPagina(teste.diario);
  ASSERT_EQ(int(mapa.size()), soma);
  for (const auto& [pagina, eventos] : mapa) {
    EXPECT_EQ(eventos.first(), QStringLiteral("P%1/%2").arg(pagina).arg(soma));
    EXPECT_EQ(eventos.last(), QStringLiteral("F%1").arg(pagina));
  }
  // The same bands in the same order as in one preparation: no title, group footer or summary
  // at a batch's end, no record printed twice or left out.
  EXPECT_EQ(semPaginas(teste.diario), semPaginas(inteiro.diario));
  EXPECT_FALSE(teste.rel.temProximoLote());
  EXPECT_EQ(teste.rel.preparaProximoLote(lote), 0);
}

TEST(Relatorio, EveryBatchIntoOneDestinationGivesTheBatchesPages) {
  RelatorioTeste teste(500);
  teste.rel.setLotePaginas(3);
  PaginasRelatorio porLote(10000);
  std::vector<QByteArray> esperadas;
  teste.rel.prepara(porLote);
  for (;;) {
    for (int n = 1; n <= porLote.quantidade(); ++n) esperadas.push_back(bytes(porLote.pagina(n)));
    if (!teste.rel.temProximoLote()) break;
    porLote.limpa();
    teste.rel.preparaProximoLote(porLote);
  }
  PaginasRelatorio todas(10000);
  EXPECT_EQ(teste.rel.preparaTudo(todas), int(esperadas.size()));
  ASSERT_EQ(todas.quantidade(), int(esperadas.size()));
  for (int n = 1; n <= todas.quantidade(); ++n) EXPECT_EQ(bytes(todas.pagina(n)), esperadas[size_t(n) - 1]) << n;
  EXPECT_TRUE(LeitorPaginas::Linhas(todas.pagina(todas.quantidade()))
                  .contains(QStringLiteral("Tolv 2014 - Beneficiários por código Página %1 de %1").arg(todas.quantidade())));

  // A file gets every batch.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("lotes.pdf"));
  ASSERT_TRUE(EscrevePdf(teste.rel, arquivo));
  EXPECT_EQ(LeitorPaginas::TextoPdf(arquivo).count(u'\f'), todas.quantidade());
}

// With batches cut at a full page the batches hold the very pages of one preparation: no batch
// ends on a page that holds less than it could, and what runs past a batch opens the next one.
TEST(Relatorio, BatchesCutAtAFullPageHoldTheSamePagesAsOnePreparation) {
  RelatorioTeste teste(700);
  PaginasRelatorio inteiro(10000);
  teste.rel.prepara(inteiro);
  const QStringList diarioInteiro = teste.diario;
  for (int tamanho : {1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(tamanho);
    teste.rel.setLotePaginas(tamanho, Relatorio::CorteLote::PaginaCheia);
    int lotes = 0;
    teste.rel.aoIniciarLote = [&] { lotes += !teste.rel.contando(); };
    PaginasRelatorio lote(10000);
    std::vector<QByteArray> paginas;
    std::vector<int> porLote{teste.rel.prepara(lote)};
    for (;;) {
      for (int n = 1; n <= lote.quantidade(); ++n) paginas.push_back(bytes(lote.pagina(n)));
      if (!teste.rel.temProximoLote()) break;
      lote.limpa();
      porLote.push_back(teste.rel.preparaProximoLote(lote));
    }
    EXPECT_EQ(lotes, int(porLote.size()) - 1);
    for (size_t i = 0; i + 1 < porLote.size(); ++i) EXPECT_EQ(porLote[i], tamanho) << i;
    EXPECT_LE(porLote.back(), tamanho);
    ASSERT_EQ(int(paginas.size()), inteiro.quantidade());
    for (int n = 1; n <= inteiro.quantidade(); ++n) EXPECT_EQ(paginas[size_t(n) - 1], bytes(inteiro.pagina(n))) << n;
    // The page headers, counted in a first pass, and the diary in order, page by page.
    EXPECT_EQ(teste.diario, diarioInteiro);

    // All of them into one destination: the same pages again.
    PaginasRelatorio todas(10000);
    EXPECT_EQ(teste.rel.preparaTudo(todas), inteiro.quantidade());
    for (int n = 1; n <= todas.quantidade(); ++n) EXPECT_EQ(bytes(todas.pagina(n)), bytes(inteiro.pagina(n))) << n;
  }
}

namespace {

// A list whose headings must stay with what they head: a group heading per code (its key
// changes every `porCodigo` records), then per record a band of no height, a beneficiary's
// heading and the beneficiary's figures, of unequal heights so that headings land at every
// height of a page.
struct ListaComTitulos {
  ListaComTitulos(int registros, int porCodigo, bool mantem) {
    rel.aoIniciar = [this] { atual = 0; };
    rel.proximoRegistro = [this, registros] { return ++atual <= registros; };
    rel.cabecalhoPagina().setAltura(40);
    rel.rodapePagina().setAltura(20);
    GrupoRelatorio& codigo = rel.adicionaGrupo([this, porCodigo] { return QVariant((atual - 1) / porCodigo); });
    codigo.cabecalho().setAltura(30);
    codigo.cabecalho().setMantemComSeguinte(mantem);
    codigo.cabecalho().campo(QRectF(0, 0, 300, 30), [this] { return QStringLiteral("Código %1").arg(atual); });
    Banda& registro = rel.detalhe();
    registro.setAltura(0);
    Banda& titulo = registro.adicionaFilha(17);
    titulo.setMantemComSeguinte(mantem);
    titulo.campo(QRectF(0, 0, 300, 17), [this] { return QStringLiteral("Beneficiário %1").arg(atual); });
    Banda& valores = registro.adicionaFilha(0);
    valores.antesDeImprimir = [this, &valores] {
      valores.setAltura(20 + (atual * 37) % 45);
      return true;
    };
    valores.campo(QRectF(0, 0, 300, 20), [this] { return QStringLiteral("Valores %1").arg(atual); });
  }

  // The texts of each page, from the top; each must stand below the one before it and above the
  // page footer.
  std::vector<QStringList> textos(const PaginasRelatorio& paginas) const {
    std::vector<QStringList> r;
    const qreal limite = rel.areaUtil().bottom() - 20;
    for (int n = 1; n <= paginas.quantidade(); ++n) {
      QStringList pagina;
      qreal y = -1;
      for (const auto& t : LeitorPaginas::Textos(paginas.pagina(n))) {
        EXPECT_GT(t.base.y(), y) << n << " " << t.texto.toStdString();
        EXPECT_LT(t.base.y(), limite) << n << " " << t.texto.toStdString();
        y = t.base.y();
        pagina << t.texto;
      }
      r.push_back(pagina);
    }
    return r;
  }

  Relatorio rel;
  int atual = 0;
};

// Whether some page ends with a heading.
bool TituloNoFimDePagina(const std::vector<QStringList>& paginas) {
  for (const QStringList& p : paginas)
    if (!p.isEmpty() && !p.last().startsWith(QStringLiteral("Valores"))) return true;
  return false;
}

}  // namespace

TEST(Relatorio, KeptHeadingsGoToTheNextPageWithWhatTheyHead) {
  ListaComTitulos solta(400, 6, false);
  PaginasRelatorio paginasSoltas;
  solta.rel.prepara(paginasSoltas);
  const auto soltas = solta.textos(paginasSoltas);
  // Without keeping them, headings end pages: the list shows the fault it is made for.
  ASSERT_TRUE(TituloNoFimDePagina(soltas));

  ListaComTitulos presa(400, 6, true);
  PaginasRelatorio paginas;
  presa.rel.prepara(paginas);
  const auto presas = presa.textos(paginas);
  EXPECT_FALSE(TituloNoFimDePagina(presas));
  // The same texts in the same order.
  QStringList todasSoltas, todasPresas;
  for (const auto& p : soltas) todasSoltas += p;
  for (const auto& p : presas) todasPresas += p;
  EXPECT_EQ(todasPresas, todasSoltas);
}

// A break asked on a page that holds only its header: the band stays there, unless the break is
// asked even there (the page then shows its header alone).
TEST(Relatorio, ABreakAtTheTopOfAPageIsKeptOnlyWhenAskedEvenThere) {
  for (const bool mesmoNoTopo : {false, true}) {
    SCOPED_TRACE(mesmoNoTopo);
    Relatorio rel;
    int registro = 0;
    QStringList diario;
    rel.aoIniciar = [&] { registro = 0; };
    rel.proximoRegistro = [&] { return ++registro <= 3; };
    rel.cabecalhoPagina().setAltura(40);
    rel.cabecalhoPagina().texto(QRectF(0, 0, 300, 40), QStringLiteral("Cabeçalho"));
    Banda& detalhe = rel.detalhe();
    detalhe.setAltura(20);
    detalhe.campo(QRectF(0, 0, 300, 20), [&] { return QStringLiteral("Registro %1").arg(registro); });
    // Each record is a section of its own.
    detalhe.antesDeImprimir = [&] {
      rel.quebraPagina(mesmoNoTopo);
      return true;
    };
    detalhe.depoisDeImprimir = [&] { diario << QStringLiteral("%1:%2").arg(rel.numeroPagina()).arg(registro); };
    PaginasRelatorio paginas;
    EXPECT_EQ(rel.prepara(paginas), mesmoNoTopo ? 4 : 3);
    EXPECT_EQ(diario, mesmoNoTopo ? QStringList({"2:1", "3:2", "4:3"}) : QStringList({"1:1", "2:2", "3:3"}));
    EXPECT_EQ(LeitorPaginas::Linhas(paginas.pagina(1)).join(u'|'),
              mesmoNoTopo ? QStringLiteral("Cabeçalho") : QStringLiteral("Cabeçalho|Registro 1"));
  }
}

TEST(Relatorio, MillimetreUnitsPlaceBandsAndTextsInMillimetres) {
  Relatorio rel;
  rel.setUnidade(Relatorio::Unidade::Milimetro);
  rel.definePagina(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 12, 10, 9));
  EXPECT_NEAR(rel.folha().width(), 215.9, 0.01);
  EXPECT_NEAR(rel.folha().height(), 279.4, 0.01);
  EXPECT_NEAR(rel.areaUtil().left(), 10, 0.01);
  EXPECT_NEAR(rel.areaUtil().top(), 12, 0.01);
  EXPECT_NEAR(rel.areaUtil().width(), 195.9, 0.01);
  EXPECT_NEAR(rel.areaUtil().bottom(), 279.4 - 9, 0.01);
  int registro = 0;
  rel.aoIniciar = [&] { registro = 0; };
  rel.proximoRegistro = [&] { return ++registro <= 30; };
  Banda& detalhe = rel.detalhe();
  detalhe.setAltura(20);
  detalhe.setFonte(FonteRelatorio(10));
  detalhe.campo(QRectF(5, 0, 100, 20), [&] { return QStringLiteral("Registro %1").arg(registro); },
                Qt::AlignLeft | Qt::AlignTop);
  PaginasRelatorio paginas;
  // 257.4 mm of room: twelve bands of 20 mm a page.
  EXPECT_EQ(rel.prepara(paginas), 3);
  const auto textos = LeitorPaginas::Textos(paginas.pagina(1));
  const LeitorPaginas::Texto* segundo = LeitorPaginas::Procura(textos, QStringLiteral("Registro 2"));
  const LeitorPaginas::Texto* terceiro = LeitorPaginas::Procura(textos, QStringLiteral("Registro 3"));
  ASSERT_NE(segundo, nullptr);
  ASSERT_NE(terceiro, nullptr);
  EXPECT_NEAR(segundo->base.x(), Mm(15), 1.0);
  EXPECT_NEAR(terceiro->base.y() - segundo->base.y(), Mm(20), 0.5);
  EXPECT_TRUE(LeitorPaginas::Linhas(paginas.pagina(2)).startsWith(QStringLiteral("Registro 13")));
}

TEST(Relatorio, ThePaperOfTheReportIsThePaperOfThePdf) {
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  ASSERT_FALSE(pdfinfo.isEmpty());
  struct Caso {
    QPageSize::PageSizeId papel;
    QPageLayout::Orientation orientacao;
    const char* tamanho;
  };
  for (const Caso& caso : {Caso{QPageSize::A4, QPageLayout::Landscape, "842 x 595"},
                           Caso{QPageSize::Letter, QPageLayout::Portrait, "612 x 792"}}) {
    RelatorioTeste teste(20);
    teste.rel.definePagina(QPageSize(caso.papel), caso.orientacao, QMarginsF(10, 10, 10, 10));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("papel.pdf"));
    ASSERT_TRUE(EscrevePdf(teste.rel, arquivo));
    QProcess processo;
    processo.start(pdfinfo, {arquivo});
    ASSERT_TRUE(processo.waitForFinished(30000));
    const QString info = QString::fromUtf8(processo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QString::fromLatin1(caso.tamanho))) << caso.tamanho << "\n" << info.toStdString();
  }
}

namespace {

// Keeps what a destination was told before the pages.
class DestinoAnotado : public IDestinoPaginas {
 public:
  void defineFrenteVerso(bool frenteVerso) override { anotacoes << (frenteVerso ? "frente e verso" : "um lado"); }
  void inicia(const QPageLayout& layout) override { anotacoes << QPageSize::name(layout.pageSize().id()); }
  void recebe(const PaginaRelatorio&) override { ++paginas; }
  QStringList anotacoes;
  int paginas = 0;
};

}  // namespace

// Both sides of the paper are the report's choice, also when its kept pages print again.
TEST(Relatorio, BothSidesOfThePaperGoToTheDestinationAlsoFromTheKeptPages) {
  for (const bool frenteVerso : {true, false}) {
    RelatorioTeste teste(100);
    teste.rel.setFrenteVerso(frenteVerso);
    teste.rel.definePagina(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    const QStringList esperadas{frenteVerso ? "frente e verso" : "um lado", "Letter / ANSI A"};
    DestinoAnotado direto;
    teste.rel.preparaTudo(direto);
    EXPECT_EQ(direto.anotacoes, esperadas);
    PaginasRelatorio paginas;
    teste.rel.prepara(paginas);
    DestinoAnotado deNovo;
    paginas.reproduz(deNovo, 2, 3);
    EXPECT_EQ(deNovo.anotacoes, esperadas);
    EXPECT_EQ(deNovo.paginas, 2);
  }
}

}  // namespace relatorio_testes
