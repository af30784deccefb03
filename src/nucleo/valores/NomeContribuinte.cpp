#include "nucleo/valores/NomeContribuinte.h"

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/UtilTexto.h"

#include <utility>

namespace {

// À Á Â Ã Ç É Ê Í Ó Ô Õ Ú Ü and their lower-case forms.
constexpr char16_t kAcentuadas[] = u"ÀÁÂÃÇÉÊÍÓÔÕÚÜàáâãçéêíóôõúü";
constexpr char16_t kSinaisEmpresa[] = u"!&'()*+,-./:<>?@_`";

bool ehPessoa(uint8_t tipo) { return tipo == 1; }

bool permitido(QChar c, uint8_t tipo) {
  return ehPessoa(tipo) ? TNomeContribuinte::PermitidoPessoa(c) : TNomeContribuinte::PermitidoEmpresa(c);
}

// Trims and turns every run of blanks into one.
QString semBrancosDuplos(const QString& nome) {
  // Most names are trimmed with single blanks already: those are kept as they are, not copied.
  bool normal = nome.isEmpty() || (nome.front().unicode() > u' ' && nome.back().unicode() > u' ');
  for (qsizetype i = 1; normal && i < nome.size(); ++i)
    if (nome[i] == u' ' && nome[i - 1] == u' ') normal = false;
  if (normal) return nome;
  const QString aparado = Apara(nome);
  QString saida;
  saida.reserve(aparado.size());
  for (QChar c : aparado)
    if (c != u' ' || saida.isEmpty() || saida.back() != u' ') saida += c;
  return saida;
}

bool ehLetra(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
  return QStringView(kAcentuadas).contains(c);
}

}  // namespace

bool TNomeContribuinte::EhLetra(QChar c) { return ehLetra(c); }

bool TNomeContribuinte::PermitidoPessoa(QChar c) { return c == u' ' || ehLetra(c); }

bool TNomeContribuinte::PermitidoEmpresa(QChar c) {
  return c == u' ' || (c >= u'0' && c <= u'9') || ehLetra(c) || QStringView(kSinaisEmpresa).contains(c);
}

int TNomeContribuinte::ValidaNome(QString& nome, uint8_t tipo, bool opcional) {
  if (opcional && nome.isEmpty()) return 0;
  if (tipo == 3) return 0;
  nome = semBrancosDuplos(nome);
  if (!ehPessoa(tipo)) {
    for (QChar c : nome)
      if (!PermitidoEmpresa(c)) return Mensagens::kCaracteresInvalidosNomeOuEmpresa;
    if (nome.size() < 4) return Mensagens::kNomeEmpresarialInvalido;
    for (QChar c : nome)
      if (EhLetra(c)) return 0;
    return Mensagens::kNomeEmpresarialInvalido;
  }
  // One pass: a character refused decides at once; the count of letters, then of words, then the
  // first word too long or with four equal letters in a row, in this order.
  int letras = 0;
  int palavras = 0;
  int erroPalavra = 0;
  int tamanho = 0;     // of the word in hand, 0 between words
  int seguidos = 0;    // equal letters in a row ending here
  bool repete = false;  // the word in hand has four in a row
  const auto fechaPalavra = [&] {
    if (tamanho > 0 && erroPalavra == 0)
      erroPalavra = tamanho > 20 ? Mensagens::kParteMaximoVinte : repete ? Mensagens::kRepeticaoQuatro : 0;
    tamanho = 0;
  };
  QChar anterior;
  for (const QChar c : std::as_const(nome)) {
    // A to Z or a to z in one comparison: most characters of most names.
    if (unsigned((c.unicode() | 0x20) - u'a') >= 26u) {
      if (c == u' ') {
        fechaPalavra();
        continue;
      }
      if (c >= u'0' && c <= u'9') return Mensagens::kAlgarismosNoNome;
      if (!ehLetra(c)) return Mensagens::kCaracteresInvalidosNomeOuEmpresa;
    }
    ++letras;
    if (tamanho == 0) {
      ++palavras;
      repete = false;
      seguidos = 1;
    } else {
      seguidos = c == anterior ? seguidos + 1 : 1;
      repete |= seguidos >= 4;
    }
    ++tamanho;
    anterior = c;
  }
  fechaPalavra();
  if (letras < 2) return Mensagens::kNomeMinimoDuasLetras;
  if (palavras > 15) return Mensagens::kNomeMaximoQuinzePartes;
  return erroPalavra;
}

void TNomeContribuinte::SetValor(const QString& nome) {
  SetOpcional(true);
  QString normalizado = nome;
  const int codigo = ValidaNome(normalizado, m_tipo, true);
  if (codigo == Mensagens::kCaracteresInvalidosNomeOuEmpresa) {
    QString invalidos = QStringLiteral(" ");
    for (QChar c : Apara(nome))
      if (!permitido(c, m_tipo)) invalidos += QString(c) + u' ';
    throw EContribuinteInvalido(
        ehPessoa(m_tipo) ? Mensagens::kCaracteresInvalidosNome : Mensagens::kCaracteresInvalidosEmpresa, invalidos);
  }
  if (codigo) throw EContribuinteInvalido(uint16_t(codigo), normalizado);
  m_nome = normalizado;
  NotificaAlteracao();
}

void TNomeContribuinte::SetNomeComErro(const QString& nome) {
  QString normalizado = nome;
  const int codigo = ValidaNome(normalizado, m_tipo, GetOpcional());
  m_nome = normalizado;
  NotificaAlteracao();
  if (codigo && m_erros) m_erros->Adiciona(std::make_unique<EContribuinteInvalido>(uint16_t(codigo), m_nome));
}

void TNomeContribuinte::Limpar() {
  m_nome.clear();
  NotificaAlteracao();
}
