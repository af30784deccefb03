#include <QFile>

#include <gtest/gtest.h>

#include "CopiaTeste.h"
#include "copia/DeclaracoesCopia.h"
#include "copia/NomesCopia.h"
#include "copia/RestauracaoCopia.h"
#include "nucleo/TColecao.h"
#include "plataforma/bd/Conexao.h"

namespace {

using namespace copia_teste;

class DeclarationsForBackup : public BaseCopia {};

struct ListCase {
  const char* nome;
  DeclaracoesIndice::Filtro filtro;
  QStringList numeros;  // in the list's order
};

class DeclarationsForBackupFilter : public BaseCopia, public testing::WithParamInterface<ListCase> {};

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

INSTANTIATE_TEST_SUITE_P(
    Filters, DeclarationsForBackupFilter,
    testing::Values(ListCase{"All", {}, {"123456789", "114447770001", "114447770002"}},
                    ListCase{"NumberBeginning", {"11444777", {}, {}}, {"114447770001", "114447770002"}},
                    ListCase{"NameInAnyCase", {{}, "fulano", {}}, {"123456789"}},
                    ListCase{"YearOfAll", {{}, {}, "2013"}, {"123456789", "114447770001", "114447770002"}},
                    ListCase{"OtherYear", {{}, {}, "2012"}, {}},
                    ListCase{"NumberAndNameApart", {"123", "EMPRESA", {}}, {}}),
    [](const testing::TestParamInfo<ListCase>& i) { return std::string(i.param.nome); });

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
  EXPECT_GT(lista.falha.size(), 56);
  EXPECT_FALSE(declaracoes.Aberta());
  EXPECT_FALSE(bd::Conexao::arquivoEmUso(TColecao::ArquivoIndice()));
}

TEST_F(DeclarationsForBackup, CurrentCountIsTheIndexsOrZeroWhenItCannotBeUsed) {
  EXPECT_EQ(RestauracaoCopia::QuantidadeAtual(), 3);
  TColecao::FechaConexoes();
  m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS WHERE NR_PF_PJ = '123456789'");
  EXPECT_EQ(RestauracaoCopia::QuantidadeAtual(), 2);
  TColecao::FechaConexoes();
  FalhaBancoIndice = true;
  EXPECT_EQ(RestauracaoCopia::QuantidadeAtual(), 0);
  FalhaBancoIndice = false;
}

struct PathCase {
  const char* caminho;
  const char* pasta;
  const char* nome;
};

class BackupPath : public testing::TestWithParam<PathCase> {};

TEST_P(BackupPath, SplitsAtTheLastSlashAndJoinsBack) {
  const auto [pasta, nome] = NomesCopia::SeparaCaminho(QString::fromUtf8(GetParam().caminho));
  EXPECT_EQ(pasta, QString::fromUtf8(GetParam().pasta));
  EXPECT_EQ(nome, QString::fromUtf8(GetParam().nome));
  if (!pasta.isEmpty()) {
    EXPECT_EQ(NomesCopia::JuntaCaminho(pasta, nome), QString::fromUtf8(GetParam().caminho));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BackupPath,
    testing::Values(PathCase{"/home/ana/CopSeg/CopSeg.cmp", "/home/ana/CopSeg", "CopSeg.cmp"},
                    PathCase{"/CopSeg.cmp", "/", "CopSeg.cmp"},
                    PathCase{"/home/ana/CopSeg/", "/home/ana/CopSeg", ""},
                    PathCase{"CopSeg.cmp", "", "CopSeg.cmp"},
                    PathCase{"/home/joão/cópias/TOLV2014123456789092013.dbk", "/home/joão/cópias",
                             "TOLV2014123456789092013.dbk"}));

}  // namespace
