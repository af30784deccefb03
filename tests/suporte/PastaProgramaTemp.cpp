#include "suporte/PastaProgramaTemp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCryptographicHash>
#include <QDataStream>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <cstdio>
#include <memory>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"

namespace {

// The files every test copies that the build does not make, made once per process: the prepared
// data folders and files. A death test's child runs the program again from its start: it takes its
// parent's files, named in the environment, rather than making them all again. Each file or folder
// is made under another name and renamed, so that one that exists is whole.
constexpr char kVariavelModelos[] = "TOLV_TESTE_MODELOS";

struct Modelos {
  std::unique_ptr<QTemporaryDir> proprio;  // none when the parent's are taken
  QString caminho;
};

// The parent's folder, when this process is its child; empty otherwise.
QString ModelosDoPai() {
  const QByteArray valor = qgetenv(kVariavelModelos);
  const qsizetype separador = valor.indexOf(':');
  if (separador < 0 || valor.left(separador).toLongLong() != qint64(getppid())) return {};
  const QString caminho = QFile::decodeName(valor.mid(separador + 1));
  return QFileInfo(caminho).isDir() ? caminho : QString();
}

Modelos& modelos() {
  static Modelos m = [] {
    Modelos novos;
    novos.caminho = ModelosDoPai();
    if (novos.caminho.isEmpty()) {
      novos.proprio = std::make_unique<QTemporaryDir>();
      novos.caminho = novos.proprio->path();
      qputenv(kVariavelModelos, QByteArray::number(qint64(getpid())) + ':' + QFile::encodeName(novos.caminho));
    }
    return novos;
  }();
  return m;
}

// A plain copy: QFile::copy syncs the new file to the disk, which costs more than the copy and
// which a test's copy, gone with its folder, never needs.
bool CopiaArquivo(const QString& origem, const QString& destino) {
  QFile::remove(destino);
  QFile entrada(origem);
  QFile saida(destino);
  if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly)) return false;
  QByteArray bloco(1 << 20, Qt::Uninitialized);
  for (qint64 lidos; (lidos = entrada.read(bloco.data(), bloco.size())) > 0;)
    if (saida.write(bloco.constData(), lidos) != lidos) return false;
  if (entrada.error() != QFileDevice::NoError || !saida.flush()) return false;
  saida.close();
  return QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// Where the prepared folders and files are kept. Under ctest every process of the run shares
// them, in the folder of the run that ctest names (no other run sees it): most are made once a
// run rather than once a process. Two programs may prepare different files under one name, and a
// program built again prepares them again: each build of a program has its own. Elsewhere, the
// process's models.
QString Preparados() {
  static const QString pasta = [] {
    // A run's folder is made by its first test: a run without it (that test left out) shares none.
    const QString execucao = qEnvironmentVariable("TOLV_TESTE_PREPARADOS");
    if (execucao.isEmpty() || !QFileInfo(execucao).isDir()) return modelos().caminho;
    const QFileInfo programa(QStringLiteral("/proc/self/exe"));
    const QFileInfo alvo(programa.symLinkTarget());
    return execucao + u'/' + alvo.fileName() + u'-' + QString::number(alvo.lastModified().toMSecsSinceEpoch()) + u'-' +
           QString::number(alvo.size());
  }();
  return pasta;
}

// The process that makes a prepared folder or file: this program again, told by the environment
// which preparation to run, on which work folder. It runs it as its test program starts (a
// listener of the test framework, once the program's main has set up what every test has) and
// ends there.
constexpr char kVariavelPreparo[] = "TOLV_TESTE_PREPARO";
enum class Tipo { Pasta, PastaComArgumentos, Arquivo };

// A function of this program as its distance from this one: the same in every process that runs
// the program's file, wherever the loader placed it.
void Ancora() {}
qint64 Distancia(const void* funcao) {
  Dl_info daFuncao{}, daAncora{};
  const bool mesmo = dladdr(funcao, &daFuncao) && dladdr(reinterpret_cast<const void*>(&Ancora), &daAncora) &&
                     daFuncao.dli_fbase == daAncora.dli_fbase;
  EXPECT_TRUE(mesmo) << "a preparação não está no programa de teste";
  return reinterpret_cast<intptr_t>(funcao) - reinterpret_cast<intptr_t>(&Ancora);
}
template <class F>
F FuncaoADistancia(qint64 distancia) {
  return reinterpret_cast<F>(reinterpret_cast<intptr_t>(&Ancora) + distancia);
}

// An exclusive hold of a file, kept until it goes (or its process ends): one process of the run
// makes a prepared folder while the others that need it wait for it, rather than each making it.
class Trava {
 public:
  explicit Trava(const QString& arquivo)
      : m_fd(::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    EXPECT_GE(m_fd, 0) << arquivo.toStdString();
    if (m_fd >= 0)
      while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~Trava() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Trava(const Trava&) = delete;
  Trava& operator=(const Trava&) = delete;

 private:
  int m_fd;
};

// Where the preparation `nome` of `funcao` and `argumentos` is kept, under `grupo` of the
// prepared ones.
QString Guardado(const QString& grupo, const QString& nome, qint64 funcao, const QStringList& argumentos) {
  QCryptographicHash resumo(QCryptographicHash::Sha1);
  resumo.addData(QByteArray::number(funcao));
  for (const QString& a : argumentos) resumo.addData(QByteArray::number(a.size()) + ':' + a.toUtf8());
  return Preparados() + u'/' + grupo + u'/' + nome + u'-' + QString::fromLatin1(resumo.result().toHex().left(12));
}

// Runs a preparation in a process of its own, on the work folder `trabalho` (in the same file
// system as where its result goes), where it leaves "dados" (a folder's files) or "arquivo".
bool Prepara(const QString& nome, Tipo tipo, qint64 funcao, const QStringList& argumentos, const QString& trabalho) {
  {
    QFile arquivo(trabalho + QStringLiteral("/argumentos"));
    if (!arquivo.open(QIODevice::WriteOnly)) {
      ADD_FAILURE() << arquivo.fileName().toStdString();
      return false;
    }
    QDataStream fluxo(&arquivo);
    fluxo << argumentos;
  }
  QProcess processo;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QString::fromLatin1(kVariavelPreparo),
                  QStringLiteral("%1:%2:%3").arg(int(tipo)).arg(funcao).arg(trabalho));
  processo.setProcessEnvironment(ambiente);
  processo.setProcessChannelMode(QProcess::MergedChannels);
  processo.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), {});
  // Generous: the largest preparation takes seconds, and one that hangs ends the case here.
  const bool acabou = processo.waitForFinished(600000);
  if (!acabou) processo.kill();
  processo.waitForFinished(-1);
  const bool feita = acabou && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
  if (!feita)
    ADD_FAILURE() << "a preparação " << nome.toStdString() << " falhou (" << processo.exitCode() << "):\n"
                  << processo.readAll().toStdString();
  return feita;
}

// The preparation this process was started for, if any: run, and the process ends.
class PreparoPedido : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    const QString pedido = qEnvironmentVariable(kVariavelPreparo);
    if (pedido.isEmpty()) return;
    // Not for the processes it starts in its turn.
    qunsetenv(kVariavelPreparo);
    const Tipo tipo = Tipo(pedido.section(u':', 0, 0).toInt());
    const qint64 funcao = pedido.section(u':', 1, 1).toLongLong();
    const QString trabalho = pedido.section(u':', 2);
    QStringList argumentos;
    QFile arquivo(trabalho + QStringLiteral("/argumentos"));
    if (arquivo.open(QIODevice::ReadOnly)) {
      QDataStream fluxo(&arquivo);
      fluxo >> argumentos;
    }
    if (tipo == Tipo::Arquivo) {
      FuncaoADistancia<PastaProgramaTemp::Fabricacao>(funcao)(trabalho + QStringLiteral("/arquivo"));
      TColecao::FechaConexoes();
    } else {
      // Gone before the process ends: its folder goes with it.
      PastaProgramaTemp modelo(true);
      if (tipo == Tipo::Pasta)
        FuncaoADistancia<PastaProgramaTemp::Preparacao>(funcao)(modelo);
      else
        FuncaoADistancia<PastaProgramaTemp::PreparacaoComArgumentos>(funcao)(modelo, argumentos);
      TColecao::FechaConexoes();
      const QString dados = trabalho + QStringLiteral("/dados");
      EXPECT_TRUE(QDir().mkpath(dados));
      for (const QString& nome : QDir(modelo.dados()).entryList(QDir::Files)) {
        const QString de = modelo.dados() + u'/' + nome, para = dados + u'/' + nome;
        // Across file systems, a copy.
        if (!QFile::rename(de, para)) {
          EXPECT_TRUE(CopiaArquivo(de, para)) << nome.toStdString();
        }
      }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0);
  }
};
[[maybe_unused]] const bool kPreparoPedido = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new PreparoPedido);
  return true;
}();

// The shipped database `nome` with forced writes off and a small cache, as the build made it for
// the tests.
QString BancoModelo(const QString& nome) { return CaminhoConstrucao(TOLV_BANCOS_TESTE) + u'/' + nome; }

}  // namespace

PastaProgramaTemp::PastaProgramaTemp(bool comBancos) {
  EXPECT_TRUE(m_dir.isValid());
  QDir().mkpath(dados() + "/TEMP");
  Pastas::definePrograma(m_dir.path());
  if (comBancos) {
    copiaBanco("Tolv.FDB");
    copiaBanco("TOLV2014PD.FDB");
  }
}

PastaProgramaTemp::~PastaProgramaTemp() { Pastas::definePrograma(QString()); }

QString PastaProgramaTemp::bancosConstruidos() { return CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS); }

QString PastaProgramaTemp::modeloPastaTemporaria() {
  const Modelos& m = modelos();
  if (!m.proprio) return m.caminho + QStringLiteral("/filho-XXXXXX");
  const QString programa = QCoreApplication::applicationName();
  return QDir::tempPath() + u'/' + (programa.isEmpty() ? QStringLiteral("qt_temp") : programa) +
         QStringLiteral("-XXXXXX");
}

void PastaProgramaTemp::copiaBanco(const QString& nome, const QString& novoNome) const {
  const QString destino = dados() + "/" + (novoNome.isEmpty() ? nome : novoNome);
  EXPECT_TRUE(CopiaArquivo(BancoModelo(nome), destino)) << nome.toStdString();
}

namespace {

// Fills `dados` with the files of the prepared folder of `funcao` and `argumentos` under `nome`,
// made first when the run has none.
void CopiaDaPreparada(const QString& dados, const QString& nome, Tipo tipo, qint64 funcao,
                      const QStringList& argumentos) {
  const QString pasta = Guardado(QStringLiteral("preparadas"), nome, funcao, argumentos);
  if (!QFileInfo::exists(pasta)) {
    QDir().mkpath(QFileInfo(pasta).path());
    const Trava trava(pasta + QStringLiteral(".trava"));
    if (!QFileInfo::exists(pasta)) {
      QTemporaryDir trabalho(pasta + QStringLiteral(".parcial-XXXXXX"));
      EXPECT_TRUE(trabalho.isValid()) << nome.toStdString();
      // Its files become the prepared folder whole at once.
      if (Prepara(nome, tipo, funcao, argumentos, trabalho.path())) {
        EXPECT_TRUE(QDir().rename(trabalho.path() + QStringLiteral("/dados"), pasta)) << nome.toStdString();
      }
    }
  }
  for (const QString& arquivo : QDir(pasta).entryList(QDir::Files))
    EXPECT_TRUE(CopiaArquivo(pasta + "/" + arquivo, dados + "/" + arquivo)) << arquivo.toStdString();
}

}  // namespace

void PastaProgramaTemp::copiaPreparada(const QString& nome, Preparacao prepara) const {
  CopiaDaPreparada(dados(), nome, Tipo::Pasta, Distancia(reinterpret_cast<const void*>(prepara)), {});
}

void PastaProgramaTemp::copiaPreparada(const QString& nome, PreparacaoComArgumentos prepara,
                                       const QStringList& argumentos) const {
  CopiaDaPreparada(dados(), nome, Tipo::PastaComArgumentos, Distancia(reinterpret_cast<const void*>(prepara)),
                   argumentos);
}

QString PastaProgramaTemp::arquivoPreparado(const QString& nome, Fabricacao faz) {
  const qint64 funcao = Distancia(reinterpret_cast<const void*>(faz));
  const QString arquivo = Guardado(QStringLiteral("arquivos"), nome, funcao, {});
  if (!QFileInfo::exists(arquivo)) {
    QDir().mkpath(QFileInfo(arquivo).path());
    const Trava trava(arquivo + QStringLiteral(".trava"));
    if (!QFileInfo::exists(arquivo)) {
      QTemporaryDir trabalho(arquivo + QStringLiteral(".parcial-XXXXXX"));
      EXPECT_TRUE(trabalho.isValid()) << nome.toStdString();
      if (Prepara(nome, Tipo::Arquivo, funcao, {}, trabalho.path())) {
        EXPECT_TRUE(QFile::rename(trabalho.path() + QStringLiteral("/arquivo"), arquivo)) << nome.toStdString();
      }
    }
  }
  return arquivo;
}

void PastaProgramaTemp::desligaEscritaForcada(const QString& arquivo) {
  try {
    bd::Servicos::defineEscritaForcada(arquivo, false);
  } catch (const bd::ErroBanco& e) {
    ADD_FAILURE() << "escrita forçada: " << e.what();
  }
}

void PastaProgramaTemp::roda(const QString& arquivo, const QString& sql) const {
  bd::Conexao c(dados() + "/" + arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Script(t).executa(sql);
  t.commit();
}

QString PastaProgramaTemp::le(const QString& arquivo, const QString& sql) const {
  bd::Conexao c(dados() + "/" + arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Consulta q(t, sql);
  q.abre();
  return q.eof() ? QStringLiteral("<nenhuma>") : q.campo(1).texto().trimmed();
}
