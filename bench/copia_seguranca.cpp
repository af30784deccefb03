// The backup of a base with a large declaration (500,000 generated lines, a fixed seed): the
// program's archive writer against "zip -1" of the same files, then the extraction against
// "unzip". Prints figures only.
//
// TOLV_LINHAS_BANCADA sets another number of lines; TOLV_BANCO_BANCADA keeps the declaration
// generated between runs (one kept earlier is used as it is, whatever its number of lines).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "LinhasGeradas.h"
#include "copia/CopiaSeguranca.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/compressao/Compressor.h"
#include "plataforma/compressao/Descompressor.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"

using Firebird::FbException;
using bancada::kBanco;
using bancada::MemoriaKb;
using bancada::Segundos;
using bancada::ZeraPico;

namespace {

// Used when TOLV_LINHAS_BANCADA gives no other number; the fixed seed makes each generation draw
// the same lines.
constexpr int kLinhasPadrao = 500000;
constexpr unsigned kSemente = 20140228;

// Waits with no time limit. The result is true only for a process that finished normally with exit
// code 0, so a tool that is absent or fails counts as a failure.
bool Roda(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  const int linhas = bancada::LinhasBancada(kLinhasPadrao);
  QTemporaryDir pasta;
  const QString dados = pasta.path() + QStringLiteral("/DADOS");
  const QString saida = pasta.path() + QStringLiteral("/saida");
  QDir().mkpath(dados + QStringLiteral("/TEMP"));
  QDir().mkpath(saida);
  // Both databases are copied and made owner read/write, so the engine can write to the copies
  // whatever permissions the build's files carry; the result of these copies is not checked.
  for (const char* nome : {"Tolv.FDB", "TOLV2014PD.FDB"}) {
    QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/") + QString::fromLatin1(nome), dados + u'/' + QString::fromLatin1(nome));
    QFile::setPermissions(dados + u'/' + QString::fromLatin1(nome), QFile::ReadOwner | QFile::WriteOwner);
  }
  // TOLV_BANCO_BANCADA names a database of a large declaration generated before, kept between runs.
  const QString guardado = qEnvironmentVariable("TOLV_BANCO_BANCADA");
  // Reuse needs a named file that exists; a name with no file behind it means generating the lines
  // and then saving the database under that name for later runs.
  const bool reusa = !guardado.isEmpty() && QFile::exists(guardado);
  const QString banco = dados + u'/' + kBanco;
  if (!QFile::copy(reusa ? guardado : CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/TOLV2014PD.FDB"), banco)) {
    std::fprintf(stderr, "não foi possível copiar o banco\n");
    return 1;
  }
  QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
  Pastas::definePrograma(pasta.path());
  try {
    QElapsedTimer relogio;
    // Forced writes are turned off only for a fresh generation, which is then timed alone.
    if (!reusa) {
      bd::Servicos::defineEscritaForcada(banco, false);
      relogio.start();
      linhas_geradas::GeraLinhasSorteadas(banco, linhas, kSemente);
      std::printf("declaração gerada: %d linhas em %.1f s\n", linhas, Segundos(relogio));
      if (!guardado.isEmpty()) QFile::copy(banco, guardado);
    }
    {
      // The row added to the index in Tolv.FDB registers a declaration, so that the base's list
      // has it to include.
      ApiDireta indice(dados + QStringLiteral("/Tolv.FDB"));
      indice.att->execute(&indice.st, indice.tra, 0,
                          "INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, ARQUIVO) VALUES "
                          "(1, '2', '114447770001', '2013', 'Empresa de Teste Ltda', 'TOLV2014114447770001612013.FDB')",
                          3, nullptr, nullptr, nullptr, nullptr);
    }

    const CopiaSeguranca::Lista lista = CopiaSeguranca::ListaBase();
    if (!lista.valida()) {
      std::fprintf(stderr, "lista: %s\n", qPrintable(lista.falha));
      return 1;
    }
    // The total size of the listed files is the figure both tools' MB/s are computed from.
    int64_t bytes = 0;
    for (const QString& a : lista.arquivos) bytes += QFileInfo(a).size();
    // Both read the files from the system's cache: one reading before either is timed.
    for (const QString& a : lista.arquivos) {
      QFile f(a);
      f.open(QIODevice::ReadOnly);
      while (!f.read(1 << 20).isEmpty()) {
      }
    }

    const QString nosso = saida + QStringLiteral("/CopSeg.cmp");
    const QString deles = saida + QStringLiteral("/zip1.zip");
    double tNosso = 1e9, tZip = 1e9;
    int avisos = 0;
    // Two rounds each, keeping the lower time per tool, so a one-off stall does not decide the
    // ratio; the progress count printed is the last round's.
    for (int rodada = 0; rodada < 2; ++rodada) {
      compressao::Compressor c;
      avisos = 0;
      relogio.start();
      const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(lista, nosso, c, [&](int) { ++avisos; });
      tNosso = std::min(tNosso, Segundos(relogio));
      if (r.codigo != compressao::Concluido) {
        std::fprintf(stderr, "cópia falhou: %s\n", qPrintable(r.mensagem));
        return 1;
      }
      // zip adds to an archive that already exists, so the previous round's archive is removed
      // first.
      QFile::remove(deles);
      relogio.start();
      // -1 is zip's fastest level, -j stores names without folders and -q silences it; the listed
      // files follow the options.
      if (!Roda(QStringLiteral("zip"), QStringList{QStringLiteral("-1"), QStringLiteral("-j"), QStringLiteral("-q"), deles} + lista.arquivos)) {
        std::fprintf(stderr, "zip -1 falhou (instale zip)\n");
        return 1;
      }
      tZip = std::min(tZip, Segundos(relogio));
    }
    const double mb = bytes / 1e6;
    std::printf("base: %d arquivos, %.1f MB\n", int(lista.arquivos.size()), mb);
    std::printf("cópia do programa: %.2f s, %.1f MB/s, arquivo de %.1f MB (%d avisos de progresso)\n", tNosso, mb / tNosso,
                QFileInfo(nosso).size() / 1e6, avisos);
    std::printf("zip -1:            %.2f s, %.1f MB/s, arquivo de %.1f MB\n", tZip, mb / tZip, QFileInfo(deles).size() / 1e6);
    // Zip time over program time: for example, 2.2 s for zip and 2.0 s for the program prints
    // 1.10, and anything above 1 means the program was faster.
    std::printf("razão de velocidade cópia / zip -1: %.2f (meta: ao menos 0,9); razão de tamanho: %.2f\n", tZip / tNosso,
                double(QFileInfo(nosso).size()) / double(QFileInfo(deles).size()));
    // unzip -tqq checks every entry of the program's archive, so "sim" means a standard unzip
    // reads it.
    std::printf("unzip -t aceita a cópia: %s\n", Roda(QStringLiteral("unzip"), {QStringLiteral("-tqq"), nosso}) ? "sim" : "NÃO");

    // The extraction streams: the memory it takes does not grow with the database.
    const QString temp = dados + QStringLiteral("/TEMP");
    compressao::Descompressor d;
    // The peak is the high-water mark after ZeraPico resets it, so it covers only the extraction;
    // the difference from the resident size before it is printed below.
    const long rssAntes = MemoriaKb("VmRSS");
    ZeraPico();
    relogio.start();
    const compressao::Resultado e = d.Descomprimir(nosso, temp);
    const double tExtrai = Segundos(relogio);
    const long pico = MemoriaKb("VmHWM");
    if (e != compressao::Concluido) {
      std::fprintf(stderr, "extração falhou: %s\n", qPrintable(d.Erro()));
      return 1;
    }
    // The folder is emptied and created again, so unzip writes the same files into an empty place;
    // -o overwrites without asking, and its result is not checked.
    QDir(temp).removeRecursively();
    QDir().mkpath(temp);
    relogio.start();
    Roda(QStringLiteral("unzip"), {QStringLiteral("-qo"), nosso, QStringLiteral("-d"), temp});
    const double tUnzip = Segundos(relogio);
    std::printf("extração do programa: %.2f s; unzip: %.2f s; razão unzip / programa: %.2f\n", tExtrai, tUnzip,
                tUnzip / tExtrai);
    std::printf("memória: %.1f MB antes, pico de %.1f MB durante a extração (%+.1f MB)\n", rssAntes / 1024.0,
                pico / 1024.0, (pico - rssAntes) / 1024.0);
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    return 1;
  } catch (const FbException& e) {
    // Engine errors are formatted by the util interface into a 1024-byte buffer, which the call
    // truncates to fit.
    char texto[1024];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "falha: %s\n", texto);
    return 1;
  }
  // The program folder is reset to empty before exit.
  Pastas::definePrograma({});
  return 0;
}
