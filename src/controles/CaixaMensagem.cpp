/*
 * Keeps a single installed message box, which it does not own, and routes every message function
 * through it. Without a box, texts go to the debug log and the answer is 0.
 */
#include "controles/CaixaMensagem.h"

#include <QtDebug>

#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/mensagens/Mensagens.h"

namespace {
ICaixaMensagem* g_caixa = nullptr;
}

ICaixaMensagem* InstalaCaixaMensagem(ICaixaMensagem* caixa) {
  ICaixaMensagem* anterior = g_caixa;
  g_caixa = caixa;
  // Each install, even of nullptr, sets the file routines' question again. Flags 36 are the
  // question icon with the Sim and Não buttons, and only a Sim answer counts as yes.
  DefinePerguntaAbertura([](const QString& pergunta) {
    return ::MostraMensagem(pergunta, QStringLiteral("Abrir Arquivo"), 36) == ResultadoMensagem::Sim;
  });
  return anterior;
}

int MostraMensagem(const QString& texto, const QString& titulo, int flags) {
  if (!g_caixa) {
    qWarning().noquote() << titulo << ":" << texto;
    return ResultadoMensagem::Nenhum;
  }
  return g_caixa->MostraMensagem(texto, titulo, flags);
}

int ExibeMensagem(const QString& texto, int tipo, int, int) {
  // The help context and the buttons are dropped; only the kind picks the caption and the flags.
  return ::MostraMensagem(texto, QString::fromUtf16(TipoMensagem::Titulo(tipo)), TipoMensagem::Flags(tipo));
}

void AvisaDeclaracaoInexistente(int criterio) {
  const QString alvo = criterio == 0   ? QStringLiteral("CPF/CNPJ.")
                       : criterio == 1 ? QStringLiteral("nome/nome empresarial.")
                                       : QStringLiteral("ano-calendário.");
  // Filled by plain text formatting, not by the catalogue's: no full stop is added.
  ::MostraMensagem(Mensagens::texto(Mensagens::kDeclaracaoInexistente).replace(QStringLiteral("%s"), alvo),
                   QStringLiteral("Aviso"), 64);
}
