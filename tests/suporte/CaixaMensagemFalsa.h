#pragma once

#include <QString>

#include "suporte/QtGtest.h"

#include "controles/CaixaMensagem.h"
#include "suporte/RoteiroCaixa.h"

// Stands in for the program's message box while it lives: records every message and answers
// from a script (then with the default answer).
class CaixaMensagemFalsa : public ICaixaMensagem, public RoteiroCaixa {
 public:
  explicit CaixaMensagemFalsa(int respostaPadrao = ResultadoMensagem::Ok)
      : RoteiroCaixa(respostaPadrao), m_anterior(InstalaCaixaMensagem(this)) {}
  ~CaixaMensagemFalsa() override { InstalaCaixaMensagem(m_anterior); }

  int MostraMensagem(const QString& texto, const QString& titulo, int flags) override {
    return registra(texto, titulo, flags);
  }

 private:
  ICaixaMensagem* m_anterior;
};
