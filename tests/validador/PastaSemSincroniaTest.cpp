// A data folder whose entries the disk cannot put on it (fsync of the folder refused, as some network
// shares and old file systems do): what an import makes to be undone after a stop, its mark and the
// copy it keeps aside, is refused alike, told in Portuguese with the folder, and nothing of it is left.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "ImportacaoTeste.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"

namespace pasta_sem_sincronia {

// The folder whose synchronisation fails while set (its device and inode).
std::atomic<bool> g_recusa{false};
std::atomic<dev_t> g_dispositivo{0};
std::atomic<ino_t> g_inode{0};

}  // namespace pasta_sem_sincronia

// Every synchronisation of this program goes through here: the folder set above is refused as such
// a disk refuses it, the rest reaches the system.
extern "C" int fsync(int fd) {
  using namespace pasta_sem_sincronia;
  static const auto original = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  if (g_recusa) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == g_dispositivo && info.st_ino == g_inode) {
      errno = EINVAL;
      return -1;
    }
  }
  return original(fd);
}

namespace pasta_sem_sincronia {

using namespace importacao_teste;

const QString kChave = kCnpj + QStringLiteral("2013");

void PreparaExistente(PastaProgramaTemp& pasta) {
  ImportaNaPasta(pasta, QStringLiteral("tres.txt"), ConteudoArquivo(Declaracao(Beneficiarios(3))));
}

QSet<QString> Nomes(const QString& pasta) {
  const QStringList nomes = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  return {nomes.begin(), nomes.end()};
}

enum class Registro { Marca, Copia };

struct Caso {
  const char* nome;
  Registro registro;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {
    {"MarkOfTheImport", Registro::Marca},
    {"CopyKeptAside", Registro::Copia},
};

class AFolderTheDiskCannotSynchronise : public ComImportacao, public testing::WithParamInterface<Caso> {
 protected:
  void TearDown() override {
    g_recusa = false;
    ComImportacao::TearDown();
  }
};

TEST_P(AFolderTheDiskCannotSynchronise, RefusesTheRecordAndLeavesNothing) {
  m_pasta.copiaPreparada(QStringLiteral("declaracao_tres_beneficiarios"), PreparaExistente);
  const QString dados = m_pasta.dados();
  const QString banco = dados + u'/' + kBanco;
  QFile original(banco);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray antes = original.readAll();
  original.close();
  const QSet<QString> nomes = Nomes(dados);
  struct stat pasta {};
  ASSERT_EQ(::stat(QFile::encodeName(dados).constData(), &pasta), 0);
  g_dispositivo = pasta.st_dev;
  g_inode = pasta.st_ino;
  g_recusa = true;

  QString erro;
  const bool feito = GetParam().registro == Registro::Marca ? ImportacaoInacabada::Marca(kChave, erro)
                                                            : ImportacaoInacabada::Guarda(banco, erro);
  g_recusa = false;

  EXPECT_FALSE(feito);
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar no disco a pasta %1: ").arg(QDir::toNativeSeparators(dados))))
      << erro.toStdString();
  EXPECT_FALSE(ImportacaoInacabada::Marcada(kChave));
  EXPECT_FALSE(ImportacaoInacabada::CopiaPendente(banco));
  EXPECT_EQ(Nomes(dados), nomes);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), antes);
  // Once the disk takes the folder again, the same record is made.
  EXPECT_TRUE(GetParam().registro == Registro::Marca ? ImportacaoInacabada::Marca(kChave, erro)
                                                     : ImportacaoInacabada::Guarda(banco, erro))
      << erro.toStdString();
  if (GetParam().registro == Registro::Marca)
    EXPECT_TRUE(ImportacaoInacabada::Desmarca(kChave, erro)) << erro.toStdString();
  else
    EXPECT_TRUE(ImportacaoInacabada::Descarta(banco, erro)) << erro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Records, AFolderTheDiskCannotSynchronise, testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace pasta_sem_sincronia
