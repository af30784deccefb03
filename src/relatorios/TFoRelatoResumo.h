#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "relatorios/LeituraRelatoResumo.h"
#include "relatorios/TRelatorioDeclaracao.h"

// "Resumo da declaração": the totals of one declaration as its database holds them, on portrait
// pages: quantities, revenue codes, the declarant's own amounts, one block for the funds and
// clubs, one per kind of court, one per kind of income received cumulatively, the payments
// abroad by kind of beneficiary and the health-plan totals. Everything is read at the start, in
// the report's own snapshot, by the database's counting and summing (LeituraRelatoResumo).
class TFoRelatoResumo : public TRelatorioDeclaracao {
 public:
  explicit TFoRelatoResumo(TColecaoTolv& indice);

  void Monta() override;

  // What the report prints, read by LeituraRelatoResumo.
  using Dados = DadosResumo;
  using Par = DadosResumo::Par;
  using Bloco = DadosResumo::Bloco;
  const Dados& GetDados() const { return m_dados; }

 protected:
  void Reinicia() override;

 private:
  relatorio::Banda& MontaQuantidades(relatorio::Banda& banda);

  Dados m_dados;
  size_t m_justica = 0, m_rra = 0, m_exterior = 0;
  bool m_fundo = false, m_saude = false;
};
