// The beneficiary list and the declaration summary over a declaration of 500,000 lines, and the
// management report over an index of 200 declarations, each laid out into pages that are counted
// and dropped, against the bare engine path in the same run: the list's own statement fetched
// through the OO API, the summary's largest sum fetched the same way, and, per declaration, an
// attachment that counts its lines and detaches. TOLV_BENCH_LINHAS and TOLV_BENCH_DECLARACOES set
// other sizes. Prints figures only; everything is made in a temporary folder removed at the end.

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "LinhasGeradas.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cnpj.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/relatorio/IDestinoPaginas.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/sistema/Pastas.h"
#include "relatorios/SomasRelatorio.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"

using bancada::MemoriaKb;
using bancada::Segundos;
using bancada::ZeraPico;

namespace {

// Counts the pages and keeps none; notes when the first came, and the longest the report went
// before it without asking to go on (a preview's window is frozen that long).
class Contador : public relatorio::IDestinoPaginas {
 public:
  Contador() { relogio.start(); }
  void recebe(const relatorio::PaginaRelatorio&) override {
    if (paginas++ == 0) {
      primeira = Segundos(relogio);
      pergunta();
    }
  }
  bool continua() override {
    if (paginas == 0) pergunta();
    return true;
  }
  int paginas = 0;
  QElapsedTimer relogio;
  double primeira = 0, ultimaPergunta = 0, maiorEspera = 0;

 private:
  void pergunta() {
    const double agora = Segundos(relogio);
    maiorEspera = std::max(maiorEspera, agora - ultimaPergunta);
    ultimaPergunta = agora;
  }
};

std::unique_ptr<TTolv> NovaDeclaracao(TColecaoTolv& indice, TErros& erros, const QString& ni) {
  auto t = std::make_unique<TTolv>();
  t->SetErros(&erros);
  t->GetContribuinte().SetNi(ni);
  t->GetContribuinte().GetNome().SetValor(QStringLiteral("DECLARANTE DE TESTE ") + ni);
  if (ni.size() == 14) {
    t->GetEstabelecimentoResponsavel().SetNi(ni);
    t->SetNatureza(t->GetNaturezas().BuscaNatureza(0));
  }
  indice.Inclui(*t);
  t->LiberaItens();
  indice.Atualiza();
  return t;
}

// A CNPJ of root `n` and branch 0001 with its check digits.
QString Cnpj(int n) {
  const QString base = QStringLiteral("%1").arg(10000000 + n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
  return base + TCnpj::CalculaDVCnpj(base);
}

// One attachment per declaration that counts its lines: the bare path of the management report.
double DeclaracoesDiretas(const QStringList& arquivos) {
  QElapsedTimer relogio;
  relogio.start();
  for (const QString& arquivo : arquivos) {
    int linhas = 0;
    int64_t soma = 0;
    linhas_geradas::LeituraDireta(arquivo, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE E_FONTE_DK = ?"),
                                  linhas, soma);
  }
  return Segundos(relogio);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int quantidade =
      qEnvironmentVariableIsSet("TOLV_BENCH_LINHAS") ? qEnvironmentVariableIntValue("TOLV_BENCH_LINHAS") : 500000;
  const int declaracoes = qEnvironmentVariableIsSet("TOLV_BENCH_DECLARACOES")
                              ? qEnvironmentVariableIntValue("TOLV_BENCH_DECLARACOES")
                              : 200;
  int resultado = 0;
  {
    bancada::PastaBancada pasta;
    try {
      TErros erros(false);
      TColecaoTolv indice;
      std::unique_ptr<TTolv> grande = NovaDeclaracao(indice, erros, bancada::kCnpj);
      const QString arquivo = pasta.arquivo(grande->GetNomeBancoDeclaracao());
      bd::Servicos::defineEscritaForcada(arquivo, false);
      linhas_geradas::GeraLinhas(arquivo, 1, quantidade);

      // The beneficiary list.
      {
        TFoRelatoListBenef2010 lista(indice);
        if (!lista.Carrega(*grande)) return 1;
        lista.Prepara();
        int linhas = 0;
        int64_t soma = 0;
        // The same statement, with the one parameter the bare path sets (every source's key is >= 1).
        QString sql = lista.SqlLinhas();
        sql.replace(QStringLiteral(" ORDER BY "), QStringLiteral(" WHERE DI.E_FONTE_DK >= ? ORDER BY "));
        double primeiraLinha = 0;
        const double direta = linhas_geradas::LeituraDireta(arquivo, sql, linhas, soma, &primeiraLinha);
        ZeraPico();
        QElapsedTimer relogio;
        relogio.start();
        Contador paginas;
        lista.Relatorio().preparaTudo(paginas);
        const double tempo = Segundos(relogio);
        std::printf("lista de beneficiários: primeira página em %.3f s, a janela sem resposta por no máximo %.3f s antes dela; "
                    "leitura direta: primeira linha em %.3f s\n",
                    paginas.primeira, paginas.maiorEspera, primeiraLinha);
        std::printf("lista de beneficiários: %lld beneficiários, %d páginas em %.2f s (%.0f páginas/s, %.0f linhas/s); "
                    "leitura direta %d linhas em %.2f s (%.0f linhas/s); pico %.1f MB\n",
                    static_cast<long long>(lista.Quantidade()), paginas.paginas, tempo, paginas.paginas / tempo,
                    lista.Quantidade() / tempo, linhas, direta, linhas / direta, MemoriaKb("VmHWM") / 1024.0);
        std::printf("razao relatorio/direta: %.2f\n", direta / tempo);
      }
      // The summary.
      {
        int linhas = 0;
        int64_t soma = 0;
        const QString sql = QStringLiteral("SELECT SUM(%1), SUM(%2), SUM(%3) FROM TOLV_ITENS WHERE E_FONTE_DK = ?")
                                .arg(SomasRelatorio::Ano(QStringLiteral("VL_RENDIME")),
                                     SomasRelatorio::Ano(QStringLiteral("VL_RETIDO")),
                                     SomasRelatorio::Ano(QStringLiteral("VL_DEDUCAO_PO")));
        const double direta = linhas_geradas::LeituraDireta(arquivo, sql, linhas, soma);
        ZeraPico();
        QElapsedTimer relogio;
        relogio.start();
        TFoRelatoResumo resumo(indice);
        if (!resumo.Carrega(*grande)) return 1;
        resumo.Prepara();
        Contador paginas;
        resumo.Relatorio().preparaTudo(paginas);
        const double tempo = Segundos(relogio);
        std::printf("resumo da declaração: %d páginas em %.2f s; uma soma direta das linhas em %.2f s; pico %.1f MB\n",
                    paginas.paginas, tempo, direta, MemoriaKb("VmHWM") / 1024.0);
        std::printf("razao relatorio/direta: %.2f\n", direta / tempo);
      }
      indice.Exclui(*grande);
      grande.reset();
      TColecao::FechaConexoes();

      // The management report over an index of small declarations (the large one dropped).
      {
        TColecaoTolv outro;
        QStringList arquivos;
        std::vector<std::unique_ptr<TTolv>> todas;
        for (int i = 1; i <= declaracoes; ++i) {
          todas.push_back(NovaDeclaracao(outro, erros, Cnpj(i)));
          const QString banco = pasta.arquivo(todas.back()->GetNomeBancoDeclaracao());
          arquivos << banco;
          linhas_geradas::GeraLinhas(banco, 1, 20);
        }
        const double direta = DeclaracoesDiretas(arquivos);
        ZeraPico();
        QElapsedTimer relogio;
        relogio.start();
        TFoRelatoGerencial gerencial(outro);
        gerencial.Prepara();
        Contador paginas;
        gerencial.Relatorio().preparaTudo(paginas);
        const double tempo = Segundos(relogio);
        std::printf("relatório gerencial: %d declarações (%d páginas) em %.2f s, %.1f declarações/s; "
                    "direto %.2f s, %.1f declarações/s; pico %.1f MB\n",
                    int(arquivos.size()), paginas.paginas, tempo, arquivos.size() / tempo, direta,
                    arquivos.size() / direta, MemoriaKb("VmHWM") / 1024.0);
        std::printf("razao relatorio/direta: %.2f\n", direta / tempo);
        todas.clear();
      }
      TColecao::FechaConexoes();
    } catch (const bd::ErroBanco& e) {
      std::fprintf(stderr, "%s\n", e.what());
      resultado = 1;
    }
  }
  Pastas::definePrograma({});
  return resultado;
}
