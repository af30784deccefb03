#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QFont>
#include <QHash>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/GrupoRelatorio.h"
#include "plataforma/relatorio/SubDetalhe.h"

namespace relatorio {

class IDestinoPaginas;
class RecursosRelatorio;
class Relatorio;

// Watches every text drawn on a page: the report, the text, its box and the room the text takes
// there (both in 1/96 inch, from the paper's top left corner). For tests that look for
// texts wider than their box; empty (the default) costs nothing. Returns the one it replaces.
using ObservadorTexto =
    std::function<void(const Relatorio& relatorio, const QString& texto, const QRectF& caixa, const QRectF& ocupado)>;
ObservadorTexto DefineObservadorTexto(ObservadorTexto observador);

// A banded report. The report is described once (paper, bands and their items, groups,
// sub-details, events) and then prepared: laid out into pages that go, one by one as each is
// finished, to a destination (the preview's pages, a PDF file, a printer).
//
// Unit: 1/96 inch, from the top left corner of the paper (Mm() converts). Bands are laid out
// inside the margins, each at its height; a band that does not fit in what is left of the page
// above the page footer starts the next page.
//
// One preparation, in order:
//   aoIniciar(); page 1: page header (unless off for the first page), title;
//   for each master record (proximoRegistro() answers true; with no proximoRegistro the detail
//   prints once): footers of the groups whose key changed, innermost first, then their
//   headers, outermost first; the detail; then each sub-detail's records;
//   at the end: every group footer, the summary, and the page footer of the last page (unless
//   off). Each page ends with its page footer at the bottom of the margins and goes to the
//   destination; the next one starts with the page header.
// A band prints with its children right below it, each with its own events.
//
// A band whose growing texts (ItemBanda::cresce) make it taller than a page starts the next page
// and goes on over the pages after it; one whose text may be cut (ItemBanda::divide) and does not
// fit in what is left of its page starts right there. Every growing text of the band is cut
// between the lines the page draws, each piece as much of each text as its page holds above the
// footer, and the band drawn again around each piece (a frame around the text, with
// ItemBanda::estica, closes on every page; a line with ItemBanda::naContinuacao says under the
// title that the box goes on; rows under a heading, ItemBanda::cabecalhos, show it again):
//   Banda& quadro = rel.detalhe();
//   quadro.setAltura(80);
//   quadro.texto({0, 0, 300, 14}, "Observações");
//   quadro.texto({0, 14, 300, 12}, "(continuação)").naContinuacao = true;
//   quadro.retangulo({0, 16, 300, 60}).estica = true;
//   ItemBanda& nota = quadro.campo({4, 20, 292, 52}, [&] { return observacoes; }, Qt::AlignLeft | Qt::AlignTop);
//   nota.quebraLinha = nota.cresce = nota.estica = nota.divide = true;
// A name that should rather print smaller than over more lines declares how small it may get
// (ItemBanda::encolheAte); what stands under it moves down with ItemBanda::desce:
//   ItemBanda& nome = quadro.campo({4, 2, 300, 12}, [&] { return pessoa.nome; });
//   nome.encolheAte = 7;
//   nome.estica = true;
//
// A preparation may run twice: with setContaPaginas(true) a first pass lays the pages out
// without drawing them, so that totalPaginas() is known while the pages are drawn ("Página 1
// de 12"). aoIniciar must therefore rewind everything the events read or accumulate.
//
// Batches: with setLotePaginas(n) a preparation ends at the first master record that would start
// once the batch holds n pages (the page it is on is finished with its footer); temProximoLote()
// then answers true and preparaProximoLote goes on from that record, without aoIniciar (but with
// aoIniciarLote), its pages numbered on: numeroPagina() counts from the first batch's first page.
// With CorteLote::PaginaCheia a batch holds n pages, the last one as full as any other: the
// records go on past the limit, and the pages made past it (the one they stand on left open) open
// the next batch. preparaTudo sends every batch to one destination (a printer, a file). The
// counting pass counts the whole report, every batch included.
//
// Units: 1/96 inch, or millimetres after setUnidade(Unidade::Milimetro): band heights, item
// areas, line widths and areaUtil() are then in millimetres.
//
// An exception raised by an event (or by the destination) ends the preparation: the pages
// already finished stay with the destination, which is told that they are not the whole report
// (IDestinoPaginas::interrompe), and the exception reaches the caller.
//
// A list with a total per code, handed to the output installed (SaidaRelatorio.h: the preview or
// the printer with no dialog) or written to a file (EscritaPdf.h):
//   Relatorio rel;
//   rel.aoIniciar = [&] { consulta.primeiro(); total = 0; };
//   rel.proximoRegistro = [&] { return consulta.proximo(), !consulta.eof(); };
//   GrupoRelatorio& codigo = rel.adicionaGrupo([&] { return consulta.campo("COD").texto(); });
//   codigo.cabecalho().setAltura(20);
//   codigo.cabecalho().campo({0, 0, 300, 20}, [&] { return "Código " + consulta.campo("COD").texto(); });
//   Banda& linha = rel.detalhe();
//   linha.setAltura(16);
//   linha.campo({0, 0, 400, 16}, [&] { return consulta.campo("NOME").texto(); });
//   linha.depoisDeImprimir = [&] { total += consulta.campo("VALOR").valor(); };
//   EmiteRelatorio(rel, visualiza);
class Relatorio {
 public:
  Relatorio();
  ~Relatorio();
  Relatorio(const Relatorio&) = delete;
  Relatorio& operator=(const Relatorio&) = delete;

  enum class Unidade { Pixel, Milimetro };

  // The paper: size, orientation and margins in millimetres. A4 portrait with 10 mm margins
  // until set.
  void definePagina(const QPageSize& tamanho, QPageLayout::Orientation orientacao, const QMarginsF& margensMm);
  QPageLayout layout() const { return m_layout; }
  // The unit of everything placed on the page; Pixel (1/96 inch) until set.
  void setUnidade(Unidade unidade) {
    m_unidade = unidade;
    m_medidas.reset();
  }
  Unidade unidade() const { return m_unidade; }
  // Printed on both sides of the paper, when the printer can.
  void setFrenteVerso(bool frenteVerso) { m_frenteVerso = frenteVerso; }
  bool frenteVerso() const { return m_frenteVerso; }
  // The whole paper and the area inside the margins, in the report's unit.
  QRectF folha() const;
  QRectF areaUtil() const;
  // The document's name for printers and PDF files.
  const QString& tituloDocumento() const { return m_tituloDocumento; }
  void setTituloDocumento(const QString& titulo) { m_tituloDocumento = titulo; }

  // The bands, made on first use (a band never asked for never prints).
  Banda& titulo();
  Banda& cabecalhoPagina();
  Banda& detalhe();
  Banda& resumo();
  Banda& rodapePagina();
  // Groups nest in the order they are added (the first is the outermost).
  GrupoRelatorio& adicionaGrupo(std::function<QVariant()> chave);
  // Sub-details print in the order they are added.
  SubDetalhe& adicionaSubDetalhe(std::function<bool()> proximo);

  // Before each preparation (and each pass): rewinds the data and clears what the events sum.
  std::function<void()> aoIniciar;
  // Before each batch after the first (preparaProximoLote), in place of aoIniciar.
  std::function<void()> aoIniciarLote;
  // Moves to the next master record; false when there is none (the first call moves to the
  // first record). Empty: the detail prints once.
  std::function<bool()> proximoRegistro;
  // Called while a failure of a preparation is being handled, the destination already told: it
  // may raise another exception in its place (the report's own words for the engine's).
  std::function<void()> aoFalhar;

  void setCabecalhoNaPrimeiraPagina(bool imprime) { m_cabecalhoNaPrimeira = imprime; }
  void setRodapeNaUltimaPagina(bool imprime) { m_rodapeNaUltima = imprime; }
  void setContaPaginas(bool conta) { m_contaPaginas = conta; }
  // Off: a report without any master record produces no page at all (on at first).
  void setImprimeSeVazio(bool imprime) { m_imprimeSeVazio = imprime; }
  // Where a batch ends: at a record (a record always in one batch, the batch's last page perhaps
  // holding little), or past a full page (a record may go on in the next batch).
  enum class CorteLote { EntreRegistros, PaginaCheia };
  // Pages of a batch (0: the report in one preparation).
  void setLotePaginas(int paginas, CorteLote corte = CorteLote::EntreRegistros) {
    m_lote = paginas;
    m_corte = corte;
  }
  int lotePaginas() const { return m_lote; }
  CorteLote corteLote() const { return m_corte; }

  // Read by the events while the report is prepared: the page being laid out within the batch
  // (from 1), its number in the whole report (the pages of the earlier batches plus paginaAtual),
  // and the number of pages when setContaPaginas is on (0 otherwise, and during the counting pass).
  int paginaAtual() const { return m_pagina; }
  int numeroPagina() const { return m_deslocamento + m_pagina; }
  int deslocamentoPaginas() const { return m_deslocamento; }
  int totalPaginas() const { return m_total; }
  // Whether this pass only counts the pages (nothing is drawn).
  bool contando() const { return m_contando; }
  // From an event: the next band starts a new page. A page that holds nothing but its page header
  // keeps the band, unless `mesmoNoTopo`: that page then shows the header alone (a first page
  // that shows only its opening band).
  void quebraPagina(bool mesmoNoTopo = false) {
    m_quebraPendente = true;
    m_quebraForcada = m_quebraForcada || mesmoNoTopo;
  }
  // Asks the preparation to stop after the record it is on; the page it is on is finished.
  void para() { m_parar = true; }
  // From an event: the preparation stops as para() stops it, the page it is on finished and sent,
  // and then fails with `falha`: what was made is not the whole report, and its destination is
  // told so (IDestinoPaginas::interrompe).
  void encerraComFalha(std::exception_ptr falha) {
    m_falha = std::move(falha);
    m_parar = true;
  }
  bool parado() const { return m_parar; }
  // From an event: where the next band starts on the page being laid out (under the band printed
  // last), from the paper's top, in the report's unit; 0 outside a preparation.
  qreal posicaoNaPagina() const;
  // From an event that waits long (a query's first rows): whether the preparation may go on, as
  // its destination answers between records (keeping its window alive meanwhile).
  bool continua();

  // Lays the report out into pages sent to the destination; returns how many were sent. With
  // batches, only the first batch.
  int prepara(IDestinoPaginas& destino);
  // The batch a preparation left for later (the last one stopped at its page limit).
  bool temProximoLote() const { return m_maisLotes; }
  // The next batch, from where the last one stopped; 0 when there is none.
  int preparaProximoLote(IDestinoPaginas& destino);
  // Every batch, one after the other, into the destination.
  int preparaTudo(IDestinoPaginas& destino);

 private:
  struct Execucao;

  // The walk over the master records, kept between batches.
  struct Percurso {
    std::vector<QVariant> anteriores;
    bool primeiro = true;
    bool pendente = false;  // a batch ended on this record: it prints first in the next one
  };

  // The first batch, the next one, or every batch, into the destination.
  enum class Passagem { Primeiro, ProximoLote, Tudo };
  int passa(IDestinoPaginas& destino, Passagem passagem);
  int contaPaginas(IDestinoPaginas& destino);
  void executa(Execucao& e, bool continuacao);
  bool imprime(Execucao& e, Banda& banda);
  bool imprimeAqui(Execucao& e, Banda& banda);
  // One printing of a band: its texts that may grow as laid out now (what each prints, in which
  // font, how far it moved and grew) and the band's height.
  struct TextoDaBanda;
  struct Leiaute;
  Leiaute leiauteDe(Banda& banda) const;
  // Each growing text moved under what the texts above it reached (side by side with it in part at
  // least), from the top down, and what the band grows by. `poe` lays each text out once its place
  // is known (a cut text takes the room left under it).
  template <typename Poe>
  static void empilha(Leiaute& leiaute, const Poe& poe);
  // A band's growing texts cut between their lines, and the piece of them a page holds.
  struct Divisao;
  struct Plano;
  Divisao divisaoDe(Banda& banda, const Leiaute& leiaute) const;
  // The piece that `sala` holds of every cut text, from where each stopped.
  Plano planeja(const Divisao& d, qreal sala, bool continuacao) const;
  void imprimeEmPedacos(Execucao& e, Banda& banda, Divisao& d);
  void iniciaPagina(Execucao& e);
  void terminaPagina(Execucao& e, bool ultima);
  void levaRetidos(Execucao& e);
  // A batch cut at a full page: how the next one starts.
  bool cortaNaPagina() const { return m_lote > 0 && m_corte == CorteLote::PaginaCheia; }
  void retomaLote(Execucao& e);
  // The batch's pages counted as done, the next batch's numbered on.
  void passaLote();
  // The pass stops past the batch's limit, its page and the pages past the limit kept for the next.
  void guardaLoteAberto(Execucao& e);
  qreal limiteInferior() const;
  // The report's unit in 1/96 inch.
  qreal porUnidade() const;
  // The height a text takes in its box (1/96 inch), laid out with `bandeiras`.
  qreal mede(const QFont& fonte, const QString& texto, qreal largura, int bandeiras) const;
  void desenha(Execucao& e, Banda& banda, qreal y, const Leiaute& leiaute);
  bool deveParar(Execucao& e) const;

  QPageLayout m_layout;
  // The paper and the area inside the margins in the report's unit, asked for by every band:
  // worked out once for the paper and the unit.
  struct Medidas {
    QRectF folha, areaUtil;
  };
  mutable std::optional<Medidas> m_medidas;
  const Medidas& medidas() const;
  // The fonts and images its pages name, shared with every page it made.
  std::shared_ptr<RecursosRelatorio> m_recursos;
  QString m_tituloDocumento;
  std::unique_ptr<Banda> m_titulo;
  std::unique_ptr<Banda> m_cabecalhoPagina;
  std::unique_ptr<Banda> m_detalhe;
  std::unique_ptr<Banda> m_resumo;
  std::unique_ptr<Banda> m_rodapePagina;
  std::vector<std::unique_ptr<GrupoRelatorio>> m_grupos;
  std::vector<std::unique_ptr<SubDetalhe>> m_subDetalhes;
  bool m_cabecalhoNaPrimeira = true;
  bool m_rodapeNaUltima = true;
  bool m_contaPaginas = false;
  bool m_imprimeSeVazio = true;
  bool m_frenteVerso = false;
  Unidade m_unidade = Unidade::Pixel;
  int m_lote = 0;
  CorteLote m_corte = CorteLote::EntreRegistros;

  Percurso m_percurso;
  // A batch cut at a full page leaves the page it stood on, and the pages it made past its limit,
  // to the next one.
  std::unique_ptr<Execucao> m_aberta;
  bool m_maisLotes = false;
  int m_deslocamento = 0;
  int m_pagina = 0;
  int m_total = 0;
  bool m_contando = false;
  // The destination of the pass under way, asked by continua(), and the pass.
  IDestinoPaginas* m_ouvinte = nullptr;
  const Execucao* m_emCurso = nullptr;
  bool m_quebraPendente = false;
  bool m_quebraForcada = false;
  bool m_parar = false;
  std::exception_ptr m_falha;
  // Heights of grown texts already measured: a description or a note comes back on row after row.
  struct AlturaMedida {
    QFont fonte;
    qreal largura = 0;
    int bandeiras = 0;
    qreal altura = 0;
  };
  mutable QHash<QString, AlturaMedida> m_alturas;
  // A text fitted smaller (ItemBanda::encolheAte), by item: the last text it printed, from its font
  // and width, and how it fitted.
  struct Ajuste {
    QString texto;
    QFont base;
    qreal largura = -1;
    qreal piso = 0;
    QFont fonte;
    int bandeiras = 0;
    bool quebra = false;
  };
  const Ajuste& ajusteDe(const ItemBanda& item, const QString& texto, qreal largura) const;
  mutable QHash<const ItemBanda*, Ajuste> m_ajustes;
};

}  // namespace relatorio
