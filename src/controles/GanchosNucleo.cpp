/*
 * Wires the core's cursor and event hooks to Qt: each mostra pushes an override cursor that a
 * matching restaura pops, and the event hook processes pending events.
 */
#include "controles/GanchosNucleo.h"

#include <QApplication>
#include <QCursor>

#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/ganchos/UtilJanelas.h"

void InstalaGanchosNucleo() {
  GanchosCursor cursor;
  cursor.mostra = [](Qt::CursorShape forma) { QApplication::setOverrideCursor(QCursor(forma)); };
  cursor.restaura = [] { QApplication::restoreOverrideCursor(); };
  DefineGanchosCursor(std::move(cursor));
  DefineGanchoEventos([] { QCoreApplication::processEvents(); });
}
