/*
 * Base machinery of the payment-abroad data-access objects. Each constructor ends in Conecta,
 * which binds the object's transaction, own or shared, to the declaration connection and sets
 * m_conectado; Percorre and SaidaInteira do nothing while that flag is false. Procedures are
 * prepared lazily into slots the caller owns. Saves are committed through ConfirmaGravacao, which
 * batches them in import mode, and Confirma ends a use by resetting the count and committing.
 */
#include "secoes/TzuqDAORemessa.h"

#include <QFileInfo>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"

// m_transacao is initialized from m_transacaoPropria, which is correct only because the header
// declares m_transacaoPropria first.
TzuqDAORemessa::TzuqDAORemessa()
    : m_transacaoPropria(std::make_unique<bd::Transacao>(
          bd::OpcoesTransacao::leituraEscrita())),
      m_transacao(m_transacaoPropria.get()) {
  Conecta();
}

// Copies the owner's transaction pointer and owns none, so m_transacaoPropria stays null and
// Conecta does not rebind any connection.
TzuqDAORemessa::TzuqDAORemessa(TzuqDAORemessa& dono) : m_transacao(dono.m_transacao) {
  Conecta();
}

void TzuqDAORemessa::Conecta() {
  bd::Conexao* declaracao = GetBancoDeclaracao();
  // No declaration connection: m_conectado keeps its false default.
  if (!declaracao) return;
  DefineTransacao(m_transacao);
  if (declaracao->conectada()) {
    m_bancoDeclaracao = declaracao;
    // Only an own transaction is pointed at the connection; a shared one belongs to its owner.
    if (m_transacaoPropria) m_transacaoPropria->defineConexao(declaracao);
  } else {
    // Reopens the declaration by its file name alone, the directory being dropped; the check below
    // decides whether that counts as connected.
    AbrirBancoDeclaracao(QFileInfo(declaracao->arquivo()).fileName(), false);
  }
  // A failure FalhasBanco has recorded also leaves the object disconnected.
  m_conectado = m_bancoDeclaracao && m_bancoDeclaracao->conectada() && !FalhasBanco::Alguma();
}

TzuqDAORemessa::~TzuqDAORemessa() {
  // Before an own transaction goes with its member.
  DesfazPendente(false);
}

void TzuqDAORemessa::Confirma() {
  // Reset before the commit, so that a batch count never carries into the next use.
  m_gravacoes = 0;
  ConfirmaTransacao();
}

bd::Procedimento& TzuqDAORemessa::Procedimento(std::unique_ptr<bd::Procedimento>& guardado, const QString& nome) {
  // Prepared once per slot, and later calls reuse it; if preparing fails, the slot stays empty so
  // that the next call tries again, and the error goes out as an EFalhaBanco carrying the
  // procedure name and the database message.
  if (!guardado) {
    auto novo = std::make_unique<bd::Procedimento>(*m_transacao, nome);
    try {
      novo->prepara();
    } catch (const bd::ErroBanco& e) {
      throw EFalhaBanco(QStringLiteral("Não foi possível executar a procedure ") + nome +
                            QStringLiteral(". Mensagem retornada: ") + e.mensagem(),
                        EFalhaBanco::Lado::Declaracao);
    }
    guardado = std::move(novo);
  }
  return *guardado;
}

void TzuqDAORemessa::Percorre(bd::Consulta& consulta, const std::function<void(bd::Consulta&)>& linha) {
  if (!m_conectado) return;
  consulta.defineTransacao(m_transacao);
  if (!AbreDataSet(consulta)) return;
  // Closes the query on every way out of the loop, including when linha throws.
  struct Fecha {
    bd::Consulta& c;
    ~Fecha() { c.fecha(); }
  } fecha{consulta};
  for (; !consulta.eof(); consulta.proximo()) linha(consulta);
}

int TzuqDAORemessa::SaidaInteira(std::unique_ptr<bd::Procedimento>& guardado, const QString& nome,
                                 const QString& saida) {
  if (!m_conectado) return 0;
  bd::Procedimento& p = Procedimento(guardado, nome);
  // A procedure that does not run also yields 0, just like a disconnected object.
  if (!ExecutaProcedure(p)) return 0;
  return p.saida(saida).inteiro();
}

void TzuqDAORemessa::ConfirmaGravacao() {
  // Outside import mode every save commits at once; in import mode saves 1 to 49999 only count,
  // and the 50000th commits and restarts the count.
  if (GetModoImportacao() && ++m_gravacoes < kIntervaloConfirmacao) return;
  m_gravacoes = 0;
  ConfirmaTransacaoRetendo();
}
