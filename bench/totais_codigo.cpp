// The two totals reports ("Total mensal por código", "Totais por código" analytic and synthetic)
// over a generated declaration of 500,000 lines: 380,000 of the declarant, 20,000 in five
// judicial processes, 100,000 in twenty funds, with accumulated income and payments abroad.
// Each report is prepared into the pages a preview keeps (spooled beyond the first 200), against
// the bare fetch of the statements it reads through the engine's OO API, in alternating rounds:
// the monthly totals' sums by code; for the totals per code, each source's lines in code order
// (the declarant's, then each annex's), the accumulated-income items grouped and the payments
// abroad joined. Both read the database with the user's forced writes. Prints pages per second,
// the peak memory and one "razao relatorio/direta" line per report. Figures only.
// TOLV_RODADAS_BANCADA sets the rounds.

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "GeradorSecoes.h"
#include "LinhasGeradas.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "relatorios/LeituraTotaisPorCodigo.h"
#include "relatorios/LeituraTotalMensal.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"
#include "suporte/InicioProcesso.h"

using bancada::Segundos;

namespace {

// The preview's part: every page laid out into spooled pages, timed.
class SaidaMedida : public ISaidaRelatorio {
 public:
  void Visualiza(relatorio::Relatorio& relatorio) override {
    relatorio::PaginasRelatorio paginas;
    QElapsedTimer relogio;
    relogio.start();
    this->paginas = relatorio.preparaTudo(paginas);
    segundos = Segundos(relogio);
  }
  bool Imprime(relatorio::Relatorio& relatorio) override {
    Visualiza(relatorio);
    return true;
  }
  QImage Logo() const override { return QImage(); }
  int paginas = 0;
  double segundos = 0;
};

// The statements fetched bare on one attachment, each with the year as its ANO; the seconds.
double Direta(const QString& banco, const QStringList& consultas) {
  ApiDireta api(banco);
  int64_t soma = 0;
  QElapsedTimer relogio;
  relogio.start();
  for (const QString& sql : consultas) {
    ConsultaDireta c(api, sql);
    c.entrada(QStringLiteral("ANO"), QByteArray("2013"));
    c.leTudo(soma);
  }
  return Segundos(relogio);
}

// "Totais por código" bare: each source's lines in code order, the declarant's first and then the
// annexes' in the report's order, the accumulated-income items, the payments abroad.
double DiretaTotais(const QString& banco, bool analitico, int64_t& linhas) {
  ApiDireta api(banco);
  ConsultaDireta anexos(api, LeituraTotaisPorCodigo::SqlAnexos());
  ConsultaDireta linhasFonte(api, LeituraTotaisPorCodigo::SqlLinhas());
  ConsultaDireta rra(api, LeituraTotaisPorCodigo::SqlRra(analitico));
  ConsultaDireta exterior(api, LeituraTotaisPorCodigo::SqlExterior());
  int64_t soma = 0;
  linhas = 0;
  QElapsedTimer relogio;
  relogio.start();
  std::vector<int32_t> fontes{1};
  for (int32_t fonte : anexos.inteiros("FONTE_DK")) fontes.push_back(fonte);
  for (int32_t fonte : fontes) {
    linhasFonte.entrada(QStringLiteral("FONTE"), fonte);
    linhas += linhasFonte.leTudo(soma);
  }
  linhas += rra.leTudo(soma);
  linhas += exterior.leTudo(soma);
  return Segundos(relogio);
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bancada::PastaBancada pasta;
  try {
  return RodaProtegido([&] {
    TColecaoTolv indice;
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    bancada::IncluiEmpresa(indice, tolv);
    const QString banco = pasta.arquivo(tolv.GetNomeBancoDeclaracao());
    bd::Servicos::defineEscritaForcada(banco, false);
    QElapsedTimer relogio;
    relogio.start();
    linhas_geradas::GeraLinhas(banco, 1000001, 380000);
    {
      ApiDireta api(banco);
      secoes_bancada::Gerador(api).Gera();
      // Five processes take one line in twenty of the declarant's, under the state courts' code.
      for (int p = 0; p < 5; ++p) {
        const QByteArray sql = "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) VALUES (" +
                               QByteArray::number(100 + p) + ", '3', '0001234562013826010" + QByteArray::number(p) +
                               "', '', 1, '3')";
        api.att->execute(&api.st, api.tra, 0, sql.constData(), 3, nullptr, nullptr, nullptr, nullptr);
      }
      const char* move = "UPDATE TOLV_ITENS SET E_FONTE_DK = 100 + MOD(TOLV_ITEM_DK, 5), TRIB_TRIBU = '1895'"
                         " WHERE E_FONTE_DK = 1 AND MOD(TOLV_ITEM_DK, 19) = 0";
      api.att->execute(&api.st, api.tra, 0, move, 3, nullptr, nullptr, nullptr, nullptr);
      api.tra->commitRetaining(&api.st);
    }
    std::printf("declaração gerada em %.1f s\n", Segundos(relogio));

    bd::Servicos::defineEscritaForcada(banco, true);
    std::printf("%s\n", qPrintable(bancada::ModoEscrita({banco})));
    SaidaMedida saida;
    InstalaSaidaRelatorio(&saida);
    const int rodadas = bancada::QuantasRodadas(5);
    // The report's whole time (its reads with its pages), its peak over the memory before it.
    const auto relatorio = [](auto executa, double& pico) {
      return [executa, p = &pico] {
        const long antes = bancada::MemoriaKb("VmRSS");
        const double t = bancada::Mede(executa);
        *p = (bancada::MemoriaKb("VmHWM") - antes) / 1024.0;
        return t;
      };
    };
    const auto mostra = [&](const char* nome, const bancada::Rodadas& r, double pico) {
      std::printf("%-34s %7d páginas; na rodada do meio %.2f s com a leitura (%.0f páginas/s), leitura direta %.2f s; "
                  "pico +%.0f MiB\n",
                  nome, saida.paginas, r.Meio().programa, saida.paginas / r.Meio().programa, r.Meio().direta, pico);
      r.Imprime("relatorio/direta");
    };

    // Monthly totals: the engine's own sums.
    {
      double pico = 0;
      const QStringList consultas = {LeituraTotalMensal::SqlRelatorio(), LeituraTotalMensal::SqlJudiciais(),
                                     LeituraTotalMensal::SqlIsentos(), LeituraTotalMensal::SqlRra()};
      const bancada::Rodadas r = bancada::Alterna(
          rodadas, relatorio([&] { ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(tolv, indice, true); }, pico),
          [&] { return Direta(banco, consultas); });
      mostra("Total mensal por código", r, pico);
    }
    // Totals per code.
    for (bool analitico : {false, true}) {
      double pico = 0;
      int64_t linhas = 0;
      const bancada::Rodadas r = bancada::Alterna(
          rodadas,
          relatorio([&] { ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(tolv, indice, true, analitico); }, pico),
          [&] { return DiretaTotais(banco, analitico, linhas); });
      std::printf("leitura direta: %lld linhas (de todas as fontes, itens RRA agrupados e pagamentos ao exterior)\n",
                  static_cast<long long>(linhas));
      mostra(analitico ? "Totais por código - analítico" : "Totais por código - sintético", r, pico);
    }
    InstalaSaidaRelatorio(nullptr);
    TColecao::FechaConexoes();
    return 0;
  });
  } catch (const EFalhaBanco& e) {
    std::fprintf(stderr, "falha: %s\n", qPrintable(e.Mensagem()));
    return 1;
  }
}
