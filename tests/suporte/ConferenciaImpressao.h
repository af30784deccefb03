#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace relatorio {
class PaginaRelatorio;
class PaginasRelatorio;
}

// The reports' texts where the user reads them: a page drawn on a device of a printer's
// resolution, and a page written to a PDF file and read back (pdftotext -bbox). Each text must
// come out at the size of its font (within half a point) and stay within its box there: the
// page record alone measures at 1/96 inch, where a font takes whole pixels and neither a size
// nor a line break of a printer shows.
namespace ConferenciaImpressao {

// The faults of one page drawn at `dpi` dots per inch, one line each; empty when none.
QStringList NoDispositivo(const relatorio::PaginaRelatorio& pagina, int dpi);

// The faults of the PDF file `arquivo`, read back, against the pages written to it (a word out of
// its box, at another size, or past the paper's edge); empty when none. A missing pdftotext is a
// fault.
QStringList NoPdf(const QString& arquivo, const std::vector<relatorio::PaginaRelatorio>& paginas);

// Pages 1 to `ate` (all when fewer) at 600 and 1200 dots per inch, and written to a PDF file as
// the program writes one: each fault fails the running test, named with `relatorio`.
void Confere(const relatorio::PaginasRelatorio& paginas, const QString& relatorio, int ate = 3);

}  // namespace ConferenciaImpressao
