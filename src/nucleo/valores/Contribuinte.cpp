/*
 * Keeps a tax number and its name in step: each setter that can change the number's kind passes
 * the resulting kind on to the name, and the error list, clearing and change flag reach both
 * parts. Validation checks the number first and the name only when the number passes. The Verifica
 * methods turn failing codes into EContribuinteInvalido findings on the caller's list. Copying
 * uses the setters that never raise, so an invalid stored value is carried over as it is.
 */
#include "nucleo/valores/Contribuinte.h"

#include "nucleo/mensagens/Pendencia.h"

TContribuinte::TContribuinte(uint8_t tipo, bool somenteCnpj, bool exigeMatriz)
    : TNiContribuinte(tipo, somenteCnpj, exigeMatriz), m_nome(tipo) {}

void TContribuinte::SetNi(const QString& texto) {
  TNiContribuinte::SetNi(texto);
  // GetTipo is read after the base setter has run, so the name takes the kind the number resolved
  // to, not one given by the caller.
  m_nome.SetTipo(GetTipo());
}

void TContribuinte::SetNiComErro(const QString& texto) {
  TNiContribuinte::SetNiComErro(texto);
  m_nome.SetTipo(GetTipo());
}

void TContribuinte::SetErros(TErros* erros) {
  TNiContribuinte::SetErros(erros);
  m_nome.SetErros(erros);
}

void TContribuinte::SetTipo(uint8_t tipo) {
  TNiContribuinte::SetTipo(tipo);
  m_nome.SetTipo(tipo);
}

int TContribuinte::CodigoErroNi() const {
  return ValidaNi(GetNiDigitos(), GetTipo(), GetExigeMatriz(), GetOpcional());
}

int TContribuinte::ValidaContribuinte() const {
  // A nonzero number code wins: an invalid number with an empty name reports only the number's
  // code.
  if (const int codigo = CodigoErroNi()) return codigo;
  QString nome = m_nome.GetValor();
  return TNomeContribuinte::ValidaNome(nome, GetTipo(), GetOpcional());
}

void TContribuinte::VerificaNi(TErros& erros, const QString& aQuemPertence, const QString& quemEh,
                               uint8_t objeto) const {
  if (const int codigo = CodigoErroNi())
    AdicionaPendencia<EContribuinteInvalido>(erros, uint16_t(codigo), GetNiDigitos(), 1, aQuemPertence, quemEh,
                                             objeto);
}

void TContribuinte::VerificaNome(TErros& erros, const QString& aQuemPertence, const QString& quemEh,
                                 uint8_t objeto) const {
  QString nome = m_nome.GetValor();
  if (const int codigo = TNomeContribuinte::ValidaNome(nome, GetTipo(), GetOpcional()))
    AdicionaPendencia<EContribuinteInvalido>(erros, uint16_t(codigo), m_nome.GetValor() + u' ' + GetNiFormatado(),
                                             1, aQuemPertence, quemEh, objeto);
}

void TContribuinte::CopiaPara(TContribuinte& destino) const {
  // Empty digits clear the destination's number through Limpar instead of setting an empty text.
  if (GetNiDigitos().isEmpty())
    destino.Limpar();
  else
    destino.SetNiComErro(GetNiFormatado());
  if (m_nome.GetValor().isEmpty())
    destino.m_nome.Limpar();
  else
    destino.m_nome.SetNomeComErro(m_nome.GetValor());
}

void TContribuinte::LimpaTudo() {
  Limpar();
  m_nome.Limpar();
}

void TContribuinte::SetModificado(bool modificado) {
  TNiContribuinte::SetModificado(modificado);
  m_nome.SetModificado(modificado);
}

// Either part changed counts as the whole having changed.
bool TContribuinte::GetModificado() const { return TNiContribuinte::GetModificado() || m_nome.GetModificado(); }
