/*
 * Feeds the totals-by-code report one record at a time from a chain of cursors: the declarant's
 * lines, then each annex with its lines, then the grouped RRA rows, then the payments abroad.
 * Proximo drives the stages through m_etapa (0 to 4). Each stage opens its cursor on first use and
 * leaves it on the row to read next, so records come out in section order. Lines are loaded
 * through the model objects and summed month by month with cent rounding, while RRA and abroad
 * rows are read by column position from their SQL. Reinicia drops every cursor and starts over,
 * and the static helpers answer single questions before a read.
 */
#include "relatorios/LeituraTotaisPorCodigo.h"

#include <QStringList>

#include <functional>

#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/bd/Consulta.h"
#include "relatorios/SomasRelatorio.h"
#include "relatorios/ValorColuna.h"

using L = LeituraTotaisPorCodigo;

namespace {

// RRA rows have no revenue-code column, so they are filed under this code and caption.
const QString kCodigoRra = QStringLiteral("1889");
const QString kDescricaoRra = QStringLiteral("Rendimentos recebidos acumuladamente");

// Sums of the report are kept to the cent, halves away from zero.
Valor Soma(Valor a, Valor b) { return Valor::somaVerificada(a, b).arredondado(2); }

// Adds months 1 to 13 through the getter, rounding after each addition. With 0.005 in two months
// the running total goes 0.01, then 0.02, whereas a single rounding of the plain sum would give
// 0.01.
Valor Ano(const std::function<const TMonetario&(int)>& mes) {
  Valor t;
  for (int m = 1; m <= 13; ++m) t = Soma(t, mes(m).GetValorMonetario());
  return t;
}

}  // namespace

QString LeituraTotaisPorCodigo::SqlLinhas() {
  // By code: a code's lines are one group, however they were typed or imported. The source, one
  // for the whole read, keys the order too: the engine then walks the code index in that order
  // instead of sorting every line with all its columns.
  return QStringLiteral("SELECT * FROM TOLV_ITENS_COMPLETOS WHERE E_FONTE_DK = :FONTE"
                        " ORDER BY TRIB_TRIBU, E_FONTE_DK, E_IN_PF_PJ, E_NR_PF_PJ, TOLV_ITEM_DK");
}

// Every annex source; AbreProximoAnexo reads its columns by name.
QString LeituraTotaisPorCodigo::SqlAnexos() { return QStringLiteral("SELECT * FROM FONTES_IMPRESSAO"); }

// ProximoRra reads the columns by position. Columns 1 to 6 are the grouping columns, 7 to 9 the
// beneficiary, 10 the count, and from 11 on there is one sum per series in kSeriesRra's order.
QString LeituraTotaisPorCodigo::SqlRra(bool analitico) {
  QStringList somas;
  for (const char* serie : SomasRelatorio::kSeriesRra) {
    QStringList meses;
    // The RRA rows have no thirteenth month.
    for (int m = 0; m < 12; ++m) meses << QStringLiteral("R.") + ColunaMes(QString::fromLatin1(serie), m);
    // Each series is one SUM of its twelve month columns, added row by row.
    somas << QStringLiteral("SUM(%1)").arg(meses.join(u'+'));
  }
  const QString grupo = QStringLiteral("R.IN_TIPO_RRA, R.RRA_PROCESSO, R.IN_PF_PJ_ADVOGADO, R.NR_ADVOGADO, ADV.NM_NM_EMPR, R.NATUREZA");
  // Without the analytic detail, three empty literals hold columns 7 to 9, so the positions do not
  // move and the grouping stays by process and lawyer only.
  const QString benef = analitico ? QStringLiteral(", R.IN_PF_PJ, R.NR_PF_PJ, BENEF.NM_NM_EMPR") : QStringLiteral(", '', '', ''");
  // A beneficiary or lawyer without a name row still counts.
  return QStringLiteral("SELECT ") + grupo + benef + QStringLiteral(", COUNT(*), ") + somas.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM RRA_ITEM R LEFT JOIN BENEFICIARIOS ADV ON ADV.IN_PF_PJ = R.IN_PF_PJ_ADVOGADO"
                        " AND ADV.NR_PF_PJ = R.NR_ADVOGADO LEFT JOIN BENEFICIARIOS BENEF ON BENEF.IN_PF_PJ = R.IN_PF_PJ"
                        " AND BENEF.NR_PF_PJ = R.NR_PF_PJ GROUP BY ") +
         grupo + (analitico ? QStringLiteral(", R.IN_PF_PJ, R.NR_PF_PJ, BENEF.NM_NM_EMPR") : QString()) +
         QStringLiteral(" ORDER BY R.IN_TIPO_RRA, R.RRA_PROCESSO NULLS FIRST, R.IN_PF_PJ_ADVOGADO NULLS FIRST,"
                        " R.NR_ADVOGADO NULLS FIRST, R.NATUREZA NULLS FIRST") +
         (analitico ? QStringLiteral(", R.NR_PF_PJ NULLS FIRST") : QString());
}

// The inner joins list a payment only when its code has a row in TB_CD_RETENCAO_REMESSA. The
// columns are code, description, payee number, name, amount paid and IRRF, in the order
// ProximoExterior reads them.
QString LeituraTotaisPorCodigo::SqlExterior() {
  return QStringLiteral("SELECT V.TVRE_CD_RETENCAO, T.TCRR_DESCRICAO, R.TREM_NI, R.TREM_NOME,"
                        " V.TVRE_VL_RENDIMENTO_PAGO, V.TVRE_VL_IRRF FROM TB_REMESSA R"
                        " INNER JOIN TB_VALOR_REMESSA V ON V.TREM_ID = R.TREM_ID"
                        " INNER JOIN TB_CD_RETENCAO_REMESSA T ON T.TCRR_CD_RETENCAO = V.TVRE_CD_RETENCAO"
                        " ORDER BY V.TVRE_CD_RETENCAO, R.TREM_NI");
}

LeituraTotaisPorCodigo::LeituraTotaisPorCodigo(bd::Transacao& leitura, TTolv& tolv, TColecaoTolvItem& linhas,
                                               TTolvItem& linha, bool analitico)
    : m_leitura(leitura), m_tolv(tolv), m_colecao(linhas), m_linha(linha), m_analitico(analitico) {}

// The annex's line was built on the annex, so it is released first.
LeituraTotaisPorCodigo::~LeituraTotaisPorCodigo() {
  m_linhaAnexo.reset();
  m_anexoAtual.reset();
}

// Each EXISTS becomes 0 or 1 by counting the one-row RDB$DATABASE. The four add to zero only when
// there are no declarant lines, no other sources, no abroad payments with a known code and no RRA
// rows.
bool LeituraTotaisPorCodigo::SemDados(bd::Transacao& leitura) {
  bd::Consulta c(leitura, QStringLiteral(
                              "SELECT (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM TOLV_ITENS WHERE E_FONTE_DK = 1))"
                              " + (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM FONTES WHERE FONTE_DK > 1))"
                              " + (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM TB_VALOR_REMESSA V"
                              " INNER JOIN TB_CD_RETENCAO_REMESSA T ON T.TCRR_CD_RETENCAO = V.TVRE_CD_RETENCAO))"
                              " + (SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM RRA_ITEM))"
                              " FROM RDB$DATABASE"));
  c.abre();
  return c.campo(1).inteiro() == 0;
}

bool LeituraTotaisPorCodigo::DeclaranteComLinhas(bd::Transacao& leitura) {
  // 1 when the declarant has any line, 0 otherwise.
  bd::Consulta c(leitura, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"
                                         " WHERE EXISTS (SELECT 1 FROM TOLV_ITENS WHERE E_FONTE_DK = 1)"));
  c.abre();
  return c.campo(1).inteiro() > 0;
}

std::vector<QString> LeituraTotaisPorCodigo::CodigosExterior(bd::Transacao& leitura) {
  std::vector<QString> codigos;
  bd::Consulta c(leitura, QStringLiteral("SELECT TCRR_CD_RETENCAO FROM TB_CD_RETENCAO_REMESSA ORDER BY 1"));
  for (c.abre(); !c.eof(); c.proximo()) codigos.push_back(c.campo(1).texto());
  return codigos;
}

std::vector<QString> LeituraTotaisPorCodigo::CodigosSoEmpresas(bd::Transacao& leitura, const QString& ano) {
  std::vector<QString> codigos;
  // The codes of that year whose PF_PJ_AMBOS is 'J', each kept once and trimmed.
  bd::Consulta j(leitura, QStringLiteral("SELECT DISTINCT COD_RETENCAO FROM CODRET WHERE ANO = :ANO AND PF_PJ_AMBOS = 'J'"
                                         " ORDER BY 1"));
  j.param(QStringLiteral("ANO"), ano);
  for (j.abre(); !j.eof(); j.proximo()) codigos.push_back(j.campo(1).texto().trimmed());
  return codigos;
}

void LeituraTotaisPorCodigo::Reinicia() {
  // Back to stage 0 with every cursor closed, so the next Proximo reopens the declarant's lines.
  m_etapa = 0;
  m_linhas.reset();
  m_anexos.reset();
  m_rra.reset();
  m_exterior.reset();
  m_linhaAnexo.reset();
  m_anexoAtual.reset();
}

L::Registro LeituraTotaisPorCodigo::LeLinha(TTolvItem& linha, Secao secao) const {
  Registro r;
  r.secao = secao;
  // Declarant lines share one key. An annex's key carries the source read last by
  // AbreProximoAnexo, so source 7 gives A7.
  r.chaveSecao = secao == Secao::Declarante ? QStringLiteral("D") : QStringLiteral("A") + QString::number(m_fonteLida);
  const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  r.codigo = codigo.GetCodigo();
  r.descricao = codigo.GetResumo();
  const TBeneficiarioTolv& b = linha.GetBeneficiario();
  r.beneficiario = b.GetNiFormatado() + QStringLiteral(" - ") + b.GetNome().GetValor();
  // A formatted number containing a slash is taken as a company's.
  r.empresa = b.GetNiFormatado().contains(u'/');
  TRendimentosTributaveis& t = linha.GetTributaveis();
  r.q[kTributaveis] = Ano([&](int m) -> const TMonetario& { return t.GetRendimento(m); });
  r.q[kPO] = Ano([&](int m) -> const TMonetario& { return t.GetDeducaoPO(m); });
  r.q[kPP] = Ano([&](int m) -> const TMonetario& { return t.GetDeducaoPP(m); });
  r.q[kDP] = Ano([&](int m) -> const TMonetario& { return t.GetDeducaoDP(m); });
  r.q[kPA] = Ano([&](int m) -> const TMonetario& { return t.GetDeducaoPA(m); });
  r.q[kRetido] = Ano([&](int m) -> const TMonetario& { return t.GetRetido(m); });
  r.q[kMolestia] = Ano([&](int m) -> const TMonetario& { return t.GetMolestia(m); });
  TCompensacao& c = linha.GetCompensacao();
  r.q[kAnoAtual] = Ano([&](int m) -> const TMonetario& { return c.GetAnoAtual(m); });
  r.q[kAnosAnteriores] = Ano([&](int m) -> const TMonetario& { return c.GetAnoAnterior(m); });
  TSubJudice& s = linha.GetSubJudice();
  r.q[kSjRendimento] = Ano([&](int m) -> const TMonetario& { return s.GetRendimento(m); });
  r.q[kSjPO] = Ano([&](int m) -> const TMonetario& { return s.GetDeducaoPO(m); });
  r.q[kSjPP] = Ano([&](int m) -> const TMonetario& { return s.GetDeducaoPP(m); });
  r.q[kSjDP] = Ano([&](int m) -> const TMonetario& { return s.GetDeducaoDP(m); });
  r.q[kSjPA] = Ano([&](int m) -> const TMonetario& { return s.GetDeducaoPA(m); });
  r.q[kSjRetido] = Ano([&](int m) -> const TMonetario& { return s.GetRetido(m); });
  r.q[kSjDeposito] = Ano([&](int m) -> const TMonetario& { return s.GetDeposito(m); });
  TRendimentosIsentos& i = linha.GetIsentos();
  r.q[kRip65] = Ano([&](int m) -> const TMonetario& { return i.GetRip65(m); });
  r.q[kBolsa] = Ano([&](int m) -> const TMonetario& { return i.GetBolsa(m); });
  r.q[kDac] = Ano([&](int m) -> const TMonetario& { return i.GetDac(m); });
  r.q[kPdv] = Ano([&](int m) -> const TMonetario& { return i.GetPdv(m); });
  r.q[kAp] = Ano([&](int m) -> const TMonetario& { return i.GetAp(m); });
  r.q[kCopa] = Ano([&](int m) -> const TMonetario& { return i.GetCopa(m); });
  // These three are single annual amounts, only rounded to the cent.
  r.q[kLucros] = i.GetAnualLucrosDiv96().GetValorMonetario().arredondado(2);
  r.q[kTitular] = i.GetAnualTitularSocio().GetValorMonetario().arredondado(2);
  r.q[kOutros] = i.GetAnualOutros().GetValorMonetario().arredondado(2);
  r.outrosDescricao = i.GetAnualEspecificarOutros().GetValor();
  return r;
}

void LeituraTotaisPorCodigo::AbreLinhas(int fonte) {
  // Replacing the cursor closes the lines of the previous source.
  m_linhas = std::make_unique<bd::Consulta>(m_leitura, SqlLinhas());
  m_linhas->param(QStringLiteral("FONTE"), fonte);
  m_linhas->abre();
}

bool LeituraTotaisPorCodigo::AbreProximoAnexo() {
  m_linhaAnexo.reset();
  m_anexoAtual.reset();
  // When no annex is left, the annex and its line stay released and false is returned.
  if (!m_anexos->eof()) {
    const bd::Consulta& a = *m_anexos;
    m_anexoLido = {};
    m_anexoLido.secao = Secao::Anexo;
    m_anexoLido.tipoAnexo = a.campo(QStringLiteral("IN_TIPO")).inteiro();
    m_anexoLido.numero = a.campo(QStringLiteral("NR_PF_PJ")).texto();
    m_anexoLido.nome = a.campo(QStringLiteral("NM_NM_EMPR")).texto();
    m_anexoLido.tipoAdvogado = a.campo(QStringLiteral("IN_PF_PJ_ADVOGADO")).texto();
    m_anexoLido.advogado = a.campo(QStringLiteral("NR_ADVOGADO")).texto();
    m_anexoLido.nomeAdvogado = a.campo(QStringLiteral("NM_ADVOGADO")).texto();
    const int fonte = a.campo(QStringLiteral("FONTE_DK")).inteiro();
    // Two processes may share a number: each is a section of its own.
    m_fonteLida = fonte;
    m_anexoAtual = std::make_unique<TAnexoFC>(m_tolv, int16_t(m_anexoLido.tipoAnexo));
    m_anexoAtual->SetFonteDK(QString::number(fonte));
    // The annex cursor moves on now, so the next call reads the next annex.
    m_anexos->proximo();
    // The line object is built on this annex and reloaded for each of its lines.
    m_linhaAnexo = std::make_unique<TTolvItem>(m_tolv, *m_anexoAtual);
    AbreLinhas(fonte);
    return true;
  }
  return false;
}

bool LeituraTotaisPorCodigo::ProximaLinha(Registro& registro) {
  if (m_etapa == 0) {
    // The declarant's lines open on first use, as source 1.
    if (!m_linhas) AbreLinhas(1);
    if (!m_linhas->eof()) {
      // The row is loaded into m_linha before the cursor advances, and the record is built from
      // m_linha.
      m_colecao.CarregaLinha(m_linha, *m_linhas);
      m_linhas->proximo();
      registro = LeLinha(m_linha, Secao::Declarante);
      return true;
    }
    // Once the declarant's lines are done, m_linhas is left at its end, so stage 1 opens the first
    // annex at once.
    m_etapa = 1;
    m_anexos = std::make_unique<bd::Consulta>(m_leitura, SqlAnexos());
    m_anexos->abre();
  }
  if (m_etapa == 1) {
    if (m_linhas->eof()) {
      if (!AbreProximoAnexo()) {
        // Setting stage 2 here lets Proximo go on into the RRA rows in the same call.
        m_etapa = 2;
        return false;
      }
      // An annex without lines still has its page, under its heading.
      if (m_linhas->eof()) {
        registro = {};
        registro.secao = Secao::Anexo;
        registro.chaveSecao = QStringLiteral("A") + QString::number(m_fonteLida);
        registro.semLinhas = true;
        return true;
      }
    }
    m_anexoAtual->GetItens().CarregaLinha(*m_linhaAnexo, *m_linhas);
    m_linhas->proximo();
    registro = LeLinha(*m_linhaAnexo, Secao::Anexo);
    return true;
  }
  return false;
}

bool LeituraTotaisPorCodigo::ProximoRra(Registro& registro) {
  // The first call opens the cursor on its first row; later calls step past the row already handed
  // out.
  if (!m_rra) {
    m_rra = std::make_unique<bd::Consulta>(m_leitura, SqlRra(m_analitico));
    m_rra->abre();
  } else {
    m_rra->proximo();
  }
  if (m_rra->eof()) return false;
  const bd::Consulta& c = *m_rra;
  Registro r;
  r.secao = Secao::Rra;
  r.tipoRra = c.campo(1).texto();
  r.chaveSecao = QStringLiteral("R") + r.tipoRra;
  r.codigo = kCodigoRra;
  r.descricao = kDescricaoRra;
  r.processo = c.campo(2).texto();
  r.tipoAdvogado = c.campo(3).texto();
  r.advogado = c.campo(4).texto();
  r.nomeAdvogado = c.campo(5).texto();
  r.natureza = c.campo(6).texto();
  // Columns 8 and 9 hold empty text when the read is not analytic.
  r.cpf = c.campo(8).texto();
  r.nome = c.campo(9).texto();
  // The group's row count, held as a Valor.
  r.quantidade = Valor::deReais(c.campo(10).inteiro());
  for (int s = 0; s < 7; ++s) r.rra[size_t(s)] = ValorColuna(c.campo(11 + s)).arredondado(2);
  registro = std::move(r);
  return true;
}

bool LeituraTotaisPorCodigo::ProximoExterior(Registro& registro) {
  if (!m_exterior) {
    m_exterior = std::make_unique<bd::Consulta>(m_leitura, SqlExterior());
    m_exterior->abre();
  } else {
    m_exterior->proximo();
  }
  if (m_exterior->eof()) return false;
  const bd::Consulta& c = *m_exterior;
  Registro r;
  r.secao = Secao::Exterior;
  r.chaveSecao = QStringLiteral("E");
  r.codigo = c.campo(1).texto();
  r.descricao = c.campo(2).texto();
  r.beneficiario = c.campo(4).texto();
  r.q[kTributaveis] = ValorColuna(c.campo(5)).arredondado(2);
  r.q[kRetido] = ValorColuna(c.campo(6)).arredondado(2);
  registro = std::move(r);
  return true;
}

bool LeituraTotaisPorCodigo::Proximo(Registro& registro) {
  // Stages 0 and 1 cover the lines and annexes. When they run out, the call falls through to the
  // RRA rows and then to the abroad rows, so false means every stage is spent. Stage 4 keeps
  // returning false until Reinicia.
  if (m_etapa <= 1 && ProximaLinha(registro)) return true;
  if (m_etapa == 2) {
    if (ProximoRra(registro)) return true;
    m_etapa = 3;
  }
  if (m_etapa == 3) {
    if (ProximoExterior(registro)) return true;
    m_etapa = 4;
  }
  return false;
}
