/*
 * Parses the fixed-position records of a delivery receipt into ReciboEntrega's fields and verifies
 * the check values that chain those records together. LeRecepcao, LeAviso and LePendencias each
 * read one stored line buffer (LinhaRC, LinhaNC, LinhaVC) and overwrite only their own fields.
 * ConfereCadeiaCrc works only on the views passed to it and keeps no state. Fields are cut with
 * Trecho, which takes a 1-based position and a length: positions 3-16 are Trecho(linha, 3, 14).
 */
#include "relatorios/recibo/ReciboEntrega.h"

#include "nucleo/valores/UtilTexto.h"
#include "relatorios/recibo/CamposTexto.h"
#include "plataforma/integridade/Integridade.h"

namespace {

using namespace CamposTexto;

// Blanks are trimmed and only digits are accepted. The 18-digit cap keeps toLongLong inside int64:
// at most 999999999999999999, against about 9.22e18. A longer field therefore yields nothing
// rather than a wrapped amount.
std::optional<Valor> centavos(QByteArrayView campo) {
  campo = campo.trimmed();
  if (!SoDigitos(campo) || campo.size() > 18) return std::nullopt;
  return Valor::deCentavos(campo.toLongLong());
}

}  // namespace

std::optional<Valor> AvisoRecibo::ValorAPagar() const {
  // Cents halved are ten-thousandths times fifty: no rounding.
  if (!Multa) return std::nullopt;
  // Example: a fine of 12345 cents is 1234500 ten-thousandths. Halved, that is 617250, or 61.7250,
  // with nothing lost.
  return Valor::deDezMilesimos(Multa->dezMilesimos() / 2);
}

bool ReciboEntrega::TemPendencias() const {
  return !AnosBatimentoJorb.isEmpty() || !AnosBatimentoZefro.isEmpty() || !AnosRejeitados.isEmpty();
}

QString ReciboEntrega::NiDaLinha(QByteArrayView linha) {
  // Leading blanks are kept and only the trailing padding is chopped. An 11-digit CPF in the
  // 14-position field comes back as 11 characters.
  QByteArrayView ni = Trecho(linha, 3, 14);
  while (ni.endsWith(' ')) ni.chop(1);
  return Texto(ni);
}

bool ReciboEntrega::LeRecepcao() {
  const QByteArrayView rc = LinhaRC;
  int* partes[] = {&Dia, &Mes, &Ano, &Hora, &Minuto, &Segundo};
  const qsizetype tamanhos[] = {2, 2, 4, 2, 2, 2};
  qsizetype inicio = 17;
  // The six parts are contiguous: 2+2+4+2+2+2 = 14 bytes, from position 17 to 30. On a short line
  // Trecho returns fewer bytes, and the size check returns false. Parts already stored before that
  // point keep their new values.
  for (int i = 0; i < 6; ++i) {
    const QByteArrayView parte = Trecho(rc, inicio, tamanhos[i]);
    if (parte.size() != tamanhos[i] || !SoDigitos(parte)) return false;
    *partes[i] = parte.toInt();
    inicio += tamanhos[i];
  }
  Autenticacao = Texto(Trecho(rc, 60, 10));
  DataRecepcao = NumeroComZeros(Dia, 2) + u'/' + NumeroComZeros(Mes, 2) + u'/' + NumeroComZeros(Ano, 4);
  return true;
}

void ReciboEntrega::LeAviso(bool declaracaoNormal) {
  const QByteArrayView nc = LinhaNC;
  AvisoRecibo& a = Aviso;
  a = AvisoRecibo{};
  // nc[91] is 0-based, so this reads position 92. A line shorter than that leaves Tipo null, which
  // makes AutoInfracao true and Intimacao false.
  a.Tipo = nc.size() >= 92 ? QChar::fromLatin1(nc[91]) : QChar();
  Intimacao = a.Tipo == u'4' || a.Tipo == u'5' || a.Tipo == u'6' || a.Tipo == u'7';
  AutoInfracao = a.Tipo != u'4';
  a.Unidade = Texto(Trecho(nc, 3, 7));
  a.MesesAtraso = Texto(Trecho(nc, 10, 2));
  a.ImpostoDeclarado = centavos(Trecho(nc, 12, 15));
  a.CalculoMulta = Texto(Trecho(nc, 27, 50));
  a.Multa = centavos(Trecho(nc, 77, 15));
  a.Matricula = Texto(Trecho(nc, 93, 8).trimmed());
  a.NomeAuditor = Texto(Trecho(nc, 101, 60).trimmed());
  a.AuditorFiscal = Trecho(nc, 161, 1) == "1";
  const QByteArrayView unidade = Trecho(nc, 162, 1);
  a.Delegacia = unidade == "1" || unidade == "2";
  a.Marcador = Texto(Trecho(nc, 177, 5));
  a.Vencimento = Data(Trecho(nc, 213, 8));
  a.PrimeiraContagem = Texto(Trecho(nc, 221, 9));
  a.SegundaContagem = Texto(Trecho(nc, 230, 9));
  a.GruposIncorretos = Texto(Trecho(nc, 239, 6));
  // The two marked layouts carry their own dates at positions 261 and 269. An unmarked normal
  // declaration takes the fixed dates. Any other unmarked notice reads positions 245 and 221.
  if (a.Marcador == u"<V01>" || a.Marcador == u"<V02>") {
    a.PrazoFinal = Data(Trecho(nc, 261, 8));
    a.DataLancamento = Data(Trecho(nc, 269, 8));
  } else if (declaracaoNormal) {
    a.PrazoFinal = QStringLiteral("28/02/2011");
    a.DataLancamento = QStringLiteral("01/03/2011");
  } else {
    a.PrazoFinal = Data(Trecho(nc, 245, 8));
    a.DataLancamento = Data(Trecho(nc, 221, 8));
  }
}

bool ReciboEntrega::LePendencias() {
  AnosBatimentoJorb.clear();
  AnosBatimentoZefro.clear();
  AnosRejeitados.clear();
  const QByteArrayView vc = LinhaVC;
  // Three leading characters plus the ten-digit check value are the least a VC line can hold.
  // Shorter lines fail with all three lists left empty.
  if (vc.size() < 3 + 10) return false;
  // The groups stand between the first three characters and the check value.
  const QByteArrayView corpo = vc.sliced(3, vc.size() - 3 - 10);
  QStringList* grupos[] = {&AnosBatimentoJorb, &AnosBatimentoZefro, &AnosRejeitados};
  qsizetype p = 0;
  for (int g = 0; g < 3; ++g) {
    // Each group is one count digit followed by that many four-digit years and a separator byte of
    // any value. Example: the body "211112222;0;13333" gives 1111 and 2222, then no years, then
    // 3333. After the last group p stands at the end, which is allowed only for the third group.
    if (p >= corpo.size() || corpo[p] < '0' || corpo[p] > '9') return false;
    const int n = corpo[p++] - '0';
    for (int i = 0; i < n; ++i) {
      const QByteArrayView ano = corpo.sliced(p).first(qMin<qsizetype>(4, corpo.size() - p));
      if (ano.size() != 4 || !SoDigitos(ano)) return false;
      grupos[g]->append(Texto(ano));
      p += 4;
    }
    // Each group closes with a separator; nothing follows the last one, so it may be missing.
    if (p >= corpo.size() && g < 2) return false;
    ++p;
  }
  return true;
}

QByteArray ReciboEntrega::ValorVerificacao(QByteArrayView texto) {
  // The register starts at all ones and the result is complemented before TextoCrc turns it into
  // text.
  return TextoCrc(~CalculaCrcTexto(texto.toByteArray(), 0xFFFFFFFFu)).toLatin1();
}

bool ReciboEntrega::ConfereCadeiaCrc(QByteArrayView hc, QByteArrayView rc, QByteArrayView nc, QByteArrayView tc,
                                     QByteArrayView vc) {
  QByteArray cadeia;
  // Each record adds its chained part and must close with the check value of the chain so far.
  auto elo = [&](QByteArrayView parte, QByteArrayView valor) {
    cadeia += parte;
    return valor == ValorVerificacao(cadeia);
  };
  // Both helpers clamp at zero. A line shorter than ten bytes therefore gives an empty chained
  // part, with the whole line as its value, instead of a negative length.
  const auto semValor = [](QByteArrayView l) { return l.first(qMax<qsizetype>(0, l.size() - 10)); };
  const auto valor = [](QByteArrayView l) { return l.sliced(qMax<qsizetype>(0, l.size() - 10)); };
  // The order HC, RC, NC (when present), VC, TC matters, because each part is appended to cadeia
  // before its value is compared. A change in any record therefore breaks the values of every
  // later record. HC chains bytes 1-16 against 17-26, and RC chains 121 bytes against the rest,
  // which is ten bytes at kTamanhoRC.
  if (hc.size() < 16 || !elo(hc.first(16), Trecho(hc, 17, 10))) return false;
  if (rc.size() < 121 || !elo(rc.first(121), rc.sliced(121))) return false;
  if (!nc.isEmpty() && (nc.size() < 10 || !elo(semValor(nc), valor(nc)))) return false;
  if (vc.size() < 10 || !elo(semValor(vc), valor(vc))) return false;
  // TC chains bytes 1-48 against positions 49-58. A line shorter than 48 bytes fails without
  // touching the chain.
  return tc.size() >= 48 && elo(tc.first(48), Trecho(tc, 49, 10));
}
