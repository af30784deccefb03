#pragma once

#include <QString>

#include <functional>

#include "nucleo/mensagens/Erros.h"

class EFalhaBanco;
struct Aviso;

// Shows a TErro as its own message: its text, its kind, its help and its buttons. Answers the
// button pressed: 1, 6, 7, or 0 when nothing was shown.
int MostraErro(const TErro& erro);
// Shows a text as a TErro of that kind is shown: the search window is minimized first, nothing
// shows while the verification window is in view (TVerificacaoEmCurso), and after an error the
// error hook runs.
int MostraTextoErro(const QString& texto, int tipo, int contextoAjuda = 0, int botoes = TErro::kBotaoOk);

// Hook called after a message of kind 1 was shown (registered once by the main window).
void DefineCallbackErro(std::function<void()> gancho);

// What the message display needs of the search window: it is minimized before any message shows.
namespace JanelasMensagem {
void DefineMinimizaPesquisa(std::function<void()> minimiza);  // empty when no search window
}  // namespace JanelasMensagem

// What the guard of slots and event handlers (GuardaEventos) shows of a caught exception: a
// TErro as its own message (its kind, its buttons), any other exception as an error with its
// text, through the program's message box. It also takes the database's failures (EFalhaBanco,
// raised or handed to AvisaFalhaBanco) through TrataFalhaBanco. The program installs it at start,
// before any window.
void InstalaExibicaoErros();

// The program's policy for a failure of the database: its side was marked already; its message
// is shown as an error (OK button, no help), and a fatal one then ends the process.
void TrataFalhaBanco(const EFalhaBanco& falha);

// Shows what the logic behind a window asks (logica/Aviso) in the program's message box, and
// answers the button pressed.
int ExibeAviso(const Aviso& aviso);

// What ends the process after a fatal failure was shown; it must not return. The default is
// std::_Exit(1): nothing more is written, no window closes. Tests install one that throws.
// Returns the one it replaces.
using Encerramento = std::function<void()>;
Encerramento DefineEncerramento(Encerramento fim);
