/*
 * Builds LIKE patterns in which the backslash, percent and underscore of the text match only
 * themselves: EscapaLike puts a backslash before each, so a_b becomes a\_b, and CondicaoLike's
 * ESCAPE '\' clause reads it back that way.
 */
#include "plataforma/bd/PadraoLike.h"

namespace bd {

QString EscapaLike(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto) {
    if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
    r += c;
  }
  return r;
}

QString CondicaoLike(const QString& operando, const QString& parametro) {
  return operando + QStringLiteral(" LIKE ") + parametro + QStringLiteral(" ESCAPE '\\'");
}

QString PadraoLikeInicio(const QString& texto) { return EscapaLike(texto) + u'%'; }

QString PadraoLikeContem(const QString& texto) { return u'%' + EscapaLike(texto) + u'%'; }

}  // namespace bd
