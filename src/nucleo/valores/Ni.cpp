/*
 * Keeps a tax number as bare digits plus its masked form. It is set either strictly, raising on
 * failure, or leniently, storing the number and reporting to the attached list. The subclass
 * supplies the base, the validation, the mask and the check digits.
 */
#include "nucleo/valores/Ni.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/NiContribuinte.h"

QString TNi::RetiraFormatacao(QString& texto) {
  // A number without separators is kept as it is, shared.
  for (const char16_t separador : {u'-', u'.', u'/'})
    if (texto.contains(separador)) texto.remove(separador);
  return texto;
}

void TNi::Armazena(const QString& digitos) {
  m_digitos = digitos;
  m_formatado = Formata(digitos);
  NotificaAlteracao();
}

void TNi::SetNi(const QString& texto) {
  const QString digitos = SemFormatacao(texto);
  if (const int codigo = Valida(digitos))
    throw EContribuinteInvalido(uint16_t(codigo), TNiContribuinte::FormataNi(digitos));
  Armazena(digitos);
}

void TNi::SetNiComErro(const QString& texto) {
  const QString digitos = SemFormatacao(texto);
  const int codigo = Valida(digitos);
  // Storing comes before reporting, so the error carries the newly masked text.
  Armazena(digitos);
  if (codigo && m_erros) m_erros->Adiciona(std::make_unique<EContribuinteInvalido>(uint16_t(codigo), m_formatado));
}

void TNi::Limpar() {
  m_digitos.clear();
  m_formatado.clear();
  NotificaAlteracao();
}

void TNi::SetNiPelaBase(const QString& base) {
  const QString b = SemFormatacao(base);
  SetNi(b + CalculaDV(b));
}

void TNi::SetNiPelaBaseComErro(const QString& base) {
  const QString b = SemFormatacao(base);
  SetNiComErro(b + CalculaDV(b));
}

QString TNi::OrdemCnpj(const QString& numero, bool opcional) {
  const QString digitos = SemFormatacao(numero);
  if (TNiContribuinte::ValidaNi(digitos, kNiIndefinido, false, opcional) != 0) return {};
  if (TNiContribuinte::TipoPeloTamanho(digitos) != kNiCnpj) return {};
  // Length 12 to 14 counts as a CNPJ, and mid(8, 4) takes the four digits after the eight-digit
  // root: for example, 12345678000190 gives 0001.
  return digitos.mid(8, 4);
}
