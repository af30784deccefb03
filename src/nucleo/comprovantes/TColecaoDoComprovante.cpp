/*
 * Shared helpers of the statement collections. They bind a collection to the declaration's
 * database and transaction, prepare queries and procedures on that transaction, open the list
 * query for one beneficiary, and test the save precondition. After each procedure or delete that
 * runs, they commit the transaction.
 */
#include "nucleo/comprovantes/TColecaoDoComprovante.h"

#include "nucleo/comprovantes/TComprovante.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Transacao.h"

bool TColecaoDoComprovante::Conecta(TTolv& declaracao) {
  // The transaction is set first because Prepara and PreparaProcedimento take it from
  // GetTransacao.
  DefineTransacao(&declaracao.GetTransacaoDeclaracao());
  AbrirBancoDeclaracao(declaracao.GetNomeBancoDeclaracao(), false);
  // m_declaracao is set only on success, and later methods test it for null to do nothing.
  if (FalhasBanco::Alguma()) return false;
  m_declaracao = &declaracao;
  return true;
}

void TColecaoDoComprovante::Prepara(bd::Consulta& consulta, const QString& sql) {
  consulta.defineTransacao(GetTransacao());
  consulta.defineSql(sql);
  consulta.prepara();
}

std::unique_ptr<bd::Procedimento> TColecaoDoComprovante::PreparaProcedimento(const QString& nome) {
  // Precondition: Conecta has defined the transaction, since GetTransacao is dereferenced here.
  auto procedimento = std::make_unique<bd::Procedimento>(*GetTransacao(), nome);
  procedimento->prepara();
  return procedimento;
}

void TColecaoDoComprovante::AbreConsulta(bd::Consulta& consulta) {
  // Closed first so a query opened with one parameter value reopens with the current one.
  consulta.fecha();
  AbreDataSet(consulta);
}

bool TColecaoDoComprovante::AbreLista(const QString& parametro, const TComprovante& comprovante, bool deNovo) {
  if (!m_declaracao) return false;
  const QString numero = comprovante.GetBeneficiario().GetBase();
  // Reuse only when the open query's bound parameter equals this number as text; any other
  // beneficiary forces a reopen.
  if (!deNovo && m_consultaLista.aberta() && m_consultaLista.valorParametro(parametro).comoTexto() == numero)
    return true;
  m_consultaLista.fecha();
  m_consultaLista.param(parametro, numero);
  return AbreDataSet(m_consultaLista);
}

bool TColecaoDoComprovante::PodeGravar(const TComprovante& comprovante) const {
  const TBeneficiarioTolv& beneficiario = comprovante.GetBeneficiario();
  const TTolv* declaracao = beneficiario.GetDeclaracao();
  return m_declaracao && declaracao && !declaracao->GetTolvDK().isEmpty() && !beneficiario.GetNiDigitos().isEmpty();
}

bool TColecaoDoComprovante::ExecutaConfirmando(bd::Procedimento& procedimento) {
  if (!ExecutaProcedure(procedimento)) return false;
  ConfirmaTransacaoRetendo();
  return true;
}

void TColecaoDoComprovante::ExcluiDoBeneficiario(const QString& parametro, const TBeneficiarioTolv& beneficiario) {
  if (!m_declaracao || beneficiario.GetNiDigitos().isEmpty()) return;
  m_procedimentoExclusao->param(parametro, beneficiario.GetBase());
  // The commit follows only a successful delete; the list is closed either way, so the next
  // look-up reads again.
  if (ExecutaComando(*m_procedimentoExclusao)) ConfirmaTransacaoRetendo();
  m_consultaLista.fecha();
}

// An empty text is sent as a null value rather than as an empty string.
bd::Dado TColecaoDoComprovante::TextoOuNulo(const QString& texto) { return texto.isEmpty() ? bd::Dado() : bd::Dado(texto); }
