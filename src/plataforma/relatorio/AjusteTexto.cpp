#include "plataforma/relatorio/AjusteTexto.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>

#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"

namespace relatorio {

namespace {

constexpr qreal kSemLimite = std::numeric_limits<int>::max() / 4.0;
constexpr int kTopoEsquerda = int(Qt::AlignLeft | Qt::AlignTop);

// Surely fits: even in the widest character of the font, one each.
bool CabeFolgado(const QFontMetricsF& metricas, const QString& texto, qreal largura) {
  return qreal(texto.size()) * metricas.maxWidth() + 1 <= largura;
}

}  // namespace

qreal LarguraTexto(const QFont& fonte, const QString& texto) {
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  return metricas.boundingRect(QRectF(0, 0, kSemLimite, kSemLimite), kTopoEsquerda, texto).width();
}

QFont FonteQueCabe(QFont fonte, const QString& texto, qreal largura, qreal minimo) {
  while (fonte.pointSizeF() > minimo && LarguraTexto(fonte, texto) > largura)
    fonte.setPointSizeF(std::max(minimo, fonte.pointSizeF() - 0.5));
  return fonte;
}

TextoQuebrado QuebraTexto(const QFont& fonte, const QString& texto, qreal largura) {
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  const QRectF palavras =
      metricas.boundingRect(QRectF(0, 0, largura, kSemLimite), kTopoEsquerda | Qt::TextWordWrap, texto);
  if (palavras.width() <= largura) return {palavras.height(), false};
  // A word longer than a line runs out of the box unless it breaks too.
  const QRectF letras =
      metricas.boundingRect(QRectF(0, 0, largura, kSemLimite), kTopoEsquerda | Qt::TextWrapAnywhere, texto);
  return {letras.height(), true};
}

qreal CabeNaCaixa(ItemBanda& item, const QFont& fonte, qreal minimo, Qt::Alignment alinhamento) {
  item.fonte = fonte;
  item.alinhamento = alinhamento;
  item.quebraLinha = false;
  item.quebraPalavra = false;
  const QString texto = item.valor ? item.valor() : item.texto;
  const qreal largura = item.area.width();
  if (texto.isEmpty() || CabeFolgado(QFontMetricsF(fonte, &DispositivoMedida()), texto, largura)) return 0;
  item.fonte = FonteQueCabe(fonte, texto, largura, std::min(minimo, fonte.pointSizeF()));
  if (LarguraTexto(item.fonte, texto) <= largura) return 0;
  const TextoQuebrado quebrado = QuebraTexto(item.fonte, texto, largura);
  item.alinhamento = (alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
  item.quebraLinha = true;
  item.quebraPalavra = quebrado.quebraPalavra;
  return quebrado.altura;
}

}  // namespace relatorio
