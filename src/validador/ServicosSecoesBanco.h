#pragma once

#include <memory>

#include "validador/ServicosSecoesBasicos.h"

class ISondasBanco;

// The checks of the supplementary sections as an import run needs them: a payment abroad and its
// beneficiary are judged by the sections' own rules over the template's reference tables, the
// rules the verification runs on them once stored, with the same codes and texts; the
// accumulated-income questions are asked of the database the analysis works on (through the
// run's probes); the checks without a table as ServicosSecoesBasicos makes them. Without probes,
// nothing is stored.
class ServicosSecoesBanco : public ServicosSecoesBasicos {
 public:
  ServicosSecoesBanco();
  ~ServicosSecoesBanco() override;

  // The probes are not owned; they outlive the services (or are taken away first).
  void DefineSondas(ISondasBanco* sondas) { m_sondas = sondas; }

  ResultadoSecao ValidaPais(const QString& pais) override;
  ResultadoSecao ValidaRelacao(const DadosRemessa& remessa, TTolv& declaracao, const QString& relacao) override;
  bool RelacaoExiste(const QString& relacao) override;
  ResultadoSecao ValidaCodigoReceita(const DadosRemessa& remessa, TTolv& declaracao, const QString& codigo) override;
  ResultadoSecao ValidaTipoRendimento(const DadosRemessa& remessa, TTolv& declaracao, const QString& codigoReceita,
                                      const QString& tipo) override;
  ResultadoSecao ValidaFormaTributacao(const QString& forma, const QString& irrf) override;

  bool ExisteRra() override;
  bool RraJaExiste(const DadosRra& item) override;

 private:
  struct Secoes;
  std::unique_ptr<Secoes> m_secoes;
  ISondasBanco* m_sondas = nullptr;
};
