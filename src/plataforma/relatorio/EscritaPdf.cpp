/*
 * Writes a whole report, or a range of kept pages, to a PDF file through one routine. It opens a
 * QSaveFile, puts a 1200 dpi QPdfWriter behind a SaidaDispositivo and hands that to the caller's
 * production. The file is committed only when the output did not fail and received pages. Every
 * failure cancels the file, so an earlier file at the same path stays.
 */
#include "plataforma/relatorio/EscritaPdf.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <functional>

#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaDispositivo.h"

namespace relatorio {

namespace {

// Fine enough that no position of the report is rounded.
constexpr int kResolucaoPdf = 1200;

bool grava(const QString& caminho, const QString& titulo, const std::function<void(IDestinoPaginas&)>& producao,
           QString* erro) {
  QSaveFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly)) {
    if (erro) *erro = arquivo.errorString();
    return false;
  }
  {
    QPdfWriter escritor(&arquivo);
    escritor.setResolution(kResolucaoPdf);
    escritor.setTitle(titulo);
    escritor.setCreator(QStringLiteral("Tolv 2014"));
    SaidaDispositivo saida(escritor);
    // Only ErroPaginas is caught here. Any other exception leaves through the QSaveFile
    // destructor, which discards the uncommitted file.
    try {
      producao(saida);
    } catch (const ErroPaginas& e) {
      // Kept pages that cannot be read back: no file, and the reason.
      saida.termina();
      arquivo.cancelWriting();
      if (erro) *erro = QString::fromUtf8(e.what());
      return false;
    }
    saida.termina();
    // A run with no pages counts as a failure too, so an empty report leaves no file and gets its
    // own message.
    if (saida.falhou() || saida.paginas() == 0) {
      arquivo.cancelWriting();
      if (erro) *erro = saida.paginas() == 0 ? QStringLiteral("O relatório não tem páginas.")
                                             : QStringLiteral("Não foi possível gravar o arquivo PDF.");
      return false;
    }
  }
  if (!arquivo.commit()) {
    if (erro) *erro = arquivo.errorString();
    return false;
  }
  return true;
}

}  // namespace

bool EscrevePdf(Relatorio& relatorio, const QString& caminho, QString* erro) {
  // The report's document title becomes the PDF's title.
  return grava(caminho, relatorio.tituloDocumento(), [&](IDestinoPaginas& saida) { relatorio.preparaTudo(saida); }, erro);
}

bool GravaPdf(const PaginasRelatorio& paginas, int de, int ate, const QString& caminho, const QString& titulo,
              QString* erro) {
  return grava(caminho, titulo, [&](IDestinoPaginas& saida) { paginas.reproduz(saida, de, ate); }, erro);
}

}  // namespace relatorio
