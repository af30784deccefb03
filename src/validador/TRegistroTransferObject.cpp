/*
 * Turns lines of a declaration file into stored rows through up to three prepared stored
 * procedures. A derived record's constructor prepares them with Prepara, finds input positions and
 * registers start values with Inicial. For each group, ReiniciaParametros nulls every input and
 * reapplies those values, Preenche fills the inputs, and Grava runs the first procedure, then the
 * second and third only when marked pending. DeveGravar and CompletoAntes use a bitset of seen
 * types to tell when a new line closes the current group.
 */
#include "validador/TRegistroTransferObject.h"

#include <QDate>

#include "plataforma/bd/Procedimento.h"
#include "validador/TDataAccess.h"

using enum TTipoRegistro;

namespace {

// The twin of a beneficiary type: the other kind of beneficiary of the same block.
int Gemeo(TTipoRegistro tipo) {
  // Pairs the person and company beneficiaries of the same block. Any other type has no twin and
  // gives -1, which the callers read as no pair.
  switch (tipo) {
    case BPFDEC: return Ordinal(BPJDEC);
    case BPJDEC: return Ordinal(BPFDEC);
    case BPFFCI: return Ordinal(BPJFCI);
    case BPJFCI: return Ordinal(BPFFCI);
    case BPFPROC: return Ordinal(BPJPROC);
    case BPJPROC: return Ordinal(BPFPROC);
    default: return -1;
  }
}

}  // namespace

TRegistroTransferObject::TRegistroTransferObject(TDataAccess& banco, TArquivoDados& dados)
    : m_banco(banco), m_dados(dados) {}

TRegistroTransferObject::~TRegistroTransferObject() = default;

TRegistroTransferObject::Tipos TRegistroTransferObject::TiposDe(std::initializer_list<TTipoRegistro> tipos) {
  Tipos t;
  for (TTipoRegistro tipo : tipos) t.set(size_t(Ordinal(tipo)));
  return t;
}

void TRegistroTransferObject::Grava() {
  // Without a first procedure nothing runs, and the pending marks stay as they are.
  if (!m_proc1) return;
  m_proc1->executa();
  if (m_proc2 && m_pendente2) {
    m_proc2->executa();
    // Cleared after running, so a later Grava of the same group does not run it twice.
    m_pendente2 = false;
  }
  if (m_proc3 && m_pendente3) {
    m_proc3->executa();
    m_pendente3 = false;
  }
}

void TRegistroTransferObject::ReiniciaParametros() {
  for (auto* p : {m_proc1.get(), m_proc2.get(), m_proc3.get()})
    if (p) p->limpaParametros();
  // Kept start values are written after the clearing, so they replace the null that each input was
  // just given.
  for (const ValorInicial& v : m_iniciais) {
    switch (v.valor.tipo()) {
      case bd::Dado::Tipo::Data:
        v.procedimento->defineData(v.posicao, v.valor.comoData());
        break;
      case bd::Dado::Tipo::Inteiro:
        v.procedimento->defineInteiro(v.posicao, v.valor.comoInteiro());
        break;
      default:
        v.procedimento->defineTexto(v.posicao, v.valor.comoTexto());
        break;
    }
  }
  m_pendente2 = m_pendente3 = false;
}

void TRegistroTransferObject::Inicial(bd::Procedimento& procedimento, int posicao, const bd::Dado& valor) {
  m_iniciais.push_back({&procedimento, posicao, valor});
}

bool TRegistroTransferObject::DeveGravar(TTipoRegistro tipo) {
  const size_t t = size_t(Ordinal(tipo));
  const int gemeo = Gemeo(tipo);
  // Example: after a BPFDEC line its bit is set. A following BPJDEC finds its twin set, so all
  // bits are cleared and true is returned, and BPJDEC itself is left unmarked.
  if (!m_vistos.test(t) && (gemeo < 0 || !m_vistos.test(size_t(gemeo)))) {
    m_vistos.set(t);
    return false;
  }
  m_vistos.reset();
  return true;
}

bool TRegistroTransferObject::CompletoAntes(TTipoRegistro tipo) const {
  const int gemeo = Gemeo(tipo);
  return m_vistos.test(size_t(Ordinal(tipo))) || (gemeo >= 0 && m_vistos.test(size_t(gemeo)));
}

std::unique_ptr<bd::Procedimento> TRegistroTransferObject::Prepara(const char* nome) {
  auto p = std::make_unique<bd::Procedimento>(m_banco.Transacao(), QString::fromLatin1(nome));
  p->prepara();
  return p;
}

int TRegistroTransferObject::Entrada(const bd::Procedimento& procedimento, const char* nome) {
  return procedimento.posicaoEntrada(QString::fromLatin1(nome));
}

int TRegistroTransferObject::Saida(const bd::Procedimento& procedimento, const char* nome) {
  return procedimento.posicaoSaida(QString::fromLatin1(nome));
}

void TRegistroTransferObject::Texto(bd::Procedimento& procedimento, int posicao, QStringView texto) {
  procedimento.defineTexto(posicao, texto);
}

void TRegistroTransferObject::TextoOuNulo(bd::Procedimento& procedimento, int posicao, QStringView texto) {
  if (texto.isEmpty())
    procedimento.defineNulo(posicao);
  else
    procedimento.defineTexto(posicao, texto);
}
