#pragma once

#include <QString>

#include <vector>

// What a restore or a repair cut short (the process killed, a power cut) left below the data folder,
// settled at the program's start before the index opens: the restores completed from their plans,
// the folders of the runs no live process holds removed, a repair's whole copy of an original given
// its name beside the data. Only the user's own is acted on; another user's is never acted on nor in
// the way, and is told with its owner.
namespace TrabalhosInterrompidos {

struct Aviso {
  QString texto;
  int tipo;  // TipoMensagem
};

// Settles it all; what the user is told, in order (nothing when nothing was found).
std::vector<Aviso> Conclui();

}  // namespace TrabalhosInterrompidos
