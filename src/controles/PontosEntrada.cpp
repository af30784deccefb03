/*
 * Keeps the program's one table of entry points and the notice for an action that is not
 * available.
 */
#include "controles/PontosEntrada.h"

#include "controles/CaixaMensagem.h"

PontosEntrada& PontosEntrada::doPrograma() {
  static PontosEntrada entradas;
  return entradas;
}

void AvisaIndisponivel(const QString& legendaAcao) {
  QString nome = legendaAcao;
  // "&Calcular..." becomes "Calcular".
  nome.remove(u'&');
  if (nome.endsWith(QStringLiteral("..."))) nome.chop(3);
  ExibeMensagem(QStringLiteral("%1: esta função ainda não está disponível nesta versão do programa.").arg(nome.trimmed()),
                TipoMensagem::Informacao);
}
