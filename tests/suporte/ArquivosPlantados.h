#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QString>

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

// What another user who may write a folder of the program can leave under a name the program
// uses there, to make it change a file elsewhere: a link to a file of the user, a link that leads
// nowhere, a folder, a pipe, another name (a hard link) of a file of the user.
namespace arquivos_plantados {

enum class Tipo { LinkParaArquivo, LinkQuebrado, Pasta, Canal, LinkFisico };

struct Caso {
  const char* nome;
  Tipo tipo;
};
inline void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

inline const Caso kCasos[] = {
    {"LinkToAFileOfTheUser", Tipo::LinkParaArquivo},
    {"DanglingLink", Tipo::LinkQuebrado},
    {"Folder", Tipo::Pasta},
    {"Fifo", Tipo::Canal},
    {"HardLinkToAFileOfTheUser", Tipo::LinkFisico},
};
inline std::string NomeCaso(const testing::TestParamInfo<Caso>& i) { return i.param.nome; }

// Is it made to stand for a file (the program may put a file in its place) or for what is no
// file at all (a folder, a pipe), which stays?
inline bool Removivel(Tipo t) { return t != Tipo::Pasta && t != Tipo::Canal; }

// What can stand where a folder of the program is expected: a link to a folder of the user, a
// file, a pipe.
enum class TipoPasta { LinkParaPasta, Arquivo, Canal };

struct CasoPasta {
  const char* nome;
  TipoPasta tipo;
};
inline void PrintTo(const CasoPasta& c, std::ostream* os) { *os << c.nome; }

inline const CasoPasta kCasosPasta[] = {
    {"LinkToAFolderOfTheUser", TipoPasta::LinkParaPasta},
    {"File", TipoPasta::Arquivo},
    {"Fifo", TipoPasta::Canal},
};
inline std::string NomeCasoPasta(const testing::TestParamInfo<CasoPasta>& i) { return i.param.nome; }

// The user's file a planted name leads to (its bytes, its private mode and its names must stay as
// they are), a name beside it that nothing may make (where the dangling link leads), and a folder of
// the user with a file of its own, which a link planted as a folder of the program leads to.
class AlvoDoUsuario {
 public:
  explicit AlvoDoUsuario(const QString& pasta)
      : m_caminho(pasta + QStringLiteral("/alvo-do-usuario.txt")),
        m_inexistente(pasta + QStringLiteral("/inexistente.txt")),
        m_pasta(pasta + QStringLiteral("/pasta-do-usuario")) {
    Escreve(m_caminho);
    EXPECT_EQ(::mkdir(QFile::encodeName(m_pasta).constData(), 0700), 0);
    Escreve(m_pasta + QStringLiteral("/guardado.txt"));
  }

  const QString& Caminho() const { return m_caminho; }
  const QString& Pasta() const { return m_pasta; }

  // Puts it under the name (its folder exists, the name is free).
  void Planta(Tipo tipo, const QString& nome) const {
    const QByteArray n = QFile::encodeName(nome);
    switch (tipo) {
      case Tipo::LinkParaArquivo: ASSERT_EQ(::symlink(QFile::encodeName(m_caminho).constData(), n.constData()), 0); break;
      case Tipo::LinkQuebrado: ASSERT_EQ(::symlink(QFile::encodeName(m_inexistente).constData(), n.constData()), 0); break;
      case Tipo::Pasta: ASSERT_EQ(::mkdir(n.constData(), 0777), 0); break;
      case Tipo::Canal: ASSERT_EQ(::mkfifo(n.constData(), 0666), 0); break;
      case Tipo::LinkFisico:
        ASSERT_EQ(::link(QFile::encodeName(m_caminho).constData(), n.constData()), 0);
        ++m_nomesPlantados;
        break;
    }
  }
  // Where a folder of the program is expected.
  void Planta(TipoPasta tipo, const QString& nome) const {
    const QByteArray n = QFile::encodeName(nome);
    switch (tipo) {
      case TipoPasta::LinkParaPasta: ASSERT_EQ(::symlink(QFile::encodeName(m_pasta).constData(), n.constData()), 0); break;
      case TipoPasta::Arquivo: {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(kConteudo), kConteudo.size());
        break;
      }
      case TipoPasta::Canal: ASSERT_EQ(::mkfifo(n.constData(), 0666), 0); break;
    }
  }

  // Its bytes, its mode and its names as they were (a name planted may have gone, none came);
  // nothing made where the dangling link leads; the user's folder holding its one file as it was.
  void ConfereIntacto() const {
    ConfereArquivo(m_caminho);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(m_caminho).constData(), &info), 0);
    EXPECT_LE(info.st_nlink, nlink_t(1 + m_nomesPlantados));
    EXPECT_FALSE(QFile::exists(m_inexistente));
    ConfereArquivo(m_pasta + QStringLiteral("/guardado.txt"));
    const QStringList nomes = QDir(m_pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(nomes, QStringList{QStringLiteral("guardado.txt")});
    ASSERT_EQ(::lstat(QFile::encodeName(m_pasta).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
  }

  // What stands where a folder of the program was expected is still what was planted.
  static void ConfereNoLugar(TipoPasta tipo, const QString& nome) {
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(nome).constData(), &info), 0) << nome.toStdString();
    switch (tipo) {
      case TipoPasta::LinkParaPasta: EXPECT_TRUE(S_ISLNK(info.st_mode)); break;
      case TipoPasta::Arquivo: EXPECT_TRUE(S_ISREG(info.st_mode)); break;
      case TipoPasta::Canal: EXPECT_TRUE(S_ISFIFO(info.st_mode)); break;
    }
  }

  // What stands under the name is still what was planted.
  static void ConfereNoLugar(Tipo tipo, const QString& nome) {
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(nome).constData(), &info), 0) << nome.toStdString();
    switch (tipo) {
      case Tipo::LinkParaArquivo:
      case Tipo::LinkQuebrado: EXPECT_TRUE(S_ISLNK(info.st_mode)); break;
      case Tipo::Pasta: EXPECT_TRUE(S_ISDIR(info.st_mode)); break;
      case Tipo::Canal: EXPECT_TRUE(S_ISFIFO(info.st_mode)); break;
      case Tipo::LinkFisico: EXPECT_GE(info.st_nlink, nlink_t(2)); break;
    }
  }

  // Under the name a plain file of one name, not the user's.
  void ConfereSubstituido(const QString& nome) const {
    struct stat info {};
    struct stat alvo {};
    ASSERT_EQ(::lstat(QFile::encodeName(nome).constData(), &info), 0) << nome.toStdString();
    ASSERT_EQ(::stat(QFile::encodeName(m_caminho).constData(), &alvo), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_nlink, nlink_t(1));
    EXPECT_NE(info.st_ino, alvo.st_ino);
  }

  inline static const QByteArray kConteudo = QByteArrayLiteral("conteúdo do usuário\n");

 private:
  static void Escreve(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(kConteudo), kConteudo.size());
    f.close();
    EXPECT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0600), 0);
  }
  static void ConfereArquivo(const QString& caminho) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    EXPECT_EQ(f.readAll(), kConteudo);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
  }

  QString m_caminho;
  QString m_inexistente;
  QString m_pasta;
  mutable int m_nomesPlantados = 0;
};

}  // namespace arquivos_plantados
