// Revenue-code lookups as a walk over a large declaration's lines makes them: codes that change
// from line to line, so the last-row cache rarely helps. Prints the rate and the statements run.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  QDir().mkpath(pasta.path() + QStringLiteral("/DADOS"));
  // The build's database is copied into a fresh temporary folder, and the program folder is
  // pointed there afterwards, so the lookups run against a copy; if the copy fails, the run ends
  // with status 1.
  if (!QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/Tolv.FDB"),
                   pasta.path() + QStringLiteral("/DADOS/Tolv.FDB"))) {
    std::fprintf(stderr, "Tolv.FDB not copied\n");
    return 1;
  }
  Pastas::definePrograma(pasta.path());

  constexpr int kLinhas = 500000;
  // The codes are cycled by i % 8, so consecutive lookups nearly always ask for a different code
  // than the row before; "0561" comes twice per cycle. The found count printed depends on which of
  // these the table holds for the year.
  const char* const kCodigos[] = {"0561", "0588", "3208", "1708", "5936", "3280", "0561", "9998"};
  double segundos = 0;
  int leituras = 0;
  {
    TTolv tolv;
    tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    tolv.SetCodigoNatureza(0);
    TColecaoCodigoRetencao& codigos = tolv.GetColecaoCodigoRetencao();
    TCodigoRetencao codigo;
    codigo.SetAno(QStringLiteral("2013"));
    int achados = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < kLinhas; ++i) {
      // Anexo and year are set again on every pass, as a caller filling a row anew would, so their
      // cost is timed with the lookup.
      codigo.SetAnexo(QStringLiteral("0"));
      codigo.SetAno(QStringLiteral("2013"));
      codigo.SetCodigo(QString::fromLatin1(kCodigos[i % 8]));
      achados += codigos.BuscaCodigo(codigo) ? 1 : 0;
    }
    segundos = relogio.nsecsElapsed() / 1e9;
    // The collection's statement count is read after the timing stops; set against kLinhas, it
    // shows how many lookups went to the database instead of the cache.
    leituras = codigos.GetLeituras();
    std::printf("%d lookups (%d found) in %.3f s: %.0f per second, %d statements run\n", kLinhas, achados, segundos,
                kLinhas / segundos, leituras);
  }
  TColecao::FechaConexoes();
  Pastas::definePrograma({});
  return 0;
}
