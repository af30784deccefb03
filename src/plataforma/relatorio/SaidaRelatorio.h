#pragma once

#include <QImage>

#include <functional>

namespace relatorio {
class Relatorio;
}

// Where every report goes: the shared preview, the current printer (or the PDF file the printer
// "PDF" asks for), and the main window's logo for their headings. The program installs its
// windows' output at start (controles/SaidaJanelas); tests install their own, which keeps the
// pages. A report hands its pages over through EmiteRelatorio only, so that the preview, the
// printer's job, the PDF file and the refusal of an incomplete report are each written once.
class ISaidaRelatorio {
 public:
  virtual ~ISaidaRelatorio() = default;
  // Shows the report in the preview window, modally; returns once the window has closed. A
  // report whose preparation fails shows as incomplete and cannot be printed from there.
  virtual void Visualiza(relatorio::Relatorio& relatorio) = 0;
  // Prints the report on the current printer with no dialog, every batch; false when nothing
  // was printed (a failure has been told). An exception of the report's preparation reaches the
  // caller, and what went out says that it is incomplete (controles/ImpressaoRelatorio.h).
  virtual bool Imprime(relatorio::Relatorio& relatorio) = 0;
  // The picture of the headings' logo.
  virtual QImage Logo() const = 0;

  // A report that makes its batches itself, shown as Visualiza shows one: when a batch ended
  // before the report's data did, the report calls FimDoLote, and the preview offers the next
  // pages; asked for them, it calls `proximoLote` (which moves the report's data on) and prepares
  // the report again. An output without batches shows the first one.
  virtual void VisualizaEmLotes(relatorio::Relatorio& relatorio, const std::function<void()>& proximoLote) {
    (void)proximoLote;
    Visualiza(relatorio);
  }
  virtual void FimDoLote() {}
};

// The output installed; nullptr before one is.
ISaidaRelatorio* SaidaRelatorio();
// Installs an output (not owned); nullptr removes it. Returns the one installed before.
ISaidaRelatorio* InstalaSaidaRelatorio(ISaidaRelatorio* saida);

// The one way out of a report: shown in the preview (visualiza) or printed. False when nothing
// was printed, and always with no output installed.
bool EmiteRelatorio(relatorio::Relatorio& relatorio, bool visualiza);
// The logo of the output installed; none without one.
QImage LogoRelatorio();
