#pragma once

#include "validador/IServicosSecoes.h"

// The checks that need no database (registry number, nature text), made by the sections' own
// functions. An analysis run on its own (TAnalisadorArquivo::AnalisaArquivo without services: the
// analysis command and the benchmarks) opens no template and so has none of the sections'
// reference tables or stored data: every question about them is answered favourably, so that it
// refuses nothing it cannot judge. An import reads the tables (ServicosSecoesBanco).
class ServicosSecoesBasicos : public IServicosSecoes {
 public:
  int ValidaNaturezaRra(const QString& natureza) override;
  int ValidaRegistroAns(const QString& registro) override;
  ResultadoSecao ValidaPais(const QString&) override { return {}; }
  ResultadoSecao ValidaRelacao(const DadosRemessa&, TTolv&, const QString&) override { return {}; }
  bool RelacaoExiste(const QString&) override { return true; }
  ResultadoSecao ValidaCodigoReceita(const DadosRemessa&, TTolv&, const QString&) override { return {}; }
  ResultadoSecao ValidaTipoRendimento(const DadosRemessa&, TTolv&, const QString&, const QString&) override {
    return {};
  }
  ResultadoSecao ValidaFormaTributacao(const QString&, const QString&) override { return {}; }
  bool ExisteRra() override { return false; }
  bool RraJaExiste(const DadosRra&) override { return false; }
};
