// The two totals reports ("Total mensal por código", "Totais por código" analytic and synthetic)
// over a generated declaration of 500,000 lines: 380,000 of the declarant, 20,000 in five
// judicial processes, 100,000 in twenty funds, with accumulated income and payments abroad.
// Each report is prepared into the pages a preview keeps (spooled beyond the first 200), against
// a bare fetch of the rows it reads through the engine's OO API in the same run. Prints pages
// per second, the peak memory and one "razao relatorio/direta" line per report. Figures only.

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

#include "Bancada.h"
#include "GeradorSecoes.h"
#include "LinhasGeradas.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/LeituraTotalMensal.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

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

void Mostra(const char* nome, const SaidaMedida& saida, double total, double direta, long pico) {
  std::printf("%-34s %7d páginas em %6.2f s (%.0f páginas/s; %.2f s com a leitura); pico +%ld MiB\n", nome, saida.paginas,
              saida.segundos, saida.paginas / saida.segundos, total, pico / 1024);
  std::printf("leitura direta das mesmas linhas: %.2f s\n", direta);
  std::printf("razao relatorio/direta: %.2f\n", direta / total);
}

}  // namespace

int main(int argc, char** argv) {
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

    int linhas = 0;
    int64_t soma = 0;
    const QString todasLinhas = QStringLiteral("SELECT * FROM TOLV_ITENS_COMPLETOS WHERE E_FONTE_DK >= :FONTE_DK"
                                               " ORDER BY E_FONTE_DK, TOLV_ITEM_DK");
    SaidaMedida saida;
    InstalaSaidaRelatorio(&saida);

    // Monthly totals: the engine's own sums, read bare.
    {
      double direta = 0;
      for (QString sql : {LeituraTotalMensal::SqlRelatorio(), LeituraTotalMensal::SqlJudiciais(),
                          LeituraTotalMensal::SqlIsentos(), LeituraTotalMensal::SqlRra()}) {
        sql.replace(QStringLiteral(":ANO"), QStringLiteral("'2013'"));
        direta += linhas_geradas::LeituraDireta(banco, QStringLiteral("SELECT * FROM (") + sql +
                                                           QStringLiteral(") WHERE 1 = :FONTE_DK"),
                                                linhas, soma);
      }
      bancada::ZeraPico();
      const long antes = bancada::MemoriaKb("VmRSS");
      relogio.restart();
      ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(tolv, indice, true);
      Mostra("Total mensal por código", saida, Segundos(relogio), direta, bancada::MemoriaKb("VmHWM") - antes);
    }
    // Totals per code: every line, RRA item and payment abroad, read bare.
    const double diretaLinhas = linhas_geradas::LeituraDireta(banco, todasLinhas, linhas, soma);
    std::printf("leitura direta: %d linhas em %.2f s\n", linhas, diretaLinhas);
    for (bool analitico : {false, true}) {
      bancada::ZeraPico();
      const long antes = bancada::MemoriaKb("VmRSS");
      relogio.restart();
      ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(tolv, indice, true, analitico);
      Mostra(analitico ? "Totais por código - analítico" : "Totais por código - sintético", saida, Segundos(relogio),
             diretaLinhas, bancada::MemoriaKb("VmHWM") - antes);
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
