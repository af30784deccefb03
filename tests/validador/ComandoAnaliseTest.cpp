// The analyser command as a user runs it: what it refuses before it writes anything, and the log
// it leaves.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <functional>

#include "suporte/PastaProgramaTemp.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace comando_analise_testes {

namespace {

const QByteArray kDeclaracao =
    "TOLV|2014|2013|N||F8UCL6S|\r\n"
    "RESPO|11144477735|JOSE DA SILVA|61|33334444||||\r\n"
    "DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||\r\n"
    "IDREC|0561|\r\n"
    "BPFXYZ|98765432100|JOAO PEREIRA||\r\n"
    "FIMTOLV|\r\n";

// Result of one run of the command; status stays -1 unless the process exited normally, so a crash
// or kill never matches the expected 0 or 2.
struct Execucao {
  int status = -1;
  QByteArray erro;
};

// Runs the built analyser and waits up to 120 seconds; a timeout records a failure but still
// returns what was read, and stderr is kept to explain a failed expectation.
Execucao Roda(const QStringList& argumentos) {
  QProcess p;
  p.start(CaminhoConstrucao(TOLV_ANALISA_DECLARACAO), argumentos);
  EXPECT_TRUE(p.waitForFinished(120000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

// Gives an empty array when the file cannot be opened, so a missing file never equals the expected
// bytes.
QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh temporary folder holding the input file, plus a temporary program folder
// passed as the third argument.
class AnalysisCommand : public testing::Test {
 protected:
  void SetUp() override {
    m_entrada = m_temp.filePath(QStringLiteral("entrada.txt"));
    QFile f(m_entrada);
    // Failing here ends the test before the command runs on an input that was never written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kDeclaracao);
  }
  QTemporaryDir m_temp;
  QString m_entrada;
  PastaProgramaTemp m_pasta{true};
};

// The log named by another path to the file analysed: refused before either is touched.
struct CasoMesmoArquivo {
  const char* nome;
  // Builds the log path from the input path and the temporary folder, and may create folders or
  // links on disk before the command starts.
  std::function<QString(const QString& entrada, const QDir& pasta)> log;
};

class LogOverTheInput : public AnalysisCommand, public testing::WithParamInterface<CasoMesmoArquivo> {};

TEST_P(LogOverTheInput, RefusesWithoutTouchingTheInput) {
  const QString log = GetParam().log(m_entrada, QDir(m_temp.path()));
  // Arguments go in the order input file, log path, program folder.
  const Execucao r = Roda({m_entrada, log, m_pasta.caminho()});
  EXPECT_EQ(r.status, 2) << r.erro.toStdString();
  // The input must still hold exactly its original bytes, so the refusal came before anything was
  // written to it.
  EXPECT_EQ(Le(m_entrada), kDeclaracao);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LogOverTheInput,
    testing::Values(
        CasoMesmoArquivo{"SamePath", [](const QString& e, const QDir&) { return e; }},
        CasoMesmoArquivo{"ThroughAnotherPath",
                         [](const QString&, const QDir& d) {
                           d.mkpath(QStringLiteral("sub"));
                           // This path resolves to the input only because `sub` exists; as text it
                           // differs from the input path, so the two can only be matched as files.
                           return d.filePath(QStringLiteral("sub/../entrada.txt"));
                         }},
        CasoMesmoArquivo{"SymbolicLink",
                         [](const QString& e, const QDir& d) {
                           const QString link = d.filePath(QStringLiteral("dec.log"));
                           QFile::link(e, link);
                           return link;
                         }},
        CasoMesmoArquivo{"HardLink",
                         [](const QString& e, const QDir& d) {
                           const QString link = d.filePath(QStringLiteral("dec.log"));
                           // A hard link shares the input's file, and `link` returning 0 shows it
                           // was made.
                           EXPECT_EQ(::link(QFile::encodeName(e).constData(), QFile::encodeName(link).constData()), 0);
                           return link;
                         }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A program folder that cannot serve: status 2 and no log, not even an empty one.
struct CasoPasta {
  const char* nome;
  std::function<QString(const QDir& temp)> pasta;
};

class ProgramFolder : public AnalysisCommand, public testing::WithParamInterface<CasoPasta> {};

TEST_P(ProgramFolder, WithoutFolderThereIsNoLog) {
  // The log sits in `saida`, which does not exist yet, so any folder the command created for it
  // would show.
  const QString log = m_temp.filePath(QStringLiteral("saida/dec.log"));
  const Execucao r = Roda({m_entrada, log, GetParam().pasta(QDir(m_temp.path()))});
  EXPECT_EQ(r.status, 2) << r.erro.toStdString();
  EXPECT_FALSE(QFileInfo::exists(log));
  // Not even the log's folder may be created when the program folder is refused.
  EXPECT_FALSE(QFileInfo::exists(m_temp.filePath(QStringLiteral("saida"))));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramFolder,
    testing::Values(CasoPasta{"Missing", [](const QDir& d) { return d.filePath(QStringLiteral("nada")); }},
                    CasoPasta{"WithoutIndexDatabase",
                              [](const QDir& d) {
                                // The folder has a `DADOS` subfolder but no index database in it.
                                d.mkpath(QStringLiteral("vazia/DADOS"));
                                return d.filePath(QStringLiteral("vazia"));
                              }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AnalysisCommand, ValidFolderWritesTheLog) {
  const QString log = m_temp.filePath(QStringLiteral("dec.log"));
  const Execucao r = Roda({m_entrada, log, m_pasta.caminho()});
  EXPECT_EQ(r.status, 0) << r.erro.toStdString();
  // With `kDeclaracao`, the log's first entry names its fifth line, the `BPFXYZ` record.
  EXPECT_TRUE(Le(log).startsWith("Linha: 05  Registro: BPFXYZ")) << Le(log).toStdString();
  EXPECT_EQ(Le(m_entrada), kDeclaracao);
}

}  // namespace

}  // namespace comando_analise_testes
