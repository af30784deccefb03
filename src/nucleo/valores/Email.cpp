/*
 * Validates an e-mail address with a character-by-character state machine and stores it through
 * either a raising or a non-raising setter; both setters notify observers even when the text is
 * refused.
 */
#include "nucleo/valores/Email.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/valores/UtilTexto.h"

#include "plataforma/sistema/Cp1252.h"

namespace {
constexpr qsizetype kTamanhoMaximo = 50;

bool letra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// Characters of an unquoted local part: the printable ASCII ones but the specials, and
// every character of the upper half of Windows-1252.
bool atomo(QChar c) {
  if (c.unicode() >= 128) return Cp1252::representavel(c);
  return letra(c) || digito(c) || QStringView(u"!#$%&'*+-=?^_`{}~").contains(c);
}

}  // namespace

int TEmail::ValidaEmail(const QString& texto, bool opcional) {
  // Only an empty optional text passes early; an empty required one never enters the loop, stays
  // in state 0 and fails.
  if (opcional && texto.isEmpty()) return 0;
  if (texto.size() > kTamanhoMaximo) return Mensagens::kEmailInvalido;
  // States: 0 start of the local part, 1 inside an unquoted atom, 2 inside quotes, 3 after a
  // backslash in quotes, 4 after the closing quote, 5 after a local dot, 6 after @ or a domain
  // dot, 7 inside a domain label, 8 after hyphens in a label.
  int estado = 0;
  // Counts domain labels: it starts at 1 and grows at each domain dot, so pontos >= 2 requires at
  // least one dot after the @.
  int pontos = 1;
  qsizetype i = 0;
  for (; i < texto.size(); ++i) {
    const QChar c = texto[i];
    int proximo = -1;
    switch (estado) {
      case 0:
      case 5:
        if (atomo(c)) proximo = 1;
        else if (c == u'"') proximo = 2;
        break;
      case 1:
        if (c == u'@') proximo = 6;
        else if (c == u'.') proximo = 5;
        else if (atomo(c)) proximo = 1;
        break;
      case 2:
        if (c == u'\\') proximo = 3;
        else if (c == u'"') proximo = 4;
        else if (c != u'\r') proximo = 2;
        break;
      case 3:
        proximo = 2;
        break;
      case 4:
        if (c == u'@') proximo = 6;
        else if (c == u'.') proximo = 5;
        break;
      case 6:
        if (letra(c)) proximo = 7;
        break;
      case 7:
        if (c == u'.') {
          proximo = 6;
          ++pontos;
        } else if (c == u'-') {
          proximo = 8;
        } else if (letra(c) || digito(c)) {
          proximo = 7;
        }
        break;
      case 8:
        if (c == u'-') proximo = 8;
        else if (letra(c) || digito(c)) proximo = 7;
        break;
    }
    if (proximo < 0) break;
    estado = proximo;
  }
  return i == texto.size() && estado == 7 && pontos >= 2 ? 0 : Mensagens::kEmailInvalido;
}

void TEmail::SetValor(const QString& texto) {
  if (ValidaEmail(texto)) {
    m_endereco.clear();
    NotificaAlteracao();
    throw EEmailInvalido(Mensagens::kEmailInvalido, texto);
  }
  m_endereco = texto;
  NotificaAlteracao();
}

void TEmail::SetValorComErro(const QString& texto) {
  m_endereco = texto;
  NotificaAlteracao();
  // The text is stored either way; without an attached list a failure is not recorded anywhere.
  if (m_erros && ValidaEmail(texto)) m_erros->Adiciona(std::make_unique<EEmailInvalido>(Mensagens::kEmailInvalido, texto));
}

void TEmail::VerificaEmail(TErros& erros, const QString& aQuemPertence, const QString& quemEh,
                           uint8_t objeto) const {
  if (ValidaEmail(m_endereco))
    AdicionaPendencia<EEmailInvalido>(erros, Mensagens::kEmailInvalido, m_endereco, 1, aQuemPertence, quemEh, objeto);
  else if (Apara(m_endereco).isEmpty())
    AdicionaPendencia<EEmailInvalido>(erros, Mensagens::kEmailNaoInformado, m_endereco, 0, aQuemPertence, quemEh, objeto);
}
