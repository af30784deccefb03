#pragma once

class QPainter;

namespace relatorio {

class PaginaRelatorio;

// Draws one of a report's pages with its top left corner at the painter's origin, at
// `pixelsPorUnidade` pixels of the painter's device per 1/96 inch (the report's unit). The
// page's own background is not painted. Its texts are laid out here in the report's unit, each
// in its font at the size it has there, as the report measured them, and drawn scaled to the
// device: a printer breaks their lines and fills their boxes as the preview does.
void DesenhaPagina(QPainter& pintor, const PaginaRelatorio& pagina, double pixelsPorUnidade);

// The device's natural scale: its pixels per 1/96 inch.
double PixelsPorUnidade(const QPainter& pintor);

}  // namespace relatorio
