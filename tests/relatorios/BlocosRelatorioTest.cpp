#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include <vector>

#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "relatorios/BlocosRelatorio.h"

// Its own scope: the test programs are built several files to a unit.
namespace blocos_relatorio_testes {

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

// What the watch of the pages measures a text to take.
qreal Medida(const QFont& fonte, const QString& texto) {
  return QFontMetricsF(fonte, &relatorio::DispositivoMedida())
      .boundingRect(QRectF(0, 0, 1e6, 1e6), int(Qt::AlignLeft | Qt::AlignTop), texto)
      .width();
}

const QStringList kQuantias = {
    QStringLiteral("0,00"),
    QStringLiteral("7"),
    QStringLiteral("1.299.999.999.999,87"),
    QStringLiteral("111.111.111.111,11"),
    QStringLiteral("-922.337.203.685.477,58"),
    QStringLiteral("120,0"),
    QStringLiteral("-0,01"),
    QStringLiteral("10.000.000.000,00"),
};

std::vector<QFont> Fontes() {
  std::vector<QFont> fontes;
  for (qreal pontos = 3; pontos <= 14; pontos += 0.5)
    for (bool negrito : {false, true}) fontes.push_back(relatorio::FonteRelatorio(pontos, negrito));
  // The statements name the family as the platform resolves it.
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(7);
  fontes.push_back(arial);
  return fontes;
}

// An amount's width is summed from its characters' widths (kerned pairs, the last one's own box):
// it must be what the page's watch measures, or an amount said to fit would overflow its box.
TEST(BlocosRelatorio, AnAmountsWidthIsTheLayoutsMeasure) {
  for (const QFont& fonte : Fontes())
    for (const QString& quantia : kQuantias) {
      SCOPED_TRACE(fonte.toString().toStdString() + " " + quantia.toStdString());
      EXPECT_NEAR(BlocosRelatorio::LarguraTexto(fonte, quantia), Medida(fonte, quantia), 0.01);
    }
  EXPECT_EQ(BlocosRelatorio::LarguraTexto(relatorio::FonteRelatorio(8), QString()), 0);
}

// The size an amount gets is the one a search measuring the whole text would find: the largest
// of 8, 7.5, ... down to `minimo` that fits, and, for an amount only, on down below `minimo`
// rather than overflow its box.
TEST(BlocosRelatorio, AnAmountGetsTheLargestSizeThatFitsItsBox) {
  const auto procura = [](QFont fonte, const QString& texto, qreal largura, qreal minimo) {
    const qreal piso = BlocosRelatorio::EhQuantia(texto) ? std::min(minimo, BlocosRelatorio::kMenorQuantia) : minimo;
    while (fonte.pointSizeF() > piso && Medida(fonte, texto) > largura)
      fonte.setPointSizeF(std::max(fonte.pointSizeF() > minimo ? minimo : piso, fonte.pointSizeF() - 0.5));
    return fonte.pointSizeF();
  };
  const qreal caixa = BlocosRelatorio::LarguraQuantia(relatorio::FonteRelatorio(8)) - BlocosRelatorio::kFolga;
  for (const qreal largura : {caixa, 160.0, 97.0, 75.0, 60.0, 40.0, 10.0, 0.0})
    for (const qreal minimo : {6.0, 5.0, 4.5})
      for (const QString& texto : kQuantias + QStringList{QStringLiteral("Rendimentos tributáveis")})
        for (bool negrito : {false, true}) {
          const QFont fonte = relatorio::FonteRelatorio(8, negrito);
          SCOPED_TRACE(QStringLiteral("%1 em %2, mínimo %3").arg(texto).arg(largura).arg(minimo).toStdString());
          const QFont cabe = BlocosRelatorio::FonteQueCabe(fonte, texto, largura, minimo);
          EXPECT_EQ(cabe.pointSizeF(), procura(fonte, texto, largura, minimo));
          EXPECT_EQ(cabe.bold(), negrito);
          if (BlocosRelatorio::EhQuantia(texto) && cabe.pointSizeF() > BlocosRelatorio::kMenorQuantia) {
            EXPECT_LE(Medida(cabe, texto), largura);
          }
        }
  // The widest amount the program holds fits a box sized for the usual widest total.
  const QString maior = QStringLiteral("-922.337.203.685.477,58");
  EXPECT_LE(Medida(BlocosRelatorio::FonteQueCabe(relatorio::FonteRelatorio(8), maior, caixa), maior), caixa);
}

// Captions, titles and names are measured once per font, and one that surely fits by its letters'
// widths is not laid out at all: the size each gets in a box just as wide as the text, a little
// narrower or wider, is still the one a search measuring the whole text finds, and so is the
// answer of TextoLongo (one line, or wrapped).
TEST(BlocosRelatorio, ATextGetsTheSizeItsWholeMeasureGives) {
  const auto procura = [](QFont fonte, const QString& texto, qreal largura, qreal minimo) {
    while (fonte.pointSizeF() > minimo && Medida(fonte, texto) > largura)
      fonte.setPointSizeF(std::max(minimo, fonte.pointSizeF() - 0.5));
    return fonte.pointSizeF();
  };
  const QStringList textos = {
      QStringLiteral("Parcela de isenção aposent. 65 anos"),
      QStringLiteral("Tributação com exigibilidade suspensa"),
      QStringLiteral("529.982.247-25 - JOÃO DA SILVA ÇÃÕ ÿ ñ (FILIAL) & CIA. #1/2 - AVÔ TÁVOLA"),
      QStringLiteral("Valores pagos a titular ou sócio "),
      QStringLiteral("WAVE fi ff Te Yo LT"),
      QStringLiteral("NOME 漢字 LTDA Ω"),
  };
  for (const QString& texto : textos)
    for (bool negrito : {false, true}) {
      const QFont fonte = relatorio::FonteRelatorio(8, negrito);
      const qreal natural = Medida(fonte, texto);
      for (const qreal folga : {-3.0, -0.5, 0.0, 0.5, 1.0, 2.5, 6.0}) {
        const qreal largura = natural + folga;
        SCOPED_TRACE(QStringLiteral("%1 em %2").arg(texto).arg(largura).toStdString());
        EXPECT_EQ(BlocosRelatorio::FonteQueCabe(fonte, texto, largura).pointSizeF(), procura(fonte, texto, largura, 6));
        EXPECT_EQ(BlocosRelatorio::LarguraTexto(fonte, texto), natural);
        relatorio::Banda banda(relatorio::Banda::Tipo::Detalhe, 14);
        const qreal altura = BlocosRelatorio::TextoLongo(banda, QRectF(0, 0, largura, 14), texto, fonte);
        ASSERT_EQ(banda.itens().size(), 1u);
        const relatorio::ItemBanda& item = banda.itens().front();
        QFont umaLinha(fonte);
        umaLinha.setPointSizeF(procura(fonte, texto, largura, 7));
        EXPECT_EQ(item.quebraLinha, Medida(umaLinha, texto) > largura);
        if (!item.quebraLinha) {
          EXPECT_EQ(altura, 14);
          EXPECT_EQ(item.fonte.pointSizeF(), procura(fonte, texto, largura, 6));
          EXPECT_LE(Medida(item.fonte, texto), largura);
        }
      }
    }
}

// A band's amounts are fitted when it prints, its captions left in their own font.
TEST(BlocosRelatorio, FittingTheAmountsLeavesTheCaptionsAlone) {
  relatorio::Banda banda(relatorio::Banda::Tipo::Detalhe, 20);
  banda.setFonte(relatorio::FonteRelatorio(8));
  QString quantia = QStringLiteral("922.337.203.685.477,58");
  relatorio::ItemBanda& rotulo = banda.texto(QRectF(0, 0, 40, 14), QStringLiteral("Rendimentos tributáveis"));
  relatorio::ItemBanda& valor = banda.campo(QRectF(40, 0, 80, 14), [&quantia] { return quantia; });
  BlocosRelatorio::AjustaQuantias(banda);
  ASSERT_TRUE(banda.antesDeImprimir());
  EXPECT_EQ(rotulo.fonte.pointSizeF(), 8);
  EXPECT_LT(valor.fonte.pointSizeF(), 8);
  EXPECT_LE(Medida(valor.fonte, quantia), 80 - BlocosRelatorio::kFolga);
  quantia = QStringLiteral("1,00");
  ASSERT_TRUE(banda.antesDeImprimir());
  EXPECT_EQ(valor.fonte.pointSizeF(), 8);
}

}  // namespace

}  // namespace blocos_relatorio_testes
