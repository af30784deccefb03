/*
 * Decides what the payments-abroad grid's cells show and what typed input becomes. IniciaData and
 * TeclaEmValor judge single keystrokes. Texto renders a stored value for display or editing.
 * Atribui parses a committed text through DataDigitada and ValorDigitado, then checks it against
 * the page's code lists and the line's year, beneficiary type and latest date, giving a field and
 * value to store or a message. The functions keep no state; kCampos maps column indices to field
 * names.
 */
#include "secoes/CelulasRemessa.h"

#include <iterator>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

namespace CelulasRemessa {

namespace {
// Fourteen characters in all for an amount's text, eleven of them before the comma.
constexpr int kLimiteValor = 14;
constexpr int kDigitosInteiros = 11;

// Only ASCII digits start a date, whereas TeclaEmValor's QChar::isDigit also takes other Unicode
// decimal digits.
bool EhDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// Indexed by column, so the order must follow TEdicaoRemessa's value columns; the assert checks
// only the count.
const char* const kCampos[] = {"TVRE_DATA",          "TVRE_CD_RETENCAO",        "TVRE_CD_TIPO_RENDIMENTO",
                               "TVRE_CD_FORMA_TRIBUTACAO", "TVRE_VL_RENDIMENTO_PAGO", "TVRE_VL_IRRF"};
static_assert(std::size(kCampos) == TEdicaoRemessa::kColunasValor);
}  // namespace

std::optional<InicioData> IniciaData(QChar d, int ano) {
  if (!EhDigito(d)) return std::nullopt;
  const QString a = QString::number(ano);
  // For year 2024: '0' gives "01/01/2024" with the '1' selected (start 1, length 1); '2' gives
  // "20/01/2024", again selecting the second day digit; '5' gives "05/01/2024" with the month
  // selected (start 3, length 2), since no day starts with 4 to 9 and takes a second digit.
  if (d == u'0') return InicioData{QStringLiteral("01/01/") + a, 1, 1};
  if (d <= u'3') return InicioData{QString(d) + QStringLiteral("0/01/") + a, 1, 1};
  return InicioData{QStringLiteral("0") + d + QStringLiteral("/01/") + a, 3, 2};
}

TeclaValor TeclaEmValor(const QString& texto, int selecionados, QChar digitado) {
  const QChar c = digitado == u'.' ? QChar(u',') : digitado;
  // A second comma is dropped.
  if (c == u',') return texto.contains(u',') ? TeclaValor{} : TeclaValor{AcaoValor::Insere, c};
  if (!c.isDigit()) return {};
  // The cap counts what remains once the selection is replaced: 14 characters with 2 selected
  // leaves 12, so the digit is taken.
  if (texto.size() - selecionados >= kLimiteValor) return {};
  // With eleven integer digits, no comma and nothing selected, a further digit closes the
  // integers: "12345678901" plus '2' becomes "12345678901,2".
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
      // While editing, or for a code missing from the list, only the bare code.
      return edicao || !c ? codigo : TEdicaoRemessa::CodigoDescricao(c->codigo, c->descricao);
    }
    case TEdicaoRemessa::ColTipoRendimento: {
      const int codigo = int(dado.comoInteiro());
      // Zero-padded to three digits: 7 becomes "007".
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
      // The two amount columns, stored in ten-thousandths and shown with two decimals; thousands
      // separators only outside editing.
      return Valor::deDezMilesimos(dado.comoDezMilesimos()).formata(2, !edicao);
  }
}

std::optional<QDate> DataDigitada(const QString& texto) {
  const QString t = texto.trimmed();
  const QDate data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (data.isValid()) return data;
  // Two-digit years are read from 1950 on.
  const QDate curta = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
  // Qt reads "yy" as 1900 to 1999, so "05/03/49" becomes 2049 while "05/03/50" stays 1950.
  if (curta.isValid()) return curta.addYears(curta.year() < 1950 ? 100 : 0);
  return std::nullopt;
}

std::optional<Valor> ValorDigitado(QString texto) {
  // Dots go before anything else: "1.234,567" becomes "1234,567", and its decimals are cut to
  // "56", not rounded.
  texto.remove(u'.');
  texto = texto.trimmed();
  if (texto.isEmpty()) return Valor();
  const int virgula = texto.indexOf(u',');
  const QString inteiros = virgula < 0 ? texto : texto.left(virgula);
  QString decimais = virgula < 0 ? QString() : texto.mid(virgula + 1);
  if (decimais.size() > 2) decimais.truncate(2);
  const QString sinal = inteiros.startsWith(u'-') ? QStringLiteral("-") : QString();
  const QString digitos = sinal.isEmpty() ? inteiros : inteiros.mid(1);
  // The sign is not counted; a lone "-" becomes "-0".
  if (digitos.size() > kDigitosInteiros) return std::nullopt;
  return Valor::tenta(sinal + (digitos.isEmpty() ? QStringLiteral("0") : digitos) +
                      (decimais.isEmpty() ? QString() : u',' + decimais));
}

bool CodigoOferecido(const QString& filtro, const QString& tipoBeneficiario) {
  // A person's lines never take a company's codes, nor a company's a person's.
  const QString excluido = filtro == u"F" ? QStringLiteral("J") : filtro == u"J" ? QStringLiteral("F") : QString();
  return excluido.isEmpty() || tipoBeneficiario != excluido;
}

Atribuicao Atribui(const TEdicaoRemessa& listas, const Linha& linha, int coluna, const QString& texto) {
  const auto grava = [](const char* campo, bd::Dado valor) {
    return Atribuicao{Atribuicao::Grava, QString::fromLatin1(campo), std::move(valor), {}};
  };
  const auto recusa = [coluna](const QString& mensagem, const QString& titulo) {
    return Atribuicao{Atribuicao::Recusa, {}, {}, {mensagem, titulo, coluna}};
  };
  switch (coluna) {
    case TEdicaoRemessa::ColData: {
      // An empty text stores a null date, clearing it.
      if (texto.trimmed().isEmpty()) return grava("TVRE_DATA", bd::Dado());
      const std::optional<QDate> data = DataDigitada(texto);
      if (!data) return recusa(TErro::TextoMensagem(Mensagens::kDataPagamentoInvalida), QStringLiteral("Data de remessa"));
      // The year is checked before the latest allowed date, so a date from another year gets the
      // year message.
      if (data->year() != linha.ano)
        return recusa(QStringLiteral("Data da remessa deve ser do ano-calendário."), QStringLiteral("Ano"));
      if (*data > linha.dataMaxima)
        return recusa(QStringLiteral("A data de remessa não pode ser posterior a %1.")
                          .arg(linha.dataMaxima.toString(QStringLiteral("dd/MM/yyyy"))),
                      QStringLiteral("Data de remessa"));
      return grava("TVRE_DATA", *data);
    }
    case TEdicaoRemessa::ColCdRetencao: {
      const QString digitado = texto.trimmed();
      // Over five characters: Ignora, with nothing stored or shown.
      if (digitado.size() > 5) return {};
      const auto* codigo = listas.Codigo(digitado);
      if (!codigo) return recusa(QStringLiteral("Código de receita inválido"), QStringLiteral("Erro"));
      // Typed, a code of the other kind of beneficiary is refused as the choice list never offers it.
      const QString filtro = linha.tipoBeneficiario == u"1"   ? QStringLiteral("F")
                             : linha.tipoBeneficiario == u"2" ? QStringLiteral("J")
                                                              : QString();
      if (!CodigoOferecido(filtro, codigo->tipoBeneficiario))
        return recusa(TErro::TextoMensagem(Mensagens::kCodigoNaoExistente), QStringLiteral("Código de receita"));
      return grava("TVRE_CD_RETENCAO", codigo->codigo);
    }
    case TEdicaoRemessa::ColTipoRendimento: {
      bool ok = false;
      const int codigo = texto.trimmed().toInt(&ok);
      // toInt fails on bad text, but the empty case is also refused explicitly.
      if (texto.trimmed().isEmpty() || !ok || !listas.Tipo(codigo))
        return recusa(QStringLiteral("Tipo de rendimento inválido"), QStringLiteral("Erro"));
      Atribuicao tipo = grava("TVRE_CD_TIPO_RENDIMENTO", codigo);
      // Kept, so the line is not lost, but the user is sent on to the taxation form.
      const QString soPessoa = TEdicaoRemessa::RecusaTipoRendimento(codigo, linha.tipoBeneficiario);
      if (!soPessoa.isEmpty()) {
        tipo.desfecho = Atribuicao::Aviso;
        tipo.falha = {soPessoa, QStringLiteral("Erro"), TEdicaoRemessa::ColFormaTributacao};
      }
      return tipo;
    }
    case TEdicaoRemessa::ColFormaTributacao: {
      bool ok = false;
      const int codigo = texto.trimmed().toInt(&ok);
      if (!ok || !listas.Forma(codigo))
        return recusa(QStringLiteral("Forma de tributação inválida"), QStringLiteral("Erro"));
      return grava("TVRE_CD_FORMA_TRIBUTACAO", codigo);
    }
    case TEdicaoRemessa::ColRendimentoPago:
    case TEdicaoRemessa::ColIrrf: {
      const auto valor = ValorDigitado(texto);
      // Over the cap the value is refused whole, never cut to fit.
      if (!valor) return recusa(TErro::TextoMensagem(Mensagens::kValorExcedeLimite), QStringLiteral("Erro"));
      const bool pago = coluna == TEdicaoRemessa::ColRendimentoPago;
      // Only negatives are refused, each column with its own message.
      if (valor->negativo())
        return pago ? recusa(QStringLiteral("O valor do rendimento pago deve ser maior que zero"),
                             QStringLiteral("Rendimento pago"))
                    : recusa(QStringLiteral("O valor do imposto retido deve ser maior ou igual a zero"),
                             QStringLiteral("Imposto retido"));
      return grava(pago ? "TVRE_VL_RENDIMENTO_PAGO" : "TVRE_VL_IRRF", bd::DezMilesimos{valor->dezMilesimos()});
    }
    default:
      // Columns without a field give the default Ignora.
      return {};
  }
}

}  // namespace CelulasRemessa
