#pragma once

#include <QString>
#include <QStringList>

struct ResultadoRecibo;

// The texts of the printed delivery receipt, its fine notice, its summons and its payment form
// that follow from what the checks read.
namespace TextosRecibo {

// The declaration's official name, in capitals.
inline const QString kNomeOficial = QStringLiteral("DECLARAÇÃO DO IMPOSTO RETIDO NA FONTE");
inline const QString kFimImpressao = QStringLiteral("Fim da Impressão.");
inline const QString kErroJorb = QStringLiteral("Erro ao tentar imprimir o JORB.");

// The reception, "dd/mm/yyyy às hh:mm:ss".
QString Recepcao(const ResultadoRecibo& r);
// The reception, "dd/mm/yyyy - hh:mm:ss".
QString DataHoraEntrega(const ResultadoRecibo& r);
// A phone number: its first five characters, "-", characters 6 to 9; empty stays empty.
QString Telefone(const QString& numero);

// The 14 digits of the fine notice and of the summons: the receipt number's digits reordered,
// a digit of the tax number, and the check digits.
QString NumeroNotificacao(const QString& numeroRecibo, const QString& ni);
QString NumeroIntimacao(const QString& numeroRecibo, const QString& ni);

// The pending-items sentence and its text block; empty without pending years.
QString TituloPendencias(const QString& niFormatado);
QString Pendencias(const QStringList& rejeitados, const QStringList& jorb, const QStringList& zefro);

// The caption/value rows of the fine notice's statement, by notice type.
struct Demonstrativo {
  QString titulo;
  QString evento, valorEvento;
  QString prazo, valorPrazo;  // the value off: empty caption and value
  bool comPrazo = true;
  QString entrega, valorEntrega;
  QString meses, valorMeses;
  QString imposto, valorImposto;
  QString formula, valorFormula;
  QString multa, valorMulta;
  QString credito = QStringLiteral("CRÉDITO TRIBUTÁRIO APURADO");
  QString valorEmReais = QStringLiteral("VALOR EM REAIS");
  QString caixa, valorCaixa;
  QString codigoReceita;
};
Demonstrativo DemonstrativoAviso(const ResultadoRecibo& r);
// The facts of the fine notice, paragraphs apart; empty for a type that has none.
QStringList FatosAviso(const ResultadoRecibo& r);
// The officer's lines: name and registration, post and office.
QString LinhaAuditor(const ResultadoRecibo& r);
QString LinhaCargo(const ResultadoRecibo& r);
// The fixed lines of the summons' facts.
QStringList FatosIntimacao();
// The summons' own paragraph.
QString TextoIntimacao();

// The 17 values of the payment form of a receipt with a fine notice, in their order.
QStringList ValoresJorb(const ResultadoRecibo& r);

}  // namespace TextosRecibo
