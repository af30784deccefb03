/*
 * Lays out and feeds the pendency report on a band-based report engine. The constructor copies the
 * run's rows and totals and builds the bands once. During a run, aoIniciar resets the cursor and
 * proximoRegistro moves it along. Before each detail row prints, the row's kind code is mapped to
 * a component that chooses which detail item is visible and what it prints. Rows of unknown kind
 * keep the previous component, and the number from the latest declaration header feeds the page
 * footer.
 */
#include "entrega/gui/RelatorioPendencias.h"

#include <QPageSize>

#include "controles/ArteTolv.h"
#include "entrega/gui/ArteVerificacao.h"
#include "entrega/TVerificacaoPendencias.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/ExecucaoUnica.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using relatorio::ItemBanda;

namespace {

// Text limits in characters: header rows keep 120, and finding rows keep 193 after their prefix.
constexpr int kTextoQuadros = 120;
constexpr int kTextoErros = 193;
// How many leading characters of a declaration header are searched for the declarant's number.
constexpr int kNiCabecalho = 18;
constexpr qreal kAlturaLinha = 17;
constexpr qreal kFonteMinima = 7;
constexpr qreal kMargemLinhas = 3;
// The prefix of the row that announces the warning cap.
const QString kAvisoLimite = QStringLiteral("ATINGIDOS ");

}  // namespace

TFrRelPendencias::TFrRelPendencias(const std::vector<LinhaVerificacao>& linhas, int numErros, int numAvisos,
                                   const QDate& data)
    : m_linhas(linhas),
      m_numErros(numErros),
      m_numAvisos(numAvisos),
      m_data(data),
      m_relatorio(std::make_unique<relatorio::Relatorio>()) {
  // The bands are built here once; their lambdas capture this, which is why the header deletes
  // copying.
  Monta();
}

TFrRelPendencias::~TFrRelPendencias() = default;

// For example, "09", "11" and "30" all map to Fundos, while "13" reaches the last line and keeps
// the previous row's component, so a "13" after a "10" prints as a section header. A blank kind
// gives Nenhum and prints nothing.
TFrRelPendencias::Componente TFrRelPendencias::ComponenteDe(const QString& tipo, Componente anterior) {
  if (tipo == u"08") return Componente::Declarantes;
  if (tipo == u"09" || tipo == u"11" || tipo == u"30") return Componente::Fundos;
  if (tipo == u"10") return Componente::Quadros;
  if (tipo == u"20") return Componente::QuadrosOk;
  if (tipo == u"01" || tipo == u"00") return Componente::Erros;
  if (tipo.trimmed().isEmpty()) return Componente::Nenhum;
  return anterior;
}

QString TFrRelPendencias::TextoImpresso(const LinhaVerificacao& linha, Componente componente) {
  const QString texto = linha.Texto();
  switch (componente) {
    case Componente::Nenhum: return {};
    case Componente::Erros:
      // For example, an "01" row prints "ERRO : " followed by at most 193 characters of its text.
      if (linha.Tipo() == u"01") return QStringLiteral("ERRO : ") + texto.left(kTextoErros);
      if (linha.Tipo() == u"00") return QStringLiteral("AVISO: ") + texto.left(kTextoErros);
      // Other kinds that inherit Erros print truncated, with no prefix.
      return texto.left(kTextoErros);
    // Declarantes, Fundos, Quadros and QuadrosOk rows print at most 120 characters.
    default: return texto.left(kTextoQuadros);
  }
}

QString TFrRelPendencias::NiDoCabecalho(const QString& texto) {
  // The warning cap's row is of the same kind, and its number is no declarant's.
  if (texto.startsWith(kAvisoLimite)) return {};
  QString ni;
  // Letters and spaces are dropped and the separators are kept: for example, "NI 12.345-6 ABC"
  // gives "12.345-6".
  for (const QChar c : texto.left(kNiCabecalho))
    if (c.isDigit() || c == u'-' || c == u'.' || c == u'/') ni += c;
  return ni;
}

void TFrRelPendencias::Monta() {
  relatorio::Relatorio& rel = *m_relatorio;
  // The page has to be set before areaUtil is read below, because every band's width is taken from
  // it.
  rel.definePagina(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
  rel.setTituloDocumento(QStringLiteral("Verificação de Pendências"));
  rel.setCabecalhoNaPrimeiraPagina(true);
  rel.setRodapeNaUltimaPagina(true);
  rel.setImprimeSeVazio(true);
  rel.setContaPaginas(true);
  const qreal largura = rel.areaUtil().width();

  // This runs at the start of every run, so a second pass over the same report begins again at the
  // first row, with no component or declarant carried over.
  rel.aoIniciar = [this] {
    m_proxima = 0;
    m_atual = nullptr;
    m_componente = Componente::Nenhum;
    m_declarante.clear();
  };
  // m_atual points into m_linhas, which nothing changes after construction, so the pointer stays
  // valid while the row prints.
  rel.proximoRegistro = [this] {
    if (m_proxima >= m_linhas.size()) return false;
    m_atual = &m_linhas[m_proxima++];
    return true;
  };

  // QRBCabecPagina
  Banda& cabecalho = rel.cabecalhoPagina();
  cabecalho.setAltura(46);
  cabecalho.setFonte(FonteRelatorio(14, true));
  cabecalho.texto({0, 4, largura / 2, 30}, QStringLiteral("Verificação de pendências"));
  const QImage logo = ArteTolv::imagemInicial().toImage();
  const qreal alturaLogo = 34;
  // The width keeps the logo's proportions at 34 high. A null or zero-height image gives 0, so the
  // logo is skipped and there is no division by zero.
  const qreal larguraLogo = logo.isNull() || logo.height() == 0 ? 0 : alturaLogo * logo.width() / logo.height();
  if (larguraLogo > 0) cabecalho.imagem({largura - larguraLogo, 2, larguraLogo, alturaLogo}, logo);
  cabecalho.linha({0, 42}, {largura, 42}, 1.5);

  // QRBand1: one of the four texts, by the row's kind.
  Banda& detalhe = rel.detalhe();
  detalhe.setAltura(kAlturaLinha);
  const QFont fonteDeclarantes = FonteRelatorio(10, true);
  const QFont fonteTitulos = FonteRelatorio(9, true);
  const QFont fonteErros = FonteRelatorio(8);
  detalhe.setFonte(fonteDeclarantes);
  ItemBanda& declarantes =
      detalhe.campo({0, 0, largura, kAlturaLinha}, [this] { return Texto(Componente::Declarantes); });
  declarantes.cor = QColor(0, 0, 160);
  detalhe.setFonte(fonteTitulos);
  ItemBanda& fundos = detalhe.campo({12, 0, largura - 12, kAlturaLinha}, [this] { return Texto(Componente::Fundos); });
  fundos.cor = QColor(0, 110, 110);
  const QImage ok = ArteVerificacao::icone(ArteVerificacao::Icone::Ok).toImage();
  // The check icon is shown beside section headers of kind "20".
  ItemBanda& imagemOk = detalhe.imagem({24, 1, 14, 14}, ok);
  ItemBanda& quadros = detalhe.campo({42, 0, largura - 42, kAlturaLinha}, [this] {
    return m_componente == Componente::Quadros || m_componente == Componente::QuadrosOk
               ? TextoImpresso(*m_atual, m_componente)
               : QString();
  });
  detalhe.setFonte(fonteErros);
  ItemBanda& erros = detalhe.campo({60, 0, largura - 60, kAlturaLinha}, [this] { return Texto(Componente::Erros); });
  // m_componente is updated here, and the items' lambdas read it to decide what they print.
  detalhe.antesDeImprimir = [this, &declarantes, &fundos, &imagemOk, &quadros, &erros, fonteDeclarantes, fonteTitulos,
                             fonteErros] {
    m_componente = ComponenteDe(m_atual->Tipo(), m_componente);
    if (m_componente == Componente::Declarantes) {
      const QString ni = NiDoCabecalho(m_atual->Texto());
      // An empty number, from the warning-cap row, leaves the previous declarant in the footer.
      if (!ni.isEmpty()) m_declarante = ni;
    }
    declarantes.visivel = m_componente == Componente::Declarantes;
    fundos.visivel = m_componente == Componente::Fundos;
    quadros.visivel = m_componente == Componente::Quadros || m_componente == Componente::QuadrosOk;
    imagemOk.visivel = m_componente == Componente::QuadrosOk && m_atual->Tipo() == u"20";
    erros.visivel = m_componente == Componente::Erros;
    // A long text prints smaller, down to 7 points, and longer still wraps: the row grows, its
    // lines with the room above and below that a single line has.
    const auto cabe = [](ItemBanda& item, const QFont& fonte) {
      if (!item.visivel) return;
      // A positive result from CabeNaCaixa makes the item grow. Its box is then inset by 3 above
      // and below, so it is 11 high instead of 17.
      item.cresce = relatorio::CabeNaCaixa(item, fonte, kFonteMinima, Qt::AlignLeft | Qt::AlignVCenter) > 0;
      const qreal margem = item.cresce ? kMargemLinhas : 0;
      // The box is rebuilt for every row because the same item serves every row, and a grown row
      // must not leave its inset on the next one.
      item.area = QRectF(item.area.x(), margem, item.area.width(), kAlturaLinha - 2 * margem);
    };
    cabe(declarantes, fonteDeclarantes);
    cabe(fundos, fonteTitulos);
    cabe(quadros, fonteTitulos);
    cabe(erros, fonteErros);
    return true;
  };

  // QRBand2
  Banda& resumo = rel.resumo();
  resumo.setAltura(44);
  resumo.linha({0, 6}, {largura, 6});
  resumo.setFonte(FonteRelatorio(9, true));
  resumo.campo({0, 10, 300, 16},
               [this] { return QStringLiteral("Total de erros: ") + NumeroComZeros(m_numErros, 4); });
  resumo.campo({0, 26, 300, 16},
               [this] { return QStringLiteral("Total de avisos: ") + NumeroComZeros(m_numAvisos, 4); });

  // QRBand4
  Banda& rodape = rel.rodapePagina();
  rodape.setAltura(26);
  rodape.linha({0, 4}, {largura, 4});
  rodape.setFonte(FonteRelatorio(8));
  // The footer names the declarant from the latest declaration header read before the footer
  // prints.
  rodape.campo({0, 8, 300, 16}, [this] { return QStringLiteral("Declarante: ") + m_declarante; });
  rodape.texto({largura / 2 - 60, 8, 120, 16}, QStringLiteral("Versão 1.5"), Qt::AlignCenter);
  rodape.campo({largura - 330, 8, 180, 16},
               [this] { return QStringLiteral("Data: ") + m_data.toString(QStringLiteral("dd/MM/yyyy")); },
               Qt::AlignRight | Qt::AlignVCenter);
  rodape.campo({largura - 140, 8, 140, 16},
               [this] {
                 const relatorio::Relatorio& r = *m_relatorio;
                 return QStringLiteral("Página %1 de %2").arg(r.paginaAtual()).arg(r.totalPaginas());
               },
               Qt::AlignRight | Qt::AlignVCenter);
}

QString TFrRelPendencias::Texto(Componente componente) const {
  // The m_atual test covers calls made before the first row has been read.
  return m_atual && m_componente == componente ? TextoImpresso(*m_atual, componente) : QString();
}

void ImprimeRelPendencias(bool visualizar, const TVerificacaoPendencias& verificacao) {
  // This is static and shared by every call: a request made while another report has its turn
  // returns at once and prints nothing.
  static relatorio::ExecucaoUnica execucao;
  const auto vez = execucao.Inicia();
  if (!vez) return;
  // The date defaults to today.
  TFrRelPendencias relatorio(verificacao.GetLinhas(), verificacao.GetNumErros(), verificacao.GetNumAvisos());
  EmiteRelatorio(relatorio.QrpPendencias(), visualizar);
}

bool EscreveRelPendencias(const TVerificacaoPendencias& verificacao, const QString& arquivo, QString* erro) {
  TFrRelPendencias relatorio(verificacao.GetLinhas(), verificacao.GetNumErros(), verificacao.GetNumAvisos());
  // This builds the same report as printing but writes it to a file, and it does not pass through
  // the single-run guard.
  return relatorio::EscrevePdf(relatorio.QrpPendencias(), arquivo, erro);
}
