#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace textos_que_crescem_testes {

using namespace relatorio;

namespace {

// What a page draws, on the paper (1/96 inch): each text with the room its lines take and the
// size of its font, and each frame.
struct Desenhado {
  QString texto;
  QRectF ocupado;
  qreal pontos = 0;
};

struct Folha {
  std::vector<Desenhado> textos;
  std::vector<QRectF> molduras;
  // The bottom of everything drawn but the footer's own texts (every item starts above it).
  qreal fundo = 0;

  const Desenhado* comeca(const QString& inicio) const {
    for (const Desenhado& t : textos)
      if (t.texto.startsWith(inicio)) return &t;
    return nullptr;
  }
  // The smallest frame around a text's first line.
  QRectF molduraDe(const Desenhado& t) const {
    QRectF achada;
    for (const QRectF& m : molduras)
      if (m.contains(t.ocupado.topLeft() + QPointF(0.5, 0.5)) &&
          (achada.isNull() || m.width() * m.height() < achada.width() * achada.height()))
        achada = m;
    return achada;
  }
};

Folha LeFolha(const PaginaRelatorio& pagina, const QString& rodape) {
  Folha f;
  QPointF origem;
  for (const ItemPagina& item : pagina.itens()) {
    if (item.tipo == ItemPagina::Tipo::Origem) {
      origem = item.area.topLeft();
      continue;
    }
    QRectF onde = item.area.translated(origem).normalized();
    if (item.tipo == ItemPagina::Tipo::Texto) {
      if (item.texto == rodape || item.texto.isEmpty()) continue;
      const QFont fonte = pagina.recursos()->fonte(item.recurso);
      onde = QFontMetricsF(fonte, &DispositivoMedida()).boundingRect(onde, item.bandeiras, item.texto);
      f.textos.push_back({item.texto, onde, fonte.pointSizeF()});
    } else if (item.tipo == ItemPagina::Tipo::Retangulo) {
      f.molduras.push_back(onde);
    }
    f.fundo = std::max(f.fundo, onde.bottom());
  }
  return f;
}

QStringList Linhas(const QString& prefixo, int quantas) {
  QStringList linhas;
  for (int i = 1; i <= quantas; ++i) linhas << QStringLiteral("%1 %2").arg(prefixo).arg(i, 3, 10, QLatin1Char('0'));
  return linhas;
}

// A report on a page of 30 units of header and 20 of footer whose title takes `titulo` of the
// first page, then the detail band of the test, then its child "Depois".
struct Pagina {
  Relatorio rel;
  Banda* quadro = nullptr;
  explicit Pagina(qreal titulo) {
    rel.cabecalhoPagina().setAltura(30);
    rel.cabecalhoPagina().texto({0, 0, 300, 20}, QStringLiteral("Cabeçalho"));
    rel.rodapePagina().setAltura(20);
    rel.rodapePagina().texto({0, 4, 300, 14}, QStringLiteral("Rodapé"));
    rel.titulo().setAltura(titulo);
    quadro = &rel.detalhe();
    quadro->setAltura(80);
    quadro->setFonte(FonteRelatorio(8, true));
    quadro->texto({0, 0, 400, 14}, QStringLiteral("Observações"));
    quadro->setFonte(FonteRelatorio(7));
    quadro->texto({0, 14, 400, 12}, QStringLiteral("(continuação)")).naContinuacao = true;
  }
  // Where the footer starts on the paper.
  qreal rodape() { return rel.areaUtil().bottom() - rel.rodapePagina().altura(); }
  void depois() { quadro->adicionaFilha(20).texto({0, 2, 300, 14}, QStringLiteral("Depois")); }
};

ItemBanda& TextoQueCresce(Banda& banda, const QRectF& area, const QStringList& linhas) {
  banda.setFonte(FonteRelatorio(8));
  ItemBanda& texto = banda.texto(area, linhas.join(u'\n'), Qt::AlignLeft | Qt::AlignTop);
  texto.quebraLinha = texto.cresce = texto.estica = true;
  return texto;
}

}  // namespace

// A band with two growing texts, side by side or one under the other, each in its frame: both are
// cut by the same pieces, over as many pages as the taller needs; nothing reaches the footer, each
// piece's lines stand inside its frame, no text over another, every line once and in order, and
// the band's child follows the last piece.
struct DoisTextos {
  const char* caso;
  int primeiro, segundo;  // lines of each
  bool divide;
  bool empilhados;
  int paginaDoInicio;
};

class TwoGrowingTexts : public testing::TestWithParam<DoisTextos> {};

TEST_P(TwoGrowingTexts, AreCutByTheSamePiecesNeverPastTheFooter) {
  const DoisTextos& c = GetParam();
  Pagina p(700);
  const QStringList primeiro = Linhas(QStringLiteral("um"), c.primeiro);
  const QStringList segundo = Linhas(QStringLiteral("dois"), c.segundo);
  if (c.empilhados) {
    p.quadro->setAltura(90);
    p.quadro->retangulo({0, 16, 400, 70}).estica = true;
    TextoQueCresce(*p.quadro, {4, 20, 392, 30}, primeiro).divide = c.divide;
    TextoQueCresce(*p.quadro, {4, 52, 392, 30}, segundo);
  } else {
    p.quadro->retangulo({0, 16, 198, 60}).estica = true;
    p.quadro->retangulo({202, 16, 198, 60}).estica = true;
    TextoQueCresce(*p.quadro, {4, 20, 190, 52}, primeiro).divide = c.divide;
    TextoQueCresce(*p.quadro, {206, 20, 190, 52}, segundo);
  }
  p.depois();
  PaginasRelatorio paginas;
  p.rel.prepara(paginas);

  QStringList desenhadas[2];
  int inicio = 0, depois = 0;
  for (int n = 1; n <= paginas.quantidade(); ++n) {
    SCOPED_TRACE(n);
    const Folha f = LeFolha(paginas.pagina(n), QStringLiteral("Rodapé"));
    EXPECT_LE(f.fundo, p.rodape() + 0.01);
    std::vector<const Desenhado*> pedacos;
    for (const Desenhado& t : f.textos) {
      const int qual = t.texto.startsWith(QStringLiteral("um ")) ? 0 : t.texto.startsWith(QStringLiteral("dois ")) ? 1 : -1;
      if (qual < 0) continue;
      if (!inicio) inicio = n;
      desenhadas[qual] << t.texto.split(u'\n');
      pedacos.push_back(&t);
      const QRectF moldura = f.molduraDe(t);
      ASSERT_FALSE(moldura.isNull()) << t.texto.left(10).toStdString();
      EXPECT_LE(t.ocupado.bottom(), moldura.bottom() + 0.5);
    }
    for (size_t i = 0; i < pedacos.size(); ++i)
      for (size_t j = i + 1; j < pedacos.size(); ++j)
        EXPECT_FALSE(pedacos[i]->ocupado.intersects(pedacos[j]->ocupado))
            << pedacos[i]->texto.left(10).toStdString() << " / " << pedacos[j]->texto.left(10).toStdString();
    EXPECT_EQ(f.comeca(QStringLiteral("(continuação)")) != nullptr, inicio && n > inicio);
    if (f.comeca(QStringLiteral("Depois"))) {
      ++depois;
      EXPECT_EQ(n, paginas.quantidade());
    }
  }
  EXPECT_EQ(desenhadas[0], primeiro);
  EXPECT_EQ(desenhadas[1], segundo);
  EXPECT_EQ(inicio, c.paginaDoInicio);
  EXPECT_GT(paginas.quantidade(), inicio);
  EXPECT_EQ(depois, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Relatorio, TwoGrowingTexts,
    testing::Values(DoisTextos{"SideBySide", 200, 120, true, false, 1},
                    DoisTextos{"TheSecondTaller", 120, 200, true, false, 1},
                    DoisTextos{"OnANewPage", 200, 120, false, false, 2},
                    DoisTextos{"OneEndsOnTheFirstPage", 200, 5, true, false, 1},
                    DoisTextos{"OneUnderTheOther", 90, 110, true, true, 1}),
    [](const testing::TestParamInfo<DoisTextos>& info) { return std::string(info.param.caso); });

// Texts one under the other in a band cut over pages: cut texts (their own lines), and between them
// a name fitted on its line (or wrapped, or empty). Each stands under what the texts above it
// reached on every piece, side by side with them in part at least; nothing reaches the footer, no
// text over another, every line of a cut text once and in order, and the band's child follows the
// last piece.
struct Empilhado {
  QRectF area;
  int linhas;     // a cut text's lines; 0: the name
};

struct Pilha {
  const char* caso;
  std::vector<Empilhado> textos;  // from the top down
  const char* nome;
};

class TextsUnderOneAnother : public testing::TestWithParam<Pilha> {};

TEST_P(TextsUnderOneAnother, StandUnderWhatTheTextsAboveReachedOnEveryPiece) {
  const Pilha& c = GetParam();
  Pagina p(300);
  p.quadro->setAltura(110);
  std::vector<QString> prefixos;
  std::vector<QStringList> cortados;
  for (size_t i = 0; i < c.textos.size(); ++i) {
    const Empilhado& e = c.textos[i];
    if (e.linhas == 0) {
      p.quadro->setFonte(FonteRelatorio(8));
      ItemBanda& nome = p.quadro->texto(e.area, QString::fromUtf8(c.nome));
      nome.encolheAte = 7;
      nome.estica = true;
      prefixos.push_back(QStringLiteral("NOME"));
      cortados.emplace_back();
      continue;
    }
    const QString prefixo = QStringLiteral("t%1").arg(i);
    prefixos.push_back(prefixo + u' ');
    cortados.push_back(Linhas(prefixo, e.linhas));
    TextoQueCresce(*p.quadro, e.area, cortados.back()).divide = i == 0;
  }
  p.depois();
  PaginasRelatorio paginas;
  p.rel.prepara(paginas);

  std::vector<QStringList> desenhadas(c.textos.size());
  int depois = 0;
  for (int n = 1; n <= paginas.quantidade(); ++n) {
    SCOPED_TRACE(n);
    const Folha f = LeFolha(paginas.pagina(n), QStringLiteral("Rodapé"));
    EXPECT_LE(f.fundo, p.rodape() + 0.01);
    std::vector<const Desenhado*> postos(c.textos.size(), nullptr);
    for (const Desenhado& t : f.textos)
      for (size_t i = 0; i < c.textos.size(); ++i)
        if (t.texto.startsWith(prefixos[i])) {
          postos[i] = &t;
          if (c.textos[i].linhas > 0) desenhadas[i] << t.texto.split(u'\n');
        }
    for (size_t i = 0; i < postos.size(); ++i)
      for (size_t j = i + 1; j < postos.size(); ++j) {
        if (!postos[i] || !postos[j]) continue;
        EXPECT_FALSE(postos[i]->ocupado.intersects(postos[j]->ocupado)) << i << " / " << j;
        const QRectF& acima = c.textos[i].area;
        const QRectF& abaixo = c.textos[j].area;
        if (acima.left() < abaixo.right() && acima.right() > abaixo.left()) {
          EXPECT_GE(postos[j]->ocupado.top(), postos[i]->ocupado.bottom() - 0.5) << i << " / " << j;
        }
      }
    if (f.comeca(QStringLiteral("Depois"))) {
      ++depois;
      EXPECT_EQ(n, paginas.quantidade());
    }
  }
  for (size_t i = 0; i < c.textos.size(); ++i)
    if (c.textos[i].linhas > 0) {
      EXPECT_EQ(desenhadas[i], cortados[i]) << i;
    }
  EXPECT_GT(paginas.quantidade(), 2);
  EXPECT_EQ(depois, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Relatorio, TextsUnderOneAnother,
    testing::Values(
        Pilha{"AFittedNameBetweenCutTextsInColumns",
              {{{4, 20, 190, 30}, 150}, {{4, 52, 392, 12}, 0}, {{206, 66, 190, 30}, 100}},
              "NOME QUE CABE NA LINHA"},
        Pilha{"AFittedNameBetweenStackedCutTexts",
              {{{4, 20, 392, 30}, 90}, {{4, 52, 392, 12}, 0}, {{4, 66, 392, 30}, 110}},
              "NOME QUE CABE NA LINHA"},
        Pilha{"AWrappedNameBetweenCutTextsInColumns",
              {{{4, 20, 190, 30}, 150}, {{4, 52, 392, 12}, 0}, {{206, 66, 190, 30}, 100}},
              "NOME MUITO LONGO QUE NAO CABE NA LINHA NEM MENOR E QUEBRA EM MAIS LINHAS NA CAIXA DO NOME DA PESSOA "
              "E SEGUE MAIS UM POUCO"},
        Pilha{"AnEmptyNameBetweenCutTextsInColumns",
              {{{4, 20, 190, 30}, 150}, {{4, 52, 392, 12}, 0}, {{206, 66, 190, 30}, 100}},
              ""}),
    [](const testing::TestParamInfo<Pilha>& info) { return std::string(info.param.caso); });

// Rows under a heading in a cut text: wherever the page ends, the heading never ends a piece
// without the first row, and a piece that starts among the rows shows the heading again first;
// every other line once, in order.
TEST(Relatorio, AHeadingGoesOnWithItsFirstRowAndRepeatsOverTheRowsOnTheNextPage) {
  const QStringList cabeca = {QStringLiteral("Dependentes:"), QStringLiteral("CPF Nome Valor")};
  const QStringList linhas = Linhas(QStringLiteral("dado"), 50);
  bool repetiu = false, levou = false;
  // The heading at every place of a page, one text line lower each time.
  for (int antes = 0; antes < 70; ++antes) {
    SCOPED_TRACE(antes);
    const QStringList texto = Linhas(QStringLiteral("nota"), antes) + cabeca + linhas + QStringList{QStringLiteral("FIM")};
    Pagina p(600);
    p.quadro->retangulo({0, 16, 400, 60}).estica = true;
    ItemBanda& item = TextoQueCresce(*p.quadro, {4, 20, 392, 52}, texto);
    item.divide = true;
    item.cabecalhos = [antes] {
      return std::vector<ItemBanda::Cabecalho>{{antes, antes + 2, antes + 51}};
    };
    PaginasRelatorio paginas;
    p.rel.prepara(paginas);
    QStringList desenhadas;
    for (int n = 1; n <= paginas.quantidade(); ++n) {
      const Folha f = LeFolha(paginas.pagina(n), QStringLiteral("Rodapé"));
      EXPECT_LE(f.fundo, p.rodape() + 0.01) << n;
      const Desenhado* pedaco = nullptr;
      for (const Desenhado& t : f.textos)
        if (t.texto.startsWith(QStringLiteral("nota")) || t.texto.startsWith(QStringLiteral("dado")) ||
            t.texto.startsWith(cabeca[0]) || t.texto.startsWith(QStringLiteral("FIM")))
          pedaco = &t;
      if (!pedaco) continue;
      QStringList parte = pedaco->texto.split(u'\n');
      // Never a heading at a piece's end while rows follow.
      EXPECT_TRUE(parte.last() != cabeca[0] && parte.last() != cabeca[1]) << n;
      if (parte.first().startsWith(QStringLiteral("dado"))) ADD_FAILURE() << "rows without their heading on page " << n;
      if (!desenhadas.isEmpty() && parte.mid(0, 2) == cabeca && desenhadas.contains(cabeca[0])) {
        repetiu = true;
        parte = parte.mid(2);
      }
      // A piece that left room for the heading and its first row on the page before.
      if (!desenhadas.isEmpty() && parte.mid(0, 2) == cabeca && !desenhadas.contains(cabeca[0])) levou = true;
      desenhadas << parte;
    }
    EXPECT_EQ(desenhadas, texto);
  }
  EXPECT_TRUE(repetiu);
  EXPECT_TRUE(levou);
}

// Smaller first, then taller: a name that does not fit its box prints smaller down to its floor,
// and longer still wraps at the floor's size, its frame stretched around its lines and what stands
// under it moved down; its own font is left as declared. A second line of the name under the
// first moves down with it.
struct Nome {
  const char* caso;
  int palavras;            // "PALAVRA" repeated, blank between
  int palavrasDaSegunda;   // a second line of the name under the first; 0: none
  bool menor, quebra;      // the first line smaller than 8 points; wrapped
};

class ShrinkThenGrow : public testing::TestWithParam<Nome> {};

TEST_P(ShrinkThenGrow, FitsTheNameAndMovesWhatIsUnderIt) {
  const Nome& c = GetParam();
  const auto nome = [](int palavras) { return QStringLiteral("PALAVRA ").repeated(palavras).trimmed(); };
  Relatorio rel;
  Banda& banda = rel.detalhe();
  banda.setAltura(60);
  ItemBanda& moldura = banda.retangulo({0, 0, 300, 50});
  moldura.estica = true;
  banda.setFonte(FonteRelatorio(8));
  ItemBanda& primeira = banda.texto({4, 4, 240, 12}, nome(c.palavras));
  primeira.encolheAte = 7;
  primeira.estica = true;
  ItemBanda& segunda = banda.texto({4, 16, 240, 12}, nome(c.palavrasDaSegunda));
  segunda.encolheAte = 7;
  segunda.estica = true;
  banda.setFonte(FonteRelatorio(7));
  banda.texto({4, 34, 240, 12}, QStringLiteral("Embaixo")).desce = true;
  banda.adicionaFilha(20).texto({0, 2, 300, 14}, QStringLiteral("Depois"));
  PaginasRelatorio paginas;
  ASSERT_EQ(rel.prepara(paginas), 1);
  const Folha f = LeFolha(paginas.pagina(1), QString());
  const Desenhado* um = f.comeca(QStringLiteral("PALAVRA"));
  ASSERT_TRUE(um);
  EXPECT_EQ(um->pontos < 8, c.menor);
  EXPECT_GE(um->pontos, 7);
  EXPECT_EQ(um->ocupado.height() > QFontMetricsF(FonteRelatorio(8), &DispositivoMedida()).height() + 1, c.quebra);
  EXPECT_DOUBLE_EQ(primeira.fonte.pointSizeF(), 8);
  const QRectF quadro = f.molduraDe(*um);
  ASSERT_FALSE(quadro.isNull());
  const Desenhado* embaixo = f.comeca(QStringLiteral("Embaixo"));
  const Desenhado* depois = f.comeca(QStringLiteral("Depois"));
  ASSERT_TRUE(embaixo && depois);
  qreal fundo = um->ocupado.bottom();
  for (const Desenhado& t : f.textos) {
    if (&t == um || !t.texto.startsWith(QStringLiteral("PALAVRA"))) continue;
    // The second line under every line of the first.
    EXPECT_GE(t.ocupado.top(), um->ocupado.bottom() - 0.5);
    EXPECT_GE(t.pontos, 7);
    fundo = t.ocupado.bottom();
  }
  EXPECT_GE(embaixo->ocupado.top(), fundo);
  EXPECT_LE(embaixo->ocupado.bottom(), quadro.bottom() + 0.5);
  EXPECT_GE(depois->ocupado.top(), quadro.bottom());
  // A name on one line leaves the band as laid out.
  if (!c.quebra && c.palavrasDaSegunda == 0) {
    EXPECT_DOUBLE_EQ(quadro.height(), 50);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Relatorio, ShrinkThenGrow,
    testing::Values(Nome{"FitsItsBox", 3, 0, false, false}, Nome{"Smaller", 5, 0, true, false},
                    Nome{"Wrapped", 12, 0, true, true}, Nome{"SecondLineUnderAWrappedFirst", 12, 3, true, true},
                    Nome{"BothLinesWrapped", 12, 12, true, true}),
    [](const testing::TestParamInfo<Nome>& info) { return std::string(info.param.caso); });

}  // namespace textos_que_crescem_testes
