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

#include <deque>
#include <utility>
#include <vector>

#include "nucleo/TiposMensagem.h"
#include "nucleo/UtilArquivos.h"

class CaixaTeste {
 public:
  struct Chamada {
    QString texto;
    QString titulo;
    int flags;
  };

  explicit CaixaTeste(int respostaPadrao = ResultadoMensagem::Ok) : m_anterior(atual()), m_padrao(respostaPadrao) {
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

  int MostraMensagem(const QString& texto, const QString& titulo, int flags) {
    m_chamadas.push_back({texto, titulo, flags});
    if (m_respostas.empty()) return m_padrao;
    const int r = m_respostas.front();
    m_respostas.pop_front();
    return r;
  }

  void responde(int resposta) { m_respostas.push_back(resposta); }
  const std::vector<Chamada>& chamadas() const { return m_chamadas; }
  const Chamada& ultima() const { return m_chamadas.back(); }
  void limpa() { m_chamadas.clear(); }

 private:
  CaixaTeste* m_anterior;
  PerguntaAbertura m_perguntaAnterior;
  int m_padrao;
  std::deque<int> m_respostas;
  std::vector<Chamada> m_chamadas;
};

#endif
