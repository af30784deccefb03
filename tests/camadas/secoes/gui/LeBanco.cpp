// A window that opens its own transaction: the check refuses it.
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/ConsultaPesquisaRra.h"
