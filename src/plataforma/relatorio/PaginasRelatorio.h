#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "plataforma/relatorio/IDestinoPaginas.h"
#include "plataforma/relatorio/PaginaRelatorio.h"

class QIODevice;

namespace relatorio {

// The kept pages could not be written or read back (their file is damaged or gone, the disk is
// full), or they are not the whole report; what() is a message for the user.
class ErroPaginas : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why pages that are not the whole report are neither printed nor written to a file.
inline const QString kPaginasIncompletas =
    QStringLiteral("O relatório está incompleto: não foi possível preparar todas as suas páginas.");

// Makes the file that keeps the pages beyond the memory limit, open for reading and writing;
// nullptr when it cannot be made. A temporary file of the system's temporary folder unless a test
// installs its own (a disk that fills up); empty restores it. Returns the one installed before.
using ArquivoPaginas = std::function<std::unique_ptr<QIODevice>()>;
ArquivoPaginas DefineArquivoPaginas(ArquivoPaginas fabrica);

// The pages of a prepared report, kept to be shown and printed again without preparing the
// report anew. The first pages stay in memory; beyond `limiteMemoria` they go to a temporary
// file, so that a report of thousands of pages keeps memory flat.
//
// A page that cannot be kept (the disk is full) ends the preparation with ErroPaginas; a
// preparation that fails for any reason leaves the pages incompleta(): they still show, every one
// kept reads back whole, but they are never played into another destination, so that part of a
// report is never printed or written as if it were the whole.
class PaginasRelatorio : public IDestinoPaginas {
 public:
  explicit PaginasRelatorio(int limiteMemoria = 200);
  ~PaginasRelatorio() override;
  PaginasRelatorio(const PaginasRelatorio&) = delete;
  PaginasRelatorio& operator=(const PaginasRelatorio&) = delete;

  void defineFrenteVerso(bool frenteVerso) override { m_frenteVerso = frenteVerso; }
  void inicia(const QPageLayout& layout) override;
  void recebe(const PaginaRelatorio& pagina) override;
  void termina() override;
  void interrompe() override { m_incompletas = true; }
  bool continua() override;

  int quantidade() const { return int(m_indice.size()); }
  // Page 1 to quantidade(); a null page outside them. A page that cannot be read back from the
  // file (damaged, cut short or gone) throws ErroPaginas.
  PaginaRelatorio pagina(int numero) const;
  const QPageLayout& layout() const { return m_layout; }
  bool frenteVerso() const { return m_frenteVerso; }
  // The preparation into these pages failed: they are not the whole report (or batch).
  bool incompletas() const { return m_incompletas; }
  // Forgets every page (and the file), and that they were incomplete.
  void limpa();
  // Plays pages de to ate (1-based, inclusive, clipped to the pages there are) into another
  // destination, as if prepared again. Incomplete pages throw ErroPaginas (kPaginasIncompletas)
  // before the destination gets anything; a page that cannot be read back throws while playing,
  // after telling the destination (interrompe).
  void reproduz(IDestinoPaginas& destino, int de, int ate) const;
  // The temporary file of the pages beyond the memory limit; empty while there is none.
  QString arquivo() const;

  // Asks the report being prepared into these pages to stop.
  void pedeParada() { m_parar = true; }
  void limpaParada() { m_parar = false; }

  // Runs after each page is kept, with the number of pages kept.
  std::function<void(int quantidade)> aoReceber;
  // Runs each time the report asks whether to go on (between records): a window that shows the
  // pages lets its events through here, so that a stop is heard while a page is laid out.
  std::function<void()> aoContinuar;

 private:
  struct Lugar {
    qint64 posicao = -1;  // in the file; -1: in memory at `memoria`
    qint64 tamanho = 0;
    int memoria = -1;
    std::shared_ptr<const RecursosRelatorio> recursos;
  };

  int m_limiteMemoria;
  QPageLayout m_layout;
  bool m_frenteVerso = false;
  std::vector<PaginaRelatorio> m_memoria;
  std::vector<Lugar> m_indice;
  std::unique_ptr<QIODevice> m_arquivo;
  // Where the next page goes in the file, known once a page is all there (-1: asked of the
  // file): a page written is not followed by a question to the disk.
  qint64 m_fimArquivo = -1;
  bool m_parar = false;
  bool m_incompletas = false;
};

}  // namespace relatorio
