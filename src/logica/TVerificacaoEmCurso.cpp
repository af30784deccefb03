/*
 * Holds one shared record of the verification window's close request and of whether its run uses
 * the declaration, emitting Parou when that run ends.
 */
#include "logica/TVerificacaoEmCurso.h"

TVerificacaoEmCurso& TVerificacaoEmCurso::instancia() {
  static TVerificacaoEmCurso unica;
  return unica;
}

void TVerificacaoEmCurso::DefinePedidoFechamento(std::function<bool()> pedido) {
  m_pedidoFechamento = std::move(pedido);
}

bool TVerificacaoEmCurso::PedeFechamento() { return m_pedidoFechamento ? m_pedidoFechamento() : true; }

void TVerificacaoEmCurso::DefineEmExecucao(bool emExecucao) {
  // Only a change from running to stopped emits Parou, so repeated clears emit nothing.
  const bool parou = m_emExecucao && !emExecucao;
  m_emExecucao = emExecucao;
  if (parou) emit Parou();
}
