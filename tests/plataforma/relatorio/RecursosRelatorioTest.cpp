#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "suporte/ConferenciaImpressao.h"

#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace recursos_relatorio_testes {

using namespace relatorio;

namespace {

struct Texto {
  QFont fonte;
  QString texto;
};

// Fonts in points whose size in 1/96 inch is not whole (7, 5.5 and 10 points) or is (9), one in
// pixels of the page, and texts that wrap if a device draws them any wider than the page measured.
std::vector<Texto> Textos() {
  QFont courier(QStringLiteral("Courier New"));
  courier.setPixelSize(11);
  return {
      {courier, QStringLiteral("ONZE LETRAS")},
      {FonteRelatorio(7), QStringLiteral("3. Pensão e proventos de aposentadoria ou reforma por moléstia grave; proventos "
                                         "de aposentadoria ou reforma por acidente em serviço")},
      {FonteRelatorio(5.5), QStringLiteral("BENEFICIARIO PESSOA FISICA DA SILVA PEREIRA DOS SANTOS OLIVEIRA DA SILVA "
                                           "PEREIRA DOS SANTOS OLIVEIRA")},
      {FonteRelatorio(10, true), QStringLiteral("Declaração do imposto retido na fonte - ação")},
      {FonteRelatorio(9), QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior:")},
  };
}

class FontsOnADevice : public testing::TestWithParam<int> {};

// Each text in a box just as wide and tall as the page measures it: on a device of any
// resolution it keeps its size in points (a size in pixels being of 1/96 inch) and its one line.
TEST_P(FontsOnADevice, LandAtTheSizeThePageMeasuredThem) {
  auto recursos = std::make_shared<RecursosRelatorio>();
  PaginaRelatorio pagina(recursos, QSizeF(816, 1056));
  qreal y = 10;
  for (const Texto& t : Textos()) {
    const QFontMetricsF medida(t.fonte, &DispositivoMedida());
    const QRectF caixa(10, y, medida.horizontalAdvance(t.texto) + 0.25, medida.height() + 0.25);
    pagina.adicionaTexto(caixa, t.texto, recursos->indiceFonte(t.fonte),
                         int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap), 0xff000000);
    y += 30;
  }
  const QStringList faltas = ConferenciaImpressao::NoDispositivo(pagina, GetParam());
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FontsOnADevice, testing::Values(96, 150, 300, 360, 600, 720, 1200, 2400),
                         [](const testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "dpi"; });

}  // namespace

}  // namespace recursos_relatorio_testes
