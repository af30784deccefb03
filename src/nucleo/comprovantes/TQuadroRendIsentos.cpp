#include "nucleo/comprovantes/TQuadroRendIsentos.h"

#include "nucleo/valores/UtilTexto.h"

namespace {

const QString kFraseCopa = QStringLiteral(
    "Benefícios indiretos e reembolso de despesas recebidos por Voluntários da Fifa, da Subsidiária Fifa no "
    "Brasil ou do LOC");
const QString kFraseBolsa = QStringLiteral("Bolsas de estudo pagos ou creditados aos médicos-residentes");
const QString kFraseAbono = QStringLiteral("Abono pecuniário");

}  // namespace

// The pointer array is filled in the same order as the fields. SetModificado(false) leaves a
// freshly built box unmarked.
TQuadroRendIsentos::TQuadroRendIsentos()
    : m_valores{&m_linha01,   &m_diarias,   &m_molestia, &m_lucros,     &m_titularSocio, &m_indenizacoes,
                &m_somaAbono, &m_somaBolsa, &m_somaCopa, &m_somaOutros, &m_linha07} {
  SetModificado(false);
}

void TQuadroRendIsentos::AcrescentaFrases() {
  // A phrase that is already present, or whose sum is zero, is skipped. For example, a nonzero
  // medical-residents sum appends its phrase on the first call, and a second call adds nothing.
  const auto acrescenta = [this](const TMonetario& soma, bool& presente, const QString& frase) {
    if (presente || soma.EhZero()) return;
    AcrescentaDescricao(frase);
    presente = true;
  };
  acrescenta(m_somaCopa, m_temFraseCopa, kFraseCopa);
  acrescenta(m_somaBolsa, m_temFraseBolsa, kFraseBolsa);
  acrescenta(m_somaAbono, m_temFraseAbono, kFraseAbono);
}

void TQuadroRendIsentos::AcrescentaDescricao(const QString& texto) {
  const QString novo = Apara(texto);
  if (novo.isEmpty()) return;
  const QString atual = m_descricao.GetValor();
  // For example, a description "A" plus the text " B " becomes "A, B", and a blank text leaves "A"
  // unchanged.
  m_descricao.SetValor(atual.isEmpty() ? novo : atual + QStringLiteral(", ") + novo);
}

void TQuadroRendIsentos::Limpar() {
  for (TMonetario* valor : m_valores) valor->Limpar();
  m_descricao.Limpar();
  m_temFraseCopa = m_temFraseBolsa = m_temFraseAbono = false;
}

bool TQuadroRendIsentos::GetModificado() const {
  // Once any amount or the description reports a change, the flag stays true without checking
  // again.
  if (!m_modificado) {
    m_modificado = m_descricao.GetModificado();
    for (const TMonetario* valor : m_valores) m_modificado = m_modificado || valor->GetModificado();
  }
  return m_modificado;
}

void TQuadroRendIsentos::SetModificado(bool modificado) {
  m_modificado = modificado;
  for (TMonetario* valor : m_valores) valor->SetModificado(modificado);
  m_descricao.SetModificado(modificado);
}
