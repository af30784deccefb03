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

}  // namespace ErroSistema
