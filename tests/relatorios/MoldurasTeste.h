#pragma once

// The texts of a prepared page against its frames and rules, read from the page record and laid
// out as the page draws them: every line of a text inside the frame that holds its first line,
// no text struck through by a rule, none past the paper's bottom margin.

#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"

namespace relatorios_teste {

// What a rounding of the font's measures may take.
inline constexpr qreal kFolgaMoldura = 0.5;

struct TextoDesenhado {
  QString texto;
  // The room its lines take, and its first line's, on the paper (1/96 inch).
  QRectF ocupado;
  QRectF primeiraLinha;
};

struct Desenho {
  std::vector<TextoDesenhado> textos;
  std::vector<QRectF> molduras;
  // Horizontal rules: from left to right at their height.
  std::vector<QLineF> regras;
};

inline Desenho DesenhoDaPagina(const relatorio::PaginaRelatorio& pagina) {
  Desenho d;
  const relatorio::RecursosRelatorio* recursos = pagina.recursos();
  if (!recursos) return d;
  const auto& fontes = recursos->resolvidas(relatorio::DispositivoMedida());
  QPointF origem;
  for (const relatorio::ItemPagina& item : pagina.itens()) {
    switch (item.tipo) {
      case relatorio::ItemPagina::Tipo::Origem:
        origem = item.area.topLeft();
        break;
      case relatorio::ItemPagina::Tipo::Texto: {
        if (item.texto.trimmed().isEmpty()) break;
        const auto& fonte = fontes[size_t(item.recurso)];
        const QFontMetricsF metricas(recursos->fonte(item.recurso), &relatorio::DispositivoMedida());
        const QRectF caixa = item.area.translated(origem).translated(0, fonte.descida);
        const QRectF ocupado = metricas.boundingRect(caixa, item.bandeiras, item.texto);
        // The first line: as tall as one line of the font, where the text starts.
        QRectF primeira = ocupado;
        primeira.setHeight(std::min(ocupado.height(), metricas.height()));
        d.textos.push_back({item.texto, ocupado, primeira});
        break;
      }
      case relatorio::ItemPagina::Tipo::Retangulo:
        if (item.moldura) d.molduras.push_back(item.area.translated(origem).normalized());
        break;
      case relatorio::ItemPagina::Tipo::Linha: {
        const QRectF r = item.area.translated(origem);
        if (qFuzzyCompare(r.top() + 1, r.bottom() + 1)) d.regras.push_back(QLineF(r.topLeft(), r.bottomRight()));
        break;
      }
      case relatorio::ItemPagina::Tipo::Imagem:
        break;
    }
  }
  return d;
}

// The faults of one page, one line each: a text that runs out of the frame its first line stands
// in, one a rule strikes through, one past `fundo` (the paper's bottom margin, 1/96 inch).
inline QStringList ForaDasMolduras(const relatorio::PaginaRelatorio& pagina, qreal fundo) {
  QStringList faltas;
  const Desenho d = DesenhoDaPagina(pagina);
  const auto dentro = [](const QRectF& fora, const QRectF& r) {
    return r.left() >= fora.left() - kFolgaMoldura && r.right() <= fora.right() + kFolgaMoldura &&
           r.top() >= fora.top() - kFolgaMoldura && r.bottom() <= fora.bottom() + kFolgaMoldura;
  };
  for (const TextoDesenhado& t : d.textos) {
    const QString nome = QStringLiteral("\"%1\"").arg(t.texto.left(60));
    // The smallest frame that holds the first line.
    const QRectF* moldura = nullptr;
    for (const QRectF& m : d.molduras)
      if (dentro(m, t.primeiraLinha) && (!moldura || m.height() * m.width() < moldura->height() * moldura->width()))
        moldura = &m;
    if (moldura && !dentro(*moldura, t.ocupado))
      faltas << QStringLiteral("%1 sai da moldura: texto de %2 a %3, moldura de %4 a %5")
                    .arg(nome)
                    .arg(t.ocupado.top())
                    .arg(t.ocupado.bottom())
                    .arg(moldura->top())
                    .arg(moldura->bottom());
    // A rule or a frame's edge through the text's lines (not at their very edges, where a
    // letter's descent may touch).
    const auto corta = [&](qreal y, qreal esquerda, qreal direita) {
      return y > t.ocupado.top() + 2 && y < t.ocupado.bottom() - 2 && esquerda < t.ocupado.right() - 1 &&
             direita > t.ocupado.left() + 1;
    };
    for (const QLineF& r : d.regras)
      if (corta(r.y1(), std::min(r.x1(), r.x2()), std::max(r.x1(), r.x2())))
        faltas << QStringLiteral("%1 cortado por uma linha em %2").arg(nome).arg(r.y1());
    for (const QRectF& m : d.molduras)
      for (const qreal y : {m.top(), m.bottom()})
        if (corta(y, m.left(), m.right()))
          faltas << QStringLiteral("%1 cortado pela borda de uma moldura em %2").arg(nome).arg(y);
    if (t.ocupado.bottom() > fundo + kFolgaMoldura)
      faltas << QStringLiteral("%1 passa da margem inferior: %2 de %3").arg(nome).arg(t.ocupado.bottom()).arg(fundo);
  }
  return faltas;
}

// Pages 1 to `ate` (all when 0) of a report: each fault fails the running test, named with
// `relatorio`. Nothing past the paper's bottom edge less `margem` (1/96 inch).
inline void ConfereMolduras(const relatorio::PaginasRelatorio& paginas, const QString& relatorio, int ate = 0,
                            qreal margem = 0) {
  const int ultima = ate > 0 ? std::min(ate, paginas.quantidade()) : paginas.quantidade();
  for (int n = 1; n <= ultima; ++n) {
    // A page comes back by value: kept while its items are walked.
    const auto pagina = paginas.pagina(n);
    for (const QString& falta : ForaDasMolduras(pagina, pagina.folha().height() - margem))
      ADD_FAILURE() << relatorio.toStdString() << ", página " << n << ": " << falta.toStdString();
  }
}

}  // namespace relatorios_teste
