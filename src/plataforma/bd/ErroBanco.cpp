/*
 * Builds the database layer's single error type from the parts of an engine status, keeping a
 * UTF-8 copy of the message for what(). Two queries compare the stored gds codes with fixed engine
 * codes: the first code alone for lack of memory, and the first or any later code for a file held
 * by another process.
 */
#include "plataforma/bd/ErroBanco.h"

#include <algorithm>

namespace bd {

namespace {
constexpr intptr_t kMemoriaVirtualEsgotada = 335544430;  // isc_virmemexh
constexpr intptr_t kAbertoPorOutroMotor = 335545107;     // isc_already_opened
}

// The UTF-8 copy is made once here, so what() can return a pointer that lives as long as the
// object. An empty engine text falls back to the message.
ErroBanco::ErroBanco(const QString& mensagem, int sqlcode, intptr_t codigoGds,
                     const QString& sqlstate, std::vector<intptr_t> outrosCodigos, int erroSistema,
                     const QString& textoMotor)
    : m_mensagem(mensagem),
      m_sqlcode(sqlcode),
      m_codigoGds(codigoGds),
      m_sqlstate(sqlstate),
      m_outrosCodigos(std::move(outrosCodigos)),
      m_erroSistema(erroSistema),
      m_textoMotor(textoMotor.isEmpty() ? mensagem : textoMotor),
      m_utf8(mensagem.toUtf8()) {}

// A refusal carries no engine codes, so faltaMemoria() and emUsoPorOutroProcesso() both answer
// false for it; only m_recusado tells it apart.
ErroBanco ErroBanco::Recusa(const QString& mensagem, int erroSistema) {
  ErroBanco e(mensagem, 0, 0, {}, {}, erroSistema);
  e.m_recusado = true;
  return e;
}

bool ErroBanco::faltaMemoria() const { return m_codigoGds == kMemoriaVirtualEsgotada; }

bool ErroBanco::emUsoPorOutroProcesso() const {
  // The engine reports it under an I/O error of the lock, as the second code of the status.
  return m_codigoGds == kAbertoPorOutroMotor ||
         std::find(m_outrosCodigos.begin(), m_outrosCodigos.end(), kAbertoPorOutroMotor) != m_outrosCodigos.end();
}

}  // namespace bd
