/*
 * Keeps one process-wide services pointer: each Registra replaces it and Atuais returns it.
 */
#include "logica/IServicosVerificacao.h"

namespace {
IServicosVerificacao* g_servicos = nullptr;
}

namespace ServicosVerificacao {
void Registra(IServicosVerificacao* servicos) { g_servicos = servicos; }
IServicosVerificacao* Atuais() { return g_servicos; }
}  // namespace ServicosVerificacao
