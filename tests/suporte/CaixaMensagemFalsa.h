#pragma once

#include <QString>

#include "suporte/QtGtest.h"

#include <deque>
#include <vector>

#include "controles/CaixaMensagem.h"

// Stands in for the program's message box while it lives: records every message and answers
// from a script (then with the default answer).
class CaixaMensagemFalsa : public ICaixaMensagem {
 public:
  struct Chamada {
    QString texto;
    QString titulo;
    int flags;
  };

  explicit CaixaMensagemFalsa(int respostaPadrao = ResultadoMensagem::Ok)
      : m_anterior(InstalaCaixaMensagem(this)), m_padrao(respostaPadrao) {}
  ~CaixaMensagemFalsa() override { InstalaCaixaMensagem(m_anterior); }

  int MostraMensagem(const QString& texto, const QString& titulo, int flags) override {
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
  ICaixaMensagem* m_anterior;
  int m_padrao;
  std::deque<int> m_respostas;
  std::vector<Chamada> m_chamadas;
};
