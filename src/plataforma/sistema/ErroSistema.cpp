/*
 * Turns a system error code into a lower-case Portuguese reason meant to follow a colon. Motivo
 * maps each known errno to fixed words. MotivoArquivo uses the caller's saved errno when it has
 * one, and falls back on the QFileDevice's own kind of error only when that code is zero.
 */
#include "plataforma/sistema/ErroSistema.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace ErroSistema {

// Codes a user cannot tell apart share one sentence: EACCES and EPERM both read as no permission,
// and EMFILE and ENFILE as too many open files. Any code not listed still gets a sentence from the
// default, with its number and the C library's text read in the local encoding.
QString Motivo(int codigo) {
  switch (codigo) {
    case ENOSPC: return QStringLiteral("não há espaço livre no disco");
    case EDQUOT: return QStringLiteral("o espaço em disco reservado ao usuário (cota) se esgotou");
    case EACCES:
    case EPERM: return QStringLiteral("o usuário não tem permissão de acesso ao arquivo ou à pasta");
    case EROFS: return QStringLiteral("o disco está protegido contra gravação (somente leitura)");
    case EIO:
      return QStringLiteral("o disco falhou ao ler ou gravar (pode estar com defeito ou ter sido desconectado)");
    case ENOENT: return QStringLiteral("o arquivo ou a pasta não existe");
    case ENOTDIR: return QStringLiteral("uma parte do caminho não é uma pasta");
    case EISDIR: return QStringLiteral("existe uma pasta com esse nome");
    case EEXIST: return QStringLiteral("existe um arquivo com esse nome");
    case EFBIG: return QStringLiteral("o arquivo passaria do tamanho máximo que o sistema permite");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais no sistema");
    case ENAMETOOLONG: return QStringLiteral("o nome do arquivo ou da pasta é longo demais");
    case ENOMEM: return QStringLiteral("falta memória");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso");
    case ENXIO:
    case ENODEV: return QStringLiteral("o dispositivo não está disponível");
    case ELOOP: return QStringLiteral("o caminho tem links que apontam uns para os outros");
    case EAGAIN: return QStringLiteral("o arquivo está bloqueado por outro processo");
    case EXDEV: return QStringLiteral("a origem e o destino estão em discos diferentes");
    case ENOTEMPTY: return QStringLiteral("a pasta não está vazia");
    case ESTALE: return QStringLiteral("o arquivo deixou de estar disponível no disco de rede");
    // Zero is what callers pass when errno was not caught, so it gets its own words rather than
    // the system's text for zero.
    case 0: return QStringLiteral("o sistema não informou o motivo");
    default:
      return QStringLiteral("o sistema recusou a operação (erro %1: %2)")
          .arg(codigo)
          .arg(QString::fromLocal8Bit(std::strerror(codigo)));
  }
}

// Example: a flush that failed with errno left at 0 and Qt reporting ResourceError reads the same
// as ENOSPC, a full disk.
QString MotivoArquivo(const QFileDevice& arquivo, int codigo) {
  if (codigo != 0) return Motivo(codigo);
  switch (arquivo.error()) {
    // Qt's kind for a full disk when the call's own code is gone.
    case QFileDevice::ResourceError: return Motivo(ENOSPC);
    case QFileDevice::PermissionsError: return Motivo(EACCES);
    case QFileDevice::WriteError: return QStringLiteral("o sistema não completou a gravação");
    case QFileDevice::ReadError: return QStringLiteral("o sistema não completou a leitura");
    default: return Motivo(0);
  }
}

}  // namespace ErroSistema
