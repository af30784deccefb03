/*
 * Decides the kind of a tax number, either forced at construction or inferred from its length, and
 * routes validation, masking and check-digit computation to the CPF, CNPJ or process rules. The
 * member methods go through GetTipoNi and so honour the forced kind; the static ones go by length
 * alone. VerificaEvento adds findings about a declarant's special-situation event to an error
 * list.
 */
#include "nucleo/valores/NiContribuinte.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/Processo.h"

TNiContribuinte::TNiContribuinte(uint8_t tipo, bool somenteCnpj, bool exigeMatriz)
    : m_tipoForcado(tipo), m_somenteCnpj(somenteCnpj), m_exigeMatriz(exigeMatriz) {}

uint8_t TNiContribuinte::TipoPeloTamanho(QStringView digitos) {
  const qsizetype n = digitos.size();
  if (n == 9 || n == 11) return kNiCpf;
  if (n >= 12 && n <= 14) return kNiCnpj;
  if (n >= 15 && n <= 20) return kNiProcesso;
  return kNiIndefinido;
}

uint8_t TNiContribuinte::GetTipoNi(const QString& texto) const {
  // CNPJ-only always wins unless the forced kind is a process.
  if (m_somenteCnpj && m_tipoForcado != kNiProcesso) return kNiCnpj;
  // This writes the mutable member, so later calls of any length use the length rule: for example,
  // a number forced to CNPJ that is given 11 digits is a CPF from then on.
  if (m_tipoForcado == kNiCnpj && texto.size() < 12) m_tipoForcado = kNiIndefinido;
  return m_tipoForcado != kNiIndefinido ? m_tipoForcado : TipoPeloTamanho(texto);
}

QString TNiContribuinte::ExtraiBase(const QString& texto) const {
  // ExtraiBase strips separators itself; Valida, Formata and CalculaDV take the text as passed.
  const QString digitos = SemFormatacao(texto);
  switch (GetTipoNi(digitos)) {
    case kNiCpf: return digitos.left(9);
    case kNiCnpj: return digitos.left(12);
    case kNiProcesso: return digitos.left(20);
    default: return digitos;
  }
}

int TNiContribuinte::Valida(const QString& texto) const {
  switch (GetTipoNi(texto)) {
    case kNiCpf: return TCpf::ValidaCpf(texto, GetOpcional());
    case kNiCnpj: return TCnpj::ValidaCnpj(texto, m_exigeMatriz, GetOpcional());
    case kNiProcesso: return TProcesso::ValidaProcesso(texto, GetOpcional());
    default: return texto.isEmpty() ? Mensagens::kNiObrigatorio : Mensagens::kCpfCnpjInvalido;
  }
}

QString TNiContribuinte::Formata(const QString& texto) const {
  switch (GetTipoNi(texto)) {
    case kNiCpf: return TCpf::FormataCpf(texto);
    case kNiCnpj: return TCnpj::FormataCnpj(texto);
    default: return texto;
  }
}

QString TNiContribuinte::CalculaDV(const QString& base) const {
  switch (GetTipoNi(base)) {
    case kNiCpf: return TCpf::CalculaDVCpf(base);
    case kNiCnpj: return TCnpj::CalculaDVCnpj(base);
    default: return {};
  }
}

int TNiContribuinte::ValidaNi(const QString& numero, uint8_t tipo, bool exigeMatriz, bool opcional) {
  if (tipo == kNiIndefinido) tipo = TipoPeloTamanho(numero);
  switch (tipo) {
    case kNiCpf: return TCpf::ValidaCpf(numero, opcional);
    case kNiCnpj: return TCnpj::ValidaCnpj(numero, exigeMatriz, opcional);
    case kNiProcesso: return TProcesso::ValidaProcesso(numero, opcional);
    default: return Mensagens::kCpfCnpjInvalido;
  }
}

QString TNiContribuinte::FormataNi(const QString& numero) {
  switch (TipoPeloTamanho(numero)) {
    case kNiCpf: return TCpf::FormataCpf(numero);
    case kNiCnpj: return TCnpj::FormataCnpj(numero);
    default: return numero;
  }
}

QString TNiContribuinte::CalculaDVNi(const QString& base) {
  switch (TipoPeloTamanho(base)) {
    case kNiCpf: return TCpf::CalculaDVCpf(base);
    case kNiCnpj: return TCnpj::CalculaDVCnpj(base);
    default: return {};
  }
}

void TNiContribuinte::VerificaEvento(TErros& erros, const QString& aQuemPertence, const QString& quemEh,
                                     uint8_t objeto, const QString& dataEvento, int16_t tipoEvento,
                                     bool situacaoEspecial) const {
  // Nothing is checked unless the declarant is in a special situation.
  if (!situacaoEspecial) return;
  const bool semData = dataEvento.isEmpty() || dataEvento == QStringLiteral("30/12/1899");
  auto achado = [&](uint16_t codigo, const QString& argumento) {
    AdicionaPendencia<ETipoDataEventoInvalida>(erros, codigo, argumento, 1, aQuemPertence, quemEh, objeto);
  };
  // For a CNPJ only the missing date matters, and the event type is not checked.
  if (TipoPeloTamanho(GetNiDigitos()) == kNiCnpj) {
    if (semData) achado(Mensagens::kDataEventoObrigatoria, {});
    return;
  }
  // Event types 1 and 2 name the event in the message, and any other type gets the generic
  // special-situation message.
  if (semData) {
    if (tipoEvento == 1)
      achado(Mensagens::kDataEventoTipo, QStringLiteral("encerramento de espólio"));
    else if (tipoEvento == 2)
      achado(Mensagens::kDataEventoTipo, QStringLiteral("saída definitiva do país"));
    else
      achado(Mensagens::kDataEventoSituacaoEspecial, {});
  }
  // This runs whether or not a date is present, so a missing date and a missing type may both be
  // reported.
  if (tipoEvento == 0 || tipoEvento == -1) achado(Mensagens::kTipoEventoObrigatorio, {});
}
