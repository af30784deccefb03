// The engine's lock folder: a folder only the user may enter, that no other user can have made,
// chosen from the environment in order, and this process's own set before its engine started.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/PastaTravasMotor.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace pasta_travas_motor_testes {

namespace {

constexpr uid_t kOutro = 65534;

mode_t Modo(const QString& caminho) {
  struct stat info {};
  return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The folders a case's environment names, below a folder of the test's own: a runtime folder, a
// home, a temporary folder (sticky, as /tmp), and a target a planted link leads to.
struct Pastas {
  QString raiz, execucao, casa, temporaria, alvo;
};

void Cria(const QString& pasta, mode_t modo) {
  ASSERT_TRUE(QDir().mkpath(pasta));
  ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), modo), 0);
}

void DaAoOutro(const QString& caminho) {
  ASSERT_EQ(::lchown(QFile::encodeName(caminho).constData(), kOutro, kOutro), 0);
}

enum class Onde { Herdada, Execucao, Casa, Temporaria, Nenhuma };

struct Caso {
  const char* nome;
  // Changes the folders and the environment; the inherited FIREBIRD_LOCK is its own to set.
  void (*prepara)(const Pastas& p, QProcessEnvironment& ambiente);
  Onde onde;
  bool herdadaRecusada = false;
  bool soRoot = false;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {
    {"InTheRuntimeFolder", [](const Pastas&, QProcessEnvironment&) {}, Onde::Execucao},
    {"InheritedWhenPrivate",
     [](const Pastas& p, QProcessEnvironment& a) {
       Cria(p.raiz + QStringLiteral("/herdada"), 0700);
       a.insert(QStringLiteral("FIREBIRD_LOCK"), p.raiz + QStringLiteral("/herdada"));
     },
     Onde::Herdada},
    {"InheritedOpenToOthersIsReplaced",
     [](const Pastas& p, QProcessEnvironment& a) {
       Cria(p.raiz + QStringLiteral("/herdada"), 0755);
       a.insert(QStringLiteral("FIREBIRD_LOCK"), p.raiz + QStringLiteral("/herdada"));
     },
     Onde::Execucao, true},
    {"InheritedOfAnotherUserIsReplaced",
     [](const Pastas& p, QProcessEnvironment& a) {
       Cria(p.raiz + QStringLiteral("/herdada"), 0700);
       DaAoOutro(p.raiz + QStringLiteral("/herdada"));
       a.insert(QStringLiteral("FIREBIRD_LOCK"), p.raiz + QStringLiteral("/herdada"));
     },
     Onde::Execucao, true, true},
    {"InheritedRelativeIsReplaced",
     [](const Pastas&, QProcessEnvironment& a) { a.insert(QStringLiteral("FIREBIRD_LOCK"), QStringLiteral("travas")); },
     Onde::Execucao, true},
    {"HomeWithoutARuntimeFolder",
     [](const Pastas&, QProcessEnvironment& a) { a.remove(QStringLiteral("XDG_RUNTIME_DIR")); }, Onde::Casa},
    {"HomeWhenTheRuntimeFolderIsOthersToWrite",
     [](const Pastas& p, QProcessEnvironment&) { ASSERT_EQ(::chmod(QFile::encodeName(p.execucao).constData(), 0777), 0); },
     Onde::Casa},
    {"HomeWhenTheRuntimeFolderIsAnotherUsers", [](const Pastas& p, QProcessEnvironment&) { DaAoOutro(p.execucao); },
     Onde::Casa, false, true},
    {"HomeWhenALinkStandsInTheRuntimeFolder",
     [](const Pastas& p, QProcessEnvironment&) {
       ASSERT_TRUE(QFile::link(p.alvo, p.execucao + QStringLiteral("/tolv2014-firebird")));
     },
     Onde::Casa},
    {"TemporaryWhenALinkStandsForTheCache",
     [](const Pastas& p, QProcessEnvironment& a) {
       a.remove(QStringLiteral("XDG_RUNTIME_DIR"));
       ASSERT_TRUE(QFile::link(p.alvo, p.casa + QStringLiteral("/.cache")));
     },
     Onde::Temporaria},
    {"TemporaryWhenTheHomeIsAnotherUsers",
     [](const Pastas& p, QProcessEnvironment& a) {
       a.remove(QStringLiteral("XDG_RUNTIME_DIR"));
       DaAoOutro(p.casa);
     },
     Onde::Temporaria, false, true},
    {"NoneWhenEveryFolderIsOthersToChange",
     [](const Pastas& p, QProcessEnvironment& a) {
       a.remove(QStringLiteral("XDG_RUNTIME_DIR"));
       ASSERT_EQ(::chmod(QFile::encodeName(p.casa).constData(), 0777), 0);
       ASSERT_EQ(::chmod(QFile::encodeName(p.temporaria).constData(), 0777), 0);
     },
     Onde::Nenhuma},
};

class EngineLockFolder : public testing::TestWithParam<Caso> {};

TEST_P(EngineLockFolder, IsOnlyTheUsersToEnterAndNeverThroughALink) {
  const Caso& c = GetParam();
  if (c.soRoot && ::geteuid() != 0) GTEST_SKIP() << "only root gives a folder to another user";
  QTemporaryDir dir;
  const Pastas p{dir.path(), dir.path() + QStringLiteral("/execucao"), dir.path() + QStringLiteral("/casa"),
                 dir.path() + QStringLiteral("/tmp"), dir.path() + QStringLiteral("/alvo")};
  ASSERT_NO_FATAL_FAILURE(Cria(p.execucao, 0700));
  ASSERT_NO_FATAL_FAILURE(Cria(p.casa, 0755));
  ASSERT_NO_FATAL_FAILURE(Cria(p.temporaria, 01777));
  ASSERT_NO_FATAL_FAILURE(Cria(p.alvo, 0755));
  QProcessEnvironment ambiente;
  ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), p.execucao);
  ambiente.insert(QStringLiteral("HOME"), p.casa);
  ambiente.insert(QStringLiteral("TMPDIR"), p.temporaria);
  ASSERT_NO_FATAL_FAILURE(c.prepara(p, ambiente));

  const PastaTravasMotor::Escolha e = PastaTravasMotor::Escolhe(ambiente);
  EXPECT_EQ(!e.herdadaRecusada.isEmpty(), c.herdadaRecusada) << e.herdadaRecusada.toStdString();
  switch (c.onde) {
    case Onde::Herdada: EXPECT_EQ(e.pasta, p.raiz + QStringLiteral("/herdada")); break;
    case Onde::Execucao: EXPECT_EQ(e.pasta, p.execucao + QStringLiteral("/tolv2014-firebird")); break;
    case Onde::Casa: EXPECT_EQ(e.pasta, p.casa + QStringLiteral("/.cache/tolv2014/firebird")); break;
    case Onde::Temporaria:
      EXPECT_EQ(QFileInfo(e.pasta).path(), p.temporaria);
      EXPECT_TRUE(QFileInfo(e.pasta).fileName().startsWith(QStringLiteral("tolv2014-firebird-"))) << e.pasta.toStdString();
      break;
    case Onde::Nenhuma:
      EXPECT_EQ(e.pasta, QString());
      EXPECT_TRUE(e.recusa.contains(QStringLiteral("A pasta %1 pode ser alterada por outros usuários.").arg(p.temporaria)))
          << e.recusa.toStdString();
      EXPECT_TRUE(e.recusa.contains(QStringLiteral("Peça ao administrador"))) << e.recusa.toStdString();
      break;
  }
  EXPECT_EQ(e.temporaria, c.onde == Onde::Temporaria);
  if (c.onde != Onde::Nenhuma) {
    EXPECT_EQ(e.recusa, QString());
    EXPECT_EQ(Confianca::RecusaPasta(e.pasta, Confianca::Exigencia::Privada), QString());
    EXPECT_EQ(Modo(e.pasta), mode_t(0700));
  }
  // Where a link led, nothing was made.
  EXPECT_EQ(QDir(p.alvo).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(Modo(p.alvo), mode_t(0755));
}

INSTANTIATE_TEST_SUITE_P(Environments, EngineLockFolder, testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// A folder of the program's name that is the user's but open to others is narrowed, not passed over.
TEST(EngineLockFolder, TheProgramsOwnFolderIsNarrowedToTheUser) {
  QTemporaryDir dir;
  const QString pasta = dir.path() + QStringLiteral("/tolv2014-firebird");
  ASSERT_NO_FATAL_FAILURE(Cria(pasta, 0755));
  QProcessEnvironment ambiente;
  ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
  EXPECT_EQ(PastaTravasMotor::Escolhe(ambiente).pasta, pasta);
  EXPECT_EQ(Modo(pasta), mode_t(0700));
}

// What stands under a name of the shared folder: its inode and its last change, or nothing.
QString Marca(const QString& caminho) {
  struct stat info {};
  if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0) return {};
  return QStringLiteral("%1 %2.%3 %4.%5")
      .arg(info.st_ino)
      .arg(info.st_mtim.tv_sec)
      .arg(info.st_mtim.tv_nsec)
      .arg(info.st_ctim.tv_sec)
      .arg(info.st_ctim.tv_nsec);
}

// This process set its own before its engine started, and the engine keeps its files there, none
// of them under the folder every user shares (where an engine of another process may have left
// files of the same names, for a file that had the same inode: those stay as they were).
TEST(EngineLockFolder, ThisProcessesEngineKeepsItsFilesInItsOwn) {
  const QString pasta = PastaTravasMotor::Pasta();
  ASSERT_FALSE(pasta.isEmpty());
  EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), pasta);
  EXPECT_EQ(Confianca::RecusaPasta(pasta, Confianca::Exigencia::Privada), QString());
  const QString compartilhada = QStringLiteral("/tmp/firebird/");
  QHash<QString, QString> antes;
  for (const QString& nome : QDir(compartilhada).entryList(QDir::Files | QDir::Hidden | QDir::System))
    antes.insert(nome, Marca(compartilhada + nome));
  PastaProgramaTemp programa;
  programa.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), QStringLiteral("TRAVAS.FDB"));
  bd::Conexao conexao(programa.dados() + QStringLiteral("/TRAVAS.FDB"));
  conexao.conecta();
  QStringList daBase;
  for (const QString& nome : QDir(pasta).entryList(QDir::Files))
    if (nome.startsWith(QStringLiteral("fb_lock_")) || nome.startsWith(QStringLiteral("fb12_monitor_"))) daBase << nome;
  EXPECT_FALSE(daBase.isEmpty()) << QDir(pasta).entryList(QDir::Files).join(u' ').toStdString();
  for (const QString& nome : daBase)
    EXPECT_EQ(Marca(compartilhada + nome), antes.value(nome)) << nome.toStdString();
  conexao.desconecta();
}

}  // namespace

}  // namespace pasta_travas_motor_testes
