#include "secoes/CelulasRemessa.h"

#include <iterator>

#include "plataforma/bd/Dado.h"
#include "secoes/TEdicaoRemessa.h"

namespace CelulasRemessa {

namespace {
constexpr int kLimiteValor = 14;
constexpr int kDigitosInteiros = 11;

bool EhDigito(QChar c) { return c >= u'0' && c <= u'9'; }

const char* const kCampos[] = {"TVRE_DATA",          "TVRE_CD_RETENCAO",        "TVRE_CD_TIPO_RENDIMENTO",
                               "TVRE_CD_FORMA_TRIBUTACAO", "TVRE_VL_RENDIMENTO_PAGO", "TVRE_VL_IRRF"};
static_assert(std::size(kCampos) == TEdicaoRemessa::kColunasValor);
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

QString Campo(int coluna) {
  if (coluna < 0 || coluna >= TEdicaoRemessa::kColunasValor) return {};
  return QString::fromLatin1(kCampos[coluna]);
}

QString Texto(const TEdicaoRemessa& listas, int coluna, const bd::Dado& dado, bool edicao) {
  if (coluna < 0 || coluna >= TEdicaoRemessa::kColunasValor || dado.nulo()) return {};
  switch (coluna) {
    case TEdicaoRemessa::ColData:
      return dado.comoData().toString(QStringLiteral("dd/MM/yyyy"));
    case TEdicaoRemessa::ColCdRetencao: {
      const QString codigo = dado.comoTexto().trimmed();
      const auto* c = listas.Codigo(codigo);
      return edicao || !c ? codigo : TEdicaoRemessa::CodigoDescricao(c->codigo, c->descricao);
    }
    case TEdicaoRemessa::ColTipoRendimento: {
      const int codigo = int(dado.comoInteiro());
      const QString texto = QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
      const auto* t = listas.Tipo(codigo);
      return edicao || !t ? texto : TEdicaoRemessa::CodigoDescricao(texto, t->descricao);
    }
    case TEdicaoRemessa::ColFormaTributacao: {
      const int codigo = int(dado.comoInteiro());
      const auto* f = listas.Forma(codigo);
      return edicao || !f ? QString::number(codigo) : TEdicaoRemessa::CodigoDescricao(QString::number(codigo), f->descricao);
    }
    default:
      return Valor::deDezMilesimos(dado.comoDezMilesimos()).formata(2, !edicao);
  }
}

std::optional<QDate> DataDigitada(const QString& texto) {
  const QString t = texto.trimmed();
  const QDate data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (data.isValid()) return data;
  // Two-digit years are read from 1950 on.
  const QDate curta = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
  if (curta.isValid()) return curta.addYears(curta.year() < 1950 ? 100 : 0);
  return std::nullopt;
}

std::optional<Valor> ValorDigitado(QString texto) {
  texto.remove(u'.');
  texto = texto.trimmed();
  if (texto.isEmpty()) return Valor();
  const int virgula = texto.indexOf(u',');
  const QString inteiros = virgula < 0 ? texto : texto.left(virgula);
  QString decimais = virgula < 0 ? QString() : texto.mid(virgula + 1);
  if (decimais.size() > 2) decimais.truncate(2);
  const QString sinal = inteiros.startsWith(u'-') ? QStringLiteral("-") : QString();
  const QString digitos = sinal.isEmpty() ? inteiros : inteiros.mid(1);
  if (digitos.size() > kDigitosInteiros) return std::nullopt;
  return Valor::tenta(sinal + (digitos.isEmpty() ? QStringLiteral("0") : digitos) +
                      (decimais.isEmpty() ? QString() : u',' + decimais));
}

bool CodigoOferecido(const QString& filtro, const QString& tipoBeneficiario) {
  // A person's lines never take a company's codes, nor a company's a person's.
  const QString excluido = filtro == u"F" ? QStringLiteral("J") : filtro == u"J" ? QStringLiteral("F") : QString();
  return excluido.isEmpty() || tipoBeneficiario != excluido;
}

}  // namespace CelulasRemessa
