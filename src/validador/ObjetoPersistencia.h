#pragma once

#include <cstddef>
#include <cstdint>

// The kinds of group the import stores, each at the position of its transfer object in the
// storage (TobjectPersistencia); the numbers between hold nothing.
enum class ObjetoPersistencia : uint8_t {
  Declaracao = 0,  // the header, the person responsible and the declarant
  Fundo = 3,
  Processo = 6,
  Rra = 9,            // accumulated income with its code, beneficiary and values
  CodigoReceita = 10, // its code goes to the lines that follow
  PlanoSaude = 11,    // opens the health-plan section: nothing of its own
  Operadora = 12,
  Titular = 13,
  Dependente = 14,
  Remessas = 15,  // opens the payments-abroad section: nothing of its own
  BeneficiarioRemessa = 16,
  ValorRemessa = 17,
  Beneficiario = 18,  // a beneficiary line with its values
  Informacao = 19,
  Fim = 20,  // the trailer: its store commits
};

inline constexpr size_t kPosicoesPersistencia = 21;

constexpr size_t Posicao(ObjetoPersistencia objeto) { return static_cast<size_t>(objeto); }
