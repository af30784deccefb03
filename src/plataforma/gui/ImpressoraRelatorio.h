#pragma once

#include <QString>

#include "plataforma/relatorio/SaidaDispositivo.h"

class QPrinter;

namespace relatorio {
class PaginasRelatorio;
class Relatorio;
}  // namespace relatorio

// The pages on a printer: as SaidaDispositivo, and the report's choice of both sides of the paper
// goes to the printer before the first page. Each batch of a report printed whole is a print job
// of its own.
//
// A report cut short never leaves as if whole: the job is withdrawn when the printer can still do
// it and nothing of the report was printed before it; otherwise the job ends with a page saying
// that the report is incomplete.
class SaidaImpressora : public relatorio::SaidaDispositivo {
 public:
  explicit SaidaImpressora(QPrinter& impressora);
  void defineFrenteVerso(bool frenteVerso) override;
  void novoLote() override;
  void interrompe() override;
  // Jobs sent to the printer so far (a job is sent when its last page is done; a withdrawn one
  // is not sent).
  int trabalhos() const { return m_trabalhos; }
  // The last job was withdrawn (interrompe).
  bool retirado() const { return m_retirado; }
  void termina() override;

 private:
  QPrinter& m_impressora;
  int m_trabalhos = 0;
  int m_paginasNoUltimo = 0;
  bool m_retirado = false;
};

// Printing a report on one of the system's printers: the full page, one copy, no dialog; each
// page goes to the printer as it is laid out, each batch in a job of its own. False, with the reason in
// `erro`, when the printer is not there or refused the job. ("PDF" is not a system printer: see
// EscritaPdf.)
bool ImprimeNaImpressora(relatorio::Relatorio& relatorio, const QString& impressora, QString* erro = nullptr);
// Prints pages de to ate (1-based) of prepared pages, as ImprimeNaImpressora; pages that are not
// the whole report (PaginasRelatorio::incompletas) are refused before anything is printed.
bool ImprimePaginasNaImpressora(const relatorio::PaginasRelatorio& paginas, int de, int ate, const QString& impressora,
                                const QString& titulo, QString* erro = nullptr);
