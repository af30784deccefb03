#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include "plataforma/sistema/Cp1252.h"
#include "suporte/QtGtest.h"
#include "validador/LogAchados.h"

// Its own scope: the test programs are built several files to a unit.
namespace log_achados_testes {

namespace {

// How the disk under the log refuses it.
enum class Disco {
  Espaco,     // the log's own room: it takes that many bytes
  Tamanho,    // the process's file size limit: the system takes part of a block, then refuses
};

struct CasoDisco {
  const char* nome;
  Disco disco;
  qint64 bytes;  // what the disk takes
  const char* motivo;
};
void PrintTo(const CasoDisco& c, std::ostream* os) { *os << c.nome; }

class LogOnARefusingDisk : public testing::TestWithParam<CasoDisco> {
 protected:
  void TearDown() override { LogAchados::DefineEspacoLivre(-1); }
};

// A block that does not reach the disk whole is told with the file and the system's reason in
// Portuguese, the whole lines that fit stay (not the start of the one cut), and nothing written
// later hides the gap.
TEST_P(LogOnARefusingDisk, TellsWhyAndWritesNothingAfterTheGap) {
  const CasoDisco& c = GetParam();
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/dec.log");
  if (c.disco == Disco::Espaco) LogAchados::DefineEspacoLivre(c.bytes);
  LogAchados log;
  ASSERT_TRUE(log.Abre(caminho)) << log.Erro().toStdString();
  const QString linha = QStringLiteral("Linha: 12  Registro: BPFDEC  Campo: 3  Valor: 12A     Erro: Valor inválido.");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(log.Grava(linha));
  bool descarregou = true;
  {
    // The limit holds only while the block goes out: nothing else of the process writes then.
    const auto semSinal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    if (c.disco == Disco::Tamanho) {
      const rlimit limite{rlim_t(c.bytes), antes.rlim_max};
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    }
    descarregou = log.Descarrega();
    ::setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, semSinal);
  }
  EXPECT_FALSE(descarregou);
  const QString erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(caminho, QString::fromUtf8(c.motivo));
  EXPECT_EQ(log.Erro(), erro);
  const qint64 linhaInteira = Cp1252::codifica(linha).size() + 2;
  const qint64 tamanho = QFileInfo(caminho).size();
  EXPECT_EQ(tamanho, c.bytes / linhaInteira * linhaInteira);
  EXPECT_FALSE(log.Grava(linha));
  EXPECT_FALSE(log.Fecha());
  EXPECT_EQ(log.Erro(), erro);
  EXPECT_EQ(QFileInfo(caminho).size(), tamanho);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, LogOnARefusingDisk,
    // The log is a plain file, never a device: the system refusing its first byte is its size limit.
    testing::Values(CasoDisco{"FullFromTheStart", Disco::Tamanho, 0,
                              "o arquivo passaria do tamanho máximo que o sistema permite"},
                    CasoDisco{"NoRoomLeft", Disco::Espaco, 0, "não há espaço livre no disco"},
                    CasoDisco{"FillsMidway", Disco::Espaco, 150, "não há espaço livre no disco"},
                    CasoDisco{"CutShortBySystem", Disco::Tamanho, 150,
                              "o arquivo passaria do tamanho máximo que o sistema permite"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Where the log cannot even be made, the reason says what stands there.
TEST(LogAchados, AFolderInPlaceOfTheFileIsNamed) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/dec.log");
  ASSERT_TRUE(QDir().mkpath(caminho));
  LogAchados log;
  EXPECT_FALSE(log.Abre(caminho));
  EXPECT_EQ(log.Erro(), QStringLiteral("Não foi possível criar o arquivo %1: existe uma pasta com esse nome. Exclua a "
                                       "pasta ou mude o nome dela e tente novamente.")
                            .arg(caminho));
}

}  // namespace

}  // namespace log_achados_testes
