#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "nucleo/configuracao/UtilArquivos.h"
#include "plataforma/sistema/ArquivoBinario.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "suporte/ArquivosTeste.h"
#include "suporte/UnidadesFalsas.h"

#include <vector>

// Its own scope: the test programs are built several files to a unit.
namespace util_arquivos_testes {

namespace {

// Stands in for the program's question while it lives: records each question and answers
// `resposta`, after running `antes` (the user fixes the file, then says "Sim").
class PerguntaFalsa {
 public:
  explicit PerguntaFalsa(bool resposta)
      : m_anterior(DefinePerguntaAbertura([this, resposta](const QString& pergunta) {
          m_perguntas.push_back(pergunta);
          if (antes) antes();
          return resposta;
        })) {}
  ~PerguntaFalsa() { DefinePerguntaAbertura(std::move(m_anterior)); }
  PerguntaFalsa(const PerguntaFalsa&) = delete;
  PerguntaFalsa& operator=(const PerguntaFalsa&) = delete;

  const std::vector<QString>& perguntas() const { return m_perguntas; }
  std::function<void()> antes;

 private:
  PerguntaAbertura m_anterior;
  std::vector<QString> m_perguntas;
};

using Abertura = bool (*)(ArquivoTexto&, const QString&);

struct CasoPergunta {
  const char* nome;
  Abertura abre;
  const char* pergunta;  // %1 the file name
};

class AsksOnOpening : public testing::TestWithParam<CasoPergunta> {};

// A failed opening asks whether to try again; "Sim" retries until the file opens, and the
// result is then true.
TEST_P(AsksOnOpening, RetryThatSucceedsReturnsTrue) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/entrada.txt";
  PerguntaFalsa pergunta(true);
  int perguntas = 0;
  pergunta.antes = [&] {
    if (++perguntas == 2) {
      ASSERT_TRUE(escreve(nome, "linha\r\n"));
    }
  };
  ArquivoTexto arquivo;
  EXPECT_TRUE(GetParam().abre(arquivo, nome));
  EXPECT_TRUE(arquivo.paraLeitura());
  ASSERT_EQ(pergunta.perguntas().size(), 2u);
  EXPECT_EQ(pergunta.perguntas().back(), QString::fromUtf8(GetParam().pergunta).arg(nome));
}

TEST_P(AsksOnOpening, NaoGivesUpWithTheFileClosed) {
  QTemporaryDir dir;
  PerguntaFalsa pergunta(false);
  ArquivoTexto arquivo;
  EXPECT_FALSE(GetParam().abre(arquivo, dir.path() + "/falta.txt"));
  EXPECT_FALSE(arquivo.aberto());
  EXPECT_EQ(pergunta.perguntas().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, AsksOnOpening,
    testing::Values(CasoPergunta{"Reading", &AbreArquivoLeitura, "Não foi possível abrir o arquivo %1. Tentar Novamente?"},
                    CasoPergunta{"Import", &AbreArquivoImportacao,
                                 "Não foi possível abrir o arquivo.\r%1\rTentar novamente?"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Without a question defined (no message box in the program) the opening gives up at once.
TEST(FileUtilities, NoQuestionGivesUp) {
  QTemporaryDir dir;
  const PerguntaAbertura anterior = DefinePerguntaAbertura({});
  ArquivoTexto arquivo;
  EXPECT_FALSE(AbreArquivoLeitura(arquivo, dir.path() + "/falta.txt"));
  EXPECT_FALSE(arquivo.aberto());
  DefinePerguntaAbertura(anterior);
}

TEST(FileUtilities, CreatesMissingFoldersAndWritesWindows1252) {
  QTemporaryDir dir;
  PerguntaFalsa pergunta(false);
  const QString nome = dir.path() + "/a/b/Declaração.txt";
  ArquivoTexto arquivo;
  ASSERT_TRUE(CriaArquivoTexto(arquivo, nome));
  EXPECT_TRUE(GravaLinha(arquivo, "João|Ação"));
  EXPECT_TRUE(GravaLinha(arquivo, ""));
  ASSERT_TRUE(arquivo.fecha());
  EXPECT_EQ(conteudo(nome), QByteArray("Jo\xE3o|A\xE7\xE3o\r\n\r\n"));
  EXPECT_TRUE(pergunta.perguntas().empty());

  ArquivoTexto leitura;
  ASSERT_TRUE(AbreArquivoLeitura(leitura, nome));
  QString linha;
  bool falhou = false;
  EXPECT_FALSE(FimArquivo(leitura, falhou));
  EXPECT_TRUE(LeLinha(leitura, linha));
  EXPECT_EQ(linha, "João|Ação");
  EXPECT_TRUE(LeLinha(leitura, linha));
  EXPECT_EQ(linha, "");
  EXPECT_TRUE(FimArquivo(leitura, falhou));
  EXPECT_FALSE(falhou);
}

// Creating a file over an existing one empties it once the new text is complete.
TEST(FileUtilities, CreatingReplacesTheOldFile) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/x.txt";
  ASSERT_TRUE(escreve(nome, "antigo\r\n"));
  ArquivoTexto arquivo;
  ASSERT_TRUE(CriaArquivoTexto(arquivo, nome));
  ASSERT_TRUE(GravaLinha(arquivo, "novo"));
  ASSERT_TRUE(arquivo.fecha());
  EXPECT_EQ(conteudo(nome), QByteArray("novo\r\n"));
}

// A folder of the path that cannot be made (a file stands in its place) makes the creation ask;
// once the user has cleared the way, the retry creates the file.
TEST(FileUtilities, CreationAsksAndRetries) {
  QTemporaryDir dir;
  ASSERT_TRUE(escreve(dir.path() + "/a", "um arquivo, não uma pasta"));
  const QString nome = dir.path() + "/a/b.txt";
  PerguntaFalsa pergunta(true);
  pergunta.antes = [&] { QFile::remove(dir.path() + "/a"); };
  ArquivoTexto arquivo;
  ASSERT_TRUE(CriaArquivoTexto(arquivo, nome));
  ASSERT_EQ(pergunta.perguntas().size(), 1u);
  EXPECT_EQ(pergunta.perguntas().back(), "Não foi possível abrir o arquivo " + nome + ". Tentar Novamente?");
  ASSERT_TRUE(GravaLinha(arquivo, "x"));
  ASSERT_TRUE(arquivo.fecha());
  EXPECT_EQ(conteudo(nome), QByteArray("x\r\n"));
}

// A file used the wrong way fails without a word; at the end test the failure comes back to the
// caller, who tells it.
TEST(FileUtilities, WrongDirectionFailsAndTheEndTestReportsIt) {
  QTemporaryDir dir;
  PerguntaFalsa pergunta(false);
  ArquivoTexto arquivo;
  QString linha;
  EXPECT_FALSE(LeLinha(arquivo, linha));
  EXPECT_FALSE(GravaLinha(arquivo, "x"));
  ASSERT_TRUE(CriaArquivoTexto(arquivo, dir.path() + "/s.txt"));
  EXPECT_FALSE(LeLinha(arquivo, linha));
  bool falhou = false;
  EXPECT_TRUE(FimArquivo(arquivo, falhou));
  EXPECT_TRUE(falhou);
  EXPECT_TRUE(pergunta.perguntas().empty());
}

TEST(FileUtilities, BinaryFileRetriesLikeTextFiles) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/r.bin";
  PerguntaFalsa pergunta(true);
  pergunta.antes = [&] { ASSERT_TRUE(escreve(nome, "AAAABBBBCC")); };
  ArquivoBinario arquivo;
  ASSERT_TRUE(AbreArquivoBinario(arquivo, nome, 4, ArquivoBinario::Leitura));
  EXPECT_EQ(pergunta.perguntas().back(), "Não foi possível abrir o arquivo " + nome + ". Tentar Novamente?");
  EXPECT_EQ(arquivo.quantidade(), 2);
  QByteArray r;
  EXPECT_TRUE(arquivo.le(r));
  EXPECT_EQ(r, "AAAA");
  EXPECT_TRUE(arquivo.le(r));
  EXPECT_TRUE(arquivo.fim());
  EXPECT_FALSE(arquivo.le(r));  // a short last record is not a record
}

TEST(FileUtilities, ByteFileRetriesLikeTextFiles) {
  QTemporaryDir dir;
  const QString nome = dir.path() + "/r.REC";
  PerguntaFalsa pergunta(true);
  pergunta.antes = [&] { ASSERT_TRUE(escreve(nome, "HC\xE7\r\n")); };
  QFile arquivo;
  ASSERT_TRUE(AbreArquivoBytes(arquivo, nome));
  EXPECT_EQ(pergunta.perguntas().back(), "Não foi possível abrir o arquivo " + nome + ". Tentar Novamente?");
  EXPECT_EQ(arquivo.readAll(), QByteArray("HC\xE7\r\n"));
}

TEST(FileUtilities, ExisteDiretorio) {
  QTemporaryDir dir;
  ASSERT_TRUE(escreve(dir.path() + "/arquivo", "x"));
  EXPECT_TRUE(ExisteDiretorio(dir.path()));
  EXPECT_TRUE(ExisteDiretorio(dir.path() + "/"));
  EXPECT_FALSE(ExisteDiretorio(dir.path() + "/arquivo"));
  EXPECT_FALSE(ExisteDiretorio(dir.path() + "/falta"));
  EXPECT_FALSE(ExisteDiretorio(""));
}

TEST(FileUtilities, OnlyADisketteDriveIsOne) {
  UnidadesFalsas unidades({{"/home/u", TipoUnidade::Fixa, "u", true},
                           {"/media/pen", TipoUnidade::Removivel, "pen", true},
                           {"/media/a", TipoUnidade::Disquete, "a", true}});
  EXPECT_TRUE(UnidadeDisquete("/media/a"));
  EXPECT_TRUE(UnidadeDisquete("/media/a/"));
  EXPECT_FALSE(UnidadeDisquete("/media/pen"));
  EXPECT_FALSE(UnidadeDisquete("/home/u"));
  EXPECT_FALSE(UnidadeDisquete("/media/b"));
}

}  // namespace

}  // namespace util_arquivos_testes
