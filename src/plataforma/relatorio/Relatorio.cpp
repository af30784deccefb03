#include "plataforma/relatorio/Relatorio.h"

#include <QFontMetricsF>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/IDestinoPaginas.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"

namespace relatorio {

namespace {

// Enough for the descriptions of every code; a report of endless different notes starts over.
constexpr qsizetype kAlturasGuardadas = 4096;
// Room for every line of a text, whatever its length.
constexpr qreal kSemLimite = 1e9;

int bandeiras(const ItemBanda& item) {
  if (!item.quebraLinha) return int(item.alinhamento);
  return int(item.alinhamento) | int(item.quebraPalavra ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
}

// A wrapped text breaks inside a word too when one is wider than its box (`largura`, in 1/96
// inch): a company's name may have no blank. Only then: any other text wraps between its words.
int bandeiras(const ItemBanda& item, const QString& texto, qreal largura) {
  if (!item.quebraLinha || item.quebraPalavra || !PalavraMaisLarga(item.fonte, texto, largura)) return bandeiras(item);
  return int(item.alinhamento) | int(Qt::TextWrapAnywhere);
}

QString textoDe(const ItemBanda& item) { return item.valor ? item.valor() : item.texto; }

ObservadorTexto& observadorTexto() {
  static ObservadorTexto observador;
  return observador;
}

}  // namespace

ObservadorTexto DefineObservadorTexto(ObservadorTexto observador) {
  return std::exchange(observadorTexto(), std::move(observador));
}

// A text that may grow (ItemBanda::cresce, ItemBanda::encolheAte), as one printing of its band lays
// it out.
struct Relatorio::TextoDaBanda {
  const ItemBanda* item = nullptr;
  // What it prints (the whole text, or a piece's lines), in which font, with which flags.
  QString texto;
  QFont fonte;
  int bandeiras = 0;
  // It grows this time (a text fitted on one line may not).
  bool cresce = false;
  // Moved down by the texts above it, and what it grew, in the report's unit.
  qreal deslocamento = 0;
  qreal cresceu = 0;
};

struct Relatorio::Leiaute {
  // In the order of the band's items.
  std::vector<TextoDaBanda> textos;
  // The same from the top of the band down (indices into textos); empty with one text or none.
  std::vector<size_t> ordem;
  // The band's height as printed, and what its growing texts made it grow by.
  qreal altura = 0;
  qreal crescimento = 0;
  // A piece of a cut band after the first: its continuation line shows and the items under it
  // move down by `deslocamento`.
  bool continuacao = false;
  qreal topoContinuacao = 0;
  qreal deslocamento = 0;
  // The text that grew the most (an index into textos), -1 when none grew.
  qsizetype maior = -1;
};

// A band's growing texts cut between the lines the page draws them in.
struct Relatorio::Divisao {
  struct Texto {
    size_t indice = 0;  // into the layout's texts
    QStringList linhas;
    // The paragraph of each line, and the headings of its rows in lines: the heading's first
    // line, the first row's, the last row's last.
    std::vector<qsizetype> paragrafos;
    struct Cabecalho {
      qsizetype inicio, primeira, ultima;
    };
    std::vector<Cabecalho> cabecalhos;
    // As the whole text is measured, in 1/96 inch; the height of one line in the report's unit.
    int medida = 0;
    qreal largura = 0;
    qreal linha = 1;
    // Where the next piece starts.
    qsizetype proxima = 0;
  };
  Leiaute leiaute;
  std::vector<Texto> textos;
  // By the layout's texts: its cut text (an index into textos), -1 for one that is not cut.
  std::vector<qsizetype> cortado;
  // The band at its own height, in the report's unit.
  qreal altura = 0;
  // The cut text that grew the most (an index into textos).
  size_t maior = 0;
};

// A piece: the band laid out around the lines each cut text shows on it, and how many lines of each
// it takes.
struct Relatorio::Plano {
  Leiaute leiaute;
  std::vector<qsizetype> linhas;
};

// The state of one pass.
struct Relatorio::Execucao {
  IDestinoPaginas* destino = nullptr;  // nullptr: counting pass
  // Asked whether to go on: the destination, also while the pages are only counted.
  IDestinoPaginas* ouvinte = nullptr;
  qreal y = 0;
  // Nothing but the page header on the page yet: a band that asks for a new page, or does not
  // fit, stays on this one.
  bool noTopo = true;
  bool paginaAberta = false;
  bool descartaPagina = false;
  int enviadas = 0;
  // The page being laid out (only when there is a destination).
  PaginaRelatorio pagina;
  size_t itensUltimaPagina = 64;
  // Bands kept with the one after them (Banda::mantemComSeguinte) printed last: their first item
  // on the page, their top, and whether they opened the page.
  bool retendo = false;
  size_t itemRetido = 0;
  qreal yRetido = 0;
  bool retidoNoTopo = false;
  // Pages finished past the batch's limit (a batch cut at a full page): the next batch's first.
  std::vector<PaginaRelatorio> excedentes;
};

Relatorio::Relatorio()
    : m_layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter),
      m_recursos(std::make_shared<RecursosRelatorio>()) {}

Relatorio::~Relatorio() = default;

void Relatorio::definePagina(const QPageSize& tamanho, QPageLayout::Orientation orientacao, const QMarginsF& margensMm) {
  m_layout = QPageLayout(tamanho, orientacao, margensMm, QPageLayout::Millimeter);
  m_medidas.reset();
}

qreal Relatorio::porUnidade() const { return m_unidade == Unidade::Milimetro ? Mm(1) : 1.0; }

const Relatorio::Medidas& Relatorio::medidas() const {
  if (!m_medidas) {
    const QSizeF mm = m_layout.fullRect(QPageLayout::Millimeter).size();
    const qreal k = porUnidade();
    const QRectF folha(0, 0, Mm(mm.width()) / k, Mm(mm.height()) / k);
    const QMarginsF m = m_layout.margins(QPageLayout::Millimeter);
    m_medidas = Medidas{folha, folha.adjusted(Mm(m.left()) / k, Mm(m.top()) / k, -Mm(m.right()) / k, -Mm(m.bottom()) / k)};
  }
  return *m_medidas;
}

QRectF Relatorio::folha() const { return medidas().folha; }

QRectF Relatorio::areaUtil() const { return medidas().areaUtil; }

namespace {

Banda& faz(std::unique_ptr<Banda>& banda, Banda::Tipo tipo) {
  if (!banda) banda = std::make_unique<Banda>(tipo, 0);
  return *banda;
}

}  // namespace

Banda& Relatorio::titulo() { return faz(m_titulo, Banda::Tipo::Titulo); }
Banda& Relatorio::cabecalhoPagina() { return faz(m_cabecalhoPagina, Banda::Tipo::CabecalhoPagina); }
Banda& Relatorio::detalhe() { return faz(m_detalhe, Banda::Tipo::Detalhe); }
Banda& Relatorio::resumo() { return faz(m_resumo, Banda::Tipo::Resumo); }
Banda& Relatorio::rodapePagina() { return faz(m_rodapePagina, Banda::Tipo::RodapePagina); }

GrupoRelatorio& Relatorio::adicionaGrupo(std::function<QVariant()> chave) {
  m_grupos.push_back(std::make_unique<GrupoRelatorio>(std::move(chave)));
  return *m_grupos.back();
}

SubDetalhe& Relatorio::adicionaSubDetalhe(std::function<bool()> proximo) {
  m_subDetalhes.push_back(std::make_unique<SubDetalhe>(std::move(proximo)));
  return *m_subDetalhes.back();
}

int Relatorio::contaPaginas(IDestinoPaginas& destino) {
  Execucao contagem;
  contagem.ouvinte = &destino;
  m_contando = true;
  try {
    executa(contagem, false);
  } catch (...) {
    m_contando = false;
    throw;
  }
  m_contando = false;
  return numeroPagina();
}

int Relatorio::passa(IDestinoPaginas& destino, Passagem passagem) {
  m_parar = false;
  m_falha = nullptr;
  Execucao e;
  try {
    if (passagem != Passagem::ProximoLote) {
      m_total = 0;
      m_maisLotes = false;
      if (m_contaPaginas) {
        const int total = contaPaginas(destino);
        if (m_falha) std::rethrow_exception(std::exchange(m_falha, nullptr));
        if (m_parar) return 0;
        m_total = total;
      }
    } else if (!m_maisLotes) {
      return 0;
    }
    e.destino = &destino;
    e.ouvinte = &destino;
    destino.defineFrenteVerso(m_frenteVerso);
    destino.inicia(m_layout);
    executa(e, passagem == Passagem::ProximoLote);
    if (passagem == Passagem::Tudo)
      while (m_maisLotes && !deveParar(e)) {
        destino.novoLote();
        executa(e, true);
      }
    if (m_falha) std::rethrow_exception(std::exchange(m_falha, nullptr));
  } catch (...) {
    // What the destination holds is not the whole report: it must not pass for it.
    m_maisLotes = false;
    destino.interrompe();
    if (aoFalhar) aoFalhar();
    throw;
  }
  destino.termina();
  return e.enviadas;
}

int Relatorio::prepara(IDestinoPaginas& destino) { return passa(destino, Passagem::Primeiro); }

int Relatorio::preparaProximoLote(IDestinoPaginas& destino) { return passa(destino, Passagem::ProximoLote); }

int Relatorio::preparaTudo(IDestinoPaginas& destino) { return passa(destino, Passagem::Tudo); }

bool Relatorio::deveParar(Execucao& e) const { return m_parar || (e.ouvinte && !e.ouvinte->continua()); }

qreal Relatorio::posicaoNaPagina() const { return m_emCurso ? m_emCurso->y : 0; }

bool Relatorio::continua() {
  if (m_parar) return false;
  if (m_ouvinte && !m_ouvinte->continua()) m_parar = true;
  return !m_parar;
}

void Relatorio::executa(Execucao& e, bool continuacao) {
  m_ouvinte = e.ouvinte;
  m_emCurso = &e;
  const auto fimDaPassagem = qScopeGuard([this] {
    m_ouvinte = nullptr;
    m_emCurso = nullptr;
  });
  m_maisLotes = false;
  if (continuacao && cortaNaPagina()) {
    // The page the last batch stood on goes on, with the break its next record asked for.
    retomaLote(e);
    if (!e.paginaAberta) return;
  } else {
    m_quebraPendente = m_quebraForcada = false;
    if (continuacao) {
      m_deslocamento += m_pagina;
      m_pagina = 0;
      if (aoIniciarLote) aoIniciarLote();
    } else {
      m_pagina = 0;
      m_deslocamento = 0;
      m_percurso = Percurso();
      m_aberta.reset();
      if (aoIniciar) aoIniciar();
    }
    iniciaPagina(e);
    if (!continuacao && m_titulo) imprime(e, *m_titulo);
  }

  Percurso& p = m_percurso;
  p.anteriores.resize(m_grupos.size());
  // A record printed in this batch: a batch holds at least one, however long.
  bool noLote = false;
  while (!deveParar(e)) {
    if (p.pendente)
      p.pendente = false;
    else if (proximoRegistro ? !proximoRegistro() : !p.primeiro)
      break;
    // Past a full last page: the page this record stands on, and those before it past the limit,
    // open the next batch. The counting pass goes on at once, numbering as the batches will.
    if (cortaNaPagina() && m_pagina > m_lote) {
      if (!m_contando) {
        p.pendente = true;
        guardaLoteAberto(e);
        return;
      }
      passaLote();
    }
    // The batch is full: this record opens the next one. The counting pass goes on at once, as
    // the next batch will, so that it counts the pages the batches will have.
    if (!cortaNaPagina() && m_lote > 0 && noLote && m_pagina >= m_lote) {
      terminaPagina(e, false);
      if (!m_contando) {
        p.pendente = true;
        m_maisLotes = true;
        return;
      }
      m_deslocamento += m_pagina;
      m_pagina = 0;
      if (aoIniciarLote) aoIniciarLote();
      iniciaPagina(e);
      noLote = false;
    }
    std::vector<QVariant> chaves;
    chaves.reserve(m_grupos.size());
    for (const auto& grupo : m_grupos) chaves.push_back(grupo->chave());
    size_t nivel = p.primeiro ? 0 : m_grupos.size();
    if (!p.primeiro)
      for (size_t i = 0; i < m_grupos.size(); ++i)
        if (chaves[i] != p.anteriores[i]) {
          nivel = i;
          break;
        }
    if (!p.primeiro)
      for (size_t i = m_grupos.size(); i-- > nivel;) imprime(e, m_grupos[i]->rodape());
    for (size_t i = nivel; i < m_grupos.size(); ++i) imprime(e, m_grupos[i]->cabecalho());
    if (m_detalhe) imprime(e, *m_detalhe);
    for (const auto& sub : m_subDetalhes) {
      if (sub->aoIniciar) sub->aoIniciar();
      bool algum = false;
      while (!deveParar(e) && sub->proximo()) {
        if (!algum) imprime(e, sub->cabecalho());
        algum = true;
        imprime(e, sub->detalhe());
      }
      if (algum) imprime(e, sub->rodape());
    }
    p.anteriores = std::move(chaves);
    p.primeiro = false;
    noLote = true;
  }
  if (!p.primeiro)
    for (size_t i = m_grupos.size(); i-- > 0;) imprime(e, m_grupos[i]->rodape());
  if (p.primeiro && !m_imprimeSeVazio) {
    // Nothing but the title and the headers would show.
    e.descartaPagina = true;
    --m_pagina;
  } else if (m_resumo && !deveParar(e)) {
    imprime(e, *m_resumo);
  }
  terminaPagina(e, true);
  // The report ended past the batch's limit: its last pages are the next batch.
  if (cortaNaPagina() && m_pagina > m_lote) {
    if (!m_contando) {
      guardaLoteAberto(e);
      return;
    }
    passaLote();
  }
}

void Relatorio::passaLote() {
  m_deslocamento += m_lote;
  m_pagina -= m_lote;
  if (aoIniciarLote) aoIniciarLote();
}

void Relatorio::guardaLoteAberto(Execucao& e) {
  m_maisLotes = true;
  m_aberta = std::make_unique<Execucao>(std::move(e));
  e.excedentes.clear();
  e.paginaAberta = false;
}

void Relatorio::retomaLote(Execucao& e) {
  passaLote();
  if (!m_aberta) return;
  // The page laid out goes on; the pass is this batch's: its destination and what it sent.
  Execucao aberta = std::move(*std::exchange(m_aberta, nullptr));
  aberta.destino = e.destino;
  aberta.ouvinte = e.ouvinte;
  aberta.enviadas = e.enviadas;
  aberta.descartaPagina = e.descartaPagina;
  e = std::move(aberta);
  for (PaginaRelatorio& pagina : std::exchange(e.excedentes, {})) {
    e.destino->recebe(pagina);
    ++e.enviadas;
  }
}

qreal Relatorio::limiteInferior() const {
  qreal limite = areaUtil().bottom();
  if (m_rodapePagina && m_rodapePagina->habilitada()) limite -= m_rodapePagina->altura();
  return limite;
}

qreal Relatorio::mede(const QFont& fonte, const QString& texto, qreal largura, int flags) const {
  // A name or a value on one line of its box: every such line is as tall.
  if (NumaLinha(fonte, texto, largura)) return AlturaDeUmaLinha(fonte, flags);
  if (const auto achada = m_alturas.constFind(texto); achada != m_alturas.cend() && achada->largura == largura &&
                                                       achada->bandeiras == flags && achada->fonte == fonte)
    return achada->altura;
  // Measured as the page lays it out: in 1/96 inch, the font at its size.
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  const qreal medida =
      metricas.boundingRect(QRectF(0, 0, largura, std::numeric_limits<int>::max() / 4.0), flags, texto).height();
  if (m_alturas.size() >= kAlturasGuardadas) m_alturas.clear();
  m_alturas.insert(texto, {fonte, largura, flags, medida});
  return medida;
}

const Relatorio::Ajuste& Relatorio::ajusteDe(const ItemBanda& item, const QString& texto, qreal largura) const {
  Ajuste& a = m_ajustes[&item];
  // A band prints the same name on many records: fitted once while it comes back.
  if (a.largura == largura && a.piso == item.encolheAte && a.texto == texto && a.base == item.fonte) return a;
  const Encaixe encaixe = EncaixaTexto(item.fonte, texto, largura, item.encolheAte);
  a.texto = texto;
  a.base = item.fonte;
  a.largura = largura;
  a.piso = item.encolheAte;
  a.fonte = encaixe.fonte;
  a.quebra = encaixe.quebra;
  const Qt::Alignment alinhamento =
      encaixe.quebra ? (item.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop : item.alinhamento;
  a.bandeiras = int(alinhamento);
  if (encaixe.quebra) a.bandeiras |= int(encaixe.quebraPalavra ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
  return a;
}

Relatorio::Leiaute Relatorio::leiauteDe(Banda& banda) const {
  Leiaute l;
  const qreal k = porUnidade();
  for (const ItemBanda& item : banda.itens()) {
    if (!item.visivel || item.tipo != ItemBanda::Tipo::Texto || (!item.cresce && item.encolheAte <= 0)) continue;
    TextoDaBanda& t = l.textos.emplace_back();
    t.item = &item;
    t.texto = textoDe(item);
    const qreal largura = item.area.width() * k;
    if (item.encolheAte > 0) {
      const Ajuste& a = ajusteDe(item, t.texto, largura);
      t.fonte = a.fonte;
      t.bandeiras = a.bandeiras;
      t.cresce = item.cresce || a.quebra;
    } else {
      t.fonte = item.fonte;
      t.bandeiras = bandeiras(item, t.texto, largura);
      t.cresce = true;
    }
    if (!t.cresce) continue;
    qreal medida = mede(t.fonte, t.texto, largura, t.bandeiras | Qt::TextWordWrap);
    // A framed text's box ends on a whole dot of the page, and its frame with it.
    if (item.estica) medida = std::ceil(medida);
    t.cresceu = std::max<qreal>(0, medida / k - item.area.height());
  }
  // Few texts in a band, most often one or none: their order from the top down, kept for the pieces
  // the band may be cut into.
  if (l.textos.size() > 1) {
    l.ordem.resize(l.textos.size());
    for (size_t i = 0; i < l.ordem.size(); ++i) l.ordem[i] = i;
    std::stable_sort(l.ordem.begin(), l.ordem.end(), [&l](size_t a, size_t b) {
      return l.textos[a].item->area.top() < l.textos[b].item->area.top();
    });
  }
  empilha(l, [](size_t, TextoDaBanda&) {});
  l.altura = banda.altura() + l.crescimento;
  return l;
}

template <typename Poe>
void Relatorio::empilha(Leiaute& l, const Poe& poe) {
  l.crescimento = 0;
  l.maior = -1;
  const size_t n = l.textos.size();
  const auto indice = [&l](size_t i) { return l.ordem.empty() ? i : l.ordem[i]; };
  for (size_t i = 0; i < n; ++i) {
    TextoDaBanda& t = l.textos[indice(i)];
    const QRectF& r = t.item->area;
    t.deslocamento = 0;
    // A text that prints nothing stays where it was laid out.
    for (size_t j = 0; j < i && !t.texto.isEmpty(); ++j) {
      const TextoDaBanda& acima = l.textos[indice(j)];
      const QRectF& a = acima.item->area;
      if (a.bottom() <= r.top() + 0.01 && a.left() < r.right() && a.right() > r.left())
        t.deslocamento = std::max(t.deslocamento, acima.deslocamento + acima.cresceu);
    }
    poe(indice(i), t);
    // Nor does one that is left nothing to print once laid out (a cut text on a piece it misses).
    if (t.texto.isEmpty()) t.deslocamento = 0;
    const qreal fundo = t.deslocamento + t.cresceu;
    if (t.cresceu > 0 && (l.maior < 0 || fundo > l.textos[size_t(l.maior)].deslocamento + l.textos[size_t(l.maior)].cresceu))
      l.maior = qsizetype(indice(i));
    l.crescimento = std::max(l.crescimento, fundo);
  }
}

Relatorio::Divisao Relatorio::divisaoDe(Banda& banda, const Leiaute& leiaute) const {
  const qreal k = porUnidade();
  Divisao d;
  d.leiaute = leiaute;
  d.altura = banda.altura();
  d.cortado.assign(leiaute.textos.size(), -1);
  for (size_t i = 0; i < leiaute.textos.size(); ++i) {
    const TextoDaBanda& t = leiaute.textos[i];
    if (!t.cresce) continue;
    if (qsizetype(i) == leiaute.maior) d.maior = d.textos.size();
    d.cortado[i] = qsizetype(d.textos.size());
    Divisao::Texto& c = d.textos.emplace_back();
    c.indice = i;
    c.largura = t.item->area.width() * k;
    c.medida = t.bandeiras | Qt::TextWordWrap;
    c.linhas = LinhasQuebradas(t.fonte, t.texto, c.largura, t.bandeiras & Qt::TextWrapAnywhere, &c.paragrafos);
    c.linha = std::max<qreal>(1, QFontMetricsF(t.fonte, &DispositivoMedida()).lineSpacing() / k);
    if (!t.item->cabecalhos) continue;
    // The headings' paragraphs as the lines that show them.
    const auto primeiraDe = [&c](qsizetype paragrafo) {
      const auto p = std::lower_bound(c.paragrafos.begin(), c.paragrafos.end(), paragrafo);
      return p != c.paragrafos.end() && *p == paragrafo ? qsizetype(p - c.paragrafos.begin()) : qsizetype(-1);
    };
    for (const ItemBanda::Cabecalho& cab : t.item->cabecalhos()) {
      if (cab.cabecalho >= cab.primeira || cab.primeira > cab.ultima) continue;
      const qsizetype inicio = primeiraDe(cab.cabecalho), primeira = primeiraDe(cab.primeira);
      const auto fim = std::upper_bound(c.paragrafos.begin(), c.paragrafos.end(), cab.ultima);
      if (inicio < 0 || primeira < 0) continue;
      c.cabecalhos.push_back({inicio, primeira, qsizetype(fim - c.paragrafos.begin()) - 1});
    }
  }
  // The continuation line: where it stands and what it moves the items under it by.
  qreal fundo = 0;
  bool primeira = true;
  for (const ItemBanda& item : banda.itens()) {
    if (!item.visivel || !item.naContinuacao) continue;
    d.leiaute.topoContinuacao = primeira ? item.area.top() : std::min(d.leiaute.topoContinuacao, item.area.top());
    fundo = primeira ? item.area.bottom() : std::max(fundo, item.area.bottom());
    primeira = false;
  }
  if (!primeira) d.leiaute.deslocamento = fundo - d.leiaute.topoContinuacao;
  return d;
}

namespace {

// The height of lines of a cut text drawn one under the other, in 1/96 inch.
qreal AlturaDasLinhas(const QFont& fonte, qreal largura, int medida, const QStringList& linhas) {
  return QFontMetricsF(fonte, &DispositivoMedida())
      .boundingRect(QRectF(0, 0, largura, std::numeric_limits<int>::max() / 4.0), medida, linhas.join(u'\n'))
      .height();
}

}  // namespace

Relatorio::Plano Relatorio::planeja(const Divisao& d, qreal sala, bool continuacao) const {
  const qreal k = porUnidade();
  Plano p;
  p.leiaute = d.leiaute;
  p.leiaute.continuacao = continuacao;
  if (!continuacao) p.leiaute.deslocamento = 0;
  p.linhas.assign(d.textos.size(), 0);
  const qreal fixa = d.altura + p.leiaute.deslocamento;
  // What the texts may grow by on this piece; a piece lower than the band itself holds nothing.
  const qreal folga = fixa > sala ? -1 : sala - fixa;
  // Each cut text takes what the room left under the texts above it holds, as they are on this
  // piece; a text that is not cut stands as the whole band has it.
  empilha(p.leiaute, [&](size_t indice, TextoDaBanda& t) {
    const qsizetype i = d.cortado[indice];
    if (i < 0) return;
    const Divisao::Texto& c = d.textos[size_t(i)];
    const QRectF& r = t.item->area;
    // A piece after the first that starts among a heading's rows shows the heading above them.
    QStringList cabeca;
    if (c.proxima > 0)
      for (const Divisao::Texto::Cabecalho& cab : c.cabecalhos)
        if (c.proxima >= cab.primeira && c.proxima <= cab.ultima) cabeca = c.linhas.mid(cab.inicio, cab.primeira - cab.inicio);
    const qsizetype resto = c.linhas.size() - c.proxima;
    // The text's box takes the room the piece leaves it, its own height at least.
    const qreal caixa = folga < 0 ? -1 : r.height() + folga - t.deslocamento;
    const auto altura = [&](qsizetype n) {
      const qreal medida = AlturaDasLinhas(t.fonte, c.largura, c.medida, cabeca + c.linhas.mid(c.proxima, n));
      return (t.item->estica ? std::ceil(medida) : medida) / k;
    };
    qsizetype n = 0;
    if (resto > 0 && caixa > 0) {
      // Each line as tall as the font's: counted, then measured as the page lays them out.
      n = std::clamp<qsizetype>(qsizetype(caixa / c.linha) - cabeca.size(), 1, resto);
      while (n > 0 && altura(n) > caixa) --n;
      while (n > 0 && n < resto && altura(n + 1) <= caixa) ++n;
    }
    // A heading never ends a piece while its first row is still to come: it goes on with it.
    if (n > 0 && n < resto) {
      const qsizetype ultima = c.proxima + n - 1;
      for (const Divisao::Texto::Cabecalho& cab : c.cabecalhos)
        if (ultima >= cab.inicio && ultima < cab.primeira && cab.inicio > c.proxima) n = cab.inicio - c.proxima;
    }
    p.linhas[size_t(i)] = n;
    if (n == 0) {
      t.texto.clear();
      t.cresceu = 0;
    } else {
      t.texto = (cabeca + c.linhas.mid(c.proxima, n)).join(u'\n');
      t.cresceu = std::max<qreal>(0, altura(n) - r.height());
    }
  });
  p.leiaute.altura = fixa + p.leiaute.crescimento;
  return p;
}

void Relatorio::imprimeEmPedacos(Execucao& e, Banda& banda, Divisao& d) {
  for (bool continuacao = false;; continuacao = true) {
    Plano p = planeja(d, limiteInferior() - e.y, continuacao);
    // A page lower than the band and one line of it takes the rest: no piece would fit anywhere.
    if (std::none_of(p.linhas.begin(), p.linhas.end(), [](qsizetype n) { return n > 0; }))
      p = planeja(d, kSemLimite, continuacao);
    desenha(e, banda, e.y, p.leiaute);
    e.y += p.leiaute.altura;
    bool resta = false;
    for (size_t i = 0; i < d.textos.size(); ++i) {
      d.textos[i].proxima += p.linhas[i];
      resta = resta || d.textos[i].proxima < d.textos[i].linhas.size();
    }
    if (!resta) break;
    terminaPagina(e, false);
    iniciaPagina(e);
  }
}

bool Relatorio::imprime(Execucao& e, Banda& banda) {
  if (!banda.habilitada()) return false;
  if (banda.antesDeImprimir && !banda.antesDeImprimir()) return false;
  if (!imprimeAqui(e, banda)) return false;
  if (banda.depoisDeImprimir) banda.depoisDeImprimir();
  for (const auto& filha : banda.filhas()) imprime(e, *filha);
  return true;
}

bool Relatorio::imprimeAqui(Execucao& e, Banda& banda) {
  const Leiaute leiaute = leiauteDe(banda);
  const qreal altura = leiaute.altura;
  const bool pedida = m_quebraPendente || banda.novaPagina();
  const bool forcada = m_quebraForcada;
  m_quebraPendente = m_quebraForcada = false;
  // Laid out into lines only when the band does not fit where it stands.
  std::optional<Divisao> divisao;
  if (leiaute.maior >= 0 && e.y + altura > limiteInferior()) {
    divisao = divisaoDe(banda, leiaute);
    // A line is not cut.
    if (std::none_of(divisao->textos.begin(), divisao->textos.end(),
                     [](const Divisao::Texto& c) { return c.linhas.size() > 1; }))
      divisao.reset();
  }
  // Texts that may be cut start in the room left, when a line of the tallest fits there.
  const bool aqui = divisao && !pedida &&
                    std::any_of(divisao->textos.begin(), divisao->textos.end(),
                                [&](const Divisao::Texto& c) { return leiaute.textos[c.indice].item->divide; }) &&
                    planeja(*divisao, limiteInferior() - e.y, false).linhas[divisao->maior] > 0;
  if (!aqui && (pedida || e.y + altura > limiteInferior()) && (!e.noTopo || forcada)) {
    if (!pedida && e.retendo && !e.retidoNoTopo) levaRetidos(e);
    // Without kept bands, or with them and still no room: the band starts the page.
    if (pedida || e.y + altura > limiteInferior()) {
      terminaPagina(e, false);
      iniciaPagina(e);
    }
  }
  if (banda.mantemComSeguinte()) {
    if (!e.retendo) {
      e.retendo = true;
      e.itemRetido = e.pagina.itens().size();
      e.yRetido = e.y;
      e.retidoNoTopo = e.noTopo;
    }
  } else if (altura > 0) {
    e.retendo = false;
  }
  if (divisao && e.y + altura > limiteInferior()) {
    imprimeEmPedacos(e, banda, *divisao);
  } else {
    desenha(e, banda, e.y, leiaute);
    e.y += altura;
  }
  e.noTopo = false;
  return true;
}

// The kept bands at the foot of the page open the next one, above the band that did not fit.
void Relatorio::levaRetidos(Execucao& e) {
  std::vector<ItemPagina> itens = e.pagina.retira(e.itemRetido);
  const qreal altura = e.y - e.yRetido;
  terminaPagina(e, false);
  iniciaPagina(e);
  e.retendo = true;
  e.retidoNoTopo = true;
  e.itemRetido = e.pagina.itens().size();
  e.pagina.acrescenta(std::move(itens), (e.y - e.yRetido) * porUnidade());
  e.yRetido = e.y;
  e.y += altura;
  e.noTopo = false;
}

void Relatorio::iniciaPagina(Execucao& e) {
  ++m_pagina;
  e.y = areaUtil().top();
  e.paginaAberta = true;
  e.retendo = false;
  if (e.destino) {
    const QRectF f = folha();
    const qreal k = porUnidade();
    e.pagina = PaginaRelatorio(m_recursos, QSizeF(f.width() * k, f.height() * k));
    // Pages of a report hold about as many items as the one before.
    e.pagina.reserva(e.itensUltimaPagina + e.itensUltimaPagina / 4);
  }
  if (m_cabecalhoPagina && (m_pagina > 1 || m_cabecalhoNaPrimeira)) {
    Banda& cabecalho = *m_cabecalhoPagina;
    if (cabecalho.habilitada() && (!cabecalho.antesDeImprimir || cabecalho.antesDeImprimir())) {
      const Leiaute leiaute = leiauteDe(cabecalho);
      desenha(e, cabecalho, e.y, leiaute);
      e.y += leiaute.altura;
      if (cabecalho.depoisDeImprimir) cabecalho.depoisDeImprimir();
      for (const auto& filha : cabecalho.filhas()) {
        if (!filha->habilitada() || (filha->antesDeImprimir && !filha->antesDeImprimir())) continue;
        const Leiaute leiaute = leiauteDe(*filha);
        desenha(e, *filha, e.y, leiaute);
        e.y += leiaute.altura;
        if (filha->depoisDeImprimir) filha->depoisDeImprimir();
      }
    }
  }
  e.noTopo = true;
}

void Relatorio::terminaPagina(Execucao& e, bool ultima) {
  if (!e.paginaAberta) return;
  e.paginaAberta = false;
  if (e.descartaPagina) {
    e.pagina = PaginaRelatorio();
    return;
  }
  if (m_rodapePagina && (!ultima || m_rodapeNaUltima)) {
    Banda& rodape = *m_rodapePagina;
    if (rodape.habilitada() && (!rodape.antesDeImprimir || rodape.antesDeImprimir())) {
      // At its own height: the page's room above it was counted with that.
      Leiaute leiaute = leiauteDe(rodape);
      leiaute.altura = rodape.altura();
      leiaute.crescimento = 0;
      desenha(e, rodape, areaUtil().bottom() - rodape.altura(), leiaute);
      if (rodape.depoisDeImprimir) rodape.depoisDeImprimir();
    }
  }
  if (!e.destino) return;
  PaginaRelatorio pagina = std::move(e.pagina);
  e.pagina = PaginaRelatorio();
  e.itensUltimaPagina = pagina.itens().size();
  if (cortaNaPagina() && m_pagina > m_lote) {
    e.excedentes.push_back(std::move(pagina));
    return;
  }
  e.destino->recebe(pagina);
  ++e.enviadas;
}

void Relatorio::desenha(Execucao& e, Banda& banda, qreal y, const Leiaute& leiaute) {
  if (!e.destino) return;
  PaginaRelatorio& pagina = e.pagina;
  RecursosRelatorio& recursos = *m_recursos;
  const qreal altura = leiaute.altura;
  // The band's items, from its top left corner in the report's unit, onto the page in 1/96 inch.
  const qreal k = porUnidade();
  const auto area = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  const auto ponto = [k](const QPointF& p) { return QPointF(p.x() * k, p.y() * k); };
  pagina.defineOrigem(QPointF(areaUtil().left() * k, y * k));
  if (banda.fundo().isValid())
    pagina.adicionaRetangulo(area(QRectF(0, 0, areaUtil().width(), altura)), banda.fundo(), false, 0, 0);
  const bool continuacao = leiaute.continuacao;
  // A continued piece: the items under its continuation line moved down by it.
  const qreal deslocamento = continuacao ? leiaute.deslocamento : 0;
  const qreal topoContinuacao = leiaute.topoContinuacao;
  const qreal crescimento = leiaute.crescimento;
  const auto continua = [deslocamento, topoContinuacao](const ItemBanda& item) {
    QRectF r = item.area;
    if (deslocamento > 0 && !item.naContinuacao && r.top() >= topoContinuacao) r.translate(0, deslocamento);
    return r;
  };
  // Where an item stands once the band grew: stretched or moved down by what it grew.
  const auto cresceu = [crescimento, &continua](const ItemBanda& item) {
    QRectF r = continua(item);
    if (crescimento <= 0) return r;
    if (item.desce) r.translate(0, crescimento);
    else if (item.estica) r.setBottom(r.bottom() + crescimento);
    return r;
  };
  size_t proximo = 0;
  for (const ItemBanda& item : banda.itens()) {
    // A text the layout placed (one that may grow): the layout's are in the order of the items.
    const TextoDaBanda* posto = nullptr;
    if (proximo < leiaute.textos.size() && leiaute.textos[proximo].item == &item) posto = &leiaute.textos[proximo++];
    if (!item.visivel || (item.naContinuacao && !continuacao)) continue;
    switch (item.tipo) {
      case ItemBanda::Tipo::Texto: {
        QRectF caixa;
        // A fixed text goes to the page as it is, not copied first.
        QString calculado;
        const QString* texto = &calculado;
        const QFont* fonte = &item.fonte;
        int flags = 0;
        if (posto) {
          caixa = continua(item).translated(0, posto->deslocamento);
          if (posto->cresce) {
            if (item.estica) caixa.setHeight(item.area.height() + posto->cresceu);
            else caixa.setHeight(std::max(caixa.height(), altura - caixa.top()));
          }
          texto = &posto->texto;
          fonte = &posto->fonte;
          flags = posto->bandeiras;
        } else {
          caixa = cresceu(item);
          texto = item.valor ? &(calculado = item.valor()) : &item.texto;
          flags = bandeiras(item, *texto, caixa.width() * k);
        }
        pagina.adicionaTexto(area(caixa), *texto, recursos.indiceFonte(*fonte), flags, item.cor.rgba());
        if (observadorTexto() && !texto->isEmpty()) {
          // Measured as the page draws it: the font at its size, in 1/96 inch.
          const QRectF noPapel = area(caixa).translated(areaUtil().left() * k, y * k);
          const QRectF ocupado = QFontMetricsF(*fonte, &DispositivoMedida()).boundingRect(noPapel, flags, *texto);
          observadorTexto()(*this, *texto, noPapel, ocupado);
        }
        break;
      }
      case ItemBanda::Tipo::Linha:
        pagina.adicionaLinha(ponto(cresceu(item).topLeft()), ponto(cresceu(item).bottomRight()), item.cor.rgba(),
                             item.espessura * k);
        break;
      case ItemBanda::Tipo::Retangulo:
        if (item.fundo.isValid() || item.moldura)
          pagina.adicionaRetangulo(area(cresceu(item)), item.fundo, item.moldura, item.cor.rgba(), item.espessura * k);
        break;
      case ItemBanda::Tipo::Imagem:
        if (!item.imagem.isNull()) pagina.adicionaImagem(area(cresceu(item)), recursos.indiceImagem(item.imagem));
        break;
    }
  }
}

}  // namespace relatorio
