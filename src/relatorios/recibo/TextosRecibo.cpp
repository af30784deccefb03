/*
 * Builds the texts printed on a delivery receipt from a ResultadoRecibo: the reception time, the
 * pending items, the fine demonstration and notice, the summons and the values of the payment
 * form. The fixed legal paragraphs are kept as UTF-16 pieces cut where the amount or the year goes
 * in, and Junta and Pecas splice them back together with those values. The character in Aviso.Tipo
 * picks the variant in DemonstrativoAviso, FatosAviso and ValoresJorb: '8' is the fine for
 * incorrect information, and '1' to '3' and '5' to '7' are lateness fines. Notification and
 * summons numbers both come from DigitosAviso, which rearranges the receipt digits, adds one digit
 * of the taxpayer number and then a check digit.
 */
#include "relatorios/recibo/TextosRecibo.h"

#include <QDate>

#include <cstdlib>

#include "nucleo/configuracao/UtilSistema.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/integridade/TNumeroIntimacao.h"
#include "plataforma/integridade/TNumeroNotificacao.h"
#include "relatorios/recibo/ConferenciaRecibo.h"

namespace TextosRecibo {

namespace {

// The fixed paragraphs of the fine notices, each cut where the fine or the year goes in.
const char16_t* const kAtraso1[] = {
    u"Fica o contribuinte acima identificado notificado  a  recolher, no  prazo  de trinta  dias,  contado da  ciência  desta notificação, a importância de ",
    u",  correspondente ",
    u"à multa por atraso na entrega da Tolv do ano-calendário  de ",
    u", com base no artigo 7º da Lei nº 10.426, de 24 de abril de 2002, com as alterações dadas pelo art. 19 da Lei nº 11.051, de ",
    u"29 de dezembro de 2004, e nos artigos 9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto  nº ",
    u"70.235, de 6 de março de 1972, com as alterações  dadas  pelos  art. 1º da  Lei nº 8.748,  de  9 de dezembro de 1993,  art. 67  da  Lei nº 9.532,  de 10  de dezembro ",
    u" de  1997,  art. 113 da Lei n° 11.196, de 21 de novembro de 2005 e art. 25 da lei nº 11.941, de 27 de maio de 2009, art. 4º, inciso II, § 3º, art. 6º, inciso II, da Portaria BVD nº 259,  de 13 de março de ",
    u"2006 com redação dada pela Portaria BVD nº 574, de 10 de fevereiro de 2009. A multa foi lançada com redução de cinqüenta por cento em virtude da entrega espontânea, exceto ",
    u"no caso da multa lançada ter sido a multa mínima.",
};
// Printed after the kAtraso1 paragraph for types '1' and '5'; each kAtraso1 constant is used only
// by that pair.
const char16_t kAtraso1Impugnacao[] = u"Caso  o  contribuinte  não  concorde  com  o  presente  lançamento,   poderá  impugná-lo  no  prazo  de  trinta  dias,  contado  da  ciência desta notificação, em petição dirigida  à  Delegacia da Brenvald de Julgamento, protocolizada  na  Unidade  da  Brenvald de sua jurisdição (arts. 14  a  16  do Decreto  nº 70.235, de 1972,  com  as  alterações  dadas  pelos  art. 1º  da Lei  nº 8.748, de 1993, art. 67 da Lei  nº 9.532, de 1997 e art. 113 da Lei n° 11.196, de 21 de novembro de 2005).";
const char16_t kAtraso1Reducao[] = u"Até  o  vencimento  desta  notificação,  será concedida redução de 50% para pagamento à  vista  e  40% para  os  pedidos  de  parcelamento formalizados neste mesmo prazo (art. 6º da Lei  nº  8.218, de 29 de agosto de 1991, com redação dada pela Lei nº 11.941, de 27 de maio de 2009).";
// Cut at the same two places as kAtraso1, after the amount and after the year, so FatosAviso
// splices both arrays with the same indices: piece 0, amount, pieces 1 and 2, year, then the rest.
const char16_t* const kAtraso2[] = {
    u"Fica o contribuinte acima identificado  notificado a  recolher,  no prazo de  trinta  dias,  contado  da  ciência  desta  notificação, a importância de ",
    u",  correspondente  à  multa  por  atraso  na entrega da ",
    u"Tolv do ano-calendário  de ",
    u", com base no artigo 7º da Lei nº 10.426, de 24 de abril de 2002, com as alterações dadas pelo art. 19 da Lei nº 11.051, de ",
    u"29 de dezembro de 2004, e nos artigos 9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto  nº 70.235, de 6 de março de 1972, com as alterações  dadas pelos  ",
    u"art. 1º da  Lei nº 8.748,  de 9 de  dezembro  de  1993,  art. 67  da  Lei nº 9.532,  de 10  de  dezembro de 1997,  e  art. 113 da Lei n° 11.196, de 21 de novembro  ",
    u"de 2005 e art. 25 da lei nº 11.941, de 27 de maio de 2009, art. 4º, inciso II, § 3º, art. 6º, inciso II,  da Portaria BVD  nº 259, de 13 de março de 2006, com redação dada pela Portaria BVD nº 574, de 10 de fevereiro de 2009.",
    u" A  multa  foi lançada  com redução  de vinte  e cinco por cento em virtude da entrega dentro do prazo fixado em intimação, exceto no caso da ",
    u"multa lançada ter sido a multa mínima.",
};
const char16_t kAtraso2Impugnacao[] = u"Caso  o  contribuinte  não  concorde  com  o  presente lançamento,  poderá  impugná-lo  no  prazo  de  trinta  dias,  contado da ciência  desta  notificação, em  petição  dirigida  à  Delegacia da Brenvald de Julgamento, protocolizada na Unidade da Brenvald de sua jurisdição (arts. 14 a 16 do Decreto nº  70.235, de 1972, com as alterações dadas pelos art. 1º  da Lei  nº  8.748, de 1993, art. 67 da Lei nº 9.532, de 1997 e art. 113 da Lei n° 11.196, de 21 de novembro de 2005).";
const char16_t kAtraso2Reducao[] = u"Até o vencimento desta notificação, será concedida redução de 50% para pagamento à vista e 40% para os  pedidos  de  parcelamento formalizados neste mesmo prazo (art. 6º da Lei  nº  8.218, de 29 de agosto de 1991, com redação dada pela Lei nº 11.941, de 27 de maio de 2009).";
const char16_t kIncorreta2[] = u"O   contribuinte  apresentou  uma  Tolv,  porém, sem   as  informações  completas  de  todos  os  beneficiários.   Após  o  prazo  estipulado  na Intimação, apresentou Tolv completando as informações omitidas.";
const char16_t* const kIncorreta3[] = {
    u"Fica  o contribuinte acima identificado, com base no artigo 7º da Lei nº 10.426, de 24 de abril de 2002, com as alterações dadas pelo art. 19 da  Lei nº 11.051,  de  29 de dezembro de 2004, e nos artigos 9º, caput, 11 e 23, caput, III e § 2º, III, do Decreto nº 70.235, de 6 de março de 1972, com  as alterações dadas pelos  art. 1º da Lei nº 8.748,  de 9 de dezembro de 1993, art. 67 da Lei nº 9.532,  de 10  de dezembro de 1997,  art. 113 da Lei nº 11.196, de 21 de novembro de 2005 e art. 25 da lei nº 11.941, de 27 de maio de 2009, art.4º, inciso II, § 3º, art. 6º, inciso II,  da  Portaria  BVD  nº 259, de 13 de  março de 2006 com redação dada pela Portaria BVD nº 574, de 10 de fevereiro de 2009, e  nos  termos  da  Instrução  Normativa BVD  nº 888,  de 19 de  novembro  de  2008,  notificado  a  recolher, no prazo de trinta dias,  contado  da ciência desta notificação, a importância de ",
    u", correspondente  à  multa por omitir  ou  prestar informações incorretas na Tolv do  ano-calendário  de ",
    u".",
};
const char16_t kIncorreta4[] = u"Caso o contribuinte não concorde com o presente lançamento, poderá impugná-lo no prazo de trinta dias, contado da ciência desta notificação, em petição dirigida à Delegacia da Brenvald de Julgamento, protocolizada na Unidade da Brenvald de  seu  domicílio tributário  (arts. 14 a 16 do Decreto nº 70.235, de 1972, com as alterações dadas pelos art. 1º da Lei nº 8.748, de 1993, art. 67 da Lei nº 9.532, de 1997 e art. 113 da Lei nº 11.196, de 21 de novembro de 2005).";
const char16_t kIncorreta5[] = u"Até  o  vencimento desta notificação,  serão concedidas reduções  de  50%  para pagamento  à  vista e  40%  para  pedidos  de  parcelamento formalizados neste mesmo prazo (art. 6º da Lei nº 8.218, de 29 de agosto de 1991, com redação dada pela Lei nº 11.941, de 27 de maio de 2009).";
// Replaces kAtraso2[0] as the opening piece for types '3' and '7'; the rest of their paragraph is
// taken from kAtraso2.
const char16_t kAtraso3Inicio[] = u"Fica o contribuinte acima identificado notificado a  recolher,  no prazo de  trinta  dias,  contado  da  ciência  desta  notificação, a importância de ";
// Each element becomes one line of the summons facts; the empty strings give blank lines. The last
// line leads into the site address that FatosIntimacao appends.
const char16_t* const kIntimacaoFatosAntes[] = {
    u"A  Tolv  apresentada referente ao ano-calendário de 2010  contém  uma  diferença   significativa  na   quantidade de beneficiários informados em relação à Tolv apresentada relativa ao ano-calendário de 2009.",
    u"Fica o contribuinte intimado a justificar as diferenças apontadas na presente Intimação, e, sendo o caso,  apresentar Tolv Retificadora.",
    u"Caso sejam verificadas outras divergências entre  as  informações corretas e as constantes da Tolv original apresentada para o período, deve ser apresentada  declaração  retificadora  no prazo abaixo estabelecido.",
    u"",
    u"Base Legal: ",
    u"Art. 23, caput, III e § 2º, III, do Decreto nº 70.235, de 6 de março de 1972, com a redação dada pelo art. 113 da Lei nº 11.196, de 21 de novembro de 2005.",
    u"Art. 7º, caput, da Lei nº 10.426, de 24 de abril de 2002, com redação dada pela Lei nº 11.051, de 29 de dezembro de 2004.",
    u"Art. 4º, inciso II, § 3º, art. 6º, inciso II, da Portaria  BVD nº 259, de 13 de março de 2006.",
    u"Art. 2º, § 1º da Instrução Normativa BVD nº 197, de 10 de setembro de 2002.",
    u"",
    u"Para justificar, acesse o endereço:",
};
// Appended to kSiteInternet to form the address line of the summons.
const char16_t kIntimacaoEndereco[] = u" - Serviços/Extratos - Processamento Declarações/Tolv.";
const char16_t kIntimacaoTexto[] = u"Fica o sujeito passivo acima identificado INTIMADO a sanar e/ou justificar a(s) irregularidade(s) apontada(s) no item 4, no prazo de 10 dias contados da ciência desta Intimação.";

// The rule paragraph that opens every lateness-fine notice, with kNomeOficial inserted before " -
// Tolv".
const QString kAtrasoRegra = QStringLiteral(
    "A entrega da ") + kNomeOficial + QStringLiteral(
    " - Tolv após o prazo fixado sujeita o contribuinte à multa de 2% (dois por cento) ao mês-calendário ou fração, "
    "incidente sobre o montante do imposto e das contribuições retidos informados na declaração, limitada a 20% (vinte "
    "por cento), observada a multa mínima de R$ 200,00 (duzentos reais) para pessoa física ou pessoa jurídica optante "
    "pelo regime simplificado das microempresas e empresas de pequeno porte, e de R$ 500,00 (quinhentos reais) nos "
    "demais casos.");
// The rule paragraph that opens the incorrect-information notice (type '8').
const QString kIncorretaRegra = QStringLiteral(
    "A apresentação da ") + kNomeOficial + QStringLiteral(
    " - Tolv com informações incorretas ou omitidas sujeita o contribuinte à multa de R$ 20,00 (vinte reais) para cada "
    "grupo de 10 (dez) informações incorretas ou omitidas.");

// Concatenates the pieces in the order given. An empty piece, such as a missing amount, simply
// adds nothing.
QString Junta(std::initializer_list<QString> pecas) {
  QString r;
  for (const QString& p : pecas) r += p;
  return r;
}

// Concatenates the half-open range [inicio, fim) of a piece array. An empty range yields an empty
// string.
QString Pecas(const char16_t* const* inicio, const char16_t* const* fim) {
  QString r;
  for (auto p = inicio; p != fim; ++p) r += QString::fromUtf16(*p);
  return r;
}

// Rounds to two decimals and then formats. A missing value gives an empty string, so callers that
// prefix "R$ " print "R$ " alone.
QString Moeda(const std::optional<Valor>& v) { return v ? v->arredondado(2).formata(2, true) : QString(); }

// The years of a group, joined, with their singular or plural sentence.
void Grupo(QString& texto, const QStringList& anos, const QString& singular, const QString& plural) {
  // A group with no years adds nothing, not even its label.
  if (anos.isEmpty()) return;
  // The label is picked by count. For example, {"2012", "2013"} appends the plural label, then
  // "2012, 2013;" and a blank line.
  texto += (anos.size() == 1 ? singular : plural) + anos.join(QStringLiteral(", ")) + QStringLiteral(";\n\n");
}

// The receipt number's digits in the order the notice and the summons take them.
QString Embaralhado(const QString& numeroRecibo) {
  // Dots and hyphens are removed so that a formatted and an unformatted receipt number reach the
  // same 12-digit check.
  QString digitos = numeroRecibo;
  digitos.remove(u'.').remove(u'-');
  // Any other length, including an empty receipt number, gives an empty result, which DigitosAviso
  // treats as a failure.
  if (digitos.size() != 12) return {};
  QString r;
  // The list holds 1-based positions, and only positions 1 to 10 are taken, so the last two digits
  // are dropped. For example, "123456789012" yields "5201736948".
  for (int posicao : {5, 2, 10, 1, 7, 3, 6, 9, 4, 8}) r += digitos[posicao - 1];
  return r;
}

// Keeps only the digit characters of the number, in their order, so the formatting signs of a CPF
// or CNPJ are ignored.
QString SemFormatacao(const QString& ni) {
  QString r;
  for (QChar c : ni)
    if (c.isDigit()) r += c;
  return r;
}

// Composes a number of 12 characters: '1', the ten rearranged receipt digits, then the digit that
// sits doFim places from the end of the taxpayer number. The check digit that dv computes from
// those 12 is appended to them.
QString DigitosAviso(const QString& numeroRecibo, const QString& ni, qsizetype doFim,
                     QString (*dv)(const QString&)) {
  const QString base = Embaralhado(numeroRecibo);
  const QString digitos = SemFormatacao(ni);
  // This returns empty when the receipt number is not 12 digits long, or when the taxpayer number
  // has fewer than doFim digits; dv is then never called.
  if (base.isEmpty() || digitos.size() < doFim) return {};
  // With doFim 2 this takes the second-to-last digit, and with doFim 1 the last. For example,
  // digits ending in "...47" give '4' and '7' respectively.
  const QString numero = u'1' + base + digitos[digitos.size() - doFim];
  return numero + dv(numero);
}

}  // namespace

// Gives "dd/mm/yyyy às hh:mm:ss" from the numeric receipt fields. Day, month and time parts are
// zero-padded to two digits, while the year is printed as it is stored.
QString Recepcao(const ResultadoRecibo& r) {
  const ReciboEntrega& rec = r.Recibo;
  return NumeroComZeros(rec.Dia, 2) + u'/' + NumeroComZeros(rec.Mes, 2) + u'/' + QString::number(rec.Ano) +
         QStringLiteral(" às ") + NumeroComZeros(rec.Hora, 2) + u':' + NumeroComZeros(rec.Minuto, 2) + u':' +
         NumeroComZeros(rec.Segundo, 2);
}

// Unlike Recepcao, this uses the date already held as text in DataRecepcao and pads only the time,
// joined with " - ".
QString DataHoraEntrega(const ResultadoRecibo& r) {
  const ReciboEntrega& rec = r.Recibo;
  return rec.DataRecepcao + QStringLiteral(" - ") + NumeroComZeros(rec.Hora, 2) + u':' +
         NumeroComZeros(rec.Minuto, 2) + u':' + NumeroComZeros(rec.Segundo, 2);
}

// Splits at the fifth character, for example "123456789" into "12345-6789". Only four characters
// follow the hyphen, and a number of five or fewer characters ends in a bare hyphen.
QString Telefone(const QString& numero) {
  if (numero.isEmpty()) return {};
  return numero.left(5) + u'-' + numero.mid(5, 4);
}

// The notification number takes the second-to-last digit of the taxpayer number.
QString NumeroNotificacao(const QString& numeroRecibo, const QString& ni) {
  return DigitosAviso(numeroRecibo, ni, 2, TNumeroNotificacao::CalculaDVNotificacao);
}

// The summons number takes the last digit of the taxpayer number and its own check digit.
QString NumeroIntimacao(const QString& numeroRecibo, const QString& ni) {
  return DigitosAviso(numeroRecibo, ni, 1, TNumeroIntimacao::CalculaDVIntimacao);
}

// The length of the formatted number decides the label: 18 characters means CNPJ, and any other
// length, even an empty one, means CPF.
QString TituloPendencias(const QString& niFormatado) {
  return QStringLiteral("As seguintes pendências constam para o ") +
         (niFormatado.size() == 18 ? QStringLiteral("CNPJ ") : QStringLiteral("CPF ")) + niFormatado + u':';
}

// Returns an empty string when all three lists are empty. Otherwise each non-empty group adds its
// line and the closing advice is always appended.
QString Pendencias(const QStringList& rejeitados, const QStringList& jorb, const QStringList& zefro) {
  if (rejeitados.isEmpty() && jorb.isEmpty() && zefro.isEmpty()) return {};
  QString t;
  Grupo(t, rejeitados, QStringLiteral("      - declaração rejeitada para o ano-calendário: "),
        QStringLiteral("      - declaração rejeitada para os anos-calendário: "));
  Grupo(t, jorb, QStringLiteral("      - incidência no batimento Tolv x Jorb no ano-calendário: "),
        QStringLiteral("      - incidência no batimento Tolv x Jorb nos anos-calendário: "));
  Grupo(t, zefro, QStringLiteral("      - incidência no batimento ZEFRO x Tolv no ano-calendário: "),
        QStringLiteral("      - incidência no batimento ZEFRO x Tolv nos anos-calendário: "));
  t += QStringLiteral(
      "\n      Para regularizar as pendências acima indicadas consulte o extrato do processamento na página da BVD "
      "na\ninternet.");
  return t;
}

// The fields start with the lateness-fine labels, and the switch then adjusts them for each type.
// An unhandled type keeps the defaults, including the "ICd" formula.
Demonstrativo DemonstrativoAviso(const ResultadoRecibo& r) {
  const AvisoRecibo& a = r.Recibo.Aviso;
  Demonstrativo d;
  d.titulo = QStringLiteral(
      "DEMONSTRATIVO DE APURAÇÃO DA MULTA POR ATRASO NA ENTREGA (ressalvados os valores mín. e máx. fixados em lei)");
  d.evento = QStringLiteral("DATA DO EVENTO");
  // The event date is shown only for a special situation; otherwise it stays empty.
  d.valorEvento = r.Extrato.SituacaoEspecial ? r.Extrato.DataEvento : QString();
  d.prazo = QStringLiteral("PRAZO FINAL DA ENTREGA");
  d.valorPrazo = a.PrazoFinal;
  d.entrega = QStringLiteral("DATA DA ENTREGA DA DECLARAÇÃO");
  d.valorEntrega = r.Recibo.DataRecepcao;
  d.meses = QStringLiteral("QUANTIDADE DE MESES/FRAÇÃO DE ATRASO");
  d.valorMeses = a.MesesAtraso;
  d.imposto = QStringLiteral("IMPOSTO E CONTRIBUIÇÕES DECLARADOS - (ICd)");
  d.valorImposto = QStringLiteral("R$ ") + Moeda(a.ImpostoDeclarado);
  d.formula = QStringLiteral("MULTA (ICd x NM x 2% )");
  d.valorFormula = a.CalculoMulta;
  d.multa = QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO A PAGAR");
  d.valorMulta = QStringLiteral("R$ ") + Moeda(a.Multa);
  d.caixa = QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO");
  // Copied before the switch. This stays correct because no case changes valorMulta.
  d.valorCaixa = d.valorMulta;
  d.codigoReceita = QStringLiteral("Código da receita: 2170");
  const QString icd = QStringLiteral("IMPOSTO E CONTRIBUIÇÕES DECLARADOS - (ICD)");
  // Types are handled in pairs ('1' and '5', '2' and '6', '3' and '7'), and each pair changes only
  // the formula and the upper-case ICD label.
  switch (a.Tipo.unicode()) {
    case u'1':
    case u'5':
      d.formula = QStringLiteral("MULTA (ICD x NM x 2% x 50%)");
      d.imposto = icd;
      break;
    case u'2':
    case u'6':
      d.formula = QStringLiteral("MULTA (ICD x NM x 2% x 75%)");
      d.imposto = icd;
      break;
    case u'3':
    case u'7':
      d.formula = QStringLiteral("MULTA (ICD x NM x 2%)");
      d.imposto = icd;
      break;
    // Type '8' has no deadline, so comPrazo is cleared. The month and tax rows are relabelled to
    // hold the information counts, and the title and revenue code are those of the
    // incorrect-declaration fine.
    case u'8': {
      d.prazo.clear();
      d.valorPrazo.clear();
      d.comPrazo = false;
      d.entrega = QStringLiteral("DATA DA ENTREGA DA DECLARAÇÃO RETIFICADORA");
      d.meses = QStringLiteral("QTDE. DE INFORMAÇÕES OMITIDAS NA TOLV ORIGINAL");
      // Non-numeric text converts to 0 here, so a missing count shows the other count unchanged.
      const qlonglong primeira = a.PrimeiraContagem.trimmed().toLongLong();
      const qlonglong segunda = a.SegundaContagem.trimmed().toLongLong();
      // The absolute difference makes the order of the two counts irrelevant. For example, 130 and
      // 95 give "35".
      d.valorMeses = QString::number(std::llabs(primeira - segunda));
      d.imposto = QStringLiteral("QTDE. DE GRUPOS DE 10 INFORMAÇÕES INCORRETAS (QG)");
      d.valorImposto = a.GruposIncorretos;
      d.formula = QStringLiteral("MULTA (QG * R$ 20,00)");
      d.multa = QStringLiteral("MULTA POR APRESENTAR DECLARAÇÃO INCORRETA");
      d.caixa = d.multa;
      d.titulo = QStringLiteral("DEMONSTRATIVO DE APURAÇÃO DA MULTA POR APRESENTAR DECLARAÇÃO INCORRETA");
      d.codigoReceita = QStringLiteral("Código da receita: 0381");
      break;
    }
    default: break;
  }
  return d;
}

// Returns the paragraphs of the fine notice in print order. Lateness types return four paragraphs
// (rule, notice, challenge, reduction) and type '8' returns five. An unknown type returns an empty
// list.
QStringList FatosAviso(const ResultadoRecibo& r) {
  const QString multa = QStringLiteral("R$ ") + Moeda(r.Recibo.Aviso.Multa);
  const QString ano = r.Extrato.AnoCalendario;
  // std::end on the deduced array reference gives the pointer past the last piece, so each splice
  // runs to the array's end without counting its elements.
  const auto fim = [](const auto& pecas) { return std::end(pecas); };
  switch (r.Recibo.Aviso.Tipo.unicode()) {
    case u'1':
    case u'5':
      // The amount goes after piece 0, and the year goes after pieces 1 and 2.
      return {kAtrasoRegra,
              Junta({QString::fromUtf16(kAtraso1[0]), multa, Pecas(kAtraso1 + 1, kAtraso1 + 3), ano,
                     Pecas(kAtraso1 + 3, fim(kAtraso1))}),
              QString::fromUtf16(kAtraso1Impugnacao), QString::fromUtf16(kAtraso1Reducao)};
    case u'2':
    case u'6':
      return {kAtrasoRegra,
              Junta({QString::fromUtf16(kAtraso2[0]), multa, Pecas(kAtraso2 + 1, kAtraso2 + 3), ano,
                     Pecas(kAtraso2 + 3, fim(kAtraso2))}),
              QString::fromUtf16(kAtraso2Impugnacao), QString::fromUtf16(kAtraso2Reducao)};
    case u'3':
    case u'7':
      // The same as the 2 and 6 without the sentence on the reduction.
      return {kAtrasoRegra,
              Junta({QString::fromUtf16(kAtraso3Inicio), multa, Pecas(kAtraso2 + 1, kAtraso2 + 3), ano,
                     Pecas(kAtraso2 + 3, fim(kAtraso2) - 2)}),
              QString::fromUtf16(kAtraso2Impugnacao), QString::fromUtf16(kAtraso2Reducao)};
    case u'8':
      // The fine for incorrect information adds a fixed account of the facts (kIncorreta2) between
      // the rule and the notice paragraph.
      return {kIncorretaRegra, QString::fromUtf16(kIncorreta2),
              Junta({QString::fromUtf16(kIncorreta3[0]), multa, QString::fromUtf16(kIncorreta3[1]), ano,
                     QString::fromUtf16(kIncorreta3[2])}),
              QString::fromUtf16(kIncorreta4), QString::fromUtf16(kIncorreta5)};
    default: return {};
  }
}

// Gives the auditor's name and registration joined by " - MATRIC. ". Either part may be empty.
QString LinhaAuditor(const ResultadoRecibo& r) {
  const AvisoRecibo& a = r.Recibo.Aviso;
  return a.NomeAuditor + QStringLiteral(" - MATRIC. ") + a.Matricula;
}

// Two independent flags choose the job title and the unit, so all four combinations can be
// printed.
QString LinhaCargo(const ResultadoRecibo& r) {
  const AvisoRecibo& a = r.Recibo.Aviso;
  return (a.AuditorFiscal ? QStringLiteral("AUDITOR-FISCAL DA BRENVALD - ")
                          : QStringLiteral("ANALISTA-TRIBUTÁRIO DA BRENVALD - ")) +
         (a.Delegacia ? QStringLiteral("DELEGACIA DA BRENVALD") : QStringLiteral("INSPETORIA DA BRENVALD"));
}

// Returns the fixed summons lines, then the site address line, then a final empty entry that
// leaves a blank line after it.
QStringList FatosIntimacao() {
  QStringList r;
  for (const char16_t* linha : kIntimacaoFatosAntes) r << QString::fromUtf16(linha);
  r << kSiteInternet + QString::fromUtf16(kIntimacaoEndereco) << QString();
  return r;
}

// Gives the summons order sentence, which refers to the irregularities listed in item 4.
QString TextoIntimacao() { return QString::fromUtf16(kIntimacaoTexto); }

// Returns exactly 17 values, in the order the payment form draws them. Entries of a single space
// fill fields that are left blank on the form.
QStringList ValoresJorb(const ResultadoRecibo& r) {
  const AvisoRecibo& a = r.Recibo.Aviso;
  const bool incorreta = a.Tipo == u'8';
  const std::optional<Valor> aPagar = a.ValorAPagar();
  // Rounds to four decimals before formatting with two, unlike Moeda, which rounds to two. A
  // missing amount leaves both amount fields empty.
  const QString valor = aPagar ? aPagar->arredondado(4).formata(2, true) : QString();
  QString nota = QStringLiteral("Os valores constantes nos campos 07, 08, 09 e 10  estão expressos em Real.");
  // Only type '8' gets the trailing space added to the note.
  if (incorreta) nota += u' ';
  // The revenue code matches the one in DemonstrativoAviso: 0381 for type '8' and 2170 for every
  // other type. The amount appears twice, once on its own and once as the total, with the two
  // "0,00" fields between them. The due date also appears twice.
  return {r.Extrato.NomeTerceiraLinha,
          QStringLiteral(" "),
          a.DataLancamento,
          TNiContribuinte::FormataNi(r.Extrato.NiTerceiraLinha),
          incorreta ? QStringLiteral("0381") : QStringLiteral("2170"),
          QStringLiteral(" "),
          a.Vencimento,
          valor,
          QStringLiteral("0,00"),
          QStringLiteral("0,00"),
          valor,
          QStringLiteral("Tolv 2014"),
          nota,
          a.Vencimento,
          QStringLiteral(" "),
          QStringLiteral(" "),
          QStringLiteral("1")};
}

}  // namespace TextosRecibo
