/*
 * Gives each supplementary-section collection its own read-write transaction on the open
 * declaration's connection. It caches the collection's prepared procedures by name and its queries
 * by SQL text. Work that cannot run becomes EColecaoError for its table.
 */
#include "secoes/TColecaoSecao.h"

#include <stdexcept>

#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"

TColecaoSecao::TColecaoSecao(const QString& tabela)
    : m_transacao(bd::OpcoesTransacao::leituraEscrita()),
      m_tabela(tabela) {
  bd::Conexao* conexao = GetBancoDeclaracao();
  // Checked before anything binds to the connection, so no object of this class exists without an
  // open declaration.
  if (!conexao || !conexao->conectada()) throw std::logic_error("Nenhuma declaração aberta.");
  DefineTransacao(&m_transacao);
  AbrirBancoDeclaracao(NomeArquivoBanco(conexao->arquivo()), false);
}

TColecaoSecao::~TColecaoSecao() {
  // The statements go before their transaction, which is ended here as it goes with this object.
  m_procedimentos.clear();
  m_consultas.clear();
  DesfazPendente(false);
}

void TColecaoSecao::Confirma() { ConfirmaTransacao(); }

void TColecaoSecao::AbreConsulta(bd::Consulta& consulta) { Abre(consulta); }

bd::Procedimento& TColecaoSecao::Procedimento(const QString& nome) {
  // The map entry is created empty on first use and filled only once. Later calls reuse the
  // prepared procedure, with the previous call's parameters cleared.
  auto& p = m_procedimentos[nome];
  if (!p) {
    p = std::make_unique<bd::Procedimento>(m_transacao, nome);
    p->prepara();
  }
  p->limpaParametros();
  return *p;
}

bd::Consulta& TColecaoSecao::Comando(const QString& sql) {
  auto& c = m_consultas[sql];
  if (!c) {
    c = std::make_unique<bd::Consulta>(m_transacao, sql, bd::Consulta::Modo::Sequencial);
    c->prepara();
  }
  // Closed on each fetch, so a query left open by its last use can be run again.
  c->fecha();
  return *c;
}

void TColecaoSecao::NaoGravado() const { throw EColecaoError(Mensagens::kTabelaNaoAtualizada, m_tabela); }

void TColecaoSecao::NaoLido() const { throw EColecaoError(Mensagens::kTabelaNaoAberta, m_tabela); }

void TColecaoSecao::Grava(bd::Procedimento& procedimento) {
  if (!PodeExecutar()) NaoGravado();
  // Pending work is committed before the procedure runs, so the final commit holds only this
  // write. A false result raises NaoGravado.
  ConfirmaTransacao();
  if (!ExecutaProcedure(procedimento)) NaoGravado();
  ConfirmaTransacao();
}

void TColecaoSecao::GravaExclusao(bd::Procedimento& procedimento) {
  if (!PodeExecutar()) NaoGravado();
  ConfirmaTransacao();
  // Runs without the boolean check of ExecutaProcedure, so an engine error propagates instead of
  // becoming EColecaoError.
  procedimento.executa();
  ConfirmaTransacao();
}

void TColecaoSecao::Pergunta(bd::Procedimento& procedimento) {
  if (!PodeExecutar() || !ExecutaProcedure(procedimento)) NaoLido();
}

void TColecaoSecao::Abre(bd::Consulta& consulta) {
  if (!PodeExecutar() || !AbreDataSet(consulta)) NaoLido();
}

bd::Dado TColecaoSecao::TextoOuNulo(const QString& texto) { return texto.isEmpty() ? bd::Dado() : bd::Dado(texto); }
