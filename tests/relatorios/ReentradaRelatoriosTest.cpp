#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "RelatoriosTeste.h"
#include "entrega/TVerificacaoPendencias.h"
#include "entrega/gui/RelatorioPendencias.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "relatorios/TRelatorioDeclaracao.h"
#include "suporte/PastaProgramaTemp.h"
#include "validador/gui/ErrosImportComprovante.h"
#include "validador/gui/RelatorioImportacaoPreview.h"

// Its own scope: the test programs are built several files to a unit.
namespace reentrada_relatorios_testes {

namespace {

// A declaration report that loads nothing and has no band: it reaches the output at once.
class RelatorioMinimo : public TRelatorioDeclaracao {
 public:
  explicit RelatorioMinimo(TColecaoTolv& indice)
      : TRelatorioDeclaracao(indice, {QStringLiteral("RelatorioMinimo"), QStringLiteral("Mínimo"),
                                      QPageLayout::Portrait, false, false, false}) {}
  void Monta() override {}
};

// Each report's entry point as the program calls it, and what it needs on disk to reach the
// output.
struct Ambiente {
  PastaProgramaTemp pasta{true};
  QTemporaryDir temporaria;
  TColecaoTolv indice;
  TTolv tolv;
  TVerificacaoPendencias verificacao;

  QString LogImportacao() {
    const QString caminho = temporaria.filePath(QStringLiteral("dec.log"));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Linha: 10  Registro: BPFDEC  Campo: 3  Valor: NOME      Erro: Nome invalido.\r\n");
    return caminho;
  }
  // The rejected statements' log pair; the report deletes it after each run.
  void LogComprovantes() {
    const QString erroImp = pasta.dados() + QStringLiteral("/ErroImp/");
    QDir().mkpath(erroImp);
    for (const char* extensao : {".dsc", ".txt"}) {
      QFile f(erroImp + QStringLiteral("erros") + QLatin1String(extensao));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("Linha: 3 - Tamanho de Linha Invalido: 23\r\n");
    }
  }
};

struct CasoReentrada {
  const char* nome;
  bool visualiza;  // the output it goes to: the preview, or the printer
  std::function<void(Ambiente&)> pede;
};

const CasoReentrada kCasos[] = {
    {"DeclarationReport", true,
     [](Ambiente& a) { ExecutaRelatorio<RelatorioMinimo>(a.tolv, a.indice, true); }},
    {"DeclarationReportPrinted", false,
     [](Ambiente& a) { ExecutaRelatorio<RelatorioMinimo>(a.tolv, a.indice, false); }},
    {"PendencyReport", true, [](Ambiente& a) { ImprimeRelPendencias(true, a.verificacao); }},
    {"PendencyReportPrinted", false, [](Ambiente& a) { ImprimeRelPendencias(false, a.verificacao); }},
    {"ImportReport", true,
     [](Ambiente& a) {
       RelatorioImportacao::Totais totais;
       totais.erros = 1;
       ImprimirRelatorioImportacao(true, a.LogImportacao(), QStringLiteral("11444777000161"),
                                   QStringLiteral("EMPRESA"), totais);
     }},
    {"RejectedStatementsReport", true,
     [](Ambiente& a) {
       a.LogComprovantes();
       MostraErrosImportComprovante(QStringLiteral("erros"), 1);
     }},
};

class ReportReentry : public testing::TestWithParam<CasoReentrada> {};

TEST_P(ReportReentry, IsRefusedWhileItRunsAndOpensAgainAfterwards) {
  const CasoReentrada& caso = GetParam();
  Ambiente ambiente;
  relatorios_teste::SaidaTeste saida;
  saida.preparaPaginas = false;
  const QString modo = caso.visualiza ? QStringLiteral("tela") : QStringLiteral("impressora");
  // The same report asked again, once, while it is shown or printed.
  saida.durante = [&, pedido = false]() mutable {
    if (!std::exchange(pedido, true)) caso.pede(ambiente);
  };
  caso.pede(ambiente);
  EXPECT_EQ(saida.chamadas, QStringList{modo});
  // The run's end frees the report for the next request.
  caso.pede(ambiente);
  EXPECT_EQ(saida.chamadas, (QStringList{modo, modo}));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEntry, ReportReentry, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<CasoReentrada>& info) { return info.param.nome; });

}  // namespace

}  // namespace reentrada_relatorios_testes
