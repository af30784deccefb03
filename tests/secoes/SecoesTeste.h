#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

namespace secoes_teste {

// Points the shared declaration connection at a declaration's database, as opening it does.
class Abertura : public TColecao {
 public:
  explicit Abertura(const QString& arquivo) { AbrirBancoDeclaracao(arquivo, false); }

 protected:
  void AbreConsulta(bd::Consulta&) override {}
};

// A company's declaration of 2013 whose database (a fresh copy of the template) is open.
class ComDeclaracaoAberta : public declaracao_teste::ComDeclaracao {
 protected:
  void SetUp() override {
    ComDeclaracao::SetUp();
    Abertura abertura(kBanco);
  }
  // Statements through a connection of their own, committed.
  void Roda(const QString& sql) const { m_pasta.roda(kBanco, sql); }
  QString Le(const QString& sql) const { return m_pasta.le(kBanco, sql); }
};

// The transactions open on the declaration's connection, but the one that counts them.
inline int TransacoesAbertas() {
  bd::Transacao t(*TColecao::GetBancoDeclaracao(), bd::OpcoesTransacao::somenteLeitura());
  bd::Consulta c(t, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
  c.abre();
  const int n = int(c.campo(1).inteiro()) - 1;
  c.fecha();
  t.commit();
  return n;
}

// A search of the sections reads in a transaction of its own, held while rows remain: Confirma
// ends it, a later search starts another, and a search dropped mid-read rolls its read back.
template <class Consulta, class Linha, class Criterio>
void ChecaFimDaLeitura(const Criterio& criterio) {
  const int antes = TransacoesAbertas();
  {
    Consulta consulta(*TColecao::GetBancoDeclaracao());
    consulta.Executa(criterio);
    std::vector<Linha> linhas;
    ASSERT_TRUE(consulta.Le(1, linhas)) << "the case needs more than one row";
    EXPECT_EQ(TransacoesAbertas(), antes + 1);
    consulta.Confirma();
    EXPECT_EQ(TransacoesAbertas(), antes);
    EXPECT_TRUE(consulta.Terminada());
    EXPECT_FALSE(consulta.Le(1, linhas));
    EXPECT_EQ(linhas.size(), 1u);
    consulta.Executa(criterio);
    EXPECT_TRUE(consulta.Le(1, linhas));
    EXPECT_EQ(TransacoesAbertas(), antes + 1);
  }
  EXPECT_EQ(TransacoesAbertas(), antes);
}

}  // namespace secoes_teste
