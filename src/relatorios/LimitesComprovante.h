#pragma once

#include <QString>

// The limits of the income statement's complementary texts as the page's memos type them: at most
// 15 lines, and keys until the text holds a memo's most characters: a person's memo refuses a key
// only once its text is longer than 200 characters (it reaches 201), a company's at 200. Answers
// the notice to show for a key, empty when the key is taken.
namespace LimitesComprovante {

inline constexpr int kLinhas = 15;
inline constexpr int kCaracteres = 200;
inline constexpr int kCaracteresPessoa = kCaracteres + 1;
inline const QString kLimiteLinhas = QStringLiteral("Limite de linhas ultrapassado.");
inline const QString kLimiteCaracteres = QStringLiteral("Limite de caracteres ultrapassado.");

// A key typed into a memo that holds `texto` and takes at most `maximo` characters: Enter asks
// for a new line; `apaga` keys (Backspace, Delete) and the caret's moves are always taken, as
// they never add.
QString Recusa(const QString& texto, bool enter, bool apaga, int maximo);
// The text cut back to the first 15 lines (a paste may bring more).
QString Corta(const QString& texto);

}  // namespace LimitesComprovante
