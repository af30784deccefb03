// Long lines, beside bare paths measured in the same run. Prints figures only.
//
// First, the analysis of a file whose one line holds 50 million empty fields (a 50 MB line), beside
// the bare read and split of the same file: the peak memory each adds and the processor time.
//
// Then three files of 2 GB, sparse (they take no disk and are deleted after): a first line of 2 GB
// of zeros, a line of 2 GB in the middle of a declaration, and 2 GB after its trailer. Each is
// imported by the import command (importa_declaracao, into a program folder of its own) and read by
// the bare path: the bounded line reader up to the trailer, nothing tested. Both run as child
// processes and are measured alike: their peak resident memory (the import's goal: under 250 MB
// whatever the file), processor and wall time.
//
//   analise_linha_longa [--so-esparsos]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <vector>

#include "Bancada.h"
#include "LeituraNua.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"
#include "validador/LeitorLinhas.h"
#include "validador/TAnalisadorArquivo.h"
#include "validador/TCampoFactory.h"

extern char** environ;

using namespace leitura_nua;

namespace {

constexpr qsizetype kCampos = 50'000'000;

double MemoriaKb(const char* chave) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : status.readAll().split('\n'))
    if (linha.startsWith(chave)) return linha.mid(int(qstrlen(chave))).trimmed().split(' ').first().toDouble();
  return -1;
}

// The peak since the last call, above the memory in use at that call, in MB.
class Pico {
 public:
  Pico() { Reinicia(); }
  void Reinicia() {
    // Writing 5 resets the process's peak resident size to its current one.
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (limpa.open(QIODevice::WriteOnly)) limpa.write("5");
    m_base = MemoriaKb("VmRSS:");
  }
  double Acima() const { return (MemoriaKb("VmHWM:") - m_base) / 1024.0; }

 private:
  double m_base = 0;
};

constexpr qint64 kEsparso = qint64(2) << 30;
const char* const kNua = "--leitura-nua";

// The bare path of the sparse files, in a child of its own: every line read through the bounded
// reader the import uses, up to the trailer.
int LeituraNuaLimitada(const QString& arquivo) {
  LeitorLinhas leitor;
  leitor.DefineLimite(TCampoFactory::TamanhoMaximoLinha());
  if (!leitor.Abre(arquivo)) return 2;
  QString linha;
  int64_t bytes = 0;
  while (leitor.Le(linha, bytes) && linha != u"FIMTOLV|") {
  }
  return leitor.Erro() ? 1 : 0;
}

struct Filho {
  int status = -1;
  double cpu = 0;
  double parede = 0;
  double picoMb = 0;
};

// A child process, its output thrown away (its status tells): how it ended, its processor and
// wall time, and its peak resident memory.
Filho Roda(const QString& programa, const QStringList& argumentos) {
  std::vector<QByteArray> textos{QFile::encodeName(programa)};
  for (const QString& a : argumentos) textos.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& t : textos) argv.push_back(t.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
  Filho f;
  QElapsedTimer relogio;
  relogio.start();
  pid_t pid = 0;
  const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  if (erro != 0) return f;
  int status = 0;
  rusage uso{};
  if (wait4(pid, &status, 0, &uso) != pid) return f;
  f.parede = relogio.nsecsElapsed() / 1e9;
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  f.cpu = uso.ru_utime.tv_sec + uso.ru_utime.tv_usec / 1e6 + uso.ru_stime.tv_sec + uso.ru_stime.tv_usec / 1e6;
  f.picoMb = uso.ru_maxrss / 1024.0;
  return f;
}

enum class Onde { Nenhum, Primeira, Meio, AposTrailer };

// A declaration of two beneficiaries with 2 GB of zeros where `onde` says, written sparse.
bool EscreveEsparso(const QString& arquivo, Onde onde) {
  const QByteArray cabeca = "TOLV|2014|2013|N||F8UCL6S|\r\n"
                            "RESPO|11144477735|JOSE DA SILVA|61|33334444||||\r\n"
                            "DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||\r\n";
  const QByteArray corpo = "IDREC|0561|\r\n"
                           "BPFDEC|12345678909|MARIA SOUZA||\r\n"
                           "RTRT|100000|||||||||||||\r\n"
                           "BPFDEC|98765432100|JOAO SOUZA||\r\n"
                           "RTRT|200000|||||||||||||\r\n"
                           "FIMTOLV|\r\n";
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  switch (onde) {
    case Onde::Nenhum:
      return f.write(cabeca + corpo) == cabeca.size() + corpo.size();
    case Onde::Primeira:
      return f.resize(kEsparso);
    case Onde::Meio:
      // The holes read as zeros: one line of 2 GB between the declarant and the beneficiaries.
      return f.write(cabeca) == cabeca.size() && f.seek(f.pos() + kEsparso) &&
             f.write("\r\n" + corpo) == corpo.size() + 2;
    case Onde::AposTrailer:
      return f.write(cabeca + corpo) == cabeca.size() + corpo.size() && f.resize(f.size() + kEsparso);
  }
  return false;
}

void Esparsos(const QString& programa) {
  const QString comando = CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO);
  std::printf("\nfiles of 2 GB, sparse; the longest line kept: %lld bytes; each in a child process\n",
              static_cast<long long>(TCampoFactory::TamanhoMaximoLinha()));
  const struct {
    Onde onde;
    const char* nome;
  } casos[] = {{Onde::Nenhum, "the same declaration without the 2 GB, for reference"},
               {Onde::Primeira, "first line of 2 GB (zeros)"},
               {Onde::Meio, "line of 2 GB in the middle"},
               {Onde::AposTrailer, "2 GB after the trailer"}};
  for (const auto& c : casos) {
    // A program folder of its own: each import creates the declaration anew.
    bancada::PastaBancada pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/esparso.dec");
    if (!EscreveEsparso(arquivo, c.onde)) {
      std::printf("%s: the file could not be written\n", c.nome);
      continue;
    }
    struct stat info {};
    stat(QFile::encodeName(arquivo).constData(), &info);
    const Filho nua = Roda(programa, {QString::fromLatin1(kNua), arquivo});
    const Filho importa = Roda(comando, {arquivo, pasta.path()});
    QFile::remove(arquivo);
    std::printf("%s (%.0f MB on disk):\n", c.nome, info.st_blocks * 512 / 1e6);
    std::printf("  bare bounded read: %6.2f s processor, %6.2f s wall, peak %6.1f MB (status %d)\n", nua.cpu,
                nua.parede, nua.picoMb, nua.status);
    std::printf("  import command:    %6.2f s processor, %6.2f s wall, peak %6.1f MB (status %d)%s\n", importa.cpu,
                importa.parede, importa.picoMb, importa.status,
                importa.picoMb < 250 ? "" : "  OVER THE 250 MB GOAL");
    std::printf("  import / bare: processor time %.2f, peak memory %.2f\n", importa.cpu / qMax(nua.cpu, 1e-3),
                importa.picoMb / qMax(nua.picoMb, 1e-3));
  }
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  if (argc == 3 && qstrcmp(argv[1], kNua) == 0) return LeituraNuaLimitada(QString::fromLocal8Bit(argv[2]));
  QCoreApplication app(argc, argv);
  if (app.arguments().contains(QStringLiteral("--so-esparsos"))) {
    Esparsos(app.applicationFilePath());
    return 0;
  }
  // The revenue codes come from a copy of the index database the build made.
  bancada::PastaBancada pasta;

  const QString arquivo = pasta.path() + QStringLiteral("/linha_longa.txt");
  {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write("TOLV|2014|2013|N||F8UCL6S|\r\n"
            "RESPO|11144477735|JOSE DA SILVA|61|33334444||||\r\n"
            "DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||\r\n"
            "IDREC");
    const QByteArray barras(1 << 20, '|');
    for (qsizetype n = 0; n < kCampos; n += barras.size()) f.write(barras.left(qMin(barras.size(), kCampos - n)));
    f.write("\r\nFIMTOLV|\r\n");
  }
  const QString log = pasta.arquivo(QStringLiteral("TEMP/dec.log"));

  Pico pico;
  const double nuSegundos = PassagemNua(arquivo).segundos;
  const double nuPico = pico.Acima();

  pico.Reinicia();
  const double inicio = SegundosCpu();
  const auto r = TAnalisadorArquivo::AnalisaArquivo(arquivo, log);
  const double analiseSegundos = SegundosCpu() - inicio;
  const double analisePico = pico.Acima();
  TColecao::FechaConexoes();

  std::printf("file: %.1f MB, one line of %lld empty fields\n", QFile(arquivo).size() / 1e6,
              static_cast<long long>(kCampos));
  std::printf("bare read and split: %.2f s processor, peak %.0f MB above the start\n", nuSegundos, nuPico);
  std::printf("analysis:            %.2f s processor, peak %.0f MB above the start  (%s, %d errors)\n",
              analiseSegundos, analisePico, r.concluido ? "finished" : "NOT finished", r.erros);
  std::printf("analysis / bare: time %.2f, peak memory %.2f\n", analiseSegundos / nuSegundos, analisePico / nuPico);
  Esparsos(app.applicationFilePath());
  return 0;
}
