#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <memory>

#include "nucleo/valores/Valor.h"

namespace bd {
class Consulta;
class Transacao;
}  // namespace bd

// The complete declaration's reads beyond the line collections, streamed: the accumulated-income
// rows, the payees abroad with their payments merged by payee, the health-plan holders (by
// operator) with their dependants merged by holder. Each section's statements open when the walk
// first reaches it; one row of each is held at a time. Texts come as the columns hold them.
class LeituraDeclaracaoCompleta {
 public:
  // An accumulated-income row with its twelve months of the seven series (income, serious
  // illness, official pension, alimony, tax withheld, court costs, months).
  struct Rra {
    QString tipo, processo, nrAdvogado, nmAdvogado, nrPfPj, nome, natureza;
    std::array<std::array<Valor, 7>, 12> meses{};
  };
  struct Remessa {
    int id = 0;
    QString tipo, nome, ni, pais, nif, dispensaBeneficiario, dispensaPais, relacao;
  };
  // A payment with each code beside its description.
  struct Pagamento {
    QDate data;
    QString codigoRetencao, retencao, codigoRendimento, rendimento, codigoTributacao, tributacao;
    Valor valor, irrf;
  };
  // A holder with its operator; an operator without holders comes once, `temTitular` false.
  struct Titular {
    int operadora = 0;
    QString cnpjOperadora, ans, nomeOperadora;
    bool temTitular = false;
    int id = 0;
    QString cpf, nome;
    Valor valor;
  };
  struct Dependente {
    QString cpf, nome, nascimento, relacao;
    Valor valor;
  };

  explicit LeituraDeclaracaoCompleta(bd::Transacao& t);
  ~LeituraDeclaracaoCompleta();
  LeituraDeclaracaoCompleta(const LeituraDeclaracaoCompleta&) = delete;
  LeituraDeclaracaoCompleta& operator=(const LeituraDeclaracaoCompleta&) = delete;

  // Whether the declaration holds anything the report prints.
  bool TemDados();
  // Every section closed: the next reads start afresh.
  void Reinicia();

  // The next row of a section; false at its end.
  bool ProximoRra(Rra& rra);
  bool ProximaRemessa(Remessa& remessa);
  bool ProximoTitular(Titular& titular);
  // The next payment of payee `remessa` (the payees come in order), the next dependant of holder
  // `titular`; false when it has no more.
  bool ProximoPagamento(int remessa, Pagamento& pagamento);
  bool ProximoDependente(int titular, Dependente& dependente);

 private:
  bd::Transacao& m_t;
  std::unique_ptr<bd::Consulta> m_rra, m_remessas, m_pagamentos, m_titulares, m_dependentes;
};
