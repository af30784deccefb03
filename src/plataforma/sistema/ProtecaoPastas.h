#pragma once

#include <QString>

// The program's folders (the program folder, DADOS, its TEMP and ErroImp, CopSeg) where other users
// may write (a shared install). In such a folder without the sticky bit any user may remove or rename
// the names the others made, so any name the program checked may be swapped before its next step:
// no check holds there, and the program does not work in it. The start and the import command ask
// here first, before they read or write anything there.
namespace ProtecaoPastas {

struct Conferencia {
  // Why the program may not work in its folders, for the user: which folder, who may write it, and
  // what the administrator should do. Empty when it may.
  QString recusa;
  // The folders of the user's own that lacked the sticky bit and got it now, told; empty when none.
  QString aviso;
};

// Looks at each folder that exists (reached as PastaSegura reaches it, never through a link): one
// others may write and that has no sticky bit gets it when the user owns it (on its descriptor), and
// refuses the work otherwise. A folder only its owner may write is left as it is, and said nothing of.
Conferencia Confere();

}  // namespace ProtecaoPastas
