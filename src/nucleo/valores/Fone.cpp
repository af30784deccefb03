/*
 * Implements the three phone parts on a shared store-and-notify path through Armazena. The raising
 * SetValor validates with the part's own rule and, on refusal, may empty the part before throwing.
 * SetValorComErro stores whatever arrives and posts any failure to the attached list. TFone passes
 * the error list and clearing on to its parts and turns failing area-code and number codes into
 * EFoneInvalido findings.
 */
#include "nucleo/valores/Fone.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/valores/UtilTexto.h"

void TFoneParte::Armazena(const QString& texto) {
  m_texto = texto;
  NotificaAlteracao();
}

void TFoneParte::SetValor(const QString& texto) {
  if (const int codigo = Valida(texto)) {
    // Emptying happens before the throw, so observers see the cleared part; the extension
    // overrides EsvaziaAoRecusar and keeps its text.
    if (EsvaziaAoRecusar()) Armazena(QString());
    throw EFoneInvalido(uint16_t(codigo), ArgumentoErro(texto));
  }
  Armazena(texto);
}

void TFoneParte::SetValorComErro(const QString& texto) {
  Armazena(texto);
  if (const int codigo = Valida(texto); codigo && m_erros)
    m_erros->Adiciona(std::make_unique<EFoneInvalido>(uint16_t(codigo), texto));
}

QString TFoneDDD::GetFormatado() const {
  const QString texto = GetValor();
  return texto.isEmpty() ? QString() : u'(' + texto + u')';
}

int TFoneDDD::ValidaDDD(const QString& texto, bool opcional) {
  const QString aparado = Apara(texto);
  // A nonempty text that Apara reduces to nothing is refused even when the part is optional; only
  // a truly empty optional text passes.
  if (aparado.isEmpty()) return opcional && texto.isEmpty() ? 0 : Mensagens::kDDDInvalido;
  // For example, "61" passes, while "06" (leading zero) and "6" (one digit) both fail.
  if (aparado.size() != 2 || !SomenteNumeros(texto) || texto[0] == u'0') return Mensagens::kDDDInvalido;
  return 0;
}

QString TFoneNumero::GetFormatado() const {
  const QString texto = GetValor();
  if (texto.size() < 5) return texto;
  // Splits before the last four characters: "912345678" becomes "91234-5678"; a text shorter than
  // five characters is shown as stored.
  return texto.left(texto.size() - 4) + u'-' + texto.right(4);
}

void TFoneNumero::SetValorComErro(const QString& texto) {
  // An optional zeros-only number is stored empty, so it later validates as absent instead of
  // failing.
  TFoneParte::SetValorComErro(GetOpcional() && SomenteZeros(texto) ? QString() : texto);
}

int TFoneNumero::ValidaNumero(const QString& texto, bool opcional) {
  int codigo = 0;
  if (texto.isEmpty())
    codigo = opcional ? 0 : Mensagens::kFoneCurto;
  else if (texto.size() < 8 || !SomenteNumeros(texto))
    codigo = Mensagens::kFoneCurto;
  // The leading-zero code overrides any earlier one, so "0123" reports kFoneIniciaZero rather than
  // kFoneCurto.
  if (!texto.isEmpty() && texto[0] == u'0') codigo = Mensagens::kFoneIniciaZero;
  return codigo;
}

int TFoneRamal::ValidaRamal(const QString& texto) { return SomenteNumeros(texto) ? 0 : Mensagens::kRamalInvalido; }

void TFone::SetErros(TErros* erros) {
  m_erros = erros;
  m_ddd.SetErros(erros);
  m_numero.SetErros(erros);
  m_ramal.SetErros(erros);
}

void TFone::Limpa() {
  m_ddd.Limpar();
  m_numero.Limpar();
  m_ramal.Limpar();
}

void TFone::VerificaDDD(TErros& erros, const QString& aQuemPertence, const QString& quemEh, uint8_t objeto) const {
  if (const int codigo = m_ddd.CodigoErro())
    AdicionaPendencia<EFoneInvalido>(erros, uint16_t(codigo), m_ddd.GetValor(), 1, aQuemPertence, quemEh, objeto);
}

void TFone::VerificaNumero(TErros& erros, const QString& aQuemPertence, const QString& quemEh,
                           uint8_t objeto) const {
  if (const int codigo = m_numero.CodigoErro())
    AdicionaPendencia<EFoneInvalido>(erros, uint16_t(codigo), m_numero.GetValor(), 1, aQuemPertence, quemEh,
                                     objeto);
}
