#pragma once

// The message box of a test program. A program that links the box of controles gets the scripted
// box itself (CaixaMensagemFalsa). The cores' programs cannot reach a box: they get a stand-in
// with the same face that records what a core can still ask (the file routines' question) and
// what the logic's tests hand it (AvisoNaCaixa).
#if __has_include("controles/CaixaMensagem.h")

#include "suporte/CaixaMensagemFalsa.h"
using CaixaTeste = CaixaMensagemFalsa;

#else

#include <QString>

#include <utility>

#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/mensagens/TiposMensagem.h"
#include "suporte/RoteiroCaixa.h"

class CaixaTeste : public RoteiroCaixa {
 public:
  explicit CaixaTeste(int respostaPadrao = ResultadoMensagem::Ok) : RoteiroCaixa(respostaPadrao), m_anterior(atual()) {
    atual() = this;
    m_perguntaAnterior = DefinePerguntaAbertura([this](const QString& pergunta) {
      return MostraMensagem(pergunta, QStringLiteral("Abrir Arquivo"), 36) == ResultadoMensagem::Sim;
    });
  }
  ~CaixaTeste() {
    DefinePerguntaAbertura(std::move(m_perguntaAnterior));
    atual() = m_anterior;
  }
  CaixaTeste(const CaixaTeste&) = delete;
  CaixaTeste& operator=(const CaixaTeste&) = delete;

  // The one living now (the last made), or nullptr.
  static CaixaTeste*& atual() {
    static CaixaTeste* caixa = nullptr;
    return caixa;
  }

  int MostraMensagem(const QString& texto, const QString& titulo, int flags) { return registra(texto, titulo, flags); }

 private:
  CaixaTeste* m_anterior;
  PerguntaAbertura m_perguntaAnterior;
};

#endif
