/*
 * Adds a phone, a fax and an e-mail to the contributor. The error list and the clearing reach all
 * three. The verification checks CPF, name, phone, fax number and e-mail in that order, and keys
 * every error by the formatted CPF.
 */
#include "nucleo/valores/Responsavel.h"

namespace {
enum CampoResponsavel : uint8_t {
  kCampoCpf = 15,
  kCampoNome = 16,
  kCampoDDD = 17,
  kCampoFone = 18,
  kCampoFax = 20,
  kCampoEmail = 21,
};
}  // namespace

void TResponsavel::SetErros(TErros* erros) {
  TContribuinte::SetErros(erros);
  m_fone.SetErros(erros);
  m_fax.SetErros(erros);
  m_email.SetErros(erros);
}

void TResponsavel::LimpaTudo() {
  TContribuinte::LimpaTudo();
  m_fone.Limpa();
  m_fax.Limpa();
  m_email.Limpar();
}

void TResponsavel::VerificaResponsavel(TErros& erros) {
  const QString chave = GetNiFormatado();
  SetOpcional(false);
  VerificaNi(erros, chave, chave, kCampoCpf);
  VerificaNome(erros, chave, chave, kCampoNome);
  // Each Verifica call reads the Opcional flags, so they are set just before it: both phone parts
  // are required, while the fax and the e-mail may be blank.
  m_fone.GetDDD().SetOpcional(false);
  m_fone.GetNumero().SetOpcional(false);
  m_fone.VerificaDDD(erros, chave, chave, kCampoDDD);
  m_fone.VerificaNumero(erros, chave, chave, kCampoFone);
  m_fax.GetDDD().SetOpcional(true);
  m_fax.GetNumero().SetOpcional(true);
  m_fax.VerificaNumero(erros, chave, chave, kCampoFax);
  m_email.SetOpcional(true);
  m_email.VerificaEmail(erros, chave, chave, kCampoEmail);
}
