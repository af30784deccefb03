#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "relatorios/TRelatorioDeclaracao.h"

// "Resumo da declaração": the totals of one declaration as its database holds them, on portrait
// pages: quantities, revenue codes, the declarant's own amounts, one block for the funds and
// clubs, one per kind of court, one per kind of income received cumulatively, the payments
// abroad by kind of beneficiary and the health-plan totals. Everything is read at the start, in
// the report's own snapshot, by the database's counting and summing.
class TFoRelatoResumo : public TRelatorioDeclaracao {
 public:
  explicit TFoRelatoResumo(TColecaoTolv& indice);

  void Monta() override;

  // A caption and its printed value.
  using Par = std::pair<QString, QString>;
  // A court block, an RRA block, an abroad row.
  struct Bloco {
    QString titulo;
    std::vector<Par> valores;
  };
  // What the report prints, read from the declaration's database.
  struct Dados {
    int64_t beneficiariosDeclarante = 0;
    int64_t rraDeclarante = 0, rraJustica = 0;
    int64_t fundos = 0, linhasFundos = 0;
    std::array<int64_t, 3> processos{}, linhasProcessos{};
    int64_t pagamentosExterior = 0, beneficiariosExterior = 0;
    int64_t operadoras = 0, titulares = 0, dependentes = 0;
    QStringList codigos;
    std::vector<Par> rendimentos, suspensos, isentos;
    std::vector<Par> fundo;  // the fund block; empty for a person declarant
    std::vector<Bloco> justica, rra, exterior;
    std::vector<Par> saude;
  };
  const Dados& GetDados() const { return m_dados; }

 protected:
  void Reinicia() override;

 private:
  void Le();
  relatorio::Banda& MontaQuantidades(relatorio::Banda& banda);

  Dados m_dados;
  size_t m_justica = 0, m_rra = 0, m_exterior = 0;
  bool m_fundo = false, m_saude = false;
};
