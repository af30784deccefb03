/*
 * Checks the trust rules of Confianca. One part tests whether others may write a folder and
 * whether that leaves it unprotected, on hand-built stat records that stand for no real file.
 * Other parts test whose a file is, when a library path is refused, and which folder requirements
 * a real folder meets; these run on folders and files made under a temporary directory, with their
 * modes set by chmod. Giving a file to another user needs root, so those cases are skipped, or
 * that step is left out, for any other user. Each parameterised suite names its cases by the
 * case's own name field.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/Confianca.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace confianca_testes {

namespace {

// The owner given to files and folders in the root-only cases; every check there expects it to
// differ from the effective user.
constexpr uid_t kOutro = 65534;

// Only the type, mode, owner and group are filled in. The owner defaults to the effective user, so
// most cases vary the mode alone.
struct stat Pasta(mode_t modo, uid_t dono = ::geteuid()) {
  struct stat info {};
  info.st_mode = S_IFDIR | modo;
  info.st_uid = dono;
  info.st_gid = 65534;  // nogroup: never a user's private group
  return info;
}

// One mode and what OutrosGravam and Desprotegida are expected to answer for it.
struct CasoPasta {
  const char* nome;
  mode_t modo;
  bool outrosGravam;
  bool desprotegida;
};

class SharedFolder : public testing::TestWithParam<CasoPasta> {};

TEST_P(SharedFolder, OthersMayWriteOnlyWithoutTheStickyBitIsUnprotected) {
  const struct stat pasta = Pasta(GetParam().modo);
  EXPECT_EQ(Confianca::OutrosGravam(pasta), GetParam().outrosGravam);
  EXPECT_EQ(Confianca::Desprotegida(pasta), GetParam().desprotegida);
}

// The set-group-id bit 02000 in the group cases does not count as sticky. 02775 lets the group
// write with no sticky bit, so it is both written by others and unprotected. 03775 adds 01000 and
// only stays written by others.
INSTANTIATE_TEST_SUITE_P(Modes, SharedFolder,
                         testing::Values(CasoPasta{"OwnerOnly", 0755, false, false},
                                         CasoPasta{"Private", 0700, false, false},
                                         CasoPasta{"GroupWritable", 02775, true, true},
                                         CasoPasta{"GroupWritableSticky", 03775, true, false},
                                         CasoPasta{"WorldWritable", 0777, true, true},
                                         CasoPasta{"WorldWritableSticky", 03777, true, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The folder's owner 1234 stands for the install's. A file counts as the install's when the
// folder's owner or root (uid 0) owns it, but not when kOutro does.
TEST(Ownership, TheUsersOwnAndTheInstallsAreToldApart) {
  const struct stat pasta = Pasta(0755, 1234);
  struct stat arquivo {};
  arquivo.st_uid = ::geteuid();
  EXPECT_TRUE(Confianca::DoUsuario(arquivo));
  arquivo.st_uid = kOutro;
  EXPECT_FALSE(Confianca::DoUsuario(arquivo));
  EXPECT_FALSE(Confianca::DaInstalacao(arquivo, pasta));
  arquivo.st_uid = 1234;
  EXPECT_TRUE(Confianca::DaInstalacao(arquivo, pasta));
  arquivo.st_uid = 0;
  EXPECT_TRUE(Confianca::DaInstalacao(arquivo, pasta));
  EXPECT_EQ(Confianca::NomeUsuario(0), QStringLiteral("root"));
}

// A library is trusted only where nobody else could have put it or could swap it.
TEST(CodeRefused, WhereAnotherUserCouldHavePutIt) {
  // Every mode change below is undone before the next step, so each refusal has a single cause.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pasta = dir.path() + QStringLiteral("/pasta");
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QString biblioteca = pasta + QStringLiteral("/lib.so");
  {
    QFile f(biblioteca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const auto modo = [](const QString& caminho, mode_t m) {
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), m), 0);
  };
  modo(pasta, 0755);
  modo(biblioteca, 0644);
  // An empty string means the library is accepted; any text is the refusal.
  EXPECT_EQ(Confianca::RecusaCodigo(biblioteca), QString());

  modo(pasta, 01777);
  EXPECT_EQ(Confianca::RecusaCodigo(biblioteca), QString()) << "sticky: no one else may touch the name";

  modo(pasta, 0777);
  EXPECT_NE(Confianca::RecusaCodigo(biblioteca), QString());
  modo(pasta, 0755);

  modo(biblioteca, 0666);
  EXPECT_NE(Confianca::RecusaCodigo(biblioteca), QString());
  modo(biblioteca, 0644);

  // The link sits outside the folder and leads to the library just accepted, so its refusal can
  // only come from its being a link.
  const QString atalho = dir.path() + QStringLiteral("/atalho.so");
  ASSERT_EQ(::symlink(QFile::encodeName(biblioteca).constData(), QFile::encodeName(atalho).constData()), 0);
  EXPECT_NE(Confianca::RecusaCodigo(atalho), QString());

  // A file that does not exist is refused, not passed.
  EXPECT_NE(Confianca::RecusaCodigo(pasta + QStringLiteral("/falta.so")), QString());

  // Root only: the refusal must name the new owner as NomeUsuario gives it.
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(QFile::encodeName(biblioteca).constData(), kOutro, kOutro), 0);
    const QString recusa = Confianca::RecusaCodigo(biblioteca);
    EXPECT_TRUE(recusa.contains(Confianca::NomeUsuario(kOutro))) << recusa.toStdString();
  }
}

// A folder for what the program keeps: a temporary one may be shared when the sticky bit keeps its
// names; the home must be the user's and kept from others; a private one not even open to them.
struct CasoExigencia {
  // The three bools after alheia give, for each requirement, whether RecusaPasta returns empty.
  const char* nome;
  mode_t modo;
  bool alheia;  // another user's
  bool protegida, doUsuario, privada;
};
void PrintTo(const CasoExigencia& c, std::ostream* os) { *os << c.nome; }

class FolderRequirement : public testing::TestWithParam<CasoExigencia> {};

TEST_P(FolderRequirement, IsMetOnlyByTheFoldersItNames) {
  const CasoExigencia& c = GetParam();
  if (c.alheia && ::geteuid() != 0) GTEST_SKIP() << "only root gives a folder to another user";
  QTemporaryDir dir;
  const QString pasta = dir.path() + QStringLiteral("/pasta");
  ASSERT_TRUE(QDir().mkpath(pasta));
  // chmod sets the exact mode after mkpath, so the umask plays no part in the case.
  ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), c.modo), 0);
  if (c.alheia) {
    ASSERT_EQ(::lchown(QFile::encodeName(pasta).constData(), kOutro, kOutro), 0);
  }
  using Confianca::Exigencia;
  EXPECT_EQ(Confianca::RecusaPasta(pasta, Exigencia::Protegida).isEmpty(), c.protegida);
  EXPECT_EQ(Confianca::RecusaPasta(pasta, Exigencia::DoUsuario).isEmpty(), c.doUsuario);
  EXPECT_EQ(Confianca::RecusaPasta(pasta, Exigencia::Privada).isEmpty(), c.privada);
}

// For example, 01777 meets Protegida alone, 0755 also meets DoUsuario but not Privada, and another
// user's 0700 meets none of the three.
INSTANTIATE_TEST_SUITE_P(Folders, FolderRequirement,
                         testing::Values(CasoExigencia{"Private", 0700, false, true, true, true},
                                         CasoExigencia{"OpenToOthers", 0755, false, true, true, false},
                                         CasoExigencia{"WorldWritable", 0777, false, false, false, false},
                                         CasoExigencia{"StickyWorldWritable", 01777, false, true, false, false},
                                         CasoExigencia{"AnotherUsersPrivate", 0700, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A link never serves as a folder, whatever it leads to.
TEST(FolderRequirement, ALinkIsRefused) {
  // The link leads to a folder that meets Privada by itself (checked last), so the refusal must
  // come from the link and say so.
  QTemporaryDir dir;
  const QString alvo = dir.path() + QStringLiteral("/alvo");
  const QString atalho = dir.path() + QStringLiteral("/atalho");
  ASSERT_TRUE(QDir().mkpath(alvo));
  ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0700), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(atalho).constData()), 0);
  const QString recusa = Confianca::RecusaPasta(atalho, Confianca::Exigencia::Privada);
  EXPECT_TRUE(recusa.contains(QStringLiteral("atalho (link simbólico)"))) << recusa.toStdString();
  EXPECT_EQ(Confianca::RecusaPasta(alvo, Confianca::Exigencia::Privada), QString());
}

}  // namespace

}  // namespace confianca_testes
