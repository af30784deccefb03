/*
 * Keeps a prepared report's pages, each found by number through an index of places. The first
 * pages stay in memory up to the limit; later ones are written as bytes to one file made by the
 * installed factory, and the index records each page's offset, size and resources. recebe adds
 * pages in order, pagina reads them back, and reproduz replays a range into another destination.
 * Any failure while keeping pages marks them incomplete, and incomplete pages are never replayed.
 */
#include "plataforma/relatorio/PaginasRelatorio.h"

#include <QFileDevice>
#include <QTemporaryFile>

#include <algorithm>

namespace relatorio {

namespace {

// Every read failure in pagina ends here, so a caller never gets part of a page.
[[noreturn]] void falhaLeitura() {
  throw ErroPaginas(
      "Não foi possível ler as páginas do relatório guardadas no arquivo temporário: o arquivo está danificado ou "
      "não existe mais. Prepare o relatório novamente.");
}

std::unique_ptr<QIODevice> temporarioDoSistema() {
  auto arquivo = std::make_unique<QTemporaryFile>();
  if (!arquivo->open()) return nullptr;
  return arquivo;
}

ArquivoPaginas& fabricaInstalada() {
  // A static local holds the factory for the whole process; DefineArquivoPaginas swaps it.
  static ArquivoPaginas fabrica = temporarioDoSistema;
  return fabrica;
}

// Buffered bytes reach the disk: a page counts as kept only once it is all there.
bool descarrega(QIODevice& arquivo) {
  auto* disco = qobject_cast<QFileDevice*>(&arquivo);
  return !disco || disco->flush();
}

}  // namespace

ArquivoPaginas DefineArquivoPaginas(ArquivoPaginas fabrica) {
  ArquivoPaginas anterior = std::move(fabricaInstalada());
  // An empty factory restores the system's temporary file; the one replaced is returned to the
  // caller.
  fabricaInstalada() = fabrica ? std::move(fabrica) : ArquivoPaginas(temporarioDoSistema);
  return anterior;
}

// A limit of zero or less still keeps one page in memory: with 0, page 1 stays in memory and page
// 2 opens the file.
PaginasRelatorio::PaginasRelatorio(int limiteMemoria) : m_limiteMemoria(std::max(1, limiteMemoria)) {}

PaginasRelatorio::~PaginasRelatorio() = default;

void PaginasRelatorio::inicia(const QPageLayout& layout) { m_layout = layout; }

bool PaginasRelatorio::continua() {
  if (aoContinuar && !m_parar) aoContinuar();
  return !m_parar;
}

void PaginasRelatorio::recebe(const PaginaRelatorio& pagina) {
  Lugar lugar;
  lugar.recursos = pagina.recursosCompartilhados();
  // With the default of 200, pages 1 to 200 take memory slots 0 to 199, and page 201 is the first
  // written to the file.
  if (int(m_memoria.size()) < m_limiteMemoria) {
    lugar.memoria = int(m_memoria.size());
    m_memoria.push_back(pagina);
  } else {
    if (!m_arquivo) {
      m_arquivo = fabricaInstalada()();
      // A device that is not open counts as a failure; resetting it lets the next page try a new
      // file.
      if (!m_arquivo || !m_arquivo->isOpen()) {
        m_arquivo.reset();
        m_incompletas = true;
        throw ErroPaginas("Não foi possível criar o arquivo temporário das páginas do relatório.");
      }
    }
    const QByteArray dados = pagina.grava();
    lugar.posicao = m_fimArquivo >= 0 ? m_fimArquivo : m_arquivo->size();
    lugar.tamanho = dados.size();
    // A page that fails part way leaves the end to be asked again.
    m_fimArquivo = -1;
    // pagina's reads move the position, so a seek back to the end is needed before writing.
    if ((m_arquivo->pos() != lugar.posicao && !m_arquivo->seek(lugar.posicao)) ||
        m_arquivo->write(dados) != dados.size() || !descarrega(*m_arquivo)) {
      m_incompletas = true;
      throw ErroPaginas("Não foi possível gravar as páginas do relatório no arquivo temporário.");
    }
    m_fimArquivo = lugar.posicao + lugar.tamanho;
  }
  // A page that throws is never indexed, so quantidade counts only pages kept whole.
  m_indice.push_back(std::move(lugar));
  if (aoReceber) aoReceber(quantidade());
}

void PaginasRelatorio::termina() {
  // The file holds every page once the preparation is over.
  if (m_arquivo && !descarrega(*m_arquivo)) {
    m_incompletas = true;
    throw ErroPaginas("Não foi possível gravar as páginas do relatório no arquivo temporário.");
  }
}

PaginaRelatorio PaginasRelatorio::pagina(int numero) const {
  if (numero < 1 || numero > quantidade()) return {};
  const Lugar& lugar = m_indice[size_t(numero - 1)];
  if (lugar.memoria >= 0) return m_memoria[size_t(lugar.memoria)];
  // Flushing first puts buffered writes in the file before they are read.
  if (!m_arquivo || !descarrega(*m_arquivo) || !m_arquivo->seek(lugar.posicao)) falhaLeitura();
  const QByteArray dados = m_arquivo->read(lugar.tamanho);
  if (dados.size() != lugar.tamanho) falhaLeitura();
  PaginaRelatorio lida = PaginaRelatorio::le(dados, lugar.recursos);
  if (lida.nula()) falhaLeitura();
  return lida;
}

QString PaginasRelatorio::arquivo() const {
  const auto* disco = qobject_cast<const QFileDevice*>(m_arquivo.get());
  return disco ? disco->fileName() : QString();
}

void PaginasRelatorio::limpa() {
  m_memoria.clear();
  m_indice.clear();
  m_arquivo.reset();
  m_fimArquivo = -1;
  m_incompletas = false;
}

void PaginasRelatorio::reproduz(IDestinoPaginas& destino, int de, int ate) const {
  // This check runs before the destination receives anything.
  if (m_incompletas) throw ErroPaginas(kPaginasIncompletas.toStdString());
  de = std::max(de, 1);
  ate = std::min(ate, quantidade());
  destino.defineFrenteVerso(m_frenteVerso);
  destino.inicia(m_layout);
  try {
    for (int n = de; n <= ate && destino.continua(); ++n) destino.recebe(pagina(n));
  } catch (...) {
    destino.interrompe();
    throw;
  }
  destino.termina();
}

}  // namespace relatorio
