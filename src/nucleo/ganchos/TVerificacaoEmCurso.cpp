/*
 * Holds the verification facts in one function-local static object, made on first use; each
 * MarcaDeclaracao saves the pointer it replaces and puts it back when destroyed, so marks nest.
 */
#include "nucleo/ganchos/TVerificacaoEmCurso.h"

TVerificacaoEmCurso& TVerificacaoEmCurso::instancia() {
  static TVerificacaoEmCurso unica;
  return unica;
}

void TVerificacaoEmCurso::DefinePedidoFechamento(std::function<bool()> pedido) {
  m_pedidoFechamento = std::move(pedido);
}

bool TVerificacaoEmCurso::PedeFechamento() { return m_pedidoFechamento ? m_pedidoFechamento() : true; }

void TVerificacaoEmCurso::DefineEmExecucao(bool emExecucao) {
  // Emits only on a change from running to stopped; setting false twice signals once.
  const bool parou = m_emExecucao && !emExecucao;
  m_emExecucao = emExecucao;
  if (parou) emit Parou();
}

TVerificacaoEmCurso::MarcaDeclaracao::MarcaDeclaracao(const TTolv& declaracao)
    : m_anterior(instancia().m_declaracao) {
  instancia().m_declaracao = &declaracao;
}

TVerificacaoEmCurso::MarcaDeclaracao::~MarcaDeclaracao() { instancia().m_declaracao = m_anterior; }
