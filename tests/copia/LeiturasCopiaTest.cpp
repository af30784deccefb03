/*
 * Tests the backup and restore readers against a data folder whose index lists three declarations.
 * DeclaracoesCopia lists them through its own connection, which holds the index file until Fecha.
 * RestauracaoCopia counts the index rows, checks a typed archive path, and tells whether a
 * declaration archive's database is already here. NomesCopia::SeparaCaminho splits a path into
 * folder and name. Every fixture but BackupPath starts from that prepared folder, so the expected
 * numbers and counts below rest on its three rows.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "CopiaTeste.h"
#include "copia/DeclaracoesCopia.h"
#include "copia/NomesCopia.h"
#include "copia/RestauracaoCopia.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/configuracao/Diretorios.h"
#include "plataforma/bd/Conexao.h"

// Its own scope: the test programs are built several files to a unit.
namespace leituras_copia_testes {

namespace {

using namespace copia_teste;

class DeclarationsForBackup : public BaseCopia {};

// One filter and the base numbers it must yield; the filter's three fields are number beginning,
// name and year, in that order.
struct ListCase {
  const char* nome;
  DeclaracoesIndice::Filtro filtro;
  QStringList numeros;  // in the list's order
};

class DeclarationsForBackupFilter : public BaseCopia, public testing::WithParamInterface<ListCase> {};

// Each listed row must also name a database file that really exists in the data folder, not just
// an index entry.
TEST_P(DeclarationsForBackupFilter, ListsTheMatchingDeclarationsWithTheirFiles) {
  DeclaracoesCopia declaracoes;
  const DeclaracoesCopia::Leitura lista = declaracoes.Lista(GetParam().filtro, true);
  ASSERT_TRUE(lista.ok()) << lista.falha.toStdString();
  QStringList numeros;
  for (const LinhaDeclaracao& l : lista.linhas) {
    numeros << l.numeroBase;
    EXPECT_TRUE(QFile::exists(Dados(l.arquivo))) << l.arquivo.toStdString();
  }
  EXPECT_EQ(numeros, GetParam().numeros);
}

// Filters combine: "NumberAndNameApart" gets nothing because 123 matches only the person and
// EMPRESA only the companies. "NameInAnyCase" finds FULANO from lowercase input.
INSTANTIATE_TEST_SUITE_P(
    Filters, DeclarationsForBackupFilter,
    testing::Values(ListCase{"All", {}, {"123456789", "114447770001", "114447770002"}},
                    ListCase{"NumberBeginning", {"11444777", {}, {}}, {"114447770001", "114447770002"}},
                    ListCase{"NameInAnyCase", {{}, "fulano", {}}, {"123456789"}},
                    ListCase{"YearOfAll", {{}, {}, "2013"}, {"123456789", "114447770001", "114447770002"}},
                    ListCase{"OtherYear", {{}, {}, "2012"}, {}},
                    ListCase{"NumberAndNameApart", {"123", "EMPRESA", {}}, {}}),
    [](const testing::TestParamInfo<ListCase>& i) { return std::string(i.param.nome); });

// The list's connection outlives the call, so the index file stays in use between calls. Fecha
// releases it, and a later Lista opens again and still sees all three rows.
TEST_F(DeclarationsForBackup, KeepsItsOwnConnectionUntilClosed) {
  DeclaracoesCopia declaracoes;
  ASSERT_TRUE(declaracoes.Lista().ok());
  EXPECT_TRUE(declaracoes.Aberta());
  EXPECT_TRUE(bd::Conexao::arquivoEmUso(TColecao::ArquivoIndice()));
  ASSERT_TRUE(declaracoes.Lista({"123", {}, {}}).ok());
  declaracoes.Fecha();
  EXPECT_FALSE(declaracoes.Aberta());
  // The index file is free for the archive once the list lets go.
  EXPECT_FALSE(bd::Conexao::arquivoEmUso(TColecao::ArquivoIndice()));
  EXPECT_EQ(declaracoes.Lista().linhas.size(), 3u);
}

// Connections are closed first so the index file can be overwritten with 8192 bytes the engine
// cannot open.
TEST_F(DeclarationsForBackup, UnreadableIndexIsARefusalWithTheEngineMessage) {
  TColecao::FechaConexoes();
  QFile indice(TColecao::ArquivoIndice());
  ASSERT_TRUE(indice.open(QIODevice::WriteOnly));
  indice.write(QByteArray(8192, 'x'));
  indice.close();
  DeclaracoesCopia declaracoes;
  const DeclaracoesCopia::Leitura lista = declaracoes.Lista();
  EXPECT_FALSE(lista.ok());
  EXPECT_TRUE(lista.linhas.empty());
  EXPECT_TRUE(lista.falha.startsWith(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ")))
      << lista.falha.toStdString();
  // The prefix is 55 characters, so a size above 56 requires at least two characters of engine
  // message after it.
  EXPECT_GT(lista.falha.size(), 56);
  // A failed open must leave no connection behind and must not hold the file.
  EXPECT_FALSE(declaracoes.Aberta());
  EXPECT_FALSE(bd::Conexao::arquivoEmUso(TColecao::ArquivoIndice()));
}

// QuantidadeAtual follows the index: 3 rows, 2 after the person's row is deleted, and 0 when the
// index cannot be used at all.
TEST_F(DeclarationsForBackup, CurrentCountIsTheIndexsOrZeroWhenItCannotBeUsed) {
  EXPECT_EQ(RestauracaoCopia::QuantidadeAtual(), 3);
  TColecao::FechaConexoes();
  m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS WHERE NR_PF_PJ = '123456789'");
  EXPECT_EQ(RestauracaoCopia::QuantidadeAtual(), 2);
  TColecao::FechaConexoes();
  FalhasBanco::DefineIndice(true);
  EXPECT_EQ(RestauracaoCopia::QuantidadeAtual(), 0);
  FalhasBanco::DefineIndice(false);
}

struct PathCase {
  const char* caminho;
  const char* pasta;
  const char* nome;
};

class BackupPath : public testing::TestWithParam<PathCase> {};

// The join is only checked when there is a folder: a bare name has no folder to join with. The
// root case proves the join adds no second slash, giving "/CopSeg.cmp" back.
TEST_P(BackupPath, SplitsAtTheLastSlashAndJoinsBack) {
  const auto [pasta, nome] = NomesCopia::SeparaCaminho(QString::fromUtf8(GetParam().caminho));
  EXPECT_EQ(pasta, QString::fromUtf8(GetParam().pasta));
  EXPECT_EQ(nome, QString::fromUtf8(GetParam().nome));
  if (!pasta.isEmpty()) {
    EXPECT_EQ(JuntaCaminho(pasta, nome), QString::fromUtf8(GetParam().caminho));
  }
}

// A trailing slash yields an empty name, and non-ASCII folder names pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Paths, BackupPath,
    testing::Values(PathCase{"/home/ana/CopSeg/CopSeg.cmp", "/home/ana/CopSeg", "CopSeg.cmp"},
                    PathCase{"/CopSeg.cmp", "/", "CopSeg.cmp"},
                    PathCase{"/home/ana/CopSeg/", "/home/ana/CopSeg", ""},
                    PathCase{"CopSeg.cmp", "", "CopSeg.cmp"},
                    PathCase{"/home/joão/cópias/TOLV2014123456789092013.dbk", "/home/joão/cópias",
                             "TOLV2014123456789092013.dbk"}));

// The archive typed on the restore wizard's archive page; "@" stands for the data folder.
struct ArchiveCase {
  const char* nome;
  const char* digitado;
  bool vazio;
  const char* recusa;   // empty when accepted
  const char* caminho;  // when accepted
};

class RestoreArchive : public BaseCopia, public testing::WithParamInterface<ArchiveCase> {};

// An empty CopSeg.cmp is created in the data folder, so only the "ExistingFile" case names a real
// file. The "@" in inputs and expectations is swapped for the data folder before comparing.
TEST_P(RestoreArchive, AcceptsOnlyAnExistingFileByItsWholePath) {
  const ArchiveCase& c = GetParam();
  QFile copia(Dados(QStringLiteral("CopSeg.cmp")));
  ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
  copia.close();
  const auto troca = [this](const char* t) { return QString::fromUtf8(t).replace(u'@', Dados()); };
  const RestauracaoCopia::Arquivo a = RestauracaoCopia::ConfereArquivo(troca(c.digitado));
  EXPECT_EQ(a.vazio, c.vazio);
  EXPECT_EQ(a.recusa, troca(c.recusa));
  EXPECT_EQ(a.aceito(), !c.vazio && !*c.recusa);
  EXPECT_FALSE(a.pastaFalta);
  EXPECT_EQ(a.caminho, troca(c.caminho));
  if (a.aceito()) {
    EXPECT_EQ(a.pasta, Dados());
  }
}

// One refusal text serves every non-blank input that is not an existing file given by its whole
// path.
const char* const kInformeArquivo = "Informe o arquivo para restauração de cópia de segurança.";

// Blank input is reported as empty rather than refused. Relative paths, missing files and folders
// are all refused with no path. Surrounding spaces around an existing file are trimmed, and its
// folder is returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreArchive,
    testing::Values(ArchiveCase{"Blank", "   ", true, "", ""},
                    ArchiveCase{"Relative", "CopSeg.cmp", false, kInformeArquivo, ""},
                    ArchiveCase{"Missing", "@/Outra.cmp", false, kInformeArquivo, ""},
                    ArchiveCase{"Folder", "@", false, kInformeArquivo, ""},
                    ArchiveCase{"ExistingFile", " @/CopSeg.cmp ", false, "", "@/CopSeg.cmp"}),
    [](const testing::TestParamInfo<ArchiveCase>& i) { return std::string(i.param.nome); });

// Only the archive's file name counts, in any case; its folder is ignored. The answer is true when
// the matching database exists here, so an unknown number, a whole-base archive or an empty path
// give false.
TEST_F(DeclarationsForBackup, DeclarationArchiveIsKnownWhenItsDatabaseIsHere) {
  const QString pasta = QStringLiteral("/outra/pasta/");
  EXPECT_TRUE(RestauracaoCopia::DeclaracaoJaConsta(pasta + QStringLiteral("TOLV2014114447770001612013.dbk")));
  EXPECT_TRUE(RestauracaoCopia::DeclaracaoJaConsta(pasta + QStringLiteral("tolv2014123456789092013.DBK")));
  EXPECT_FALSE(RestauracaoCopia::DeclaracaoJaConsta(pasta + QStringLiteral("TOLV2014330001670001012013.dbk")));
  EXPECT_FALSE(RestauracaoCopia::DeclaracaoJaConsta(pasta + QStringLiteral("CopSeg.cmp")));
  EXPECT_FALSE(RestauracaoCopia::DeclaracaoJaConsta(QString()));
}

}  // namespace

}  // namespace leituras_copia_testes
