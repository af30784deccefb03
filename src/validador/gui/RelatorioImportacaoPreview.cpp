/*
 * Builds a run's import report and either prints it or shows it in the shared report output in
 * batches. A static ExecucaoUnica turns away a request while one is in course, and a missing log
 * or totals with nothing to show also end the call. ImprimirRelatorioDaImportacao takes the log
 * path, declarant NI and name, and totals from the current import session.
 */
#include "validador/gui/RelatorioImportacaoPreview.h"

#include <QFileInfo>

#include "controles/ArteTolv.h"
#include "plataforma/relatorio/ExecucaoUnica.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "validador/TArquivoDados.h"
#include "validador/TFoRelatoErrosImp2010.h"
#include "validador/TSessaoImportacao.h"
#include "validador/gui/TFoAssistImportacao2010.h"

void ImprimirRelatorioImportacao(bool preview, const QString& caminhoLog, const QString& ni, const QString& nome,
                                 const RelatorioImportacao::Totais& totais) {
  static relatorio::ExecucaoUnica execucao;
  if (execucao.EmCurso() || !QFileInfo(caminhoLog.left(255)).isFile() || !RelatorioImportacao::TemConteudo(totais))
    return;
  const auto vez = execucao.Inicia();
  TFoRelatoErrosImp2010 relatorio(caminhoLog, ni, nome, totais, preview, ArteTolv::imagemInicial().toImage());
  ISaidaRelatorio* saida = SaidaRelatorio();
  if (!preview || !saida) {
    EmiteRelatorio(relatorio.Relatorio(), preview);
    return;
  }
  // The output signals each batch's end through aoFimDoLote and pulls more pages through the
  // second lambda, which holds this local report by reference.
  relatorio.aoFimDoLote = [saida] { saida->FimDoLote(); };
  saida->VisualizaEmLotes(relatorio.Relatorio(), [&relatorio] { relatorio.ProximasPaginas(); });
}

void ImprimirRelatorioDaImportacao() {
  TSessaoImportacao* sessao = SessaoImportacao();
  if (!sessao) return;
  TArquivoDados& dados = sessao->Dados();
  ImprimirRelatorioImportacao(true, dados.CaminhoLog(), dados.NiDeclarante, dados.NomeDeclarante,
                              RelatorioImportacao::TotaisDe(dados));
}
