#include "relatorios/TFoRelatoListBenef2010.h"

#include <algorithm>

#include "nucleo/Cnpj.h"
#include "nucleo/Cpf.h"
#include "nucleo/Ni.h"
#include "nucleo/NiContribuinte.h"
#include "nucleo/TCodigoRetencao.h"
#include "nucleo/TColecaoCodigoRetencao.h"
#include "nucleo/TTolv.h"
#include "nucleo/UtilTexto.h"
#include "nucleo/Valor.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/BlocosRelatorio.h"
#include "relatorios/SomasRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using namespace SomasRelatorio;
namespace B = BlocosRelatorio;
using L = TFoRelatoListBenef2010;

namespace {

const char* const kRotulos[] = {"Tributáveis", "Previdência oficial", "Prev. privada/Fapi", "Dependentes",
                                "Pensão alimentícia", "Imposto retido", "Pensão aposent. moléstia grave",
                                "Ano-calendário", "Anos anteriores",
                                "Rendimentos", "Previdência oficial", "Prev. privada/Fapi", "Dependentes",
                                "Pensão alimentícia", "IRRF", "Depósito judicial",
                                "Parcela de isenção aposent. 65 anos", "Bolsa médico-residente", "Diárias aj. custo",
                                "Indenização e rescisão de contrato (PDV)", "Abono pecuniário",
                                "Lucros e dividendos pagos a partir de 1996", "Valores pagos a titular ou sócio ",
                                "Voluntário copa", "Outros"};

constexpr uint32_t bit(int linha) { return 1u << linha; }
constexpr uint32_t kTodas = (1u << L::kLinhasValor) - 1;
constexpr uint32_t kIsentas = kTodas & ~(bit(L::kRip65) - 1);
// Taxable income, tax withheld, the compensations and the suspended income, tax and deposits.
constexpr uint32_t kReduzida = bit(L::kTributaveis) | bit(L::kRetido) | bit(L::kAnoAtual) | bit(L::kAnosAnteriores) |
                               bit(L::kEsRendimentos) | bit(L::kEsIrrf) | bit(L::kEsDeposito);

// The order of the lines.
const QString kDe = QStringLiteral(
    "FROM TOLV_ITENS DI JOIN FONTES FO ON FO.FONTE_DK = DI.E_FONTE_DK "
    "LEFT JOIN BENEFICIARIOS BE ON BE.IN_PF_PJ = DI.E_IN_PF_PJ AND BE.NR_PF_PJ = DI.E_NR_PF_PJ ");
// The section of a line: -1 the declarant's own, 0 a fund or club, 1 to 3 the kind of process.
// Taken from the source's kind, so that a fund stored without a process kind is never listed
// among the declarant's own lines.
#define TOLV_SECAO_LINHA \
  "CASE WHEN DI.E_FONTE_DK = 1 THEN '-1' WHEN FO.IN_TIPO = 0 THEN '0' ELSE COALESCE(FO.TIPO_PROCESSO, '1') END"
const QString kOrdem = QStringLiteral(
    " ORDER BY " TOLV_SECAO_LINHA ", DI.TRIB_TRIBU, FO.NR_PF_PJ, BE.NM_NM_EMPR, FO.IN_PF_PJ, "
    "DI.E_FONTE_DK, DI.E_IN_PF_PJ, DI.TOLV_ITEM_DK");

QString Somas(const QString& alias, const Series& series, int meses = 13) { return Anos(alias, series, meses); }

QString Texto(const bd::Consulta& c, const char* campo) { return c.campo(QLatin1String(campo)).texto().trimmed(); }

// A caption in bold as wide as its text; returns where its value starts.
qreal Rotulo(Banda& b, qreal x, qreal y, const QString& texto) {
  b.setFonte(FonteRelatorio(8, true));
  const qreal largura = B::LarguraTexto(b.fonte(), texto) + 2;
  b.texto(QRectF(x, y, largura, B::kLinha), texto);
  return x + largura + 4;
}

// A value after its caption.
void Dado(Banda& b, qreal x, qreal y, qreal largura, const QString& texto) {
  b.setFonte(FonteRelatorio(8));
  b.texto(QRectF(x, y, largura, B::kLinha), texto);
}

}  // namespace

TFoRelatoListBenef2010::TFoRelatoListBenef2010(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoListBenef2010"), QStringLiteral("Lista de beneficiários"),
                                    QPageLayout::Landscape, true, false}) {}

TFoRelatoListBenef2010::~TFoRelatoListBenef2010() = default;

QString TFoRelatoListBenef2010::SqlLinhas() const { return m_linhas ? m_linhas->sql() : QString(); }

uint32_t TFoRelatoListBenef2010::LinhasVisiveis(int tipoFonte, int secao, int tipoBeneficiario, bool codigoComIsentos) {
  uint32_t linhas = kTodas;
  if (tipoFonte == kNiCpf && tipoBeneficiario == kNiCpf) linhas = kTodas & ~bit(kLucros) & ~bit(kTitular);
  if (tipoFonte == kNiCpf && tipoBeneficiario == kNiCnpj) linhas = kReduzida;
  if (tipoFonte == kNiCnpj && tipoBeneficiario == kNiCpf) linhas = kTodas;
  if (tipoFonte == kNiCnpj && tipoBeneficiario == kNiCnpj) linhas = bit(kTributaveis) | bit(kRetido);
  if (secao == 0) linhas = codigoComIsentos ? kTodas : bit(kTributaveis) | bit(kRetido);
  if (secao == 1) linhas = kReduzida;
  if ((secao == 2 || secao == 3) && tipoBeneficiario == kNiCpf) linhas = kTodas & ~kIsentas & ~bit(kMolestia);
  if ((secao == 2 || secao == 3) && tipoBeneficiario == kNiCnpj) linhas = kReduzida;
  return linhas;
}

bool TFoRelatoListBenef2010::CodigoComIsentos(const QString& codigo) {
  auto achado = m_codigos.constFind(codigo);
  if (achado != m_codigos.constEnd()) return *achado;
  TColecaoCodigoRetencao codigos(Tolv());
  TCodigoRetencao c;
  c.SetAno(Tolv().GetAnoCalendario());
  c.SetCodigo(codigo);
  c.SetAnexo(QStringLiteral("1"));
  const bool isentos = codigos.BuscaCodigo(c) &&
                       (c.GetIsentoRip65() || c.GetIsentoDac() || c.GetIsentoBolsa() || c.GetIsentoPdv() ||
                        c.GetIsentoAp() || c.GetIsentoCopa() || c.GetIsentoOutros() || c.GetIsentoMolestia() ||
                        c.GetIsentoLucroTitular());
  m_codigos.insert(codigo, isentos);
  return isentos;
}

void TFoRelatoListBenef2010::Reinicia() {
  // Each preparation lists from the start: printing from the preview counts what it shows.
  m_linhas->fecha();
  m_linhas->abre();
  m_rra->fecha();
  m_exterior->fecha();
  m_fase = 0;
  m_lida = false;
  m_tituloExterior = m_tituloSemNota = false;
  m_secao = QStringLiteral("none");
  m_fundo.clear();
  m_tipoRra = QString();
  m_processoRra.clear();
  m_advogadoRra.clear();
  m_notaPagina = false;
  m_quantidade = 0;
  m_cabecalho = Secao();
}

void TFoRelatoListBenef2010::Monta() {
  bd::Transacao& t = Leitura();
  // A line has at most one judicial row and one exempt row: joined in, absent ones sum to zero
  // and print as the zeros a line without them shows.
  m_linhas = std::make_unique<bd::Consulta>(
      t, QStringLiteral("SELECT DI.TOLV_ITEM_DK, " TOLV_SECAO_LINHA " AS ORDENACAO, DI.TRIB_TRIBU, "
                        "DI.E_FONTE_DK, DI.E_IN_PF_PJ AS TIPO_BENEFICIARIO, DI.E_NR_PF_PJ AS NUMERO_BENEFICIARIO, "
                        "BE.NM_NM_EMPR AS NOME_BENEFICIARIO, FO.IN_PF_PJ AS TIPO_FUNDO, FO.NR_PF_PJ AS NUMERO_FUNDO, "
                        "FO.NM_NM_EMPR AS NOME_FUNDO, FO.IN_PF_PJ_ADVOGADO AS TIPO_ADVOGADO, FO.NR_ADVOGADO AS NI_ADVOGADO, "
                        "FO.NM_ADVOGADO AS NOME_ADVOGADO, DI.IN_MOLESTIA AS TIPO_MOLESTIA, ") +
             Somas(QStringLiteral("DI."), kSeriesTributaveis) + QStringLiteral(", ") +
             Somas(QStringLiteral("JUD."), kSeriesJudiciais) + QStringLiteral(", ") +
             Somas(QStringLiteral("ISE."), {{"VL_RIP65", "RIP65"},
                                            {"VL_BOLSA", "BOLSA"},
                                            {"VL_DAC", "DAC"},
                                            {"VL_PDV", "PDV"},
                                            {"VL_AP", "AP"}}) +
             QStringLiteral(", %1 AS COPA, ISE.VL_ANUAL_LUCDIV AS LUCRO, ISE.VL_ANUAL_TITSOC AS TITULAR, "
                            "ISE.VL_ANUAL_OUTRO AS OUTROS, ISE.VL_ANUAL_DESCOUTRO AS DESCRICAO ")
                 .arg(Ano(QStringLiteral("ISE.VL_COPA"))) +
             kDe +
             QStringLiteral("LEFT JOIN JUDICIAIS JUD ON JUD.E_TOLV_ITEM_DK = DI.TOLV_ITEM_DK "
                            "LEFT JOIN ISENTOS ISE ON ISE.E_TOLV_ITEM_DK = DI.TOLV_ITEM_DK") +
             kOrdem);
  // Grouped as the analytic totals per code groups them: equivalent items are one row, with their
  // sums, listed and counted once.
  const QString grupoRra = QStringLiteral(
      "R.IN_TIPO_RRA, R.RRA_PROCESSO, R.IN_PF_PJ_ADVOGADO, R.NR_ADVOGADO, ADV.NM_NM_EMPR, R.NATUREZA, R.IN_PF_PJ, "
      "R.NR_PF_PJ, BE.NM_NM_EMPR");
  m_rra = std::make_unique<bd::Consulta>(
      t, QStringLiteral("SELECT R.IN_TIPO_RRA, R.RRA_PROCESSO, R.IN_PF_PJ_ADVOGADO, R.NR_ADVOGADO, "
                        "ADV.NM_NM_EMPR AS NOME_ADVOGADO, R.NATUREZA, R.IN_PF_PJ, R.NR_PF_PJ, BE.NM_NM_EMPR AS NOME, "
                        "%1, SUM(%2) AS MESES FROM RRA_ITEM R "
                        "LEFT JOIN BENEFICIARIOS ADV ON ADV.IN_PF_PJ = R.IN_PF_PJ_ADVOGADO AND ADV.NR_PF_PJ = R.NR_ADVOGADO "
                        "LEFT JOIN BENEFICIARIOS BE ON BE.IN_PF_PJ = R.IN_PF_PJ AND BE.NR_PF_PJ = R.NR_PF_PJ "
                        "GROUP BY %3 "
                        "ORDER BY R.IN_TIPO_RRA, R.RRA_PROCESSO NULLS FIRST, R.IN_PF_PJ_ADVOGADO NULLS FIRST, "
                        "R.NR_ADVOGADO NULLS FIRST, R.NR_PF_PJ NULLS FIRST, R.NATUREZA NULLS FIRST")
             .arg(Anos(QStringLiteral("R."),
                       {{"VL_RENDIME", "RENDIME"},
                        {"VL_RETIDO", "RETIDO"},
                        {"VL_DEDUCAO_PO", "DEDUCAO_PO"},
                        {"VL_DEDUCAO_PA", "DEDUCAO_PA"},
                        {"VL_MOLESTIA", "MOLESTIA"},
                        {"VL_CUSTAS", "CUSTAS"}},
                       12, true),
                  Ano(QStringLiteral("R.QTDE_MESES"), 12), grupoRra));
  m_exterior = std::make_unique<bd::Consulta>(
      t, QStringLiteral("SELECT TR.TREM_ID, TR.TREM_NIF AS NIF, TR.TREM_NOME AS NOME, "
                        "SUM(TV.TVRE_VL_RENDIMENTO_PAGO) AS VALOR, SUM(TV.TVRE_VL_IRRF) AS IRRF, TP.TPAI_NOME AS PAIS, "
                        "TR.TREM_IN_TIPO_BENEFICIARIO AS PF_PJ, TR.TREM_NI AS NI FROM TB_REMESSA TR "
                        "LEFT JOIN TB_VALOR_REMESSA TV ON TV.TREM_ID = TR.TREM_ID "
                        "LEFT JOIN TB_PAIS TP ON TP.TPAI_CD = TR.TREM_CD_PAIS "
                        "GROUP BY TR.TREM_ID, TR.TREM_NIF, TR.TREM_NOME, TP.TPAI_NOME, TR.TREM_IN_TIPO_BENEFICIARIO, "
                        "TR.TREM_NI ORDER BY TR.TREM_IN_TIPO_BENEFICIARIO, TR.TREM_NIF, TR.TREM_NI, TR.TREM_ID"));

  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  Banda& cabecalho = MontaCabecalho({TextosRelatorio::RegraEvento::A, true, true});
  cabecalho.depoisDeImprimir = [this] { m_notaPagina = true; };
  // BandaFundo: the fund's or process's heading on every page of its section.
  Banda& secao = cabecalho.adicionaFilha(0);
  secao.antesDeImprimir = [this, &secao] {
    secao.itens().clear();
    if (m_cabecalho.secao < 0) return false;
    secao.setAltura(MontaSecao(secao));
    return true;
  };
  B::RodapeDecimoTerceiro(MontaRodape(), largura, [this] { return m_notaPagina; });

  // One master record per line, then per RRA row, then per payee abroad.
  rel.proximoRegistro = [this] {
    bd::Consulta* const fases[] = {m_linhas.get(), m_rra.get(), m_exterior.get()};
    while (m_fase < 3) {
      bd::Consulta& c = *fases[m_fase];
      if (m_lida)
        c.proximo();
      else if (!c.aberta())
        c.abre();
      m_lida = true;
      if (!c.eof()) return true;
      ++m_fase;
      m_lida = false;
    }
    return false;
  };
  Banda& detalhe = rel.detalhe();
  detalhe.antesDeImprimir = [this, &detalhe] {
    detalhe.itens().clear();
    detalhe.setAltura(0);
    detalhe.setNovaPagina(false);
    if (m_fase == 0) MontaLinha(detalhe);
    if (m_fase == 1) MontaRra(detalhe);
    if (m_fase == 2) MontaExterior(detalhe);
    ++m_quantidade;
    return true;
  };
  // The RRA and abroad titles take the note off their page.
  detalhe.depoisDeImprimir = [this] {
    if (m_tituloSemNota) m_notaPagina = false;
    m_tituloSemNota = false;
  };
  Banda& resumo = rel.resumo();
  resumo.setAltura(24);
  resumo.setFonte(FonteRelatorio(9, true));
  resumo.texto(QRectF(0, 4, 200, 16), QStringLiteral("Quantidade de beneficiários:"));
  resumo.campo(QRectF(200, 4, 200, 16), [this] { return SomasRelatorio::Quantidade(m_quantidade); });
}

qreal TFoRelatoListBenef2010::MontaSecao(Banda& b) {
  const qreal largura = Relatorio().areaUtil().width();
  const Secao& c = m_cabecalho;
  const qreal y = 24;
  qreal fim = y + B::kLinha;
  if (c.secao == 0) {
    B::Titulo(b, largura, QStringLiteral("Fundo ou Clube de Investimento:"));
    Dado(b, Rotulo(b, 0, y, QStringLiteral("CNPJ:")), y, 130, NiFormatado(c.numeroFundo, c.tipoFundo));
    const qreal x = Rotulo(b, 200, y, QStringLiteral("Nome empresarial"));
    fim = std::max(fim, y + B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), c.nomeFundo, FonteRelatorio(8)));
  } else {
    B::Titulo(b, largura, QStringLiteral("Justiça do trabalho/federal/estadual e do Distrito Federal:"));
    const bool comAdvogado = c.tipoAdvogado == QLatin1String("1") || c.tipoAdvogado == QLatin1String("2");
    const QString titNi = c.tipoAdvogado == QLatin1String("2")   ? QStringLiteral("CNPJ")
                          : c.tipoAdvogado == QLatin1String("1") ? QStringLiteral("CPF")
                                                                 : QStringLiteral("CPF/CNPJ");
    const QString titNome = c.tipoAdvogado == QLatin1String("2")   ? QStringLiteral("Escritório de Advocacia")
                            : c.tipoAdvogado == QLatin1String("1") ? QStringLiteral("Advogado")
                                                                   : QStringLiteral("Advogado/Escritório de Advocacia");
    Dado(b, Rotulo(b, 0, y, QStringLiteral("Número do processo")), y, 150, c.numeroFundo);
    Dado(b, Rotulo(b, 270, y, titNi), y, 120, comAdvogado ? NiFormatado(c.niAdvogado, c.tipoAdvogado) : QString());
    const qreal x = Rotulo(b, 460, y, titNome);
    fim = std::max(fim, y + B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha),
                                          comAdvogado ? c.nomeAdvogado : QString(), FonteRelatorio(8)));
  }
  return fim + 4;
}

void TFoRelatoListBenef2010::MontaLinha(Banda& b) {
  const qreal largura = Relatorio().areaUtil().width();
  bd::Consulta& l = *m_linhas;
  const QString secao = Texto(l, "ORDENACAO");
  const QString fundo = Texto(l, "NUMERO_FUNDO");
  const int s = secao.toInt();
  qreal y = 0;
  if (secao != m_secao || (s >= 0 && fundo != m_fundo)) {
    // A new section, or a new fund or process, starts a page (nothing happens at a page's top),
    // whose heading prints the section's; the report's first line is on a page whose heading
    // printed before it was read, so it carries the section's heading itself.
    b.setNovaPagina(true);
    m_secao = secao;
    m_fundo = fundo;
    m_cabecalho = Secao();
    if (s >= 0) {
      m_cabecalho = {s, Texto(l, "TIPO_FUNDO"), fundo, Texto(l, "NOME_FUNDO"), Texto(l, "TIPO_ADVOGADO"),
                     Texto(l, "NI_ADVOGADO"), Texto(l, "NOME_ADVOGADO")};
      if (m_quantidade == 0) y = MontaSecao(b);
    }
  }
  // PreencheBeneficiario
  const QString tipoBenef = Texto(l, "TIPO_BENEFICIARIO");
  const QString beneficiario = NiFormatado(Texto(l, "NUMERO_BENEFICIARIO"), tipoBenef) + QStringLiteral(" - ") +
                               Texto(l, "NOME_BENEFICIARIO");
  b.setFonte(FonteRelatorio(8, true));
  b.texto(QRectF(0, y + 2, 200, B::kLinha), QStringLiteral("Rendimentos/Deduções/Imposto"));
  b.texto(QRectF(200, y + 2, 80, B::kLinha), QStringLiteral("Beneficiário: "));
  y += B::TextoLongo(b, QRectF(280, y + 2, largura - 280, B::kLinha), beneficiario,
                     FonteRelatorio(beneficiario.size() >= 101 ? 7 : 8)) +
       4;

  QString v[kLinhasValor];
  for (QString& x : v) x = Quantia(0);
  auto q = [](const bd::Consulta& c, const char* campo) { return Quantia(c.campo(QLatin1String(campo))); };
  const char* const tributaveis[] = {"RENDIMENTO", "PO", "PP", "DP", "PA", "RETIDO", "MOLESTIA"};
  for (int i = 0; i < 7; ++i) v[kTributaveis + i] = q(l, tributaveis[i]);
  const char* const judiciais[] = {"ANOATUAL",  "ANOANTERIOR", "RENDIMENTO_ES", "PO_ES",      "PP_ES",
                                   "DP_ES",     "PA_ES",       "RETIDO_ES",     "DEPOSITO_ES"};
  for (int i = 0; i < 9; ++i) v[kAnoAtual + i] = q(l, judiciais[i]);
  const char* const isentos[] = {"RIP65", "BOLSA", "DAC", "PDV", "AP", "LUCRO", "TITULAR", "COPA", "OUTROS"};
  for (int i = 0; i < 9; ++i) v[kRip65 + i] = q(l, isentos[i]);
  const QString descricao = Texto(l, "DESCRICAO");
  // AjustaLinhas
  const int tipoFonte = s < 0 ? TipoNi() : Texto(l, "TIPO_FUNDO").toInt();
  const uint32_t visiveis =
      LinhasVisiveis(tipoFonte, s, tipoBenef.toInt(), s == 0 && CodigoComIsentos(Texto(l, "TRIB_TRIBU")));
  auto pares = [&](int de, int ate) {
    std::vector<B::Par> r;
    for (int i = de; i <= ate; ++i)
      if (visiveis & bit(i)) {
        r.push_back({QString::fromUtf8(kRotulos[i]), v[i]});
      }
    return r;
  };
  // The exempt captions are the longest, the compensation's the shortest.
  const qreal larguras[] = {0.27, 0.19, 0.21, 0.33};
  qreal altura = 0, x = 0;
  const std::pair<int, int> faixas[] = {{kTributaveis, kMolestia}, {kAnoAtual, kAnosAnteriores},
                                        {kEsRendimentos, kEsDeposito}, {kRip65, kOutros}};
  const char* const titulos[] = {"Rendimentos", "Compensação judicial", "Tributação com exigibilidade suspensa",
                                 "Rendimentos isentos"};
  for (int c = 0; c < 4; ++c) {
    const std::vector<B::Par> p = pares(faixas[c].first, faixas[c].second);
    const qreal coluna = larguras[c] * largura;
    qreal h = p.empty() ? 0 : B::Coluna(b, x, y, coluna - 10, QString::fromUtf8(titulos[c]), p);
    // The other exempt income's description under its row, over as many lines as it takes.
    if (c == 3 && (visiveis & bit(kOutros)) && !descricao.isEmpty())
      h += B::TextoLongo(b, QRectF(x + 12, y + h, coluna - 22, B::kLinha), descricao, FonteRelatorio(8));
    altura = std::max(altura, h);
    x += coluna;
  }
  b.linha(QPointF(0, y + altura + 3), QPointF(largura, y + altura + 3), 0.5);
  b.setAltura(y + altura + 6);
}

void TFoRelatoListBenef2010::MontaRra(Banda& b) {
  const qreal largura = Relatorio().areaUtil().width();
  bd::Consulta& r = *m_rra;
  const QString tipo = Texto(r, "IN_TIPO_RRA");
  const QString processo = Texto(r, "RRA_PROCESSO");
  const QString advogado = Texto(r, "NR_ADVOGADO");
  m_cabecalho = Secao();
  qreal y = 0;
  if (m_tipoRra.isNull() || tipo != m_tipoRra) {
    b.setNovaPagina(true);
    B::Titulo(b, largura, QStringLiteral("Rendimentos recebidos acumuladamente - RRA - ") +
                              (tipo == QLatin1String("1") ? QStringLiteral("Declarante") : QStringLiteral("Justiça")));
    m_tituloSemNota = true;
    y = 24;
    m_processoRra = QString();
    m_advogadoRra = QString();
  }
  if (y > 0 || processo != m_processoRra || advogado != m_advogadoRra || tipo != m_tipoRra) {
    // The process and lawyer heading, once per group of rows.
    QString titNi = QStringLiteral("CPF/CNPJ advogado"), titNome = QStringLiteral("Advogado/Escritório de advocacia"),
            numero;
    if (advogado.size() > 9) {
      titNi = QStringLiteral("CNPJ advogado");
      titNome = QStringLiteral("Escritório de advocacia");
      numero = TNiContribuinte::FormataNi(advogado + TCnpj::CalculaDVCnpj(advogado));
    } else if (!advogado.isEmpty()) {
      const QString base = QString(9 - advogado.size(), u'0') + advogado;
      titNi = QStringLiteral("CPF advogado");
      titNome = QStringLiteral("Advogado");
      numero = TNiContribuinte::FormataNi(base + TCpf::CalculaDVCpf(base));
    }
    Dado(b, Rotulo(b, 0, y + 2, QStringLiteral("Número do processo/requerimento")), y + 2, 150, processo);
    Dado(b, Rotulo(b, 400, y + 2, titNi), y + 2, 130, numero);
    y += B::kLinha + 2;
    const qreal x = Rotulo(b, 0, y, titNome);
    y += B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), advogado.isEmpty() ? QString() : Texto(r, "NOME_ADVOGADO"),
                       FonteRelatorio(8)) +
         4;
  }
  m_tipoRra = tipo;
  m_processoRra = processo;
  m_advogadoRra = advogado;
  // QRSubDetailBenef
  const QString cpf = PreencheZeros(Texto(r, "NR_PF_PJ"), 9);
  Dado(b, Rotulo(b, 0, y, QStringLiteral("Código receita")), y, 40, QStringLiteral("1889"));
  Dado(b, Rotulo(b, 130, y, QStringLiteral("CPF")), y, 110, TNiContribuinte::FormataNi(cpf + TCpf::CalculaDVCpf(cpf)));
  qreal x = Rotulo(b, 280, y, QStringLiteral("Nome"));
  y += B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), Texto(r, "NOME"), FonteRelatorio(8));
  x = Rotulo(b, 0, y, QStringLiteral("Natureza:"));
  y += B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), Texto(r, "NATUREZA"), FonteRelatorio(8)) + 2;
  const int64_t meses = r.campo(QStringLiteral("MESES")).nulo() ? 0 : r.campo(QStringLiteral("MESES")).dezMilesimos();
  const std::pair<const char*, QString> valores[] = {
      {"Rendimento tributável", Quantia(r.campo(QStringLiteral("RENDIME")))},
      {"Rendimento isento (moléstia grave)", Quantia(r.campo(QStringLiteral("MOLESTIA")))},
      {"Previdência oficial", Quantia(r.campo(QStringLiteral("DEDUCAO_PO")))},
      {"Pensão alimentícia", Quantia(r.campo(QStringLiteral("DEDUCAO_PA")))},
      {"Despesa com ação judicial", Quantia(r.campo(QStringLiteral("CUSTAS")))},
      {"Imposto retido", Quantia(r.campo(QStringLiteral("RETIDO")))},
      {"Quantidade de meses", Valor::deDezMilesimos(meses).formata(1, true)}};
  // Three columns: the longest caption whole beside the widest amount.
  const qreal coluna = largura / 3;
  const qreal wQuantia = B::LarguraQuantia(FonteRelatorio(8));
  for (int i = 0; i < 7; ++i) {
    const qreal xc = coluna * (i % 3), topo = y + B::kLinha * (i / 3);
    b.setFonte(FonteRelatorio(8));
    b.texto(QRectF(xc + 6, topo, coluna - wQuantia - 20, B::kLinha), QString::fromUtf8(valores[i].first));
    b.texto(QRectF(xc + coluna - wQuantia - 10, topo, wQuantia, B::kLinha), valores[i].second,
            Qt::AlignRight | Qt::AlignVCenter);
  }
  y += 3 * B::kLinha;
  b.linha(QPointF(0, y + 3), QPointF(largura, y + 3), 0.5);
  b.setAltura(y + 6);
}

void TFoRelatoListBenef2010::MontaExterior(Banda& b) {
  const qreal largura = Relatorio().areaUtil().width();
  bd::Consulta& e = *m_exterior;
  m_cabecalho = Secao();
  // NIF of 30 digits, the name, two amount boxes, the country, the kind and a CNPJ.
  const qreal wQuantia = B::LarguraQuantia(FonteRelatorio(8)) + 4;
  const qreal fixas = 186 + 2 * wQuantia + 40 + 114;
  const qreal larguras[] = {186, (largura - fixas) * 0.6, wQuantia, wQuantia, (largura - fixas) * 0.4, 40, 114};
  const auto alinhamento = [](int i) {
    return i == 2 || i == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
  };
  qreal y = 0;
  if (!m_tituloExterior) {
    // GroupHeaderRemessa and BandaRemessa: a new page with the title and the column titles.
    m_tituloExterior = true;
    b.setNovaPagina(true);
    m_tituloSemNota = true;
    B::Titulo(b, largura, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"));
    const char* const titulos[] = {"NIF", "Nome", "Valor", "IRRF", "País", "PF/PJ", "CPF/CNPJ"};
    b.setFonte(FonteRelatorio(8, true));
    qreal x = 0;
    for (int i = 0; i < 7; ++i) {
      b.texto(QRectF(x + 4, 24, larguras[i] - 8, B::kLinha), QString::fromUtf8(titulos[i]), alinhamento(i));
      x += larguras[i];
    }
    y = 24 + B::kLinha + 2;
  }
  // BandaRemessaDetalhe
  const QString ni = Texto(e, "NI");
  QString pfPj, numero;
  if (Texto(e, "PF_PJ") == QLatin1String("1")) {
    pfPj = QStringLiteral("PF");
    if (!ni.isEmpty()) numero = TNiContribuinte::FormataNi(PreencheZeros(ni + TCpf::CalculaDVCpf(ni), 11));
  } else {
    pfPj = QStringLiteral("PJ");
    if (!ni.isEmpty()) numero = TNiContribuinte::FormataNi(PreencheZeros(ni + TCnpj::CalculaDVCnpj(ni), 14));
  }
  const QString textos[] = {Texto(e, "NIF"),  Texto(e, "NOME"), Quantia(e.campo(QStringLiteral("VALOR"))),
                            Quantia(e.campo(QStringLiteral("IRRF"))), Texto(e, "PAIS"), pfPj, numero};
  qreal x = 0, altura = B::kLinha;
  for (int i = 0; i < 7; ++i) {
    altura = std::max(altura, B::TextoLongo(b, QRectF(x + 4, y, larguras[i] - 8, B::kLinha), textos[i],
                                            FonteRelatorio(8), alinhamento(i)));
    x += larguras[i];
  }
  b.setAltura(y + altura + 2);
}
