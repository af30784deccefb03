#include "validador/ServicosSecoesBanco.h"

#include "validador/ISondasBanco.h"

bool ServicosSecoesBanco::ExisteRra() { return m_sondas && m_sondas->ExisteRra(); }

bool ServicosSecoesBanco::RraJaExiste(const DadosRra& item) { return m_sondas && m_sondas->RraJaExiste(item); }
