#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>

#include "nucleo/valores/Valor.h"
#include "plataforma/bd/Dado.h"
#include "secoes/TEdicaoRemessa.h"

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

// The line's field each column of the grid shows (TEdicaoRemessa::ColunaValor); empty for none.
QString Campo(int coluna);

// What a cell shows for the value `dado` of its column: the date as dd/mm/yyyy; the codes with
// their description from the page's lists (the income type in three digits); the amounts with
// thousands dots and two decimals. For editing, the codes bare and the amounts without dots.
// A null value, an unknown column: nothing.
QString Texto(const TEdicaoRemessa& listas, int coluna, const bd::Dado& dado, bool edicao);

// The payment date typed into a cell: dd/mm/yyyy, or dd/mm/yy read from 1950 on. Nothing for
// any other text.
std::optional<QDate> DataDigitada(const QString& texto);

// The amount typed into a cell, as the cell takes it: thousands dots go, an empty text is zero,
// decimals beyond the second are cut (never rounded). Nothing for a text that is no amount or
// that has more integer digits than the program takes.
std::optional<Valor> ValorDigitado(QString texto);

// The line a typed cell belongs to: its beneficiary's type ("1" person, "2" company, another:
// not chosen yet), the calendar year and the latest payment date the grid takes.
struct Linha {
  QString tipoBeneficiario;
  int ano = 0;
  QDate dataMaxima;
};

// What a text typed into a cell comes to. `Grava`: the line's `campo` takes `valor`. `Aviso`: it
// takes it too, but `falha` is shown and its column selected. `Recusa`: nothing is stored and
// `falha` is shown, its column the cell's own. `Ignora`: nothing is stored, nothing shown.
struct Atribuicao {
  enum Desfecho { Grava, Aviso, Recusa, Ignora };
  Desfecho desfecho = Ignora;
  QString campo;
  bd::Dado valor;
  TEdicaoRemessa::Falha falha;
};
// `listas`: the page's choice lists, to look the codes up in.
Atribuicao Atribui(const TEdicaoRemessa& listas, const Linha& linha, int coluna, const QString& texto);

}  // namespace CelulasRemessa
