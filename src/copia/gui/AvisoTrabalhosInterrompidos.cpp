/*
 * Shows each notice from settling interrupted work as a message of its own kind, in order.
 */
#include "copia/gui/AvisoTrabalhosInterrompidos.h"

#include "controles/CaixaMensagem.h"
#include "copia/TrabalhosInterrompidos.h"

void AvisaTrabalhosInterrompidos() {
  for (const TrabalhosInterrompidos::Aviso& aviso : TrabalhosInterrompidos::Conclui()) ExibeMensagem(aviso.texto, aviso.tipo);
}
