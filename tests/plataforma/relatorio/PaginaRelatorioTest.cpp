#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "suporte/LeitorPaginas.h"
#include "suporte/QtGtest.h"
#include "suporte/RelatorioTeste.h"

#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace pagina_relatorio_testes {

using namespace relatorio;

namespace {

// One item of the sample band, in the report's unit from the band's corner.
struct Item {
  ItemBanda::Tipo tipo;
  QRectF area;
  QString texto;
  QFont fonte;
  int alinhamento;
  bool quebra;
  QColor cor;
  QColor fundo;
  bool moldura;
  qreal espessura;
};

QImage Emblema() {
  QImage imagem(40, 30, QImage::Format_ARGB32);
  imagem.fill(Qt::transparent);
  QPainter p(&imagem);
  p.fillRect(QRect(5, 5, 30, 20), QColor(30, 60, 110));
  p.fillRect(QRect(12, 10, 16, 10), Qt::yellow);
  return imagem;
}

// Every kind of item a band draws, at sizes given in 1/96 inch (`k`: 1/96 inch in the unit).
std::vector<Item> Itens(qreal k) {
  const auto r = [k](qreal x, qreal y, qreal w, qreal h) { return QRectF(x / k, y / k, w / k, h / k); };
  const int centro = Qt::AlignVCenter;
  return {
      {ItemBanda::Tipo::Texto, r(0, 0, 200, 16), QStringLiteral("Declaração completa - ação"), FonteRelatorio(8),
       Qt::AlignLeft | centro, false, Qt::black, {}, false, 1},
      {ItemBanda::Tipo::Texto, r(210, 0, 150, 16), QStringLiteral("R$ 1.234.567,89"), FonteRelatorio(7),
       Qt::AlignRight | centro, false, QColor(0, 0, 128), {}, false, 1},
      {ItemBanda::Tipo::Texto, r(370, 0, 300, 26), QStringLiteral("TÍTULO EM NEGRITO"), FonteRelatorio(14, true),
       Qt::AlignHCenter | centro, false, Qt::black, {}, false, 1},
      {ItemBanda::Tipo::Texto, r(0, 30, 130, 70),
       QStringLiteral("Um texto longo que quebra em várias linhas dentro da sua caixa estreita"), FonteRelatorio(7.5),
       Qt::AlignLeft | Qt::AlignTop, true, Qt::black, {}, false, 1},
      {ItemBanda::Tipo::Texto, r(140, 30, 140, 70), QStringLiteral("Outro à direita que quebra em linhas 9.876,54"),
       FonteRelatorio(8, true, QStringLiteral("Courier New")), Qt::AlignRight | Qt::AlignBottom, true,
       QColor(160, 0, 0), {}, false, 1},
      {ItemBanda::Tipo::Linha, r(0, 110, 660, 0), {}, {}, 0, false, Qt::black, {}, false, 1 / k},
      {ItemBanda::Tipo::Linha, r(300, 30, 0, 70), {}, {}, 0, false, Qt::darkGray, {}, false, 2 / k},
      {ItemBanda::Tipo::Retangulo, r(0, 120, 200, 24), {}, {}, 0, false, Qt::black, QColor(0xE9, 0xE9, 0xE9), true,
       0.75 / k},
      {ItemBanda::Tipo::Retangulo, r(210, 120, 200, 24), {}, {}, 0, false, Qt::black, QColor(230, 240, 255), false, 1},
      {ItemBanda::Tipo::Retangulo, r(420, 120, 200, 24), {}, {}, 0, false, Qt::blue, {}, true, 1.5 / k},
      {ItemBanda::Tipo::Imagem, r(320, 30, 80, 60), {}, {}, 0, false, {}, {}, false, 1},
  };
}

constexpr qreal kAlturaBanda = 150;  // in 1/96 inch
constexpr qreal kEscala = 1.25;      // the preview's and the pictures' usual zoom

// A report of one band holding every kind of item, twice, in the unit given.
struct Amostra {
  explicit Amostra(Relatorio::Unidade unidade) {
    rel.setUnidade(unidade);
    const qreal k = unidade == Relatorio::Unidade::Milimetro ? Mm(1) : 1.0;
    rel.aoIniciar = [this] { vezes = 0; };
    rel.proximoRegistro = [this] { return ++vezes <= 2; };
    Banda& banda = rel.detalhe();
    banda.setAltura(kAlturaBanda / k);
    banda.setFundo(QColor(250, 250, 235));
    for (const Item& i : Itens(k)) {
      switch (i.tipo) {
        case ItemBanda::Tipo::Texto: {
          banda.setFonte(i.fonte);
          ItemBanda& t = banda.texto(i.area, i.texto, Qt::Alignment(i.alinhamento));
          t.quebraLinha = i.quebra;
          t.cor = i.cor;
          break;
        }
        case ItemBanda::Tipo::Linha:
          banda.linha(i.area.topLeft(), i.area.bottomRight(), i.espessura).cor = i.cor;
          break;
        case ItemBanda::Tipo::Retangulo: {
          ItemBanda& r = banda.retangulo(i.area, i.fundo, i.moldura);
          r.cor = i.cor;
          r.espessura = i.espessura;
          break;
        }
        case ItemBanda::Tipo::Imagem:
          banda.imagem(i.area, Emblema());
          break;
      }
    }
    paginas = std::make_unique<PaginasRelatorio>(1);
    rel.prepara(*paginas);
  }
  Relatorio rel;
  int vezes = 0;
  std::unique_ptr<PaginasRelatorio> paginas;
};

QImage Folha(const QSizeF& folha, const std::function<void(QPainter&)>& desenha) {
  QImage imagem((folha * kEscala).toSize(), QImage::Format_RGB32);
  imagem.fill(Qt::white);
  QPainter p(&imagem);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  desenha(p);
  return imagem;
}

// The same page painted by hand into a QPicture, Qt's own record of a painter, played at the
// zoom: where each item must land, in what size and colour.
QImage PintadaAMao(const QSizeF& folha, const QRectF& util) {
  QPicture figura;
  {
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int vez = 0; vez < 2; ++vez) {
      p.save();
      p.translate(util.left(), util.top() + vez * kAlturaBanda);
      p.fillRect(QRectF(0, 0, util.width(), kAlturaBanda), QColor(250, 250, 235));
      for (const Item& i : Itens(1.0)) {
        switch (i.tipo) {
          case ItemBanda::Tipo::Texto:
            p.setFont(i.fonte);
            p.setPen(i.cor);
            p.drawText(i.area, i.alinhamento | (i.quebra ? Qt::TextWordWrap : 0), i.texto);
            break;
          case ItemBanda::Tipo::Linha:
            p.setPen(QPen(i.cor, i.espessura));
            p.drawLine(i.area.topLeft(), i.area.bottomRight());
            break;
          case ItemBanda::Tipo::Retangulo:
            if (i.fundo.isValid()) p.fillRect(i.area, i.fundo);
            if (i.moldura) {
              p.setPen(QPen(i.cor, i.espessura));
              p.setBrush(Qt::NoBrush);
              p.drawRect(i.area);
            }
            break;
          case ItemBanda::Tipo::Imagem:
            p.drawImage(i.area, Emblema());
            break;
        }
      }
      p.restore();
    }
  }
  return Folha(folha, [&](QPainter& p) {
    p.scale(kEscala, kEscala);
    p.drawPicture(0, 0, figura);
  });
}

int Diferentes(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

}  // namespace

class PaginaEmCadaUnidade : public testing::TestWithParam<Relatorio::Unidade> {};

// The record draws what a painter would have drawn straight away, in either unit.
TEST_P(PaginaEmCadaUnidade, APageWithEveryKindOfItemDrawsAsPaintedByHand) {
  Amostra amostra(GetParam());
  ASSERT_EQ(amostra.paginas->quantidade(), 1);
  const PaginaRelatorio pagina = amostra.paginas->pagina(1);
  Relatorio pixels;
  const QSizeF folha = pixels.folha().size();
  const QImage doRegistro = Folha(folha, [&](QPainter& p) { DesenhaPagina(p, pagina, kEscala); });
  const QImage aMao = PintadaAMao(folha, pixels.areaUtil());
  EXPECT_EQ(Diferentes(doRegistro, aMao), 0);
  // Not a blank page compared to a blank one.
  EXPECT_NE(Diferentes(doRegistro, Folha(folha, [](QPainter&) {})), 0);
}

// Fonts keep their size in points in every unit: the texts stand at the same places.
TEST_P(PaginaEmCadaUnidade, TextsKeepTheirFontAndPlaceInEveryUnit) {
  Amostra amostra(GetParam());
  Amostra emPixels(Relatorio::Unidade::Pixel);
  const auto textos = LeitorPaginas::Textos(amostra.paginas->pagina(1));
  const auto esperados = LeitorPaginas::Textos(emPixels.paginas->pagina(1));
  ASSERT_EQ(textos.size(), esperados.size());
  for (size_t i = 0; i < textos.size(); ++i) {
    EXPECT_EQ(textos[i].texto, esperados[i].texto);
    EXPECT_DOUBLE_EQ(textos[i].fonte.pointSizeF(), esperados[i].fonte.pointSizeF()) << textos[i].texto.toStdString();
    // Text positions are kept in 1/64 of a unit.
    EXPECT_NEAR(textos[i].base.x(), esperados[i].base.x(), 0.02);
    EXPECT_NEAR(textos[i].base.y(), esperados[i].base.y(), 0.02);
  }
  const LeitorPaginas::Texto* sete = LeitorPaginas::Procura(textos, QStringLiteral("R$ 1.234.567,89"));
  ASSERT_NE(sete, nullptr);
  EXPECT_DOUBLE_EQ(sete->fonte.pointSizeF(), 7.0);
}

INSTANTIATE_TEST_SUITE_P(Unidades, PaginaEmCadaUnidade,
                         testing::Values(Relatorio::Unidade::Pixel, Relatorio::Unidade::Milimetro),
                         [](const testing::TestParamInfo<Relatorio::Unidade>& info) {
                           return info.param == Relatorio::Unidade::Pixel ? "Pixel" : "Milimetro";
                         });

// A page kept in the file comes back as it went in; bytes that are not a page come back as none.
TEST(PaginaRelatorio, AWrittenPageReadsBackEqualAndDamageIsRefused) {
  Amostra amostra(Relatorio::Unidade::Pixel);
  RelatorioTeste teste(400);
  PaginasRelatorio emMemoria(1000);
  PaginasRelatorio emArquivo(1);
  teste.rel.prepara(emMemoria);
  teste.rel.prepara(emArquivo);
  ASSERT_GT(emArquivo.quantidade(), 3);
  EXPECT_FALSE(emArquivo.arquivo().isEmpty());
  for (int n = 1; n <= emArquivo.quantidade(); ++n) ASSERT_EQ(emArquivo.pagina(n), emMemoria.pagina(n)) << n;

  const PaginaRelatorio pagina = amostra.paginas->pagina(1);
  const QByteArray bytes = pagina.grava();
  const auto recursos = pagina.recursosCompartilhados();
  EXPECT_EQ(PaginaRelatorio::le(bytes, recursos), pagina);
  EXPECT_EQ(PaginaRelatorio::le(bytes, recursos).grava(), bytes);
  QByteArray trocado = bytes;
  trocado[trocado.size() / 2] = char(trocado[trocado.size() / 2] ^ 0x20);
  for (const QByteArray& estragado : {trocado, bytes.left(bytes.size() - 1), bytes.left(10), QByteArray()})
    EXPECT_TRUE(PaginaRelatorio::le(estragado, recursos).nula());
  // Without the report's fonts and images the bytes are no page.
  EXPECT_TRUE(PaginaRelatorio::le(bytes, nullptr).nula());
}

// Pages read back while the next ones are still being kept (a preview shows the first ones
// meanwhile): each one read and written lands where it belongs.
TEST(PaginaRelatorio, PagesReadWhileOthersAreKeptStayWhole) {
  RelatorioTeste teste(400);
  PaginasRelatorio emMemoria(1000);
  PaginasRelatorio emArquivo(1);
  teste.rel.prepara(emMemoria);
  std::vector<PaginaRelatorio> lidas;
  emArquivo.aoReceber = [&](int n) { lidas.push_back(emArquivo.pagina(n > 2 ? n - 1 : n)); };
  teste.rel.prepara(emArquivo);
  ASSERT_GT(emArquivo.quantidade(), 3);
  for (int n = 1; n <= emArquivo.quantidade(); ++n) ASSERT_EQ(emArquivo.pagina(n), emMemoria.pagina(n)) << n;
  for (size_t i = 0; i < lidas.size(); ++i) {
    const int n = int(i) + 1;
    EXPECT_EQ(lidas[i], emMemoria.pagina(n > 2 ? n - 1 : n)) << n;
  }
}

class ArquivoEstragado : public testing::TestWithParam<const char*> {};

// The pages' file damaged, cut short or emptied: a clear message, no page and no PDF.
TEST_P(ArquivoEstragado, EndsWithAClearMessage) {
  RelatorioTeste teste(300);
  PaginasRelatorio paginas(2);
  teste.rel.prepara(paginas);
  ASSERT_GT(paginas.quantidade(), 3);
  QFile arquivo(paginas.arquivo());
  ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
  const qint64 tamanho = arquivo.size();
  const QByteArray estrago = GetParam();
  if (estrago == "bytes") {
    arquivo.seek(tamanho - 40);
    arquivo.write(QByteArray(20, 'x'));
  } else {
    ASSERT_TRUE(arquivo.resize(estrago == "cortado" ? tamanho / 2 : 0));
  }
  arquivo.close();

  // The pages kept in memory still show.
  EXPECT_FALSE(paginas.pagina(1).nula());
  try {
    paginas.pagina(paginas.quantidade());
    ADD_FAILURE() << "a damaged page was read";
  } catch (const ErroPaginas& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("danificado"))) << e.what();
  }
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("paginas.pdf"));
  QString erro;
  EXPECT_FALSE(GravaPdf(paginas, 1, paginas.quantidade(), pdf, QStringLiteral("teste"), &erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("danificado"))) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Estragos, ArquivoEstragado, testing::Values("bytes", "cortado", "vazio"));

namespace {

class Lotes : public IDestinoPaginas {
 public:
  void recebe(const PaginaRelatorio&) override { ++paginas; }
  void novoLote() override { marcas.push_back(paginas); }
  int paginas = 0;
  std::vector<int> marcas;
};

}  // namespace

// A report prepared whole tells its destination where each batch after the first begins; the
// preview's batch by batch never does.
TEST(Relatorio, EveryBatchAfterTheFirstIsAnnouncedToTheDestination) {
  RelatorioTeste teste(700);
  teste.anotaDiario = false;
  teste.rel.setLotePaginas(4);
  Lotes tudo;
  teste.rel.preparaTudo(tudo);
  ASSERT_GT(tudo.paginas, 8);
  ASSERT_GE(tudo.marcas.size(), 2u);
  int anterior = 0;
  for (int marca : tudo.marcas) {
    EXPECT_GE(marca - anterior, 4);
    anterior = marca;
  }
  Lotes primeiro;
  teste.rel.prepara(primeiro);
  while (teste.rel.temProximoLote()) teste.rel.preparaProximoLote(primeiro);
  EXPECT_EQ(primeiro.paginas, tudo.paginas);
  EXPECT_TRUE(primeiro.marcas.empty());
}

}  // namespace pagina_relatorio_testes
