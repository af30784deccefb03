/*
 * Formats and validates 14-digit CNPJ texts; the check-digit work is done by DigitosModulo11 and
 * DigitosModulo11Conferem.
 */
#include "nucleo/valores/Cnpj.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/DigitoVerificador.h"

namespace {

// Roots refused although their check digits may be right; eight zeros and eight ones pass.
constexpr char16_t kRaizesRecusadas[] = u"22222222 33333333 44444444 55555555 66666666 77777777 88888888 99999999 ";
}  // namespace

QString TCnpj::CalculaDVCnpj(const QString& base) { return DigitosModulo11(base, 12, 9); }

QString TCnpj::FormataCnpj(const QString& texto) {
  // Example: 12345678000195 becomes 12.345.678/0001-95.
  if (texto.size() != 14) return texto;
  const QStringView t(texto);
  QString r;
  r.reserve(18);
  r.append(t.left(2)).append(u'.').append(t.mid(2, 3)).append(u'.').append(t.mid(5, 3)).append(u'/');
  r.append(t.mid(8, 4)).append(u'-').append(t.mid(12));
  return r;
}

// The checks run in this order: missing, length, order 0000, check digits, refused roots, head
// office. So an invalid number never reports kCnpjNaoMatriz, and an empty optional one passes.
int TCnpj::ValidaCnpj(const QString& texto, bool exigeMatriz, bool opcional) {
  if (texto.isEmpty()) return opcional ? 0 : Mensagens::kCnpjNaoInformado;
  if (texto.size() != 14) return Mensagens::kCnpjInvalido;
  const QStringView ordem = QStringView(texto).mid(8, 4);
  if (ordem == u"0000") return Mensagens::kCnpjInvalido;
  if (!DigitosModulo11Conferem(texto, 12, 9)) return Mensagens::kCnpjInvalido;
  if (QStringView(kRaizesRecusadas).contains(QStringView(texto).left(8))) return Mensagens::kCnpjInvalido;
  if (exigeMatriz && ordem != u"0001") return Mensagens::kCnpjNaoMatriz;
  return 0;
}
