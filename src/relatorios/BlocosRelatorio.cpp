/*
 * Shared layout helpers that put text on relatorio::Banda. Amounts are measured and shrunk through
 * their own routines (EhQuantia chooses which). The fitting helpers do not size fonts at once.
 * Each wraps the band's existing antesDeImprimir in a new one that runs the earlier hook first and
 * then refits fonts for the record about to print. Because of that chaining, the order of calls
 * matters: a hook set later runs later and has the last word. The remaining functions lay out
 * fixed pieces: titles on a grey strip, caption and amount columns, the quantities table and the
 * footer note.
 */
#include "relatorios/BlocosRelatorio.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;

namespace BlocosRelatorio {

namespace {

const QColor kCinza(0xE9, 0xE9, 0xE9);
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
// Room between a caption and the amount or "R$" after it.
constexpr qreal kVao = 6;

}  // namespace

qreal LarguraTexto(const QFont& fonte, const QString& texto) {
  return EhQuantia(texto) ? relatorio::LarguraDaQuantia(fonte, texto) : relatorio::LarguraTexto(fonte, texto);
}

// Four units of room beyond the widest expected amount.
qreal LarguraQuantia(const QFont& fonte) { return LarguraTexto(fonte, kQuantiaMaxima) + 4; }

QFont FonteQueCabe(QFont fonte, const QString& texto, qreal largura, qreal minimo) {
  if (EhQuantia(texto)) return relatorio::FonteDaQuantia(std::move(fonte), texto, largura, minimo);
  return relatorio::FonteQueCabe(std::move(fonte), texto, largura, minimo);
}

namespace {

// The fonts are taken when this is called and restored from that copy before each fit, so
// shrinking on one record never compounds on the next. Items added after the call fall beyond the
// copy and are skipped. The hook refers to the band itself and is kept by it.
void Ajusta(Banda& banda, qreal minimo, bool soQuantias) {
  std::vector<QFont> fontes;
  for (const relatorio::ItemBanda& item : banda.itens()) fontes.push_back(item.fonte);
  // Captions and repeated values come back on every record: measured once while they last.
  struct Ajuste {
    QString texto;
    qreal largura = -1;
    QFont fonte;
  };
  // One cache slot per item, in step with fontes. It is shared so that copies of the hook share
  // one cache.
  auto ultimos = std::make_shared<std::vector<Ajuste>>(fontes.size());
  auto antes = std::move(banda.antesDeImprimir);
  banda.antesDeImprimir = [&banda, antes = std::move(antes), fontes = std::move(fontes), ultimos, minimo, soQuantias] {
    // A false from the earlier hook is passed on without any fitting.
    if (antes && !antes()) return false;
    size_t i = 0;
    for (relatorio::ItemBanda& item : banda.itens()) {
      // Counted for every item, skipped ones too, so k stays the item's index into fontes.
      const size_t k = i++;
      // A text the engine fits itself (ItemBanda::encolheAte) is left to it.
      if (k >= fontes.size() || item.tipo != relatorio::ItemBanda::Tipo::Texto || item.quebraLinha || !item.visivel ||
          item.encolheAte > 0)
        continue;
      QString calculado;
      // valor is called once; the reference binds to its result or to the fixed text.
      const QString& texto = item.valor ? (calculado = item.valor()) : item.texto;
      if (texto.isEmpty() || (soQuantias && !EhQuantia(texto))) {
        // An empty text, or a non-amount when only amounts are fitted, goes back to its original
        // font.
        item.fonte = fontes[k];
        continue;
      }
      // kFolga is kept free: a box 100 wide fits its text in 98.
      const qreal largura = item.area.width() - kFolga;
      Ajuste& ultimo = (*ultimos)[k];
      // A slot starts with width -1 and no text, so it is reused only once it holds an answer for
      // this exact width and text.
      const bool mesmo = ultimo.largura == largura && ultimo.texto == texto;
      // Most amounts fit in their own font: that answer needs no font made and kept. What is
      // kept stays the right answer for its text.
      if (!mesmo && EhQuantia(texto) && relatorio::LarguraDaQuantia(fontes[k], texto) <= largura) {
        item.fonte = fontes[k];
        continue;
      }
      if (!mesmo) {
        ultimo.fonte = FonteQueCabe(fontes[k], texto, largura, minimo);
        ultimo.texto = texto;
        ultimo.largura = largura;
      }
      // The kept font is reused both when it was just computed and on a cache hit.
      item.fonte = ultimo.fonte;
    }
    return true;
  };
}

}  // namespace

void AjustaTextos(Banda& banda, qreal minimo) { Ajusta(banda, minimo, false); }

// Amounts use a fixed minimum of 6 before they shrink further toward kMenorQuantia.
void AjustaQuantias(Banda& banda) { Ajusta(banda, 6, true); }

void AjustaArvore(Banda& banda, qreal minimo) {
  // Depth first: each band in the tree gets its own hook with its own cache.
  AjustaTextos(banda, minimo);
  for (const auto& filha : banda.filhas()) AjustaArvore(*filha, minimo);
}

qreal TextoLongo(Banda& banda, const QRectF& area, const QString& texto, const QFont& fonte, Qt::Alignment alinhamento,
                 qreal porUnidade) {
  // The floor for wrapping is capped at kMenorTexto: a 9-point font wraps at 7, while a 6-point
  // one stays 6.
  QFont menor(fonte);
  menor.setPointSizeF(std::min(fonte.pointSizeF(), kMenorTexto));
  // Converted to 1/96 inch, the unit the measuring functions use.
  const qreal largura = area.width() * porUnidade;
  const QFont cabe = FonteQueCabe(fonte, texto, largura);
  const bool numaLinha =
      EhQuantia(texto) ? LarguraTexto(cabe, texto) <= largura : relatorio::CabeNumaLinha(cabe, texto, largura);
  // One line is kept only when the shrunken font is still at least the floor: a 9-point text that
  // fits only at 6.5 is wrapped at 7 instead.
  if (cabe.pointSizeF() >= menor.pointSizeF() && numaLinha) {
    banda.setFonte(cabe);
    banda.texto(area, texto, alinhamento);
    return area.height();
  }
  // Wrapped as the engine wraps a text: inside a word too when one is wider than the box (a
  // company's name may have no blank).
  const relatorio::TextoQuebrado quebrado = relatorio::QuebraTexto(menor, texto, largura);
  // The wrapped height is rounded up, given one more unit and turned back into report units, never
  // below the area: 31.2 at porUnidade 1 gives 33.
  const qreal altura = std::max(area.height(), (std::ceil(quebrado.altura) + 1) / porUnidade);
  banda.setFonte(menor);
  relatorio::ItemBanda& item = banda.texto(QRectF(area.left(), area.top(), area.width(), altura), texto,
                                           (alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  item.quebraLinha = true;
  item.quebraPalavra = quebrado.quebraPalavra;
  return altura;
}

void TextoLongoQueCresce(Banda& banda, relatorio::ItemBanda& item, std::function<QFont()> fonteDoTexto) {
  // Taken now and used at print time when fonteDoTexto is empty.
  const QFont fonte = item.fonte;
  const Qt::Alignment alinhamento = item.alinhamento;
  auto antes = std::move(banda.antesDeImprimir);
  // The item is held by reference, so it must last as long as the band's hook.
  banda.antesDeImprimir = [&item, antes = std::move(antes), fonteDoTexto = std::move(fonteDoTexto), fonte, alinhamento] {
    if (antes && !antes()) return false;
    // On one line its box stays as it is: a box that reached the band's bottom would move the
    // line.
    item.cresce =
        relatorio::CabeNaCaixa(item, fonteDoTexto ? fonteDoTexto() : fonte, kMenorTexto, alinhamento) > 0;
    return true;
  };
}

void Titulo(Banda& banda, qreal largura, const QString& texto) {
  // The strip runs from 2 to 20, the text is inset 4 on each side, and the band is made at least
  // 22 so the strip has 2 below it.
  banda.retangulo(QRectF(0, 2, largura, 18), kCinza, false);
  banda.setFonte(FonteRelatorio(9, true));
  banda.texto(QRectF(4, 2, largura - 8, 18), texto);
  if (banda.altura() < 22) banda.setAltura(22);
}

void TituloCampo(Banda& banda, qreal largura, std::function<QString()> texto) {
  banda.retangulo(QRectF(0, 2, largura, 18), kCinza, false);
  banda.setFonte(FonteRelatorio(9, true));
  banda.campo(QRectF(4, 2, largura - 8, 18), std::move(texto));
  if (banda.altura() < 22) banda.setAltura(22);
}

qreal Coluna(Banda& banda, qreal x, qreal y, qreal largura, const QString& titulo, const std::vector<Par>& pares,
             bool moeda, qreal maisLarga) {
  const QFont negrito = FonteRelatorio(8, true);
  // The title shrinks to the full column width.
  banda.setFonte(FonteQueCabe(negrito, titulo, largura));
  banda.texto(QRectF(x, y, largura, kLinha), titulo);
  const QFont normal = FonteRelatorio(8);
  const qreal wQuantia = LarguraQuantia(normal);
  const QString real = QStringLiteral("R$");
  // Two units more than the width of "R$", or no room at all without moeda.
  const qreal wReal = moeda ? LarguraTexto(normal, real) + 2 : 0;
  // The amounts' box at the column's right edge; the "R$" right before the widest amount of the
  // column, so that all of them stand in one column at the amounts' left edge.
  const qreal xQuantia = x + largura - wQuantia;
  // Measured from the rows only when no width is given. Sub-heading rows have no amount to
  // measure.
  if (maisLarga <= 0)
    for (const Par& par : pares) maisLarga = std::max(maisLarga, LarguraTexto(normal, par.second));
  // An amount wider than the box prints smaller, within it.
  maisLarga = std::min(maisLarga, wQuantia - kFolga);
  // With x 0, width 200 and an amount box 80 wide, the box starts at 120. A widest amount of 50
  // and "R$" 14 wide give xReal 120+80-50-2-2-14 = 132, and captions 120-14-6-6 = 94 wide.
  const qreal xReal = xQuantia + wQuantia - maisLarga - kFolga - 2 - wReal;
  // The captions up to the widest amount the box holds, wherever the "R$" stands.
  const qreal wRotulo = xQuantia - wReal - kVao - (x + 6);
  qreal altura = kLinha;
  for (const Par& par : pares) {
    // An empty amount makes the row a bold sub-heading across the whole column, with no "R$".
    const bool subtitulo = par.second.isEmpty();
    if (subtitulo) {
      banda.setFonte(FonteQueCabe(negrito, par.first, largura));
      banda.texto(QRectF(x, y + altura, largura, kLinha), par.first);
    } else {
      banda.setFonte(FonteQueCabe(normal, par.first, wRotulo));
      banda.texto(QRectF(x + 6, y + altura, wRotulo, kLinha), par.first);
      banda.setFonte(normal);
      if (moeda) banda.texto(QRectF(xReal, y + altura, wReal, kLinha), real);
      banda.setFonte(FonteQueCabe(normal, par.second, wQuantia - kFolga));
      banda.texto(QRectF(xQuantia, y + altura, wQuantia, kLinha), par.second, kDireita);
    }
    // Each row adds kLinha, so three rows return 14 for the title plus 42.
    altura += kLinha;
  }
  return altura;
}

void ColunaCampos(Banda& banda, qreal x, qreal y, qreal largura, size_t n,
                  std::function<const std::vector<Par>&()> pares) {
  banda.setFonte(FonteRelatorio(8));
  for (size_t i = 0; i < n; ++i) {
    const qreal topo = y + kLinha * qreal(i);
    // Caption in the left 70% (indented 6) and amount in the right 30%. The vector is asked for at
    // print time, and a row beyond its size prints empty.
    banda.campo(QRectF(x + 6, topo, largura * 0.7, kLinha), [pares, i] {
      const std::vector<Par>& v = pares();
      return i < v.size() ? v[i].first : QString();
    });
    banda.campo(
        QRectF(x + largura * 0.7, topo, largura * 0.3, kLinha),
        [pares, i] {
          const std::vector<Par>& v = pares();
          return i < v.size() ? v[i].second : QString();
        },
        kDireita);
  }
}

void Colunas(Banda& banda, qreal y, qreal largura, const QStringList& textos, bool negrito) {
  banda.setFonte(FonteRelatorio(8, negrito));
  // Each text is inset 4 on each side within its equal share of the width.
  const qreal cada = largura / qreal(textos.size());
  for (int i = 0; i < textos.size(); ++i)
    banda.texto(QRectF(cada * i + 4, y, cada - 8, kLinha), textos[i], i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : kDireita);
}

void ColunasCampos(Banda& banda, qreal y, qreal largura, int n, std::function<QString(int)> texto) {
  banda.setFonte(FonteRelatorio(8));
  const qreal cada = largura / qreal(n);
  for (int i = 0; i < n; ++i)
    banda.campo(QRectF(cada * i + 4, y, cada - 8, kLinha), [texto, i] { return texto(i); },
                i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : kDireita);
}

void TabelaQuantidades(Banda& banda, qreal largura, const std::vector<Quantidade>& linhas) {
  // With width 500 the quantities box starts at 275 and the beneficiaries box at 390, each 100
  // wide.
  const qreal colQ = largura * 0.55, colB = largura * 0.78, larg = largura * 0.2;
  banda.setFonte(FonteRelatorio(8, true));
  banda.texto(QRectF(colQ, 4, larg, kLinha), QStringLiteral("Quantidades"), kDireita);
  banda.texto(QRectF(colB, 4, larg, kLinha), QStringLiteral("Beneficiários/código"), kDireita);
  // Rows start below the header row and a gap of 2.
  qreal y = 4 + kLinha + 2;
  for (const Quantidade& l : linhas) {
    banda.setFonte(FonteRelatorio(8, l.titulo));
    // Heading rows start at the left edge; the others are indented 12.
    banda.texto(QRectF(l.titulo ? 0 : 12, y, colQ - 12, kLinha), l.rotulo);
    banda.setFonte(FonteRelatorio(8));
    if (!l.quantidades.isEmpty()) banda.texto(QRectF(colQ, y, larg, kLinha), l.quantidades, kDireita);
    // This box reaches 60 further left, with the same right edge, so a longer text still ends
    // aligned.
    if (!l.beneficiarios.isEmpty()) banda.texto(QRectF(colB - 60, y, larg + 60, kLinha), l.beneficiarios, kDireita);
    y += kLinha + 1;
  }
  // The band ends 6 below the last row.
  banda.setAltura(y + 6);
}

void RodapeDecimoTerceiro(Banda& rodape, qreal largura, std::function<bool()> imprime) {
  // The page footer prints no children: the note is the footer's own last line.
  const qreal y = rodape.altura();
  rodape.setFonte(FonteRelatorio(7));
  // Both fields call the one shared function, once each for every page they print on.
  auto mostra = std::make_shared<std::function<bool()>>(std::move(imprime));
  rodape.campo(QRectF(0, y, 14, 12), [mostra] { return (*mostra)() ? QStringLiteral("**") : QString(); });
  rodape.campo(QRectF(14, y, largura - 14, 12), [mostra] {
    return (*mostra)() ? QStringLiteral(" Os valores incluem o Décimo Terceiro Salário") : QString();
  });
  // 12 for the note and 2 below it.
  rodape.setAltura(y + 14);
}

}  // namespace BlocosRelatorio
