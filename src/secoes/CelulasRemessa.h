#pragma once

#include <QChar>
#include <QString>

#include <optional>

// What the payments-abroad amounts grid does with a key typed into a cell, apart from its editors.
namespace CelulasRemessa {

// A first digit typed into an empty payment date fills the rest of a January date of the calendar
// year, with the part still to type selected. Only a digit starts a date: nothing for anything else.
struct InicioData {
  QString texto;  // "dd/mm/yyyy"
  int inicioSelecao = 0;
  int tamanhoSelecao = 0;
};
std::optional<InicioData> IniciaData(QChar digitado, int ano);

// A character typed into an amount: digits and one ',' ('.' stands for it), at most eleven integer
// digits (a twelfth goes after a ',' put in for it) and fourteen characters.
enum class AcaoValor {
  Ignora,
  Insere,          // the character at the cursor, over the selection
  FechaInteiros,   // a ',' at the end, then the character after it
};
struct TeclaValor {
  AcaoValor acao = AcaoValor::Ignora;
  QChar caractere;
};
TeclaValor TeclaEmValor(const QString& texto, int selecionados, QChar digitado);

// Whether a code of receipt for beneficiaries of that type ("F" person, "J" company, empty: both)
// is offered on lines whose beneficiary filter is filtro ("F", "J" or another: every code).
bool CodigoOferecido(const QString& filtro, const QString& tipoBeneficiario);

}  // namespace CelulasRemessa
