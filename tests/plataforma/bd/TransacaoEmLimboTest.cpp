// A transaction left prepared in its database (in limbo) is ended by the next attachment, as the
// installed decision says, before anything else runs on it; without a decision nothing is looked
// at, and a decision that cannot be taken makes the attachment fail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BancoDeTeste.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"

// Its own scope: the test programs are built several files to a unit.
namespace transacao_em_limbo_testes {

namespace {

using Desfecho = bd::Conexao::Desfecho;

class TransactionInLimbo : public BancoDeTeste {
 protected:
  void SetUp() override {
    BancoDeTeste::SetUp();
    roda(QStringLiteral("CREATE TABLE T (X INTEGER);"));
    // The cases decide for themselves; the process's own decision comes back after them.
    m_doProcesso = bd::Conexao::defineDecisaoLimbo({});
  }
  void TearDown() override {
    bd::Conexao::defineDecisaoLimbo(m_doProcesso);
    BancoDeTeste::TearDown();
  }

  // A row inserted by a transaction prepared with `descricao` and let go, as a process stopped
  // between the phases leaves it; the connection detached.
  void DeixaEmLimbo(const QByteArray& descricao) {
    bd::Transacao t(m_conexao);
    bd::Consulta(t, QStringLiteral("INSERT INTO T VALUES (1)")).executa();
    t.prepara(descricao);
    t.soltaPreparada();
    EXPECT_FALSE(t.ativa());
    m_conexao.desconecta();
  }
  // Each decision asked: the file and the transaction.
  void Decide(Desfecho desfecho) {
    bd::Conexao::defineDecisaoLimbo([this, desfecho](const QString& arquivo, const bd::TransacaoEmLimbo& t) {
      m_pedidos.push_back({arquivo, t});
      return desfecho;
    });
  }
  int Linhas() {
    bd::Transacao t(m_conexao);
    bd::Consulta q(t, QStringLiteral("SELECT COUNT(*) FROM T"));
    q.abre();
    return q.campo(1).inteiro();
  }

  struct Pedido {
    QString arquivo;
    bd::TransacaoEmLimbo transacao;
  };
  std::vector<Pedido> m_pedidos;
  bd::Conexao::DecisaoLimbo m_doProcesso;
};

struct Caso {
  const char* nome;
  const char* descricao;
  Desfecho desfecho;
  int linhas;  // what the table holds once the transaction is ended
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class EndedByTheDecision : public TransactionInLimbo, public testing::WithParamInterface<Caso> {};

TEST_P(EndedByTheDecision, AtTheNextAttachmentWithWhatItsPrepareRecorded) {
  const Caso& c = GetParam();
  DeixaEmLimbo(c.descricao);
  Decide(c.desfecho);
  m_conexao.conecta();
  ASSERT_EQ(m_pedidos.size(), 1u);
  EXPECT_EQ(m_pedidos[0].arquivo, m_arquivo);
  EXPECT_GT(m_pedidos[0].transacao.numero, 0);
  EXPECT_EQ(m_pedidos[0].transacao.descricao, QByteArray(c.descricao));
  EXPECT_EQ(Linhas(), c.linhas);
  // Ended for good: the next attachment finds nothing to decide.
  m_conexao.desconecta();
  m_conexao.conecta();
  EXPECT_EQ(m_pedidos.size(), 1u);
  EXPECT_EQ(Linhas(), c.linhas);
}

const Caso kCasos[] = {
    {"Committed", "MARCA 1", Desfecho::Confirma, 1},
    {"RolledBack", "MARCA 2", Desfecho::Desfaz, 0},
    {"WithoutADescription", "", Desfecho::Desfaz, 0},
};

INSTANTIATE_TEST_SUITE_P(Decisions, EndedByTheDecision, testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(TransactionInLimbo, ADecisionThatCannotBeTakenFailsTheAttachmentAndLeavesItForTheNext) {
  DeixaEmLimbo("MARCA");
  bd::Conexao::defineDecisaoLimbo([](const QString&, const bd::TransacaoEmLimbo&) -> Desfecho {
    throw bd::ErroBanco(QStringLiteral("o índice não pôde ser lido."));
  });
  try {
    m_conexao.conecta();
    ADD_FAILURE() << "attached";
  } catch (const bd::ErroBanco& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível concluir uma gravação interrompida do banco de dados %1: o "
                                           "índice não pôde ser lido.")
                                .arg(m_arquivo));
  }
  EXPECT_FALSE(m_conexao.conectada());
  EXPECT_FALSE(bd::Conexao::arquivoEmUso(m_arquivo));
  Decide(Desfecho::Confirma);
  m_conexao.conecta();
  EXPECT_EQ(m_pedidos.size(), 1u);
  EXPECT_EQ(Linhas(), 1);
}

TEST_F(TransactionInLimbo, WithoutADecisionTheAttachmentLeavesItAlone) {
  DeixaEmLimbo("MARCA");
  m_conexao.conecta();
  bd::Transacao t(m_conexao);
  bd::Consulta q(t, QStringLiteral("SELECT COUNT(*) FROM T"));
  EXPECT_THROW(q.abre(), bd::ErroBanco);
  t.rollback();
  m_conexao.desconecta();
  Decide(Desfecho::Desfaz);
  m_conexao.conecta();
  EXPECT_EQ(m_pedidos.size(), 1u);
  EXPECT_EQ(Linhas(), 0);
}

}  // namespace

}  // namespace transacao_em_limbo_testes
