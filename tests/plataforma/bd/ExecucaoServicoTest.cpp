#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "BancoDanificado.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace execucao_servico_testes {

namespace {

// Runs a tool to its end, returning its whole output.
QStringList Roda(bd::ExecucaoServico servico) {
  servico.inicia();
  QStringList linhas;
  while (!servico.terminou()) linhas << servico.leLinhas(100);
  servico.confereFim();
  return linhas;
}

class DatabaseTools : public testing::Test {
 protected:
  void SetUp() override {
    m_pasta.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), QStringLiteral("TESTE.FDB"));
    banco_danificado::Povoa(m_arquivo, 400);
  }
  QString Dados(const char* nome) const { return m_pasta.dados() + u'/' + QString::fromLatin1(nome); }

  PastaProgramaTemp m_pasta;
  QString m_arquivo = m_pasta.dados() + QStringLiteral("/TESTE.FDB");
};

TEST_F(DatabaseTools, ValidationPointsAtAZeroedPageAndARestoredBackupKeepsTheRest) {
  // The smallest database that shows it: the tools then take a moment, not the template's whole
  // structure.
  ASSERT_TRUE(QFile::remove(m_arquivo));
  ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), m_arquivo));
  ASSERT_TRUE(QFile::setPermissions(m_arquivo, QFile::ReadOwner | QFile::WriteOwner));
  PastaProgramaTemp::desligaEscritaForcada(m_arquivo);
  banco_danificado::Povoa(m_arquivo, 400);
  const int linhas = banco_danificado::Conta(m_arquivo, QStringLiteral("BENEFICIARIOS"));
  ASSERT_GE(linhas, 400);
  EXPECT_EQ(bd::Servicos::achadosValidacao(Roda(bd::Servicos::validaBanco(m_arquivo))), QStringList());

  const auto pagina = banco_danificado::ZeraPaginaDeDados(m_arquivo, QStringLiteral("BENEFICIARIOS"));
  ASSERT_GT(pagina.registros, 0);
  EXPECT_THROW(banco_danificado::Conta(m_arquivo, QStringLiteral("BENEFICIARIOS")), bd::ErroBanco);

  const QStringList achados = bd::Servicos::achadosValidacao(Roda(bd::Servicos::validaBanco(m_arquivo)));
  EXPECT_TRUE(achados.contains(QStringLiteral("Number of data page errors: 1"))) << achados.join(" / ").toStdString();

  Roda(bd::Servicos::consertaBanco(m_arquivo));
  QFile copia(Dados("TESTE.GBK"));
  ASSERT_TRUE(copia.open(QIODevice::ReadWrite | QIODevice::NewOnly));
  Roda(bd::Servicos::copiaBanco(m_arquivo, copia.handle()));
  ASSERT_GT(copia.size(), 0);
  ASSERT_TRUE(copia.seek(0));
  // Restored into a folder of the test's own, as the repair restores into a folder of the run's.
  QTemporaryDir privada;
  ASSERT_TRUE(privada.isValid());
  const QString restaurado = privada.filePath(QStringLiteral("TESTE.FBK"));
  const QStringList restauracao = Roda(bd::Servicos::restauraBanco(copia.handle(), copia.size(), restaurado, 500));
  EXPECT_FALSE(restauracao.isEmpty()) << "a restauração conta o que faz";
  EXPECT_EQ(banco_danificado::Conta(restaurado, QStringLiteral("BENEFICIARIOS")), linhas - pagina.registros);
  bd::Conexao novo(restaurado);
  novo.conecta();
  EXPECT_EQ(novo.buffersPagina(), 500);
}

TEST_F(DatabaseTools, FailureAndStopAreErrorsWithTheToolsMessage) {
  QFile saida(Dados("TESTE.GBK"));
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::NewOnly));
  try {
    Roda(bd::Servicos::copiaBanco(Dados("NAO_HA.FDB"), saida.handle()));
    ADD_FAILURE() << "a cópia de um arquivo inexistente deveria falhar";
  } catch (const bd::ErroBanco& e) {
    EXPECT_TRUE(e.mensagem().startsWith("O programa gbak falhou: ")) << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains("NAO_HA.FDB")) << e.mensagem().toStdString();
  }

  bd::ExecucaoServico copia = bd::Servicos::copiaBanco(m_arquivo, saida.handle());
  copia.inicia();
  copia.leLinhas(50);
  copia.para();
  EXPECT_TRUE(copia.terminou());
  EXPECT_TRUE(copia.leLinhas(50).isEmpty());
  EXPECT_THROW(copia.confereFim(), bd::ErroBanco);
  // Stopped, it holds the file no more: the program's engine opens it at once.
  EXPECT_EQ(banco_danificado::Conta(m_arquivo, QStringLiteral("BENEFICIARIOS")), 400);

  bd::ExecucaoServico ausente(QStringLiteral("ferramenta-que-nao-existe"), {});
  EXPECT_THROW(ausente.inicia(), bd::ErroBanco);
}

// The tools open the database by its path: below the program folder, a link under a database's name
// is refused before any of them starts, whatever it leads to.
TEST_F(DatabaseTools, ToolsAreRefusedALinkUnderADatabasesName) {
  ASSERT_TRUE(QFile::link(m_arquivo, Dados("LINK.FDB")));
  QFile saida(Dados("TESTE.GBK"));
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::NewOnly));
  const std::function<bd::ExecucaoServico()> ferramentas[] = {
      [&] { return bd::Servicos::consertaBanco(Dados("LINK.FDB")); },
      [&] { return bd::Servicos::validaBanco(Dados("LINK.FDB")); },
      [&] { return bd::Servicos::copiaBanco(Dados("LINK.FDB"), saida.handle()); }};
  for (const auto& ferramenta : ferramentas) {
    try {
      ferramenta();
      ADD_FAILURE() << "a ferramenta deveria ser recusada";
    } catch (const bd::ErroBanco& e) {
      EXPECT_TRUE(e.recusado());
      EXPECT_TRUE(e.mensagem().contains(QStringLiteral("link simbólico"))) << e.mensagem().toStdString();
    }
  }
  EXPECT_EQ(saida.size(), 0);
}

// A tool that does not end within its limit is stopped, and its run fails saying so.
TEST(ExecucaoServico, ToolThatExceedsTheLimitIsStopped) {
  bd::ExecucaoServico sem_fim(QStringLiteral("sleep"), {QStringLiteral("600")});
  sem_fim.defineLimite(1);
  sem_fim.inicia();
  while (!sem_fim.terminou()) sem_fim.leLinhas(100);
  EXPECT_TRUE(sem_fim.parada());
  try {
    sem_fim.confereFim();
    ADD_FAILURE() << "uma ferramenta interrompida pelo limite deveria falhar";
  } catch (const bd::ErroBanco& e) {
    EXPECT_EQ(e.mensagem(), "O programa sleep não terminou em 1 segundos e foi interrompido.");
  }
  // The tools of the repair have one that grows with the file.
  const QString arquivo = CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/TOLV2014PD.FDB");
  const int mb = int(QFileInfo(arquivo).size() >> 20);
  EXPECT_EQ(bd::Servicos::validaBanco(arquivo).limite(), bd::Servicos::kLimiteMinimo + mb * bd::Servicos::kLimitePorMB);
}

}  // namespace

}  // namespace execucao_servico_testes
