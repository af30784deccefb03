#include "nucleo/valores/Cpf.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/DigitoVerificador.h"

#include <array>

namespace {

// Numbers whose check digits are right and that are refused all the same.
constexpr std::array<QStringView, 11> kCpfsRecusados = {
    u"00000000000", u"11111111111", u"22222222222", u"33333333333", u"44444444444", u"55555555555",
    u"66666666666", u"77777777777", u"88888888888", u"99999999999", u"00000000191"};
}  // namespace

QString TCpf::CalculaDVCpf(const QString& base) { return DigitosModulo11(base, 9, 11); }

QString TCpf::FormataCpf(const QString& texto) {
  if (texto.size() != 11) return texto;
  const QStringView t(texto);
  QString r;
  r.reserve(14);
  r.append(t.left(3)).append(u'.').append(t.mid(3, 3)).append(u'.').append(t.mid(6, 3)).append(u'-').append(t.mid(9));
  return r;
}

int TCpf::ValidaCpf(const QString& texto, bool opcional) {
  if (texto.isEmpty()) return opcional ? 0 : Mensagens::kCpfNaoInformado;
  if (texto.size() != 11) return Mensagens::kCpfInvalido;
  if (!DigitosModulo11Conferem(texto, 9, 11)) return Mensagens::kCpfInvalido;
  // Compared whole only when the first and last digits match: a whole comparison with each would
  // cost more than the check digits.
  for (const QStringView recusado : kCpfsRecusados)
    if (texto.front() == recusado.front() && texto.back() == recusado.back() && texto == recusado)
      return Mensagens::kCpfInvalido;
  return 0;
}

int TRespCnpj::Valida(const QString& texto) const {
  return TCpf::Valida(texto) != 0 ? Mensagens::kCpfResponsavelInvalido : 0;
}
