#pragma once

#include <QPageLayout>

namespace relatorio {

class PaginaRelatorio;

// Where a report's pages go as they are finished: the preview's pages, a PDF file, a printer.
class IDestinoPaginas {
 public:
  virtual ~IDestinoPaginas() = default;
  // Before the first page of a preparation: whether the pages go on both sides of the paper,
  // then the report's paper.
  virtual void defineFrenteVerso(bool frenteVerso) { Q_UNUSED(frenteVerso); }
  virtual void inicia(const QPageLayout& layout) { Q_UNUSED(layout); }
  // Each finished page, in order.
  virtual void recebe(const PaginaRelatorio& pagina) = 0;
  // Between two batches of a report prepared whole (Relatorio::preparaTudo): a printer ends its
  // job here and starts another one with the next page.
  virtual void novoLote() {}
  // After the last page, also when the preparation was stopped; not after a failure.
  virtual void termina() {}
  // In place of termina(), when the preparation failed (an exception left it, the destination's
  // own included): the pages received are not the whole report.
  virtual void interrompe() {}
  // Asked after every page and between records: false stops the preparation, which then
  // finishes the page it is on.
  virtual bool continua() { return true; }
};

}  // namespace relatorio
