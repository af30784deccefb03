#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace ajuste_texto_testes {

using namespace relatorio;

namespace {

const Qt::Alignment kCentro = Qt::AlignLeft | Qt::AlignVCenter;

struct Caso {
  const char* nome;
  QString texto;
  // The box's width, as a share of the text's width in 8 points.
  qreal fator;
  qreal pontos;
  bool quebra;
  bool quebraPalavra;
};

// One item prints one row after another: what a row fitted must not stay for the next.
TEST(FittedText, EachRowFitsItsOwnText) {
  const QFont oito = FonteRelatorio(8);
  const QString palavras = QStringLiteral("Dedução indevida para código/beneficiário: 3208 529.982.247-25 BELTRANO");
  const QString digitos = QStringLiteral("1234567890").repeated(8);
  const Caso casos[] = {
      {"just_as_wide", palavras, 1.0, 8, false, false},
      {"a_little_wider", palavras, 0.97, 7.5, false, false},
      {"words_wrap", palavras, 0.4, 7, true, false},
      {"unbroken_run", digitos, 0.4, 7, true, true},
      {"short_again", QStringLiteral("Curto"), 1.0, 8, false, false},
  };
  ItemBanda item;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    item.texto = c.texto;
    item.area = QRectF(0, 0, LarguraTexto(oito, c.texto) * c.fator, 17);
    const qreal altura = CabeNaCaixa(item, oito, 7, kCentro);
    EXPECT_EQ(item.fonte.pointSizeF(), c.pontos);
    EXPECT_EQ(item.quebraLinha, c.quebra);
    EXPECT_EQ(item.quebraPalavra, c.quebraPalavra);
    EXPECT_EQ(item.alinhamento, c.quebra ? Qt::AlignLeft | Qt::AlignTop : kCentro);
    const int bandeiras = int(item.alinhamento) |
                          (!c.quebra ? 0 : c.quebraPalavra ? int(Qt::TextWrapAnywhere) : int(Qt::TextWordWrap));
    const QRectF ocupado =
        QFontMetricsF(item.fonte, &DispositivoMedida()).boundingRect(item.area, bandeiras, c.texto);
    EXPECT_LE(ocupado.width(), item.area.width());
    if (c.quebra)
      EXPECT_EQ(altura, ocupado.height());
    else
      EXPECT_EQ(altura, 0);
  }
}

}  // namespace

}  // namespace ajuste_texto_testes
