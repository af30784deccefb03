// All income statements of a declaration with many beneficiaries, batch after batch, beside a bare
// fetch of the same lines in the same run; then what the statement page reads on entry (the first
// and last beneficiary) and one search, in milliseconds.
//
//   comprovantes [beneficiarios]   (300000 by default; the data live in a temporary folder)

#include <QGuiApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "Bancada.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/relatorio/IDestinoPaginas.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/PesquisaComprovante.h"

namespace {

// Counts the pages and lets them go, as a printer would.
class Contador : public relatorio::IDestinoPaginas {
 public:
  void recebe(const relatorio::PaginaRelatorio&) override { ++paginas; }
  int paginas = 0;
};

// Two persons for every company: a salary all year for each person, six months of services for
// each company.
void Gera(const QString& arquivo, int quantidade) {
  bd::Conexao c(arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Consulta q(t, QStringLiteral(
                        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, "
                        "VL_RENDIME_JAN, VL_RENDIME_FEV, VL_RENDIME_MAR, VL_RENDIME_ABR, VL_RENDIME_MAI, VL_RENDIME_JUN, "
                        "VL_RETIDO_JAN, VL_RETIDO_JUN) "
                        "VALUES (:K, 1, :COD, :TIPO, :NR, :NOME, :V, 1000, 1000, 1000, 1000, 1000, 10, 10)"));
  for (int i = 0; i < quantidade; ++i) {
    const bool empresa = i % 3 == 2;
    q.param(QStringLiteral("K"), i + 1);
    q.param(QStringLiteral("COD"), empresa ? QStringLiteral("1708") : QStringLiteral("0561"));
    q.param(QStringLiteral("TIPO"), empresa ? QStringLiteral("2") : QStringLiteral("1"));
    q.param(QStringLiteral("NR"), QString::number(empresa ? i : i + 1).rightJustified(empresa ? 12 : 9, u'0'));
    q.param(QStringLiteral("NOME"), QStringLiteral("BENEFICIARIO DE NUMERO ") + QString::number(i));
    q.param(QStringLiteral("V"), 1000 + i % 97);
    q.executa();
  }
  t.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int quantidade = argc > 1 ? std::atoi(argv[1]) : 300000;
  bancada::PastaBancada pasta;
  const QString arquivo = pasta.arquivo(bancada::kBanco);
  if (!pasta.CopiaModelo(arquivo)) return 1;
  QElapsedTimer relogio;
  relogio.start();
  Gera(arquivo, quantidade);
  std::printf("%d beneficiários gerados em %.1f s\n", quantidade, bancada::Segundos(relogio));

  // The bare fetch: every line in beneficiary order, each column read.
  double direta = 0;
  int linhas = 0;
  {
    bd::Conexao c(arquivo);
    c.conecta();
    bd::Transacao t(c);
    bd::Consulta q(t, QStringLiteral("SELECT * FROM TOLV_ITENS ORDER BY E_IN_PF_PJ, E_NR_PF_PJ"));
    relogio.restart();
    q.abre();
    const int colunas = q.quantidadeCampos();
    for (; !q.eof(); q.proximo()) {
      for (int i = 1; i <= colunas; ++i) (void)q.campo(i).texto();
      ++linhas;
    }
    direta = bancada::Segundos(relogio);
  }

  TTolv tolv;
  bancada::AbreDeclarante(tolv);
  const long base = bancada::MemoriaKb("VmRSS");
  bancada::ZeraPico();
  Contador contador;
  int naoImpressos = 0;
  relogio.restart();
  {
    TFoImprComprovante impressao(tolv);
    impressao.Inicia(QString());
    impressao.Relatorio().preparaTudo(contador);
    impressao.Termina();
    naoImpressos = impressao.NaoImpressos();
  }
  const double relatorio = bancada::Segundos(relogio);
  const long pico = bancada::MemoriaKb("VmHWM") - base;

  // What the page reads on entry, and one search.
  TColecaoBeneficiario& colecao = tolv.GetColecaoBeneficiario();
  colecao.SetModoLista(false);
  relogio.restart();
  const QString primeiro = colecao.GetNiLimite(true);
  const QString ultimo = colecao.GetNiLimite(false);
  const double entrada = bancada::Segundos(relogio) * 1000;
  double pesquisa = 0;
  int achados = 0;
  {
    bd::Conexao c(arquivo);
    c.conecta();
    const PesquisaComprovante p =
        PesquisaComprovante::Monta(PesquisaComprovante::kInicioCpf, QStringLiteral("00012"), PesquisaComprovante::kInicio, {});
    relogio.restart();
    achados = int(p.Le(c).size());
    pesquisa = bancada::Segundos(relogio) * 1000;
  }
  tolv.LiberaItens();
  TColecao::FechaConexoes();

  std::printf("Leitura direta: %d linhas em %.2f s (%.0f linhas/s)\n", linhas, direta, linhas / direta);
  std::printf("Comprovantes: %d páginas em %.2f s (%.0f comprovantes/s), %d não impressos, pico +%.1f MiB\n",
              contador.paginas, relatorio, contador.paginas / relatorio, naoImpressos, pico / 1024.0);
  std::printf("Entrada na página (primeiro %s, último %s): %.1f ms; pesquisa (%d achados): %.1f ms\n",
              qPrintable(primeiro), qPrintable(ultimo), entrada, achados, pesquisa);
  std::printf("razao relatorio/direta: %.3f\n", direta / relatorio);
  return 0;
}
