#include "plataforma/relatorio/AjusteTexto.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"

namespace relatorio {

namespace {

constexpr qreal kSemLimite = std::numeric_limits<int>::max() / 4.0;
constexpr int kTopoEsquerda = int(Qt::AlignLeft | Qt::AlignTop);

// Laid out, a line of the common characters is never wider than their advances added by more
// than a rounding (kerning only brings some pairs closer).
constexpr qreal kFolgaAvancos = 2;

// The advances of the characters up to U+00FF in one font, kept for the few fonts a report uses:
// a text that surely fits its box is not laid out to be measured.
std::optional<qreal> SomaAvancos(const QFont& fonte, const QString& texto) {
  struct Tabela {
    QFont fonte;
    std::array<qreal, 256> avancos;
  };
  thread_local std::vector<Tabela> tabelas;
  auto tabela = std::find_if(tabelas.begin(), tabelas.end(), [&](const Tabela& t) { return t.fonte == fonte; });
  if (tabela == tabelas.end()) {
    if (tabelas.size() >= 16) tabelas.clear();
    Tabela nova{fonte, {}};
    const QFontMetricsF metricas(fonte, &DispositivoMedida());
    for (size_t c = 0; c < nova.avancos.size(); ++c) nova.avancos[c] = metricas.horizontalAdvance(QChar(char16_t(c)));
    tabelas.push_back(std::move(nova));
    tabela = tabelas.end() - 1;
  }
  qreal soma = 0;
  for (const QChar c : texto) {
    if (c.unicode() >= tabela->avancos.size()) return std::nullopt;
    soma += tabela->avancos[c.unicode()];
  }
  return soma;
}

bool Cabe(const QFont& fonte, const QString& texto, qreal largura) {
  if (const auto soma = SomaAvancos(fonte, texto); soma && *soma + kFolgaAvancos <= largura) return true;
  return LarguraTexto(fonte, texto) <= largura;
}

}  // namespace

qreal LarguraTexto(const QFont& fonte, const QString& texto) {
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  return metricas.boundingRect(QRectF(0, 0, kSemLimite, kSemLimite), kTopoEsquerda, texto).width();
}

QFont FonteQueCabe(QFont fonte, const QString& texto, qreal largura, qreal minimo) {
  while (fonte.pointSizeF() > minimo && !Cabe(fonte, texto, largura))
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
  if (texto.isEmpty() || Cabe(fonte, texto, largura)) return 0;
  item.fonte = FonteQueCabe(fonte, texto, largura, std::min(minimo, fonte.pointSizeF()));
  if (Cabe(item.fonte, texto, largura)) return 0;
  const TextoQuebrado quebrado = QuebraTexto(item.fonte, texto, largura);
  item.alinhamento = (alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
  item.quebraLinha = true;
  item.quebraPalavra = quebrado.quebraPalavra;
  return quebrado.altura;
}

}  // namespace relatorio
