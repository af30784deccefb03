/*
 * Prints, on landscape pages, the monthly amounts of each revenue code for each source. Monta
 * creates a LeituraTotalMensal reader and loads its tables before any band is built; the report's
 * record walk then asks the reader for each line into m_linha. A group keyed on the source's kind
 * and number copies that source's data into the m_tipoFonte family of fields, which the page
 * heading reads, and breaks the page for sources of kind 1 and above. Under each code row hang the
 * judicial compensation, the suspended exigibility and the exempt income, each shown only when the
 * reader has a matching row, and a kind 3 line runs a sub-detail through the reader's RRA kinds.
 * Every amount is a callback read at print time, so the bands are laid out once and refilled per
 * record.
 */
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

#include <algorithm>
#include <functional>

#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/BlocosRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using relatorio::ItemBanda;
using Meses = TFoRelatoTotalMensalCodigo2010::Meses;

namespace {

// Indexed by month 0 to 11, the same index as the Meses series.
const char* const kTitulosMes[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
// True on the first exact match; an empty list gives false.
bool Em(const QString& codigo, std::initializer_list<const char*> lista) {
  return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return codigo == QLatin1StringView(c); });
}
// Codes whose lines may show the four deduction rows; Deducoes adds further conditions.
bool CodigoDeducao(const QString& c) {
  return Em(c, {"0561", "0588", "5936", "1895", "6904", "5565", "3533", "3556", "3540"});
}
bool CodigoMolestia(const QString& c) { return Em(c, {"0561", "5936", "5928", "1895", "3533", "3540", "3556", "5565"}); }
bool CodigoDecimoTerceiro(const QString& c) { return Em(c, {"0561", "0588", "5936", "1895", "5565", "3533", "3540"}); }
// Codes whose lines get no monthly exempt rows and no profit or partner rows.
bool SemIsentosMensais(const QString& c) { return Em(c, {"3223", "3533", "3540", "3556", "3579"}); }

QString Dinheiro(Valor v) { return v.formata(2, true); }

// kAltura is the height of every amount row; kRotulo is the width of the caption column left of
// the fourteen amount columns.
constexpr qreal kAltura = 13;
constexpr qreal kRotulo = 150;
// The least size of an amount in the month columns: the largest figures fit their box at it.
constexpr qreal kMenorFonte = 4.5;

}  // namespace

TFoRelatoTotalMensalCodigo2010::TFoRelatoTotalMensalCodigo2010(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoTotalMensalCodigo2010"), QStringLiteral("Total mensal por código"),
                                    QPageLayout::Landscape, true, true}) {}

TFoRelatoTotalMensalCodigo2010::~TFoRelatoTotalMensalCodigo2010() = default;

const TFoRelatoTotalMensalCodigo2010::LinhaJudicial* TFoRelatoTotalMensalCodigo2010::Judicial() const {
  // The source's own row: a second source under the same code never shows the first one's.
  return m_leitor->JudicialDaLinha();
}

// Looked up by code alone, not by source, unlike Judicial.
const TFoRelatoTotalMensalCodigo2010::LinhaIsenta* TFoRelatoTotalMensalCodigo2010::Isenta() const {
  return m_leitor->Isenta(m_linha.codigo);
}

const TFoRelatoTotalMensalCodigo2010::LinhaExterior* TFoRelatoTotalMensalCodigo2010::Exterior() const {
  return m_leitor->Exterior(m_linha.codigo);
}

QString TFoRelatoTotalMensalCodigo2010::Resumo(const QString& codigo) const { return m_leitor->Resumo(codigo); }

// Puts the reader's walk back at its start, when Monta has already made it, and clears every
// per-source field. m_rraAtual starts at -1 because the RRA predicate pre-increments it to the
// first kind; m_tituloRra gets back the title used for a kind other than '1' or '2'.
void TFoRelatoTotalMensalCodigo2010::Reinicia() {
  if (m_leitor) m_leitor->Reinicia();
  m_linha = {};
  m_rraAtual = -1;
  m_tituloRra = QStringLiteral("Rendimentos recebidos acumuladamente - RRA");
  m_tipoFonte = 0;
  m_numeroFonte.clear();
  m_nomeFonte.clear();
  m_advogadoFonte = {};
}

void TFoRelatoTotalMensalCodigo2010::Monta() {
  // The reader and its tables must exist first: every callback installed below reads through
  // m_leitor.
  m_leitor = std::make_unique<LeituraTotalMensal>(Leitura(), Tolv().GetAnoCalendario());
  m_leitor->LeTabelas();
  m_copa = Tolv().GetInCopa() != 0;
  MontaCabecalho({TextosRelatorio::RegraEvento::B, false, false});
  MontaBandaDeclarante();
  MontaRodape();
  MontaBandas();
}

// The width right of the caption column is split into fourteen equal columns: twelve months, the
// total and the thirteenth. E.g. a usable width of 780 gives (780 - 150) / 14 = 45, so X(12) = 150
// + 540 = 690.
qreal TFoRelatoTotalMensalCodigo2010::Coluna() { return (Relatorio().areaUtil().width() - kRotulo) / 14; }

// 0..11 the months, 12 the total, 13 the thirteenth.
qreal TFoRelatoTotalMensalCodigo2010::X(int i) { return kRotulo + Coluna() * i; }

bool TFoRelatoTotalMensalCodigo2010::Treze() const { return CodigoDecimoTerceiro(m_linha.codigo); }

// The four deduction rows, of the code row and of the suspended section alike.
bool TFoRelatoTotalMensalCodigo2010::Deducoes() const {
  const LinhaCodigo& l = m_linha;
  // Besides the code lists, RRA lines (kind 3), lines whose pfPjAmbos is 'J' and code 5565 show no
  // deductions, though 5565 is in the deduction list.
  return l.tipo != 3 && l.pfPjAmbos != u'J' && CodigoDeducao(l.codigo) && l.codigo != QLatin1StringView("5565");
}

// Precondition: m_rraAtual is between 0 and Rra().size() - 1, which holds only after the RRA
// sub-detail's predicate has admitted a kind.
const TFoRelatoTotalMensalCodigo2010::Meses& TFoRelatoTotalMensalCodigo2010::SerieRra(int s) const {
  return m_leitor->Rra()[size_t(m_rraAtual)].series[size_t(s)];
}

// Returns a callback so the lookup runs per print for the current line; it yields null when this
// source has no judicial row, and LinhaMeses then hides the row rather than dereferencing.
TFoRelatoTotalMensalCodigo2010::Valores TFoRelatoTotalMensalCodigo2010::SerieJudicial(int s) {
  return [this, s]() -> const Meses* {
    const LinhaJudicial* j = Judicial();
    return j ? &j->series[size_t(s)] : nullptr;
  };
}

// The detail band itself has zero height and prints nothing: all content is in its children, which
// print in the order they are added here.
void TFoRelatoTotalMensalCodigo2010::MontaBandas() {
  MontaCabecalhoFonte();
  MontaQuebraFonte();
  // The code row and what hangs under it.
  Banda& detalhe = Relatorio().detalhe();
  detalhe.setAltura(0);
  MontaCodigo(detalhe);
  MontaSuspensa(detalhe);
  MontaIsentos(detalhe);
  MontaRra();
}

// The source heading, on every page of a fund, a process or the payments abroad.
void TFoRelatoTotalMensalCodigo2010::MontaCabecalhoFonte() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  Banda& fonte = rel.cabecalhoPagina().adicionaFilha(0);
  // Recomputed per print because the kind changes by source: 20 high for payments abroad, which
  // show only the title, 52 otherwise; the declarant's lines (0) and RRA (3) get no heading.
  fonte.antesDeImprimir = [this, &fonte] {
    fonte.setAltura(m_tipoFonte == 4 ? 20 : 52);
    return m_tipoFonte == 1 || m_tipoFonte == 2 || m_tipoFonte == 4;
  };
  fonte.setFonte(FonteRelatorio(9, true));
  fonte.campo(QRectF(0, 2, largura, 16), [this] {
    switch (m_tipoFonte) {
      case 1: return QStringLiteral("Fundo ou clube de investimento");
      case 2: return QStringLiteral("Justiça federal/trabalho/estadual ou do Distrito Federal");
      case 4: return QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");
      default: return QString();
    }
  });
  fonte.setFonte(FonteRelatorio(8, true));
  fonte.campo(QRectF(0, 18, 200, 14), [this] {
    return m_tipoFonte == 1 ? QStringLiteral("CNPJ") : m_tipoFonte == 2 ? QStringLiteral("Número do processo") : QString();
  });
  fonte.campo(QRectF(220, 18, 200, 14), [this] {
    if (m_tipoFonte == 1) return QStringLiteral("Nome empresarial");
    if (m_tipoFonte != 2) return QString();
    if (m_advogadoFonte.tipo == u'1') return QStringLiteral("CPF");
    if (m_advogadoFonte.tipo == u'2') return QStringLiteral("CNPJ");
    return QStringLiteral("CPF/CNPJ");
  });
  fonte.campo(QRectF(440, 18, 300, 14), [this] {
    if (m_tipoFonte != 2) return QString();
    if (m_advogadoFonte.tipo == u'1') return QStringLiteral("Advogado");
    if (m_advogadoFonte.tipo == u'2') return QStringLiteral("Escritório de advocacia");
    return QStringLiteral("Advogado/Escritório de advocacia");
  });
  fonte.setFonte(FonteRelatorio(8));
  // The values from the top of their line, as the names that may wrap.
  fonte.campo(QRectF(0, 33, 210, 14), [this] {
    // The number is kept without check digits; they are computed and appended before formatting,
    // and the same is done for a lawyer's CPF or CNPJ below.
    if (m_tipoFonte == 1) return TCnpj::FormataCnpj(m_numeroFonte + TCnpj::CalculaDVCnpj(m_numeroFonte));
    return m_tipoFonte == 2 ? m_numeroFonte : QString();
  }, Qt::AlignLeft | Qt::AlignTop);
  // A fund's name takes the rest of the line, and more lines when long; so does a lawyer's.
  ItemBanda& nomeFundo = fonte.campo(QRectF(220, 33, largura - 220, 14),
                                     [this] { return m_tipoFonte == 1 ? m_nomeFonte : QString(); },
                                     Qt::AlignLeft | Qt::AlignTop);
  nomeFundo.quebraLinha = nomeFundo.cresce = true;
  // Shares x = 220 with the fund's name; they never print together, since that one shows only for
  // kind 1 and this only for kind 2.
  fonte.campo(QRectF(220, 33, 210, 14), [this] {
    if (m_tipoFonte != 2) return QString();
    const QString& n = m_advogadoFonte.numero;
    if (m_advogadoFonte.tipo == u'1') return TCpf::FormataCpf(n + TCpf::CalculaDVCpf(n));
    if (m_advogadoFonte.tipo == u'2') return TCnpj::FormataCnpj(n + TCnpj::CalculaDVCnpj(n));
    return QString();
  }, Qt::AlignLeft | Qt::AlignTop);
  ItemBanda& nomeAdvogado = fonte.campo(QRectF(440, 33, largura - 440, 14), [this] {
    return m_tipoFonte == 2 && (m_advogadoFonte.tipo == u'1' || m_advogadoFonte.tipo == u'2') ? m_advogadoFonte.nome
                                                                                               : QString();
  }, Qt::AlignLeft | Qt::AlignTop);
  nomeAdvogado.quebraLinha = nomeAdvogado.cresce = true;
}

// The walk, and the source break: a new page for every source after the declarant's lines.
void TFoRelatoTotalMensalCodigo2010::MontaQuebraFonte() {
  relatorio::Relatorio& rel = Relatorio();
  // Each call asks the reader to fill m_linha with the next line; that is the report's record
  // walk.
  rel.proximoRegistro = [this] { return m_leitor->Proxima(m_linha); };

  // Kind and number joined by '|', e.g. kind 2 with process 123 gives "2|123"; a change in either
  // opens a new group, so consecutive processes each get their own heading.
  relatorio::GrupoRelatorio& quebra = rel.adicionaGrupo([this] {
    const LinhaCodigo& l = Atual();
    return QVariant(QString::number(l.tipo) + u'|' + l.numero);
  });
  quebra.cabecalho().setAltura(1);
  // The source's fields are copied here, before the page heading prints, because the heading's
  // callbacks read them rather than the current line. The lawyer is cleared first so a process
  // without one never shows the previous process's lawyer.
  quebra.cabecalho().antesDeImprimir = [this, &rel] {
    const LinhaCodigo& l = Atual();
    m_tipoFonte = l.tipo;
    m_numeroFonte = l.numero;
    m_nomeFonte = l.nome;
    m_advogadoFonte = {};
    if (l.tipo == 2) {
      const Advogado* a = m_leitor->AdvogadoDaLinha();
      if (a) m_advogadoFonte = *a;
    }
    // Also when the first source is no declarant's line: page 1 is then the declarant's alone,
    // and the source starts its own page under its heading.
    if (l.tipo >= 1) rel.quebraPagina(true);
    return true;
  };
}

// The months' titles, the total's and (when `comTreze`) the thirteenth's; the months' only when
// `comMeses` allows.
void TFoRelatoTotalMensalCodigo2010::TitulosMeses(Banda& banda, qreal y, std::function<bool()> comTreze,
                                                  std::function<bool()> comMeses) {
  const qreal coluna = Coluna();
  banda.setFonte(FonteRelatorio(7, true));
  // `comMeses` may be empty, in which case the month titles always print; `comTreze` must be set,
  // since it is called unconditionally.
  for (int m = 0; m < 12; ++m)
    banda.campo(QRectF(X(m), y, coluna - 2, kAltura),
                [comMeses, m] { return !comMeses || comMeses() ? QString::fromLatin1(kTitulosMes[m]) : QString(); },
                Qt::AlignRight | Qt::AlignVCenter);
  banda.texto(QRectF(X(12), y, coluna - 2, kAltura), QStringLiteral("Total"), Qt::AlignRight | Qt::AlignVCenter);
  banda.campo(QRectF(X(13), y, coluna - 2, kAltura),
              [comTreze] { return comTreze() ? QStringLiteral("13º") : QString(); }, Qt::AlignRight | Qt::AlignVCenter);
}

// A row of amounts: its title, twelve months, the total and (when `treze`) the thirteenth.
Banda& TFoRelatoTotalMensalCodigo2010::LinhaMeses(Banda& pai, const QString& titulo, Valores valores,
                                                  std::function<bool()> mostra, std::function<bool()> treze,
                                                  std::function<Valor()> total) {
  const qreal coluna = Coluna();
  Banda& b = pai.adicionaFilha(kAltura);
  // The row hides when `mostra` fails or there is no series, which keeps the month fields from
  // dereferencing null.
  b.antesDeImprimir = [mostra, valores] { return mostra() && valores() != nullptr; };
  // The caption's font shrinks until it fits kRotulo - 8, but not below 5.5.
  b.setFonte(BlocosRelatorio::FonteQueCabe(FonteRelatorio(7), titulo, kRotulo - 8, 5.5));
  b.texto(QRectF(6, 0, kRotulo - 6, kAltura), titulo);
  b.setFonte(FonteRelatorio(7));
  for (int m = 0; m < 12; ++m)
    b.campo(QRectF(X(m), 0, coluna - 2, kAltura), [valores, m] { return Dinheiro((*valores())[size_t(m)]); },
            Qt::AlignRight | Qt::AlignVCenter);
  // When no `total` is given the total is the reader's sum of the series.
  b.campo(QRectF(X(12), 0, coluna - 2, kAltura),
          [valores, total] { return Dinheiro(total ? total() : LeituraTotalMensal::Total(*valores())); },
          Qt::AlignRight | Qt::AlignVCenter);
  // The thirteenth is entry 12 of the series, so every Meses must hold at least 13 entries.
  b.campo(QRectF(X(13), 0, coluna - 2, kAltura), [valores, treze] { return treze() ? Dinheiro((*valores())[12]) : QString(); },
          Qt::AlignRight | Qt::AlignVCenter);
  // Fourteen amounts side by side: the largest print smaller in their box.
  BlocosRelatorio::AjustaTextos(b, kMenorFonte);
  return b;
}

// The code row: its code, the taxable amounts, the deductions, and the judicial compensation of
// this source and code.
void TFoRelatoTotalMensalCodigo2010::MontaCodigo(Banda& detalhe) {
  const qreal largura = Relatorio().areaUtil().width();
  // Series indexes of a code line as used here: 0 taxable, 2 withheld tax, 3 to 7 official and
  // private pension, dependents, alimony and serious-illness pension.
  const auto serie = [this](int s) -> Valores { return [this, s] { return &Atual().series[size_t(s)]; }; };
  const auto sempre = [] { return true; };
  const auto treze = [this] { return Treze(); };
  // RRA lines print no code row; their figures come from MontaRra.
  const auto naoRra = [this] { return Atual().tipo != 3; };
  const auto deducoes = [this] { return Deducoes(); };
  // Each heading (the code's, the compensation's, the suspended and the exempt income's, an RRA
  // kind's) stays on the page of its first row.
  Banda& codigo = detalhe.adicionaFilha(2 * kAltura + 4);
  codigo.setMantemComSeguinte(true);
  codigo.antesDeImprimir = naoRra;
  codigo.linha(QPointF(0, 1), QPointF(largura, 1));
  codigo.setFonte(FonteRelatorio(8, true));
  codigo.texto(QRectF(0, 3, 90, kAltura), QStringLiteral("Código receita"));
  codigo.setFonte(FonteRelatorio(8));
  codigo.campo(QRectF(90, 3, largura - 90, kAltura), [this] {
    const LinhaCodigo& l = Atual();
    if (l.tipo == 4) {
      const LinhaExterior* e = Exterior();
      return l.codigo + QStringLiteral(" - ") + (e ? e->descricao : QString());
    }
    return l.codigo + QStringLiteral(" - ") + Resumo(l.codigo);
  });
  TitulosMeses(codigo, kAltura + 4, treze, {});

  // Payments abroad print from their monthly table.
  const auto exterior = [this](bool imposto) -> Valores {
    // Other sources read series 0 or 2 of the line. Payments abroad read the reader's table for
    // the code, falling back to an empty static series so the row still prints instead of hiding.
    return [this, imposto]() -> const Meses* {
      if (Atual().tipo != 4) return &Atual().series[imposto ? 2 : 0];
      const LinhaExterior* e = Exterior();
      static const Meses vazio{};
      return e ? (imposto ? &e->imposto : &e->rendimento) : &vazio;
    };
  };
  const auto totalExterior = [this](int s, bool imposto) -> std::function<Valor()> {
    return [this, s, imposto] {
      if (Atual().tipo != 4) return LeituraTotalMensal::Total(Atual().series[size_t(s)]);
      const LinhaExterior* e = Exterior();
      return e ? (imposto ? e->totalImposto : e->totalRendimento) : Valor();
    };
  };
  // Payments abroad never show the thirteenth, whatever their code.
  const auto trezeNaoExterior = [this] { return Atual().tipo != 4 && CodigoDecimoTerceiro(Atual().codigo); };
  LinhaMeses(codigo, QStringLiteral("Rendimentos tributáveis"), exterior(false), naoRra, trezeNaoExterior, totalExterior(0, false));
  LinhaMeses(codigo, QStringLiteral("Imposto retido"), exterior(true), sempre, trezeNaoExterior, totalExterior(2, true));
  LinhaMeses(codigo, QStringLiteral("Previdência oficial"), serie(3), deducoes, treze);
  // Code 6904 keeps the other deductions but never shows private pension.
  LinhaMeses(codigo, QStringLiteral("Previdência privada/Fapi"), serie(4),
        [this, deducoes] { return deducoes() && Atual().codigo != QLatin1StringView("6904"); }, treze);
  LinhaMeses(codigo, QStringLiteral("Dependentes"), serie(5), deducoes, treze);
  LinhaMeses(codigo, QStringLiteral("Pensão alimentícia"), serie(6), deducoes, treze);
  LinhaMeses(codigo, QStringLiteral("Pensão/aposentadoria por moléstia grave"), serie(7),
        [this] { return Atual().tipo != 3 && CodigoMolestia(Atual().codigo); }, treze);

  // Judicial compensation of this source and code.
  Banda& compensacao = codigo.adicionaFilha(2 * kAltura + 2);
  compensacao.setMantemComSeguinte(true);
  compensacao.antesDeImprimir = [this] { return Atual().tipo != 3 && Judicial() != nullptr; };
  compensacao.setFonte(FonteRelatorio(8, true));
  compensacao.texto(QRectF(0, 2, kRotulo, kAltura), QStringLiteral("Compensação judicial"));
  TitulosMeses(compensacao, kAltura + 2, treze, {});
  LinhaMeses(compensacao, QStringLiteral("Ano-calendário"), SerieJudicial(8), sempre, treze);
  LinhaMeses(compensacao, QStringLiteral("Anos anteriores"), SerieJudicial(9), sempre, treze);
}

// Suspended exigibility of this source and code.
void TFoRelatoTotalMensalCodigo2010::MontaSuspensa(Banda& detalhe) {
  const qreal largura = Relatorio().areaUtil().width();
  const auto sempre = [] { return true; };
  const auto treze = [this] { return Treze(); };
  const auto deducoes = [this] { return Deducoes(); };
  // Same condition as the compensation: the suspended rows come from the source's judicial row,
  // series 0, 6 and 2 to 5.
  Banda& suspensa = detalhe.adicionaFilha(2 * kAltura + 4);
  suspensa.setMantemComSeguinte(true);
  suspensa.antesDeImprimir = [this] { return Atual().tipo != 3 && Judicial() != nullptr; };
  suspensa.setFonte(FonteRelatorio(8, true));
  suspensa.texto(QRectF(0, 4, largura, kAltura), QStringLiteral("Tributação com exigibilidade suspensa"));
  TitulosMeses(suspensa, kAltura + 4, treze, {});
  LinhaMeses(suspensa, QStringLiteral("Rendimentos tributáveis"), SerieJudicial(0), sempre, treze);
  LinhaMeses(suspensa, QStringLiteral("IRRF"), SerieJudicial(6), sempre, treze);
  LinhaMeses(suspensa, QStringLiteral("Previdência oficial"), SerieJudicial(2), deducoes, treze);
  LinhaMeses(suspensa, QStringLiteral("Previdência privada/Fapi"), SerieJudicial(3), deducoes, treze);
  LinhaMeses(suspensa, QStringLiteral("Dependentes"), SerieJudicial(4), deducoes, treze);
  LinhaMeses(suspensa, QStringLiteral("Pensão alimentícia"), SerieJudicial(5), deducoes, treze);
}

// Exempt income of the code, all sources together.
void TFoRelatoTotalMensalCodigo2010::MontaIsentos(Banda& detalhe) {
  const qreal largura = Relatorio().areaUtil().width();
  const qreal coluna = Coluna();
  const auto sempre = [] { return true; };
  const auto semTreze = [] { return false; };
  const auto isenta = [this](int s) -> Valores {
    return [this, s]() -> const Meses* {
      const LinhaIsenta* i = Isenta();
      return i ? &i->series[size_t(s)] : nullptr;
    };
  };
  // For 3223 and 3579 the month titles print blank; trezeIsento also drops the thirteenth for
  // 3556.
  const auto mensais = [this] { return !Em(Atual().codigo, {"3223", "3579"}); };
  const auto trezeIsento = [this] { return !Em(Atual().codigo, {"3223", "3579", "3556"}); };
  // Most exempt rows show only on the declarant's own lines (kind 0); "Outros" shows for any
  // source.
  const auto declarante = [this] { return Atual().tipo == 0; };
  Banda& isentos = detalhe.adicionaFilha(2 * kAltura + 4);
  isentos.setMantemComSeguinte(true);
  isentos.antesDeImprimir = [this] { return Atual().tipo != 3 && Isenta() != nullptr; };
  isentos.setFonte(FonteRelatorio(8, true));
  isentos.texto(QRectF(0, 4, largura, kAltura), QStringLiteral("Rendimentos isentos"));
  TitulosMeses(isentos, kAltura + 4, trezeIsento, mensais);
  LinhaMeses(isentos, QStringLiteral("Parcela isenta de aposentadoria - 65 anos"), isenta(0),
        [this, declarante] { return declarante() && !Em(Atual().codigo, {"1895", "3223", "3579"}); }, trezeIsento);
  LinhaMeses(isentos, QStringLiteral("Bolsa médico-residente"), isenta(4),
        [this, declarante] { return declarante() && Atual().codigo == QLatin1StringView("0561"); }, sempre);
  const auto mensaisIsentos = [this, declarante] { return declarante() && !SemIsentosMensais(Atual().codigo); };
  LinhaMeses(isentos, QStringLiteral("Diárias e ajuda de custo"), isenta(1), mensaisIsentos, semTreze);
  LinhaMeses(isentos, QStringLiteral("Indenização e recisão de contrato (PDV)"), isenta(2), mensaisIsentos, semTreze);
  LinhaMeses(isentos, QStringLiteral("Abono pecuniário"), isenta(3), mensaisIsentos, semTreze);
  LinhaMeses(isentos, QStringLiteral("Voluntário copa"), isenta(5),
        [this, declarante] { return declarante() && m_copa && Atual().codigo == QLatin1StringView("0588"); }, semTreze);
  // The annual amounts print in the total's column.
  const auto anual = [&](const QString& titulo, std::function<Valor(const LinhaIsenta&)> valor, std::function<bool()> mostra) {
    // The caption spans the caption column and all twelve month columns, and the amount sits in
    // the total's column. The field reads *Isenta(), which the exempt band's own condition
    // requires to be non-null.
    Banda& b = isentos.adicionaFilha(kAltura);
    b.antesDeImprimir = mostra;
    b.setFonte(FonteRelatorio(7));
    b.texto(QRectF(6, 0, kRotulo + coluna * 12 - 6, kAltura), titulo);
    b.campo(QRectF(X(12), 0, coluna - 2, kAltura), [this, valor] { return Dinheiro(valor(*Isenta())); },
            Qt::AlignRight | Qt::AlignVCenter);
    BlocosRelatorio::AjustaTextos(b, kMenorFonte);
  };
  anual(QStringLiteral("Lucros e dividendos pagos a partir de 1996"), [](const LinhaIsenta& i) { return i.lucrosDividendos; },
        mensaisIsentos);
  anual(QStringLiteral("Valores pagos a titular ou sócio"), [](const LinhaIsenta& i) { return i.titularSocio; },
        mensaisIsentos);
  anual(QStringLiteral("Outros"), [](const LinhaIsenta& i) { return i.outro; }, sempre);
}

// Income received cumulatively: one section per kind, under the RRA source's row.
void TFoRelatoTotalMensalCodigo2010::MontaRra() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  const qreal coluna = Coluna();
  const auto semTreze = [] { return false; };
  // Runs only under an RRA line and pre-increments from -1: with two kinds it admits 0 and 1 and
  // stops at 2.
  relatorio::SubDetalhe& rra = rel.adicionaSubDetalhe([this] {
    if (Atual().tipo != 3) return false;
    return ++m_rraAtual < int(m_leitor->Rra().size());
  });
  // Resets per start, so each RRA line walks every kind again from the first.
  rra.aoIniciar = [this] { m_rraAtual = -1; };
  Banda& secaoRra = rra.detalhe();
  secaoRra.setAltura(3 * kAltura + 6);
  secaoRra.setMantemComSeguinte(true);
  // Kinds other than '1' and '2' keep whatever title was last set.
  secaoRra.antesDeImprimir = [this] {
    const QString& tipo = m_leitor->Rra()[size_t(m_rraAtual)].tipo;
    if (tipo == u'1') m_tituloRra = QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante");
    else if (tipo == u'2') m_tituloRra = QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");
    return true;
  };
  secaoRra.linha(QPointF(0, 1), QPointF(largura, 1));
  secaoRra.setFonte(FonteRelatorio(9, true));
  secaoRra.campo(QRectF(0, 3, largura, kAltura), [this] { return m_tituloRra; });
  secaoRra.setFonte(FonteRelatorio(8, true));
  secaoRra.texto(QRectF(0, kAltura + 4, 90, kAltura), QStringLiteral("Código receita"));
  secaoRra.setFonte(FonteRelatorio(8));
  // The RRA section always shows code 1889.
  secaoRra.campo(QRectF(90, kAltura + 4, largura - 90, kAltura),
                 [this] { return QStringLiteral("1889 - ") + Resumo(QStringLiteral("1889")); });
  // No thirteenth here, and the rows below have no thirteenth field.
  TitulosMeses(secaoRra, 2 * kAltura + 5, semTreze, {});
  const char* const titulosRra[7] = {"Rendimentos tributáveis", "Rendimentos isentos (moléstia grave)", "Previdência oficial",
                                     "Pensão alimentícia",      "Imposto retido",                       "Despesa com ação judicial",
                                     "Quantidade de meses"};
  for (int s = 0; s < 7; ++s) {
    Banda& b = secaoRra.adicionaFilha(kAltura);
    // Row 6 holds a count of months and prints with one decimal; the amounts print with two.
    const int casas = s == 6 ? 1 : 2;
    b.setFonte(BlocosRelatorio::FonteQueCabe(FonteRelatorio(7), QString::fromUtf8(titulosRra[s]), kRotulo - 8, 5.5));
    b.texto(QRectF(6, 0, kRotulo - 6, kAltura), QString::fromUtf8(titulosRra[s]));
    b.setFonte(FonteRelatorio(7));
    for (int m = 0; m < 12; ++m)
      b.campo(QRectF(X(m), 0, coluna - 2, kAltura),
              [this, s, m, casas] { return SerieRra(s)[size_t(m)].formata(casas, true); },
              Qt::AlignRight | Qt::AlignVCenter);
    b.campo(QRectF(X(12), 0, coluna - 2, kAltura),
            [this, s, casas] { return LeituraTotalMensal::Total(SerieRra(s)).formata(casas, true); },
            Qt::AlignRight | Qt::AlignVCenter);
    BlocosRelatorio::AjustaTextos(b, kMenorFonte);
  }
}
