/*
 * Date and identity helpers for health-plan dependants, plus the object's reset.
 * ValidaDataNascimento brings the text to AAAAMMDD, widens a two-digit year through CompletaAno,
 * checks the calendar with QDate, then checks ranges against the calendar year and the event date,
 * returning a message code or 0. The conversion and format helpers cut text at fixed positions
 * without checking it.
 */
#include "secoes/TzuqDependentePlanoSaude.h"

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/UtilTexto.h"

#include <QDate>

namespace {

bool bissexto(int ano) { return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0); }

// The calendar year as a number; the regular year when the text is not one.
int anoDe(const QString& anoCalendario) {
  bool ok = false;
  const int ano = anoCalendario.toInt(&ok);
  // Only a four-character number counts, so "24" or "abcd" fall back to TTolv::kAnoCorrente.
  return ok && anoCalendario.size() == 4 ? ano : QString::fromLatin1(TTolv::kAnoCorrente).toInt();
}
}  // namespace

TzuqDependentePlanoSaude::TzuqDependentePlanoSaude(TzuqTitularPlanoSaude& titular)
    : m_contribuinte(kNiCpf), m_titular(&titular) {}

TzuqDependentePlanoSaude::~TzuqDependentePlanoSaude() = default;

void TzuqDependentePlanoSaude::Limpar() {
  m_id = 0;
  m_valorPago.Limpar();
  m_contribuinte.LimpaTudo();
  m_dataNascimento.clear();
}

QString TzuqDependentePlanoSaude::AnoQuatroDigitos(QStringView doisDigitos, int ultimoDoSeculo) {
  const int dois = doisDigitos.toInt();
  // With a window of 9, "09" gives 2009 and "10" gives 1910; with 10, "10" gives 2010.
  return QString::number(dois <= ultimoDoSeculo ? 2000 + dois : 1900 + dois);
}

QString TzuqDependentePlanoSaude::CompletaAno(const QString& d, int ultimoDoSeculo) {
  if (d.size() != 6 || !SomenteNumeros(d)) return d;
  return AnoQuatroDigitos(QStringView(d).left(2), ultimoDoSeculo) + d.mid(2);
}

uint16_t TzuqDependentePlanoSaude::ValidaDataNascimento(const QString& data, const QString& anoCalendario,
                                                        bool temEvento, const QString& dataEvento) {
  const QString d = DataParaAAAAMMDD(data);
  // Slashes are dropped first, so "25/12/01" reaches here as "011225" and then widens to
  // "20011225".
  if ((d.size() != 8 && d.size() != 6) || !SomenteNumeros(d)) return Mensagens::kDataInvalida;
  const QString completa = CompletaAno(d, kUltimoAnoVerificacao);
  const int ano = completa.left(4).toInt();
  const QString mes = completa.mid(4, 2);
  const QString dia = completa.mid(6, 2);
  // 29 February skips the QDate check, so a non-leap year ends in the warning kVerifiqueNascimento
  // after the range checks instead of the invalid-date error.
  const bool vinteNove = dia == QStringLiteral("29") && mes == QStringLiteral("02");

  if (!vinteNove) {
    // Before 1900 day and month are judged in a year of the same kind.
    const int anoTeste = ano >= 1900 ? ano : (bissexto(ano) ? 2000 : 2001);
    const QString texto = dia + u'/' + mes + u'/' + QString::number(anoTeste).rightJustified(4, u'0');
    if (!QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid()) return Mensagens::kDataInvalida;
  }
  // Ranges in order: up to 1850 is an invalid year, 1851 to 1900 a birth before 1901, and a year
  // after the calendar year is invalid.
  if (ano <= 1850) return Mensagens::kAnoInvalido;
  if (ano <= 1900) return Mensagens::kNascimentoAntes1901;
  if (ano > anoDe(anoCalendario)) return Mensagens::kAnoInvalido;

  const QString evento = dataEvento.trimmed();
  // "30/12/1899" counts as no event date; the dates are compared as AAAAMMDD numbers, so an event
  // on 01/01/2000 (20000101) before a birth on 01/01/2001 (20010101) is an error.
  if (temEvento && !evento.isEmpty() && evento != QStringLiteral("30/12/1899") &&
      DataParaAAAAMMDD(evento).toInt() < completa.toInt())
    return Mensagens::kNascimentoPosteriorEvento;
  if (vinteNove && !bissexto(ano)) return Mensagens::kVerifiqueNascimento;
  return 0;
}

QString TzuqDependentePlanoSaude::DataParaAAAAMMDD(const QString& texto) {
  const QString s = RetiraBarras(texto);
  // Fixed positions with no length check: "25122001" gives "20011225".
  return s.mid(4, 4) + s.mid(2, 2) + s.mid(0, 2);
}

QString TzuqDependentePlanoSaude::DataParaDDMMAAAA(const QString& texto) {
  return texto.mid(6, 2) + texto.mid(4, 2) + texto.mid(0, 4);
}

QString TzuqDependentePlanoSaude::FormataData(const QString& texto) {
  if (texto.size() != 8) return texto;
  return texto.left(2) + u'/' + texto.mid(2, 2) + u'/' + texto.mid(4);
}

QString TzuqDependentePlanoSaude::FormataCpf(const QString& texto) {
  if (texto.size() != 11) return texto;
  return texto.left(3) + u'.' + texto.mid(3, 3) + u'.' + texto.mid(6, 3) + u'-' + texto.mid(9);
}

bool TzuqDependentePlanoSaude::EhMaiorDeIdade(const QString& dataAAAAMMDD, const QString& anoCalendario) {
  // Born 20061231 against calendar year 2024: 2024 - 2006 = 18, which is above 17, so the
  // dependant counts as of age.
  return anoCalendario.toInt() - dataAAAAMMDD.left(4).toInt() > 17;
}
