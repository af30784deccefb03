#pragma once

#include <QString>
#include <QtDebug>

#include <functional>
#include <utility>

#include "nucleo/TiposMensagem.h"

// The message calls of the cores that still show their own messages. They reach the program's
// box (controles/CaixaMensagem) once one is installed; before that, the log, as the box does.
namespace MensagemNucleo {

struct Exibidor {
  std::function<int(const QString& texto, const QString& titulo, int flags)> mostra;
  // A text shown as a TErro's (controles/ExibicaoErros: MostraTextoErro).
  std::function<int(const QString& texto, int tipo, int contextoAjuda, int botoes)> mostraErro;
};

inline Exibidor& ExibidorAtual() {
  static Exibidor e;
  return e;
}

inline void DefineExibidor(Exibidor exibidor) { ExibidorAtual() = std::move(exibidor); }

inline int MostraMensagem(const QString& texto, const QString& titulo, int flags) {
  if (ExibidorAtual().mostra) return ExibidorAtual().mostra(texto, titulo, flags);
  qWarning().noquote() << titulo << ":" << texto;
  return ResultadoMensagem::Nenhum;
}

inline int ExibeMensagem(const QString& texto, int tipo, int = 0, int = 0) {
  return MensagemNucleo::MostraMensagem(texto, QString::fromUtf16(TipoMensagem::Titulo(tipo)), TipoMensagem::Flags(tipo));
}

inline int MostraTextoErro(const QString& texto, int tipo, int contextoAjuda = 0, int botoes = 1 << 2) {
  if (ExibidorAtual().mostraErro) return ExibidorAtual().mostraErro(texto, tipo, contextoAjuda, botoes);
  return MensagemNucleo::ExibeMensagem(texto, tipo);
}

}  // namespace MensagemNucleo

using namespace MensagemNucleo;
