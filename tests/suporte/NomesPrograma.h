#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The names below the program folder that the program and the tools it starts touch, as the table
// "Names below the program folder" of ARCHITECTURE.md lists them, and the acts that the tracer
// (RastroNomes.cpp) wrote down: what the check of the entry points and scripts/nomes-compartilhados
// compare.
namespace nomes_programa {

inline const QString kTitulo = QStringLiteral("### Names below the program folder");

// A row of the table: a name relative to the program folder, "<...>" standing for a variable part
// and a closing "/" for a folder.
struct Nome {
  QString nome;
  QString tipo;
  QStringList atos;
  QString dono;
  QRegularExpression padrao;  // the whole name without regard to case, a "<...>" one or more characters but "/"
};

// The rows under the title in `documento`; on a table that cannot be read, none and the reason.
QList<Nome> LeTabela(const QString& documento, QString* erro);

// The row that lists `relativo` (a name relative to the program folder, without a closing "/"),
// the one with the most fixed text when several do; or none.
const Nome* Listado(const QList<Nome>& tabela, const QString& relativo);

// One act written down: the act ("open", "create", "rename-to", ...), the absolute name and the
// program that made it; with the script's reading of the stack, who asked for it ("programa" or
// "teste").
struct Ato {
  QString ato;
  QString nome;
  QString programa;
  QString origem;
};

// The acts of a log of the tracer (lines "act<TAB>name<TAB>program[<TAB>...]"), with the script's
// fourth column taken as the origin.
QList<Ato> LeAtos(const QString& arquivo);

// `absoluto` relative to `pasta`, or empty when it is not below it.
QString Relativo(const QString& pasta, const QString& absoluto);

// The acts whose names below `pasta` the table does not list, one line each ("name (act, program)"),
// without repeats, in the order they happened.
QStringList NaoListados(const QList<Nome>& tabela, const QList<Ato>& atos, const QString& pasta);

}  // namespace nomes_programa
