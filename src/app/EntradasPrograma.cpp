#include "EntradasPrograma.h"

#include "controles/PontosEntrada.h"
#include "controles/TFoCalcula.h"
#include "entrega/gui/TFoAssistAlteracao.h"
#include "entrega/gui/TFoAssistGeracao.h"
#include "entrega/gui/TFoAssistTransmissao.h"
#include "entrega/gui/TFoPendencias.h"
#include "interface/DialogosDeclaracao.h"
#include "interface/TFoCalculaResumo.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"
#include "relatorios/gui/SaidaJanelas.h"
#include "relatorios/gui/TFoAssistRelatorios.h"
#include "relatorios/recibo/RelatorioRecibo.h"
#include "secoes/gui/TFrPesquisarTolv.h"
#include "validador/gui/RelatorioImportacaoPreview.h"
#include "validador/gui/TFoAssistImportacao.h"
#include "validador/gui/TFoAssistImportacao2010.h"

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
  entradas.relatorioPendencias = RelatorioPendencias;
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
    return resultado;
  });
  DialogosDeclaracao::DefineRelatorioImportacao([](QWidget* dono) { ImprimirRelatorioDaImportacao(dono); });
  entradas.liberaImportacao = LiberaSessaoImportacao;

  // The print wizard and the reports. A report plugs in with one line, e.g.
  //   entradas.listaBeneficiarios = EntradaRelatorio<TFoRelatoListBenef2010>;
  // until then its print entry says that it is not available yet.
  InstalaSaidaJanelas();
  entradas.assistenteRelatorios = ExecutaAssistenteRelatorios;
  entradas.listaBeneficiarios = EntradaRelatorio<TFoRelatoListBenef2010>;
  entradas.resumoDeclaracao = EntradaRelatorio<TFoRelatoResumo>;
  entradas.relatorioGerencial = TFoRelatoGerencial::ImprimirRelatorioGerencial;
  entradas.declaracaoCompleta = EntradaRelatorio<TFoRelatoDeclaracaoDed>;
  entradas.comprovantes = TFoImprComprovante::ImprimirComprovantes;
  entradas.recibos = ImprimirRecibos;
  entradas.totalMensalPorCodigo = EntradaRelatorio<TFoRelatoTotalMensalCodigo2010>;
  entradas.totaisPorCodigo = [](TTolv& tolv, TColecaoTolv& indice, bool visualiza, bool analitico) {
    ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(tolv, indice, visualiza, analitico);
  };
}
