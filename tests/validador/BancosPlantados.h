#pragma once

// What another user of a shared install may leave under a database's name, and the files it must
// leave as they were: shared by the program's and the import command's checks of the same refusals.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <map>
#include <ostream>

#include <sys/stat.h>

namespace bancos_plantados {

// A file or a folder as it stands: its bytes, mode, owner and names, to compare.
struct Retrato {
  QByteArray resumo;
  mode_t modo = 0;
  uid_t dono = 0;
  nlink_t nomes = 0;
  bool operator==(const Retrato&) const = default;
};
inline Retrato RetratoDe(const QString& caminho) {
  struct stat info {};
  if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0) return {};
  Retrato r{{}, info.st_mode, info.st_uid, info.st_nlink};
  if (QFile f(caminho); S_ISREG(info.st_mode) && f.open(QIODevice::ReadOnly)) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    r.resumo = h.result();
  }
  return r;
}
inline void PrintTo(const Retrato& r, std::ostream* os) {
  *os << "modo " << std::oct << r.modo << std::dec << ", dono " << r.dono << ", nomes " << r.nomes;
}

// Every name below a folder as it stands; without `conteudo`, what each is but not its bytes (an
// attachment of the index writes its header).
inline std::map<QString, Retrato> RetratoDaPasta(const QString& pasta, bool conteudo = true) {
  std::map<QString, Retrato> r;
  QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    r[caminho] = RetratoDe(caminho);
    if (!conteudo) r[caminho].resumo.clear();
  }
  return r;
}

// What another user leaves under a database's name, in place of the file.
enum class Plantado { LinkParaPrivado, Canal, ArquivoDoOutro };
struct Caso {
  const char* nome;
  Plantado plantado;
  const char* motivo;  // the refusal's sentence: what stands there, whose it is, what to do
};
inline void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

inline const Caso kPlantados[] = {
    {"LinkToAPrivateDatabase", Plantado::LinkParaPrivado,
     "existe com esse nome um link simbólico (atalho), criado pelo usuário nobody, e o programa não abre um banco de "
     "dados através de links. Peça ao usuário nobody ou a um administrador que exclua o link e tente novamente."},
    {"Fifo", Plantado::Canal,
     "existe com esse nome um arquivo especial (um canal ou um dispositivo), do usuário nobody, que não é um banco de "
     "dados. Peça ao usuário nobody ou a um administrador que o exclua e tente novamente."},
    {"AnotherUsersFile", Plantado::ArquivoDoOutro,
     "o arquivo pertence ao usuário nobody, e o programa só abre um banco de dados que seja seu ou da instalação (do "
     "administrador ou do dono da pasta %1). Abra-o entrando no computador como o usuário nobody, ou peça a um "
     "administrador que passe o arquivo para o seu usuário, e tente novamente."},
};

// What the program says of a folder of mode `modo` others may write without the sticky bit (the
// other user's group being nogroup): refused, the folder being `dono`'s, or, the user's own, given
// the bit.
inline QString QuemGrava(mode_t modo) {
  return modo & S_IWOTH ? QStringLiteral("por todos os usuários do computador") : QStringLiteral("pelos usuários do grupo nogroup");
}
inline QString RecusaDaPasta(const QString& pasta, mode_t modo, const QString& dono) {
  return QStringLiteral("O Tolv 2014 não pode trabalhar na pasta %1: ela pode ser alterada %2 e não tem o bit sticky, que "
                        "impede um usuário de trocar ou excluir os arquivos dos outros. Sem ele, outro usuário pode trocar "
                        "qualquer arquivo do programa entre dois passos. Peça ao administrador do computador (a pasta "
                        "pertence ao usuário %3) que ative o bit sticky da pasta (chmod +t %1) ou que tire dos outros "
                        "usuários a permissão de gravar nela.")
      .arg(pasta, QuemGrava(modo), dono);
}
inline QString PastaProtegida(const QString& pasta, mode_t modo) {
  return QStringLiteral("A pasta %1, que é sua, podia ser alterada %2 sem o bit sticky, que impede um usuário de trocar "
                        "ou excluir os arquivos dos outros. O Tolv 2014 ativou esse bit na pasta.")
      .arg(pasta, QuemGrava(modo));
}

}  // namespace bancos_plantados
