/*
 * Captures the summary page in two passes, with and without judicial data, and the calculator
 * window in four states. Each pass prepares a declaration, hosts the page in a declaration
 * container with funds and processes shown, and afterwards finalises and deletes the page before
 * freeing items and closing connections. The judicial pass also saves the detailed tab and runs
 * the recalculation window with a progress interval of 0 and an observer that saves it at its
 * second line, restoring both afterwards. The calculator is fed key strings and redrawn before
 * each picture.
 */
#include <QTabWidget>

#include "Telas.h"
#include "controles/Calculadora.h"
#include "controles/TFoCalcula.h"
#include "nucleo/ResumoTeste.h"
#include "interface/TFoCalculaResumo.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TFrResumo.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_resumo_testes {

TOLV_TELAS(Resumo) {
  for (const bool judicial : {true, false}) {
    TTolv tolv;
    resumo_teste::Prepara(ctx.pasta(), tolv, judicial);
    // A fixed generation date keeps the pictures identical from run to run.
    tolv.SetDataGeracao(QDateTime(QDate(2014, 2, 20), QTime(10, 30)));
    TFrDeclaracao conteiner;
    conteiner.setEnabled(true);
    conteiner.SetDeclaracao(&tolv);
    conteiner.MostraFundos(true);
    conteiner.MostraProcessos(true);
    auto* pagina = new TFrResumo(&conteiner);
    conteiner.resize(760, 520);
    pagina->resize(760, 520);
    TContextoPagina contexto;
    contexto.declaracao = &tolv;
    contexto.conteiner = &conteiner;
    pagina->Inicializa(contexto);
    pagina->show();
    pagina->FrameEnter();
    if (judicial) {
      ctx.salva(*pagina, QStringLiteral("TFrResumo"));
      pagina->PgResumo()->setCurrentWidget(pagina->TsDiscriminado());
      ctx.salva(*pagina, QStringLiteral("TFrResumo-discriminado"));
      // The recalculation's window, caught half-way.
      tolv.GetResumoGeral().SetOk(0);
      // The returned interval is kept so it can be put back after Executa.
      const int intervalo = TFoCalculaResumo::DefineIntervaloProgresso(0);
      TFoCalculaResumo::DefineObservador([&ctx](TFoCalculaResumo& janela, int linhas) {
        if (linhas == 2) ctx.salva(janela, QStringLiteral("TFoCalculaResumo"));
      });
      TFoCalculaResumo::Executa(tolv, nullptr);
      // Both are set through the class rather than an object, so they are reset here before
      // anything else runs.
      TFoCalculaResumo::DefineObservador({});
      TFoCalculaResumo::DefineIntervaloProgresso(intervalo);
    } else {
      ctx.salva(*pagina, QStringLiteral("TFrResumo-semjudicial"));
    }
    pagina->Finaliza();
    // The page has conteiner as parent but is deleted explicitly, after Finaliza and before tolv's
    // items are freed.
    delete pagina;
    tolv.LiberaItens();
    TColecao::FechaConexoes();
  }
}

TOLV_TELAS(Calculadora) {
  Calculadora calc;
  TFoCalcula janela(calc);
  janela.MostraValor(false);
  // Each character of the string is sent as one key, in order.
  for (QChar t : QStringLiteral("1234,5*3=M+2/7"))
    calc.Tecla(t);
  calc.Tecla(u'+');
  janela.Atualiza();
  ctx.salva(janela, QStringLiteral("TFoCalcula"));
  for (QChar t : QStringLiteral("0-99999,99=S"))
    calc.Tecla(t);
  // The free mode is set before the negative result is drawn.
  calc.DefineModo(Calculadora::ModoDecimais::Livre);
  janela.Atualiza();
  ctx.salva(janela, QStringLiteral("TFoCalcula-negativo"));
  for (QChar t : QStringLiteral("5/0="))
    calc.Tecla(t);
  janela.Atualiza();
  ctx.salva(janela, QStringLiteral("TFoCalcula-erro"));
  // Two thirds in the mode of two decimals: the display cuts them.
  calc.DefineModo(Calculadora::ModoDecimais::Fixa2);
  // The literal is split in two so that the hex escape ends before the 2; written as one, the
  // escape would take the 2 as a further hex digit.
  for (QChar t : QStringLiteral("\x1b" "2/3="))
    calc.Tecla(t);
  janela.Atualiza();
  ctx.salva(janela, QStringLiteral("TFoCalcula-corte"));
}

}  // namespace telas_resumo_testes
