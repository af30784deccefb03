/*
 * Keeps the lawyer's number and the "informed" flag in step: every way of setting or clearing the
 * number recomputes m_informado from what is left. ValidaAdvogado is the checked path for a typed
 * number. It throws before the flag is raised, so a refused number never counts as informed. SetNi
 * and SetNiComErro are the plain setters, and they derive the flag from the digits alone.
 */
#include "nucleo/modelo/TAdvogadoAnexo.h"

#include "nucleo/mensagens/EAnexoInvalido.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"

TAdvogadoAnexo::TAdvogadoAnexo(TTolv& declaracao) : m_declaracao(&declaracao) {
  // Copies the declaration's error list only when one is attached; otherwise the lawyer keeps
  // whatever list its base starts with.
  if (declaracao.GetErros()) SetErros(declaracao.GetErros());
}

void TAdvogadoAnexo::ValidaAdvogado(const QString& texto, TTolv& declaracao) {
  // Without any number the lawyer is missing, whatever the number's own rule would say.
  if (SemFormatacao(texto).trimmed().isEmpty()) {
    // The lawyer is cleared before throwing, so no earlier number survives a blank entry.
    Limpar();
    m_informado = 0;
    throw EAnexoInvalido(Mensagens::kAdvogadoAusente, GetNiFormatado());
  }
  TContribuinte::SetNi(texto);
  const TContribuinte& declarante = declaracao.GetContribuinte();
  // The check runs only when the declarant has a number, and only a CNPJ can match; a CPF lawyer
  // never trips it. When it throws, the new number is already set but the flag keeps its previous
  // value.
  if (!declarante.GetNiDigitos().isEmpty() && GetTipo() == kNiCnpj && GetRaiz() == declarante.GetRaiz())
    throw EAnexoInvalido(Mensagens::kCnpjDoDeclarante, GetNiFormatado());
  m_informado = 1;
}

void TAdvogadoAnexo::LimpaAdvogado() {
  LimpaTudo();
  // The flag follows whatever name LimpaTudo leaves, not the number.
  m_informado = GetNome().GetValor().isEmpty() ? 0 : 1;
}

void TAdvogadoAnexo::SetNi(const QString& texto) {
  TContribuinte::SetNi(texto);
  m_informado = GetNiDigitos().isEmpty() ? 0 : 1;
}

void TAdvogadoAnexo::SetNiComErro(const QString& texto) {
  TContribuinte::SetNiComErro(texto);
  m_informado = GetNiDigitos().isEmpty() ? 0 : 1;
}
