#pragma once

#include "logica/Aviso.h"
#include "nucleo/CaixaMensagem.h"
#include "nucleo/Erros.h"

// What the windows give the logic to show its messages (controles' ExibeAviso), for the tests of
// the logic alone: the installed message box shows them.
inline int AvisoNaCaixa(const Aviso& aviso) {
  switch (aviso.via) {
    case Aviso::Via::Erro: return TErro::MostraTexto(aviso.texto, aviso.tipo, aviso.contextoAjuda, aviso.botoes);
    case Aviso::Via::Tipo: return ExibeMensagem(aviso.texto, aviso.tipo);
    case Aviso::Via::Proprio: return MostraMensagem(aviso.texto, aviso.titulo, aviso.flags);
  }
  return ResultadoMensagem::Nenhum;
}
