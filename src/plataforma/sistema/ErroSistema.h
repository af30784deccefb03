#pragma once

#include <QString>

class QFileDevice;

// Why the system refused a file operation, in words a user understands. The reasons are lower
// case and without a final stop, to follow a colon: "Não foi possível gravar o arquivo X: não há
// espaço livre no disco."
namespace ErroSistema {

// The reason of a system error code (errno): a full disk, a quota, no permission, a read-only
// disk, a failing disk, ...; an unknown code still says that the system refused, with its number
// and the system's own text.
QString Motivo(int codigo);

// The reason of a file's last failure: `codigo` is errno as it stood right after the call that
// failed (0 when not known: then the file's kind of error decides).
QString MotivoArquivo(const QFileDevice& arquivo, int codigo);

// Creates the folder and the missing ones above it. False, with the reason in `motivo`, when it
// cannot: a file that stands in its place or in the way ("existe um arquivo com esse nome"), or
// the system's refusal. Below the program folder it is reached one folder at a time, never through
// a link (PastaSegura): a link in place of the folder itself is replaced by the folder, which
// `substituido` tells the user in a sentence (empty when nothing was replaced); one on the way is
// refused with what to do.
bool CriaPasta(const QString& caminho, QString* motivo = nullptr, QString* substituido = nullptr);

}  // namespace ErroSistema
