/*
 * Transacao is a thin handle: each operation forwards to a shared interno::NucleoTransacao, which
 * keeps the connection core, the parameter list and the buffer montaTpb builds from it. A second
 * shared cell, m_eu, holds a pointer back to the handle. Construction sets it, each move repoints
 * it to the new owner and destruction nulls it, so weak references from referencia() follow the
 * object or see it gone.
 */
#include "plataforma/bd/Transacao.h"

#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Interno.h"

namespace bd {

Transacao::Transacao(const QStringList& parametros)
    : m(std::make_shared<interno::NucleoTransacao>()), m_eu(std::make_shared<Transacao*>(this)) {
  defineParametros(parametros);
}

Transacao::Transacao(Conexao& conexao, const QStringList& parametros) : Transacao(parametros) {
  defineConexao(&conexao);
}

Transacao::~Transacao() {
  // A moved-from object has both pointers empty, so it neither discards a core nor clears the
  // back-pointer that now belongs to its successor.
  if (m) m->descarta();
  if (m_eu) *m_eu = nullptr;
}

Transacao::Transacao(Transacao&& o) noexcept : m(std::move(o.m)), m_eu(std::move(o.m_eu)) {
  if (m_eu) *m_eu = this;
}

Transacao& Transacao::operator=(Transacao&& o) noexcept {
  if (this != &o) {
    // The core this object held is discarded before the other's is taken, as in the destructor,
    // and its old back-pointer is nulled so its holders see that transaction gone.
    if (m) m->descarta();
    if (m_eu) *m_eu = nullptr;
    m = std::move(o.m);
    m_eu = std::move(o.m_eu);
    if (m_eu) *m_eu = this;
  }
  return *this;
}

void Transacao::defineConexao(Conexao* conexao) { m->vincula(conexao ? conexao->nucleo() : nullptr); }

bool Transacao::temConexao() const { return m->conexao != nullptr; }

// Compared by core, not by Conexao object; an unbound transaction matches no connection.
bool Transacao::vinculadaA(const Conexao& conexao) const { return m->conexao && m->conexao == conexao.nucleo(); }

const QStringList& Transacao::parametros() const { return m->parametros; }

void Transacao::defineParametros(const QStringList& parametros) {
  // The buffer is built before the list is stored: if montaTpb raises, the old parameters and
  // buffer stay as they were.
  m->tpb = interno::montaTpb(parametros);
  m->parametros = parametros;
}

bool Transacao::ativa() const { return m->ativa(); }

bool Transacao::pendente() const { return m->ativa() && m->alterada; }

void Transacao::inicia() { m->inicia(); }

void Transacao::commit() { m->commit(); }

void Transacao::prepara(const QByteArray& descricao) { m->prepara(descricao); }

void Transacao::soltaPreparada() { m->soltaPreparada(); }

void Transacao::commitRetendo() { m->commitRetendo(); }

void Transacao::rollback() { m->rollback(); }

void Transacao::rollbackRetendo() { m->rollbackRetendo(); }

QStringList OpcoesTransacao::leituraEscrita() {
  return {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
}

QStringList OpcoesTransacao::somenteLeitura() {
  return {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
          QStringLiteral("nowait")};
}

QStringList OpcoesTransacao::retratoLeitura() {
  return {QStringLiteral("concurrency"), QStringLiteral("nowait"), QStringLiteral("read")};
}

}  // namespace bd
