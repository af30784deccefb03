/*
 * Builds the texts of the declaration reports' shared heading, declarant band and footer, either
 * from plain values or from a loaded declaration. The functions keep no state; the only shared
 * data are the event prefix and the database's "no date" marker. Evento holds the real branching:
 * it chooses the label by the declarant's kind, the rule, the special situation and the event
 * type. Its TTolv overload only reads those values off the declaration. The responsible person's
 * labels run through the text normaliser and per-word capitalisation, except the e-mail.
 */
#include "relatorios/TextosRelatorio.h"

#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/Responsavel.h"
#include "nucleo/valores/UtilTexto.h"

namespace TextosRelatorio {

namespace {

const QString kDataEvento = QStringLiteral("Data do evento: ");
// The date the database keeps for "no date".
const QString kSemData = QStringLiteral("30/12/1899");

// The "no date" marker becomes an empty date, so the label reads "Data do evento: " followed
// directly by the event name; any other value is only trimmed.
QString dataGuardada(const QString& data) { return data == kSemData ? QString() : data.trimmed(); }

// Words are numbered from 1 as PalavraCapitalizada takes them, and each one gets a trailing blank,
// so "ana maria" ends in a blank; text with no words gives an empty string.
QString palavrasCapitalizadas(const QString& texto) {
  QString r;
  const int n = ContaPalavras(texto);
  for (int i = 1; i <= n; ++i) r += PalavraCapitalizada(texto, i) + u' ';
  return r;
}

}  // namespace

// Only the exact upper-case letters match: "o" or " O" gives an empty string.
QString Tipo(const QString& tipoDeclaracao) {
  if (tipoDeclaracao == u"O") return QStringLiteral("Tipo: Original");
  if (tipoDeclaracao == u"R") return QStringLiteral("Tipo: Retificadora");
  return {};
}

QString Ano(const QString& ano) { return QStringLiteral("Ano-calendário: ") + ano; }

// A company gets the extinction label whenever situacaoEspecial is non-zero, whatever the rule or
// tipoEvento, and any kind other than person or company gets nothing. Rule A separates with "  -
// ", rule B with " - ". Example: rule B, a person, situacaoEspecial 1, the "no date" marker,
// tipoEvento 2 gives "Data do evento:  - Saída definitiva do país". Under rule B a tipoEvento
// other than 1 or 2 still yields the prefix and date with no event name.
QString Evento(RegraEvento regra, int tipoNi, uint8_t situacaoEspecial, const QString& data, uint8_t tipoEvento) {
  const QString guardada = dataGuardada(data);
  if (tipoNi == kNiCnpj) {
    if (!situacaoEspecial) return {};
    return kDataEvento + guardada + QStringLiteral("  -   Extinção");
  }
  if (tipoNi != kNiCpf) return {};
  if (regra == RegraEvento::A) {
    // The person's rule A does not look at the special situation.
    if (tipoEvento == 1) return kDataEvento + guardada + QStringLiteral("  -   Encerramento de espólio");
    if (tipoEvento == 2) return kDataEvento + guardada + QStringLiteral("  -   Saída definitiva do país");
    return {};
  }
  if (!situacaoEspecial) return {};
  QString texto = kDataEvento + guardada;
  if (tipoEvento == 1) texto += QStringLiteral(" - Encerramento de espólio");
  if (tipoEvento == 2) texto += QStringLiteral(" - Saída definitiva do país");
  return texto;
}

QString Evento(RegraEvento regra, const TTolv& tolv) {
  return Evento(regra, tolv.GetContribuinte().GetTipo(), tolv.GetSituacaoEspecial(), tolv.GetDataEvento(),
                tolv.GetTipoEvento());
}

QString TituloNome(int tipoNi, bool doisPontos) {
  const QString t = tipoNi == kNiCnpj ? QStringLiteral("Nome empresarial") : QStringLiteral("Nome");
  return doisPontos ? t + u':' : t;
}

QString TituloNumero(int tipoNi, bool doisPontos) {
  const QString t = tipoNi == kNiCnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
  return doisPontos ? t + u':' : t;
}

// Example: a 150-character name gives characters 1-100 and 101-150, while an 80-character name
// gives one line. An empty name still gives one empty line, and linhas 0 gives an empty list.
QStringList LinhasNome(const QString& nome, int porLinha, int linhas) {
  QStringList r;
  for (int i = 0; i < linhas; ++i) {
    const QString parte = nome.mid(i * porLinha, porLinha);
    if (i > 0 && parte.isEmpty()) break;
    r << parte;
  }
  return r;
}

QString NomeCapitalizado(const QString& nome, bool apostrofoViraBranco) {
  return palavrasCapitalizadas(NormalizaTextoArquivo(nome, apostrofoViraBranco));
}

Responsavel DoResponsavel(const TResponsavel& responsavel, bool apostrofoViraBranco) {
  Responsavel r;
  // Without CPF digits every field stays empty, so the band can test any one of them.
  if (responsavel.GetNiDigitos().isEmpty()) return r;
  r.cpf = responsavel.GetNiFormatado();
  r.nome = NomeCapitalizado(responsavel.GetNome().GetValor(), apostrofoViraBranco);
  r.ddd = responsavel.GetFone().GetDDD().GetFormatado();
  r.fax = responsavel.GetFax().GetNumero().GetFormatado();
  // As stored: capitalising an address's words would change what the user typed.
  r.email = responsavel.GetEmail().GetValor();
  r.ramal = responsavel.GetFone().GetRamal().GetValor();
  r.telefone = responsavel.GetFone().GetNumero().GetFormatado();
  return r;
}

QString Declarante(const QString& niFormatado) { return QStringLiteral("Declarante: ") + niFormatado; }

// A total of zero or less means the count is unknown.
QString Pagina(int numero, int total) {
  return total > 0 ? QStringLiteral("Página %1 de %2").arg(numero).arg(total) : QStringLiteral("Página %1").arg(numero);
}

}  // namespace TextosRelatorio
