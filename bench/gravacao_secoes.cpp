// The blocks of the declaration file after the declarant's lines, on a declaration of 100,000
// fund lines in 20 funds, 100,000 accumulated-income items, 50,000 health-plan holders with
// 50,000 dependants, 50,000 beneficiaries abroad with two payments each and 20,000 complementary
// texts (a fixed seed). Each block is timed on its own, beside the bare fetch of the same rows
// through the engine's OO API; then the whole file. Prints figures only.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "ApiDireta.h"
#include "GeradorSecoes.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/ContextoGravacao.h"
#include "entrega/EstadoGravacao.h"
#include "entrega/IDestinoBytes.h"
#include "entrega/SaidaDeclaracao.h"
#include "entrega/TArquivoTolv.h"
#include "entrega/TBlocoFundosClubes.h"
#include "entrega/TBlocoInfoComp.h"
#include "entrega/TBlocoPlanoSaude.h"
#include "entrega/TBlocoRemessas.h"
#include "entrega/TBlocoRra.h"
#include "entrega/TCompositorRegistros.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"

using Firebird::FbException;
using Firebird::IMessageMetadata;
using Firebird::IResultSet;
using Firebird::IStatement;
using Firebird::ThrowStatusWrapper;

using namespace secoes_bancada;

namespace {

// Turns the timer's nanoseconds into seconds: 2,500,000,000 ns gives 2.5 s.
double Segundos(const QElapsedTimer& relogio) { return relogio.nsecsElapsed() / 1e9; }

// The fund lines fetched fund by fund, as the block reads them.
QList<QByteArray> ConsultasFundos() {
  // With kFundos funds the list holds kFundos + 1 statements: one line query per fund, then the
  // fund query itself last.
  QList<QByteArray> r;
  // The placeholder :FONTE takes 2 + f, so with 20 funds the sources asked for run from 2 to 21.
  for (int f = 0; f < kFundos; ++f)
    r << TBlocoFundosClubes::ConsultaLinhas().replace(QStringLiteral(":FONTE"), QString::number(2 + f)).toLatin1();
  r << TBlocoFundosClubes::ConsultaFundos().toLatin1();
  return r;
}

// Keeps nothing: the blocks' own cost without the disk.
class DestinoNulo : public IDestinoBytes {
 public:
  // Counts the bytes instead of writing them and always reports success, so the block never stops
  // on its destination; m_bytes becomes the MB figure printed for the block.
  bool Grava(const char*, qint64 tamanho) override {
    m_bytes += tamanho;
    return true;
  }
  bool Conclui() override { return true; }
  QString Erro() const override { return {}; }
  int64_t m_bytes = 0;
};

// One row of the table: nome and unidade label the printed line, itens divides the time into the
// rate, cria builds a fresh block for the timing, and consultas are what the bare fetch runs for
// the same rows.
struct Bloco {
  const char* nome;
  const char* unidade;
  int itens;
  std::function<std::unique_ptr<IBlocoArquivo>()> cria;
  QList<QByteArray> consultas;
};

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  const QString dados = pasta.path() + QStringLiteral("/DADOS");
  QDir().mkpath(dados);
  QDir().mkpath(pasta.path() + QStringLiteral("/saida"));
  TTolv tolv;
  tolv.GetContribuinte().SetNi(kCnpj);
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  // TOLV_BANCO_BANCADA names a database generated before, kept between runs.
  const QString guardado = qEnvironmentVariable("TOLV_BANCO_BANCADA");
  // Reuse needs the variable set and the file present; when it is set but absent, banco is that
  // path anyway, so the model is copied and generated there and the next run reuses it.
  const bool reusa = !guardado.isEmpty() && QFile::exists(guardado);
  const QString banco = !guardado.isEmpty() ? guardado : dados + u'/' + tolv.GetNomeBancoDeclaracao();
  // The model is copied only when nothing is reused; a failed copy ends the run before anything
  // else is touched.
  if (!reusa && !QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/TOLV2014PD.FDB"), banco)) {
    std::fprintf(stderr, "não foi possível copiar o banco modelo\n");
    return 1;
  }
  // The database gets exactly owner read and write, whatever permissions the model file carried.
  QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
  Pastas::definePrograma(pasta.path());
  try {
    QElapsedTimer relogio;
    if (!reusa) {
      // Generation runs on a database whose forced writes were just turned off.
      bd::Servicos::defineEscritaForcada(banco, false);
      relogio.start();
      // The generating handle lives only inside this block, so it is gone before any timing
      // starts.
      ApiDireta api(banco);
      Gerador(api).Gera();
      std::printf("declaração gerada em %.1f s\n", Segundos(relogio));
    }

    const std::vector<Bloco> blocos = {
        {"fundos e clubes (FCI)", "linhas", kLinhasFundo, [] { return std::make_unique<TBlocoFundosClubes>(); },
         ConsultasFundos()},
        {"rendimentos acumulados (RRA)", "itens", kItensRra, [] { return std::make_unique<TBlocoRra>(); },
         {TBlocoRra::ConsultaItens().toLatin1()}},
        {"planos de saúde (PSE)", "titulares", kTitulares, [] { return std::make_unique<TBlocoPlanoSaude>(); },
         {TBlocoPlanoSaude::ConsultaTitulares().toLatin1(), TBlocoPlanoSaude::ConsultaDependentes().toLatin1()}},
        {"pagamentos ao exterior (RPDE)", "beneficiários", kRemessas, [] { return std::make_unique<TBlocoRemessas>(); },
         {TBlocoRemessas::ConsultaBeneficiarios().toLatin1(), TBlocoRemessas::ConsultaPagamentos().toLatin1()}},
        {"informações complementares (INF)", "textos", kTextos, [] { return std::make_unique<TBlocoInfoComp>(); },
         {TBlocoInfoComp::ConsultaTextos().toLatin1()}},
    };

    bd::Conexao conexao(banco);
    conexao.conecta();
    for (const Bloco& b : blocos) {
      // The bare path first and the block after it: both find the rows in the system's cache.
      double tBruto = 0;
      int64_t linhas = 0;
      {
        // The bare fetch has its own handle, closed at the end of this scope, before the block's
        // read-only transaction is opened on the shared connection.
        ApiDireta api(banco);
        relogio.start();
        linhas = BuscaLinhas(api, b.consultas);
        tBruto = Segundos(relogio);
      }
      bd::Transacao transacao(conexao, {QStringLiteral("concurrency"), QStringLiteral("nowait"), QStringLiteral("read")});
      DestinoNulo destino;
      SaidaDeclaracao saida(destino);
      EstadoGravacao estado;
      estado.AnoCalendario = 2013;
      estado.Indicadores = IndicadoresSecoes::DasColunas(1, 1, 1, QStringLiteral("S"));
      TCompositorRegistros compositor(saida, estado);
      ContextoGravacao contexto(saida, compositor, estado, transacao, [] { return false; }, [] {});
      // The timed span covers Gera and Descarrega together, so whatever the output still held is
      // counted in tBloco and in m_bytes.
      relogio.start();
      b.cria()->Gera(contexto);
      saida.Descarrega();
      const double tBloco = Segundos(relogio);
      // The rate is itens / tBloco: 100,000 lines in 2.0 s print 50000 linhas/s. The ratio
      // compares the same rows: a block of 3.0 s beside a fetch of 1.5 s prints 2.00.
      std::printf("%-34s %7d %-13s %9lld registros %6.1f MB em %5.2f s: %8.0f %s/s; busca bruta de %lld linhas em "
                  "%5.2f s; razão bloco / busca bruta %.2f\n",
                  b.nome, b.itens, b.unidade, static_cast<long long>(saida.Linhas()), destino.m_bytes / 1e6, tBloco,
                  b.itens / tBloco, b.unidade, static_cast<long long>(linhas), tBruto, tBloco / tBruto);
    }
    // The connection is closed before the whole file is written, since GravaArquivo is handed only
    // the database's path.
    conexao.desconecta();

    TArquivoTolv arquivo;
    // Free space is always reported as 2^40 bytes, 1,099,511,627,776, whatever the disk under the
    // temporary folder holds.
    arquivo.DefineEspacoLivre([](const QString&) { return int64_t(1) << 40; });
    PedidoGravacao pedido;
    pedido.Arquivo = pasta.path() + QStringLiteral("/saida/") + ArquivoDeclaracao::Nome(tolv);
    pedido.Banco = banco;
    pedido.Uf = QStringLiteral("SP");
    int chamadas = 0;
    // Only the number of progress calls is kept; the counts passed in are ignored.
    arquivo.GetGanchos().Progresso = [&](int64_t, int64_t) { ++chamadas; };
    relogio.start();
    const ResultadoGravacao resultado = arquivo.GravaArquivo(pedido, tolv);
    const double tArquivo = Segundos(relogio);
    // A failed write prints its code and reason and ends with status 1.
    if (!resultado.Gravada()) {
      std::fprintf(stderr, "gravação falhou (%d): %s\n", resultado.Codigo(), qPrintable(resultado.falha));
      return 1;
    }
    std::printf("arquivo inteiro com envelope: %.1f MB em %.2f s (%d avisos de progresso, no máximo um a cada 100 ms)\n",
                QFile(pedido.Arquivo).size() / 1e6, tArquivo, chamadas);
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    return 1;
  } catch (const FbException& e) {
    char texto[1024];
    // The Firebird status is formatted into a fixed 1024-byte buffer before printing.
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "falha: %s\n", texto);
    return 1;
  }
  // The program folder is cleared before the temporary folder holding it is removed as main
  // returns.
  Pastas::definePrograma({});
  return 0;
}
