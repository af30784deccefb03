/*
 * Reads and writes this program's single registry value under kChave through Registro, with no
 * caching between calls.
 */
#include "nucleo/configuracao/RegistroTolv.h"

#include "plataforma/sistema/Registro.h"

namespace RegistroTolv {

QString DirCsDefault() { return Registro::le(kChave, QStringLiteral("DirCsDefault")); }

bool GravaDirCsDefault(const QString& pasta) { return Registro::grava(kChave, QStringLiteral("DirCsDefault"), pasta); }

}  // namespace RegistroTolv
