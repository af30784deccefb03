/*
 * Reads and writes a declaration's per-source summary rows through prepared queries and stored
 * procedures, all bound to the declaration's transaction. The constructor opens the database and
 * prepares everything. On a database failure it stops before storing the declaration, so later
 * reads and writes return early on the null pointer. Reads close their query before reopening it,
 * and writes drop the cached list and count afterwards.
 */
#include "nucleo/colecoes/TColecaoResumo.h"

#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolvAnexo.h"
#include "plataforma/bd/Transacao.h"

TColecaoResumo::TColecaoResumo(IDeclaracaoResumos& declaracao) {
  bd::Transacao& transacao = declaracao.TransacaoResumos();
  DefineTransacao(&transacao);
  AbrirBancoDeclaracao(declaracao.BancoResumos(), false);
  if (FalhasBanco::Alguma()) return;
  m_declaracao = &declaracao;
  m_procedimento = std::make_unique<bd::Procedimento>(transacao, QStringLiteral("INCLUI_ATU_RESUMO"));
  m_procedimento->prepara();
  m_atualizaResumos = std::make_unique<bd::Procedimento>(transacao, QStringLiteral("ATUALIZAR_RESUMO"));
  m_consultaLista.defineTransacao(&transacao);
  m_consultaLista.defineSql(QStringLiteral("Select * from RESUMOS\norder by E_FONTE_DK"));
  m_consultaLista.prepara();
  m_consultaTotal.defineTransacao(&transacao);
  m_consultaTotal.defineSql(QStringLiteral("Select * from BUSCA_RESUMO_TOTAL"));
  m_consultaTotal.prepara();
  m_resumoDaFonte.defineTransacao(&transacao);
  m_resumoDaFonte.defineSql(SqlResumoDaFonte());
  m_resumoDaFonte.prepara();
}

QString TColecaoResumo::SqlResumoDaFonte() { return QStringLiteral("Select * from RESUMOS\nwhere E_FONTE_DK = :E_FONTE_DK"); }

TColecaoResumo::~TColecaoResumo() { m_declaracao = nullptr; }

void TColecaoResumo::AbreConsulta(bd::Consulta& consulta) {
  consulta.fecha();
  AbreDataSet(consulta);
}

void TColecaoResumo::CarregaObjeto(TResumo& resumo, bd::Consulta& dados) {
  // Both flags set means the move found no row, so the summary is zeroed instead of reading fields
  // of a missing row.
  if (NoInicio() && NoFim()) {
    resumo.Zera();
    return;
  }
  LeTotais(resumo, dados);
}

void TColecaoResumo::LeTotais(TResumo& resumo, const bd::Consulta& dados) {
  // Each total's column is looked up by name and its value is carried as ten-thousandths, the same
  // unit GravaResumo writes.
  for (int i = 0; i < TResumo::kTotais; ++i) {
    const auto total = TResumo::Total(i);
    resumo.GetTotal(total).SetValorMonetario(
        Valor::deDezMilesimos(dados.campo(QString::fromLatin1(TResumo::NomeColuna(total))).dezMilesimos()));
  }
  resumo.SetOk(uint8_t(dados.campo(QStringLiteral("OK")).inteiro()));
}

bool TColecaoResumo::LocalizaResumo(TResumo& resumo) {
  if (FalhasBanco::Declaracao() || !m_declaracao || !resumo.GetDono()) return false;
  bool ok = false;
  // The owner's key must parse as an integer after trimming. For example, " 12 " gives 12, while
  // "" or "A1" returns false before the query is touched.
  const int fonte = resumo.GetDono()->GetFonteDK().trimmed().toInt(&ok);
  if (!ok) return false;
  m_resumoDaFonte.fecha();
  m_resumoDaFonte.param(QStringLiteral("E_FONTE_DK"), fonte);
  // True only when the open worked and at least one row came back; the query is left open for the
  // caller, which closes it.
  return AbreDataSet(m_resumoDaFonte) && !m_resumoDaFonte.eof();
}

void TColecaoResumo::CarregaResumo(TResumo& resumo) {
  if (FalhasBanco::Declaracao()) return;
  if (LocalizaResumo(resumo)) LeTotais(resumo, m_resumoDaFonte);
  m_resumoDaFonte.fecha();
}

void TColecaoResumo::CarregaResumoTotal(TResumo& resumo) {
  if (FalhasBanco::Declaracao() || !m_declaracao) return;
  m_consultaTotal.fecha();
  if (!AbreDataSet(m_consultaTotal)) return;
  // A count of zero or less leaves the summary untouched; m_total keeps the count until
  // EsqueceLeituras resets it.
  m_total = m_consultaTotal.campo(QStringLiteral("TOTAL")).inteiro();
  // The totals of every source, so that an opened declaration shows them before any recalculation.
  if (m_total > 0) LeTotais(resumo, m_consultaTotal);
  m_consultaTotal.fecha();
}

void TColecaoResumo::GravaResumo(TResumo& resumo) {
  if (!resumo.GetDono()) return;
  GravaResumo(resumo.GetDono()->GetFonteDK(), resumo, true);
}

void TColecaoResumo::GravaResumo(const QString& fonte, const TResumo& resumo, bool confirma) {
  // Nothing is written without a declaration, before it is stored for summaries, or for an empty
  // source key.
  if (!m_declaracao || !m_declaracao->GravadaParaResumos() || fonte.isEmpty()) return;
  m_procedimento->param(QStringLiteral("E_FONTE_DK"), fonte);
  for (int i = 0; i < TResumo::kTotais; ++i) {
    const auto total = TResumo::Total(i);
    m_procedimento->param(QString::fromLatin1(TResumo::NomeColuna(total)),
                          bd::DezMilesimos{resumo.GetTotal(total).GetValorInterno().dezMilesimos()});
  }
  m_procedimento->param(QStringLiteral("OK"), int(resumo.GetOk()));
  IniciaTransacao();
  // A failed procedure is not committed, yet the cached reads are dropped either way.
  if (ExecutaProcedure(*m_procedimento) && confirma) ConfirmaTransacaoRetendo();
  EsqueceLeituras();
}

void TColecaoResumo::AtualizaResumos() {
  if (!m_declaracao) return;
  IniciaTransacao();
  if (ExecutaProcedure(*m_atualizaResumos)) ConfirmaTransacaoRetendo();
  EsqueceLeituras();
}

void TColecaoResumo::EsqueceLeituras() {
  m_consultaLista.fecha();
  // -1 marks the count as not yet read.
  m_total = -1;
}
