/*
 * Loads the signature plug-in through CodigoExterno, finds its VA5 entry with dlsym and calls it
 * from Confere. Carrega always unloads first, and a module without VA5 is closed at once, so
 * Carregada stays false.
 */
#include "plataforma/integridade/BibliotecaAssinatura.h"

#include <dlfcn.h>

#include "plataforma/sistema/CodigoExterno.h"

BibliotecaAssinatura::~BibliotecaAssinatura() { Descarrega(); }

bool BibliotecaAssinatura::Carrega(const QString& caminho) {
  Descarrega();
  m_modulo = CodigoExterno::Carrega(caminho, &m_recusa);
  if (!m_modulo) return false;
  m_va5 = reinterpret_cast<FuncaoVA5>(dlsym(m_modulo, "VA5"));
  if (!m_va5) Descarrega();
  return Carregada();
}

bool BibliotecaAssinatura::Confere(const Dados& d) const {
  if (!m_va5) return false;
  // QByteArray keeps a terminating zero after its data: each argument is a C string.
  return m_va5(d.autenticacao.constData(), d.ni.constData(), d.controle.constData(), d.dia, d.mes, d.ano, d.hora,
               d.minuto, d.segundo) != 0;
}

void BibliotecaAssinatura::Descarrega() {
  // The entry is cleared before dlclose so that Confere never calls into a closed module.
  m_va5 = nullptr;
  if (m_modulo) dlclose(m_modulo);
  m_modulo = nullptr;
}
