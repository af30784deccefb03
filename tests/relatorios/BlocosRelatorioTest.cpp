#include <gtest/gtest.h>

#include <QFont>

#include <vector>

#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "relatorios/BlocosRelatorio.h"

namespace {

// A fitted caption follows its text and its box from record to record, whatever came before.
TEST(BlocosRelatorio, FittedTextFollowsEachRecord) {
  relatorio::Banda banda(relatorio::Banda::Tipo::Detalhe, 20);
  banda.setFonte(relatorio::FonteRelatorio(10));
  const QString longo = QStringLiteral("NOME EMPRESARIAL MUITO LONGO DE UMA EMPRESA QUALQUER");
  const QString curto = QStringLiteral("CURTO");
  QString atual;
  relatorio::ItemBanda& item = banda.campo(QRectF(0, 0, 150, 14), [&atual] { return atual; });
  BlocosRelatorio::AjustaTextos(banda, 3);
  const auto ajusta = [&](const QString& texto, qreal largura) {
    atual = texto;
    item.area.setWidth(largura);
    EXPECT_TRUE(banda.antesDeImprimir());
    return item.fonte.pointSizeF();
  };
  const qreal primeiro = ajusta(longo, 150);
  EXPECT_LT(primeiro, 10);
  EXPECT_EQ(ajusta(curto, 150), 10);
  EXPECT_EQ(ajusta(longo, 150), primeiro);
  EXPECT_EQ(ajusta(longo, 150), primeiro);
  // The same text in a wider box needs less shrinking.
  EXPECT_GT(ajusta(longo, 260), primeiro);
  EXPECT_EQ(ajusta(longo, 150), primeiro);
  EXPECT_EQ(ajusta(QString(), 150), 10);
}

}  // namespace
