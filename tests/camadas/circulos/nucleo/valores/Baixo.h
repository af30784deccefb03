/*
 * An empty class; its source includes Alto.h, and Alto's source includes Baixo.h back.
 */
#pragma once

class Baixo {};
