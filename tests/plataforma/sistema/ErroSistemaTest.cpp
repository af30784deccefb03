#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace erro_sistema_testes {

namespace {

// The system's own refusals, met on real files: each told in Portuguese, never as the system's
// English nor as an unknown error.
TEST(ErroSistema, AFullDiskIsToldAsSuch) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "sem /dev/full";
  QFile cheio(QStringLiteral("/dev/full"));
  ASSERT_TRUE(cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  errno = 0;
  ASSERT_EQ(cheio.write("dados", 5), -1);
  const int codigo = errno;
  EXPECT_EQ(ErroSistema::MotivoArquivo(cheio, codigo), QStringLiteral("não há espaço livre no disco"));
  // Qt's kind of error alone says the same when the code is gone.
  EXPECT_EQ(ErroSistema::MotivoArquivo(cheio, 0), QStringLiteral("não há espaço livre no disco"));
}

TEST(ErroSistema, AFolderOpenedForWritingIsNamed) {
  QTemporaryDir pasta;
  QFile arquivo(pasta.path());
  errno = 0;
  ASSERT_FALSE(arquivo.open(QIODevice::WriteOnly));
  EXPECT_EQ(ErroSistema::MotivoArquivo(arquivo, errno), QStringLiteral("existe uma pasta com esse nome"));
}

TEST(ErroSistema, AnUnknownCodeStillSaysThatTheSystemRefused) {
  const QString motivo = ErroSistema::Motivo(4095);
  EXPECT_TRUE(motivo.startsWith(QStringLiteral("o sistema recusou a operação (erro 4095: "))) << motivo.toStdString();
  EXPECT_EQ(ErroSistema::Motivo(0), QStringLiteral("o sistema não informou o motivo"));
}

struct CasoPasta {
  const char* nome;
  const char* arquivo;  // made before, under the temporary folder; empty: none
  const char* pasta;    // the folder asked for
  const char* motivo;   // "@" the temporary folder; empty: it is made
};
void PrintTo(const CasoPasta& c, std::ostream* os) { *os << c.nome; }

class FolderCreation : public testing::TestWithParam<CasoPasta> {};

TEST_P(FolderCreation, MakesTheFolderOrSaysWhatStandsInTheWay) {
  const CasoPasta& c = GetParam();
  QTemporaryDir raiz;
  if (*c.arquivo) {
    QFile f(raiz.path() + QString::fromUtf8(c.arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString pasta = raiz.path() + QString::fromUtf8(c.pasta);
  QString motivo;
  const bool criou = PastaSegura::CriaPasta(pasta, &motivo);
  EXPECT_EQ(criou, !*c.motivo);
  EXPECT_EQ(motivo, QString::fromUtf8(c.motivo).replace(u'@', raiz.path()));
  EXPECT_EQ(QFileInfo(pasta).isDir(), criou);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FolderCreation,
    testing::Values(CasoPasta{"Missing", "", "/DADOS/TEMP", ""}, CasoPasta{"Existing", "", "", ""},
                    CasoPasta{"FileInItsPlace", "/TEMP", "/TEMP", "existe um arquivo com esse nome"},
                    CasoPasta{"FileInTheWay", "/DADOS", "/DADOS/TEMP",
                              "existe um arquivo com o nome @/DADOS no caminho"}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace erro_sistema_testes
