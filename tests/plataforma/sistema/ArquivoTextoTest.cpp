#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "plataforma/sistema/ArquivoTexto.h"
#include "suporte/ArquivosTeste.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace arquivo_texto_testes {

namespace {

QStringList todasAsLinhas(ArquivoTexto& a) {
  QStringList r;
  QString l;
  while (!*a.fim()) {
    EXPECT_TRUE(a.leLinha(l));
    r << l;
  }
  return r;
}

TEST(ArquivoTexto, ReadsCrLfAndLfLinesFromWindows1252) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/e.txt";
  ASSERT_TRUE(escreve(nome, "Jo\xE3o\r\nA\xE7\xE3o\n\r\n\x80 fim"));
  ArquivoTexto a;
  ASSERT_TRUE(a.abreLeitura(nome));
  EXPECT_EQ(todasAsLinhas(a), QStringList({"João", "Ação", "", "€ fim"}));
  QString l = "x";
  EXPECT_TRUE(a.leLinha(l));  // past the end: an empty line, no failure
  EXPECT_EQ(l, "");
}

// Lines around the limit and far past it: each gives at most the limit, and the next line is
// read whole whatever ended the long one.
TEST(ArquivoTexto, ALineLongerThanTheLimitGivesItsStartAndTheNextLineFollows) {
  const qint64 n = ArquivoTexto::kLimiteLinha;
  struct Caso {
    QByteArray longa;
    const char* fim;
  };
  const Caso casos[] = {
      {QByteArray(n, 'a'), "\r\n"},
      {QByteArray(n + 1, 'b'), "\n"},
      {QByteArray(n + 1, 'c'), "\r\n"},
      {QByteArray(3 * 1024 * 1024 + 7, 'd'), "\r\n"},
      {QByteArray(n - 1, 'e') + '\xE7' + QByteArray(5, 'f'), "\n"},
  };
  QTemporaryDir dir;
  for (const Caso& c : casos) {
    const QString nome = dir.path() + "/l.txt";
    ASSERT_TRUE(escreve(nome, c.longa + c.fim + "seguinte\r\n" + c.longa));
    ArquivoTexto a;
    ASSERT_TRUE(a.abreLeitura(nome));
    const QString esperada = QString::fromLatin1(c.longa.left(n));
    EXPECT_EQ(todasAsLinhas(a), QStringList({esperada, "seguinte", esperada})) << c.longa.size();
  }
}

// A write that is abandoned leaves the old file whole, and no working file behind.
TEST(ArquivoTexto, AbandonedWriteKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/d.DEC";
  ASSERT_TRUE(escreve(nome, "antigo\r\n"));
  {
    ArquivoTexto a;
    ASSERT_TRUE(a.criaEscrita(nome));
    ASSERT_TRUE(a.gravaLinha("metade"));
  }
  EXPECT_EQ(conteudo(nome), QByteArray("antigo\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"d.DEC"});
}

// The disk fills while the lines are sent to it: the failure is told at the flush, and closing
// neither reports success nor puts the part written in the old file's place. The process's file
// size limit stands for the full disk: the writes fail as they would there.
TEST(ArquivoTexto, AWriteThatFillsTheDiskKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/ImprComp.err";
  const QByteArray antigo = QByteArray("111.444.777-35;NOME COMPLETO\r\n").repeated(20);
  ASSERT_TRUE(escreve(nome, antigo));
  ArquivoTexto a;
  ASSERT_TRUE(a.criaEscrita(nome));
  bool descarregou = true;
  {
    const auto semSinal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
    const rlimit cheio{512, limite.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cheio), 0);
    for (int i = 0; i < 100 && descarregou; ++i)
      descarregou = a.gravaLinha(QStringLiteral("529.982.247-25;ZERADO DA SILVA %1").arg(i)) && a.descarrega();
    ::setrlimit(RLIMIT_FSIZE, &limite);
    ::signal(SIGXFSZ, semSinal);
  }
  EXPECT_FALSE(descarregou);
  EXPECT_EQ(a.erro(), QStringLiteral("o arquivo passaria do tamanho máximo que o sistema permite"));
  EXPECT_FALSE(a.fecha());
  EXPECT_FALSE(a.aberto());
  EXPECT_EQ(conteudo(nome), antigo);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ImprComp.err"});
}

TEST(ArquivoTexto, UnrepresentableCharactersBecomeQuestionMarks) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/q.txt";
  ArquivoTexto a;
  ASSERT_TRUE(a.criaEscrita(nome));
  ASSERT_TRUE(a.gravaLinha(QString::fromUtf8("Łódź ok")));
  ASSERT_TRUE(a.fecha());
  EXPECT_EQ(conteudo(nome), QByteArray("?\xF3" "d? ok\r\n"));
}

TEST(ArquivoTexto, MissingFileFailsWithTheSystemsReason) {
  QTemporaryDir dir;
  ArquivoTexto a;
  EXPECT_FALSE(a.abreLeitura(dir.path() + "/falta.txt"));
  EXPECT_FALSE(a.aberto());
  EXPECT_EQ(a.erro(), QStringLiteral("o arquivo ou a pasta não existe"));
  EXPECT_FALSE(a.fim().has_value());
}

// A pipe would hold the reader in its opening for good, a device would be read without end: both
// are refused at once, with why.
TEST(ArquivoTexto, APipeOrADeviceIsRefusedWithoutOpeningIt) {
  QTemporaryDir dir;
  const QString pipe = dir.path() + "/canal.txt";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString dispositivo = dir.path() + "/zero.txt";
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dispositivo));
  for (const QString& caminho : {pipe, dispositivo}) {
    ArquivoTexto a;
    EXPECT_FALSE(a.abreLeitura(caminho));
    EXPECT_FALSE(a.aberto());
    EXPECT_EQ(a.erro(), QStringLiteral("o caminho não é de um arquivo, mas de um dispositivo ou de um canal do sistema"));
  }
}

}  // namespace

}  // namespace arquivo_texto_testes
