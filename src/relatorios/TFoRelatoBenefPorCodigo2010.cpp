/*
 * Builds the "totals by code" report in an analytic or a synthetic form. LeituraTotaisPorCodigo
 * feeds one record at a time into m_reg, and the report groups the records first by section and
 * then by revenue code. Each detail record is added to its code's totals in Acumula, and the
 * code's footer prints those totals. Every band decides in its antesDeImprimir lambda whether to
 * print, reading the shared state: the current record, the code's record in m_grupo, the page's
 * section in m_cabecalho, and the totals and count. Monta must run before printing, since it
 * creates the reader and loads the code lists the lambdas read; Reinicia clears everything for
 * another run.
 */
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"

#include <algorithm>
#include <functional>

#include "nucleo/modelo/TAnexoFC.h"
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
using Q = TFoRelatoBenefPorCodigo2010;
using enum LeituraTotaisPorCodigo::Quantia;

namespace {

const QString kTituloExterior = QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");

// Sums of the report are kept to the cent, halves away from zero; one past the largest amount is
// no figure at all.
Valor Soma(Valor a, Valor b) { return Valor::somaVerificada(a, b).arredondado(2); }

// True as soon as any one amount in the inclusive index range is above zero, so a negative amount
// does not hide a positive one. Example: {-5, 3} gives true here, while SomaPositiva gives false.
bool Positivo(const Q::Quantias& q, int de, int ate) {
  for (int i = de; i <= ate; ++i)
    if (q[size_t(i)] > Valor()) return true;
  return false;
}
// A block shows when its amounts add up above zero. Only the decision is made of that sum, which
// may pass the largest amount while each of them, as printed, fits: it is never made a figure.
bool SomaPositiva(const Q::Quantias& q, int de, int ate) {
  // The 128-bit total holds the sum of the int64 ten-thousandths without overflowing, so the
  // decision stands even when the total could not be a Valor.
  __int128 t = 0;
  for (int i = de; i <= ate; ++i) t += q[size_t(i)].dezMilesimos();
  return t > 0;
}

// Not SomasRelatorio::NiFormatado: here the caller names the kind, and a number that already has
// its check digits is still punctuated.
QString ComDv(const QString& base, bool cpf) {
  // An empty base gives empty text, so a missing fund or lawyer number prints nothing instead of
  // check digits computed from nothing.
  if (base.isEmpty()) return {};
  return cpf ? TCpf::FormataCpf(base + TCpf::CalculaDVCpf(base)) : TCnpj::FormataCnpj(base + TCnpj::CalculaDVCnpj(base));
}

// The base line height every band's layout is derived from.
constexpr qreal kAltura = 13;

// The compensation, suspended-tax and exempt blocks appear only for these two sections; RRA and
// abroad records never show them.
bool LinhaOuAnexo(const Q::Registro& r) { return r.secao == Q::Secao::Declarante || r.secao == Q::Secao::Anexo; }

// From the top of their line: a long value beside its title wraps under it.
void RraTexto(Banda& b, const QRectF& area, std::function<QString()> texto, bool negrito) {
  b.setFonte(FonteRelatorio(7.5, negrito));
  b.campo(area, std::move(texto), Qt::AlignLeft | Qt::AlignTop);
}

// The seven RRA amounts under their captions, of a row or of a code's totals.
void ValoresRra(Banda& b, qreal largura, qreal y, std::function<const Q::QuantiasRra&()> valores, bool negrito) {
  const char* const titulosRra[7] = {"Rendimento tributável", "Rendimento isento (moléstia grave)", "Previdência oficial",
                                     "Pensão alimentícia",   "Imposto retido",                     "Despesa com ação judicial",
                                     "Quantidade de meses"};
  // Seven equal columns share the width after a 20-unit indent. Example: a width of 770 gives (770
  // - 20) / 7, about 107.1 each, with each caption and value ending 4 short of the column's edge.
  const qreal wRra = (largura - 20) / 7;
  for (int i = 0; i < 7; ++i) {
    b.setFonte(FonteRelatorio(7, negrito));
    ItemBanda& t = b.texto(QRectF(20 + wRra * i, y, wRra - 4, kAltura * 2 - 4), QString::fromUtf8(titulosRra[i]),
                           Qt::AlignRight | Qt::AlignBottom);
    t.quebraLinha = true;
    b.setFonte(FonteRelatorio(7));
    b.campo(QRectF(20 + wRra * i, y + kAltura * 2 - 3, wRra - 4, kAltura),
            [valores, i] { return valores()[size_t(i)].formata(i == 6 ? 1 : 2, true); }, Qt::AlignRight | Qt::AlignVCenter);
  }
}

}  // namespace

// A caption over its value in a strip of amounts, shown as the record allows.
struct TFoRelatoBenefPorCodigo2010::Coluna {
  QString titulo;
  // An index into Quantias, in the order of LeituraTotaisPorCodigo::Quantia.
  int quantia;
  // Decides per record whether the caption and its value print; when it is false, both are blank
  // and the column keeps its place.
  std::function<bool(const Registro&)> mostra;
};

// The flag chooses the title, and the bands read it to decide whether each line prints or only the
// totals do.
TFoRelatoBenefPorCodigo2010::TFoRelatoBenefPorCodigo2010(TColecaoTolv& indice, bool analitico)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoBenefPorCodigo2010"),
                                    analitico ? QStringLiteral("Totais por código - analítico")
                                              : QStringLiteral("Totais por código - sintético"),
                                    QPageLayout::Landscape, true, true}),
      m_analitico(analitico) {}

TFoRelatoBenefPorCodigo2010::~TFoRelatoBenefPorCodigo2010() = default;

bool TFoRelatoBenefPorCodigo2010::SemDados() { return LeituraTotaisPorCodigo::SemDados(Leitura()); }

// Puts the reader and every piece of shared state back to where they start, so a second printing
// repeats the first. The page note is shown again until a section heading decides otherwise.
void TFoRelatoBenefPorCodigo2010::Reinicia() {
  if (m_leitor) m_leitor->Reinicia();
  m_reg = {};
  m_cabecalho = {};
  m_notaPagina = true;
  m_grupo = {};
  m_totais = {};
  m_totaisRra = {};
  m_contagem = Valor();
}

bool TFoRelatoBenefPorCodigo2010::CodigoExterior(const QString& codigo) const {
  // std::binary_search finds a code only when the list is in ascending order.
  return std::binary_search(m_codigosExterior.begin(), m_codigosExterior.end(), codigo);
}
bool TFoRelatoBenefPorCodigo2010::CodigoSoEmpresas(const QString& codigo) const {
  return std::binary_search(m_codigosEmpresas.begin(), m_codigosEmpresas.end(), codigo);
}

void TFoRelatoBenefPorCodigo2010::Acumula() {
  // For RRA rows, the analytic form counts each row once, while the synthetic form adds the row's
  // quantidade.
  if (m_reg.secao == Secao::Rra) {
    for (int s = 0; s < 7; ++s) m_totaisRra[size_t(s)] = Soma(m_totaisRra[size_t(s)], m_reg.rra[size_t(s)]);
    m_contagem += m_analitico ? Valor::deReais(1) : m_reg.quantidade;
    return;
  }
  // The other records add every amount and count one each. The last non-empty "Outros" description
  // seen in the code wins, and the totals' exempt title shows it.
  for (int i = 0; i < kQuantias; ++i) m_totais[size_t(i)] = Soma(m_totais[size_t(i)], m_reg.q[size_t(i)]);
  m_contagem += Valor::deReais(1);
  if (!m_reg.outrosDescricao.isEmpty()) m_grupo.outrosDescricao = m_reg.outrosDescricao;
}

void TFoRelatoBenefPorCodigo2010::Monta() {
  // The reader and the code lists are loaded before any band is built, because the band lambdas
  // read them while printing.
  m_leitor = std::make_unique<LeituraTotaisPorCodigo>(Leitura(), Tolv(), Linhas(), Linha(), m_analitico);
  m_codigosExterior = LeituraTotaisPorCodigo::CodigosExterior(Leitura());
  m_codigosEmpresas = LeituraTotaisPorCodigo::CodigosSoEmpresas(Leitura(), Tolv().GetAnoCalendario());
  m_declaranteComLinhas = LeituraTotaisPorCodigo::DeclaranteComLinhas(Leitura());
  MontaCabecalho({TextosRelatorio::RegraEvento::A, true, true});
  Banda& rodape = MontaRodape();
  const qreal largura = Relatorio().areaUtil().width();
  // The page footer grows by 12 for the note line, placed at its new bottom.
  rodape.setAltura(rodape.altura() + 12);
  rodape.setFonte(FonteRelatorio(7));
  rodape.campo(QRectF(0, rodape.altura() - 12, largura, 11), [this] {
    return m_notaPagina ? QStringLiteral("** Os valores incluem o Décimo Terceiro Salário") : QString();
  });
  MontaBandas();
}

void TFoRelatoBenefPorCodigo2010::MontaBandas() {
  // The order matters: the section group is added before the code group, so a section break also
  // ends the code within it.
  MontaCabecalhoSecao();
  relatorio::GrupoRelatorio& codigo = MontaGrupos();
  Banda& registro = MontaRegistro();
  MontaRra(registro);
  MontaTotais(codigo);
}

// The section, on every page of an annex, an RRA kind or the payments abroad.
void TFoRelatoBenefPorCodigo2010::MontaCabecalhoSecao() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  // A child of the page heading: 40 high, or 58 under a process, which needs a second line for the
  // lawyer.
  Banda& fundo = rel.cabecalhoPagina().adicionaFilha(40);
  const auto processo = [this] { return m_cabecalho.secao == Secao::Anexo && m_cabecalho.tipoAnexo != TAnexoFC::kFundo; };
  const auto fundoAnexo = [this] { return m_cabecalho.secao == Secao::Anexo && m_cabecalho.tipoAnexo == TAnexoFC::kFundo; };
  // Runs on every page: it sets the footer note for the page and hides the heading on the
  // declarant's pages. It holds `fundo` by reference, a band that the report keeps.
  fundo.antesDeImprimir = [this, &fundo, processo] {
    // The page's section: a page ends when the next section has already begun. A first page
    // without the declarant's lines holds no figures.
    m_notaPagina = (m_cabecalho.secao == Secao::Declarante && m_declaranteComLinhas) || m_cabecalho.secao == Secao::Anexo;
    fundo.setAltura(processo() ? 58 : 40);
    return m_cabecalho.secao != Secao::Declarante;
  };
  fundo.setFonte(FonteRelatorio(9, true));
  fundo.campo(QRectF(0, 2, largura, 14), [this] {
    const Cabecalho& c = m_cabecalho;
    switch (c.secao) {
      case Secao::Anexo:
        return c.tipoAnexo == TAnexoFC::kFundo ? QStringLiteral("Fundo ou clube de investimentos:")
                                               : QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
      case Secao::Rra:
        // Kind '2' is the court's RRA; any other kind prints as the declarant's.
        return c.tipoRra == u'2' ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça")
                                 : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante");
      case Secao::Exterior: return kTituloExterior;
      default: return QString();
    }
  });
  // A fund: its CNPJ and its name, which wraps when long.
  fundo.setFonte(FonteRelatorio(8));
  // The fund's stored base is completed with its CNPJ check digits.
  fundo.campo(QRectF(0, 18, 130, 14), [this, fundoAnexo] { return fundoAnexo() ? ComDv(m_cabecalho.numero, false) : QString(); },
              Qt::AlignLeft | Qt::AlignTop);
  ItemBanda& nomeFundo = fundo.campo(QRectF(140, 18, largura - 140, 14),
                                     [this, fundoAnexo] { return fundoAnexo() ? m_cabecalho.nome : QString(); },
                                     Qt::AlignLeft | Qt::AlignTop);
  nomeFundo.quebraLinha = nomeFundo.cresce = true;
  // A process: "Número do processo" with its number, the lawyer's number and then the lawyer's
  // name, each title as the lawyer is a person, a law office or none.
  const qreal wTitulo = 190;
  // From the top of their line, as the lawyer's name that may wrap under its title.
  const auto titulo = [&](qreal x, qreal y, qreal w, std::function<QString()> texto) {
    fundo.setFonte(FonteRelatorio(8, true));
    fundo.campo(QRectF(x, y, w, 14), std::move(texto), Qt::AlignLeft | Qt::AlignTop);
  };
  titulo(0, 18, wTitulo, [processo] { return processo() ? QStringLiteral("Número do processo") : QString(); });
  titulo(400, 18, 60, [this, processo] {
    if (!processo()) return QString();
    const QString& t = m_cabecalho.tipoAdvogado;
    // Kind '1' is a person and '2' a law office; any other kind gets the joint caption, and the
    // lawyer's number and name are left blank.
    return t == u'1' ? QStringLiteral("CPF") : t == u'2' ? QStringLiteral("CNPJ") : QStringLiteral("CPF/CNPJ");
  });
  titulo(0, 34, wTitulo, [this, processo] {
    if (!processo()) return QString();
    const QString& t = m_cabecalho.tipoAdvogado;
    return t == u'1'   ? QStringLiteral("Advogado")
           : t == u'2' ? QStringLiteral("Escritório de advocacia")
                       : QStringLiteral("Advogado/Escritório de advocacia");
  });
  fundo.setFonte(FonteRelatorio(8));
  fundo.campo(QRectF(wTitulo, 18, 210, 14), [this, processo] { return processo() ? m_cabecalho.numero : QString(); },
              Qt::AlignLeft | Qt::AlignTop);
  fundo.campo(QRectF(465, 18, 150, 14), [this, processo] {
    const Cabecalho& c = m_cabecalho;
    if (!processo() || (c.tipoAdvogado != u'1' && c.tipoAdvogado != u'2')) return QString();
    return ComDv(c.advogado, c.tipoAdvogado == u'1');
  }, Qt::AlignLeft | Qt::AlignTop);
  ItemBanda& nomeAdvogado = fundo.campo(QRectF(wTitulo, 34, largura - wTitulo, 14), [this, processo] {
    const Cabecalho& c = m_cabecalho;
    if (!processo() || (c.tipoAdvogado != u'1' && c.tipoAdvogado != u'2')) return QString();
    return c.nomeAdvogado;
  }, Qt::AlignLeft | Qt::AlignTop);
  nomeAdvogado.quebraLinha = nomeAdvogado.cresce = true;
}

// The walk, the section break (a new page) and the code break with the code's heading.
relatorio::GrupoRelatorio& TFoRelatoBenefPorCodigo2010::MontaGrupos() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  // The report pulls each record into m_reg; the group keys and every band read it from there.
  rel.proximoRegistro = [this] { return m_leitor->Proximo(m_reg); };

  // A change of chaveSecao between records starts a new section.
  relatorio::GrupoRelatorio& secao = rel.adicionaGrupo([this] { return QVariant(m_reg.chaveSecao); });
  // Only 1 high: this band exists to switch the page's section and break the page.
  secao.cabecalho().setAltura(1);
  secao.cabecalho().antesDeImprimir = [this, &rel] {
    // Only an annex fetches its heading (fund or process) from the reader; other sections start
    // from an empty Cabecalho, and the page heading reads the copy in m_cabecalho.
    Cabecalho c = m_reg.secao == Secao::Anexo ? m_leitor->Anexo() : Cabecalho{};
    c.secao = m_reg.secao;
    c.tipoRra = m_reg.tipoRra;
    m_cabecalho = c;
    // Every section after the declarant's on a page of its own, under its heading: also the
    // first, when the declarant has no lines (page 1 then shows the heading alone).
    if (c.secao != Secao::Declarante) rel.quebraPagina(true);
    return true;
  };

  // The key includes the section, so the same code in two sections breaks twice. Example:
  // "<section>|0561".
  relatorio::GrupoRelatorio& codigo = rel.adicionaGrupo([this] { return QVariant(m_reg.chaveSecao + u'|' + m_reg.codigo); });
  Banda& cabecalhoCodigo = codigo.cabecalho();
  cabecalhoCodigo.setAltura(kAltura + 6);
  cabecalhoCodigo.antesDeImprimir = [this] {
    // The footer prints after the key has changed, when m_reg already holds the next record, so
    // the totals read this copy. Clearing the description lets Acumula refill it from the code's
    // own records.
    m_grupo = m_reg;
    m_grupo.outrosDescricao.clear();
    m_totais = {};
    m_totaisRra = {};
    m_contagem = Valor();
    // A record flagged semLinhas opens no code heading; the detail also skips it, so it adds
    // nothing.
    return !m_reg.semLinhas;
  };
  cabecalhoCodigo.setMantemComSeguinte(true);
  cabecalhoCodigo.linha(QPointF(0, 2), QPointF(largura, 2));
  cabecalhoCodigo.setFonte(FonteRelatorio(8, true));
  cabecalhoCodigo.texto(QRectF(0, 4, 110, kAltura), QStringLiteral("Código de receita:"));
  cabecalhoCodigo.campo(QRectF(110, 4, largura - 110, kAltura),
                        [this] { return m_grupo.codigo + QStringLiteral("   ") + m_grupo.descricao; });
  return codigo;
}

// A strip of amounts: the block's title, then captions over their values, side by side.
void TFoRelatoBenefPorCodigo2010::Faixa(Banda& pai, std::function<QString()> titulo, std::vector<Coluna> colunas,
                                        std::function<const Quantias&()> valores,
                                        std::function<const Registro&()> registro, std::function<bool()> mostra,
                                        bool semTitulo, bool negrito) {
  const qreal largura = Relatorio().areaUtil().width();
  const qreal recuo = 20;
  // The width is divided by at least 7, so the two-column compensation strip lines up with the
  // seven-column strips. Example: with a width of 770, every strip has columns of 750 / 7, about
  // 107.1, except the nine-column exempt strip, at 750 / 9, about 83.3.
  const qreal w = (largura - recuo) / qreal(std::max<size_t>(colunas.size(), 7));
  // Long captions take two lines; a strip without a title starts with its captions.
  const qreal alturaTitulos = colunas.size() > 7 ? kAltura * 2 : kAltura;
  // Right-aligned captions of a crowded strip need a wider gutter, or two neighbours read as one.
  const qreal vao = colunas.size() > 7 ? 12 : 4;
  const qreal topo = semTitulo ? 1 : kAltura + 1;
  Banda& b = pai.adicionaFilha(topo + alturaTitulos + kAltura + 3);
  // A false result hides the whole strip, title included.
  b.antesDeImprimir = std::move(mostra);
  b.setFonte(FonteRelatorio(8, negrito));
  if (!semTitulo) b.campo(QRectF(0, 1, largura, kAltura), std::move(titulo));
  for (size_t i = 0; i < colunas.size(); ++i) {
    // Copied so that the lambdas own the column after the vector is gone.
    const Coluna col = colunas[i];
    const qreal x = recuo + w * qreal(i);
    b.setFonte(FonteRelatorio(7, negrito));
    ItemBanda& t = b.campo(QRectF(x, topo, w - vao, alturaTitulos),
                           [col, registro] { return col.mostra(registro()) ? col.titulo : QString(); },
                           Qt::AlignRight | Qt::AlignBottom);
    t.quebraLinha = true;
    b.setFonte(FonteRelatorio(7));
    b.campo(QRectF(x, topo + alturaTitulos + 1, w - vao, kAltura),
            [col, registro, valores] {
              return col.mostra(registro()) ? valores()[size_t(col.quantia)].formata(2, true) : QString();
            },
            Qt::AlignRight | Qt::AlignVCenter);
  }
  BlocosRelatorio::AjustaTextos(b);
}

std::vector<Q::Coluna> TFoRelatoBenefPorCodigo2010::ColunasTributaveis(bool linha) {
  const auto sempre = [](const Registro&) { return true; };
  // Deductions and serious illness: not for abroad codes, company beneficiaries, codes only for
  // companies; the four deductions not for code 5928 in an annex.
  const auto deducao = [this](bool linha) {
    return [this, linha](const Registro& r) {
      if (CodigoExterior(r.codigo) || (linha ? r.empresa : CodigoSoEmpresas(r.codigo))) return false;
      return !(r.secao == Secao::Anexo && r.codigo == QLatin1StringView("5928"));
    };
  };
  const auto molestia = [this](bool linha) {
    return [this, linha](const Registro& r) {
      // A line reads its own amount, while the totals read the code's running sums.
      const Quantias& q = linha ? r.q : m_totais;
      if (CodigoExterior(r.codigo) || (linha ? r.empresa : CodigoSoEmpresas(r.codigo))) return false;
      return q[kMolestia] > Valor();
    };
  };
  return {{QStringLiteral("Tributáveis"), kTributaveis, sempre},
          {QStringLiteral("Previdência oficial"), kPO, deducao(linha)},
          {QStringLiteral("Prev. privada/Fapi"), kPP, deducao(linha)},
          {QStringLiteral("Dependentes"), kDP, deducao(linha)},
          {QStringLiteral("Pensão alimentícia"), kPA, deducao(linha)},
          {QStringLiteral("Imposto retido"), kRetido, sempre},
          {QStringLiteral("Pensão ap. mol. grave"), kMolestia, molestia(linha)}};
}

std::vector<Q::Coluna> TFoRelatoBenefPorCodigo2010::ColunasCompensacao() {
  const auto sempre = [](const Registro&) { return true; };
  return {{QStringLiteral("Ano-calendário"), kAnoAtual, sempre}, {QStringLiteral("Anos anteriores"), kAnosAnteriores, sempre}};
}

std::vector<Q::Coluna> TFoRelatoBenefPorCodigo2010::ColunasSuspensa() {
  const auto sempre = [](const Registro&) { return true; };
  return {{QStringLiteral("Rendimentos"), kSjRendimento, sempre},
          {QStringLiteral("Previdência oficial"), kSjPO, sempre},
          {QStringLiteral("Prev. privada/Fapi"), kSjPP, sempre},
          {QStringLiteral("Dependentes"), kSjDP, sempre},
          {QStringLiteral("Pensão alimentícia"), kSjPA, sempre},
          {QStringLiteral("IRRF"), kSjRetido, sempre},
          {QStringLiteral("Depósito judicial"), kSjDeposito, sempre}};
}

std::vector<Q::Coluna> TFoRelatoBenefPorCodigo2010::ColunasIsentos() {
  const auto sempre = [](const Registro&) { return true; };
  return {{QStringLiteral("Parcela de isenção aposent. 65 anos"), kRip65, sempre},
          {QStringLiteral("Bolsa médico-residente"), kBolsa,
           [](const Registro& r) { return r.codigo == QLatin1StringView("0588") || r.codigo == QLatin1StringView("0561"); }},
          {QStringLiteral("Diárias aj. custo"), kDac, sempre},
          {QStringLiteral("Indenização e rescisão de contrato (PDV)"), kPdv, sempre},
          {QStringLiteral("Abono pecuniário"), kAp, sempre},
          {QStringLiteral("Lucros e dividendos pagos a partir de 1996"), kLucros, sempre},
          {QStringLiteral("Valores pagos a titular ou sócio "), kTitular, sempre},
          {QStringLiteral("Voluntário copa"), kCopa,
           [this](const Registro& r) { return Tolv().GetInCopa() != 0 && r.codigo == QLatin1StringView("0588"); }},
          {QStringLiteral("Outros"), kOutros, sempre}};
}

// One beneficiary line or RRA row (analytic only); every record adds to its code's totals.
Banda& TFoRelatoBenefPorCodigo2010::MontaRegistro() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  Banda& registro = rel.detalhe();
  registro.setAltura(0);
  // Runs for every record, so Acumula adds it even in the synthetic form, where the band then
  // prints nothing and only the totals show. Records flagged semLinhas are skipped before anything
  // is added.
  registro.antesDeImprimir = [this] {
    if (m_reg.semLinhas) return false;
    Acumula();
    return m_analitico;
  };
  // The beneficiary never ends a page without its figures.
  Banda& detalhe = registro.adicionaFilha(kAltura + 2);
  detalhe.setMantemComSeguinte(true);
  // RRA rows print their own child band instead.
  detalhe.antesDeImprimir = [this] { return m_reg.secao != Secao::Rra; };
  detalhe.setFonte(FonteRelatorio(8, true));
  detalhe.texto(QRectF(0, 1, 80, kAltura), QStringLiteral("Rendimentos"), Qt::AlignLeft | Qt::AlignTop);
  detalhe.setFonte(FonteRelatorio(8));
  ItemBanda& beneficiario = detalhe.campo(QRectF(80, 1, largura - 80, kAltura),
                                          [this] { return QStringLiteral("Beneficiário: ") + m_reg.beneficiario; },
                                          Qt::AlignLeft | Qt::AlignTop);
  beneficiario.quebraLinha = beneficiario.cresce = true;
  const auto reg = [this]() -> const Registro& { return m_reg; };
  const auto qLinha = [this]() -> const Quantias& { return m_reg.q; };
  Faixa(detalhe, [] { return QString(); }, ColunasTributaveis(true), qLinha, reg,
        [this] { return Positivo(m_reg.q, kTributaveis, kMolestia); }, true);
  Faixa(detalhe, [] { return QStringLiteral("Compensação judicial"); }, ColunasCompensacao(), qLinha, reg,
        [this] { return LinhaOuAnexo(m_reg) && SomaPositiva(m_reg.q, kAnoAtual, kAnosAnteriores); });
  Faixa(detalhe, [] { return QStringLiteral("Tributação com exigibilidade suspensa"); }, ColunasSuspensa(), qLinha, reg,
        [this] { return LinhaOuAnexo(m_reg) && SomaPositiva(m_reg.q, kSjRendimento, kSjDeposito); });
  Faixa(detalhe,
        [this] {
          return QStringLiteral("Rendimentos isentos") +
                 (m_reg.outrosDescricao.isEmpty() ? QString() : QStringLiteral("   (Outros: ") + m_reg.outrosDescricao + u')');
        },
        ColunasIsentos(), qLinha, reg,
        [this] { return LinhaOuAnexo(m_reg) && SomaPositiva(m_reg.q, kRip65, kOutros); });
  return registro;
}

// The RRA row: the process and the lawyer's number, the lawyer's name, the nature (each long
// text in a band that grows with its lines), the amounts, the beneficiary.
void TFoRelatoBenefPorCodigo2010::MontaRra(Banda& registro) {
  const qreal largura = Relatorio().areaUtil().width();
  // The row's bands stay together: its process, lawyer and nature with its amounts, and those with
  // its beneficiary.
  Banda& rra = registro.adicionaFilha(kAltura + 4);
  rra.setMantemComSeguinte(true);
  // Prints only for RRA rows, which hide the beneficiary detail above.
  rra.antesDeImprimir = [this] { return m_reg.secao == Secao::Rra; };
  rra.linha(QPointF(0, 1), QPointF(largura, 1));
  RraTexto(rra, QRectF(0, 3, 190, kAltura), [] { return QStringLiteral("Número do processo/requerimento"); }, true);
  RraTexto(rra, QRectF(190, 3, 260, kAltura), [this] { return m_reg.processo; }, false);
  RraTexto(rra, QRectF(460, 3, 110, kAltura), [this] {
    if (m_reg.advogado.isEmpty()) return QStringLiteral("CPF/CNPJ advogado");
    // A 9-digit number is a CPF base; any other length is taken as a CNPJ. An empty number gives
    // the joint caption, and ComDv prints nothing.
    return m_reg.advogado.size() == 9 ? QStringLiteral("CPF advogado") : QStringLiteral("CNPJ advogado");
  }, true);
  RraTexto(rra, QRectF(570, 3, 140, kAltura), [this] { return ComDv(m_reg.advogado, m_reg.advogado.size() == 9); }, false);
  const auto textoLongo = [&](Banda& b, std::function<QString()> titulo, std::function<QString()> texto) {
    RraTexto(b, QRectF(0, 0, 190, kAltura), std::move(titulo), true);
    b.setFonte(FonteRelatorio(7.5));
    ItemBanda& item = b.campo(QRectF(190, 0, largura - 190, kAltura), std::move(texto), Qt::AlignLeft | Qt::AlignTop);
    item.quebraLinha = item.cresce = true;
  };
  Banda& advogado = rra.adicionaFilha(kAltura);
  advogado.setMantemComSeguinte(true);
  textoLongo(advogado,
             [this] {
               if (m_reg.advogado.isEmpty()) return QStringLiteral("Advogado/Escritório de advocacia");
               return m_reg.advogado.size() == 9 ? QStringLiteral("Advogado") : QStringLiteral("Escritório de advocacia");
             },
             [this] { return m_reg.nomeAdvogado; });
  Banda& natureza = rra.adicionaFilha(kAltura);
  natureza.setMantemComSeguinte(true);
  textoLongo(natureza, [] { return QStringLiteral("Natureza"); }, [this] { return m_reg.natureza; });
  Banda& valores = rra.adicionaFilha(kAltura * 3 + 2);
  valores.setMantemComSeguinte(true);
  ValoresRra(valores, largura, 2, [this]() -> const QuantiasRra& { return m_reg.rra; }, true);
  Banda& beneficiarioRra = rra.adicionaFilha(kAltura + 2);
  RraTexto(beneficiarioRra, QRectF(0, 1, 80, kAltura), [] { return QStringLiteral("Beneficiário:"); }, true);
  beneficiarioRra.setFonte(FonteRelatorio(7.5));
  // The beneficiary's CPF base is completed with its check digits before the name.
  ItemBanda& nomeRra = beneficiarioRra.campo(QRectF(80, 1, largura - 80, kAltura),
                                             [this] { return ComDv(m_reg.cpf, true) + QStringLiteral("  ") + m_reg.nome; },
                                             Qt::AlignLeft | Qt::AlignTop);
  nomeRra.quebraLinha = nomeRra.cresce = true;
}

// The code's totals.
void TFoRelatoBenefPorCodigo2010::MontaTotais(relatorio::GrupoRelatorio& codigo) {
  const qreal largura = Relatorio().areaUtil().width();
  Banda& rodapeCodigo = codigo.rodape();
  rodapeCodigo.setAltura(0);
  // The footer prints only when something was counted. A code whose records were all skipped
  // prints no totals, and neither does a synthetic RRA code whose quantities add to zero.
  rodapeCodigo.antesDeImprimir = [this] { return m_contagem > Valor(); };
  // The count heads the code's totals.
  Banda& totais = rodapeCodigo.adicionaFilha(kAltura + 2);
  totais.setMantemComSeguinte(true);
  // The synthetic variant prints its totals in regular type.
  totais.setFonte(FonteRelatorio(8, m_analitico));
  totais.campo(QRectF(0, 1, 200, kAltura), [this] {
    return m_grupo.secao == Secao::Rra ? QStringLiteral("Quantidade de Beneficiários") : QStringLiteral("Quantidade de beneficiários");
  });
  totais.campo(QRectF(200, 1, 120, kAltura), [this] { return m_contagem.formata(0, false); });
  const auto grupo = [this]() -> const Registro& { return m_grupo; };
  const auto qTotais = [this]() -> const Quantias& { return m_totais; };
  const auto naoRra = [this] { return m_grupo.secao != Secao::Rra; };
  Faixa(totais,
        [this] {
          return m_analitico ? QStringLiteral("Totais do código %1 (%2)").arg(m_grupo.codigo, m_grupo.descricao)
                             : QStringLiteral("Rendimentos");
        },
        ColunasTributaveis(false), qTotais, grupo, [this, naoRra] { return naoRra() && Positivo(m_totais, kTributaveis, kMolestia); },
        false, m_analitico);
  Faixa(totais,
        [this] { return m_analitico ? QStringLiteral("Total das compensação judicial") : QStringLiteral("Compensação judicial"); },
        ColunasCompensacao(), qTotais, grupo,
        [this] { return LinhaOuAnexo(m_grupo) && SomaPositiva(m_totais, kAnoAtual, kAnosAnteriores); }, false,
        m_analitico);
  Faixa(totais,
        [this] {
          return m_analitico ? QStringLiteral("Total da tributação com exigibilidade suspensa")
                             : QStringLiteral("Tributação com exigibilidade suspensa");
        },
        ColunasSuspensa(), qTotais, grupo,
        [this] { return LinhaOuAnexo(m_grupo) && SomaPositiva(m_totais, kSjRendimento, kSjDeposito); }, false,
        m_analitico);
  Faixa(totais,
        [this] {
          return (m_analitico ? QStringLiteral("Total dos rendimentos isentos") : QStringLiteral("Rendimentos isentos")) +
                 (m_grupo.outrosDescricao.isEmpty() ? QString() : QStringLiteral("   (Outros: ") + m_grupo.outrosDescricao + u')');
        },
        ColunasIsentos(), qTotais, grupo,
        [this] { return LinhaOuAnexo(m_grupo) && SomaPositiva(m_totais, kRip65, kOutros); }, false,
        m_analitico);
  // A title line, then two-line captions over one line of values.
  Banda& totaisRra = rodapeCodigo.adicionaFilha(kAltura * 3 + 4);
  totaisRra.antesDeImprimir = [this] { return m_grupo.secao == Secao::Rra; };
  totaisRra.setFonte(FonteRelatorio(8, m_analitico));
  totaisRra.campo(QRectF(0, 1, largura, kAltura), [this] {
    // The synthetic form leaves the title blank but keeps its space.
    return m_analitico ? QStringLiteral("Totais do código 1889 (Rendimentos recebidos acumuladamente)") : QString();
  });
  ValoresRra(totaisRra, largura, kAltura + 2, [this]() -> const QuantiasRra& { return m_totaisRra; }, m_analitico);
}
