/*
 * An empty class; its source includes Consulta.h, a header that includes nothing.
 */
#pragma once

class Conexao {};
