#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace relatorio {

// The reports' font: "Arial" is drawn with Liberation Sans, whose metrics are the same, so that
// a report lays out alike on every machine.
QFont FonteRelatorio(qreal pontos, bool negrito = false, const QString& familia = QStringLiteral("Arial"));

// The device the reports measure their texts on (QFontMetricsF(fonte, &DispositivoMedida())):
// one dot is 1/96 inch, whatever the screen, as on the pages.
const QPaintDevice& DispositivoMedida();

// Millimetres in the report's unit (1/96 inch).
constexpr qreal Mm(qreal milimetros) { return milimetros * 96.0 / 25.4; }

}  // namespace relatorio
