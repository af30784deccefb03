#include "validador/gui/RelatorioImportacaoPreview.h"

#include <QFileInfo>

#include "controles/ArteTolv.h"
#include "controles/ImpressaoRelatorio.h"
#include "controles/TFoPreview.h"
#include "plataforma/relatorio/Relatorio.h"
#include "validador/TArquivoDados.h"
#include "validador/TFoRelatoErrosImp2010.h"
#include "validador/TSessaoImportacao.h"
#include "validador/gui/TFoAssistImportacao2010.h"

namespace {

// One report at a time, shown or printing.
bool g_emUso = false;

}  // namespace

void ImprimirRelatorioImportacao(bool preview, const QString& caminhoLog, const QString& ni, const QString& nome,
                                 const RelatorioImportacao::Totais& totais, QWidget* dono) {
  if (g_emUso || !QFileInfo(caminhoLog.left(255)).isFile() || !RelatorioImportacao::TemConteudo(totais)) return;
  g_emUso = true;
  struct Livre {
    ~Livre() { g_emUso = false; }
  } livre;
  TFoRelatoErrosImp2010 relatorio(caminhoLog, ni, nome, totais, preview, ArteTolv::imagemInicial().toImage());
  if (!preview) {
    ImprimeRelatorio(relatorio.Relatorio(), dono);
    return;
  }
  relatorio.aoFimDoLote = [] { HabilitaProximasPaginas(); };
  relatorio::Relatorio& rel = relatorio.Relatorio();
  // Each batch registers the way to the next one with the preview that shows it.
  rel.aoIniciar = [&relatorio, inicio = rel.aoIniciar] {
    if (inicio) inicio();
    DefineProximasPaginas([&relatorio] { relatorio.ProximasPaginas(); });
  };
  MostraPreview(rel);
}

void ImprimirRelatorioDaImportacao(QWidget* dono) {
  TSessaoImportacao* sessao = SessaoImportacao();
  if (!sessao) return;
  TArquivoDados& dados = sessao->Dados();
  ImprimirRelatorioImportacao(true, dados.CaminhoLog(), dados.NiDeclarante, dados.NomeDeclarante,
                              RelatorioImportacao::TotaisDe(dados), dono);
}
