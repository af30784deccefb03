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

// A growing text cut between the lines the page draws it in.
struct Relatorio::Divisao {
  const ItemBanda* item = nullptr;
  QStringList linhas;
  // As the whole text is drawn (a piece breaks inside a word when the whole does), and measured.
  int bandeiras = 0;
  int medida = 0;
  qreal largura = 0;  // 1/96 inch
  // The band at its own height, and the height of one line, in the report's unit.
  qreal altura = 0;
  qreal linha = 1;
  // The continuation line: where it stands and what it moves the items under it by.
  qreal topoContinuacao = 0;
  qreal deslocamento = 0;
};

struct Relatorio::Pedaco {
  const Divisao& divisao;
  QString texto;
  bool continuacao = false;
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

bool Relatorio::continua() {
  if (m_parar) return false;
  if (m_ouvinte && !m_ouvinte->continua()) m_parar = true;
  return !m_parar;
}

void Relatorio::executa(Execucao& e, bool continuacao) {
  m_ouvinte = e.ouvinte;
  const auto fimDaPassagem = qScopeGuard([this] { m_ouvinte = nullptr; });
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

qreal Relatorio::alturaDe(Banda& banda, const ItemBanda** maior) const {
  qreal altura = banda.altura();
  const qreal k = porUnidade();
  if (maior) *maior = nullptr;
  for (const ItemBanda& item : banda.itens()) {
    if (!item.visivel || !item.cresce || item.tipo != ItemBanda::Tipo::Texto) continue;
    const QString texto = textoDe(item);
    const qreal largura = item.area.width() * k;
    const int flags = bandeiras(item, texto, largura) | Qt::TextWordWrap;
    qreal medida = 0;
    if (NumaLinha(item.fonte, texto, largura)) {
      // A name or a value on one line of its box: every such line is as tall.
      medida = AlturaDeUmaLinha(item.fonte, flags);
    } else if (const auto achada = m_alturas.constFind(texto);
               achada != m_alturas.cend() && achada->largura == largura && achada->bandeiras == flags &&
               achada->fonte == item.fonte) {
      medida = achada->altura;
    } else {
      // Measured as the page lays it out: in 1/96 inch, the font at its size.
      const QFontMetricsF metricas(item.fonte, &DispositivoMedida());
      medida = metricas.boundingRect(QRectF(0, 0, largura, std::numeric_limits<int>::max() / 4.0), flags, texto).height();
      if (m_alturas.size() >= kAlturasGuardadas) m_alturas.clear();
      m_alturas.insert(texto, {item.fonte, largura, flags, medida});
    }
    // A framed text's box ends on a whole dot of the page, and its frame with it.
    if (item.estica) medida = std::ceil(medida);
    const qreal cresceu = banda.altura() + std::max<qreal>(0, medida / k - item.area.height());
    if (maior && (!*maior || cresceu > altura)) *maior = &item;
    altura = std::max(altura, cresceu);
  }
  return altura;
}

Relatorio::Divisao Relatorio::divisaoDe(Banda& banda, const ItemBanda& texto) const {
  const qreal k = porUnidade();
  Divisao d;
  d.item = &texto;
  d.largura = texto.area.width() * k;
  const QString todo = textoDe(texto);
  d.bandeiras = bandeiras(texto, todo, d.largura);
  d.medida = d.bandeiras | Qt::TextWordWrap;
  d.linhas = LinhasQuebradas(texto.fonte, todo, d.largura, d.bandeiras & Qt::TextWrapAnywhere);
  d.altura = banda.altura();
  d.linha = std::max<qreal>(1, QFontMetricsF(texto.fonte, &DispositivoMedida()).lineSpacing() / k);
  qreal fundo = 0;
  bool primeira = true;
  for (const ItemBanda& item : banda.itens()) {
    if (!item.visivel || !item.naContinuacao) continue;
    d.topoContinuacao = primeira ? item.area.top() : std::min(d.topoContinuacao, item.area.top());
    fundo = primeira ? item.area.bottom() : std::max(fundo, item.area.bottom());
    primeira = false;
  }
  if (!primeira) d.deslocamento = fundo - d.topoContinuacao;
  return d;
}

qreal Relatorio::alturaDasLinhas(const Divisao& d, qsizetype de, qsizetype n) const {
  const QString texto = d.linhas.mid(de, n).join(u'\n');
  const qreal medida = QFontMetricsF(d.item->fonte, &DispositivoMedida())
                           .boundingRect(QRectF(0, 0, d.largura, std::numeric_limits<int>::max() / 4.0), d.medida, texto)
                           .height();
  return (d.item->estica ? std::ceil(medida) : medida) / porUnidade();
}

qsizetype Relatorio::linhasQueCabem(const Divisao& d, qsizetype de, qreal sala, bool continuacao) const {
  const qreal fixa = d.altura + (continuacao ? d.deslocamento : 0);
  if (fixa > sala) return 0;
  // The text's box takes the band's room left over, its own height at least.
  const qreal paraTexto = sala - fixa + d.item->area.height();
  const qsizetype resto = d.linhas.size() - de;
  // Each line as tall as the font's: counted, then measured as the page lays them out.
  qsizetype n = std::clamp<qsizetype>(qsizetype(paraTexto / d.linha), 1, resto);
  while (n > 0 && alturaDasLinhas(d, de, n) > paraTexto) --n;
  while (n > 0 && n < resto && alturaDasLinhas(d, de, n + 1) <= paraTexto) ++n;
  return n;
}

void Relatorio::imprimeEmPedacos(Execucao& e, Banda& banda, const Divisao& d) {
  qsizetype de = 0;
  for (bool continuacao = false;; continuacao = true) {
    // A page lower than the band and one line of it takes the rest: no piece would fit anywhere.
    qsizetype n = linhasQueCabem(d, de, limiteInferior() - e.y, continuacao);
    if (n == 0) n = d.linhas.size() - de;
    const Pedaco pedaco{d, d.linhas.mid(de, n).join(u'\n'), continuacao};
    const qreal altura = d.altura + (continuacao ? d.deslocamento : 0) +
                         std::max<qreal>(0, alturaDasLinhas(d, de, n) - d.item->area.height());
    desenha(e, banda, e.y, altura, &pedaco);
    e.y += altura;
    de += n;
    if (de >= d.linhas.size()) break;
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
  const ItemBanda* crescente = nullptr;
  const qreal altura = alturaDe(banda, &crescente);
  const bool pedida = m_quebraPendente || banda.novaPagina();
  const bool forcada = m_quebraForcada;
  m_quebraPendente = m_quebraForcada = false;
  // Laid out into lines only when the band does not fit where it stands.
  std::optional<Divisao> divisao;
  if (crescente && altura > banda.altura() && e.y + altura > limiteInferior()) {
    divisao = divisaoDe(banda, *crescente);
    // A line is not cut.
    if (divisao->linhas.size() < 2) divisao.reset();
  }
  // A text that may be cut starts in the room left, when a line of it fits there.
  const bool aqui =
      divisao && !pedida && crescente->divide && linhasQueCabem(*divisao, 0, limiteInferior() - e.y, false) > 0;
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
    desenha(e, banda, e.y, altura);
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
      const qreal altura = alturaDe(cabecalho);
      desenha(e, cabecalho, e.y, altura);
      e.y += altura;
      if (cabecalho.depoisDeImprimir) cabecalho.depoisDeImprimir();
      for (const auto& filha : cabecalho.filhas()) {
        if (!filha->habilitada() || (filha->antesDeImprimir && !filha->antesDeImprimir())) continue;
        const qreal h = alturaDe(*filha);
        desenha(e, *filha, e.y, h);
        e.y += h;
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
      desenha(e, rodape, areaUtil().bottom() - rodape.altura(), rodape.altura());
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

void Relatorio::desenha(Execucao& e, Banda& banda, qreal y, qreal altura, const Pedaco* pedaco) {
  if (!e.destino) return;
  PaginaRelatorio& pagina = e.pagina;
  RecursosRelatorio& recursos = *m_recursos;
  // The band's items, from its top left corner in the report's unit, onto the page in 1/96 inch.
  const qreal k = porUnidade();
  const auto area = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  const auto ponto = [k](const QPointF& p) { return QPointF(p.x() * k, p.y() * k); };
  pagina.defineOrigem(QPointF(areaUtil().left() * k, y * k));
  if (banda.fundo().isValid())
    pagina.adicionaRetangulo(area(QRectF(0, 0, areaUtil().width(), altura)), banda.fundo(), false, 0, 0);
  const bool continuacao = pedaco && pedaco->continuacao;
  // A continued piece: the items under its continuation line moved down by it.
  const qreal deslocamento = continuacao ? pedaco->divisao.deslocamento : 0;
  const qreal topoContinuacao = continuacao ? pedaco->divisao.topoContinuacao : 0;
  const qreal crescimento = std::max<qreal>(0, altura - banda.altura() - deslocamento);
  // Where an item stands once the band grew: stretched or moved down by what it grew.
  const auto cresceu = [crescimento, deslocamento, topoContinuacao](const ItemBanda& item) {
    QRectF r = item.area;
    if (deslocamento > 0 && !item.naContinuacao && r.top() >= topoContinuacao) r.translate(0, deslocamento);
    if (crescimento <= 0) return r;
    if (item.desce) r.translate(0, crescimento);
    else if (item.estica) r.setBottom(r.bottom() + crescimento);
    return r;
  };
  for (const ItemBanda& item : banda.itens()) {
    if (!item.visivel || (item.naContinuacao && !continuacao)) continue;
    switch (item.tipo) {
      case ItemBanda::Tipo::Texto: {
        QRectF caixa = cresceu(item);
        if (item.cresce && !item.estica) caixa.setHeight(std::max(caixa.height(), altura - caixa.top()));
        const bool cortado = pedaco && &item == pedaco->divisao.item;
        // A fixed text goes to the page as it is, not copied first.
        QString calculado;
        const QString& texto = cortado ? pedaco->texto : item.valor ? (calculado = item.valor()) : item.texto;
        const int flags = cortado ? pedaco->divisao.bandeiras : bandeiras(item, texto, caixa.width() * k);
        pagina.adicionaTexto(area(caixa), texto, recursos.indiceFonte(item.fonte), flags, item.cor.rgba());
        if (observadorTexto() && !texto.isEmpty()) {
          // Measured as the page draws it: the font at its size, in 1/96 inch.
          const QRectF noPapel = area(caixa).translated(areaUtil().left() * k, y * k);
          const QRectF ocupado = QFontMetricsF(item.fonte, &DispositivoMedida()).boundingRect(noPapel, flags, texto);
          observadorTexto()(*this, texto, noPapel, ocupado);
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
