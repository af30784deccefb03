#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

#include "controles/PaletaTolv.h"
#include "logica/TTipoDeDado.h"

class QLabel;
class QWidget;
class TTolvEdit;

// The widgets the declaration pages and search windows build again and again, with the looks
// they share; `nome`, when given, becomes the objectName.
namespace ConstrutorPagina {

// A label in the ordinary text colour over a box, drawn on its parent's background.
QLabel* rotulo(const QString& texto, QWidget* pai, const char* nome = nullptr);
// The same with a font of its own instead of the parent's.
QLabel* rotulo(const QString& texto, QWidget* pai, const QFont& fonte);

// A bold section caption over the page's background, drawn on its parent's background unless
// `preenche` fills it with the page's colour.
QLabel* secao(const QString& texto, QWidget* pai, const char* nome = nullptr,
              QRgb cor = PaletaTolv::kRotuloGrupo, bool preenche = false);

// A typed edit: its data type, its text limit and whether a full edit moves the focus on.
TTolvEdit* edit(const char* nome, QWidget* pai, TTipoDeDado tipo, int limite, bool avanca = false);

// An amount shown and not keyed: read-only, right-aligned.
TTolvEdit* valor(const char* nome, QWidget* pai);

// The grey of a field that cannot be keyed.
inline constexpr QRgb kSomenteLeitura = 0xE1E1E1;
void somenteLeitura(QWidget* w, QRgb fundo = kSomenteLeitura);

}  // namespace ConstrutorPagina
