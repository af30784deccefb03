/*
 * Tests the declaration file analyser. Every golden case folder under dados/ must produce its
 * expected log byte for byte. Small declarations built from a header, a RESPO and a DECPJ line
 * check the findings for header and layout failures, the order of codes and beneficiaries,
 * repeated single records and INF rules. They also cover the trailer, a second fund block, the
 * 5,000-error stop and overlong lines. Analisa from WithAnalysis runs the whole analysis and
 * returns its counts and flags; Log() reads the finding lines back.
 */
#include <gtest/gtest.h>

#include <QDirIterator>

#include "AnaliseArquivoTeste.h"
#include "nucleo/valores/Cpf.h"
#include "suporte/CaminhosConstrucao.h"
#include "validador/TCampoFactory.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_analisador_arquivo_testes {

namespace {

using analise_teste::WithAnalysis;

// The folder of the golden cases beside this file. The compiler may have seen this file by a path
// relative to the build folder.
QString PastaCasos() {
  // __FILE__ may be relative, so it is resolved against the build folder first.
  const QDir build(PastaConstrucao());
  const QFileInfo fonte(build.absoluteFilePath(QString::fromUtf8(__FILE__)));
  QString pasta = fonte.absolutePath() + QStringLiteral("/dados");
  // The dados folder beside this source file is used when it exists.
  if (QFileInfo(pasta).isDir()) return pasta;
  // Otherwise the CMake cache gives the source tree's root; without a cache the first, missing
  // path is returned and the case test fails showing it.
  QFile cache(build.filePath(QStringLiteral("CMakeCache.txt")));
  if (cache.open(QIODevice::ReadOnly))
    for (const QByteArray& linha : cache.readAll().split('\n'))
      if (linha.startsWith("CMAKE_HOME_DIRECTORY:INTERNAL="))
        pasta = QString::fromUtf8(linha.mid(30)).trimmed() + QStringLiteral("/tests/validador/dados");
  return pasta;
}

QByteArray Conteudo(const QString& caminho) {
  QFile arquivo(caminho);
  // An unreadable file reads as empty, so it compares equal only to another empty or missing file.
  return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Every folder of dados/ holds a declaration file and the findings log its analysis must write,
// byte for byte; a folder without dec.log expects no log at all.
TEST_F(WithAnalysis, EachCaseGivesTheExpectedLog) {
  const QDir pasta(PastaCasos());
  // Cases run in name order.
  const QStringList casos = pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  // Guards against passing with no cases found.
  ASSERT_FALSE(casos.isEmpty()) << pasta.path().toStdString();
  for (const QString& caso : casos) {
    // Names the case in each failure inside the loop.
    SCOPED_TRACE(caso.toStdString());
    const QString origem = pasta.filePath(caso);
    // One log per case under the program folder's TEMP, so no case overwrites another's.
    const QString log = m_pasta.dados() + QStringLiteral("/TEMP/") + caso + QStringLiteral(".log");
    const auto r = TAnalisadorArquivo::AnalisaArquivo(origem + QStringLiteral("/entrada.txt"), log);
    // A zero version would mean the case's header named no known layout.
    EXPECT_NE(r.versao, 0);
    EXPECT_TRUE(r.erroLog.isEmpty());
    const QString esperado = origem + QStringLiteral("/dec.log");
    // A log must exist exactly when an expected one does: a case with no findings must leave no
    // file.
    ASSERT_EQ(QFileInfo::exists(log), QFileInfo::exists(esperado));
    if (QFileInfo::exists(esperado)) {
      EXPECT_EQ(Conteudo(log), Conteudo(esperado));
    }
  }
}

const QString kCabecalho = QStringLiteral("TOLV|2014|2013|N||F8UCL6S|");
const QString kRespo = QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444||||");
const QString kDecpj = QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||");
// Twelve months of 150000 and the last field empty.
const QString kSerie = QStringLiteral("RTRT|150000|150000|150000|150000|150000|150000|150000|150000|150000|150000|150000|"
                                      "150000||");

// Distinct valid CPFs ascending with i: base 100000000 + 7i plus its two check digits, so i = 1
// gives base 100000007.
QString Cpf(int i) {
  const QString base = QString::number(100000000 + 7 * i);
  return base + TCpf::CalculaDVCpf(base);
}

TEST_F(WithAnalysis, FileWithoutFindingsLeavesNoLog) {
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, QStringLiteral("IDREC|0561|"),
                          QStringLiteral("BPFDEC|") + Cpf(1) + QStringLiteral("|MARIA SOUZA||"), kSerie,
                          QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  // With no errors and no warnings, no log file is created at all.
  EXPECT_EQ(r.erros + r.avisos, 0);
  EXPECT_FALSE(QFileInfo::exists(CaminhoLog()));
}

TEST_F(WithAnalysis, FirstLineThatIsNotTheHeaderFailsTheFile) {
  const auto r = Analisa({kRespo, kCabecalho, kDecpj, QStringLiteral("FIMTOLV|")});
  // With RESPO first, no layout can be read, so Analisa reports version 0.
  EXPECT_EQ(r.versao, 0);
  // The layout is told by the first line; a run of a known layout whose first line is no header:
  TArquivoDados dados(CaminhoLog());
  dados.VersaoLeiaute = 4;
  TAnalisadorArquivo analisador(dados);
  // The entrada.txt that Analisa just wrote in m_pasta.
  ASSERT_TRUE(analisador.Abre(m_pasta.caminho() + QStringLiteral("/entrada.txt")));
  analisador.PreAnalisa();
  EXPECT_TRUE(dados.Falhou);
  EXPECT_EQ(dados.Contagem.RegistrosRejeitados, 1);
  dados.DescarregaLog();
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 01  Registro: RESPO   Campo: XXXXX Valor: XXXXX      Erro: Este "
                                              "registro não é o registro TOLV.")});
}

TEST_F(WithAnalysis, UnknownLayoutAnalysesNothing) {
  EXPECT_EQ(TAnalisadorArquivo::VersaoLeiaute(QStringLiteral("TOLV|2014|2013|N||F8UCL6S|")), 4);
  EXPECT_EQ(TAnalisadorArquivo::VersaoLeiaute(QStringLiteral("TOLV|2013|2013|N||7C2DE7J|")), 3);
  EXPECT_EQ(TAnalisadorArquivo::VersaoLeiaute(QStringLiteral("TOLV|2012|2012|N||1A4MA1R|")), 2);
  // The same tag with another year gives 0: year and tag together choose the layout.
  EXPECT_EQ(TAnalisadorArquivo::VersaoLeiaute(QStringLiteral("TOLV|2013|2013|N||F8UCL6S|")), 0);
  const auto r = Analisa({QStringLiteral("TOLV|2011|2010|N||XXXXXXX|"), kRespo, kDecpj, QStringLiteral("FIMTOLV|")});
  EXPECT_EQ(r.versao, 0);
  EXPECT_FALSE(r.concluido);
  // Without a layout and without Abre, a pre-analysis still marks the run failed.
  TArquivoDados dados(CaminhoLog());
  TAnalisadorArquivo analisador(dados);
  analisador.PreAnalisa();
  EXPECT_TRUE(dados.Falhou);
}

TEST_F(WithAnalysis, HeaderWithoutDeclarantFailsInThePreAnalysis) {
  const auto r = Analisa({kCabecalho, kRespo, QStringLiteral("IDREC|0561|"), QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.falhou);
  EXPECT_FALSE(r.concluido);
  EXPECT_EQ(Log(), (QStringList{QStringLiteral("Linha: 03  Registro: IDREC   Campo: XXXXX Valor: XXXXX      Erro: Este "
                                               "registro precisa estar associado a um registro do tipo DECPF, DECPJ, FCI, "
                                               "PROC, RRA."),
                                QStringLiteral("Linha: 03  Registro: XXXXX   Campo: XXXXX Valor: XXXXX      Erro: Não foi "
                                               "encontrada sequência válida de registros TOLV + RESPO + DECPJ ou DECPF no "
                                               "início do arquivo.")}));
}

TEST_F(WithAnalysis, CodeTheBlockDoesNotAdmitRejectsTheCodesBeneficiaries) {
  // A court code among the declarant's own lines, after a code of the block.
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, QStringLiteral("IDREC|0561|"),
                          QStringLiteral("BPFDEC|") + Cpf(1) + QStringLiteral("|MARIA SOUZA||"), kSerie,
                          QStringLiteral("IDREC|5928|"), QStringLiteral("BPFDEC|") + Cpf(2) + QStringLiteral("|JOAO PEREIRA||"),
                          kSerie, QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 3);
  EXPECT_EQ(log[0], QStringLiteral("Linha: 07  Registro: IDREC   Campo: 2 Valor: 5928      Erro: Código de receita "
                                   "inválido ou não permitido para o bloco de beneficiários do declarante."));
  EXPECT_EQ(log[1], QStringLiteral("Linha: 08  Registro: BPFDEC  Campo: XXXXX Valor: XXXXX      Erro:  Registro não "
                                   "importado devido a erro na linha 7 ."));
}

TEST_F(WithAnalysis, CodeWithoutBeneficiariesAndSecondSeriesOfTheSameBeneficiary) {
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, QStringLiteral("IDREC|0561|"), QStringLiteral("IDREC|0588|"),
                          QStringLiteral("BPFDEC|") + Cpf(1) + QStringLiteral("|MARIA SOUZA||"), kSerie, kSerie,
                          QStringLiteral("IDREC|0561|"), QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 3);
  EXPECT_EQ(log[0], QStringLiteral("Linha: 05  Registro: IDREC   Campo: XXXXX Valor: XXXXX     Aviso: Registro IDREC "
                                   "para o código de receita informado não tem beneficiários."));
  // The second RTRT for the same beneficiary names the first one's line, 7.
  EXPECT_EQ(log[1], QStringLiteral("Linha: 08  Registro: RTRT    Campo: 1 Valor:  Linha 7      Erro: Este registro deve "
                                   "ser único."));
  // Going back to 0561 after 0588 is out of order.
  EXPECT_EQ(log[2], QStringLiteral("Linha: 09  Registro: IDREC   Campo: XXXXX Valor: XXXXX      Erro: Código de receita "
                                   "fora de ordem 0561."));
}

TEST_F(WithAnalysis, SingleRecordRepeated) {
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, kRespo, QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  // The repeated RESPO names the line of the first one.
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 04  Registro: RESPO   Campo: 1 Valor:  Linha 2      Erro: Este "
                                              "registro deve ser único.")});
}

TEST_F(WithAnalysis, ComplementaryInformationWithoutRepeatingOrGoingBack) {
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, QStringLiteral("IDREC|0561|"),
                          QStringLiteral("BPFDEC|") + Cpf(1) + QStringLiteral("|MARIA SOUZA||"), kSerie,
                          QStringLiteral("INF|") + Cpf(2) + QStringLiteral("|Texto|"),
                          QStringLiteral("INF|") + Cpf(2) + QStringLiteral("|Outro texto|"),
                          QStringLiteral("INF|") + Cpf(1) + QStringLiteral("|Texto|"),
                          QStringLiteral("INF|") + Cpf(3) + QStringLiteral("|Texto|"), QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0], QStringLiteral("Linha: 08  Registro: INF     Campo: 2 Valor: ") + Cpf(2) +
                        QStringLiteral("      Erro: Registro duplicado para o beneficiário informado."));
  EXPECT_EQ(log[1], QStringLiteral("Linha: 09  Registro: INF     Campo: 2 Valor: ") + Cpf(1) +
                        QStringLiteral("      Erro: Registro fora de ordem para o beneficiário informado."));
}

TEST_F(WithAnalysis, RecordAfterInfFailsTheRun) {
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, QStringLiteral("IDREC|0561|"),
                          QStringLiteral("BPFDEC|") + Cpf(1) + QStringLiteral("|MARIA SOUZA||"), kSerie,
                          QStringLiteral("INF|") + Cpf(1) + QStringLiteral("|Texto|"), QStringLiteral("IDREC|0588|"),
                          QStringLiteral("BPFDEC|") + Cpf(2) + QStringLiteral("|JOAO PEREIRA||"),
                          QStringLiteral("FIMTOLV|")});
  // Unlike the other findings, an IDREC after INF fails the whole run.
  EXPECT_TRUE(r.falhou);
  EXPECT_FALSE(r.concluido);
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 08  Registro: IDREC   Campo: XXXXX Valor: XXXXX      Erro: "
                                              "Registro não permitido após a ocorrência de um registro INF.")});
}

TEST_F(WithAnalysis, LinesAfterTheTrailerAreNotAnalysed) {
  // Nothing after FIMTOLV is read, so the unknown XPTO leaves no log.
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, QStringLiteral("FIMTOLV|"), QStringLiteral("XPTO|")});
  EXPECT_TRUE(r.concluido);
  EXPECT_FALSE(QFileInfo::exists(CaminhoLog()));
}

TEST_F(WithAnalysis, SecondFundBlockRefusesItsBeneficiaries) {
  const QString fundo1 = QStringLiteral("FCI|11222333000181|FUNDO UM|");
  const QString fundo2 = QStringLiteral("FCI|22333444000181|FUNDO DOIS|");
  const QString decpj = QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|S|S|N|N|N|N||");
  // The block stays the processes' one after the second fund: its code must be one a process admits.
  const auto r = Analisa({kCabecalho, kRespo, decpj, fundo1, QStringLiteral("IDREC|6800|"),
                          QStringLiteral("BPJFCI|11444777000242|EMPRESA DOIS LTDA|"),
                          QStringLiteral("PROC|1|00012345620134010000||||"), fundo2, QStringLiteral("IDREC|5928|"),
                          QStringLiteral("BPJFCI|11444777000323|EMPRESA TRES LTDA|"), QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
  // Lines: 4 first fund, 8 second fund, 10 the second fund's beneficiary, the only finding.
  EXPECT_EQ(log.back(), QStringLiteral("Linha: 10  Registro: BPJFCI  Campo: XXXXX Valor: XXXXX      Erro: Encontrado "
                                       "um segundo bloco com informações de registros de beneficiário de Fundo ou "
                                       "Clube."));
}

TEST_F(WithAnalysis, FiveThousandErrorsStopThePass) {
  QStringList linhas{kCabecalho, kRespo, kDecpj};
  for (int i = 0; i < 5005; ++i) linhas << QStringLiteral("XPTO|");
  linhas << QStringLiteral("FIMTOLV|");
  const auto r = Analisa(linhas);
  EXPECT_FALSE(r.concluido);
  EXPECT_EQ(r.erros, 5001);
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 5001);
  EXPECT_EQ(log.back(), QStringLiteral("Linha: 5004  Registro: XXXXX   Campo: XXXXX Valor: XXXXX      Erro: A "
                                       "importação foi interrompida, pois atingiu 5.000 erros."));
}

// Millions of empty fields on one line: one finding on that line, and the lines after it are read
// as usual.
TEST_F(WithAnalysis, LineOfMillionsOfEmptyFields) {
  // IDREC followed by three million separators.
  const auto r = Analisa({kCabecalho, kRespo, kDecpj, QStringLiteral("IDREC") + QString(3'000'000, u'|'),
                          QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|") + Cpf(1) + QStringLiteral("|MARIA SOUZA||"),
                          kSerie, QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 04  Registro: IDREC   Campo: XXXXX Valor: XXXXX      Erro: O "
                                              "número de campos do registro não é o esperado.")});
}

// Lines longer than any record, of which only the start is read: one finding each, saying what
// its record would have been told; the lines after them keep their numbers.
TEST_F(WithAnalysis, LinesLongerThanAnyRecord) {
  // The longest line the analyser reads in full.
  const qsizetype limite = TCampoFactory::TamanhoMaximoLinha();
  const auto r = Analisa({kCabecalho, kRespo, kDecpj,
                          QStringLiteral("BPFDEC|") + Cpf(1) + u'|' + QString(limite, u'M') + QStringLiteral("||"),
                          QStringLiteral("RTRT") + QStringLiteral("|1").repeated(limite) + u'|',
                          QString(limite + 1, u'Z'), QStringLiteral("IDREC|0561|"),
                          QStringLiteral("BPFDEC|") + Cpf(2) + QStringLiteral("|MARIA SOUZA||"), kSerie,
                          QStringLiteral("XPTO|"), QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  EXPECT_EQ(r.registrosRejeitados, 4);
  EXPECT_EQ(Log(), (QStringList{
                       QStringLiteral("Linha: 04  Registro: BPFDEC  Campo: 3  Valor: MMMMMMMMMMMMMMM      Erro: "
                                      "Tamanho máximo do campo excedido."),
                       QStringLiteral("Linha: 05  Registro: RTRT    Campo: XXXXX Valor: XXXXX      Erro: O número de "
                                      "campos do registro não é o esperado."),
                       QStringLiteral("Linha: 06  Registro: XXXXX   Campo: XXXXX Valor: XXXXX      Erro: Indicador de "
                                      "registro não reconhecido."),
                       QStringLiteral("Linha: 10  Registro: XPTO    Campo: XXXXX Valor: XXXXX      Erro: Indicador de "
                                      "registro não reconhecido."),
                   }));
}

// A first line longer than any record names its layout by its start and fails the header.
TEST_F(WithAnalysis, FirstLineLongerThanAnyRecordFailsTheHeader) {
  // A valid header padded past the line limit.
  const auto r = Analisa({kCabecalho + QString(TCampoFactory::TamanhoMaximoLinha(), u'x'), kRespo, kDecpj,
                          QStringLiteral("FIMTOLV|")});
  // The layout is still read from the line's start, but the header itself fails with a field-count
  // finding.
  EXPECT_EQ(r.versao, 4);
  EXPECT_TRUE(r.falhou);
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 01  Registro: TOLV    Campo: XXXXX Valor: XXXXX      Erro: O "
                                              "número de campos do registro não é o esperado.")});
}

}  // namespace

}  // namespace t_analisador_arquivo_testes
