/*
 * Runs the rejected-proof error report, printing it through EmiteRelatorio. Any failure text it
 * reports is shown in an error message box.
 */
#include "validador/gui/ErrosImportComprovante.h"

#include "controles/CaixaMensagem.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "validador/RelatorioErrosComprovante.h"

void MostraErrosImportComprovante(const QString& raiz, int rejeitadas) {
  QString falha;
  ExecutaErrosImportComprovante(raiz, rejeitadas, [](relatorio::Relatorio& rel) { EmiteRelatorio(rel, true); }, &falha);
  if (!falha.isEmpty()) ExibeMensagem(falha, TipoMensagem::Erro);
}
