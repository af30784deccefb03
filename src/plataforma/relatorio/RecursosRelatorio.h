#pragma once

#include <QFont>
#include <QImage>

#include <vector>

class QPaintDevice;

namespace relatorio {

// The fonts and images of one report, which its pages name by index: a page keeps a number, not
// a whole font or picture. The tables only grow, so an index stays good for every page made.
class RecursosRelatorio {
 public:
  RecursosRelatorio() = default;
  RecursosRelatorio(const RecursosRelatorio&) = delete;
  RecursosRelatorio& operator=(const RecursosRelatorio&) = delete;

  // The index of the font (or image), added on first use.
  int indiceFonte(const QFont& fonte);
  int indiceImagem(const QImage& imagem);

  int quantidadeFontes() const { return int(m_fontes.size()); }
  int quantidadeImagens() const { return int(m_imagens.size()); }
  const QFont& fonte(int indice) const { return m_fontes[size_t(indice)].fonte; }
  const QImage& imagem(int indice) const { return m_imagens[size_t(indice)]; }

  // A font made ready for one device, and the drop of its baseline (in 1/96 inch) that places its
  // texts where they have always stood.
  struct FonteResolvida {
    QFont fonte;
    qreal descida = 0;
  };
  // The report's fonts for the painter's device. On a device of the pages' resolution (1/96
  // inch) they are the report's own; on any other they are in pixels of the pages, the size the
  // texts were measured at, for a painter that draws texts in that unit and scales them to the
  // device (DesenhaPagina).
  const std::vector<FonteResolvida>& resolvidas(const QPaintDevice& dispositivo) const;
  // The device has the pages' resolution: 96 dots per inch.
  static bool ResolucaoDaPagina(const QPaintDevice& dispositivo);

 private:
  struct Fonte {
    QFont fonte;
    qreal descida = 0;
  };

  std::vector<Fonte> m_fontes;
  std::vector<QImage> m_imagens;
  std::vector<qint64> m_chavesImagens;
  int m_ultimaFonte = -1;
  mutable bool m_resolvidasNaPagina = false;
  mutable std::vector<FonteResolvida> m_resolvidas;
};

}  // namespace relatorio
