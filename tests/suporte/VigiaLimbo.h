#pragma once

#include <QString>
#include <QStringList>

#include <utility>

#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"

// While it lives, every transaction this process finds in limbo is looked at as it is decided:
// whether an attachment other than the one deciding still holds its database. The one that
// prepared it may be that one: a transaction ended from another attachment while the one that
// prepared it still lives is ended behind its back (the engine does not list a transaction let go
// prepared among the live ones, so the attachments are what can be seen). The installed decision
// still decides.
class VigiaLimbo {
 public:
  VigiaLimbo()
      : m_anterior(bd::Conexao::defineDecisaoLimbo([this](const QString& arquivo, const bd::TransacaoEmLimbo& t) {
          ++m_decididas;
          if (const int outras = Outras(arquivo); outras != 0)
            m_acompanhadas << QStringLiteral("%1 em %2 (%3)").arg(t.numero).arg(arquivo).arg(outras);
          return m_anterior ? m_anterior(arquivo, t) : bd::Conexao::Desfecho::Desfaz;
        })) {}
  ~VigiaLimbo() { bd::Conexao::defineDecisaoLimbo(std::move(m_anterior)); }
  VigiaLimbo(const VigiaLimbo&) = delete;
  VigiaLimbo& operator=(const VigiaLimbo&) = delete;

  // Transactions decided while another attachment held their database, with how many.
  const QStringList& acompanhadas() const { return m_acompanhadas; }
  // Transactions decided.
  int decididas() const { return m_decididas; }

 private:
  // The users' attachments of the database but the one deciding and this look's own (an attachment
  // made while a decision is taken decides nothing itself); -1 when it cannot be seen.
  static int Outras(const QString& arquivo) {
    try {
      bd::Conexao conexao(arquivo);
      conexao.conecta();
      bd::Transacao leitura(conexao, bd::OpcoesTransacao::somenteLeitura());
      bd::Consulta anexos(leitura, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS\n"
                                                  "WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
      anexos.abre();
      return anexos.campo(1).inteiro() - 1;
    } catch (const bd::ErroBanco&) {
      return -1;
    }
  }

  bd::Conexao::DecisaoLimbo m_anterior;
  QStringList m_acompanhadas;
  int m_decididas = 0;
};
