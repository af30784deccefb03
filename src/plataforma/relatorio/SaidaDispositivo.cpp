/*
 * Draws report pages onto a paged paint device one at a time, keeping none. inicia sets the paper
 * with zero margins, and does nothing once painting has begun. The first recebe begins a QPainter
 * on the device, and each later call asks the device for a new page. If the device refuses either
 * step, m_falhou is set and every page after that is dropped. termina ends the painter (the
 * destructor also calls it), and acrescentaAvisoIncompleto sends its warning page through recebe
 * like any other page.
 */
#include "plataforma/relatorio/SaidaDispositivo.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"

namespace relatorio {

SaidaDispositivo::SaidaDispositivo(QPagedPaintDevice& dispositivo) : m_dispositivo(dispositivo) {}

SaidaDispositivo::~SaidaDispositivo() { termina(); }

void SaidaDispositivo::inicia(const QPageLayout& layout) {
  if (m_pintor) return;  // the paper is chosen once, before the first page
  // Only the size and orientation are taken from the layout; the margins are forced to zero so the
  // paintable area is the whole sheet.
  m_dispositivo.setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0)));
}

void SaidaDispositivo::recebe(const PaginaRelatorio& pagina) {
  if (m_falhou) return;
  if (!m_pintor) {
    m_pintor = std::make_unique<QPainter>();
    if (!m_pintor->begin(&m_dispositivo)) {
      m_pintor.reset();
      m_falhou = true;
      return;
    }
  } else if (!m_dispositivo.newPage()) {
    m_falhou = true;
    return;
  }
  DesenhaPagina(*m_pintor, pagina, PixelsPorUnidade(*m_pintor));
  ++m_paginas;
}

void SaidaDispositivo::acrescentaAvisoIncompleto() {
  const QSizeF pontos = m_dispositivo.pageLayout().fullRect(QPageLayout::Point).size();
  // Points are 1/72 inch, so scaling by 96/72 gives the sheet in 96-per-inch units; for example,
  // 595×842 pt becomes about 793×1123.
  const QSizeF folha = pontos * (96.0 / 72.0);
  auto recursos = std::make_shared<RecursosRelatorio>();
  PaginaRelatorio aviso(recursos, folha);
  const qreal largura = folha.width() - 2 * Mm(20);
  aviso.defineOrigem(QPointF(Mm(20), Mm(30)));
  aviso.adicionaTexto(QRectF(0, 0, largura, 40), QStringLiteral("RELATÓRIO INCOMPLETO"),
                      recursos->indiceFonte(FonteRelatorio(18, true)), Qt::AlignHCenter | Qt::AlignTop, qRgb(0, 0, 0));
  aviso.adicionaTexto(QRectF(0, 50, largura, 80),
                      QStringLiteral("A preparação deste relatório falhou antes do fim. As páginas impressas antes desta "
                                     "não formam o relatório inteiro: prepare-o novamente."),
                      recursos->indiceFonte(FonteRelatorio(11)),
                      int(Qt::AlignHCenter | Qt::AlignTop) | int(Qt::TextWordWrap), qRgb(0, 0, 0));
  recebe(aviso);
}

void SaidaDispositivo::termina() {
  if (!m_pintor) return;
  // A failed end also counts as a failure, so falhou() reports output that did not complete.
  if (!m_pintor->end()) m_falhou = true;
  m_pintor.reset();
}

}  // namespace relatorio
