#include "relatorios/BlocosRelatorio.h"

#include <QColor>

#include <memory>

#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;

namespace BlocosRelatorio {

namespace {

const QColor kCinza(0xE9, 0xE9, 0xE9);
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

void Titulo(Banda& banda, qreal largura, const QString& texto) {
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

qreal Coluna(Banda& banda, qreal x, qreal y, qreal largura, const QString& titulo, const std::vector<Par>& pares) {
  banda.setFonte(FonteRelatorio(8, true));
  banda.texto(QRectF(x, y, largura, kLinha), titulo);
  qreal altura = kLinha;
  for (const Par& par : pares) {
    const bool subtitulo = par.second.isEmpty();
    banda.setFonte(FonteRelatorio(8, subtitulo));
    banda.texto(QRectF(x + (subtitulo ? 0 : 6), y + altura, largura * 0.72 - 6, kLinha), par.first);
    banda.setFonte(FonteRelatorio(8));
    if (!subtitulo) banda.texto(QRectF(x + largura * 0.72, y + altura, largura * 0.28, kLinha), par.second, kDireita);
    altura += kLinha;
  }
  return altura;
}

void ColunaCampos(Banda& banda, qreal x, qreal y, qreal largura, size_t n,
                  std::function<const std::vector<Par>&()> pares) {
  banda.setFonte(FonteRelatorio(8));
  for (size_t i = 0; i < n; ++i) {
    const qreal topo = y + kLinha * qreal(i);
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
  const qreal colQ = largura * 0.55, colB = largura * 0.78, larg = largura * 0.2;
  banda.setFonte(FonteRelatorio(8, true));
  banda.texto(QRectF(colQ, 4, larg, kLinha), QStringLiteral("Quantidades"), kDireita);
  banda.texto(QRectF(colB, 4, larg, kLinha), QStringLiteral("Beneficiários/código"), kDireita);
  qreal y = 4 + kLinha + 2;
  for (const Quantidade& l : linhas) {
    banda.setFonte(FonteRelatorio(8, l.titulo));
    banda.texto(QRectF(l.titulo ? 0 : 12, y, colQ - 12, kLinha), l.rotulo);
    banda.setFonte(FonteRelatorio(8));
    if (!l.quantidades.isEmpty()) banda.texto(QRectF(colQ, y, larg, kLinha), l.quantidades, kDireita);
    if (!l.beneficiarios.isEmpty()) banda.texto(QRectF(colB - 60, y, larg + 60, kLinha), l.beneficiarios, kDireita);
    y += kLinha + 1;
  }
  banda.setAltura(y + 6);
}

void RodapeDecimoTerceiro(Banda& rodape, qreal largura, std::function<bool()> imprime) {
  // The page footer prints no children: the note is the footer's own last line.
  const qreal y = rodape.altura();
  rodape.setFonte(FonteRelatorio(7));
  auto mostra = std::make_shared<std::function<bool()>>(std::move(imprime));
  rodape.campo(QRectF(0, y, 14, 12), [mostra] { return (*mostra)() ? QStringLiteral("**") : QString(); });
  rodape.campo(QRectF(14, y, largura - 14, 12), [mostra] {
    return (*mostra)() ? QStringLiteral(" Os valores incluem o Décimo Terceiro Salário") : QString();
  });
  rodape.setAltura(y + 14);
}

}  // namespace BlocosRelatorio
