/*
 * Runs the declaration-list statement on a transaction of its own and hands its rows out in
 * batches as Linha values. Each Abre replaces the previous statement but keeps the transaction; Le
 * returns rows only after a successful Abre, and Fim tells the caller whether more remain.
 */
#include "logica/CursorDeclaracoes.h"

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"

CursorDeclaracoes::CursorDeclaracoes(TColecao& indice) : m_indice(indice) {}

CursorDeclaracoes::~CursorDeclaracoes() = default;

bool CursorDeclaracoes::Abre(const FiltroDeclaracoes::Clausula& clausula, QString& falha) {
  // The reset comes first, so a failed opening leaves Fim true and no statement for Le.
  m_fim = true;
  m_consulta.reset();
  bool aberta = false;
  try {
    if (!m_transacao)
      m_transacao = std::make_unique<bd::Transacao>(*TColecao::GetBancoIndice(), bd::OpcoesTransacao::leituraEscrita());
    m_consulta = std::make_unique<bd::Consulta>(*m_transacao, FiltroDeclaracoes::Sql(clausula));
    // Names and values pair by position; Monta appends both together.
    for (qsizetype i = 0; i < clausula.parametros.size(); ++i) m_consulta->param(clausula.parametros[i], clausula.valores[i]);
    aberta = m_indice.TentaAbrirDataSet(*m_consulta);
  } catch (const bd::ErroBanco& e) {
    // Only preparing can fail here, before TentaAbrirDataSet tells it.
    falha = FalhaAberturaConsulta(e.mensagem());
  }
  if (aberta)
    m_fim = false;
  else
    m_consulta.reset();
  return aberta;
}

std::vector<CursorDeclaracoes::Linha> CursorDeclaracoes::Le(int quantas, QString& falha) {
  std::vector<Linha> lidas;
  if (m_fim || !m_consulta) return lidas;
  try {
    // Stops after quantas rows or at the end; quantas of zero or less reads nothing.
    for (int i = 0; i < quantas && !m_consulta->eof(); ++i) {
      const bd::Consulta& c = *m_consulta;
      Linha l;
      l.chave = c.campo(QStringLiteral("TOLV_DK")).inteiro();
      l.tipo = c.campo(QStringLiteral("IN_PF_PJ")).texto().trimmed();
      l.numero = c.campo(QStringLiteral("NR_PF_PJ")).texto().trimmed();
      l.nome = c.campo(QStringLiteral("NM_NM_EMPR")).texto();
      l.ano = c.campo(QStringLiteral("AN_RETENCA")).texto().trimmed();
      l.arquivo = c.campo(QStringLiteral("ARQUIVO")).texto().trimmed();
      l.status = c.campo(QStringLiteral("IN_STATUS")).inteiro();
      // The check digits are computed from the stored number, which has none, and appended before
      // formatting.
      l.cpfCnpj = TNiContribuinte::FormataNi(l.numero + TNiContribuinte::CalculaDVNi(l.numero));
      lidas.push_back(std::move(l));
      m_consulta->proximo();
    }
    // Reaching the end within the batch sets Fim, so the caller stops asking.
    if (m_consulta->eof()) m_fim = true;
  } catch (const bd::ErroBanco& e) {
    // A read failure ends the cursor: later calls return nothing until Abre runs again.
    m_fim = true;
    falha = QStringLiteral("Não foi possível ler a lista de declarações. Mensagem retornada: ") + e.mensagem();
  }
  return lidas;
}
