#include "plataforma/sistema/Confianca.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace Confianca {

namespace {

bool NomeDoUsuario(uid_t uid, QByteArray& nome) {
  passwd registro{};
  passwd* achado = nullptr;
  std::vector<char> area(16384);
  if (::getpwuid_r(uid, &registro, area.data(), area.size(), &achado) != 0 || !achado) return false;
  nome = registro.pw_name;
  return true;
}

// A group of the owner's name with nobody else among its members: the owner's private group, which
// some systems give every user and make their files writable by.
bool GrupoSoDoDono(gid_t gid, uid_t dono) {
  QByteArray nomeDono;
  if (!NomeDoUsuario(dono, nomeDono)) return false;
  group registro{};
  group* achado = nullptr;
  std::vector<char> area(65536);
  if (::getgrgid_r(gid, &registro, area.data(), area.size(), &achado) != 0 || !achado) return false;
  if (nomeDono != registro.gr_name) return false;
  for (char** membro = registro.gr_mem; membro && *membro; ++membro)
    if (nomeDono != *membro) return false;
  return true;
}

bool RootOuUsuario(const struct stat& info) { return info.st_uid == 0 || info.st_uid == Usuario(); }

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

}  // namespace

uid_t Usuario() { return ::geteuid(); }

QString NomeUsuario(uid_t uid) {
  QByteArray nome;
  return NomeDoUsuario(uid, nome) ? QString::fromLocal8Bit(nome) : QString::number(uid);
}

bool DoUsuario(const struct stat& info) { return info.st_uid == Usuario(); }

// A file's write bits read as a folder's: by the others, or by a group that is not the owner's alone.
bool SoDoUsuario(const struct stat& info) { return DoUsuario(info) && !OutrosGravam(info); }

bool DaInstalacao(const struct stat& info, const struct stat& pasta) {
  return info.st_uid == 0 || info.st_uid == pasta.st_uid;
}

bool OutrosGravam(const struct stat& pasta) {
  if (pasta.st_mode & S_IWOTH) return true;
  return (pasta.st_mode & S_IWGRP) && !GrupoSoDoDono(pasta.st_gid, pasta.st_uid);
}

bool Desprotegida(const struct stat& pasta) { return OutrosGravam(pasta) && !(pasta.st_mode & S_ISVTX); }

QString RecusaCodigo(const QString& caminho) {
  const QString absoluto = QDir::cleanPath(QDir(caminho).absolutePath());
  if (absoluto.isEmpty() || !absoluto.startsWith(u'/'))
    return QStringLiteral("O caminho %1 não pôde ser conferido.").arg(Nativo(caminho));
  // From the root down, each name as it stands, never through a link: a link anywhere would let whoever
  // may change it point the path elsewhere.
  const QStringList partes = absoluto.split(u'/', Qt::SkipEmptyParts);
  QString atual;
  struct stat acima {};
  if (::lstat("/", &acima) != 0) return QStringLiteral("A pasta raiz do sistema não pôde ser conferida.");
  for (int i = 0; i < partes.size(); ++i) {
    atual += u'/' + partes[i];
    const bool ultimo = i + 1 == partes.size();
    struct stat info {};
    if (::lstat(QFile::encodeName(atual).constData(), &info) != 0)
      return QStringLiteral("O arquivo %1 não foi encontrado.").arg(Nativo(atual));
    if (S_ISLNK(info.st_mode))
      return QStringLiteral("%1 é um atalho (link simbólico), que pode levar a outro arquivo.").arg(Nativo(atual));
    if (!RootOuUsuario(info))
      return QStringLiteral("%1 pertence ao usuário %2, não a você nem ao administrador.")
          .arg(Nativo(atual), NomeUsuario(info.st_uid));
    if (ultimo) {
      if (!S_ISREG(info.st_mode)) return QStringLiteral("%1 não é um arquivo comum.").arg(Nativo(atual));
      if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("O arquivo %1 pode ser alterado por outros usuários.").arg(Nativo(atual));
    } else if (!S_ISDIR(info.st_mode)) {
      return QStringLiteral("%1 não é uma pasta.").arg(Nativo(atual));
    }
    // The folder this name lies in: others who may write there could have put it there, or put it
    // back in place of the one that was, unless the sticky bit keeps them off it.
    if (Desprotegida(acima))
      return QStringLiteral("A pasta %1 pode ser alterada por outros usuários.")
          .arg(Nativo(i == 0 ? QStringLiteral("/") : atual.left(atual.lastIndexOf(u'/'))));
    acima = info;
  }
  return {};
}

}  // namespace Confianca
