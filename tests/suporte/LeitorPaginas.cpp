/*
 * Turns report pages into text that tests can compare. A page is painted onto a recording device
 * at 96 dpi, so one dot equals one report unit. Each recorded run's baseline is mapped through its
 * transform to a paper position. Linhas sorts those positions into rows and joins the pieces on
 * each row. TextoPdf reads a PDF by running the external pdftotext tool.
 */
#include "suporte/LeitorPaginas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "suporte/DispositivoRegistro.h"

namespace LeitorPaginas {

std::vector<Texto> Textos(const relatorio::PaginaRelatorio& pagina) {
  // One dot is one unit of the reports.
  DispositivoRegistro dispositivo(QSizeF(2000, 2000), 96);
  QPainter pintor(&dispositivo);
  relatorio::DesenhaPagina(pintor, pagina, 1.0);
  pintor.end();
  std::vector<Texto> textos;
  for (const DispositivoRegistro::Corrida& c : dispositivo.corridas())
    textos.push_back({c.texto, c.transformacao.map(c.base), c.fonte});
  return textos;
}

QStringList Linhas(const relatorio::PaginaRelatorio& pagina) {
  std::vector<Texto> textos = Textos(pagina);
  // Baselines within half a unit count as one row and are ordered by x; stable sorting keeps
  // drawing order for equal x.
  std::stable_sort(textos.begin(), textos.end(), [](const Texto& a, const Texto& b) {
    if (std::abs(a.base.y() - b.base.y()) > 0.5) return a.base.y() < b.base.y();
    return a.base.x() < b.base.x();
  });
  QStringList linhas;
  qreal y = -1e9;
  qreal fim = 0;
  for (const Texto& t : textos) {
    // Blank pieces neither start a row nor move the end of the previous piece.
    if (t.texto.trimmed().isEmpty()) continue;
    const qreal largura = QFontMetricsF(t.fonte).horizontalAdvance(t.texto);
    if (linhas.isEmpty() || std::abs(t.base.y() - y) > 0.5) {
      linhas << t.texto;
      y = t.base.y();
    } else {
      // Pieces of one label touch; separate labels stand apart.
      if (t.base.x() - fim > 1.0) linhas.last() += u' ';
      linhas.last() += t.texto;
    }
    // The piece's end is its start plus its advance in its own font.
    fim = t.base.x() + largura;
  }
  return linhas;
}

const Texto* Procura(const std::vector<Texto>& textos, const QString& trecho) {
  for (const Texto& t : textos)
    if (t.texto.contains(trecho)) return &t;
  return nullptr;
}

std::vector<QStringList> LinhasDasPaginas(const relatorio::PaginasRelatorio& paginas) {
  std::vector<QStringList> todas;
  // Pages are numbered from 1 to quantidade().
  for (int n = 1; n <= paginas.quantidade(); ++n) todas.push_back(Linhas(paginas.pagina(n)));
  return todas;
}

QString TextoPdf(const QString& arquivo) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  EXPECT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is missing: run scripts/dependencias";
  if (pdftotext.isEmpty()) return {};
  QProcess processo;
  processo.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo,
                             QStringLiteral("-")});
  // After a timeout, whatever output was already produced is still returned.
  const bool terminou = processo.waitForFinished(60000);
  EXPECT_TRUE(terminou && processo.exitCode() == 0) << qPrintable(QString::fromUtf8(processo.readAllStandardError()));
  return QString::fromUtf8(processo.readAllStandardOutput());
}

}  // namespace LeitorPaginas
