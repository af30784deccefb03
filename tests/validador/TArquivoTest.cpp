/*
 * Checks the two line readers over a data file: TArquivoA for the analysis pass and TArquivoI for
 * the import pass. Both sit on TArquivo, which also gives a file's size and first line. Each test
 * writes a small file in the fixture's folder, opens it and reads with LeLinha, which counts the
 * line in the run and reports progress. GetLinha then gives the split fields. Opening failures ask
 * through the run's warning sink, answered here by the fixture's m_caixa, or go to the log when no
 * sink is set. Line marks made in Dados() beforehand decide which lines TArquivoI splits and which
 * rejected fields it blanks.
 */
#include <QDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AnaliseTeste.h"
#include "validador/TArquivoA.h"
#include "validador/TAnalisadorArquivo.h"
#include "validador/TArquivoI.h"
#include "validador/TCampoFactory.h"
#include "suporte/LogCapturado.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_arquivo_testes {

namespace {

using analise_teste::WithRun;

TEST_F(WithRun, AnalysisReaderCountsAndSplitsEachLine) {
  const QString caminho = Caminho(QStringLiteral("d.txt"));
  analise_teste::GravaArquivo(caminho, "TOLV|2014|2013|N||F8UCL6S|\r\nRESPO|1|\r\n");
  std::vector<std::pair<int64_t, int64_t>> progresso;
  Dados().SetBarraProgresso([&](int64_t p, int64_t m) { progresso.emplace_back(p, m); });
  TArquivoA arquivo(Dados());
  ASSERT_TRUE(arquivo.Abre(caminho));
  ASSERT_TRUE(arquivo.LeLinha());
  EXPECT_EQ(Dados().LinhaAtual(), 1);
  // Fields are numbered from 1 after the record name, and the empty text after the final bar is
  // not counted. The header therefore has 5 fields: 2014, 2013, N, an empty one and the last.
  EXPECT_EQ(arquivo.GetLinha().GetNumeroCampos(), 5);
  arquivo.GetLinha().Valida();
  arquivo.MarcaValido();
  EXPECT_TRUE(arquivo.ExecutaRegra(QStringLiteral("ER_RegistroTOLV")));
  ASSERT_TRUE(arquivo.LeLinha());
  EXPECT_EQ(arquivo.GetLinha().Campo(1).toString(), QStringLiteral("1"));
  // Past the end, LeLinha returns false and the line count stays at 2.
  EXPECT_FALSE(arquivo.LeLinha());
  EXPECT_EQ(Dados().LinhaAtual(), 2);
  ASSERT_FALSE(progresso.empty());
  // The progress maximum is the file size in bytes: 28 for the header with its CR LF plus 10 for
  // the second line gives 38.
  EXPECT_EQ(progresso.front().second, 38);
}

TEST_F(WithRun, FirstLineThatIsNotTheHeader) {
  const QString caminho = Caminho(QStringLiteral("d.txt"));
  analise_teste::GravaArquivo(caminho, "RESPO|12345678909|Fulano||||||\r\n");
  TArquivoA arquivo(Dados());
  ASSERT_TRUE(arquivo.Abre(caminho));
  ASSERT_TRUE(arquivo.LeLinha());
  arquivo.GetLinha().Valida();
  arquivo.MarcaValido();
  EXPECT_FALSE(arquivo.ExecutaRegra(QStringLiteral("ER_RegistroTOLV")));
  // A record-level finding shows XXXXX for field and value, and the line number takes two digits.
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 01  Registro: RESPO   Campo: XXXXX Valor: XXXXX      Erro: Este "
                                              "registro não é o registro TOLV.")});
}

TEST_F(WithRun, MissingFileOpensWithoutLines) {
  TArquivoA arquivo(Dados());
  // A missing file opens without error and has no lines; its size is -1. LePrimeiraLinha empties
  // the output, which starts as x to show it is overwritten.
  EXPECT_TRUE(arquivo.Abre(Caminho(QStringLiteral("nao-existe.txt"))));
  EXPECT_FALSE(arquivo.LeLinha());
  EXPECT_EQ(TArquivo::TamanhoArquivo(Caminho(QStringLiteral("nao-existe.txt"))), -1);
  QString primeira = QStringLiteral("x");
  TArquivo::LePrimeiraLinha(Caminho(QStringLiteral("nao-existe.txt")), primeira, Dados().Avisa());
  EXPECT_TRUE(primeira.isEmpty());
}

TEST_F(WithRun, FileThatDoesNotOpenAsksWhetherToRetry) {
  // A folder of the same name cannot be opened as a file.
  const QString caminho = Caminho(QStringLiteral("pasta.txt"));
  QDir().mkpath(caminho);
  // Answers are taken in order. Sim retries, which fails again, then Nao gives up, so the question
  // is asked twice and Abre returns false.
  m_caixa.responde(ResultadoMensagem::Sim);
  m_caixa.responde(ResultadoMensagem::Nao);
  TArquivoA arquivo(Dados());
  EXPECT_FALSE(arquivo.Abre(caminho));
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Não foi possível abrir o arquivo ") + caminho +
                                        QStringLiteral(". Tentar Novamente?"));
}

TEST_F(WithRun, WithoutASinkTheQuestionGoesToTheLogAndIsGivenUp) {
  const QString caminho = Caminho(QStringLiteral("pasta.txt"));
  QDir().mkpath(caminho);
  // With the sink removed, the retry question goes to the log under the Erro caption and counts as
  // no answer. Abre gives up at once, and the message box is never called.
  Dados().SetMostraAviso({});
  LogCapturado log;
  TArquivoA arquivo(Dados());
  EXPECT_FALSE(arquivo.Abre(caminho));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  ASSERT_EQ(LogCapturado::Linhas().size(), 1u);
  EXPECT_EQ(LogCapturado::Linhas()[0], QStringLiteral("Erro : Não foi possível abrir o arquivo ") + caminho +
                                           QStringLiteral(". Tentar Novamente?"));
}

TEST(AvisoNoLog, CaptionOfTheKindOrItsOwnAndNoAnswer) {
  const struct {
    Aviso aviso;
    const char* linha;
  } casos[] = {
      {Aviso::DoTipo(QStringLiteral("a"), TipoAviso::Aviso), "Aviso : a"},
      {Aviso::DoTipo(QStringLiteral("b"), TipoAviso::Erro), "Erro : b"},
      {Aviso::DoTipo(QStringLiteral("c"), TipoAviso::Informacao), "Informação : c"},
      {Aviso::DoTipo(QStringLiteral("d"), TipoAviso::Confirmacao), "Confirmação : d"},
      {Aviso::DeErro(QStringLiteral("e"), TipoAviso::Erro), "Erro : e"},
      {Aviso::Proprio(QStringLiteral("f"), QStringLiteral("Abrir"), 20), "Abrir : f"},
  };
  for (const auto& c : casos) {
    // A fresh capture per case, so each case's single line is checked alone. Every kind writes its
    // caption before the text, Proprio uses the caption it is given, and none returns an answer.
    LogCapturado log;
    EXPECT_EQ(AvisoNoLog(c.aviso), RespostaAviso::Nenhum);
    ASSERT_EQ(LogCapturado::Linhas().size(), 1u);
    EXPECT_EQ(LogCapturado::Linhas()[0], QString::fromUtf8(c.linha));
  }
}

// The import reads back every field the analysis rejected as a warning and leaves it empty;
// lines that are not importable are not even split.
TEST_F(WithRun, ImportReaderEmptiesTheRejectedFields) {
  const QString caminho = Caminho(QStringLiteral("d.txt"));
  QByteArray brpde = "BRPDE|1|105";
  // The BRPDE line carries 105 as field 2 and v3 to v16 as fields 3 to 16.
  for (int p = 3; p <= 16; ++p) brpde += "|v" + QByteArray::number(p);
  brpde += "|\r\n";
  analise_teste::GravaArquivo(caminho, "RPDE|\r\nXPTO|\r\n" + brpde);
  Dados().PreparaAnalise(200);
  TTFlagCampo& campos = Dados().Flags().GetFlagCampo();
  Dados().ContaLinha(0);
  Dados().MarcaLinha(1, true);
  Dados().ContaLinha(0);
  Dados().MarcaLinha(2, false);
  Dados().ContaLinha(0);
  for (int p = 3; p <= 16; ++p) campos.AdicionaCampo(p);
  Dados().MarcaLinha(3, true);

  Dados().SetBarraProgresso({});
  TArquivoI arquivo(Dados());
  ASSERT_TRUE(arquivo.Abre(caminho));
  ASSERT_TRUE(arquivo.LeLinha());
  EXPECT_EQ(arquivo.GetLinha().GetTipo(), TTipoRegistro::RPDE);
  ASSERT_TRUE(arquivo.LeLinha());
  EXPECT_EQ(arquivo.GetLinha().GetTipo(), TTipoRegistro::RPDE);
  ASSERT_TRUE(arquivo.LeLinha());
  const TLinhaI& linha = arquivo.GetLinha();
  EXPECT_EQ(linha.GetTipo(), TTipoRegistro::BRPDE);
  EXPECT_EQ(linha.Campo(2), QStringLiteral("105"));
  // The rejected fields come back empty while field 2 keeps its value.
  for (int p = 3; p <= 16; ++p) EXPECT_TRUE(linha.Campo(p).isEmpty()) << p;
  EXPECT_FALSE(arquivo.LeLinha());
}

// A line longer than any record is read as its start only, in both passes: the progress moves and
// the window's events are processed while it is passed over, it is counted once, and the lines
// after it keep their numbers.
TEST_F(WithRun, LineLongerThanAnyRecordKeepsOnlyItsStart) {
  const QString caminho = Caminho(QStringLiteral("d.txt"));
  const qsizetype limite = TCampoFactory::TamanhoMaximoLinha();
  // 3 << 20 gives 3,145,728 digits, a record longer than TamanhoMaximoLinha.
  const QByteArray longa = "RTRT|" + QByteArray(3 << 20, '1') + '|';
  const QByteArray conteudo = "TOLV|2014|2013|N||F8UCL6S|\r\n" + longa + "\r\nFIMTOLV|\r\n";
  analise_teste::GravaArquivo(caminho, conteudo);
  // The progress callback and the events tell the line being read.
  std::vector<int64_t> posicoes;
  std::vector<int64_t> linhasNoProgresso;
  std::vector<int64_t> linhasNosEventos;
  Dados().SetBarraProgresso([&](int64_t p, int64_t) {
    posicoes.push_back(p);
    linhasNoProgresso.push_back(Dados().LinhaAtual());
  });
  Dados().SetProcessaEventos([&] { linhasNosEventos.push_back(Dados().LinhaAtual()); });
  Dados().PreparaAnalise(conteudo.size());
  Dados().MarcaLinha(3, true);

  // The same checks run for both readers. The generic lambda takes a getter because the analysis
  // reader gives a TLinha and the import reader a TLinhaI.
  const auto le = [&](auto& arquivo, auto&& linha) {
    posicoes.clear();
    linhasNoProgresso.clear();
    linhasNosEventos.clear();
    ASSERT_TRUE(arquivo.Abre(caminho));
    ASSERT_TRUE(arquivo.LeLinha());
    EXPECT_FALSE(arquivo.Longa());
    // Past the interval at which the events are processed.
    QThread::msleep(60);
    ASSERT_TRUE(arquivo.LeLinha());
    EXPECT_TRUE(arquivo.Longa());
    EXPECT_EQ(Dados().LinhaAtual(), 2);
    EXPECT_LE(linha().Texto().size(), limite);
    EXPECT_LE(linha().Texto().capacity(), 2 * limite + (1 << 20));
    ASSERT_TRUE(arquivo.LeLinha());
    EXPECT_EQ(Dados().LinhaAtual(), 3);
    EXPECT_FALSE(arquivo.LeLinha());
    EXPECT_NE(std::count(linhasNoProgresso.begin(), linhasNoProgresso.end(), 1), 0);
    EXPECT_NE(std::count(linhasNosEventos.begin(), linhasNosEventos.end(), 1), 0);
    ASSERT_FALSE(posicoes.empty());
    // The last reported position never goes past the file size.
    EXPECT_LE(posicoes.back(), conteudo.size());
    arquivo.Fecha();
  };
  {
    SCOPED_TRACE("analysis");
    TArquivoA arquivo(Dados());
    le(arquivo, [&]() -> TLinha& { return arquivo.GetLinha(); });
  }
  {
    SCOPED_TRACE("import");
    Dados().SetBarraProgresso([&](int64_t p, int64_t) {
      posicoes.push_back(p);
      linhasNoProgresso.push_back(Dados().LinhaAtual());
    });
    TArquivoI arquivo(Dados());
    le(arquivo, [&]() -> TLinhaI& { return arquivo.GetLinha(); });
  }
}

// The layout is told from the start of the first line, never from the whole of a huge one.
TEST_F(WithRun, FirstLineIsReadOnlyAsFarAsAnyRecordGoes) {
  const QString caminho = Caminho(QStringLiteral("d.txt"));
  // 3 << 20 x characters follow the header on the same line. LePrimeiraLinha returns exactly
  // TamanhoMaximoLinha characters, enough for VersaoLeiaute to give 4, and asks nothing.
  analise_teste::GravaArquivo(caminho, "TOLV|2014|2013|N||F8UCL6S|" + QByteArray(3 << 20, 'x') + "\r\nRESPO|\r\n");
  QString primeira;
  TArquivo::LePrimeiraLinha(caminho, primeira, Dados().Avisa());
  EXPECT_EQ(primeira.size(), TCampoFactory::TamanhoMaximoLinha());
  EXPECT_EQ(TAnalisadorArquivo::VersaoLeiaute(primeira), 4);
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

}  // namespace

}  // namespace t_arquivo_testes
