/*
 * An empty class with no includes; Abertura.h includes it, and its source includes Pasta.h.
 */
#pragma once

class Erro {};
