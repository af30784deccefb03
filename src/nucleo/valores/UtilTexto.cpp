/*
 * Text helpers for the declaration file and for names: trimming, upper case without accents, word
 * counting and splitting, digit tests, padding, path pieces, a fixed-width cents field and a
 * rounded sum. Words are separated only by U+0020, and only ASCII 0 to 9 count as digits. The
 * functions share no state apart from the particle list, which is built on first use.
 */
#include "nucleo/valores/UtilTexto.h"

#include "nucleo/valores/Valor.h"

#include <array>
#include <stdexcept>

namespace {

// ASCII only: digits of other scripts, which QChar::isDigit accepts, do not count here.
bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The Portuguese accents of the declaration file's texts.
QChar semAcentoPortugues(QChar c) {
  // Both cases map to the upper plain letter. Any other character, an ñ for instance, comes back
  // unchanged.
  switch (c.unicode()) {
    case u'À': case u'Á': case u'Â': case u'Ã': case u'à': case u'á': case u'â': case u'ã': return u'A';
    case u'Ç': case u'ç': return u'C';
    case u'É': case u'Ê': case u'é': case u'ê': return u'E';
    case u'Í': case u'í': return u'I';
    case u'Ó': case u'Ô': case u'Õ': case u'ó': case u'ô': case u'õ': return u'O';
    case u'Ú': case u'Ü': case u'ú': case u'ü': return u'U';
    default: return c;
  }
}

// The upper half of Windows-1252: accented letters to their plain letter, the rest to a blank.
QChar semAcentoCp1252(QChar c) {
  // Covers code points 0xC0 to 0xFF plus 0x0178. Those in that range left out of the letter
  // groups, such as 0xD7 and 0xF7, become blanks like every other character.
  const char16_t u = c.unicode();
  if ((u >= 0xC0 && u <= 0xC5) || (u >= 0xE0 && u <= 0xE5)) return u'A';
  if (u == 0xC7 || u == 0xE7) return u'C';
  if ((u >= 0xC8 && u <= 0xCB) || (u >= 0xE8 && u <= 0xEB)) return u'E';
  if ((u >= 0xCC && u <= 0xCF) || (u >= 0xEC && u <= 0xEF)) return u'I';
  if (u == 0xD1 || u == 0xF1) return u'N';
  if ((u >= 0xD2 && u <= 0xD6) || (u >= 0xF2 && u <= 0xF6)) return u'O';
  if ((u >= 0xD9 && u <= 0xDC) || (u >= 0xF9 && u <= 0xFC)) return u'U';
  if (u == 0xDD || u == 0xFD || u == 0xFF || u == 0x0178) return u'Y';
  return u' ';
}

bool separadorPalavra(QChar c) { return QStringView(u"',-./:;").contains(c); }

// Compared in upper case, so "da" and "Da" are particles too.
bool particula(const QString& palavra) {
  static const QStringList kParticulas = {QStringLiteral("DE"), QStringLiteral("DA"), QStringLiteral("DO"),
                                          QStringLiteral("DAS"), QStringLiteral("DOS"), QStringLiteral("EM")};
  return kParticulas.contains(palavra.toUpper());
}

}  // namespace

// Every code unit up to U+0020 counts as blank at either end: "\t x \n" gives "x", and an
// all-blank text gives empty.
QString Apara(QStringView texto) {
  qsizetype inicio = 0;
  qsizetype fim = texto.size();
  while (inicio < fim && texto[inicio].unicode() <= u' ') ++inicio;
  while (fim > inicio && texto[fim - 1].unicode() <= u' ') --fim;
  return texto.mid(inicio, fim - inicio).toString();
}

QString NormalizaTextoArquivo(QStringView texto, bool apostrofo) {
  const QString aparado = Apara(texto);
  QString saida;
  saida.reserve(aparado.size());
  // Only ASCII a to z is upper-cased directly. Other lower-case letters change only when they
  // carry a Portuguese accent.
  for (QChar c : aparado) {
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - (u'a' - u'A'));
    else if (c == u'\'' && apostrofo)
      c = u' ';
    else
      c = semAcentoPortugues(c);
    // A blank is dropped after another, so runs collapse, apostrophes turned into blanks included:
    // "d'água  x" with the flag gives "D AGUA X".
    if (c == u' ' && !saida.isEmpty() && saida.back() == u' ') continue;
    saida += c;
  }
  return saida;
}

QString RemoveAcentos(QStringView texto) {
  QString saida;
  saida.reserve(texto.size());
  for (QChar c : texto) {
    // ASCII a to z is upper-cased and other ASCII is kept; anything else goes through the
    // Windows-1252 map.
    if (c >= u'a' && c <= u'z')
      saida += QChar(c.unicode() - (u'a' - u'A'));
    else if (c.unicode() < 128)
      saida += c;
    else
      saida += semAcentoCp1252(c);
  }
  return saida;
}

// A word starts at each non-blank that follows a blank or the start. "  a\tb  c" counts 2, because
// the tab belongs to the word.
int ContaPalavras(QStringView texto) {
  int palavras = 0;
  bool dentro = false;
  for (QChar c : texto) {
    if (c == u' ') {
      dentro = false;
    } else if (!dentro) {
      dentro = true;
      ++palavras;
    }
  }
  return palavras;
}

QString PalavraN(QStringView texto, int n) {
  if (n < 1) return {};
  int contador = 0;
  qsizetype i = 0;
  while (i < texto.size()) {
    while (i < texto.size() && texto[i] == u' ') ++i;
    const qsizetype inicio = i;
    while (i < texto.size() && texto[i] != u' ') ++i;
    if (i > inicio && ++contador == n) return texto.mid(inicio, i - inicio).toString();
  }
  return {};
}

QString PalavraCapitalizada(QStringView texto, int n) {
  QString palavra = PalavraN(texto, n).toLower();
  // A two-letter word such as "de" stays lower case; "SILVA" becomes "Silva".
  if (palavra.size() != 2 && !palavra.isEmpty()) palavra[0] = palavra[0].toUpper();
  return palavra;
}

QStringList SeparaPalavras(QStringView texto, bool ignoraParticulas) {
  QStringList palavras;
  const qsizetype n = texto.size();
  qsizetype i = 0;
  // Each pass skips blanks, then separators, then blanks again, then reads up to the next blank or
  // separator. That word is empty at a separator after a blank or at the end: "X," gives "X" and
  // "" when particles are kept.
  while (i < n) {
    while (i < n && texto[i] == u' ') ++i;
    while (i < n && separadorPalavra(texto[i])) ++i;
    while (i < n && texto[i] == u' ') ++i;
    const qsizetype inicio = i;
    while (i < n && texto[i] != u' ' && !separadorPalavra(texto[i])) ++i;
    const QString palavra = texto.mid(inicio, i - inicio).toString();
    if ((!palavra.isEmpty() && !particula(palavra)) || !ignoraParticulas) palavras << palavra;
  }
  return palavras;
}

bool SomenteNumeros(QStringView texto) {
  for (QChar c : texto)
    if (!ehDigito(c)) return false;
  return true;
}

bool SomenteNumerosMascara(QStringView texto) {
  for (QChar c : texto)
    if (!ehDigito(c) && c != u'-' && c != u'.' && c != u'/') return false;
  return true;
}

bool SomenteZeros(QStringView texto) {
  for (QChar c : texto)
    if (c != u'0') return false;
  return true;
}

bool PossuiDigito(QStringView texto, bool vazioPermitido) {
  // Empty text answers vazioPermitido; otherwise the answer is true at the first ASCII digit.
  if (texto.isEmpty()) return vazioPermitido;
  for (QChar c : texto)
    if (ehDigito(c)) return true;
  return false;
}

QString NumeroComZeros(int64_t numero, int largura) {
  // The sign takes one place of the width: -7 at width 4 gives "-007". A number wider than the
  // width is not cut.
  if (numero < 0) return u'-' + QString::number(-numero).rightJustified(largura - 1, u'0');
  return QString::number(numero).rightJustified(largura, u'0');
}

// A longer text is not cut: "  42 " at width 5 gives "00042", and "123456" at width 3 stays whole.
QString PreencheZeros(QStringView texto, int largura) { return Apara(texto).rightJustified(largura, u'0', false); }

QString AlinhaTexto(QStringView texto, int largura, QChar preenchimento, bool aEsquerda) {
  const QString t = texto.toString();
  // With aEsquerda the fill goes before the text. The tail beyond the width is then cut, so
  // "ABCDEF" at width 4 gives "ABCD" either way.
  const QString alinhado = aEsquerda ? t.rightJustified(largura, preenchimento) : t.leftJustified(largura, preenchimento);
  return alinhado.left(largura);
}

QString CopiaAteUltimoDelimitador(QStringView texto, QChar delimitador) {
  const qsizetype p = texto.lastIndexOf(delimitador);
  return p < 0 ? QString() : texto.left(p + 1).toString();
}

QString CopiaAposUltimoDelimitador(QStringView texto, QChar delimitador) {
  return texto.mid(texto.lastIndexOf(delimitador) + 1).toString();
}

QString NomeArquivoBanco(QStringView caminho) {
  for (qsizetype p = caminho.lastIndexOf(u"DADOS", -1, Qt::CaseInsensitive); p >= 0;
       p = p > 0 ? caminho.lastIndexOf(u"DADOS", p - 1, Qt::CaseInsensitive) : -1) {
    const qsizetype depois = p + 5;
    // DADOS counts only as a whole folder name, standing at the start or after a slash or
    // backslash and followed by one. "C:\IR\DADOS\DECL.DB" gives "DECL.DB", while "C:\DADOSX\A.DB"
    // has no such folder and falls to the file name "A.DB".
    const bool pasta = (p == 0 || caminho[p - 1] == u'/' || caminho[p - 1] == u'\\') &&
                       depois < caminho.size() && (caminho[depois] == u'/' || caminho[depois] == u'\\');
    // Everything after the folder is kept, subfolders included, up to 30 characters.
    if (pasta) return caminho.mid(depois + 1, 30).toString();
  }
  QString nome = caminho.toString();
  nome.replace(u'\\', u'/');
  return CopiaAposUltimoDelimitador(nome, u'/').left(30);
}

QString ExtraiValorCentavos(QStringView linha, int inicio, int tamanho) {
  if (inicio < 1 || tamanho < 1) return {};
  const QStringView campo = linha.mid(inicio - 1).left(qMin(tamanho, 15));
  if (campo.isEmpty() || !SomenteNumeros(campo)) return campo.toString();
  // The last two digits are the cents, zero-padded: "5" gives "0,05" and "12345" gives "123,45". A
  // field holding blanks or a sign is returned unchanged.
  const auto valor = Valor::deDigitos(campo.left(qMax<qsizetype>(campo.size() - 2, 0)),
                                      campo.right(qMin<qsizetype>(campo.size(), 2)).toString().rightJustified(2, u'0'));
  return valor ? valor->formata(2, false) : QString();
}

Valor SomaArredondada(int precisao, int decimais, Valor a, Valor b) {
  const __int128 soma = __int128(a.dezMilesimos()) + b.dezMilesimos();
  if (precisao < 1 || decimais < 0 || soma > INT64_MAX || soma < -INT64_MAX)
    throw std::runtime_error("Erro na totalização dos valores.");
  const int64_t v = int64_t(soma);
  if (v == 0) return Valor();
  // The last decimal kept: the asked decimals or the last significant digit, the coarser.
  const int digitos = int(QString::number(v < 0 ? -v : v).size());
  // When the value is at least 1, digitos-4 is its number of integer digits. For 12345,6789 + 0 at
  // precisao 6 and decimais 2 there are 9 digits, so casas = min(2, 6-5) = 1. With passo 1000, the
  // remainder 789 rounds 123456 up, giving 12345,7.
  const int casas = qMin(qMin(decimais, 4), precisao - (digitos - 4));
  if (casas >= 4) return Valor::deDezMilesimos(v);
  // A negative casas rounds to tens or above: precisao 2 on 12345 keeps 12000.
  const int expoente = 4 - casas;
  // Every int64 value is under half of 10^20, so a step that large rounds to zero.
  if (expoente > 19) return Valor();
  __int128 passo = 1;
  for (int i = 0; i < expoente; ++i) passo *= 10;
  __int128 q = v / passo;
  const __int128 r = v % passo;
  if ((r < 0 ? -r : r) * 2 >= passo) q += v < 0 ? -1 : 1;
  const __int128 resultado = q * passo;
  // Rounding up near the int64 limit can leave the range, which the second check catches.
  if (resultado > INT64_MAX || resultado < -INT64_MAX) throw std::runtime_error("Erro na totalização dos valores.");
  return Valor::deDezMilesimos(int64_t(resultado));
}

QString NomeMes(int mes) {
  static constexpr std::array<const char16_t*, 13> kMeses = {
      u"Janeiro", u"Fevereiro", u"Março",    u"Abril",    u"Maio",     u"Junho", u"Julho",
      u"Agosto",  u"Setembro",  u"Outubro", u"Novembro", u"Dezembro", u"13º"};
  return mes >= 1 && mes <= 13 ? QString::fromUtf16(kMeses[size_t(mes - 1)]) : QString();
}
