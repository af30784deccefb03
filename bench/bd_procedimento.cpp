// Rate of stored-procedure calls through the database layer (inputs and outputs by name, as the
// data-access objects give them) against a bare loop on the engine's OO API, on one scratch copy of
// the template database, in rounds that alternate the two after one that warms both up. Prints
// figures only.

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"

using namespace Firebird;

namespace {

// Each timed round makes this many calls; the rate printed is kChamadas divided by the best
// round's seconds, so 50000 calls in 0.5 s prints 100000 calls/s.
constexpr int kChamadas = 50000;
constexpr int kRodadas = 9;
// Calls before the clock, on each attachment: the first ones read the procedure in.
constexpr int kAquecimento = 1000;

// SET TERM lets the body's semicolons stay inside the procedure when bd::Script runs it. RESULTADO
// adds ID, both text lengths and the day, and TOTAL subtracts, so each path's sum checks that it
// passed the same values.
const char* kProcedimento =
    "SET TERM ^ ;\n"
    "CREATE PROCEDURE BENCH_LINHA (ID INTEGER, NUMERO VARCHAR(14), NOME VARCHAR(60), "
    "RENDIMENTO NUMERIC(18,4), RETIDO NUMERIC(18,2), DATA_LAUDO DATE) "
    "RETURNS (RESULTADO INTEGER, TOTAL NUMERIC(18,4)) AS BEGIN\n"
    "  RESULTADO = ID + CHAR_LENGTH(NUMERO) + CHAR_LENGTH(NOME) + EXTRACT(DAY FROM DATA_LAUDO);\n"
    "  TOTAL = RENDIMENTO - RETIDO;\n"
    "END^\n"
    "SET TERM ; ^\n";

// Opens its own attachment and a read-committed, nowait transaction, prepares once, then sets
// every input and reads every output by name on each call. Each call adds its outputs to `soma`.
double camada(const QString& arquivo, int64_t& soma) {
  bd::Conexao conexao(arquivo);
  conexao.conecta();
  bd::Transacao t(conexao, {"read_committed", "rec_version", "nowait"});
  bd::Procedimento p(t, QStringLiteral("BENCH_LINHA"));
  const QString numero = QStringLiteral("12345678909");
  const QString nome = QStringLiteral("José da Conceição Beneficiário");
  const QDate data(2013, 7, 15);
  p.prepara();
  QElapsedTimer relogio;
  for (int i = -kAquecimento; i < kChamadas; ++i) {
    // The clock starts only when i reaches 0. The kAquecimento calls with negative IDs run untimed
    // but still add to `soma`, as on the bare path.
    if (i == 0) relogio.start();
    p.param(QStringLiteral("ID"), i);
    p.param(QStringLiteral("NUMERO"), numero);
    p.param(QStringLiteral("NOME"), nome);
    // Ten-thousandths: 1234500 is 123.45, the same value the bare path sends as 12345 at scale -2.
    p.param(QStringLiteral("RENDIMENTO"), bd::DezMilesimos{12345678 + i});
    p.param(QStringLiteral("RETIDO"), bd::DezMilesimos{1234500});
    p.param(QStringLiteral("DATA_LAUDO"), data);
    p.executa();
    // TOTAL is taken in ten-thousandths, the raw scale -4 integer the bare path copies out, so
    // both sums add identical integers.
    soma += p.saida(QStringLiteral("RESULTADO")).inteiro() + p.saida(QStringLiteral("TOTAL")).dezMilesimos();
  }
  // Read before the commit, so the commit is not part of the timed figure.
  const double segundos = relogio.nsecsElapsed() / 1e9;
  t.commit();
  return segundos;
}

// Prepares EXECUTE PROCEDURE in dialect 3 and takes the output offsets from the metadata once. It
// reuses one input message and one output buffer, which each execute overwrites.
double direto(const QString& arquivo, int64_t& soma) {
  ApiDireta api(arquivo);
  ThrowStatusWrapper& st = api.st;
  const char* sql = "EXECUTE PROCEDURE BENCH_LINHA(?, ?, ?, ?, ?, ?)";
  IStatement* stmt = api.att->prepare(&st, api.tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
  IMessageMetadata* entrada = stmt->getInputMetadata(&st);
  IMessageMetadata* saida = stmt->getOutputMetadata(&st);
  MensagemDireta in(api, entrada);
  // The buffer is sized from the output metadata. Outputs 0 and 1 are RESULTADO and TOTAL, in the
  // procedure's RETURNS order.
  std::vector<unsigned char> out(saida->getMessageLength(&st));
  const unsigned offResultado = saida->getOffset(&st, 0);
  const unsigned offTotal = saida->getOffset(&st, 1);
  const QByteArray numero = QByteArray("12345678909");
  const QByteArray nome = QStringLiteral("José da Conceição Beneficiário").toUtf8();
  const ISC_DATE data = api.util->encodeDate(2013, 7, 15);
  QElapsedTimer relogio;
  for (int i = -kAquecimento; i < kChamadas; ++i) {
    if (i == 0) relogio.start();
    in.valor(0, int32_t(i));
    in.texto(1, numero);
    in.texto(2, nome);
    in.valor(3, int64_t(12345678 + i));  // scale -4
    in.valor(4, int64_t(12345));         // scale -2
    in.valor(5, data);
    stmt->execute(&st, api.tra, entrada, in.dados(), saida, out.data());
    int32_t resultado;
    int64_t total;
    // Copied bytewise from the metadata offsets: RESULTADO as a 4-byte INTEGER and TOTAL as the
    // 8-byte scale -4 integer of NUMERIC(18,4).
    std::memcpy(&resultado, &out[offResultado], 4);
    std::memcpy(&total, &out[offTotal], 8);
    soma += resultado + total;
  }
  const double segundos = relogio.nsecsElapsed() / 1e9;
  // Both metadata objects and the statement are released before `api` goes out of scope.
  entrada->release();
  saida->release();
  stmt->free(&st);
  return segundos;
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("BENCH.FDB"));
  // The procedure is created in a scratch copy inside the temporary folder, which is removed with
  // the folder at exit.
  if (!QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/TOLV2014PD.FDB"), arquivo)) {
    std::fprintf(stderr, "não foi possível copiar o banco modelo\n");
    return 1;
  }
  // QFile::copy carries the source's permissions over, so owner read and write are set here for
  // the engine to write the copy.
  QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
  try {
    bd::Servicos::defineEscritaForcada(arquivo, false);
    {
      bd::Conexao conexao(arquivo);
      conexao.conecta();
      bd::Transacao t(conexao);
      bd::Script(t).executa(QString::fromUtf8(kProcedimento));
      t.commit();
    }
    // Each round on attachments of its own; the rates are the best rounds of each path.
    int64_t somaCamada = 0;
    int64_t somaDireta = 0;
    const bancada::Rodadas rodadas = bancada::Alterna(
        kRodadas,
        [&] {
          // Each sum is reset at the start of its round, so after the last round each holds one
          // round's total, compared below.
          somaCamada = 0;
          return camada(arquivo, somaCamada);
        },
        [&] {
          somaDireta = 0;
          return direto(arquivo, somaDireta);
        });
    double tCamada = 1e9;
    double tDireto = 1e9;
    // Takes the best time of each path over all rounds, each kept separately.
    for (const bancada::Rodada& r : rodadas.lista) {
      tCamada = std::min(tCamada, r.programa);
      tDireto = std::min(tDireto, r.direta);
    }
    const double taxaCamada = kChamadas / tCamada;
    const double taxaDireta = kChamadas / tDireto;
    std::printf("chamadas de procedimento: %d por rodada, %d rodadas\n", kChamadas, kRodadas);
    std::printf("camada bd:       %10.0f chamadas/s (%.3f s, a melhor rodada)\n", taxaCamada, tCamada);
    std::printf("API OO direta:   %10.0f chamadas/s (%.3f s, a melhor rodada)\n", taxaDireta, tDireto);
    rodadas.Imprime("camada/direta", "pelo menos 0.80");
    // Equal sums show both paths sent and read the same values in their last rounds.
    if (somaCamada != somaDireta) std::printf("atenção: resultados diferentes (%lld, %lld)\n",
                                              (long long)somaCamada, (long long)somaDireta);
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    return 1;
  } catch (const FbException& e) {
    char texto[1024];
    fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "falha: %s\n", texto);
    return 1;
  }
  return 0;
}
