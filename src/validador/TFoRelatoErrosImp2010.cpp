#include "validador/TFoRelatoErrosImp2010.h"

#include <QFontMetricsF>
#include <QPageSize>

#include <algorithm>
#include <cmath>

#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/TextosRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using relatorio::ItemBanda;
using relatorio::Mm;

namespace {

constexpr qreal kAlturaCabecalho = 46;
constexpr qreal kAlturaColunas = 18;
constexpr qreal kAlturaTitulo = 342;
constexpr qreal kAlturaLinha = 14;
// A detail text's box for its first line: the row is as tall as its tallest text and 3 more.
constexpr qreal kAlturaTexto = kAlturaLinha - 3;
constexpr qreal kAlturaContador = 13;
constexpr QRgb kMarinho = 0x000080;

struct Coluna {
  const char16_t* titulo;
  qreal x;
  qreal largura;
};
// Linha, Registro, Ordem, Conteúdo, Tipo; the message takes what is left of the width.
constexpr Coluna kColunas[] = {
    {u"Linha", 0, 50}, {u"Registro", 54, 84}, {u"Ordem", 142, 44}, {u"Conteúdo", 190, 200}, {u"Tipo", 394, 44}};
constexpr qreal kXMensagem = 442;

QFont FonteLinha() { return FonteRelatorio(8); }

// The column captions, on a band of their own.
void Colunas(Banda& banda, qreal largura) {
  banda.setFonte(FonteRelatorio(8, true));
  for (const Coluna& c : kColunas) banda.texto({c.x, 2, c.largura, 14}, QString::fromUtf16(c.titulo));
  banda.texto({kXMensagem, 2, largura - kXMensagem, 14}, QStringLiteral("Mensagem"));
  banda.linha({0, 17}, {largura, 17});
}

}  // namespace

TFoRelatoErrosImp2010::TFoRelatoErrosImp2010(const QString& caminhoLog, const QString& ni, const QString& nome,
                                             const RelatorioImportacao::Totais& totais, bool emLotes,
                                             const QImage& logo, const QDate& data)
    : m_caminhoLog(caminhoLog.left(255)),
      m_declarante(RelatorioImportacao::TextoDeclarante(ni, nome)),
      m_totais(totais),
      m_emLotes(emLotes),
      m_logo(logo),
      m_data(data),
      m_relatorio(std::make_unique<relatorio::Relatorio>()) {
  Monta();
}

TFoRelatoErrosImp2010::~TFoRelatoErrosImp2010() = default;

bool TFoRelatoErrosImp2010::ProximaLinha() {
  if (m_fimLog) return false;
  if (!m_aberto) {
    m_aberto = true;
    if (!m_leitor.AbreProprio(m_caminhoLog)) {
      m_fimLog = true;
      m_falhaLeitura = true;
      return false;
    }
  }
  int64_t bytes = 0;
  // A blank line (the end of a log cut short) prints nothing.
  do {
    if (!m_leitor.Le(m_texto, bytes)) {
      m_fimLog = true;
      m_falhaLeitura = m_leitor.Erro();
      m_leitor.Fecha();
      return false;
    }
  } while (m_texto.trimmed().isEmpty());
  m_achado = RelatorioImportacao::InterpretaLinha(m_texto, m_achado.tipo);
  return true;
}

bool TFoRelatoErrosImp2010::LimiteLote() {
  // Measured from the top of the paper, as the pages' own unit counts.
  if (!m_emLotes || m_relatorio->paginaAtual() < kPaginasLote || m_relatorio->posicaoNaPagina() <= Mm(150)) return false;
  if (aoFimDoLote) aoFimDoLote();
  return true;
}

void TFoRelatoErrosImp2010::ProximasPaginas() { m_deslocamento += m_relatorio->paginaAtual(); }

QString TFoRelatoErrosImp2010::TextoPagina() const {
  return QStringLiteral("Página: ") + QString::number(m_relatorio->paginaAtual() + m_deslocamento);
}

void TFoRelatoErrosImp2010::Monta() {
  relatorio::Relatorio& rel = *m_relatorio;
  rel.definePagina(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
  rel.setTituloDocumento(QStringLiteral("Relatório de importação - Tolv 2014"));
  rel.setCabecalhoNaPrimeiraPagina(true);
  rel.setRodapeNaUltimaPagina(true);
  // Each batch goes on where the one before stopped: nothing is rewound.
  rel.proximoRegistro = [this] { return !LimiteLote() && ProximaLinha(); };

  MontaCabecalho();
  MontaSumario();
  MontaDetalhe();
  MontaRodape();
  MontaFim();
}

// PageHeader: the title, the log's name and the logo, then the column captions on every page but
// the one that begins with the summary.
void TFoRelatoErrosImp2010::MontaCabecalho() {
  relatorio::Relatorio& rel = *m_relatorio;
  const qreal largura = rel.areaUtil().width();
  Banda& cabecalho = rel.cabecalhoPagina();
  cabecalho.setAltura(kAlturaCabecalho);
  cabecalho.setFonte(FonteRelatorio(12, true));
  ItemBanda& titulo = cabecalho.texto({0, 2, largura * 0.6, 22}, QStringLiteral("Relatório de importação - Tolv 2014"));
  titulo.cor = QColor::fromRgb(kMarinho);
  cabecalho.setFonte(FonteRelatorio(8));
  cabecalho.texto({0, 26, 44, 14}, QStringLiteral("Arquivo: "));
  ItemBanda& arquivo = cabecalho.campo({44, 26, largura * 0.7, 14}, [this] { return m_caminhoLog; });
  // A deep folder prints smaller and, deeper still, over more lines, the first one beside the
  // caption: the header grows for them on every page.
  qreal acrescimo = 0;
  if (const qreal altura = relatorio::CabeNaCaixa(arquivo, FonteRelatorio(8), 6, Qt::AlignLeft | Qt::AlignVCenter);
      altura > 0) {
    const qreal topoArquivo = 26 + (14 - QFontMetricsF(arquivo.fonte, &relatorio::DispositivoMedida()).height()) / 2;
    arquivo.area = {44, topoArquivo, arquivo.area.width(), altura};
    acrescimo = std::ceil(std::max<qreal>(0, topoArquivo + altura - 40));
    cabecalho.setAltura(kAlturaCabecalho + acrescimo);
  }
  if (!m_logo.isNull() && m_logo.height() > 0) {
    const qreal alturaLogo = 34;
    const qreal larguraLogo = alturaLogo * m_logo.width() / m_logo.height();
    cabecalho.imagem({largura - larguraLogo, 2, larguraLogo, alturaLogo}, m_logo);
  }
  cabecalho.linha({0, 43 + acrescimo}, {largura, 43 + acrescimo}, 1.5);
  Banda& colunasPagina = cabecalho.adicionaFilha(kAlturaColunas);
  Colunas(colunasPagina, largura);
  colunasPagina.antesDeImprimir = [this] { return m_relatorio->paginaAtual() > 1 || m_deslocamento > 0; };
}

// BandaSumario, once at the start of the report: what the run imported or rejected and how it
// ended, over the column captions.
void TFoRelatoErrosImp2010::MontaSumario() {
  const qreal largura = m_relatorio->areaUtil().width();
  Banda& sumario = m_relatorio->titulo();
  // Without an opening text the summary starts at the top; a longer one (a log that is not whole,
  // with its path) pushes it down.
  const QString explicacao = RelatorioImportacao::TextoExplicacao(m_totais);
  const relatorio::TextoQuebrado linhas = relatorio::QuebraTexto(FonteRelatorio(8), explicacao, largura);
  const qreal alturaExplicacao = std::max<qreal>(32, std::ceil(linhas.altura));
  const qreal topo = explicacao.isEmpty() ? -36 : alturaExplicacao - 32;
  sumario.setAltura(kAlturaTitulo + topo);
  sumario.setFonte(FonteRelatorio(8));
  if (!explicacao.isEmpty()) {
    ItemBanda& texto = sumario.texto({0, 2, largura, alturaExplicacao}, explicacao, Qt::AlignLeft | Qt::AlignTop);
    texto.quebraLinha = true;
    texto.quebraPalavra = linhas.quebraPalavra;
  }
  sumario.setFonte(FonteRelatorio(9, true));
  sumario.texto({0, topo + 38, 200, 14}, QStringLiteral("Resumo:"));
  sumario.setFonte(FonteRelatorio(8));
  sumario.texto({0, topo + 54, 300, 13}, QStringLiteral("Declaração importada contém:"));
  const auto contadores = RelatorioImportacao::ContadoresRelatorio(m_totais);
  for (size_t i = 0; i < contadores.size(); ++i) {
    const qreal y = topo + 70 + qreal(i) * kAlturaContador;
    sumario.texto({20, y, 360, kAlturaContador}, contadores[i].legenda);
    sumario.texto({380, y, 70, kAlturaContador}, QString::number(contadores[i].valor), Qt::AlignRight | Qt::AlignVCenter);
  }
  sumario.setFonte(FonteRelatorio(8, RelatorioImportacao::SituacaoEmNegrito(m_totais.situacao)));
  ItemBanda& situacao =
      sumario.texto({0, topo + 70 + 17 * kAlturaContador + 6, largura, 44},
                    RelatorioImportacao::TextoSituacao(m_totais),
                    Qt::AlignLeft | Qt::AlignTop);
  situacao.quebraLinha = true;
  sumario.antesDeImprimir = [this] { return m_deslocamento == 0; };
  Banda& colunasSumario = sumario.adicionaFilha(kAlturaColunas);
  Colunas(colunasSumario, largura);
}

// DetailBand1: one finding, its message wrapped and the row as tall as it needs: a column's text
// too long for one line wraps in its own size, as the message does, each from the top of its line.
void TFoRelatoErrosImp2010::MontaDetalhe() {
  const qreal largura = m_relatorio->areaUtil().width();
  Banda& detalhe = m_relatorio->detalhe();
  detalhe.setAltura(kAlturaLinha);
  detalhe.setFonte(FonteLinha());
  const Qt::Alignment topoEsquerda = Qt::AlignLeft | Qt::AlignTop;
  const std::function<QString()> textos[] = {[this] { return QString::number(m_achado.linha); },
                                             [this] { return m_achado.registro; }, [this] { return m_achado.campo; },
                                             [this] { return m_achado.valor; }, [this] { return m_achado.tipo; }};
  for (size_t i = 0; i < std::size(kColunas); ++i) {
    ItemBanda& coluna = detalhe.campo({kColunas[i].x, 1, kColunas[i].largura, kAlturaTexto}, textos[i], topoEsquerda);
    coluna.encolheAte = coluna.fonte.pointSizeF();
    coluna.cresce = true;
  }
  ItemBanda& mensagem =
      detalhe.campo({kXMensagem, 1, largura - kXMensagem, kAlturaTexto}, [this] { return m_achado.mensagem; }, topoEsquerda);
  mensagem.quebraLinha = mensagem.cresce = true;
}

// PageFooter: the declarant, the version, the date and the page.
void TFoRelatoErrosImp2010::MontaRodape() {
  const qreal largura = m_relatorio->areaUtil().width();
  Banda& rodape = m_relatorio->rodapePagina();
  rodape.setAltura(26);
  rodape.linha({0, 4}, {largura, 4});
  rodape.setFonte(FonteRelatorio(8, true));
  rodape.texto({0, 8, 70, 16}, QStringLiteral("Declarante"));
  rodape.setFonte(FonteRelatorio(8));
  ItemBanda& declarante = rodape.campo({72, 8, 520, 16}, [this] { return m_declarante; });
  // A long name prints smaller and, longer still, over more lines, the first one beside the
  // caption: the footer grows for them on every page.
  const qreal altura = relatorio::CabeNaCaixa(declarante, FonteRelatorio(8), 7, Qt::AlignLeft | Qt::AlignVCenter);
  if (altura > 0) {
    const qreal topo = 8 + (16 - QFontMetricsF(declarante.fonte, &relatorio::DispositivoMedida()).height()) / 2;
    declarante.area = {72, topo, 520, altura};
    rodape.setAltura(std::max(rodape.altura(), std::ceil(topo + altura + 2)));
  }
  rodape.texto({600, 8, 90, 16}, TextosRelatorio::kVersao, Qt::AlignCenter);
  rodape.campo({largura - 300, 8, 150, 16},
               [this] { return QStringLiteral("Data: ") + m_data.toString(QStringLiteral("dd/MM/yyyy")); },
               Qt::AlignRight | Qt::AlignVCenter);
  rodape.campo({largura - 140, 8, 140, 16}, [this] { return TextoPagina(); }, Qt::AlignRight | Qt::AlignVCenter);
}

// After the last row, only when the log could not be read to its end: the rows above are not all
// of it.
void TFoRelatoErrosImp2010::MontaFim() {
  const qreal largura = m_relatorio->areaUtil().width();
  Banda& fim = m_relatorio->resumo();
  fim.setAltura(30);
  fim.setFonte(FonteRelatorio(8, true));
  fim.campo({0, 6, largura, 22},
            [this] {
              return QStringLiteral("Não foi possível ler o arquivo %1 até o fim: a lista acima está incompleta.")
                  .arg(m_caminhoLog);
            },
            Qt::AlignLeft | Qt::AlignTop)
      .quebraLinha = true;
  fim.antesDeImprimir = [this] { return m_falhaLeitura; };
}
