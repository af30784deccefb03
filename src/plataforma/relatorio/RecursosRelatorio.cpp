#include "plataforma/relatorio/RecursosRelatorio.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>

#include "plataforma/relatorio/FonteRelatorio.h"

namespace relatorio {

namespace {

// The font at the size it has on the pages, in pixels of 1/96 inch: there a size in points is
// whole pixels (7 points are 9 of them, not 9.33), as the texts were measured, and a size in
// pixels is of that unit, not of a printer's dots.
QFont EmPixelsDaPagina(const QFont& fonte) {
  const int pixels = fonte.pixelSize() > 0 ? fonte.pixelSize() : QFontInfo(QFont(fonte, &DispositivoMedida())).pixelSize();
  QFont resolvida(fonte);
  resolvida.setPixelSize(std::max(1, pixels));
  return resolvida;
}

}  // namespace

bool RecursosRelatorio::ResolucaoDaPagina(const QPaintDevice& dispositivo) {
  return dispositivo.logicalDpiX() == 96 && dispositivo.logicalDpiY() == 96;
}

int RecursosRelatorio::indiceFonte(const QFont& fonte) {
  // Texts come in runs of one font: the last one found is tried first.
  if (m_ultimaFonte >= 0 && m_fontes[size_t(m_ultimaFonte)].fonte == fonte) return m_ultimaFonte;
  // Most fonts are copies of the one kept (reports share their fonts): found without comparing
  // every font's description.
  for (size_t i = 0; i < m_fontes.size(); ++i)
    if (m_fontes[i].fonte.isCopyOf(fonte)) return m_ultimaFonte = int(i);
  for (size_t i = 0; i < m_fontes.size(); ++i)
    if (m_fontes[i].fonte == fonte) return m_ultimaFonte = int(i);
  // A text's baseline sits lower than its box gives by the fraction of the font's ascent beyond
  // whole pixels: where the reports have always printed it.
  const QPaintDevice* medida = &DispositivoMedida();
  const qreal descida = QFontMetricsF(fonte, medida).ascent() - QFontMetrics(fonte, medida).ascent();
  m_fontes.push_back({fonte, descida});
  return m_ultimaFonte = int(m_fontes.size() - 1);
}

int RecursosRelatorio::indiceImagem(const QImage& imagem) {
  const qint64 chave = imagem.cacheKey();
  for (size_t i = 0; i < m_chavesImagens.size(); ++i)
    if (m_chavesImagens[i] == chave) return int(i);
  m_imagens.push_back(imagem);
  m_chavesImagens.push_back(chave);
  return int(m_imagens.size() - 1);
}

const std::vector<RecursosRelatorio::FonteResolvida>& RecursosRelatorio::resolvidas(
    const QPaintDevice& dispositivo) const {
  const bool naPagina = ResolucaoDaPagina(dispositivo);
  if (naPagina != m_resolvidasNaPagina) {
    m_resolvidas.clear();
    m_resolvidasNaPagina = naPagina;
  }
  // A report being prepared may have met new fonts since the last page was drawn.
  for (size_t i = m_resolvidas.size(); i < m_fontes.size(); ++i) {
    const QFont& fonte = m_fontes[i].fonte;
    m_resolvidas.push_back({naPagina ? QFont(fonte, &dispositivo) : EmPixelsDaPagina(fonte), m_fontes[i].descida});
  }
  return m_resolvidas;
}

}  // namespace relatorio
