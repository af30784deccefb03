/*
 * Drives a QPrinter as the page destination of a report. SaidaImpressora counts the print jobs its
 * pages open, lets a batch boundary end one job, and on interruption withdraws a lone open job or
 * marks the paper incomplete. imprime finds the named printer, runs a producer against the output,
 * always ends it with termina and turns a page error or a printer refusal into the message in
 * erro. The two public functions differ only in what they produce.
 */
#include "plataforma/gui/ImpressoraRelatorio.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <functional>

#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaDispositivo.h"

SaidaImpressora::SaidaImpressora(QPrinter& impressora) : SaidaDispositivo(impressora), m_impressora(impressora) {}

void SaidaImpressora::defineFrenteVerso(bool frenteVerso) {
  m_impressora.setDuplex(frenteVerso ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}

void SaidaImpressora::novoLote() {
  // The next page begins the next job.
  termina();
}

void SaidaImpressora::interrompe() {
  if (paginas() == 0) return;  // nothing went to the printer
  // A job is open when pages were drawn since the last termina; only a first job still open can be
  // aborted whole, otherwise earlier jobs stand and a notice is added.
  const bool aberto = paginas() > m_paginasNoUltimo;
  if (aberto && m_trabalhos == 0 && m_impressora.abort()) {
    m_retirado = true;
    return;
  }
  // The printer keeps what it took (or earlier jobs are printed): the paper says where it stops.
  acrescentaAvisoIncompleto();
}

void SaidaImpressora::termina() {
  const bool aberto = paginas() > m_paginasNoUltimo;
  SaidaDispositivo::termina();
  // A job counts only when pages went into it and it was not aborted; m_paginasNoUltimo marks
  // where the next job begins.
  if (aberto && !m_retirado) ++m_trabalhos;
  m_paginasNoUltimo = paginas();
}

namespace {

bool imprime(const QString& impressora, const QString& titulo,
             const std::function<void(relatorio::IDestinoPaginas&)>& producao, QString* erro) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(impressora);
  if (info.isNull()) {
    if (erro) *erro = QStringLiteral("A impressora %1 não está instalada.").arg(impressora);
    return false;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  // Full page, so the report's own layout places everything against the paper edge rather than the
  // printable margins.
  printer.setFullPage(true);
  printer.setCopyCount(1);
  printer.setDocName(titulo);
  SaidaImpressora saida(printer);
  try {
    producao(saida);
  } catch (const relatorio::ErroPaginas& e) {
    // The job was withdrawn or ends saying it is incomplete (interrompe); the reason goes back.
    saida.termina();
    if (erro) *erro = QString::fromUtf8(e.what());
    return false;
  }
  saida.termina();
  if (saida.falhou()) {
    if (erro) *erro = QStringLiteral("A impressora %1 recusou a impressão.").arg(impressora);
    return false;
  }
  return true;
}

}  // namespace

bool ImprimeNaImpressora(relatorio::Relatorio& relatorio, const QString& impressora, QString* erro) {
  return imprime(impressora, relatorio.tituloDocumento(),
                 [&](relatorio::IDestinoPaginas& saida) { relatorio.preparaTudo(saida); }, erro);
}

bool ImprimePaginasNaImpressora(const relatorio::PaginasRelatorio& paginas, int de, int ate, const QString& impressora,
                                const QString& titulo, QString* erro) {
  return imprime(impressora, titulo,
                 [&](relatorio::IDestinoPaginas& saida) { paginas.reproduz(saida, de, ate); }, erro);
}
