#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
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

// Stores a fixture's rows, through `modelo.roda`, in a data folder with the shipped databases
// and the declaration's database (DeclaracaoVazia). A preparation of PastaProgramaTemp.
using Preenchimento = PastaProgramaTemp::Preparacao;

// The declaration's database of a filling, copied from the template: its name.
inline QString DeclaracaoVazia(const PastaProgramaTemp& modelo) {
  const QString& banco = declaracao_teste::ComDeclaracao::kBanco;
  if (!QFile::exists(modelo.dados() + u'/' + banco)) modelo.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), banco);
  return banco;
}

// Fills the data folder of `pasta` with the databases as `preenche` left them: the rows are
// stored once per run, under `nome`, and copied by file afterwards.
inline void CopiaPreenchida(const PastaProgramaTemp& pasta, const QString& nome, Preenchimento preenche) {
  pasta.copiaPreparada(nome, preenche);
}

// ComDeclaracaoAberta over rows stored once per run: each case opens a copy of its own, to
// change as it likes.
class ComDeclaracaoPreenchida : public ComDeclaracaoAberta {
 protected:
  ComDeclaracaoPreenchida(QString nome, Preenchimento preenche) : m_nome(std::move(nome)), m_preenche(preenche) {}
  void SetUp() override {
    ComDeclaracao::SetUp();
    CopiaPreenchida(m_pasta, m_nome, m_preenche);
    Abertura abertura(kBanco);
  }

 private:
  QString m_nome;
  Preenchimento m_preenche;
};

// The same for a suite whose cases only read: one copy, opened before its first case (its
// SetUpTestSuite calls AbreNaSuite) and closed after its last. Each case still gets clear failure
// flags, the scripted message box, the recorded failures and a declaration object of its own.
class ComDeclaracaoDaSuite : public testing::Test {
 protected:
  static void AbreNaSuite(const QString& nome, Preenchimento preenche) {
    FalhasBanco::Limpa();
    s_pasta = std::make_unique<PastaProgramaTemp>();
    CopiaPreenchida(*s_pasta, nome, preenche);
    CaixaTeste caixa;
    FalhasBancoRegistradas falhas;
    Abertura abertura(declaracao_teste::ComDeclaracao::kBanco);
    EXPECT_EQ(falhas.mensagens(), QStringList());
  }
  static void TearDownTestSuite() {
    TColecao::FechaConexoes();
    FalhasBanco::Limpa();
    s_pasta.reset();
  }
  void SetUp() override {
    const bd::Conexao* declaracao = TColecao::GetBancoDeclaracao();
    ASSERT_TRUE(declaracao && declaracao->conectada()) << "the suite's declaration did not open";
    FalhasBanco::Limpa();
    declaracao_teste::ComDeclaracao::IdentificaDeclaracao(m_tolv);
  }
  void TearDown() override {
    m_tolv.LiberaItens();
    FalhasBanco::Limpa();
  }

  CaixaTeste m_caixa;
  FalhasBancoRegistradas m_falhas;
  TTolv m_tolv;

 private:
  static inline std::unique_ptr<PastaProgramaTemp> s_pasta;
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
