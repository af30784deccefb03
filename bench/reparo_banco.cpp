// The repair of a large declaration's database (100,000 generated lines, a fixed seed): the
// program's repair (a kept copy of the original, the tools' output read while the window could
// take Parar) against the same four engine tools run bare one after the other and the restored
// file renamed. Prints figures only.
//
// TOLV_LINHAS_BANCADA sets another number of lines.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "LinhasGeradas.h"
#include "copia/ReparoBanco.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/ExecucaoServico.h"
#include "plataforma/bd/Servicos.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"

using Firebird::FbException;
using bancada::kBanco;
using bancada::Segundos;

namespace {

constexpr int kLinhasPadrao = 100000;
constexpr unsigned kSemente = 20140228;

// One tool run to its end with nothing in between, its output thrown away.
bool Roda(const QString& ferramenta, const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("ISC_USER"), QStringLiteral("sysdba"));
  ambiente.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("quintapel"));
  p.setProcessEnvironment(ambiente);
  // Both outputs go to the null device, so the run has no pipe that could fill and stall it.
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(bd::ExecucaoServico::localiza(ferramenta), argumentos);
  // Waits with no time limit; a crash or any nonzero exit code counts as failure.
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool RodaNuas(const QString& banco) {
  const QString gbk = QString(banco).replace(QStringLiteral(".FDB"), QStringLiteral(".GBK"));
  const QString fbk = QString(banco).replace(QStringLiteral(".FDB"), QStringLiteral(".FBK"));
  // The && chain stops at the first failing step: mend, full validate, backup to .GBK, restore
  // with replace to .FBK, then the original is deleted and the restored file takes its name.
  const bool ok = Roda(QStringLiteral("gfix"), {QStringLiteral("-mend"), QStringLiteral("-ignore"), banco}) &&
                  Roda(QStringLiteral("gfix"), {QStringLiteral("-validate"), QStringLiteral("-full"), QStringLiteral("-ignore"), banco}) &&
                  Roda(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-v"), banco, gbk}) &&
                  Roda(QStringLiteral("gbak"), {QStringLiteral("-rep"), QStringLiteral("-bu"), QStringLiteral("500"),
                                                QStringLiteral("-v"), gbk, fbk}) &&
                  QFile::remove(banco) && QFile::rename(fbk, banco);
  // The backup is deleted whatever the outcome, while a .FBK left by a failed rename stays in
  // place.
  QFile::remove(gbk);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  const int linhas = bancada::LinhasBancada(kLinhasPadrao);
  // The temporary folder and every database in it are deleted when main returns.
  QTemporaryDir pasta;
  const QString dados = pasta.path() + QStringLiteral("/DADOS");
  QDir().mkpath(dados);
  const QString banco = dados + u'/' + kBanco;
  if (!QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/TOLV2014PD.FDB"), banco)) {
    std::fprintf(stderr, "não foi possível copiar o banco\n");
    return 1;
  }
  // QFile::copy carries over the source file's permissions, so the owner is given write access
  // before the engine opens the copy.
  QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
  // An empty path means the tool was not found; gfix is assumed present if gbak is.
  if (bd::ExecucaoServico::localiza(QStringLiteral("gbak")).isEmpty()) {
    std::fprintf(stderr, "gbak e gfix não estão instalados (firebird3.0-utils)\n");
    return 1;
  }
  try {
    QElapsedTimer relogio;
    // Forced writes stay off while the lines are generated.
    bd::Servicos::defineEscritaForcada(banco, false);
    relogio.start();
    linhas_geradas::GeraLinhasSorteadas(banco, linhas, kSemente);
    std::printf("declaração gerada: %d linhas em %.1f s, banco de %.1f MB\n", linhas, Segundos(relogio),
                QFileInfo(banco).size() / 1e6);

    // The large starting value means the first round's time always replaces it in std::min.
    double tNosso = 1e9, tNu = 1e9;
    int linhasLog = 0, pausas = 0;
    for (int rodada = 0; rodada < 2; ++rodada) {
      ReparoBanco reparo(dados, kBanco);
      // Reset on every round, so the printed counts come from the second round.
      linhasLog = pausas = 0;
      relogio.start();
      // Each of the two rounds first repairs with ReparoBanco and then runs the bare tools on the
      // same file, so the second round repairs the database that the first round's bare restore
      // produced; only the faster time of each path is kept.
      const ReparoBanco::Fim fim = reparo.Executa([&](const QString&) { ++linhasLog; },
                                                  [&] {
                                                    // Each time the window is consulted, it is counted
                                                    // and answers false, so the repair is never stopped.
                                                    ++pausas;
                                                    return false;
                                                  });
      tNosso = std::min(tNosso, Segundos(relogio));
      // Any outcome other than Concluido aborts before the bare tools run on a possibly damaged
      // file.
      if (fim != ReparoBanco::Fim::Concluido) {
        std::fprintf(stderr, "reparo falhou: %s\n", qPrintable(reparo.Mensagem()));
        return 1;
      }
      relogio.start();
      if (!RodaNuas(banco)) {
        std::fprintf(stderr, "as ferramentas nuas falharam\n");
        return 1;
      }
      tNu = std::min(tNu, Segundos(relogio));
    }
    std::printf("reparo do programa: %.2f s (%d linhas de registro, %d olhadas pela janela)\n", tNosso, linhasLog, pausas);
    std::printf("ferramentas nuas:   %.2f s\n", tNu);
    // A value above 1 means the program's repair took longer than the bare tools.
    std::printf("razão programa / ferramentas nuas: %.2f (a cópia guardada do original é a diferença esperada)\n",
                tNosso / tNu);
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    return 1;
  } catch (const FbException& e) {
    char texto[1024];
    // The engine's status vector is turned into readable text, cut off at 1024 bytes.
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "falha: %s\n", texto);
    return 1;
  }
  return 0;
}
