#pragma once

#include "validador/ServicosSecoesBasicos.h"

class ISondasBanco;

// The checks of the supplementary sections as an import run needs them: the accumulated-income
// questions asked of the database the analysis works on (through the run's probes), the other
// checks as ServicosSecoesBasicos makes them. Without probes, nothing is stored.
class ServicosSecoesBanco : public ServicosSecoesBasicos {
 public:
  // The probes are not owned; they outlive the services (or are taken away first).
  void DefineSondas(ISondasBanco* sondas) { m_sondas = sondas; }

  bool ExisteRra() override;
  bool RraJaExiste(const DadosRra& item) override;

 private:
  ISondasBanco* m_sondas = nullptr;
};
