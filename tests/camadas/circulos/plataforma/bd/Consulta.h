/*
 * An empty class with no includes; Conexao's source is what reaches it.
 */
#pragma once

class Consulta {};
