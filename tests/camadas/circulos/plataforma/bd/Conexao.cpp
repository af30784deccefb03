#include "plataforma/bd/Conexao.h"

#include "plataforma/bd/Consulta.h"
