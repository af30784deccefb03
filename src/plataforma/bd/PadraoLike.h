#pragma once

#include <QString>

namespace bd {

// LIKE patterns built from text typed by the user or read from a file: '\', '%' and '_' of the
// text match themselves in the comparison that CondicaoLike writes.
// "<operando> LIKE <parametro> ESCAPE '\'".
QString CondicaoLike(const QString& operando, const QString& parametro);
QString EscapaLike(const QString& texto);
// Values that start with the text.
QString PadraoLikeInicio(const QString& texto);
// Values that hold the text anywhere.
QString PadraoLikeContem(const QString& texto);

}  // namespace bd
