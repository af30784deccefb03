/*
 * An empty class; its source includes Baixo.h, and Baixo's source includes Alto.h back.
 */
#pragma once

class Alto {};
