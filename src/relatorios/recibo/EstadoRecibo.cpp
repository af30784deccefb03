/*
 * Maps each receipt state to a catalogue message code and its text; Conferido gives code 0 and no
 * text.
 */
#include "relatorios/recibo/EstadoRecibo.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

int CodigoMensagemRecibo(EstadoRecibo estado) {
  switch (estado) {
    case EstadoRecibo::Conferido: return 0;
    case EstadoRecibo::ReciboCorrompido: return Mensagens::kReciboCorrompido;
    case EstadoRecibo::DeclaracaoAlterada: return Mensagens::kReciboNaoCorresponde;
    case EstadoRecibo::BibliotecaAusente: return Mensagens::kBibliotecaNaoCarregada;
    // Another taxpayer and an altered declaration share one message.
    case EstadoRecibo::OutroContribuinte: return Mensagens::kReciboNaoCorresponde;
  }
  // Reached only by a value outside the enumerators, which is treated as corrupted.
  return Mensagens::kReciboCorrompido;
}

QString MensagemRecibo(EstadoRecibo estado) {
  const int codigo = CodigoMensagemRecibo(estado);
  return codigo == 0 ? QString() : TErro::FormataMensagem(codigo, {});
}
