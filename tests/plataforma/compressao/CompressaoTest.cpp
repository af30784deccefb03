/*
 * Tests the backup path end to end. Compressor takes a list of files and writes one zip archive.
 * Descompressor checks an archive and extracts it into a folder. SubstituiArquivo replaces a file
 * by renaming another over it. The Compression fixture fills a DADOS folder with three files:
 * compressible pages, random bytes and an empty file. Its tests compress the files, cancel
 * halfway, kill the process midway or aim at a folder that refuses the archive, and check that a
 * previous backup stays intact and no partial file remains. The Descompressor tests use archives
 * built by zip_teste, some damaged or hostile, and expect every failure to leave the destination
 * empty.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include "plataforma/compressao/Compressor.h"
#include "plataforma/compressao/Descompressor.h"
#include "plataforma/compressao/SubstituicaoArquivo.h"
#include "plataforma/compressao/ZipTeste.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace compressao_testes {

using namespace compressao;

namespace {

// mt19937 is deterministic, so the same semente always gives the same bytes and the data can be
// repeated; random bytes hardly compress.
QByteArray Aleatorio(int tamanho, unsigned semente) {
  std::mt19937 rng(semente);
  QByteArray b(tamanho, Qt::Uninitialized);
  for (char& c : b) c = char(rng() & 0xFF);
  return b;
}

// Pages of a database: long runs of the same bytes with a little noise.
QByteArray Paginas(int tamanho) {
  QByteArray b;
  b.reserve(tamanho);
  // Each piece is the text, a number from 0 to 976 and 40 zero bytes, added until the size is
  // reached and then cut to exactly tamanho; for i = 5 a piece is 22 + 1 + 40 = 63 bytes.
  for (int i = 0; b.size() < tamanho; ++i) b += QByteArray("TOLV2014 BENEFICIARIO ") + QByteArray::number(i % 977) + QByteArray(40, '\0');
  b.truncate(tamanho);
  return b;
}

// ASSERT in a void helper only leaves the helper; the calling test goes on running.
void Escreve(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(conteudo), conteudo.size());
}

QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  // A missing file reads as '<ausente>', so it cannot be mistaken for an empty file in a
  // comparison.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class Compression : public testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(Origem());
    QDir().mkpath(Destino());
    // 3 << 20 is 3,145,728 random bytes; the empty file checks that a zero-length entry survives
    // the round trip.
    m_arquivos = {{"Tolv.FDB", Paginas(700000)},
                  {"TOLV2014114447770001612013.FDB", Aleatorio(3 << 20, 7)},
                  {"TOLV2014111444777352013.FDB", QByteArray()}};
    for (const auto& [nome, conteudo] : m_arquivos) Escreve(Origem() + '/' + nome, conteudo);
  }
  QString Origem() const { return m_dir.path() + "/DADOS"; }
  QString Destino() const { return m_dir.path() + "/DADOS/TEMP"; }
  // SetUp does not create CopSeg, so tests that must write the archive make that folder first.
  QString Arquivo() const { return m_dir.path() + "/CopSeg/CopSeg.cmp"; }
  void Lista(Compressor& c) {
    for (const auto& [nome, conteudo] : m_arquivos) ASSERT_TRUE(c.AdicionaArquivo(Origem() + '/' + nome)) << nome.toStdString();
  }

  QTemporaryDir m_dir{PastaProgramaTemp::modeloPastaTemporaria()};
  std::vector<std::pair<QString, QByteArray>> m_arquivos;
};

TEST_F(Compression, RoundTripKeepsEachFileByNameAndUnzipAccepts) {
  QDir().mkpath(m_dir.path() + "/CopSeg");
  Compressor c;
  Lista(c);
  // The empty file adds nothing: 700000 + 3145728 = 3845728 bytes.
  EXPECT_EQ(c.TamanhoTotal(), 700000 + (3 << 20));
  std::vector<int> avisos;
  ASSERT_EQ(c.Comprimir(Arquivo(), [&](int p) { avisos.push_back(p); }), Concluido) << c.Erro().toStdString();
  // Comprimir empties the list, so a Compressor must be given its files again before another
  // backup.
  EXPECT_TRUE(c.Arquivos().isEmpty()) << "a lista recomeça a cada cópia";
  EXPECT_TRUE(zip_teste::UnzipAceita(Arquivo()));
  EXPECT_EQ(zip_teste::NomesUnzip(Arquivo()),
            QStringList({"Tolv.FDB", "TOLV2014114447770001612013.FDB", "TOLV2014111444777352013.FDB"}));
  // Progress by bytes, in steps of about one percent, to the end.
  ASSERT_FALSE(avisos.empty());
  EXPECT_TRUE(std::is_sorted(avisos.begin(), avisos.end()));
  EXPECT_EQ(avisos.back(), 100);
  // At about one report per percent, anywhere from 51 to 101 reports is accepted.
  EXPECT_GT(avisos.size(), 50u);
  EXPECT_LE(avisos.size(), 101u);

  Descompressor d;
  std::vector<int> extracao;
  ASSERT_EQ(d.Descomprimir(Arquivo(), Destino(), [&](int p) { extracao.push_back(p); }), Concluido) << d.Erro().toStdString();
  for (const auto& [nome, conteudo] : m_arquivos) EXPECT_EQ(Le(Destino() + '/' + nome), conteudo) << nome.toStdString();
  // The empty file counts as extracted too.
  EXPECT_EQ(d.Extraidos().size(), 3);
  EXPECT_EQ(extracao.back(), 100);
  EXPECT_GT(extracao.size(), 20u);
}

TEST_F(Compression, ListRefusesWhatIsNoReadableFileOrRepeatsAName) {
  Compressor c;
  EXPECT_FALSE(c.AdicionaArquivo(Origem() + "/NAOEXISTE.FDB"));
  EXPECT_FALSE(c.AdicionaArquivo(Destino()));
  EXPECT_TRUE(c.AdicionaArquivo(Origem() + "/Tolv.FDB"));
  QDir().mkpath(m_dir.path() + "/outra");
  Escreve(m_dir.path() + "/outra/TOLV.fdb", "x");
  // Names clash without regard to case or folder: 'TOLV.fdb' in another folder is refused because
  // 'Tolv.FDB' is already listed.
  EXPECT_FALSE(c.AdicionaArquivo(m_dir.path() + "/outra/TOLV.fdb")) << "dois arquivos com o mesmo nome na cópia";
  EXPECT_EQ(c.Arquivos().size(), 1);
  // A target in a folder that does not exist fails with a message, and the list is emptied anyway,
  // so the next call fails for having nothing to pack.
  EXPECT_EQ(c.Comprimir(m_dir.path() + "/nao/existe/CopSeg.cmp"), Falhou);
  EXPECT_FALSE(c.Erro().isEmpty());
  EXPECT_EQ(c.Comprimir(Arquivo()), Falhou) << "lista vazia";
}

// What the system refuses the archive is told in the user's words after what could not be done,
// never in the library's English.
struct CasoRecusa {
  const char* nome;
  const char* arquivo;  // "@" stands for the test's folder
  const char* motivo;
};
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class RefusedArchive : public Compression, public testing::WithParamInterface<CasoRecusa> {};

TEST_P(RefusedArchive, IsToldWithTheSystemsReason) {
  // '@' becomes the fixture's temporary folder.
  const QString arquivo = QString::fromUtf8(GetParam().arquivo).replace(u'@', m_dir.path());
  // A probe file tests whether the target's folder takes new files; if it does, the refusal cannot
  // happen here and the case is skipped.
  if (QFile sonda(QFileInfo(arquivo).absolutePath() + "/tolv-sonda"); sonda.open(QIODevice::WriteOnly)) {
    sonda.remove();
    GTEST_SKIP() << "the folder takes new files here";
  }
  Compressor c;
  Lista(c);
  EXPECT_EQ(c.Comprimir(arquivo), Falhou);
  // The message is the Portuguese prefix with the system's reason, in Portuguese, after the colon.
  EXPECT_EQ(
      c.Erro(),
      QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, QString::fromUtf8(GetParam().motivo)));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedArchive,
    testing::Values(CasoRecusa{"Missing", "@/nao/existe/CopSeg.cmp", "o arquivo ou a pasta não existe"},
                    // The kernel's own folder, which takes no new file even from root.
                    CasoRecusa{"TakesNoFile", "/sys/CopSeg.cmp",
                               "o usuário não tem permissão de acesso ao arquivo ou à pasta"}),
    [](const testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

TEST_F(Compression, CancelHalfWayLeavesNothingAndKeepsThePreviousBackup) {
  QDir().mkpath(m_dir.path() + "/CopSeg");
  Escreve(Arquivo(), "copia anterior");
  Compressor c;
  Lista(c);
  // Stays -1 if no report ever arrives.
  int ultimo = -1;
  EXPECT_EQ(c.Comprimir(Arquivo(),
                        [&](int p) {
                          ultimo = p;
                          // Every report from 50 on asks to cancel again; the run stops at a later
                          // block, not at the call.
                          if (p >= 50) c.CancelarCompressao();
                        }),
            Cancelado);
  EXPECT_LT(ultimo, 60) << "o cancelamento vale no bloco seguinte";
  EXPECT_TRUE(c.Erro().isEmpty());
  EXPECT_EQ(Le(Arquivo()), "copia anterior");
  // Only the old archive remains, with no temporary file, hidden ones included.
  EXPECT_EQ(QDir(m_dir.path() + "/CopSeg").entryList(QDir::Files | QDir::Hidden), QStringList{"CopSeg.cmp"});
}

TEST_F(Compression, ProcessKilledHalfWayLeavesThePreviousBackupIntactAndTheNextCleansTheRemains) {
  // In the threadsafe style the child is a fresh run of the test program rather than a fork of
  // this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QDir().mkpath(m_dir.path() + "/CopSeg");
  {
    Compressor c;
    Lista(c);
    // A first complete backup, whose bytes must come through the killed run unchanged.
    ASSERT_EQ(c.Comprimir(Arquivo()), Concluido);
  }
  const QByteArray anterior = Le(Arquivo());
  // The child runs this test again from its start, in a folder of its own: it takes this one's.
  const char* kPasta = "TOLV_TESTE_PASTA_MORTA";
  // Set only in the parent; in the child the variable is already set, so it keeps the parent's
  // folder.
  if (qEnvironmentVariableIsEmpty(kPasta)) qputenv(kPasta, QFile::encodeName(m_dir.path()));
  EXPECT_EXIT(
      {
        const QString pasta = qEnvironmentVariable(kPasta);
        Compressor c;
        for (const auto& [nome, conteudo] : m_arquivos) c.AdicionaArquivo(pasta + "/DADOS/" + nome);
        c.Comprimir(pasta + "/CopSeg/CopSeg.cmp", [](int p) {
          // SIGKILL cannot be caught, so the Compressor gets no chance to clean up, as when a
          // process dies while writing.
          if (p >= 50) std::raise(SIGKILL);
        });
      },
      testing::KilledBySignal(SIGKILL), "");
  qunsetenv(kPasta);
  EXPECT_EQ(Le(Arquivo()), anterior);
  EXPECT_TRUE(zip_teste::UnzipAceita(Arquivo()));
  // Two entries: the previous archive plus whatever the killed write left behind.
  EXPECT_EQ(QDir(m_dir.path() + "/CopSeg").entryList(QDir::Files | QDir::Hidden).size(), 2) << "o resto da gravação morta";
  Compressor c;
  Lista(c);
  ASSERT_EQ(c.Comprimir(Arquivo()), Concluido);
  // After the next complete backup only the archive is left; the leftover of the killed run is
  // gone.
  EXPECT_EQ(QDir(m_dir.path() + "/CopSeg").entryList(QDir::Files | QDir::Hidden), QStringList{"CopSeg.cmp"});
}

TEST(FileReplacement, OneCheckedRenameOverTheDestination) {
  QTemporaryDir dir;
  const QString novo = dir.path() + "/a.tmp", alvo = dir.path() + "/a.cmp";
  Escreve(novo, "novo");
  Escreve(alvo, "velho");
  QString erro;
  // Renames novo over alvo, so novo no longer exists afterwards.
  ASSERT_TRUE(SubstituiArquivo(novo, alvo, &erro));
  EXPECT_EQ(Le(alvo), "novo");
  EXPECT_FALSE(QFile::exists(novo));
  // With the source gone the call fails and fills erro, and the target keeps its content.
  EXPECT_FALSE(SubstituiArquivo(novo, alvo, &erro)) << "a origem já não existe";
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(Le(alvo), "novo");
  // A folder in the target's place is not replaced by a file.
  Escreve(novo, "outro");
  QDir().mkpath(dir.path() + "/pasta.cmp/x");
  // 'pasta.cmp' is a folder that is not empty, and the source file stays where it was.
  EXPECT_FALSE(SubstituiArquivo(novo, dir.path() + "/pasta.cmp"));
  EXPECT_EQ(Le(novo), "outro");
}

// Archives that name files outside the destination, or twice, are refused whole.
struct CasoHostil {
  const char* descricao;
  zip_teste::Entradas entradas;
};

class HostileArchive : public testing::TestWithParam<CasoHostil> {};

TEST_P(HostileArchive, RefusedWithoutWritingAnything) {
  QTemporaryDir dir;
  const QString destino = dir.path() + "/DADOS/TEMP";
  QDir().mkpath(destino);
  Escreve(dir.path() + "/DADOS/Tolv.FDB", "indice atual");
  const QString arquivo = dir.path() + "/hostil.cmp";
  ASSERT_TRUE(zip_teste::EscreveZip(arquivo, GetParam().entradas));
  Descompressor d;
  // Le refuses the archive by reading it alone; Descomprimir then fails without creating anything
  // in TEMP or touching DADOS/Tolv.FDB.
  EXPECT_FALSE(d.Le(arquivo));
  EXPECT_EQ(d.Descomprimir(arquivo, destino), Falhou);
  EXPECT_FALSE(d.Erro().isEmpty());
  EXPECT_TRUE(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  EXPECT_EQ(QDir(dir.path() + "/DADOS").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"TEMP", "Tolv.FDB"}));
  EXPECT_EQ(Le(dir.path() + "/DADOS/Tolv.FDB"), "indice atual");
}

// In the first case a valid entry comes before the bad one, and the whole archive is still
// refused, so even the first entry is not written. In the last case but one, 'TOLV.FDB' repeats
// 'Tolv.FDB' and counts as the same name.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileArchive,
    testing::Values(CasoHostil{"sobe uma pasta", {{"TOLV2014111444777352013.FDB", "a"}, {"../Tolv.FDB", "mal"}}},
                    CasoHostil{"caminho absoluto", {{"/tmp/Tolv.FDB", "mal"}}},
                    CasoHostil{"pasta interna", {{"sub/Tolv.FDB", "mal"}}},
                    CasoHostil{"barra invertida", {{"..\\Tolv.FDB", "mal"}}},
                    CasoHostil{"unidade", {{"C:Tolv.FDB", "mal"}}},
                    CasoHostil{"so pontos", {{"..", "mal"}}},
                    CasoHostil{"nome repetido", {{"Tolv.FDB", "a"}, {"TOLV.FDB", "b"}}},
                    CasoHostil{"controle", {{"Tolv\n.FDB", "mal"}}}));

TEST(Descompressor, SafeNames) {
  for (const char* nome : {"Tolv.FDB", "TOLV2014114447770001612013.FDB", "a b.c", "leia-me"})
    EXPECT_TRUE(Descompressor::NomeSeguro(QString::fromUtf8(nome))) << nome;
  // Refused: the empty name, '..' anywhere in a name, either slash, a drive colon and control
  // characters.
  for (const char* nome : {"", "..", "a/b", "/a", "a\\b", "a..b", "c:", "x\ty"})
    EXPECT_FALSE(Descompressor::NomeSeguro(QString::fromUtf8(nome))) << nome;
}

TEST(Descompressor, DamagedOrStrangeArchiveFailsLeavingNoFiles) {
  QTemporaryDir dir;
  const QString destino = dir.path() + "/TEMP";
  QDir().mkpath(destino);
  const QString arquivo = dir.path() + "/a.cmp";
  ASSERT_TRUE(zip_teste::EscreveZip(arquivo, {{"um.FDB", Paginas(200000)}, {"dois.FDB", Paginas(300000)}}));
  // Damage inside the second entry's data.
  QByteArray bytes = Le(arquivo);
  // Starting 200 bytes past the second entry's name, 64 bytes are XORed with 0x5A, stopping at the
  // end of the file. The first entry stays intact, yet nothing extracted may remain.
  const qsizetype meio = bytes.indexOf("dois.FDB") + 200;
  for (qsizetype i = meio; i < meio + 64 && i < bytes.size(); ++i) bytes[i] = char(bytes[i] ^ 0x5A);
  Escreve(arquivo, bytes);
  Descompressor d;
  EXPECT_EQ(d.Descomprimir(arquivo, destino), Falhou);
  EXPECT_TRUE(QDir(destino).isEmpty());

  Escreve(dir.path() + "/texto.cmp", "isto não é um arquivo compactado");
  EXPECT_EQ(d.Descomprimir(dir.path() + "/texto.cmp", destino), Falhou);
  EXPECT_EQ(d.Descomprimir(dir.path() + "/nao-existe.cmp", destino), Falhou);
  // A missing archive is reported with the system's reason in Portuguese after the prefix.
  EXPECT_EQ(d.Erro(), QStringLiteral("O arquivo %1/nao-existe.cmp não é uma cópia de segurança válida: o arquivo ou a "
                                     "pasta não existe")
                          .arg(dir.path()));
  EXPECT_TRUE(QDir(destino).isEmpty());
}

TEST(Descompressor, FileAlreadyInTheDestinationIsNotOverwritten) {
  QTemporaryDir dir;
  const QString arquivo = dir.path() + "/a.cmp";
  ASSERT_TRUE(zip_teste::EscreveZip(arquivo, {{"a.FDB", "novo a"}, {"b.FDB", "novo b"}}));
  Escreve(dir.path() + "/b.FDB", "b de antes");
  Descompressor d;
  // a.FDB is written first, then b.FDB clashes with the existing file; the extraction fails and
  // removes a.FDB again.
  EXPECT_EQ(d.Descomprimir(arquivo, dir.path()), Falhou);
  EXPECT_EQ(
      d.Erro(),
      QStringLiteral("Não foi possível criar o arquivo %1/b.FDB: existe um arquivo com esse nome").arg(dir.path()));
  EXPECT_EQ(Le(dir.path() + "/b.FDB"), "b de antes");
  EXPECT_FALSE(QFile::exists(dir.path() + "/a.FDB")) << "o que esta extração gravou sai";
}

TEST(Descompressor, WithoutFreeSpaceNothingIsExtracted) {
  QTemporaryDir dir;
  const QString arquivo = dir.path() + "/a.cmp";
  ASSERT_TRUE(zip_teste::EscreveZip(arquivo, {{"a.FDB", Paginas(3 << 20)}}));
  QDir().mkpath(dir.path() + "/TEMP");
  QString pedida;
  // Replaces the free-space query for the whole process. The callback records the folder it was
  // asked about and answers one byte less than the 3,145,728 the entry needs.
  Descompressor::DefineEspacoLivre([&](const QString& pasta) {
    pedida = pasta;
    return int64_t(3 << 20) - 1;
  });
  Descompressor d;
  EXPECT_EQ(d.Descomprimir(arquivo, dir.path() + "/TEMP"), Falhou);
  EXPECT_EQ(pedida, dir.path() + "/TEMP");
  EXPECT_TRUE(d.Erro().startsWith("Não há espaço livre suficiente")) << d.Erro().toStdString();
  EXPECT_TRUE(QDir(dir.path() + "/TEMP").isEmpty());
  // Exactly the entry's size is enough, so the check fails only when free space is below what is
  // needed.
  Descompressor::DefineEspacoLivre([](const QString&) { return int64_t(3 << 20); });
  EXPECT_EQ(d.Descomprimir(arquivo, dir.path() + "/TEMP"), Concluido) << "o espaço exato basta";
  // An empty function puts the real query back for the tests that follow.
  Descompressor::DefineEspacoLivre({});
}

TEST(Descompressor, CancelHalfWayRemovesWhatWasWritten) {
  QTemporaryDir dir;
  const QString arquivo = dir.path() + "/a.cmp";
  // Random data stays about 3 MiB per entry in the archive too, so extraction spans many progress
  // reports.
  ASSERT_TRUE(zip_teste::EscreveZip(arquivo, {{"a.FDB", Aleatorio(3 << 20, 1)}, {"b.FDB", Aleatorio(3 << 20, 2)}}));
  QDir().mkpath(dir.path() + "/TEMP");
  Descompressor d;
  EXPECT_EQ(d.Descomprimir(arquivo, dir.path() + "/TEMP",
                           [&](int p) {
                             // Every report from 60 on asks to cancel; whatever had been extracted
                             // by then is removed.
                             if (p >= 60) d.Cancela();
                           }),
            Cancelado);
  EXPECT_TRUE(QDir(dir.path() + "/TEMP").isEmpty());
}

}  // namespace

}  // namespace compressao_testes
