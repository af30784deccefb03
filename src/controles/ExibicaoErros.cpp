/*
 * Routes the program's errors to the message box. MostraTextoErro is the common path: it minimizes
 * the search window, shows nothing while the verification window is in view, shows the message,
 * and runs the error hook after an error. MostraErro, ExibeAviso and the display installed in
 * GuardaEventos lead to it or to ExibeMensagem directly. A database failure goes through
 * TrataFalhaBanco, which shows its message and, when the failure is fatal, calls the installed
 * Encerramento and then ends the process. The hooks and the Encerramento are file-level state, set
 * by the Define functions before they are needed.
 */
#include "controles/ExibicaoErros.h"

#include <QtDebug>

#include <cstdlib>

#include "logica/Aviso.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "nucleo/mensagens/Erros.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

// A function-local static, so it exists the first time it is asked for, even on a fatal path; it
// starts as an empty function.
Encerramento& encerramento() {
  static Encerramento e;
  return e;
}

std::function<void()> g_ganchoErro;
std::function<void()> g_minimizaPesquisa;

}  // namespace

int MostraErro(const TErro& erro) {
  return MostraTextoErro(erro.GetMensagem(), erro.Tipo(), erro.ContextoAjuda(), erro.Botoes());
}

int MostraTextoErro(const QString& texto, int tipo, int contextoAjuda, int botoes) {
  // The search window is minimized even when the message is then suppressed.
  if (g_minimizaPesquisa) g_minimizaPesquisa();
  // While the verification window is in view, Nenhum is answered and the error hook does not run
  // either.
  if (TVerificacaoEmCurso::instancia().JanelaEmVista()) return ResultadoMensagem::Nenhum;
  const int botao = ExibeMensagem(texto, tipo, contextoAjuda, botoes);
  // The hook runs only after the box has closed, and only for the error kind.
  if (tipo == TipoMensagem::Erro && g_ganchoErro) g_ganchoErro();
  return botao;
}

void DefineCallbackErro(std::function<void()> gancho) { g_ganchoErro = std::move(gancho); }

namespace JanelasMensagem {
void DefineMinimizaPesquisa(std::function<void()> minimiza) { g_minimizaPesquisa = std::move(minimiza); }
}  // namespace JanelasMensagem

// Returns the previous Encerramento so a caller can put it back later.
Encerramento DefineEncerramento(Encerramento fim) {
  Encerramento anterior = std::move(encerramento());
  encerramento() = std::move(fim);
  return anterior;
}

int ExibeAviso(const Aviso& aviso) {
  switch (aviso.via) {
    case Aviso::Via::Erro: return MostraTextoErro(aviso.texto, aviso.tipo, aviso.contextoAjuda, aviso.botoes);
    case Aviso::Via::Tipo: return ExibeMensagem(aviso.texto, aviso.tipo);
    case Aviso::Via::Proprio: return MostraMensagem(aviso.texto, aviso.titulo, aviso.flags);
  }
  // Reached only for a Via value outside the three cases.
  return ResultadoMensagem::Nenhum;
}

void TrataFalhaBanco(const EFalhaBanco& falha) {
  if (falha.Exibe()) {
    try {
      MostraTextoErro(falha.Mensagem(), TipoMensagem::Erro, 0, TErro::kBotaoOk);
    } catch (const std::exception& e) {
      // The box itself failed: the process still ends when it must.
      qWarning().noquote() << "Erro:" << falha.Mensagem() << "/" << e.what();
    }
  }
  if (!falha.Fatal()) return;
  // An installed Encerramento runs first; if it returns, std::_Exit(1) ends the process without
  // destructors or atexit handlers. A failure that is not shown still gets here when it is fatal.
  if (encerramento()) encerramento()();
  std::_Exit(1);
}

void InstalaExibicaoErros() {
  // TErro is tried first, then the database's error, whose engine text goes under a general
  // sentence through FalhaOperacao; anything else shows GuardaEventos::texto.
  GuardaEventos::defineExibidor([](const std::exception* e) {
    if (const auto* erro = dynamic_cast<const TErro*>(e))
      MostraErro(*erro);
    else if (const auto* banco = dynamic_cast<const bd::ErroBanco*>(e))
      // A refusal of the database that no caller told in its own words: never the engine's alone.
      ExibeMensagem(FalhaOperacao(QStringLiteral("Não foi possível concluir a operação no banco de dados."),
                                  banco->mensagem()),
                    TipoMensagem::Erro);
    else
      ExibeMensagem(GuardaEventos::texto(e), TipoMensagem::Erro);
  });
  // Answers whether the exception was taken: true only for an EFalhaBanco, which is handed to
  // AvisaFalhaBanco.
  GuardaEventos::defineFatal([](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const EFalhaBanco& falha) {
      AvisaFalhaBanco(falha);
      return true;
    } catch (...) {
      return false;  // not the database's: the display shows it
    }
  });
  DefineTratadorFalhaBanco(TrataFalhaBanco);
}
