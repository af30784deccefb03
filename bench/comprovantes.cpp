// All income statements of a declaration with many beneficiaries, batch after batch, against the
// bare fetch of the statements the run reads them with (its walk over the beneficiaries and its
// lines in beneficiary order, TColecaoBeneficiario::SqlEmOrdem and
// TColecaoTolvItem::SqlLinhasEmOrdem, fetched through the engine's OO API), in alternating rounds;
// beside them, the lines' table alone in beneficiary order, fetched the same way. Then what the
// statement page reads on entry (the first and last beneficiary) and one search, in milliseconds.
// The statements' other tables (keyed texts, plans, accumulated income) are empty here.
//
//   comprovantes [beneficiarios]   (300000 by default; the data live in a temporary folder)
//   TOLV_RODADAS_BANCADA sets the rounds.

#include <QGuiApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/relatorio/IDestinoPaginas.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/PesquisaComprovante.h"
#include "suporte/InicioProcesso.h"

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

// The statements fetched bare, one after the other, each column of each row read; their seconds.
double LeituraDireta(const QString& arquivo, const QStringList& consultas, int64_t& linhas) {
  ApiDireta api(arquivo);
  std::vector<std::unique_ptr<ConsultaDireta>> preparadas;
  for (const QString& sql : consultas) preparadas.push_back(std::make_unique<ConsultaDireta>(api, sql));
  int64_t soma = 0;
  linhas = 0;
  QElapsedTimer relogio;
  relogio.start();
  for (auto& consulta : preparadas) linhas += consulta->leTudo(soma);
  return bancada::Segundos(relogio);
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int quantidade = argc > 1 ? std::atoi(argv[1]) : 300000;
  bancada::PastaBancada pasta;
  const QString arquivo = pasta.arquivo(bancada::kBanco);
  if (!pasta.CopiaModelo(arquivo)) return 1;
  return RodaProtegido([&] {
    QElapsedTimer relogio;
    relogio.start();
    bancada::DefineEscritaForcada({arquivo}, false);
    Gera(arquivo, quantidade);
    bancada::DefineEscritaForcada({arquivo});
    std::printf("%d beneficiários gerados em %.1f s\n", quantidade, bancada::Segundos(relogio));
    std::printf("%s\n", qPrintable(bancada::ModoEscrita({arquivo})));

    const QStringList consultas = {TColecaoBeneficiario::SqlEmOrdem(), TColecaoTolvItem::SqlLinhasEmOrdem()};
    const QString tabela = QStringLiteral("SELECT * FROM TOLV_ITENS ORDER BY E_IN_PF_PJ, E_NR_PF_PJ");
    int paginas = 0, naoImpressos = 0;
    int64_t linhas = 0, linhasTabela = 0;
    std::vector<double> tempoTabela;  // each round's, the warm-up first
    const bancada::Rodadas rodadas = bancada::Alterna(
        bancada::QuantasRodadas(5),
        [&] {
          TTolv tolv;
          bancada::AbreDeclarante(tolv);
          Contador contador;
          QElapsedTimer r;
          r.start();
          {
            TFoImprComprovante impressao(tolv);
            impressao.Inicia(QString());
            impressao.Relatorio().preparaTudo(contador);
            impressao.Termina();
            naoImpressos = impressao.NaoImpressos();
          }
          const double t = bancada::Segundos(r);
          paginas = contador.paginas;
          tolv.LiberaItens();
          TColecao::FechaConexoes();
          return t;
        },
        [&] {
          tempoTabela.push_back(LeituraDireta(arquivo, {tabela}, linhasTabela));
          return LeituraDireta(arquivo, consultas, linhas);
        });
    const bancada::Rodada meio = rodadas.Meio();
    const double tabelaNoMeio = tempoTabela[size_t(meio.numero)];

    TTolv tolv;
    bancada::AbreDeclarante(tolv);
    const long base = bancada::MemoriaKb("VmRSS");
    bancada::ZeraPico();
    {
      Contador contador;
      TFoImprComprovante impressao(tolv);
      impressao.Inicia(QString());
      impressao.Relatorio().preparaTudo(contador);
      impressao.Termina();
    }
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
      const PesquisaComprovante p = PesquisaComprovante::Monta(PesquisaComprovante::kInicioCpf, QStringLiteral("00012"),
                                                               PesquisaComprovante::kInicio, {});
      relogio.restart();
      achados = int(p.Le(c).size());
      pesquisa = bancada::Segundos(relogio) * 1000;
    }
    tolv.LiberaItens();
    TColecao::FechaConexoes();

    std::printf("Leitura direta das consultas do relatório (beneficiários em ordem, linhas em ordem de beneficiário): "
                "%lld linhas em %.2f s\n",
                static_cast<long long>(linhas), meio.direta);
    std::printf("Comprovantes: %d páginas em %.2f s (%.0f comprovantes/s), %d não impressos, pico +%.1f MiB\n", paginas,
                meio.programa, paginas / meio.programa, naoImpressos, pico / 1024.0);
    std::printf("Entrada na página (primeiro %s, último %s): %.1f ms; pesquisa (%d achados): %.1f ms\n",
                qPrintable(primeiro), qPrintable(ultimo), entrada, achados, pesquisa);
    rodadas.Imprime("relatorio/direta", "0.40");
    std::printf("leitura direta só da tabela das linhas em ordem de beneficiário (%s): %lld linhas em %.2f s; "
                "razao relatorio/tabela %.2f na rodada do meio\n",
                qPrintable(tabela), static_cast<long long>(linhasTabela), tabelaNoMeio, tabelaNoMeio / meio.programa);
    return 0;
  });
}
