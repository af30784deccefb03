/*
 * Tests the query layer. TextoSql turns named parameters into positional marks and splits scripts.
 * Consulta runs against a PESSOA table of four rows that DatabaseQuery's SetUp creates. The
 * Consulta tests cover opening with a callback that may stop the engine, parameters by name,
 * fields by name or position, and cached two-way navigation against forward-only reading. They
 * also cover locate, edits kept in memory, and how commit, rollback and engine errors reach a
 * query.
 */
#include <gtest/gtest.h>

#include <QThread>

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/TextoSql.h"
#include "BancoDeTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace consulta_testes {

using bd::Consulta;
using bd::Dado;

namespace {

// The SQL given, the text expected, and one name per mark in order; a bare ? in the source gives
// an empty name.
struct CasoTexto {
  const char* sql;
  const char* esperado;
  QStringList nomes;
};

class SqlTextConverts : public testing::TestWithParam<CasoTexto> {};

TEST_P(SqlTextConverts, ReplacesNamesOutsideQuotesAndComments) {
  const auto t = bd::TextoSql::converte(QString::fromUtf8(GetParam().sql));
  EXPECT_EQ(t.sql(), QString::fromUtf8(GetParam().esperado));
  EXPECT_EQ(t.nomes(), GetParam().nomes);
}

// Names come out in upper case and are listed at each position where they occur. Quoted text,
// double-quoted identifiers and both kinds of comment are left alone, and names may hold digits, _
// and $.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlTextConverts,
    testing::Values(
        CasoTexto{"SELECT * FROM T WHERE A = :a OR B = :A", "SELECT * FROM T WHERE A = ? OR B = ?", {"A", "A"}},
        CasoTexto{"UPDATE T SET X = ':NAO' WHERE Y = :SIM", "UPDATE T SET X = ':NAO' WHERE Y = ?", {"SIM"}},
        CasoTexto{"SELECT 'it''s :X' FROM T WHERE \"C:D\" = :Y", "SELECT 'it''s :X' FROM T WHERE \"C:D\" = ?", {"Y"}},
        CasoTexto{"SELECT 1 -- :COMENTARIO\nFROM T WHERE A = ? AND B = :B_1", "SELECT 1 -- :COMENTARIO\nFROM T WHERE A = ? AND B = ?", {"", "B_1"}},
        CasoTexto{"SELECT /* :X */ 1 FROM T WHERE D = :DATA$2", "SELECT /* :X */ 1 FROM T WHERE D = ?", {"DATA$2"}},
        CasoTexto{"SELECT CAST(:N AS INTEGER) FROM T", "SELECT CAST(? AS INTEGER) FROM T", {"N"}}));

TEST(SqlTextScript, SplitsRespectingSetTerm) {
  const QStringList comandos = bd::TextoSql::divideScript(QStringLiteral(
      "-- cabeçalho\nCREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (';');\n"
      "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES (1); END^\n"
      "SET TERM ; ^\n/* fim */ COMMIT;"));
  // Comments are dropped and a ; inside quotes does not split. The SET TERM lines yield no
  // command, the procedure body keeps its inner ; until ^, and no command keeps its terminator.
  ASSERT_EQ(comandos.size(), 4);
  EXPECT_EQ(comandos[0], "CREATE TABLE A (X INTEGER)");
  EXPECT_EQ(comandos[1], "INSERT INTO A VALUES (';')");
  EXPECT_EQ(comandos[2], "CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES (1); END");
  EXPECT_EQ(comandos[3], "COMMIT");
}

// Type 2 rows share the number prefix 11222333 and names starting "Construções" in two cases. Row
// 2 has a null birth date and balance, and row 3 has a balance of -0.0001.
class DatabaseQuery : public BancoDeTeste {
 protected:
  void SetUp() override {
    BancoDeTeste::SetUp();
    roda(QStringLiteral(
        "CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, TIPO CHAR(1), NUMERO VARCHAR(14), "
        "NOME VARCHAR(60), NASCIMENTO DATE, SALDO NUMERIC(18,4));"
        "INSERT INTO PESSOA VALUES (1, '1', '123456789', 'Ana Souza', '1980-02-29', 10.5);"
        "INSERT INTO PESSOA VALUES (2, '2', '112223330001', 'Construções Ltda', NULL, NULL);"
        "INSERT INTO PESSOA VALUES (3, '2', '112223330002', 'CONSTRUÇÕES FILIAL', '2001-01-01', -0.0001);"
        "INSERT INTO PESSOA VALUES (4, '1', '987654321', 'Bruno', '1975-12-31', 0);"));
  }
};

// A statement whose first row is long to come (a count over billions of rows, minutes of work):
// while the engine works the caller is asked to go on, the first time at once; told to stop, the
// engine stops and the query stays closed. A quick one opens as abre() opens it. A stop that
// comes once the engine's work is done leaves no cancel behind: the connection serves on.
TEST_F(DatabaseQuery, AStatementSlowToOpenAsksTheCallerToGoOnAndStopsWhenTold) {
  bd::Transacao t(m_conexao);
  // A four-way cross join of a system table, slow enough for the callback to be asked more than
  // once.
  Consulta lenta(t, QStringLiteral("SELECT COUNT(*) FROM RDB$TYPES A, RDB$TYPES B, RDB$TYPES C, RDB$TYPES D"));
  int perguntas = 0;
  // The callback answers go on at 1 and 2 and stop at 3, so abre returns false after exactly three
  // questions.
  EXPECT_FALSE(lenta.abre([&] { return ++perguntas < 3; }));
  EXPECT_EQ(perguntas, 3);
  EXPECT_FALSE(lenta.aberta());

  Consulta rapida(t, QStringLiteral("SELECT NOME FROM PESSOA ORDER BY ID"));
  perguntas = 0;
  // A callback that always goes on: even the quick statement asks it at least once.
  ASSERT_TRUE(rapida.abre([&] { return ++perguntas > 0; }));
  EXPECT_GE(perguntas, 1);
  EXPECT_EQ(rapida.campo("NOME").texto(), "Ana Souza");
  rapida.fecha();
  // Each round lets the engine finish during the 200 ms sleep, then says stop. A fresh count on
  // the same transaction must still see 4 rows, so no cancel was left pending.
  for (int vez = 0; vez < 3; ++vez) {
    // The engine done before the answer comes.
    EXPECT_FALSE(rapida.abre([&] {
      QThread::msleep(200);
      return false;
    }));
    EXPECT_FALSE(rapida.aberta());
    Consulta conta(t, QStringLiteral("SELECT COUNT(*) FROM PESSOA"));
    conta.abre();
    EXPECT_EQ(conta.campo(1).inteiro(), 4) << vez;
  }
  t.commit();
}

TEST_F(DatabaseQuery, RepeatedParameterTakesOneValueInEveryPosition) {
  bd::Transacao t(m_conexao);
  // :RAIZ and :raiz are one parameter, so nomesParametros lists each name once, in upper case, in
  // order of first use.
  Consulta c(t, QStringLiteral("SELECT ID FROM PESSOA WHERE TIPO = :TIPO AND (NUMERO STARTING WITH :RAIZ "
                               "OR NOME STARTING WITH :raiz) ORDER BY ID"),
             Consulta::Modo::Cache);
  EXPECT_EQ(c.nomesParametros(), (QStringList{"TIPO", "RAIZ"}));
  c.param("tipo", "2");
  c.param("RAIZ", "11222333");
  c.abre();
  // TIPO 2 with NUMERO starting 11222333 matches rows 2 and 3.
  EXPECT_EQ(c.quantidade(), 2);
  c.fecha();
  c.param("RAIZ", "CONS");  // a value set again replaces it at every position
  c.abre();
  // STARTING WITH is case-sensitive: "CONS" matches row 3's upper-case name but not row 2's
  // "Construções".
  ASSERT_EQ(c.quantidade(), 1);
  EXPECT_EQ(c.campo("ID").inteiro(), 3);
  EXPECT_THROW(c.param("INEXISTENTE", 1), bd::ErroBanco);
}

TEST_F(DatabaseQuery, NamesGivenInTheirOrderOrAnyOtherReachTheirPositions) {
  bd::Transacao t(m_conexao);
  // Two columns share the alias X, so a lookup by name must pick the first.
  Consulta c(t, QStringLiteral("SELECT ID AS X, NOME AS X, TIPO FROM PESSOA WHERE TIPO = :TIPO AND ID >= :MINIMO "
                               "AND ID <= :MAXIMO AND (NUMERO STARTING WITH :RAIZ OR NOME STARTING WITH :RAIZ) "
                               "ORDER BY ID"),
             Consulta::Modo::Cache);
  // Each case names the inputs in another order (a name twice in the text, one in lower case)
  // and gives the rows it must find.
  struct Caso {
    std::vector<std::pair<const char*, bd::Dado>> valores;
    QList<int> ids;
  };
  // Values stay set across fecha and abre, so the last case only changes TIPO and MINIMO. It keeps
  // MAXIMO 9 and RAIZ "B" from the case before and finds row 4. In the second case RAIZ given as
  // QString() lets both type 1 rows through, so it does not reach the engine as null.
  const Caso casos[] = {
      {{{"TIPO", QStringLiteral("2")}, {"MINIMO", 1}, {"MAXIMO", 4}, {"RAIZ", QStringLiteral("11222333")}}, {2, 3}},
      {{{"TIPO", QStringLiteral("1")}, {"MINIMO", 1}, {"MAXIMO", 4}, {"RAIZ", QString()}}, {1, 4}},
      {{{"TIPO", QStringLiteral("1")}, {"MINIMO", 1}, {"MAXIMO", 4}, {"RAIZ", QStringLiteral("B")}}, {4}},
      {{{"MAXIMO", 3}, {"TIPO", QStringLiteral("2")}, {"raiz", QStringLiteral("CONS")}, {"MINIMO", 3}}, {3}},
      {{{"RAIZ", QStringLiteral("B")}, {"MINIMO", 0}, {"TIPO", QStringLiteral("1")}, {"MAXIMO", 9}}, {4}},
      {{{"TIPO", QStringLiteral("1")}, {"MINIMO", 2}}, {4}},
  };
  for (const Caso& caso : casos) {
    for (const auto& [nome, valor] : caso.valores) c.param(QString::fromLatin1(nome), valor);
    c.abre();
    QList<int> ids;
    for (; !c.eof(); c.proximo()) {
      // The first of two fields of one name answers for it, whichever was read before.
      EXPECT_EQ(c.campo("TIPO").texto(), c.campo(3).texto());
      ids << c.campo("X").inteiro();
      EXPECT_EQ(c.campo("x").inteiro(), c.campo(1).inteiro());
      EXPECT_EQ(c.campo(QStringLiteral("X")).inteiro(), ids.back());
    }
    c.fecha();
    EXPECT_EQ(ids, caso.ids);
  }
  // A name that merely extends an existing one is refused.
  EXPECT_THROW(c.param("TIPOS", "1"), bd::ErroBanco);
}

TEST_F(DatabaseQuery, FieldsByNameAndPositionAndNulls) {
  bd::Transacao t(m_conexao);
  Consulta c(t, QStringLiteral("SELECT ID, TIPO, NOME, NASCIMENTO, SALDO FROM PESSOA WHERE ID = :ID"));
  c.param("ID", 2);
  c.abre();
  ASSERT_FALSE(c.eof());
  EXPECT_EQ(c.quantidadeCampos(), 5);
  EXPECT_EQ(c.nomeCampo(3), "NOME");
  EXPECT_EQ(c.campo(3).texto(), QString::fromUtf8("Construções Ltda"));
  EXPECT_EQ(c.campo("tipo").texto(), "2");
  // Row 2's null fields read as an invalid date, zero ten-thousandths and empty text.
  EXPECT_TRUE(c.campo(4).nulo());
  EXPECT_FALSE(c.campo(4).data().isValid());
  EXPECT_TRUE(c.campo("SALDO").nulo());
  EXPECT_EQ(c.campo("SALDO").dezMilesimos(), 0);
  EXPECT_EQ(c.campo("SALDO").texto(), "");
  EXPECT_THROW(c.campo("NAO_HA"), bd::ErroBanco);
  EXPECT_THROW(c.campo(6), bd::ErroBanco);
  c.fecha();
  c.param("ID", 1);
  c.abre();
  EXPECT_EQ(c.campo(4).data(), QDate(1980, 2, 29));
  // 10.5 held as ten-thousandths is 105000, and its text uses a comma with the trailing zeros
  // dropped.
  EXPECT_EQ(c.campo(5).dezMilesimos(), 105000);
  EXPECT_EQ(c.campo(5).texto(), "10,5");
}

TEST_F(DatabaseQuery, TextComparedWithoutBeingBuilt) {
  bd::Transacao t(m_conexao);
  Consulta c(t, QStringLiteral("SELECT TIPO, NOME, CAST(TIPO AS CHAR(3)), SALDO FROM PESSOA WHERE ID = :ID"));
  c.param("ID", 3);
  c.abre();
  EXPECT_TRUE(c.campo(1).igual(QLatin1StringView("2")));
  EXPECT_FALSE(c.campo(1).igual(QLatin1StringView("1")));
  // The stored CHAR(1) "2" does not equal "2 ".
  EXPECT_FALSE(c.campo(1).igual(QLatin1StringView("2 ")));
  EXPECT_TRUE(c.campo(3).igual(QLatin1StringView("2")));  // a CHAR without its padding
  EXPECT_TRUE(c.campo(2).igual(QLatin1StringView("CONSTRU\xc7\xd5" "ES FILIAL")));
  // The balance is compared through its text form, -0.0001 as "-0,0001".
  EXPECT_TRUE(c.campo(4).igual(QLatin1StringView("-0,0001")));
  c.fecha();
  c.param("ID", 2);
  c.abre();
  // Row 2's null balance compares equal to empty text.
  EXPECT_TRUE(c.campo(4).igual(QLatin1StringView("")));
}

// In cache mode eof turns true on the last row itself, and moves past either end leave the row
// unchanged.
TEST_F(DatabaseQuery, CacheWalksBothWaysWithBofEof) {
  bd::Transacao t(m_conexao);
  Consulta c(t, QStringLiteral("SELECT ID FROM PESSOA ORDER BY ID"), Consulta::Modo::Cache);
  c.abre();
  EXPECT_TRUE(c.bof());
  EXPECT_FALSE(c.eof());
  EXPECT_EQ(c.campo(1).inteiro(), 1);
  c.anterior();  // already first: stays, beginning flagged
  EXPECT_TRUE(c.bof());
  EXPECT_EQ(c.campo(1).inteiro(), 1);
  c.proximo();
  c.proximo();
  EXPECT_FALSE(c.bof());
  EXPECT_EQ(c.campo(1).inteiro(), 3);
  c.ultimo();
  EXPECT_TRUE(c.eof());
  EXPECT_FALSE(c.bof());
  EXPECT_EQ(c.campo(1).inteiro(), 4);
  c.proximo();  // past the end: stays on the last row
  EXPECT_TRUE(c.eof());
  EXPECT_EQ(c.campo(1).inteiro(), 4);
  c.anterior();
  EXPECT_FALSE(c.eof());
  EXPECT_EQ(c.campo(1).inteiro(), 3);
  EXPECT_EQ(c.quantidade(), 4);
  // Positions count from 1.
  EXPECT_EQ(c.posicao(), 3);
  c.primeiro();
  EXPECT_TRUE(c.bof());
  EXPECT_EQ(c.campo(1).inteiro(), 1);

  // An empty result raises both flags at once, moves do nothing, and fields read as null.
  Consulta vazia(t, QStringLiteral("SELECT ID FROM PESSOA WHERE ID < 0"), Consulta::Modo::Cache);
  vazia.abre();
  EXPECT_TRUE(vazia.bof());
  EXPECT_TRUE(vazia.eof());
  vazia.proximo();
  vazia.ultimo();
  EXPECT_TRUE(vazia.bof() && vazia.eof());
  EXPECT_TRUE(vazia.campo(1).nulo());
  EXPECT_EQ(vazia.quantidade(), 0);
}

TEST_F(DatabaseQuery, SequentialOnlyMovesForward) {
  bd::Transacao t(m_conexao);
  Consulta c(t, QStringLiteral("SELECT ID FROM PESSOA ORDER BY ID"));
  c.abre();
  QList<int> ids;
  for (; !c.eof(); c.proximo()) ids.append(c.campo(1).inteiro());
  EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4}));
  EXPECT_EQ(c.campo(1).inteiro(), 4);  // the last row stays current at the end
  // A sequential query refuses to go back or to locate, which cache mode allows.
  EXPECT_THROW(c.anterior(), bd::ErroBanco);
  EXPECT_THROW(c.localiza("ID", {1}), bd::ErroBanco);
  c.primeiro();  // runs again
  EXPECT_EQ(c.campo(1).inteiro(), 1);
}

TEST_F(DatabaseQuery, SequentialWithAnotherTextReadsRowsOfTheNewSize) {
  bd::Transacao t(m_conexao);
  Consulta c(t, QStringLiteral("SELECT ID FROM PESSOA ORDER BY ID"));
  // Only part of the first result is read before closing.
  c.abre();
  c.proximo();
  c.fecha();
  // Wider rows than the first text's: they must not land in the first text's row buffers.
  c.defineSql(QStringLiteral("SELECT CAST(NOME AS VARCHAR(8000)) AS NOME, NUMERO FROM PESSOA ORDER BY ID"));
  c.abre();
  QStringList nomes;
  for (; !c.eof(); c.proximo()) nomes << c.campo("NOME").texto();
  c.fecha();
  EXPECT_EQ(nomes, QStringList({"Ana Souza", "Construções Ltda", "CONSTRUÇÕES FILIAL", "Bruno"}));
}

// A statement given its own text again is not prepared again, yet starts closed and without values;
// another text prepares the new one.
TEST_F(DatabaseQuery, TheSameTextAgainKeepsThePreparationAndForgetsTheValues) {
  bd::Transacao t(m_conexao);
  const QString porTipo = QStringLiteral("SELECT ID FROM PESSOA WHERE TIPO = :TIPO OR :TIPO IS NULL ORDER BY ID");
  Consulta c(t, porTipo, Consulta::Modo::Cache);
  c.param("TIPO", "2");
  c.abre();
  ASSERT_EQ(c.quantidade(), 2);
  // preparo identifies the current preparation and is non-zero once the text has been prepared.
  const uint64_t preparo = c.preparo();
  ASSERT_NE(preparo, 0u);
  c.redefineSql(porTipo);
  EXPECT_FALSE(c.aberta());
  EXPECT_EQ(c.preparo(), preparo);
  EXPECT_TRUE(c.valorParametro("TIPO").nulo());
  c.abre();
  // TIPO is null again, so ":TIPO IS NULL" holds for every row: 4 rows instead of 2.
  EXPECT_EQ(c.quantidade(), 4);
  c.redefineSql(QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = :ID"));
  EXPECT_FALSE(c.aberta());
  EXPECT_EQ(c.nomesParametros(), QStringList({"ID"}));
  c.param("ID", 4);
  c.abre();
  // The new text was prepared on abre, so the identifier changed.
  EXPECT_NE(c.preparo(), preparo);
  EXPECT_EQ(c.campo("NOME").texto(), QStringLiteral("Bruno"));
}

// opcoes holds partial key first, then case ignored, as the cases below show.
struct CasoLocaliza {
  const char* campos;
  QList<Dado> valores;
  bd::OpcoesLocaliza opcoes;
  int id;  // 0: not found
};

class QueryLocate : public DatabaseQuery, public testing::WithParamInterface<CasoLocaliza> {};

TEST_P(QueryLocate, FindsTheFirstMatchingRow) {
  bd::Transacao t(m_conexao);
  Consulta c(t, QStringLiteral("SELECT * FROM PESSOA ORDER BY ID"), Consulta::Modo::Cache);
  c.abre();
  // A search starts from the first row, not from the current one: "ANA" finds row 1 while row 2 is
  // current.
  c.proximo();  // on row 2
  const bool achou = c.localiza(QString::fromUtf8(GetParam().campos), GetParam().valores, GetParam().opcoes);
  EXPECT_EQ(achou, GetParam().id != 0);
  EXPECT_EQ(c.campo("ID").inteiro(), GetParam().id ? GetParam().id : 2);  // a miss keeps the row
}

// Integer 1 matches the text TIPO '1'. The prefix "11222333" matches only with a partial key, and
// a null date finds row 2, whose birth date is null.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryLocate,
    testing::Values(
        CasoLocaliza{"ID", {3}, {}, 3},
        CasoLocaliza{"TIPO; NUMERO", {1, "987654321"}, {}, 4},  // an integer key on a text field
        CasoLocaliza{"TIPO;NUMERO", {"2", "11222333"}, {}, 0},
        CasoLocaliza{"TIPO;NUMERO", {"2", "11222333"}, {true, false}, 2},
        CasoLocaliza{"NOME", {QString::fromUtf8("construções filial")}, {}, 0},
        CasoLocaliza{"NOME", {QString::fromUtf8("construções filial")}, {false, true}, 3},
        CasoLocaliza{"NOME", {"ANA"}, {true, true}, 1},
        CasoLocaliza{"SALDO", {bd::DezMilesimos{-1}}, {}, 3},
        CasoLocaliza{"NASCIMENTO", {QDate(1975, 12, 31)}, {}, 4},
        CasoLocaliza{"NASCIMENTO", {Dado()}, {}, 2}));

// Edits reach only the cached rows: the engine query further down still finds 'Ana Souza'
// unchanged.
TEST_F(DatabaseQuery, EditingStaysInMemoryOnly) {
  bd::Transacao t(m_conexao);
  Consulta c(t, QStringLiteral("SELECT ID, NOME, SALDO FROM PESSOA ORDER BY ID"), Consulta::Modo::Cache);
  c.abre();
  c.campo("NOME").define("Outro nome");
  c.campo("SALDO").define(bd::DezMilesimos{12345});
  EXPECT_EQ(c.campo("NOME").texto(), "Outro nome");
  EXPECT_EQ(c.campo("SALDO").dezMilesimos(), 12345);
  // The appended row starts with every field null.
  c.acrescenta();
  EXPECT_EQ(c.quantidade(), 5);
  EXPECT_TRUE(c.campo("ID").nulo());
  c.campo("ID").define(99);
  c.primeiro();
  c.proximo();
  c.exclui();  // row 2 goes; row 3 becomes current
  EXPECT_EQ(c.campo("ID").inteiro(), 3);
  EXPECT_EQ(c.quantidade(), 4);
  // NOME is VARCHAR(60), so 61 characters are refused.
  EXPECT_THROW(c.campo("NOME").define(QString(61, u'x')), bd::ErroBanco);

  Consulta banco(t, QStringLiteral("SELECT COUNT(*), MAX(NOME) FROM PESSOA WHERE NOME = 'Ana Souza'"));
  banco.abre();
  EXPECT_EQ(banco.campo(1).inteiro(), 1);
  Consulta seq(t, QStringLiteral("SELECT NOME FROM PESSOA"));
  seq.abre();
  // A sequential query has no rows to edit and refuses define.
  EXPECT_THROW(seq.campo(1).define("x"), bd::ErroBanco);
}

TEST_F(DatabaseQuery, CommitClosesTheQueryAndCommitRetendoDoesNot) {
  bd::Transacao t(m_conexao, {"read_committed", "rec_version", "nowait"});
  Consulta c(t, QStringLiteral("SELECT ID FROM PESSOA ORDER BY ID"));
  c.abre();
  // commitRetendo keeps the cursor open and positioned, while commit closes it and ends the
  // transaction.
  t.commitRetendo();
  EXPECT_TRUE(c.aberta());
  c.proximo();
  EXPECT_EQ(c.campo(1).inteiro(), 2);
  t.commit();
  EXPECT_FALSE(c.aberta());
  EXPECT_FALSE(t.ativa());
  c.abre();  // the transaction starts again by itself
  EXPECT_TRUE(t.ativa());
  EXPECT_EQ(c.campo(1).inteiro(), 1);
}

TEST_F(DatabaseQuery, CommandWithoutRowsAndAffected) {
  bd::Transacao t(m_conexao);
  Consulta upd(t, QStringLiteral("UPDATE PESSOA SET NOME = :NOME WHERE TIPO = :TIPO"));
  upd.param("NOME", QString::fromUtf8("Ação ÇÉ"));
  upd.param("TIPO", "2");
  upd.executa();
  // Both type 2 rows are changed.
  EXPECT_EQ(upd.linhasAfetadas(), 2u);
  Consulta sel(t, QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 3"));
  sel.abre();
  EXPECT_EQ(sel.campo(1).texto(), QString::fromUtf8("Ação ÇÉ"));
  // After the rollback the reopened query reads the name as it was before the update.
  t.rollback();
  sel.abre();
  EXPECT_EQ(sel.campo(1).texto(), QString::fromUtf8("CONSTRUÇÕES FILIAL"));
}

TEST_F(DatabaseQuery, EngineFailureBringsMessageAndCodes) {
  bd::Transacao t(m_conexao);
  Consulta ins(t, QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (:ID, :NOME)"));
  ins.param("ID", 1);
  ins.param("NOME", "Repetido");
  try {
    // ID 1 already exists, so the insert violates the primary key.
    ins.executa();
    FAIL() << "a chave repetida passou";
  } catch (const bd::ErroBanco& e) {
    EXPECT_EQ(e.codigoGds(), 335544665);  // unique key violation
    EXPECT_EQ(e.sqlcode(), -803);
    EXPECT_EQ(e.sqlstate(), "23000");
    EXPECT_TRUE(e.mensagem().contains("PESSOA")) << e.what();
  }
  Consulta errada(t, QStringLiteral("SELECT NADA FROM PESSOA"));
  // An unknown column fails on abre.
  EXPECT_THROW(errada.abre(), bd::ErroBanco);
}

// Text parameters are converted to the column types. Each refusal leaves the earlier values set,
// so only the bad one changes between attempts.
TEST_F(DatabaseQuery, TextThatDoesNotFitOrConvertIsRefused) {
  bd::Transacao t(m_conexao);
  Consulta ins(t, QStringLiteral("INSERT INTO PESSOA (ID, TIPO, NASCIMENTO) VALUES (:ID, :TIPO, :DATA)"));
  ins.param("ID", "7");
  ins.param("TIPO", "12");
  EXPECT_THROW(ins.executa(), bd::ErroBanco);  // two characters in CHAR(1)
  ins.param("TIPO", "1");
  ins.param("DATA", "31/02/2013");
  EXPECT_THROW(ins.executa(), bd::ErroBanco);
  ins.param("ID", "sete");
  ins.param("DATA", "28/02/2013");
  EXPECT_THROW(ins.executa(), bd::ErroBanco);
  ins.param("ID", "7");
  // "7" and the date "28/02/2013", read day first, are accepted and read back as that date.
  ins.executa();
  Consulta sel(t, QStringLiteral("SELECT NASCIMENTO FROM PESSOA WHERE ID = 7"));
  sel.abre();
  EXPECT_EQ(sel.campo(1).data(), QDate(2013, 2, 28));
}

}  // namespace

}  // namespace consulta_testes
