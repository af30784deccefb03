/*
 * Runs a multi-statement script in one transaction against the fixture's test database, checks
 * that the shipped database files keep forced writes, and changes a file's write mode and page
 * buffers through the service calls. The script case depends on statements being split on the
 * current terminator, which `SET TERM` changes. Quotes and comments must not end a statement. The
 * service case changes the file only while the fixture's connection is detached, then reconnects
 * to read the stored settings back.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "BancoDeTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace script_servicos_testes {

namespace {

using DatabaseScript = BancoDeTeste;

TEST_F(DatabaseScript, DefinitionsHoldForTheFollowingCommands) {
  bd::Transacao t(m_conexao);
  // The quoted 'um; dois' must stay one value and the procedure body holds its own semicolons, so
  // this only parses if splitting follows the terminator set by SET TERM and skips text inside
  // quotes.
  bd::Script(t).executa(QStringLiteral(
      "SET SQL DIALECT 3;\nSET NAMES UTF8;\n"
      "CREATE TABLE NOTA (ID INTEGER, TEXTO VARCHAR(20));\n"
      "INSERT INTO NOTA VALUES (1, 'um; dois');\n"
      "SET TERM ^ ;\n"
      "CREATE PROCEDURE CONTA RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM NOTA INTO :N; END^\n"
      "SET TERM ; ^\n"
      "-- depois do procedimento\nINSERT INTO NOTA VALUES (2, 'três');"));
  bd::Consulta c(t, QStringLiteral("EXECUTE PROCEDURE CONTA"));
  c.executa();
  // Rows 1 and 2 both exist when CONTA runs; row 2 was inserted after the terminator went back to
  // ';' and after a comment line.
  EXPECT_EQ(c.campo("N").inteiro(), 2);
  t.rollback();  // a definition commits what ran before it; the last row goes
  bd::Consulta d(t, QStringLiteral("SELECT COUNT(*) FROM NOTA"));
  d.abre();
  EXPECT_EQ(d.campo(1).inteiro(), 1);

  // The first insert runs before the second fails on a table that does not exist, and that failure
  // reaches the caller as ErroBanco.
  EXPECT_THROW(bd::Script(t).executa(QStringLiteral("INSERT INTO NOTA VALUES (3, 'x'); INSERT INTO NADA VALUES (1);")),
               bd::ErroBanco);
}

TEST(Servicos, DeliveredDatabasesHaveForcedWrites) {
  // The shipped files themselves, copied as they are, without the tests' switch.
  PastaProgramaTemp pasta;
  // Both shipped files are copied into the temporary program folder, so each is opened under its
  // own name and its header is read as it was shipped.
  for (const char* nome : {"Tolv.FDB", "TOLV2014PD.FDB"}) {
    const QString destino = pasta.dados() + "/" + nome;
    ASSERT_TRUE(QFile::copy(PastaProgramaTemp::bancosConstruidos() + "/" + nome, destino));
    bd::Conexao c(destino);
    c.conecta();
    EXPECT_TRUE(c.escritaForcada()) << nome;
  }
}

TEST_F(DatabaseScript, ServiceChangesWriteModeAndBuffers) {
  // The service calls work on the file itself, so the connection is closed first and reopened
  // afterwards to read back what was stored.
  m_conexao.desconecta();
  bd::Servicos::defineEscritaForcada(m_arquivo, true);
  bd::Servicos::defineBuffersPagina(m_arquivo, 3000);
  m_conexao.conecta();
  EXPECT_TRUE(m_conexao.escritaForcada());
  EXPECT_EQ(m_conexao.buffersPagina(), 3000);
  m_conexao.desconecta();
  bd::Servicos::defineEscritaForcada(m_arquivo, false);
  m_conexao.conecta();
  EXPECT_FALSE(m_conexao.escritaForcada());
  // A path where no database exists makes the service call throw.
  EXPECT_THROW(bd::Servicos::defineEscritaForcada(m_pasta.dados() + "/NAO_HA.FDB", true), bd::ErroBanco);
}

}  // namespace

}  // namespace script_servicos_testes
