// The beneficiary list and the declaration summary over a declaration of 500,000 lines, and the
// management report over an index of 200 declarations, each laid out into pages that are counted
// and dropped, against the bare engine path in alternating rounds: the list's own statement of
// the lines fetched through the OO API (its other sections are empty here), the summary's largest
// sum fetched the same way, and, per declaration, an attachment that counts its lines and
// detaches. Every database has the user's forced writes. TOLV_BENCH_LINHAS and
// TOLV_BENCH_DECLARACOES set other sizes, TOLV_RODADAS_BANCADA the rounds. Prints figures only;
// everything is made in a temporary folder removed at the end.

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "LinhasGeradas.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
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
#include "suporte/InicioProcesso.h"

using bancada::MemoriaKb;
using bancada::Segundos;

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
    linhas_geradas::LeituraDireta(arquivo, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE E_FONTE_DK = :FONTE_DK"),
                                  linhas, soma);
  }
  return Segundos(relogio);
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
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
      bancada::DefineEscritaForcada({arquivo});
      std::printf("%s\n", qPrintable(bancada::ModoEscrita({arquivo})));
      const int rodadas = bancada::QuantasRodadas(5);

      // The beneficiary list.
      {
        std::unique_ptr<TFoRelatoListBenef2010> lista;
        int paginas = 0;
        int linhas = 0;
        int64_t soma = 0;
        double primeiraPagina = 0, maiorEspera = 0, primeiraLinha = 0;
        const bancada::Rodadas r = bancada::Alterna(
            rodadas,
            [&] {
              lista = std::make_unique<TFoRelatoListBenef2010>(indice);
              if (!lista->Carrega(*grande)) throw std::runtime_error("a lista não carregou a declaração");
              lista->Prepara();
              Contador contador;
              const double t = bancada::Mede([&] { lista->Relatorio().preparaTudo(contador); });
              paginas = contador.paginas;
              primeiraPagina = contador.primeira;
              maiorEspera = contador.maiorEspera;
              return t;
            },
            [&] { return linhas_geradas::LeituraDireta(arquivo, lista->SqlLinhas(), linhas, soma, &primeiraLinha); });
        const double tempo = r.Meio().programa, direta = r.Meio().direta;
        std::printf("lista de beneficiários (última rodada): primeira página em %.3f s, a janela sem resposta por no "
                    "máximo %.3f s antes dela; leitura direta: primeira linha em %.3f s\n",
                    primeiraPagina, maiorEspera, primeiraLinha);
        std::printf("lista de beneficiários: %lld beneficiários, %d páginas em %.2f s (%.0f páginas/s, %.0f linhas/s); "
                    "leitura direta %d linhas em %.2f s (%.0f linhas/s); pico %.1f MB\n",
                    static_cast<long long>(lista->Quantidade()), paginas, tempo, paginas / tempo,
                    lista->Quantidade() / tempo, linhas, direta, linhas / direta, MemoriaKb("VmHWM") / 1024.0);
        r.Imprime("relatorio/direta");
      }
      // The summary.
      {
        int linhas = 0;
        int64_t soma = 0;
        const QString sql = QStringLiteral("SELECT SUM(%1), SUM(%2), SUM(%3) FROM TOLV_ITENS WHERE E_FONTE_DK = :FONTE_DK")
                                .arg(SomasRelatorio::Ano(QStringLiteral("VL_RENDIME")),
                                     SomasRelatorio::Ano(QStringLiteral("VL_RETIDO")),
                                     SomasRelatorio::Ano(QStringLiteral("VL_DEDUCAO_PO")));
        int paginas = 0;
        const bancada::Rodadas r = bancada::Alterna(
            rodadas,
            [&] {
              return bancada::Mede([&] {
                TFoRelatoResumo resumo(indice);
                if (!resumo.Carrega(*grande)) throw std::runtime_error("o resumo não carregou a declaração");
                resumo.Prepara();
                Contador contador;
                resumo.Relatorio().preparaTudo(contador);
                paginas = contador.paginas;
              });
            },
            [&] { return linhas_geradas::LeituraDireta(arquivo, sql, linhas, soma); });
        std::printf("resumo da declaração: %d páginas em %.2f s; uma soma direta das linhas em %.2f s; pico %.1f MB\n",
                    paginas, r.Meio().programa, r.Meio().direta, MemoriaKb("VmHWM") / 1024.0);
        r.Imprime("relatorio/direta");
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
        bancada::DefineEscritaForcada(arquivos);
        std::printf("%s\n", qPrintable(bancada::ModoEscrita(arquivos)));
        int paginas = 0;
        const bancada::Rodadas r = bancada::Alterna(
            rodadas,
            [&] {
              return bancada::Mede([&] {
                TFoRelatoGerencial gerencial(outro);
                gerencial.Prepara();
                Contador contador;
                gerencial.Relatorio().preparaTudo(contador);
                paginas = contador.paginas;
              });
            },
            [&] { return DeclaracoesDiretas(arquivos); });
        const double tempo = r.Meio().programa, direta = r.Meio().direta;
        std::printf("relatório gerencial: %d declarações (%d páginas) em %.2f s, %.1f declarações/s; "
                    "direto %.2f s, %.1f declarações/s; pico %.1f MB\n",
                    int(arquivos.size()), paginas, tempo, arquivos.size() / tempo, direta, arquivos.size() / direta,
                    MemoriaKb("VmHWM") / 1024.0);
        r.Imprime("relatorio/direta");
        todas.clear();
      }
      TColecao::FechaConexoes();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      resultado = 1;
    }
  }
  Pastas::definePrograma({});
  return resultado;
}
