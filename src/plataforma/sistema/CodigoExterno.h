#pragma once

#include <QString>

// The outside libraries the settings name: the receipt's signature check (Tolv2014.ini, [Recibo]
// BibliotecaAssinatura), the outside decompression ([Compressao] Biblioteca) and the transmission
// program's library (its settings file in the system folder). Whoever may write a settings file or
// a folder on the library's path could make the program run their code as the user: a library is
// loaded only when Confianca::RecusaCodigo accepts it, and always by that checked absolute path.
namespace CodigoExterno {

// The library at `caminho` loaded (its symbols bound now and kept to itself), or nullptr. A library
// that may not be trusted is not loaded, and `recusa` gets the sentence that says which file, why
// and what to do; a file that is not there, or that the loader cannot load, leaves it empty. A name
// without its folder is refused too: the loader would look for it in folders of its own (the
// paths of the environment, a run path, its cache), which the settings' author cannot see and
// whose content no check here could vouch for.
void* Carrega(const QString& caminho, QString* recusa = nullptr);

}  // namespace CodigoExterno
