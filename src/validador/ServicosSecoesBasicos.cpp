/*
 * Both table-free checks return the sections' own static validators' integer result unchanged.
 */
#include "validador/ServicosSecoesBasicos.h"

#include "secoes/TNaturezaRra.h"
#include "secoes/TRegistroAns.h"

int ServicosSecoesBasicos::ValidaRegistroAns(const QString& registro) {
  return TRegistroAns::ValidaRegistroAns(registro);
}

int ServicosSecoesBasicos::ValidaNaturezaRra(const QString& natureza) { return TNaturezaRra::Valida(natureza); }
