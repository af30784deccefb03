// A library the settings name is loaded only where no other user could have put it or could change
// it, by the path that was checked; a refused one is told with which file, why and what to do.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/CodigoExterno.h"
#include "plataforma/sistema/Confianca.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace codigo_externo_testes {

namespace {

constexpr uid_t kOutro = 65534;

// The receipt's stand-in plug-in copied as `<pasta>/lib/vorsak.so`; what the case does to it, and
// the path to load.
struct Plantio {
  QString pasta;
  QString biblioteca;
};
using Prepara = QString (*)(const Plantio&);

QString Modo(const QString& caminho, mode_t modo) {
  EXPECT_EQ(::chmod(QFile::encodeName(caminho).constData(), modo), 0);
  return {};
}

struct Caso {
  const char* nome;
  Prepara prepara;  // the path to load
  bool carrega;
  const char* recusa;  // a part of the sentence; null: none
  bool soRoot = false;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {
    {"InstalledByTheUser", [](const Plantio& p) { return p.biblioteca; }, true, nullptr},
    {"InAFolderWhoseStickyBitKeepsIt",
     [](const Plantio& p) {
       Modo(p.pasta, 01777);
       return p.biblioteca;
     },
     true, nullptr},
    {"OfAnotherUser",
     [](const Plantio& p) {
       EXPECT_EQ(::lchown(QFile::encodeName(p.biblioteca).constData(), kOutro, kOutro), 0);
       return p.biblioteca;
     },
     false, "pertence ao usuário", true},
    {"InAFolderOthersMayWriteWithoutTheStickyBit",
     [](const Plantio& p) {
       Modo(p.pasta, 0777);
       return p.biblioteca;
     },
     false, "pode ser alterada por outros usuários"},
    {"WritableByOthers",
     [](const Plantio& p) {
       Modo(p.biblioteca, 0666);
       return p.biblioteca;
     },
     false, "pode ser alterado por outros usuários"},
    {"ThroughALink",
     [](const Plantio& p) {
       const QString atalho = p.pasta + QStringLiteral("/atalho.so");
       EXPECT_TRUE(QFile::link(p.biblioteca, atalho));
       return atalho;
     },
     false, "atalho (link simbólico)"},
    {"ByItsNameAlone", [](const Plantio&) { return QStringLiteral("vorsak_falsa.so"); }, false,
     "não diz em que pasta"},
    {"Missing", [](const Plantio& p) { return p.pasta + QStringLiteral("/falta.so"); }, false, nullptr},
};

class SettingsLibrary : public testing::TestWithParam<Caso> {};

TEST_P(SettingsLibrary, IsLoadedOnlyWhereNoOtherUserCouldHavePutIt) {
  const Caso& c = GetParam();
  if (c.soRoot && ::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
  QTemporaryDir dir;
  Plantio p{dir.path() + QStringLiteral("/lib"), {}};
  ASSERT_TRUE(QDir().mkpath(p.pasta));
  Modo(p.pasta, 0755);
  p.biblioteca = p.pasta + QStringLiteral("/vorsak.so");
  ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_VORSAK_FALSA), p.biblioteca));
  Modo(p.biblioteca, 0755);
  const QString caminho = c.prepara(p);

  QString recusa = QStringLiteral("não mudou");
  void* modulo = CodigoExterno::Carrega(caminho, &recusa);
  EXPECT_EQ(modulo != nullptr, c.carrega) << recusa.toStdString();
  if (modulo) {
    EXPECT_NE(dlsym(modulo, "VA5"), nullptr);
    dlclose(modulo);
  }
  if (!c.recusa) {
    EXPECT_EQ(recusa, QString());
    return;
  }
  // Which file, why and what to do.
  EXPECT_TRUE(recusa.contains(caminho)) << recusa.toStdString();
  EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.recusa))) << recusa.toStdString();
  if (caminho.startsWith(u'/')) {
    EXPECT_TRUE(recusa.contains(QStringLiteral("Peça ao administrador"))) << recusa.toStdString();
  }
  if (c.soRoot) {
    EXPECT_TRUE(recusa.contains(Confianca::NomeUsuario(kOutro))) << recusa.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, SettingsLibrary, testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace codigo_externo_testes
