#pragma once

#include <QString>

#include <zip.h>

#include <cerrno>

#include "plataforma/sistema/ErroSistema.h"

namespace compressao {

// Why libzip failed, to follow a colon: what the system refused (a full disk, no permission, a
// missing folder), in the user's words; the library's own text for the rest (a damaged archive).
inline QString MotivoZip(zip_error_t* e) {
  if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) != 0)
    return ErroSistema::Motivo(zip_error_code_system(e));
  if (zip_error_code_zip(e) == ZIP_ER_NOENT) return ErroSistema::Motivo(ENOENT);
  return QString::fromLocal8Bit(zip_error_strerror(e));
}

inline QString MotivoZip(zip_t* za) { return MotivoZip(zip_get_error(za)); }

inline QString MotivoZip(zip_file_t* zf) { return MotivoZip(zip_file_get_error(zf)); }

}  // namespace compressao
