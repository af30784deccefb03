/*
 * Adapts the open TTolv to IzuqDeclaracaoRemessa, reading the declarant, the flags and the annex
 * collection from the declaration on each call and keeping no state of its own.
 */
#include "secoes/TzuqDeclaracaoRemessa.h"

#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "nucleo/modelo/TTolv.h"

uint8_t TzuqDeclaracaoRemessa::TipoNiDeclarante() const {
  const TContribuinte& declarante = m_tolv.GetContribuinte();
  // A declarant without NI digits reads as kNiIndefinido, whatever kind is stored.
  return declarante.GetNiDigitos().isEmpty() ? uint8_t(kNiIndefinido) : declarante.GetTipo();
}

std::optional<int> TzuqDeclaracaoRemessa::CodigoNatureza() const {
  const uint8_t codigo = m_tolv.GetCodigoNatureza();
  // Only 0 to 9 are natures, so a stored 12 yields nullopt.
  if (codigo > 9) return std::nullopt;
  return codigo;
}

bool TzuqDeclaracaoRemessa::AdministraFundoClube() const { return m_tolv.GetInAdmFC() != 0; }

bool TzuqDeclaracaoRemessa::PagamentosCopa() const { return m_tolv.GetInCopa() != 0; }

bool TzuqDeclaracaoRemessa::VerificacaoEmCurso() const { return TVerificacaoEmCurso::instancia().EmVerificacao(m_tolv); }

QString TzuqDeclaracaoRemessa::FundoMesmaRaiz(const QString& cnpj) {
  return m_tolv.GetColecaoAnexo().FundoMesmaRaiz(cnpj);
}
