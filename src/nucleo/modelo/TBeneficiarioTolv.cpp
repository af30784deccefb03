/*
 * The beneficiary of a line, whose number check can also refuse the fund that owns the line. With
 * the fund check on and a fund identification, Valida refuses the fund's own number. It also
 * refuses any 14-character number that shares the fund's first 8 characters. The fund's digits
 * come from an attached annex when there is one, otherwise from the digits kept on the
 * beneficiary.
 */
#include "nucleo/modelo/TBeneficiarioTolv.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"

namespace {
constexpr int16_t kIdentificacaoFundo = 0;
}  // namespace

TBeneficiarioTolv::TBeneficiarioTolv(TTolv* declaracao) : m_declaracao(declaracao) {
  if (m_declaracao && m_declaracao->GetErros()) SetErros(m_declaracao->GetErros());
}

// The declaration is not owned, only forgotten.
TBeneficiarioTolv::~TBeneficiarioTolv() { m_declaracao = nullptr; }

int TBeneficiarioTolv::Valida(const QString& texto) const {
  const int codigo = TContribuinte::Valida(texto);
  // The base check's code wins; with the fund check off, the base result is all.
  if (codigo != 0 || !m_verificaFundo) return codigo;
  const bool fundo = GetTipoIdentificacao() == kIdentificacaoFundo;
  // The annex is read at check time, so a fund chosen after the line was made still counts.
  const QString niFundo = m_anexoFundo ? m_anexoFundo->GetContribuinte().GetNiDigitos() : m_niFundo;
  // An exact match is refused only on a fund. On a process it passes, and the root test below is
  // skipped.
  if (texto == niFundo) return fundo ? Mensagens::kBeneficiarioDoProprioFundo : 0;
  // Another establishment of the fund: the kind of the number being set, not of the one it replaces.
  const uint8_t tipo = GetTipoNi(texto);
  // With fund "12345678000190", "12345678000270" shares the first 8 characters and has 14, so it
  // is refused as the fund's own.
  const bool mesmaRaiz = texto.left(8) == niFundo.left(8);
  if (mesmaRaiz && texto.size() == 14 && fundo && (tipo == kNiCnpj || tipo == kNiIndefinido))
    return Mensagens::kBeneficiarioDoProprioFundo;
  return 0;
}

int TBeneficiarioTolv::ValidaBeneficiario() const {
  if (const int codigo = ValidaContribuinte()) return codigo;
  // Number and name errors come before the missing-declaration code.
  return m_declaracao ? 0 : Mensagens::kBeneficiarioSemTolv;
}
