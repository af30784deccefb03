#pragma once

#include <QString>

#include <functional>

// How the rename ended: `renomeado` when the file ends under the new name (also when the index
// collection had already renamed it); otherwise `erro` holds what the user is told (empty when
// there is nothing to tell).
struct ResultadoRenomeacao {
  bool renomeado = false;
  QString erro;
};

// After the head-office change, the declaration's database file (in the data folder) takes the
// name of the new number. A file that already holds the new name is never deleted: the rename is
// refused, with its reason. When the rename is refused or fails, voltaIndice puts the index back
// on the previous file, which still holds the declaration.
ResultadoRenomeacao RenomeiaBancoAlterado(const QString& anterior, const QString& novo,
                                          const std::function<void()>& voltaIndice);
