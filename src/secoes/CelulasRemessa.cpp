#include "secoes/CelulasRemessa.h"

namespace CelulasRemessa {

namespace {
constexpr int kLimiteValor = 14;
constexpr int kDigitosInteiros = 11;

bool EhDigito(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

std::optional<InicioData> IniciaData(QChar d, int ano) {
  if (!EhDigito(d)) return std::nullopt;
  const QString a = QString::number(ano);
  if (d == u'0') return InicioData{QStringLiteral("01/01/") + a, 1, 1};
  if (d <= u'3') return InicioData{QString(d) + QStringLiteral("0/01/") + a, 1, 1};
  return InicioData{QStringLiteral("0") + d + QStringLiteral("/01/") + a, 3, 2};
}

TeclaValor TeclaEmValor(const QString& texto, int selecionados, QChar digitado) {
  const QChar c = digitado == u'.' ? QChar(u',') : digitado;
  if (c == u',') return texto.contains(u',') ? TeclaValor{} : TeclaValor{AcaoValor::Insere, c};
  if (!c.isDigit()) return {};
  if (texto.size() - selecionados >= kLimiteValor) return {};
  if (!texto.contains(u',') && texto.size() >= kDigitosInteiros && selecionados == 0)
    return {AcaoValor::FechaInteiros, c};
  return {AcaoValor::Insere, c};
}

bool CodigoOferecido(const QString& filtro, const QString& tipoBeneficiario) {
  // A person's lines never take a company's codes, nor a company's a person's.
  const QString excluido = filtro == u"F" ? QStringLiteral("J") : filtro == u"J" ? QStringLiteral("F") : QString();
  return excluido.isEmpty() || tipoBeneficiario != excluido;
}

}  // namespace CelulasRemessa
