#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// What a user sees of a layout, said without coordinates: a control inside its window, controls
// that do not cover one another, a caption that fits its control, the order of a row of controls.
// Fonts differ between machines, so these compare controls with one another and with their texts.

// The control's rectangle in the coordinates of the given ancestor (its window by default).
inline QRect RetanguloEm(const QWidget* w, const QWidget* ancestral = nullptr) {
  if (!ancestral) ancestral = w->window();
  return QRect(w->mapTo(ancestral, QPoint(0, 0)), w->size());
}

inline QString NomeDe(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QString TextoDe(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The control is shown, not empty, and lies wholly inside the container (its window by default).
inline testing::AssertionResult DentroDe(const QWidget* w, const QWidget* container = nullptr) {
  if (!container) container = w->window();
  const QRect r = RetanguloEm(w, container);
  if (!w->isVisibleTo(container)) return testing::AssertionFailure() << NomeDe(w).toStdString() << " is hidden";
  if (r.isEmpty()) return testing::AssertionFailure() << NomeDe(w).toStdString() << " is empty";
  if (!container->rect().contains(r))
    return testing::AssertionFailure() << NomeDe(w).toStdString() << " " << TextoDe(r).toStdString()
                                       << " leaves " << NomeDe(container).toStdString() << " "
                                       << TextoDe(container->rect()).toStdString();
  return testing::AssertionSuccess();
}

// No two of the controls cover one another.
inline testing::AssertionResult SemSobreposicao(std::initializer_list<const QWidget*> controles) {
  for (auto a = controles.begin(); a != controles.end(); ++a)
    for (auto b = a + 1; b != controles.end(); ++b) {
      const QRect ra = RetanguloEm(*a), rb = RetanguloEm(*b);
      if (ra.intersects(rb))
        return testing::AssertionFailure() << NomeDe(*a).toStdString() << " " << TextoDe(ra).toStdString()
                                           << " covers " << NomeDe(*b).toStdString() << " "
                                           << TextoDe(rb).toStdString();
    }
  return testing::AssertionSuccess();
}

// The controls stand in this order along a row (horizontal) or a column, each wholly past the one
// before.
inline testing::AssertionResult EmSequencia(std::initializer_list<const QWidget*> controles, Qt::Orientation sentido) {
  const bool linha = sentido == Qt::Horizontal;
  const QWidget* anterior = nullptr;
  for (const QWidget* w : controles) {
    const QRect r = RetanguloEm(w);
    if (anterior) {
      const QRect a = RetanguloEm(anterior);
      if (linha ? r.left() <= a.right() : r.top() <= a.bottom())
        return testing::AssertionFailure() << NomeDe(w).toStdString()
                                           << (linha ? " is not right of " : " is not below ")
                                           << NomeDe(anterior).toStdString();
    }
    anterior = w;
  }
  return testing::AssertionSuccess();
}
inline testing::AssertionResult DaEsquerdaParaDireita(std::initializer_list<const QWidget*> controles) {
  return EmSequencia(controles, Qt::Horizontal);
}
inline testing::AssertionResult DeCimaParaBaixo(std::initializer_list<const QWidget*> controles) {
  return EmSequencia(controles, Qt::Vertical);
}

// The text, in the control's font, fits the given width and the control's height.
inline testing::AssertionResult TextoCabe(const QWidget* w, const QString& texto, int largura) {
  const QFontMetrics fm(w->font());
  const int precisa = fm.horizontalAdvance(QString(texto).remove(QLatin1Char('&')));
  if (precisa > largura || fm.height() > w->height())
    return testing::AssertionFailure() << '"' << texto.toStdString() << "\" needs " << precisa << "x"
                                       << fm.height() << " in " << NomeDe(w).toStdString() << " of "
                                       << largura << "x" << w->height();
  return testing::AssertionSuccess();
}

// A label's caption fits the label.
inline testing::AssertionResult LegendaCabe(const QLabel* l) {
  return TextoCabe(l, l->text(), l->contentsRect().width());
}
