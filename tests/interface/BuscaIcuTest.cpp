// Each process that starts the database engine, as the user starts it (the program, the import
// command, the repair's tool), asks the dynamic loader only for ICU libraries that are there: the
// engine's search through the hundreds of names that are not is answered by the program's own
// code. And the loader looks for no library below the program folder, which other users may write:
// no run path leads there. Told by the loader itself (LD_DEBUG=libs), with no time measured.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

#include "plataforma/bd/ExecucaoServico.h"
#include "plataforma/bd/Servicos.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace busca_icu_testes {

namespace {

// What the loader told of the processes that wrote into `pasta` (a file per process): the ICU
// library names it searched its folders for, and the libraries it started.
struct Relato {
  QSet<QString> buscadas;
  QSet<QString> iniciadas;
  // Every file the loader tried, and every folder list it searched.
  QStringList tentados;
  QStringList caminhosBusca;
  bool motor = false;
  QString texto;
};

Relato Le(const QString& pasta) {
  Relato r;
  for (const QFileInfo& arquivo : QDir(pasta).entryInfoList(QDir::Files)) {
    QFile f(arquivo.filePath());
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& bruta : f.readAll().split('\n')) {
      const QString linha = QString::fromLocal8Bit(bruta);
      r.texto += linha + u'\n';
      const qsizetype busca = linha.indexOf(QStringLiteral("find library="));
      if (busca >= 0) {
        const QString nome = linha.mid(busca + 13).section(u' ', 0, 0);
        if (nome.startsWith(QStringLiteral("libicu"))) r.buscadas << nome;
      }
      if (const qsizetype tentado = linha.indexOf(QStringLiteral("trying file=")); tentado >= 0)
        r.tentados << linha.mid(tentado + 12).trimmed();
      if (const qsizetype busca = linha.indexOf(QStringLiteral("search path=")); busca >= 0)
        r.caminhosBusca << linha.mid(busca + 12).trimmed();
      const qsizetype inicio = linha.indexOf(QStringLiteral("calling init: "));
      if (inicio >= 0) {
        const QString nome = QFileInfo(linha.mid(inicio + 14).trimmed()).fileName();
        r.iniciadas << nome;
        if (nome == u"libEngine12.so") r.motor = true;
      }
    }
  }
  return r;
}

// The environment that has the loader tell of what it searches and starts, into `pasta`.
QProcessEnvironment Contado(const QString& pasta) {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
  ambiente.insert(QStringLiteral("LD_DEBUG_OUTPUT"), pasta + QStringLiteral("/ld"));
  return ambiente;
}

// The program, from a program folder of its own, until the engine has started in it; then the
// system asks it to end (its attachment done first, signals held meanwhile).
void Programa(const PastaProgramaTemp& pasta, const QString& relato) {
  for (const char* banco : {"Tolv.FDB", "TOLV2014PD.FDB"}) pasta.copiaBanco(QString::fromLatin1(banco));
  const QString programa = pasta.caminho() + QStringLiteral("/tolv2014");
  ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_PROGRAMA), programa));
  QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QTemporaryDir execucao;
  QProcessEnvironment ambiente = Contado(relato);
  ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ambiente.remove(QStringLiteral("LC_ALL"));
  ambiente.insert(QStringLiteral("LC_TIME"), QStringLiteral("pt_BR.UTF-8"));
  ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao.path());
  QProcess processo;
  processo.setProcessEnvironment(ambiente);
  processo.setProcessChannelMode(QProcess::MergedChannels);
  processo.start(programa);
  ASSERT_TRUE(processo.waitForStarted());
  const QDeadlineTimer prazo(60000);
  while (!Le(relato).motor && !prazo.hasExpired() && processo.state() == QProcess::Running) QThread::msleep(50);
  ::kill(pid_t(processo.processId()), SIGTERM);
  EXPECT_TRUE(processo.waitForFinished(30000)) << "ainda rodando";
  if (processo.state() != QProcess::NotRunning) {
    processo.kill();
    processo.waitForFinished();
  }
}

// The import command on a file of ten lines into a program folder.
void Importacao(const PastaProgramaTemp& pasta, const QString& relato) {
  for (const char* banco : {"Tolv.FDB", "TOLV2014PD.FDB"}) pasta.copiaBanco(QString::fromLatin1(banco));
  const QString arquivo = pasta.caminho() + QStringLiteral("/dez.txt");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("TOLV|2014|2013|N||F8UCL6S|\r\n"
          "RESPO|11144477735|JOSE DA SILVA|61|33334444||||\r\n"
          "DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||\r\n"
          "IDREC|0561|\r\n"
          "BPFDEC|10000000019|BENEFICIARIO A||\r\n"
          "RTRT|100000|||||||||||||\r\n"
          "RTIRF|1000|||||||||||||\r\n"
          "BPFDEC|10000000108|BENEFICIARIO B||\r\n"
          "RTRT|200000|||||||||||||\r\n"
          "FIMTOLV|\r\n");
  f.close();
  QProcess processo;
  processo.setProcessEnvironment(Contado(relato));
  processo.setProcessChannelMode(QProcess::MergedChannels);
  processo.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {arquivo, pasta.caminho()});
  ASSERT_TRUE(processo.waitForFinished(120000));
  EXPECT_EQ(processo.exitCode(), 0) << processo.readAll().toStdString();
}

// The repair's validation of a database, its tool started as the repair starts it. The loader
// reads what it is told to at a process's start: the tool, started after, reads it.
void Ferramenta(const PastaProgramaTemp& pasta, const QString& relato) {
  pasta.copiaBanco(QStringLiteral("Tolv.FDB"));
  const QByteArray debug = qgetenv("LD_DEBUG"), saida = qgetenv("LD_DEBUG_OUTPUT");
  qputenv("LD_DEBUG", "libs");
  qputenv("LD_DEBUG_OUTPUT", QFile::encodeName(relato + QStringLiteral("/ld")));
  bd::ExecucaoServico ferramenta = bd::Servicos::validaBanco(pasta.dados() + QStringLiteral("/Tolv.FDB"));
  ferramenta.inicia();
  debug.isNull() ? qunsetenv("LD_DEBUG") : qputenv("LD_DEBUG", debug);
  saida.isNull() ? qunsetenv("LD_DEBUG_OUTPUT") : qputenv("LD_DEBUG_OUTPUT", saida);
  while (!ferramenta.terminou()) ferramenta.leLinhas(100);
  EXPECT_NO_THROW(ferramenta.confereFim()) << ferramenta.saida().join(u'\n').toStdString();
}

struct Caso {
  const char* nome;
  void (*roda)(const PastaProgramaTemp& pasta, const QString& relato);
};

class EngineIcuSearch : public testing::TestWithParam<Caso> {};

TEST_P(EngineIcuSearch, AsksTheLoaderOnlyForLibrariesThatAreThere) {
  PastaProgramaTemp pasta;
  QTemporaryDir relato;
  ASSERT_NO_FATAL_FAILURE(GetParam().roda(pasta, relato.path()));
  const Relato r = Le(relato.path());
  // The engine started, and searched for its ICU.
  ASSERT_TRUE(r.motor) << r.texto.right(4000).toStdString();
  QStringList ausentes;
  for (const QString& nome : r.buscadas)
    if (!r.iniciadas.contains(nome)) ausentes << nome;
  ausentes.sort();
  EXPECT_EQ(ausentes, QStringList()) << ausentes.size() << " nomes procurados em vão";
  // Nothing searched for below the program folder.
  const QString abaixo = QDir(pasta.caminho()).canonicalPath() + u'/';
  for (const QStringList& lista : {r.tentados, r.caminhosBusca})
    for (const QString& caminho : lista)
      EXPECT_FALSE(caminho.contains(abaixo) || caminho.contains(pasta.caminho() + u'/')) << caminho.toStdString();
  EXPECT_FALSE(r.tentados.isEmpty()) << "o carregador não relatou o que tentou";
}

INSTANTIATE_TEST_SUITE_P(Processes, EngineIcuSearch,
                         testing::Values(Caso{"Program", Programa}, Caso{"ImportCommand", Importacao},
                                         Caso{"RepairTool", Ferramenta}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace busca_icu_testes
