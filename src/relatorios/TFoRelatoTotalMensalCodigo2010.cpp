#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

#include <QStringList>

#include <algorithm>
#include <functional>

#include "nucleo/Cnpj.h"
#include "nucleo/ColunasMeses.h"
#include "nucleo/Cpf.h"
#include "nucleo/TTolv.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "relatorios/BlocosRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using relatorio::ItemBanda;
using Meses = TFoRelatoTotalMensalCodigo2010::Meses;

namespace {

const char* const kTitulosMes[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
const char* const kSeriesRelatorio[8] = {"VL_RENDIME",    "VL_DEDUCAO",    "VL_RETIDO",    "VL_DEDUCAO_PO",
                                         "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_MOLESTIA"};
const char* const kSeriesJudiciais[10] = {"VL_RENDIME",    "VL_DEDUCAO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP",
                                          "VL_DEDUCAO_PA", "VL_RETIDO",  "VL_DEPOSITO",   "VL_ANOATUAL",   "VL_ANOANTERIOR"};
const char* const kSeriesIsentas[6] = {"VL_RIP65", "VL_DAC", "VL_PDV", "VL_AP", "VL_BOLSA", "VL_COPA"};
const char* const kSeriesRra[7] = {"VL_RENDIME", "VL_MOLESTIA", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA",
                                   "VL_RETIDO",  "VL_CUSTAS",   "QTDE_MESES"};

bool Em(const QString& codigo, std::initializer_list<const char*> lista) {
  return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return codigo == QLatin1StringView(c); });
}
bool CodigoDeducao(const QString& c) {
  return Em(c, {"0561", "0588", "5936", "1895", "6904", "5565", "3533", "3556", "3540"});
}
bool CodigoMolestia(const QString& c) { return Em(c, {"0561", "5936", "5928", "1895", "3533", "3540", "3556", "5565"}); }
bool CodigoDecimoTerceiro(const QString& c) { return Em(c, {"0561", "0588", "5936", "1895", "5565", "3533", "3540"}); }
bool SemIsentosMensais(const QString& c) { return Em(c, {"3223", "3533", "3540", "3556", "3579"}); }

// The sums of a series' months, each rounded to the cent as the report prints it.
QString Somas(const char* prefixo, const char* serie, int meses, int casas) {
  QStringList r;
  for (int m = 0; m < meses; ++m) {
    const QString coluna = ColunaMes(QString::fromLatin1(serie), m);
    r << QStringLiteral("CAST(SUM(%1%2) AS NUMERIC(18,%3)) AS %2").arg(QString::fromLatin1(prefixo), coluna).arg(casas);
  }
  return r.join(QStringLiteral(", "));
}

void LeMeses(const bd::Consulta& c, int& coluna, Meses& destino, int meses) {
  for (int m = 0; m < meses; ++m) destino[size_t(m)] = Valor::deDezMilesimos(c.campo(coluna++).dezMilesimos());
}

Valor Total(const Meses& meses) {
  Valor t;
  for (int m = 0; m < 12; ++m) t += meses[size_t(m)];
  return t;
}

QString Dinheiro(Valor v) { return v.formata(2, true); }

template <class V, class K, class Chave>
const typename V::value_type* Busca(const V& vetor, const K& chave, Chave chaveDe) {
  auto it = std::lower_bound(vetor.begin(), vetor.end(), chave,
                             [&](const typename V::value_type& a, const K& k) { return chaveDe(a) < k; });
  return it != vetor.end() && !(chave < chaveDe(*it)) ? &*it : nullptr;
}

constexpr qreal kAltura = 13;
constexpr qreal kRotulo = 150;
// The least size of an amount in the month columns: the largest figures fit their box at it.
constexpr qreal kMenorFonte = 4.5;

}  // namespace

TFoRelatoTotalMensalCodigo2010::TFoRelatoTotalMensalCodigo2010(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoTotalMensalCodigo2010"), QStringLiteral("Total mensal por código"),
                                    QPageLayout::Landscape, true, true}) {}

QString TFoRelatoTotalMensalCodigo2010::SqlRelatorio() {
  QStringList somas, constantes;
  for (const char* serie : kSeriesRelatorio) {
    somas << Somas("I.", serie, 13, 2);
    for (const char* mes : kSufixosMeses)
      constantes << QStringLiteral("CAST(0 AS NUMERIC(18,2)) AS %1_%2").arg(QLatin1StringView(serie), QLatin1StringView(mes));
  }
  const QString linhas = QStringLiteral(
                             "SELECT CAST(%1 AS INTEGER) AS TIPO, CAST(I.TRIB_TRIBU AS VARCHAR(4)) AS TRIB_TRIBU, "
                             "CAST(C.PF_PJ_AMBOS AS VARCHAR(1)) AS PF_PJ_AMBOS, CAST(F.NR_PF_PJ AS VARCHAR(20)) AS CPFCNPJ, "
                             "CAST(F.NM_NM_EMPR AS VARCHAR(150)) AS NOME, ") +
                         somas.join(QStringLiteral(", ")) +
                         QStringLiteral(
                             " FROM TOLV_ITENS I INNER JOIN FONTES F ON I.E_FONTE_DK = F.FONTE_DK"
                             " INNER JOIN CODRET C ON I.TRIB_TRIBU = C.COD_RETENCAO"
                             " WHERE %2 AND C.ANEXO = '%3' AND C.ANO = :ANO"
                             " GROUP BY I.TRIB_TRIBU, C.PF_PJ_AMBOS, F.NR_PF_PJ, F.NM_NM_EMPR");
  const QString zeros = constantes.join(QStringLiteral(", "));
  QStringList ramos;
  ramos << linhas.arg(0).arg(QStringLiteral("F.FONTE_DK = 1")).arg(0)
        << linhas.arg(1).arg(QStringLiteral("F.FONTE_DK > 1 AND F.IN_TIPO = 0")).arg(1)
        << linhas.arg(2).arg(QStringLiteral("F.FONTE_DK > 1 AND F.IN_TIPO = 1")).arg(2)
        << QStringLiteral("SELECT CAST(3 AS INTEGER), CAST('1889' AS VARCHAR(4)), CAST('F' AS VARCHAR(1)), "
                          "CAST('RRA' AS VARCHAR(20)), CAST('RRA' AS VARCHAR(150)), ") +
               zeros + QStringLiteral(" FROM RRA_ITEM")
        << QStringLiteral("SELECT CAST(4 AS INTEGER), CAST(V.TVRE_CD_RETENCAO AS VARCHAR(4)), CAST('J' AS VARCHAR(1)), "
                          "CAST('REMESSA' AS VARCHAR(20)), CAST('REMESSA' AS VARCHAR(150)), ") +
               zeros + QStringLiteral(" FROM TB_VALOR_REMESSA V");
  return ramos.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 4, 2");
}

QString TFoRelatoTotalMensalCodigo2010::SqlJudiciais() {
  QStringList somas;
  for (const char* serie : kSeriesJudiciais) somas << Somas("J.", serie, 13, 2);
  const QString ramo = QStringLiteral("SELECT CAST(%1 AS INTEGER) AS TIPO, I.TRIB_TRIBU, F.NR_PF_PJ, ") +
                       somas.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM JUDICIAIS J INNER JOIN TOLV_ITENS I ON I.TOLV_ITEM_DK = J.E_TOLV_ITEM_DK"
                                      " INNER JOIN FONTES F ON F.FONTE_DK = I.E_FONTE_DK WHERE %2"
                                      " GROUP BY I.TRIB_TRIBU, F.NR_PF_PJ");
  return QStringList{ramo.arg(0).arg(QStringLiteral("I.E_FONTE_DK = 1")),
                     ramo.arg(1).arg(QStringLiteral("I.E_FONTE_DK <> 1 AND F.IN_TIPO = 0")),
                     ramo.arg(2).arg(QStringLiteral("I.E_FONTE_DK <> 1 AND F.IN_TIPO = 1"))}
             .join(QStringLiteral(" UNION ")) +
         QStringLiteral(" ORDER BY 1, 2, 3");
}

QString TFoRelatoTotalMensalCodigo2010::SqlIsentos() {
  QStringList somas;
  for (const char* serie : kSeriesIsentas) somas << Somas("S.", serie, 13, 2);
  return QStringLiteral("SELECT I.TRIB_TRIBU, ") + somas.join(QStringLiteral(", ")) +
         QStringLiteral(", CAST(SUM(S.VL_ANUAL_OUTRO) AS NUMERIC(18,2)) AS VL_ANUAL_OUTRO,"
                        " CAST(SUM(S.VL_ANUAL_LUCDIV) AS NUMERIC(18,2)) AS VL_ANUAL_LUCDIV,"
                        " CAST(SUM(S.VL_ANUAL_TITSOC) AS NUMERIC(18,2)) AS VL_ANUAL_TITSOC"
                        " FROM ISENTOS S INNER JOIN TOLV_ITENS I ON I.TOLV_ITEM_DK = S.E_TOLV_ITEM_DK"
                        " GROUP BY I.TRIB_TRIBU ORDER BY I.TRIB_TRIBU");
}

QString TFoRelatoTotalMensalCodigo2010::SqlRra() {
  QStringList somas;
  for (const char* serie : kSeriesRra) somas << Somas("R.", serie, 12, 2);
  return QStringLiteral("SELECT R.IN_TIPO_RRA, ") + somas.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM RRA_ITEM R GROUP BY R.IN_TIPO_RRA ORDER BY R.IN_TIPO_RRA");
}

void TFoRelatoTotalMensalCodigo2010::LeDados() {
  const QString ano = Tolv().GetAnoCalendario();
  m_copa = Tolv().GetInCopa() != 0;
  {
    bd::Consulta c(Leitura(), SqlRelatorio());
    c.param(QStringLiteral("ANO"), ano);
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaCodigo l;
      l.tipo = c.campo(1).inteiro();
      l.codigo = c.campo(2).texto();
      l.pfPjAmbos = c.campo(3).texto();
      l.numero = c.campo(4).texto();
      l.nome = c.campo(5).texto();
      int coluna = 6;
      for (Meses& s : l.series) LeMeses(c, coluna, s, 13);
      m_linhas.push_back(std::move(l));
    }
  }
  {
    bd::Consulta c(Leitura(), SqlJudiciais());
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaJudicial l;
      l.tipo = c.campo(1).inteiro();
      l.codigo = c.campo(2).texto();
      l.numero = c.campo(3).texto();
      int coluna = 4;
      for (Meses& s : l.series) LeMeses(c, coluna, s, 13);
      m_judiciais.push_back(std::move(l));
    }
    const auto chave = [](const LinhaJudicial& l) { return std::tie(l.tipo, l.codigo, l.numero); };
    std::sort(m_judiciais.begin(), m_judiciais.end(), [&](const auto& a, const auto& b) { return chave(a) < chave(b); });
  }
  {
    bd::Consulta c(Leitura(), SqlIsentos());
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaIsenta l;
      l.codigo = c.campo(1).texto();
      int coluna = 2;
      for (Meses& s : l.series) LeMeses(c, coluna, s, 13);
      l.outro = Valor::deDezMilesimos(c.campo(coluna++).dezMilesimos());
      l.lucrosDividendos = Valor::deDezMilesimos(c.campo(coluna++).dezMilesimos());
      l.titularSocio = Valor::deDezMilesimos(c.campo(coluna++).dezMilesimos());
      m_isentos.push_back(std::move(l));
    }
  }
  {
    bd::Consulta c(Leitura(), QStringLiteral("SELECT V.TVRE_CD_RETENCAO, MAX(T.TCRR_DESCRICAO) FROM TB_VALOR_REMESSA V"
                                             " INNER JOIN TB_CD_RETENCAO_REMESSA T ON T.TCRR_CD_RETENCAO = V.TVRE_CD_RETENCAO"
                                             " GROUP BY V.TVRE_CD_RETENCAO ORDER BY V.TVRE_CD_RETENCAO"));
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaExterior l;
      l.codigo = c.campo(1).texto();
      l.descricao = c.campo(2).texto();
      m_exterior.push_back(std::move(l));
    }
    bd::Consulta p(Leitura(), QStringLiteral("SELECT V.TVRE_CD_RETENCAO, EXTRACT(MONTH FROM V.TVRE_DATA), "
                                             "SUM(V.TVRE_VL_RENDIMENTO_PAGO), SUM(V.TVRE_VL_IRRF) FROM TB_VALOR_REMESSA V"
                                             " GROUP BY 1, 2 ORDER BY 1, 2"));
    for (p.abre(); !p.eof(); p.proximo()) {
      auto* l = const_cast<LinhaExterior*>(
          Busca(m_exterior, p.campo(1).texto(), [](const LinhaExterior& e) -> const QString& { return e.codigo; }));
      if (!l) continue;
      const int mes = p.campo(2).nulo() ? 0 : p.campo(2).inteiro();
      const Valor pago = Valor::deDezMilesimos(p.campo(3).dezMilesimos());
      const Valor imposto = Valor::deDezMilesimos(p.campo(4).dezMilesimos());
      if (mes >= 1 && mes <= 12) {
        l->rendimento[size_t(mes - 1)] += pago;
        l->imposto[size_t(mes - 1)] += imposto;
      }
      // A payment with no date still counts its tax in the total.
      l->totalImposto += imposto;
    }
    for (LinhaExterior& l : m_exterior) l.totalRendimento = Total(l.rendimento);
  }
  {
    bd::Consulta c(Leitura(), SqlRra());
    for (c.abre(); !c.eof(); c.proximo()) {
      LinhaRra l;
      l.tipo = c.campo(1).texto();
      int coluna = 2;
      for (Meses& s : l.series) LeMeses(c, coluna, s, 12);
      m_rra.push_back(std::move(l));
    }
  }
  {
    bd::Consulta c(Leitura(), QStringLiteral("SELECT NR_PF_PJ, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO FROM FONTES"
                                             " WHERE FONTE_DK > 1 AND IN_TIPO = 1"));
    for (c.abre(); !c.eof(); c.proximo())
      m_advogados.push_back({c.campo(1).texto(), c.campo(2).texto(), c.campo(3).texto(), c.campo(4).texto()});
    std::stable_sort(m_advogados.begin(), m_advogados.end(),
                     [](const Advogado& a, const Advogado& b) { return a.processo < b.processo; });
  }
  {
    bd::Consulta c(Leitura(), QStringLiteral("SELECT COD_RETENCAO, RESUMO FROM CODRET WHERE ANO = :ANO"
                                             " ORDER BY COD_RETENCAO, ANEXO"));
    c.param(QStringLiteral("ANO"), ano);
    for (c.abre(); !c.eof(); c.proximo()) {
      const QString codigo = c.campo(1).texto().trimmed();
      if (m_resumos.empty() || m_resumos.back().first != codigo) m_resumos.emplace_back(codigo, c.campo(2).texto());
    }
  }
}

QString TFoRelatoTotalMensalCodigo2010::Resumo(const QString& codigo) const {
  const auto* r = Busca(m_resumos, codigo, [](const std::pair<QString, QString>& p) -> const QString& { return p.first; });
  return r ? r->second : QString();
}

const TFoRelatoTotalMensalCodigo2010::LinhaJudicial* TFoRelatoTotalMensalCodigo2010::Judicial() const {
  const LinhaCodigo& l = Atual();
  // The source's own row: a second source under the same code never shows the first one's.
  return Busca(m_judiciais, std::make_tuple(l.tipo, l.codigo, l.numero),
               [](const LinhaJudicial& j) { return std::make_tuple(j.tipo, j.codigo, j.numero); });
}

const TFoRelatoTotalMensalCodigo2010::LinhaIsenta* TFoRelatoTotalMensalCodigo2010::Isenta() const {
  return Busca(m_isentos, Atual().codigo, [](const LinhaIsenta& i) -> const QString& { return i.codigo; });
}

const TFoRelatoTotalMensalCodigo2010::LinhaExterior* TFoRelatoTotalMensalCodigo2010::Exterior() const {
  return Busca(m_exterior, Atual().codigo, [](const LinhaExterior& e) -> const QString& { return e.codigo; });
}

void TFoRelatoTotalMensalCodigo2010::Reinicia() {
  m_atual = -1;
  m_rraAtual = -1;
  m_tituloRra = QStringLiteral("Rendimentos recebidos acumuladamente - RRA");
  m_tipoFonte = 0;
  m_numeroFonte.clear();
  m_nomeFonte.clear();
  m_advogadoFonte = {};
}

void TFoRelatoTotalMensalCodigo2010::Monta() {
  LeDados();
  MontaCabecalho({TextosRelatorio::RegraEvento::B, false, false});
  MontaBandaDeclarante();
  MontaRodape();
  MontaBandas();
}

void TFoRelatoTotalMensalCodigo2010::MontaBandas() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  const qreal coluna = (largura - kRotulo) / 14;
  const auto x = [&](int i) { return kRotulo + coluna * i; };  // 0..11 months, 12 total, 13 thirteenth

  // The source heading, on every page of a fund, a process or the payments abroad.
  Banda& fonte = rel.cabecalhoPagina().adicionaFilha(0);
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
    if (m_tipoFonte == 1) return TCnpj::FormataCnpj(m_numeroFonte + TCnpj::CalculaDVCnpj(m_numeroFonte));
    return m_tipoFonte == 2 ? m_numeroFonte : QString();
  }, Qt::AlignLeft | Qt::AlignTop);
  // A fund's name takes the rest of the line, and more lines when long; so does a lawyer's.
  ItemBanda& nomeFundo = fonte.campo(QRectF(220, 33, largura - 220, 14),
                                     [this] { return m_tipoFonte == 1 ? m_nomeFonte : QString(); },
                                     Qt::AlignLeft | Qt::AlignTop);
  nomeFundo.quebraLinha = nomeFundo.cresce = true;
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

  rel.proximoRegistro = [this] { return ++m_atual < int(m_linhas.size()); };

  // The source break: a new page for every source after the declarant's lines.
  relatorio::GrupoRelatorio& quebra = rel.adicionaGrupo([this] {
    const LinhaCodigo& l = Atual();
    return QVariant(QString::number(l.tipo) + u'|' + l.numero);
  });
  quebra.cabecalho().setAltura(1);
  quebra.cabecalho().antesDeImprimir = [this, &rel] {
    const LinhaCodigo& l = Atual();
    m_tipoFonte = l.tipo;
    m_numeroFonte = l.numero;
    m_nomeFonte = l.nome;
    m_advogadoFonte = {};
    if (l.tipo == 2) {
      const Advogado* a = Busca(m_advogados, l.numero, [](const Advogado& a) -> const QString& { return a.processo; });
      if (a) m_advogadoFonte = *a;
    }
    if (l.tipo >= 1) rel.quebraPagina();
    return true;
  };

  // The code row and what hangs under it.
  Banda& detalhe = rel.detalhe();
  detalhe.setAltura(0);

  const auto titulos = [&](Banda& banda, qreal y, std::function<bool()> comTreze, std::function<bool()> comMeses) {
    banda.setFonte(FonteRelatorio(7, true));
    for (int m = 0; m < 12; ++m)
      banda.campo(QRectF(x(m), y, coluna - 2, kAltura),
                  [comMeses, m] { return !comMeses || comMeses() ? QString::fromLatin1(kTitulosMes[m]) : QString(); },
                  Qt::AlignRight | Qt::AlignVCenter);
    banda.texto(QRectF(x(12), y, coluna - 2, kAltura), QStringLiteral("Total"), Qt::AlignRight | Qt::AlignVCenter);
    banda.campo(QRectF(x(13), y, coluna - 2, kAltura),
                [comTreze] { return comTreze() ? QStringLiteral("13º") : QString(); }, Qt::AlignRight | Qt::AlignVCenter);
  };
  // A row of amounts: its title, twelve months, the total and (when `treze`) the thirteenth.
  using Valores = std::function<const Meses*()>;
  const auto linha = [&](Banda& pai, const QString& titulo, Valores valores, std::function<bool()> mostra,
                         std::function<bool()> treze, std::function<Valor()> total = {}) -> Banda& {
    Banda& b = pai.adicionaFilha(kAltura);
    b.antesDeImprimir = [mostra, valores] { return mostra() && valores() != nullptr; };
    b.setFonte(BlocosRelatorio::FonteQueCabe(FonteRelatorio(7), titulo, kRotulo - 8, 5.5));
    b.texto(QRectF(6, 0, kRotulo - 6, kAltura), titulo);
    b.setFonte(FonteRelatorio(7));
    for (int m = 0; m < 12; ++m)
      b.campo(QRectF(x(m), 0, coluna - 2, kAltura), [valores, m] { return Dinheiro((*valores())[size_t(m)]); },
              Qt::AlignRight | Qt::AlignVCenter);
    b.campo(QRectF(x(12), 0, coluna - 2, kAltura),
            [valores, total] { return Dinheiro(total ? total() : Total(*valores())); }, Qt::AlignRight | Qt::AlignVCenter);
    b.campo(QRectF(x(13), 0, coluna - 2, kAltura), [valores, treze] { return treze() ? Dinheiro((*valores())[12]) : QString(); },
            Qt::AlignRight | Qt::AlignVCenter);
    // Fourteen amounts side by side: the largest print smaller in their box.
    BlocosRelatorio::AjustaTextos(b, kMenorFonte);
    return b;
  };
  const auto serie = [this](int s) -> Valores { return [this, s] { return &Atual().series[size_t(s)]; }; };
  const auto sempre = [] { return true; };
  const auto treze = [this] { return CodigoDecimoTerceiro(Atual().codigo); };
  const auto semTreze = [] { return false; };
  const auto naoRra = [this] { return Atual().tipo != 3; };
  // The four deduction rows, of the code row and of the suspended section alike.
  const auto deducoes = [this] {
    const LinhaCodigo& l = Atual();
    return l.tipo != 3 && l.pfPjAmbos != u'J' && CodigoDeducao(l.codigo) && l.codigo != QLatin1StringView("5565");
  };

  Banda& codigo = detalhe.adicionaFilha(2 * kAltura + 4);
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
  titulos(codigo, kAltura + 4, treze, {});

  // Payments abroad print from their monthly table.
  const auto exterior = [this](bool imposto) -> Valores {
    return [this, imposto]() -> const Meses* {
      if (Atual().tipo != 4) return &Atual().series[imposto ? 2 : 0];
      const LinhaExterior* e = Exterior();
      static const Meses vazio{};
      return e ? (imposto ? &e->imposto : &e->rendimento) : &vazio;
    };
  };
  const auto totalExterior = [this](int s, bool imposto) -> std::function<Valor()> {
    return [this, s, imposto] {
      if (Atual().tipo != 4) return Total(Atual().series[size_t(s)]);
      const LinhaExterior* e = Exterior();
      return e ? (imposto ? e->totalImposto : e->totalRendimento) : Valor();
    };
  };
  const auto trezeNaoExterior = [this] { return Atual().tipo != 4 && CodigoDecimoTerceiro(Atual().codigo); };
  linha(codigo, QStringLiteral("Rendimentos tributáveis"), exterior(false), naoRra, trezeNaoExterior, totalExterior(0, false));
  linha(codigo, QStringLiteral("Imposto retido"), exterior(true), sempre, trezeNaoExterior, totalExterior(2, true));
  linha(codigo, QStringLiteral("Previdência oficial"), serie(3), deducoes, treze);
  linha(codigo, QStringLiteral("Previdência privada/Fapi"), serie(4),
        [this, deducoes] { return deducoes() && Atual().codigo != QLatin1StringView("6904"); }, treze);
  linha(codigo, QStringLiteral("Dependentes"), serie(5), deducoes, treze);
  linha(codigo, QStringLiteral("Pensão alimentícia"), serie(6), deducoes, treze);
  linha(codigo, QStringLiteral("Pensão/aposentadoria por moléstia grave"), serie(7),
        [this] { return Atual().tipo != 3 && CodigoMolestia(Atual().codigo); }, treze);

  // Judicial compensation of this source and code.
  const auto judicial = [this](int s) -> Valores {
    return [this, s]() -> const Meses* {
      const LinhaJudicial* j = Judicial();
      return j ? &j->series[size_t(s)] : nullptr;
    };
  };
  Banda& compensacao = codigo.adicionaFilha(2 * kAltura + 2);
  compensacao.antesDeImprimir = [this] { return Atual().tipo != 3 && Judicial() != nullptr; };
  compensacao.setFonte(FonteRelatorio(8, true));
  compensacao.texto(QRectF(0, 2, kRotulo, kAltura), QStringLiteral("Compensação judicial"));
  titulos(compensacao, kAltura + 2, treze, {});
  linha(compensacao, QStringLiteral("Ano-calendário"), judicial(8), sempre, treze);
  linha(compensacao, QStringLiteral("Anos anteriores"), judicial(9), sempre, treze);

  // Suspended exigibility of this source and code.
  Banda& suspensa = detalhe.adicionaFilha(2 * kAltura + 4);
  suspensa.antesDeImprimir = [this] { return Atual().tipo != 3 && Judicial() != nullptr; };
  suspensa.setFonte(FonteRelatorio(8, true));
  suspensa.texto(QRectF(0, 4, largura, kAltura), QStringLiteral("Tributação com exigibilidade suspensa"));
  titulos(suspensa, kAltura + 4, treze, {});
  linha(suspensa, QStringLiteral("Rendimentos tributáveis"), judicial(0), sempre, treze);
  linha(suspensa, QStringLiteral("IRRF"), judicial(6), sempre, treze);
  linha(suspensa, QStringLiteral("Previdência oficial"), judicial(2), deducoes, treze);
  linha(suspensa, QStringLiteral("Previdência privada/Fapi"), judicial(3), deducoes, treze);
  linha(suspensa, QStringLiteral("Dependentes"), judicial(4), deducoes, treze);
  linha(suspensa, QStringLiteral("Pensão alimentícia"), judicial(5), deducoes, treze);

  // Exempt income of the code, all sources together.
  const auto isenta = [this](int s) -> Valores {
    return [this, s]() -> const Meses* {
      const LinhaIsenta* i = Isenta();
      return i ? &i->series[size_t(s)] : nullptr;
    };
  };
  const auto mensais = [this] { return !Em(Atual().codigo, {"3223", "3579"}); };
  const auto trezeIsento = [this] { return !Em(Atual().codigo, {"3223", "3579", "3556"}); };
  const auto declarante = [this] { return Atual().tipo == 0; };
  Banda& isentos = detalhe.adicionaFilha(2 * kAltura + 4);
  isentos.antesDeImprimir = [this] { return Atual().tipo != 3 && Isenta() != nullptr; };
  isentos.setFonte(FonteRelatorio(8, true));
  isentos.texto(QRectF(0, 4, largura, kAltura), QStringLiteral("Rendimentos isentos"));
  titulos(isentos, kAltura + 4, trezeIsento, mensais);
  linha(isentos, QStringLiteral("Parcela isenta de aposentadoria - 65 anos"), isenta(0),
        [this, declarante] { return declarante() && !Em(Atual().codigo, {"1895", "3223", "3579"}); }, trezeIsento);
  linha(isentos, QStringLiteral("Bolsa médico-residente"), isenta(4),
        [this, declarante] { return declarante() && Atual().codigo == QLatin1StringView("0561"); }, sempre);
  const auto mensaisIsentos = [this, declarante] { return declarante() && !SemIsentosMensais(Atual().codigo); };
  linha(isentos, QStringLiteral("Diárias e ajuda de custo"), isenta(1), mensaisIsentos, semTreze);
  linha(isentos, QStringLiteral("Indenização e recisão de contrato (PDV)"), isenta(2), mensaisIsentos, semTreze);
  linha(isentos, QStringLiteral("Abono pecuniário"), isenta(3), mensaisIsentos, semTreze);
  linha(isentos, QStringLiteral("Voluntário copa"), isenta(5),
        [this, declarante] { return declarante() && m_copa && Atual().codigo == QLatin1StringView("0588"); }, semTreze);
  // The annual amounts print in the total's column.
  const auto anual = [&](const QString& titulo, std::function<Valor(const LinhaIsenta&)> valor, std::function<bool()> mostra) {
    Banda& b = isentos.adicionaFilha(kAltura);
    b.antesDeImprimir = mostra;
    b.setFonte(FonteRelatorio(7));
    b.texto(QRectF(6, 0, kRotulo + coluna * 12 - 6, kAltura), titulo);
    b.campo(QRectF(x(12), 0, coluna - 2, kAltura), [this, valor] { return Dinheiro(valor(*Isenta())); },
            Qt::AlignRight | Qt::AlignVCenter);
    BlocosRelatorio::AjustaTextos(b, kMenorFonte);
  };
  anual(QStringLiteral("Lucros e dividendos pagos a partir de 1996"), [](const LinhaIsenta& i) { return i.lucrosDividendos; },
        mensaisIsentos);
  anual(QStringLiteral("Valores pagos a titular ou sócio"), [](const LinhaIsenta& i) { return i.titularSocio; },
        mensaisIsentos);
  anual(QStringLiteral("Outros"), [](const LinhaIsenta& i) { return i.outro; }, sempre);

  // Income received cumulatively: one section per kind, under the RRA source's row.
  relatorio::SubDetalhe& rra = rel.adicionaSubDetalhe([this] {
    if (Atual().tipo != 3) return false;
    return ++m_rraAtual < int(m_rra.size());
  });
  rra.aoIniciar = [this] { m_rraAtual = -1; };
  Banda& secaoRra = rra.detalhe();
  secaoRra.setAltura(3 * kAltura + 6);
  secaoRra.antesDeImprimir = [this] {
    const QString& tipo = m_rra[size_t(m_rraAtual)].tipo;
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
  secaoRra.campo(QRectF(90, kAltura + 4, largura - 90, kAltura),
                 [this] { return QStringLiteral("1889 - ") + Resumo(QStringLiteral("1889")); });
  titulos(secaoRra, 2 * kAltura + 5, semTreze, {});
  const char* const titulosRra[7] = {"Rendimentos tributáveis", "Rendimentos isentos (moléstia grave)", "Previdência oficial",
                                     "Pensão alimentícia",      "Imposto retido",                       "Despesa com ação judicial",
                                     "Quantidade de meses"};
  for (int s = 0; s < 7; ++s) {
    Banda& b = secaoRra.adicionaFilha(kAltura);
    const int casas = s == 6 ? 1 : 2;
    b.setFonte(BlocosRelatorio::FonteQueCabe(FonteRelatorio(7), QString::fromUtf8(titulosRra[s]), kRotulo - 8, 5.5));
    b.texto(QRectF(6, 0, kRotulo - 6, kAltura), QString::fromUtf8(titulosRra[s]));
    b.setFonte(FonteRelatorio(7));
    for (int m = 0; m < 12; ++m)
      b.campo(QRectF(x(m), 0, coluna - 2, kAltura),
              [this, s, m, casas] { return m_rra[size_t(m_rraAtual)].series[size_t(s)][size_t(m)].formata(casas, true); },
              Qt::AlignRight | Qt::AlignVCenter);
    b.campo(QRectF(x(12), 0, coluna - 2, kAltura),
            [this, s, casas] { return Total(m_rra[size_t(m_rraAtual)].series[size_t(s)]).formata(casas, true); },
            Qt::AlignRight | Qt::AlignVCenter);
    BlocosRelatorio::AjustaTextos(b, kMenorFonte);
  }
}
