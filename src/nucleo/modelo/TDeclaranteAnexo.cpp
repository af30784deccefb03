/*
 * The identification of an annex that refuses the declarant's own number. Kind 1 (process) starts
 * with an undefined number kind and both base flags off, taking a CPF, CNPJ or process number; any
 * other kind is a CNPJ with both flags on. SetNi throws on a refused number, while SetNiComErro
 * records it in the attached list and keeps going.
 */
#include "nucleo/modelo/TDeclaranteAnexo.h"

#include "nucleo/mensagens/EAnexoInvalido.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"

// This constructor always builds a fund-style CNPJ identification.
TDeclaranteAnexo::TDeclaranteAnexo(TTolv& declaracao) : TContribuinte(kNiCnpj, true, true), m_declaracao(&declaracao) {}

TDeclaranteAnexo::TDeclaranteAnexo(TTolv& declaracao, int16_t tipo)
    : TContribuinte(tipo == 1 ? kNiIndefinido : kNiCnpj, tipo != 1, tipo != 1), m_declaracao(&declaracao) {}

bool TDeclaranteAnexo::EhDoDeclarante() const {
  const QString& declarante = m_declaracao->GetContribuinte().GetNiFormatado();
  // An empty declarant number never matches, so an identification can never equal a declarant with
  // no number.
  return !declarante.isEmpty() && GetNiFormatado() == declarante;
}

// The number is set before the checks, so it stays set when the exception leaves.
void TDeclaranteAnexo::SetNi(const QString& texto) {
  TContribuinte::SetNi(texto);
  const TContribuinte& declarante = m_declaracao->GetContribuinte();
  if (declarante.GetNiDigitos().isEmpty()) return;
  if (EhDoDeclarante())
    throw EAnexoInvalido(GetTipoIdentificacao() == 0 ? Mensagens::kCnpjDoAdministrador : Mensagens::kCnpjDoDeclarante,
                         GetNiFormatado());
  // A process identification with the declarant's root and number kind, such as another
  // establishment, is refused with its own message.
  if (GetTipoIdentificacao() == 1 && GetRaiz() == declarante.GetRaiz() && GetTipo() == declarante.GetTipo())
    throw EAnexoInvalido(Mensagens::kCnpjDoDeclaranteNumero, GetNiFormatado());
}

void TDeclaranteAnexo::SetNiComErro(const QString& texto) {
  TContribuinte::SetNiComErro(texto);
  // Only the exact-number match is recorded, not the root rule of SetNi, and nothing is recorded
  // when no list is attached.
  if (EhDoDeclarante() && GetErros())
    GetErros()->Adiciona(std::make_unique<EAnexoInvalido>(
        GetTipoIdentificacao() == 0 ? Mensagens::kCnpjDoAdministrador : Mensagens::kCnpjDoDeclarante, GetNiFormatado()));
}
