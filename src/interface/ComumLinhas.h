#pragma once

#include <QColor>
#include <QString>

class QWidget;
class TTolvButton;

// What the beneficiary-lines page and the annex identification above its lines draw and do alike.
namespace ComumLinhas {

// The pictures of the bars' buttons.
enum class Glifo { Pesquisar, Primeiro, Anterior, Proximo, Ultimo, Inclui, Exclui, Desfaz };

// A tool button of the page's bars, its picture in the colour of the page's headings: no tab
// stop, so Tab walks the fields only.
TTolvButton* botao(const char* nome, QWidget* pai, Glifo glifo, const QString& dica);

// The frames of the page's input panels.
QColor corMoldura();
QColor corCaixa();

bool podeFocar(const QWidget* w);

}  // namespace ComumLinhas
