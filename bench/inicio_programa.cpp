// The program's start to its first window, beside a bare Qt window (bench/inicio/JanelaNua.cpp)
// started the same way in the same run. Prints figures only: the bare window's time over the
// program's ("razao janela nua/inicio", 1 when the program starts as fast as a bare window).
//
// Each start is a process of its own, from a program folder made afresh for it (the program, the
// library it loads from beside it, DADOS with the shipped databases) and a runtime folder of its
// own. Both carry the same probe (bench/inicio/SondaJanela.cpp), which marks the first window once
// drawn and ends the process there: the time runs from just before the process is made to that
// mark. The starts are drawn offscreen, and then, when there is a display (DISPLAY), on it as well,
// through the platform QT_QPA_PLATFORM names (xcb when it names none or offscreen). Run it on quiet
// processors (taskset -c 6,7 ...): it prints the load it ran under.
//
//   inicio_programa            (TOLV_RODADAS_BANCADA rounds, 9 if unset)

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Bancada.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "suporte/CaminhosConstrucao.h"

extern char** environ;

namespace {

constexpr int kLimiteSegundos = 60;

qint64 AgoraNs() {
  timespec agora{};
  clock_gettime(CLOCK_MONOTONIC, &agora);
  return qint64(agora.tv_sec) * 1000000000 + agora.tv_nsec;
}

// The load average and the processors this process may run on, for the line that says under what
// the figures were taken.
QString Condicoes() {
  QFile carga(QStringLiteral("/proc/loadavg"));
  const QString media = carga.open(QIODevice::ReadOnly) ? QString::fromLatin1(carga.readAll()).section(u' ', 0, 2)
                                                        : QStringLiteral("?");
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  QStringList cpus;
  if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0)
    for (int i = 0; i < CPU_SETSIZE; ++i)
      if (CPU_ISSET(i, &conjunto)) cpus << QString::number(i);
  return QStringLiteral("carga média %1; processadores %2 de %3")
      .arg(media, cpus.join(u','), QString::number(sysconf(_SC_NPROCESSORS_ONLN)));
}

// The first window a start showed: its time from the start and which window it was.
struct Inicio {
  double segundos = NAN;
  QString janela;
};

// One start of `programa`, copied with `aoLado` (files to lie beside it) into a program folder
// of its own, with the shipped databases in DADOS, drawn by the Qt platform `plataforma`.
Inicio Inicia(const QString& programa, const QStringList& aoLado, bool comBancos, const QByteArray& plataforma) {
  QTemporaryDir pasta;
  const QString destino = pasta.path() + u'/' + QFileInfo(programa).fileName();
  bool copiado = QFile::copy(programa, destino);
  for (const QString& arquivo : aoLado)
    copiado = copiado && QFile::copy(arquivo, pasta.path() + u'/' + QFileInfo(arquivo).fileName());
  if (comBancos) {
    QDir().mkpath(pasta.path() + QStringLiteral("/DADOS/TEMP"));
    for (const char* nome : {"Tolv.FDB", "TOLV2014PD.FDB"}) {
      const QString banco = pasta.path() + QStringLiteral("/DADOS/") + QString::fromLatin1(nome);
      copiado = copiado && QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/") + QString::fromLatin1(nome), banco);
      QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    }
  }
  QDir().mkpath(pasta.path() + QStringLiteral("/execucao"));
  QFile::setPermissions(pasta.path() + QStringLiteral("/execucao"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!copiado) {
    std::fprintf(stderr, "não foi possível montar a pasta de %s\n", qPrintable(programa));
    return {};
  }

  // The environment of the program's tests: the system's, the platform, a date format the program
  // accepts and the probe first.
  const QString marca = pasta.path() + QStringLiteral("/marca");
  std::vector<QByteArray> ambiente;
  const auto trocada = [](const QByteArray& variavel) {
    for (const char* nome : {"LC_ALL=", "LC_TIME=", "XDG_RUNTIME_DIR=", "LD_PRELOAD=", "TOLV_SONDA_JANELA=",
                             "QT_QPA_PLATFORM="})
      if (variavel.startsWith(nome)) return true;
    return false;
  };
  for (char** v = environ; *v; ++v)
    if (!trocada(*v)) ambiente.emplace_back(*v);
  ambiente.push_back("QT_QPA_PLATFORM=" + plataforma);
  ambiente.push_back("LC_TIME=pt_BR.UTF-8");
  ambiente.push_back("XDG_RUNTIME_DIR=" + QFile::encodeName(pasta.path() + QStringLiteral("/execucao")));
  ambiente.push_back("TOLV_SONDA_JANELA=" + QFile::encodeName(marca));
  QByteArray preload = "LD_PRELOAD=" + QFile::encodeName(CaminhoConstrucao(TOLV_SONDA_JANELA_BIBLIOTECA));
  if (!qEnvironmentVariableIsEmpty("LD_PRELOAD")) preload += ':' + qgetenv("LD_PRELOAD");
  ambiente.push_back(preload);
  std::vector<char*> envp;
  for (QByteArray& v : ambiente) envp.push_back(v.data());
  envp.push_back(nullptr);

  QByteArray caminho = QFile::encodeName(destino);
  char* argv[] = {caminho.data(), nullptr};
  const QByteArray saida = QFile::encodeName(pasta.path() + QStringLiteral("/saida.txt"));
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acoes, 1, saida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&acoes, 1, 2);
  posix_spawn_file_actions_addchdir_np(&acoes, QFile::encodeName(pasta.path()).constData());

  const qint64 inicio = AgoraNs();
  pid_t pid = 0;
  const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&acoes);
  if (erro != 0) {
    std::fprintf(stderr, "não foi possível iniciar %s (erro %d)\n", argv[0], erro);
    return {};
  }
  int status = 0;
  bool terminou = false;
  while (!(terminou = waitpid(pid, &status, WNOHANG) == pid) && AgoraNs() - inicio < kLimiteSegundos * 1000000000LL)
    QThread::msleep(5);
  if (!terminou) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }

  QFile arquivoMarca(marca);
  const QList<QByteArray> partes = arquivoMarca.open(QIODevice::ReadOnly) ? arquivoMarca.readAll().trimmed().split('\t')
                                                                           : QList<QByteArray>();
  if (partes.size() < 2) {
    QFile texto(QFile::decodeName(saida));
    texto.open(QIODevice::ReadOnly);
    std::fprintf(stderr, "%s %s sem mostrar uma janela; sua saída:\n%s\n", argv[0],
                 terminou ? "terminou" : "passou do limite", texto.readAll().right(4000).constData());
    return {};
  }
  Inicio r;
  r.segundos = (partes[0].toLongLong() - inicio) / 1e9;
  r.janela = QString::fromUtf8(partes.value(1)) + QStringLiteral(" \"") + QString::fromUtf8(partes.value(2)) + u'"';
  return r;
}

// The platform that draws on the display there is; empty when there is none.
QByteArray PlataformaDaTela() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return {};
  const QByteArray pedida = qgetenv("QT_QPA_PLATFORM");
  return pedida.isEmpty() || pedida.startsWith("offscreen") ? QByteArrayLiteral("xcb") : pedida;
}

}  // namespace

int main() {
  ConfirmacaoDupla::InstalaDecisao();
  const QString programa = CaminhoConstrucao(TOLV_PROGRAMA);
  const QStringList bibliotecas{CaminhoConstrucao(TOLV_BUSCA_ICU_BIBLIOTECA)};
  const QString nua = CaminhoConstrucao(TOLV_JANELA_NUA);
  std::printf("início do programa até a primeira janela, ao lado de uma janela Qt nua; %s\n", qPrintable(Condicoes()));
  std::fflush(stdout);

  // Offscreen, then on the display when there is one.
  std::vector<std::pair<QByteArray, const char*>> plataformas{{"offscreen", "fora da tela"}};
  if (const QByteArray tela = PlataformaDaTela(); !tela.isEmpty())
    plataformas.emplace_back(tela, "na tela");
  else
    std::printf("sem tela (DISPLAY vazio): só fora da tela\n");
  for (const auto& [plataforma, onde] : plataformas) {
    // The windows each path showed first, over its rounds: one each, or a round measured another.
    bool falhou = false;
    QStringList janelasPrograma, janelasNua;
    const auto mede = [&](const QString& qual, bool doPrograma, QStringList& janelas) {
      if (falhou) return 0.0;
      const Inicio i = doPrograma ? Inicia(qual, bibliotecas, true, plataforma) : Inicia(qual, {}, false, plataforma);
      falhou = std::isnan(i.segundos);
      if (!janelas.contains(i.janela)) janelas << i.janela;
      return falhou ? 0.0 : i.segundos;
    };
    const bancada::Rodadas rodadas = bancada::Alterna(
        bancada::QuantasRodadas(9), [&] { return mede(programa, true, janelasPrograma); },
        [&] { return mede(nua, false, janelasNua); });
    if (falhou) return 1;
    std::printf("%s (%s): primeira janela: programa %s; nua %s\n", onde, plataforma.constData(),
                qPrintable(janelasPrograma.join(QStringLiteral(" ou "))), qPrintable(janelasNua.join(QStringLiteral(" ou "))));
    for (const bancada::Rodada& r : rodadas.lista)
      std::printf("%s, rodada %d: programa %.3f s, janela nua %.3f s\n", onde, r.numero, r.programa, r.direta);
    rodadas.Imprime(QStringLiteral("janela nua/inicio %1").arg(QString::fromLatin1(onde)).toUtf8().constData());
  }
  std::printf("ao terminar: %s\n", qPrintable(Condicoes()));
  return 0;
}
