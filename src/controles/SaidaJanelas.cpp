/*
 * Implements the reports' output with the preview window, ImprimeRelatorio and the program's
 * picture, and installs a single static instance.
 */
#include "controles/SaidaJanelas.h"

#include "controles/ArteTolv.h"
#include "controles/ImpressaoRelatorio.h"
#include "controles/TFoPreview.h"
#include "plataforma/relatorio/Relatorio.h"

void SaidaJanelas::Visualiza(relatorio::Relatorio& relatorio) { MostraPreview(relatorio); }

bool SaidaJanelas::Imprime(relatorio::Relatorio& relatorio) { return ImprimeRelatorio(relatorio); }

QImage SaidaJanelas::Logo() const { return ArteTolv::imagemInicial().toImage(); }

void SaidaJanelas::VisualizaEmLotes(relatorio::Relatorio& relatorio, const std::function<void()>& proximoLote) {
  // Each batch registers the way to the next one with the preview that shows it.
  const std::function<void()> inicio = relatorio.aoIniciar;
  relatorio.aoIniciar = [inicio, proximoLote] {
    if (inicio) inicio();
    // The preview is given the way to the next batch each time a batch starts.
    DefineProximasPaginas(proximoLote);
  };
  MostraPreview(relatorio);
}

void SaidaJanelas::FimDoLote() { HabilitaProximasPaginas(); }

void InstalaSaidaJanelas() {
  static SaidaJanelas saida;
  InstalaSaidaRelatorio(&saida);
}
