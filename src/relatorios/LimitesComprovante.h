#pragma once

#include <QString>

// The limits of the income statement's complementary texts as the page's memos type them: at most
// 15 lines and 200 characters. Answers the notice to show for a key, empty when the key is taken.
namespace LimitesComprovante {

inline constexpr int kLinhas = 15;
inline constexpr int kCaracteres = 200;
inline const QString kLimiteLinhas = QStringLiteral("Limite de linhas ultrapassado.");
inline const QString kLimiteCaracteres = QStringLiteral("Limite de caracteres ultrapassado.");

// A key typed into a memo that holds `texto`: Enter asks for a new line; `apaga` keys (Backspace,
// Delete) and the caret's moves are always taken, as they never add.
QString Recusa(const QString& texto, bool enter, bool apaga);
// The text cut back to the first 15 lines (a paste may bring more).
QString Corta(const QString& texto);

}  // namespace LimitesComprovante
