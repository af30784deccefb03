/*
 * Holds an amount as a signed 64-bit count of ten-thousandths and builds it from cents, reais,
 * digit strings or Brazilian text such as "1.234,56". Arithmetic saturates at plus or minus
 * INT64_MAX, so the most negative int64 never comes out of it. tentaSoma and somaVerificada report
 * overflow instead of clamping. Rounding to fewer decimals and formatting both use emUnidades,
 * which rounds halves away from zero.
 */
#include "nucleo/valores/Valor.h"

#include <QList>

#include <iterator>
#include <stdexcept>

namespace {

constexpr int64_t kPotencias[] = {1, 10, 100, 1000, 10000};

int64_t satura(__int128 v) {
  if (v > INT64_MAX) return INT64_MAX;
  if (v < -INT64_MAX) return -INT64_MAX;
  return int64_t(v);
}

// The value in units of 10^-decimais, rounded halves away from zero.
int64_t emUnidades(int64_t dezMilesimos, int decimais) {
  const int64_t passo = kPotencias[4 - decimais];
  int64_t q = dezMilesimos / passo;
  const int64_t r = dezMilesimos % passo;
  if (r != 0 && (r < 0 ? -r : r) * 2 >= passo) q += r < 0 ? -1 : 1;
  return q;
}

int limitaDecimais(int decimais) { return decimais < 0 ? 0 : decimais > 4 ? 4 : decimais; }

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

Valor Valor::deCentavos(int64_t centavos) { return Valor(satura(__int128(centavos) * 100)); }

Valor Valor::deReais(int64_t reais) { return Valor(satura(__int128(reais) * kEscala)); }

std::optional<Valor> Valor::deDigitos(QStringView inteiros, QStringView decimais) {
  if ((inteiros.isEmpty() && decimais.isEmpty()) || decimais.size() > 4) return std::nullopt;
  __int128 v = 0;
  for (QChar c : inteiros) {
    if (!digito(c)) return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
    // The check runs at each digit, so a long string stops before the __int128 can overflow.
    if (v > INT64_MAX) return std::nullopt;
  }
  v *= kEscala;
  for (qsizetype i = 0; i < decimais.size(); ++i) {
    if (!digito(decimais[i])) return std::nullopt;
    // The i-th decimal digit weighs 10^(3-i): "5" adds 5000, that is 0,5.
    v += (decimais[i].unicode() - u'0') * kPotencias[3 - i];
  }
  if (v > INT64_MAX) return std::nullopt;
  return Valor(int64_t(v));
}

std::optional<Valor> Valor::tenta(QStringView texto) {
  texto = texto.trimmed();
  bool negativo = false;
  if (!texto.isEmpty() && (texto[0] == u'-' || texto[0] == u'+')) {
    negativo = texto[0] == u'-';
    texto = texto.mid(1);
  }
  const qsizetype virgula = texto.indexOf(u',');
  QStringView parteInteira = virgula < 0 ? texto : texto.left(virgula);
  const QStringView decimais = virgula < 0 ? QStringView() : texto.mid(virgula + 1);
  QString inteiros;
  // Dots serve only as thousands separators: "1.234,5" gives 1234,5, "12.34" and "1.2345" are
  // refused, and "1234" without dots passes as is.
  if (parteInteira.contains(u'.')) {
    // Thousands: a first group of one to three digits, then groups of exactly three.
    const auto grupos = parteInteira.split(u'.');
    for (qsizetype i = 0; i < grupos.size(); ++i) {
      const qsizetype n = grupos[i].size();
      if (i == 0 ? (n < 1 || n > 3) : n != 3) return std::nullopt;
      inteiros += grupos[i];
    }
    parteInteira = inteiros;
  }
  // A lone sign or comma leaves both parts empty and is refused; ",5" reads as 0,5.
  auto v = deDigitos(parteInteira, decimais);
  if (v && negativo) *v = -*v;
  return v;
}

Valor Valor::deTexto(QStringView texto) {
  const auto v = tenta(texto);
  if (!v) throw std::invalid_argument("valor monetário mal formado: " + texto.toString().toStdString());
  return *v;
}

int64_t Valor::centavos() const { return emUnidades(m_dezMilesimos, 2); }

Valor Valor::arredondado(int decimais) const {
  decimais = limitaDecimais(decimais);
  return Valor(satura(__int128(emUnidades(m_dezMilesimos, decimais)) * kPotencias[4 - decimais]));
}

Valor Valor::truncado(int decimais) const {
  decimais = limitaDecimais(decimais);
  const int64_t passo = kPotencias[4 - decimais];
  // Integer division truncates toward zero, so -1,239 truncated to 2 decimals is -1,23.
  return Valor(m_dezMilesimos / passo * passo);
}

QString Valor::formata(int decimais, bool milhares) const {
  decimais = limitaDecimais(decimais);
  const int64_t unidades = emUnidades(m_dezMilesimos, decimais);
  // Unsigned so that the most negative value has a magnitude too.
  uint64_t magnitude = unidades < 0 ? 0 - uint64_t(unidades) : uint64_t(unidades);
  // Written from the last digit back into one buffer: a report formats thousands of amounts.
  char16_t texto[32];
  char16_t* p = std::end(texto);
  for (int i = 0; i < decimais; ++i) {
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  }
  if (decimais > 0) *--p = u',';
  int noGrupo = 0;
  // The do-while writes at least one integer digit, so zero reads "0,00". 1234567,891 at 2
  // decimals with thousands gives "1.234.567,89".
  do {
    if (milhares && noGrupo == 3) {
      *--p = u'.';
      noGrupo = 0;
    }
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
    ++noGrupo;
  } while (magnitude > 0);
  if (unidades < 0) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), std::end(texto) - p);
}

std::optional<Valor> Valor::tentaSoma(Valor a, Valor b) {
  const __int128 soma = __int128(a.m_dezMilesimos) + b.m_dezMilesimos;
  // The bounds are symmetric, as in satura, so a result can always be negated.
  if (soma > INT64_MAX || soma < -INT64_MAX) return std::nullopt;
  return Valor(int64_t(soma));
}

Valor Valor::somaVerificada(Valor a, Valor b) {
  const std::optional<Valor> soma = tentaSoma(a, b);
  if (!soma) throw ESomaExcedida();
  return *soma;
}

// Built once, on the first exception, from the formatted maximum.
const QString& ESomaExcedida::Texto() {
  static const QString texto = QStringLiteral("A soma dos valores passa de ") + Valor::maximo().formata(2, true) +
                               QStringLiteral(", o maior valor que o programa comporta.");
  return texto;
}

ESomaExcedida::ESomaExcedida() : std::overflow_error(Texto().toStdString()) {}

// Unlike somaVerificada, overflow here clamps to the limit without reporting it.
Valor operator+(Valor a, Valor b) { return Valor(satura(__int128(a.m_dezMilesimos) + b.m_dezMilesimos)); }

Valor operator-(Valor a, Valor b) { return Valor(satura(__int128(a.m_dezMilesimos) - b.m_dezMilesimos)); }

Valor Valor::operator-() const { return Valor(satura(-__int128(m_dezMilesimos))); }
