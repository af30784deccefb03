#pragma once

#include <QString>

#include <functional>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/TiposMensagem.h"

// A message that the logic behind a window asks that window to show, with the answer it needs.
// It is shown as the program shows it elsewhere: as a TErro's text of a kind (MostraTextoErro:
// caption by kind, help and buttons, with the program's hooks for errors), as a plain message of a
// kind (ExibeMensagem), or with a caption and flags of its own (MostraMensagem).
struct Aviso {
  enum class Via { Erro, Tipo, Proprio };

  Via via = Via::Erro;
  QString texto;
  int tipo = 1;  // 0 warning, 1 error, 2 information, 3 confirmation
  int contextoAjuda = 0;
  int botoes = TErro::kBotaoOk;
  QString titulo;  // Via::Proprio: the caption, shown with `flags` (Windows message-box numbering)
  int flags = 0;

  static Aviso DeErro(const QString& texto, int tipo, int contextoAjuda = 0, int botoes = TErro::kBotaoOk) {
    return {Via::Erro, texto, tipo, contextoAjuda, botoes, {}, 0};
  }
  static Aviso DoErro(const TErro& erro) {
    return DeErro(erro.GetMensagem(), erro.Tipo(), erro.ContextoAjuda(), erro.Botoes());
  }
  static Aviso DoTipo(const QString& texto, int tipo) { return {Via::Tipo, texto, tipo, 0, TErro::kBotaoOk, {}, 0}; }
  static Aviso Proprio(const QString& texto, const QString& titulo, int flags) {
    return {Via::Proprio, texto, 1, 0, TErro::kBotaoOk, titulo, flags};
  }
};

// Shows an Aviso and answers the button pressed: 1 OK, 6 Sim, 7 Não, 0 when nothing was shown.
// The window supplies it (controles' ExibeAviso); unset, nothing is shown and the answer is 0.
using MostraAviso = std::function<int(const Aviso& aviso)>;

// The kinds of an Aviso and the answers of the box, in the program's message-box numbering.
namespace TipoAviso = TipoMensagem;
namespace RespostaAviso = ResultadoMensagem;

// What a logic class keeps of its window's MostraAviso, with the shapes the messages take.
class Avisos {
 public:
  void Define(MostraAviso mostra) { m_mostra = std::move(mostra); }
  int operator()(const Aviso& aviso) const { return m_mostra ? m_mostra(aviso) : RespostaAviso::Nenhum; }
  // A TErro's text of a kind, and a TErro itself.
  int MostraTexto(const QString& texto, int tipo, int contextoAjuda = 0, int botoes = TErro::kBotaoOk) const {
    return (*this)(Aviso::DeErro(texto, tipo, contextoAjuda, botoes));
  }
  int Mostra(const TErro& erro) const { return (*this)(Aviso::DoErro(erro)); }
  // A plain message of a kind, and one with a caption and flags of its own.
  int Exibe(const QString& texto, int tipo) const { return (*this)(Aviso::DoTipo(texto, tipo)); }
  int MostraMensagem(const QString& texto, const QString& titulo, int flags) const {
    return (*this)(Aviso::Proprio(texto, titulo, flags));
  }

 private:
  MostraAviso m_mostra;
};
