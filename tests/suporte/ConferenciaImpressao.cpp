#include "suporte/ConferenciaImpressao.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"
#include "suporte/DispositivoRegistro.h"

namespace ConferenciaImpressao {

namespace {

// A text's size in points may differ from its font's by this much (whole pixels of the design).
constexpr qreal kFolgaPontos = 0.5;
// What a text may exceed its box by, in 1/96 inch: as at the page record.
constexpr qreal kFolgaCaixa = 0.5;

// A text of the page: its box on the paper (1/96 inch), its font as the record keeps it.
struct Caixa {
  QRectF area;
  QString texto;
  QFont fonte;
};

std::vector<Caixa> Caixas(const relatorio::PaginaRelatorio& pagina) {
  std::vector<Caixa> caixas;
  QPointF origem;
  for (const relatorio::ItemPagina& item : pagina.itens()) {
    if (item.tipo == relatorio::ItemPagina::Tipo::Origem) origem = item.area.topLeft();
    if (item.tipo != relatorio::ItemPagina::Tipo::Texto) continue;
    caixas.push_back({item.area.translated(origem), item.texto, pagina.recursos()->fonte(item.recurso)});
  }
  return caixas;
}

// The size the report gives a font, in points; one given in pixels has them at 1/96 inch.
qreal Pontos(const QFont& fonte) { return fonte.pixelSize() > 0 ? fonte.pixelSize() * 0.75 : fonte.pointSizeF(); }

// What a text reads as, whatever its line breaks and the device's ligatures.
QString Letras(const QString& texto) {
  QString letras;
  for (const QChar c : texto.normalized(QString::NormalizationForm_KC))
    if (!c.isSpace()) letras += c;
  return letras;
}

QString Trecho(const QString& texto) {
  const QString uma = texto.simplified();
  return u'"' + (uma.size() > 60 ? uma.left(57) + QStringLiteral("...") : uma) + u'"';
}

QString Retangulo(const QRectF& r) {
  return QStringLiteral("(%1, %2, %3 x %4)")
      .arg(r.x(), 0, 'f', 2)
      .arg(r.y(), 0, 'f', 2)
      .arg(r.width(), 0, 'f', 2)
      .arg(r.height(), 0, 'f', 2);
}

using Corrida = DispositivoRegistro::Corrida;

// A word of the PDF read back.
struct Palavra {
  QString texto;
  QRectF area;  // in points from the page's top left corner
};

// A page of the PDF read back: its size in points and its words.
struct PaginaPdf {
  QSizeF tamanho;
  std::vector<Palavra> palavras;
};

// The words of each page, as pdftotext -bbox gives them; nullopt, with the reason, on failure.
std::optional<std::vector<PaginaPdf>> PalavrasPdf(const QString& arquivo, QString* erro) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) {
    *erro = QStringLiteral("pdftotext (poppler-utils) is missing: run scripts/dependencias");
    return std::nullopt;
  }
  QProcess processo;
  processo.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo,
                             QStringLiteral("-")});
  if (!processo.waitForFinished(60000) || processo.exitCode() != 0) {
    *erro = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(processo.readAllStandardError());
    return std::nullopt;
  }
  std::vector<PaginaPdf> paginas;
  QXmlStreamReader xml(processo.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    if (xml.name() == QLatin1String("page")) {
      paginas.push_back({QSizeF(a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble()), {}});
    } else if (xml.name() == QLatin1String("word") && !paginas.empty()) {
      const qreal x0 = a.value(QLatin1String("xMin")).toDouble(), y0 = a.value(QLatin1String("yMin")).toDouble();
      const qreal x1 = a.value(QLatin1String("xMax")).toDouble(), y1 = a.value(QLatin1String("yMax")).toDouble();
      paginas.back().palavras.push_back({xml.readElementText(), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
  }
  if (xml.hasError()) {
    *erro = QStringLiteral("pdftotext gave what cannot be read: ") + xml.errorString();
    return std::nullopt;
  }
  return paginas;
}

// The height of a word's box in a PDF reader per point of its font: from the font's ascent to
// its descent.
qreal AlturaPorPonto(const QFont& fonte) {
  QFont grande(fonte);
  grande.setPixelSize(1000);
  const QFontMetricsF m(grande, &relatorio::DispositivoMedida());
  return (m.ascent() + m.descent()) / 1000.0;
}

}  // namespace

QStringList NoDispositivo(const relatorio::PaginaRelatorio& pagina, int dpi) {
  QStringList faltas;
  if (!pagina.recursos()) return faltas;
  DispositivoRegistro dispositivo(pagina.folha(), dpi);
  const std::vector<Corrida>& corridas = dispositivo.corridas();
  {
    QPainter pintor(&dispositivo);
    // As the printer and the PDF writer are given a page.
    relatorio::DesenhaPagina(pintor, pagina, relatorio::PixelsPorUnidade(pintor));
  }
  const qreal escala = dpi / 96.0;
  const QString onde = QStringLiteral("%1 dpi: ").arg(dpi);
  size_t c = 0;
  for (const Caixa& caixa : Caixas(pagina)) {
    const QString esperado = Letras(caixa.texto);
    if (esperado.isEmpty()) continue;
    // The runs this text was drawn in, in the order drawn.
    QString lido;
    QRectF ocupado;
    const qreal nominal = Pontos(caixa.fonte);
    while (lido.size() < esperado.size() && c < corridas.size()) {
      const QString letras = Letras(corridas[c].texto);
      if (letras.isEmpty()) {
        ++c;
        continue;
      }
      // A run that does not go on with this text is the next one's: this one came out short.
      if (!QStringView(esperado).mid(lido.size()).startsWith(letras)) break;
      const Corrida& corrida = corridas[c++];
      lido += letras;
      // The size as it lands: the font's pixels, in the painter's scale, in the device's dots.
      const QTransform& t = corrida.transformacao;
      const qreal ampliacao = std::sqrt(std::abs(t.determinant()));
      const qreal pontos = QFontInfo(corrida.fonte).pixelSize() * ampliacao * 72.0 / dpi;
      if (std::abs(pontos - nominal) > kFolgaPontos)
        faltas << onde + Trecho(corrida.texto) + QStringLiteral(" sai com %1 pt; sua fonte tem %2 pt")
                                                      .arg(pontos, 0, 'f', 2)
                                                      .arg(nominal, 0, 'f', 2);
      const QFontMetricsF m(corrida.fonte, &dispositivo);
      const QRectF r = t.mapRect(QRectF(corrida.base.x(), corrida.base.y() - m.ascent(),
                                        m.horizontalAdvance(corrida.texto), m.ascent() + m.descent()));
      ocupado = ocupado.isNull() ? r : ocupado.united(r);
    }
    if (lido != esperado) {
      faltas << onde + Trecho(caixa.texto) + QStringLiteral(" sai cortado: só ") + Trecho(lido);
      continue;
    }
    const QRectF unidades(ocupado.x() / escala, ocupado.y() / escala, ocupado.width() / escala,
                          ocupado.height() / escala);
    const QRectF folga = caixa.area.adjusted(-kFolgaCaixa, -kFolgaCaixa, kFolgaCaixa, kFolgaCaixa);
    if (!folga.contains(unidades))
      faltas << onde + Trecho(caixa.texto) + QStringLiteral(" ocupa %1, fora de sua caixa %2")
                                                 .arg(Retangulo(unidades), Retangulo(caixa.area));
  }
  return faltas;
}

QStringList NoPdf(const QString& arquivo, const std::vector<relatorio::PaginaRelatorio>& paginas) {
  QString erro;
  const auto lidas = PalavrasPdf(arquivo, &erro);
  if (!lidas) return {erro};
  if (lidas->size() != paginas.size())
    return {QStringLiteral("PDF: %1 páginas lidas de %2").arg(lidas->size()).arg(paginas.size())};
  QStringList faltas;
  constexpr qreal kPonto = 72.0 / 96.0;
  for (size_t p = 0; p < paginas.size(); ++p) {
    const QString onde = QStringLiteral("PDF, página %1: ").arg(p + 1);
    const std::vector<Caixa> caixas = Caixas(paginas[p]);
    const QRectF folha(QPointF(0, 0), (*lidas)[p].tamanho);
    for (const Palavra& palavra : (*lidas)[p].palavras) {
      const QString letras = Letras(palavra.texto);
      if (letras.isEmpty()) continue;
      // Whatever its box, a word past the paper's edge is cut.
      if (!folha.contains(palavra.area))
        faltas << onde + Trecho(palavra.texto) + QStringLiteral(" em %1 pt, fora da folha de %2 x %3 pt")
                                                     .arg(Retangulo(palavra.area))
                                                     .arg(folha.width(), 0, 'f', 2)
                                                     .arg(folha.height(), 0, 'f', 2);
      const Caixa* dona = nullptr;
      const Caixa* parecida = nullptr;
      for (const Caixa& caixa : caixas) {
        if (!Letras(caixa.texto).contains(letras)) continue;
        const QRectF area(caixa.area.x() * kPonto, caixa.area.y() * kPonto, caixa.area.width() * kPonto,
                          caixa.area.height() * kPonto);
        const qreal f = kFolgaCaixa * kPonto;
        if (area.adjusted(-f, -f, f, f).contains(palavra.area)) {
          dona = &caixa;
          break;
        }
        // The nearest of the others names the box the word left.
        const auto distancia = [&palavra, kPonto](const Caixa& c) {
          const QPointF d = c.area.center() * kPonto - palavra.area.center();
          return d.x() * d.x() + d.y() * d.y();
        };
        if (!parecida || distancia(caixa) < distancia(*parecida)) parecida = &caixa;
      }
      if (!dona) {
        faltas << onde + Trecho(palavra.texto) + QStringLiteral(" em %1 pt, ").arg(Retangulo(palavra.area)) +
                      (parecida ? QStringLiteral("fora da caixa de ") + Trecho(parecida->texto) + u' ' +
                                      Retangulo(QRectF(parecida->area.topLeft() * kPonto, parecida->area.size() * kPonto))
                                : QStringLiteral("que texto algum da página tem"));
        continue;
      }
      const qreal nominal = Pontos(dona->fonte);
      const qreal pontos = palavra.area.height() / AlturaPorPonto(dona->fonte);
      if (std::abs(pontos - nominal) > kFolgaPontos)
        faltas << onde + Trecho(palavra.texto) + QStringLiteral(" sai com %1 pt; sua fonte tem %2 pt")
                                                     .arg(pontos, 0, 'f', 2)
                                                     .arg(nominal, 0, 'f', 2);
    }
  }
  return faltas;
}

void Confere(const relatorio::PaginasRelatorio& paginas, const QString& relatorio, int ate) {
  const int n = std::min(ate, paginas.quantidade());
  ASSERT_GT(n, 0) << relatorio.toStdString() << ": no pages";
  std::vector<relatorio::PaginaRelatorio> lidas;
  for (int i = 1; i <= n; ++i) lidas.push_back(paginas.pagina(i));
  QStringList faltas;
  for (const int dpi : {600, 1200})
    for (size_t i = 0; i < lidas.size(); ++i)
      for (const QString& falta : NoDispositivo(lidas[i], dpi))
        faltas << QStringLiteral("página %1, ").arg(i + 1) + falta;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString arquivo = pasta.filePath(QStringLiteral("conferencia.pdf"));
  QString erro;
  if (relatorio::GravaPdf(paginas, 1, n, arquivo, relatorio, &erro))
    faltas << NoPdf(arquivo, lidas);
  else
    faltas << QStringLiteral("PDF não gravado: ") + erro;
  for (const QString& falta : faltas) ADD_FAILURE() << relatorio.toStdString() << ", " << falta.toStdString();
}

}  // namespace ConferenciaImpressao
