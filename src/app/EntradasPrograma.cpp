#include "EntradasPrograma.h"

#include "controles/PontosEntrada.h"
#include "controles/SaidaJanelas.h"
#include "controles/TFoCalcula.h"
#include "entrega/gui/TFoAssistAlteracao.h"
#include "entrega/gui/TFoAssistGeracao.h"
#include "entrega/gui/TFoAssistTransmissao.h"
#include "entrega/gui/TFoPendencias.h"
#include "interface/DialogosDeclaracao.h"
#include "interface/TFoCalculaResumo.h"
#include "logica/CatalogoRelatorios.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"
#include "relatorios/gui/TFoAssistRelatorios.h"
#include "relatorios/recibo/RelatorioRecibo.h"
#include "secoes/gui/TFrPesquisarTolv.h"
#include "validador/gui/RelatorioImportacaoPreview.h"
#include "validador/gui/TFoAssistImportacao.h"
#include "validador/TArquivoDados.h"
#include "validador/TSessaoImportacao.h"
#include "validador/gui/TFoAssistImportacao2010.h"

namespace {

// The entry of a report of one declaration.
template <class R>
ChamadaRelatorio deDeclaracao() {
  return [](const PedidoRelatorio& p) {
    EntradaRelatorio<R>(p.tolv, p.indice, p.visualiza, PedidoExecucao{p.aviso, p.apostrofoViraBranco});
  };
}

}  // namespace

void RegistraEntradas(PontosEntrada& entradas) {
  entradas.alteracaoMatriz = ExecutaAlteracaoMatriz;
  entradas.gravacao = ExecutaAssistenteGeracao;
  entradas.transmissao = ExecutaTransmissao;
  entradas.calculadora = [](QWidget* dono) { TFoCalcula::AbreCalculadora(dono); };
  entradas.calculaResumo = [](QWidget* dono, TTolv& tolv) { return TFoCalculaResumo::Executa(tolv, dono); };
  entradas.pesquisa = [](QWidget* dono, TTolv& tolv, int escopo, IrParaCampo irParaCampo) {
    TFoPesquisar::ExecutaPesquisar(&tolv, escopo, std::move(irParaCampo), dono);
  };
  entradas.fechaPesquisa = [] { return TFoPesquisar::PedeFechamento(); };
  entradas.verificacao = [](QWidget* dono, TTolv& tolv, IrParaCampo irParaCampo) {
    MostraPendencias(tolv, std::move(irParaCampo), dono);
  };
  entradas.importacaoAnosAnteriores = [](QWidget* dono, TColecaoTolv& indice) {
    QString log;
    bool mostraRelatorio = false;
    int quantidade = 0;
    // The import of the older layout writes no log in this edition, so its report is never asked
    // for: the flag stays for the day it does.
    return ExecutaAssistenteImportacaoAnosAnteriores(log, indice, mostraRelatorio, quantidade, dono);
  };
  // The import of this year's files: the initial dialog's "Importar dados" and the menu's import;
  // its run is kept for the report until the action that ran it frees it.
  DialogosDeclaracao::DefineAssistenteImportacao([](TColecaoTolv& indice, QWidget* dono) {
    QString texto;
    DialogosDeclaracao::ResultadoImportacao resultado;
    int quantidade = 0;
    resultado.importou = ExecutaAssistenteImportacao(texto, indice, resultado.relatorio, quantidade, dono);
    // The declaration the run went to, for the open dialog that follows.
    if (TSessaoImportacao* sessao = SessaoImportacao()) {
      resultado.niDeclarante = sessao->Dados().NiDeclarante;
      resultado.anoCalendario = sessao->Dados().AnoCalendario;
    }
    return resultado;
  });
  DialogosDeclaracao::DefineRelatorioImportacao([](QWidget*) { ImprimirRelatorioDaImportacao(); });
  entradas.liberaImportacao = LiberaSessaoImportacao;

  // The print wizard and the reports. A report plugs in with its row of the catalogue and one
  // line here, e.g.
  //   entradas.relatorio(IdRelatorio::ListaBeneficiarios) = deDeclaracao<TFoRelatoListBenef2010>();
  // until then its print entry says that it is not available yet. A catalogue that leaves a print
  // kind or an answer code without a report stops the program here, not at print time.
  (void)CatalogoRelatorios::doPrograma();
  InstalaSaidaJanelas();
  entradas.assistenteRelatorios = ExecutaAssistenteRelatorios;
  entradas.recibos = ImprimirRecibos;
  entradas.relatorio(IdRelatorio::ListaBeneficiarios) = deDeclaracao<TFoRelatoListBenef2010>();
  entradas.relatorio(IdRelatorio::ResumoDeclaracao) = deDeclaracao<TFoRelatoResumo>();
  entradas.relatorio(IdRelatorio::DeclaracaoCompleta) = deDeclaracao<TFoRelatoDeclaracaoDed>();
  entradas.relatorio(IdRelatorio::TotalMensalPorCodigo) = deDeclaracao<TFoRelatoTotalMensalCodigo2010>();
  entradas.relatorio(IdRelatorio::TotaisPorCodigo) = [](const PedidoRelatorio& p) {
    ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(PedidoExecucao{p.aviso, p.apostrofoViraBranco}, p.tolv, p.indice,
                                                  p.visualiza, p.analitico);
  };
  entradas.relatorio(IdRelatorio::Gerencial) = [](const PedidoRelatorio& p) {
    TFoRelatoGerencial::ImprimirRelatorioGerencial(p.indice, p.visualiza, PedidoExecucao{p.aviso, p.apostrofoViraBranco});
  };
  entradas.relatorio(IdRelatorio::Comprovantes) = [](const PedidoRelatorio& p) {
    TFoImprComprovante::ImprimirComprovantes(p.tolv, p.beneficiario, p.visualiza, p.aviso, p.apostrofoViraBranco);
  };
  entradas.relatorio(IdRelatorio::Recibos) = [](const PedidoRelatorio& p) {
    ImprimirRecibos(p.recibos, false, {}, p.aviso);
  };
  entradas.relatorio(IdRelatorio::Pendencias) = [](const PedidoRelatorio& p) { RelatorioPendencias(p.visualiza); };
}
