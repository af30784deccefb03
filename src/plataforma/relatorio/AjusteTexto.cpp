#include "plataforma/relatorio/AjusteTexto.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <bitset>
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
struct Tabela {
  QFont fonte;
  std::array<qreal, 256> avancos;
  // The printable characters the font itself draws: a line of them is as tall as any other.
  std::bitset<256> proprios;
  // The height of one line, by the text flags it was measured with.
  std::vector<std::pair<int, qreal>> alturas;
  // Texts measured, while they last: a report's captions and titles are a few hundred; a report
  // of endless different names starts over.
  QHash<QString, qreal> larguras;
};

constexpr qsizetype kLargurasGuardadas = 4096;
// Fonts kept: the reports' few, each in the half-point sizes a text shrinks through.
constexpr size_t kTabelasGuardadas = 16;

Tabela& TabelaDe(const QFont& fonte) {
  thread_local std::vector<Tabela> tabelas;
  // Asked for the same font many times in a row: the one found last is looked at first.
  thread_local size_t ultima = 0;
  if (ultima < tabelas.size() && tabelas[ultima].fonte == fonte) return tabelas[ultima];
  auto tabela = std::find_if(tabelas.begin(), tabelas.end(), [&](const Tabela& t) { return t.fonte == fonte; });
  if (tabela != tabelas.end()) {
    ultima = size_t(tabela - tabelas.begin());
    return *tabela;
  }
  if (tabelas.size() >= kTabelasGuardadas) tabelas.clear();
  ultima = tabelas.size();
  Tabela nova{fonte, {}, {}, {}, {}};
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  // The font Latin text is drawn in, without the ones that stand in for a character it lacks.
  const QRawFont propria = QRawFont::fromFont(fonte, QFontDatabase::Latin);
  for (size_t c = 0; c < nova.avancos.size(); ++c) {
    const QChar letra{char16_t(c)};
    nova.avancos[c] = metricas.horizontalAdvance(letra);
    nova.proprios[c] = ((c >= 0x20 && c < 0x7F) || c >= 0xA0) && c != 0xAD && propria.supportsCharacter(letra);
  }
  tabelas.push_back(std::move(nova));
  return tabelas.back();
}

std::optional<qreal> SomaAvancos(const QFont& fonte, const QString& texto) {
  const Tabela& tabela = TabelaDe(fonte);
  qreal soma = 0;
  for (const QChar c : texto) {
    if (c.unicode() >= tabela.avancos.size()) return std::nullopt;
    soma += tabela.avancos[c.unicode()];
  }
  return soma;
}

}  // namespace

qreal LarguraTexto(const QFont& fonte, const QString& texto) {
  QHash<QString, qreal>& larguras = TabelaDe(fonte).larguras;
  if (const auto achada = larguras.constFind(texto); achada != larguras.cend()) return *achada;
  if (larguras.size() >= kLargurasGuardadas) larguras.clear();
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  const qreal largura = metricas.boundingRect(QRectF(0, 0, kSemLimite, kSemLimite), kTopoEsquerda, texto).width();
  larguras.insert(texto, largura);
  return largura;
}

bool CabeNumaLinha(const QFont& fonte, const QString& texto, qreal largura) {
  if (const auto soma = SomaAvancos(fonte, texto); soma && *soma + kFolgaAvancos <= largura) return true;
  return LarguraTexto(fonte, texto) <= largura;
}

QFont FonteQueCabe(QFont fonte, const QString& texto, qreal largura, qreal minimo) {
  while (fonte.pointSizeF() > minimo && !CabeNumaLinha(fonte, texto, largura))
    fonte.setPointSizeF(std::max(minimo, fonte.pointSizeF() - 0.5));
  return fonte;
}

bool NumaLinha(const QFont& fonte, const QString& texto, qreal largura) {
  if (texto.isEmpty()) return false;
  const Tabela& tabela = TabelaDe(fonte);
  qreal soma = kFolgaAvancos;
  for (const QChar c : texto) {
    if (c.unicode() >= tabela.avancos.size() || !tabela.proprios[c.unicode()]) return false;
    soma += tabela.avancos[c.unicode()];
  }
  return soma <= largura;
}

qreal AlturaDeUmaLinha(const QFont& fonte, int bandeiras) {
  Tabela& tabela = TabelaDe(fonte);
  for (const auto& [medidas, altura] : tabela.alturas)
    if (medidas == bandeiras) return altura;
  const qreal altura = QFontMetricsF(fonte, &DispositivoMedida())
                           .boundingRect(QRectF(0, 0, kSemLimite, kSemLimite), bandeiras, QStringLiteral("X"))
                           .height();
  tabela.alturas.emplace_back(bandeiras, altura);
  return altura;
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
  if (texto.isEmpty() || CabeNumaLinha(fonte, texto, largura)) return 0;
  item.fonte = FonteQueCabe(fonte, texto, largura, std::min(minimo, fonte.pointSizeF()));
  if (CabeNumaLinha(item.fonte, texto, largura)) return 0;
  const TextoQuebrado quebrado = QuebraTexto(item.fonte, texto, largura);
  item.alinhamento = (alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
  item.quebraLinha = true;
  item.quebraPalavra = quebrado.quebraPalavra;
  return quebrado.altura;
}

}  // namespace relatorio
