#pragma once

#include "logica/Aviso.h"
#include "suporte/CaixaTeste.h"

// What the windows give the logic to show its messages (controles' ExibeAviso), for the tests of
// the logic alone: the test's box gets the Aviso with the caption and flags the program's box
// would show it with.
inline int AvisoNaCaixa(const Aviso& aviso) {
  CaixaTeste* caixa = CaixaTeste::atual();
  if (!caixa) return ResultadoMensagem::Nenhum;
  if (aviso.via == Aviso::Via::Proprio) return caixa->MostraMensagem(aviso.texto, aviso.titulo, aviso.flags);
  return caixa->MostraMensagem(aviso.texto, QString::fromUtf16(TipoMensagem::Titulo(aviso.tipo)),
                               TipoMensagem::Flags(aviso.tipo));
}
