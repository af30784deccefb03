/*
 * Checks that CopiaDescritor::Copia copies from one open descriptor to another, starting from
 * where the source stands, and reports in its Resultado which side failed and why. The cases vary
 * four things: the target disk (the same folder, a separate disk from DiscoLimitado with room, or
 * one without), whether a callback is asked between blocks, the source's starting offset, and a
 * source opened write-only so that reading fails. A second test has the callback ask to stop on
 * its second call. The target must then hold an unbroken start of the source.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "plataforma/sistema/CopiaDescritor.h"
#include "suporte/DiscoLimitado.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace copia_descritor_testes {

namespace {

// Bytes that tell their place, past a few buffers and blocks.
QByteArray Conteudo(int tamanho) {
  QByteArray b(tamanho, '\0');
  // i*7 alone repeats every 256 bytes; adding i/4096 shifts each 4096-byte block, so a block put
  // in the wrong place shows. Byte 0 is 0 while byte 4096 is (28672 + 1) & 0xff = 1.
  for (int i = 0; i < tamanho; ++i) b[i] = char((i * 7 + i / 4096) & 0xff);
  return b;
}

// True only when the file opened and every byte was written.
bool Grava(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// When the file cannot be opened, readAll gives an empty array, which the size checks then catch.
QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// The 0600 applies only when O_CREAT is given.
int Abre(const QString& caminho, int modo) { return ::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC, 0600); }

// The original's folder, or a disk of its own (whose room is full, or not).
enum class Destino { Pasta, OutroDisco, DiscoCheio };

struct Caso {
  const char* nome;
  Destino destino;
  bool perguntando;  // a caller that may stop it between blocks
  int inicio;        // where the original's descriptor stands
  int origem;        // O_RDONLY, or O_WRONLY: a descriptor that cannot be read
  CopiaDescritor::Falha falha;
  const char* motivo;  // empty: any
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// 5 MiB + 12345 = 5255225 bytes: more than the 4 MiB full disk holds, well under the 32 MiB one,
// and ending in a part block.
constexpr int kTamanho = (5 << 20) + 12345;

const Caso kCasos[] = {
    {"WholeAtOnce", Destino::Pasta, false, 0, O_RDONLY, CopiaDescritor::Falha::Nenhuma, ""},
    {"WholeBlockByBlock", Destino::Pasta, true, 0, O_RDONLY, CopiaDescritor::Falha::Nenhuma, ""},
    {"TheRestFromWhereTheOriginalStands", Destino::Pasta, false, 70000, O_RDONLY, CopiaDescritor::Falha::Nenhuma, ""},
    {"OntoAnotherDisk", Destino::OutroDisco, false, 0, O_RDONLY, CopiaDescritor::Falha::Nenhuma, ""},
    {"OntoAnotherDiskBlockByBlock", Destino::OutroDisco, true, 70000, O_RDONLY, CopiaDescritor::Falha::Nenhuma, ""},
    {"OntoAFullDisk", Destino::DiscoCheio, false, 0, O_RDONLY, CopiaDescritor::Falha::Gravacao,
     "não há espaço livre no disco"},
    {"OntoAFullDiskBlockByBlock", Destino::DiscoCheio, true, 0, O_RDONLY, CopiaDescritor::Falha::Gravacao,
     "não há espaço livre no disco"},
    {"FromADescriptorThatCannotBeRead", Destino::Pasta, false, 0, O_WRONLY, CopiaDescritor::Falha::Leitura, ""},
};

class CopyBetweenDescriptors : public testing::TestWithParam<Caso> {
 protected:
  // Made from the template PastaProgramaTemp gives, so origem and the destino folder share its
  // disk unless DiscoLimitado mounts one.
  QTemporaryDir m_pasta{PastaProgramaTemp::modeloPastaTemporaria()};
};

TEST_P(CopyBetweenDescriptors, CopiesTheRestOrTellsWhichSideFailedAndWhy) {
  const Caso& c = GetParam();
  const QByteArray dados = Conteudo(kTamanho);
  const QString origem = m_pasta.filePath(QStringLiteral("origem"));
  ASSERT_TRUE(Grava(origem, dados));
  const QString pastaDestino = m_pasta.filePath(QStringLiteral("destino"));
  ASSERT_TRUE(QDir().mkpath(pastaDestino));
  std::optional<DiscoLimitado> disco;
  // Another disk than the original's: where the system's own copy refuses it, the buffer goes on.
  if (c.destino != Destino::Pasta) {
    // A non-empty Pulo means the limited disk could not be set up here, and the case is skipped
    // with that reason.
    disco.emplace(pastaDestino, c.destino == Destino::DiscoCheio ? 4 << 20 : 32 << 20);
    if (!disco->Pulo().isEmpty()) GTEST_SKIP() << disco->Pulo().toStdString();
  }
  const QString destino = pastaDestino + QStringLiteral("/copia");
  const int de = Abre(origem, c.origem);
  // O_EXCL makes sure the target starts empty and new.
  const int para = Abre(destino, O_WRONLY | O_CREAT | O_EXCL);
  ASSERT_GE(de, 0);
  ASSERT_GE(para, 0);
  // The expected copy is what follows this offset: with 70000 that is 5255225 − 70000 = 5185225
  // bytes.
  ASSERT_EQ(::lseek(de, c.inicio, SEEK_SET), c.inicio);
  int perguntas = 0;
  // Never asks to stop; it only counts how often it is asked.
  const std::function<bool()> pergunta = [&perguntas] {
    ++perguntas;
    return false;
  };
  // Without the callback an empty std::function is passed, which is the "whole at once" path.
  const CopiaDescritor::Resultado r = CopiaDescritor::Copia(de, para, c.perguntando ? pergunta : std::function<bool()>());
  ::close(de);
  ::close(para);

  EXPECT_EQ(r.falha, c.falha) << r.motivo.toStdString();
  // An empty motivo in the case accepts any reason.
  if (*c.motivo) {
    EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
  }
  if (c.falha == CopiaDescritor::Falha::Nenhuma) {
    EXPECT_TRUE(r.motivo.isEmpty());
    EXPECT_TRUE(Le(destino) == dados.mid(c.inicio));
  } else {
    EXPECT_FALSE(r.motivo.isEmpty());
    // A failed copy must stop short of the whole.
    EXPECT_LT(Le(destino).size(), dados.size());
  }
  if (c.perguntando && c.falha == CopiaDescritor::Falha::Nenhuma) {
    // More than one question shows the copy was asked between blocks and not only once.
    EXPECT_GT(perguntas, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyBetweenDescriptors, testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(CopyBetweenDescriptorsAsked, StopsWhereItStandsWhenTheCallerAsks) {
  QTemporaryDir pasta(PastaProgramaTemp::modeloPastaTemporaria());
  const QByteArray dados = Conteudo(kTamanho);
  const QString origem = pasta.filePath(QStringLiteral("origem"));
  const QString destino = pasta.filePath(QStringLiteral("copia"));
  ASSERT_TRUE(Grava(origem, dados));
  const int de = Abre(origem, O_RDONLY);
  const int para = Abre(destino, O_WRONLY | O_CREAT | O_EXCL);
  ASSERT_GE(de, 0);
  ASSERT_GE(para, 0);
  int perguntas = 0;
  // Returns true on its second call, so at least one block is copied before the stop.
  const CopiaDescritor::Resultado r = CopiaDescritor::Copia(de, para, [&perguntas] { return ++perguntas == 2; });
  ::close(de);
  ::close(para);
  EXPECT_EQ(r.falha, CopiaDescritor::Falha::Parada);
  const QByteArray feito = Le(destino);
  EXPECT_GT(feito.size(), 0);
  EXPECT_LT(feito.size(), dados.size());
  // What was written before the stop must be exactly the source's start, with no gap or stray
  // block.
  EXPECT_TRUE(feito == dados.left(feito.size()));
}

}  // namespace

}  // namespace copia_descritor_testes
