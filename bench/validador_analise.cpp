// The analysis of a declaration text file of the current layout with 500,000 beneficiary lines
// (a beneficiary and three monthly series each, about 2 million file lines): every line tested as
// a line, as a record with its fields and against the declaration's rules, against the bare read
// and split of the same file in the same run; with the peak memory after a file of half the size
// and after the whole one (it should not grow with the file). Prints figures only.
// TOLV_LINHAS_BANCADA sets another number of beneficiaries (a quick look).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Bancada.h"
#include "LeituraNua.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/InicioProcesso.h"
#include "validador/TAnalisadorArquivo.h"
#include "suporte/CaminhosConstrucao.h"

using namespace leitura_nua;

namespace {

// The peak resident memory of the process so far, in MB.
double PicoMemoria() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : status.readAll().split('\n'))
    if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return -1;
}

void GeraArquivo(const QString& caminho, int beneficiarios) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly)) return;
  QByteArray bloco =
      "TOLV|2014|2013|N||F8UCL6S|\r\n"
      "RESPO|11144477735|JOSE DA SILVA|61|33334444||||\r\n"
      "DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||\r\n"
      "IDREC|0561|\r\n";
  for (int i = 0; i < beneficiarios; ++i) {
    const QString base = QString::number(100000000 + 7 * i);
    // Consonant and vowel in turn: no letter repeats, as a name allows.
    QByteArray nome = "BENEFICIARIO ";
    for (int n = i + 1, p = 0; n > 0; n /= 10, ++p) {
      nome += "BCDFGHJKLM"[n % 10];
      nome += "AEIOU"[p % 5];
    }
    bloco += "BPFDEC|" + (base + TCpf::CalculaDVCpf(base)).toLatin1() + '|' + nome + " SILVA||\r\n";
    for (const char* serie : {"RTRT", "RTPO", "RTIRF"}) {
      bloco += serie;
      bloco += '|';
      for (int mes = 0; mes < 13; ++mes) {
        bloco += QByteArray::number(100000 + (i * 13 + mes) % 900000);
        bloco += '|';
      }
      bloco += "\r\n";
    }
    if (bloco.size() > (1 << 20)) {
      arquivo.write(bloco);
      bloco.clear();
    }
  }
  bloco += "FIMTOLV|\r\n";
  arquivo.write(bloco);
}


}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  // The revenue codes come from a copy of the index database the build made.
  QDir().mkpath(pasta.path() + QStringLiteral("/DADOS/TEMP"));
  QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/Tolv.FDB"), pasta.path() + QStringLiteral("/DADOS/Tolv.FDB"));
  QFile::setPermissions(pasta.path() + QStringLiteral("/DADOS/Tolv.FDB"), QFile::ReadOwner | QFile::WriteOwner);
  Pastas::definePrograma(pasta.path());

  const QString metade = pasta.path() + QStringLiteral("/metade.txt");
  const QString inteiro = pasta.path() + QStringLiteral("/inteiro.txt");
  const int beneficiarios = bancada::LinhasBancada(500000);
  GeraArquivo(metade, beneficiarios / 2);
  GeraArquivo(inteiro, beneficiarios);
  const QString log = qEnvironmentVariableIsSet("TOLV_LOG_BANCADA") ? qEnvironmentVariable("TOLV_LOG_BANCADA") : pasta.path() + QStringLiteral("/DADOS/TEMP/dec.log");
  const double picoInicial = PicoMemoria();

  const auto rMetade = TAnalisadorArquivo::AnalisaArquivo(metade, log);
  const double picoMetade = PicoMemoria();

  // Five rounds of a bare pass, the analysis and a bare pass again: each round's ratio takes the
  // better bare pass beside its analysis, under the same load of the machine, and the middle round
  // is told with the lowest and the highest.
  constexpr int kRodadas = 5;
  int64_t linhasNuas = 0;
  double nu = 1e300, analise = 1e300;
  std::vector<double> razoes;
  TAnalisadorArquivo::Resultado r;
  double nuAntes = PassagemNua(inteiro).segundos;
  for (int rodada = 0; rodada < kRodadas; ++rodada) {
    const double inicio = SegundosCpu();
    r = TAnalisadorArquivo::AnalisaArquivo(inteiro, log);
    const double analiseRodada = SegundosCpu() - inicio;
    const Passagem depois = PassagemNua(inteiro);
    const double nuDepois = depois.segundos;
    linhasNuas = depois.linhas;
    const double nuRodada = std::min(nuAntes, nuDepois);
    nuAntes = nuDepois;
    nu = std::min(nu, nuRodada);
    analise = std::min(analise, analiseRodada);
    razoes.push_back(nuRodada / analiseRodada);
  }
  std::sort(razoes.begin(), razoes.end());
  const double picoInteiro = PicoMemoria();
  TColecao::FechaConexoes();

  std::printf("file: %lld lines, %.1f MB, %d beneficiaries\n", static_cast<long long>(linhasNuas),
              QFile(inteiro).size() / 1e6, beneficiarios);
  std::printf("bare read and split (best, processor time): %.2f s  %.0f lines/s\n", nu, linhasNuas / nu);
  std::printf("analysis (best, processor time):           %.2f s  %.0f lines/s  (%s, %d errors, %d warnings)\n", analise,
              linhasNuas / analise, r.concluido ? "finished" : "NOT finished", r.erros, r.avisos);
  std::printf("ratio of analysis rate to bare rate: %.2f middle of %d rounds (%.2f to %.2f; goal at least 0.25)\n",
              razoes[kRodadas / 2], kRodadas, razoes.front(), razoes.back());
  std::printf("peak memory: %.1f MB before, %.1f MB after half the file (%s), %.1f MB after the whole file\n",
              picoInicial, picoMetade, rMetade.concluido ? "finished" : "NOT finished", picoInteiro);
  return 0;
}
