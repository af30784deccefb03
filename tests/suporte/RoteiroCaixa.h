#pragma once

#include <QString>

#include <deque>
#include <vector>

// What a test's message box keeps: every message shown, and the answers of a script (then the
// default answer).
class RoteiroCaixa {
 public:
  struct Chamada {
    QString texto;
    QString titulo;
    int flags;
  };

  explicit RoteiroCaixa(int respostaPadrao) : m_padrao(respostaPadrao) {}

  void responde(int resposta) { m_respostas.push_back(resposta); }
  const std::vector<Chamada>& chamadas() const { return m_chamadas; }
  const Chamada& ultima() const { return m_chamadas.back(); }
  void limpa() { m_chamadas.clear(); }

 protected:
  // Records the message and gives the script's next answer.
  int registra(const QString& texto, const QString& titulo, int flags) {
    m_chamadas.push_back({texto, titulo, flags});
    if (m_respostas.empty()) return m_padrao;
    const int r = m_respostas.front();
    m_respostas.pop_front();
    return r;
  }

 private:
  int m_padrao;
  std::deque<int> m_respostas;
  std::vector<Chamada> m_chamadas;
};
