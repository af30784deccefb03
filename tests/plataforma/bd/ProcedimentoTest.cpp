/*
 * Checks calls of stored procedures through bd::Procedimento. Inputs can be set by name, by
 * 1-based position, or written in place with typed setters, and outputs are read by name or
 * position. The fixtures create procedures that echo or store their inputs, so each test can
 * compare what was stored with what was set. The tests show that unset inputs go as null, that
 * values persist across runs and clearing, how sizes and names are refused, and that values
 * survive a reconnection.
 */
#include <gtest/gtest.h>

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Procedimento.h"
#include "BancoDeTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace procedimento_testes {

using bd::Procedimento;

namespace {

// INCLUI_ITEM takes a new key from the generator when ID is null (RESULTADO 1), or else uses the
// ID given (RESULTADO 2). It writes the row with UPDATE OR INSERT and returns ID_OUT and DOBRO =
// VALOR * 2.
class DatabaseProcedure : public BancoDeTeste {
 protected:
  void SetUp() override {
    BancoDeTeste::SetUp();
    roda(QStringLiteral(
        "CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(18,4), "
        "DATA_ITEM DATE);"
        "CREATE GENERATOR GEN_ITEM;"
        "SET TERM ^ ;"
        "CREATE PROCEDURE INCLUI_ITEM (ID INTEGER, NOME VARCHAR(40), VALOR NUMERIC(18,4), DATA_ITEM DATE)"
        " RETURNS (ID_OUT INTEGER, RESULTADO INTEGER, DOBRO NUMERIC(18,4)) AS BEGIN"
        "  IF (ID IS NULL) THEN BEGIN ID = GEN_ID(GEN_ITEM, 1); RESULTADO = 1; END"
        "  ELSE RESULTADO = 2;"
        "  UPDATE OR INSERT INTO ITEM (ID, NOME, VALOR, DATA_ITEM) VALUES (:ID, :NOME, :VALOR, :DATA_ITEM);"
        "  ID_OUT = ID; DOBRO = VALOR * 2;"
        "END^"
        "SET TERM ; ^"));
  }
};

TEST_F(DatabaseProcedure, ParametersByNameAndPositionAndOutputsByName) {
  bd::Transacao t(m_conexao, {"read_committed", "rec_version", "nowait"});
  Procedimento p(t, QStringLiteral("inclui_item"));
  // Inputs are listed in declared order, upper case, even though the procedure was named in lower
  // case.
  EXPECT_EQ(p.entradas(), (QStringList{"ID", "NOME", "VALOR", "DATA_ITEM"}));
  p.param("Nome", "Primeiro");  // names without regard to case; ID never set goes as null
  p.param("VALOR", bd::DezMilesimos{12345});
  // Position 4 is DATA_ITEM: positions count from 1 in the order of entradas().
  p.param(4, QDate(2013, 12, 31));
  p.executa();
  EXPECT_EQ(p.saida("RESULTADO").inteiro(), 1);
  const int id = p.saida("id_out").inteiro();
  EXPECT_GT(id, 0);
  // Output 3 is DOBRO: 1,2345 doubled is 2,4690, which is 24690.
  EXPECT_EQ(p.saida(3).dezMilesimos(), 24690);
  t.commit();
  EXPECT_EQ(p.saida("ID_OUT").inteiro(), id);  // outputs outlive the transaction

  // VALOR and DATA_ITEM are not set again. The later SELECT still reads 12345 and the date, so
  // they carried over from the first run.
  p.param("ID", id);
  p.param("NOME", "Trocado");
  p.executa();  // prepared once, run again in a new transaction
  EXPECT_EQ(p.saida("RESULTADO").inteiro(), 2);
  t.commit();

  bd::Consulta c(t, QStringLiteral("SELECT NOME, VALOR, DATA_ITEM FROM ITEM WHERE ID = :ID"));
  c.param("ID", id);
  c.abre();
  EXPECT_EQ(c.campo("NOME").texto(), "Trocado");
  EXPECT_EQ(c.campo("VALOR").dezMilesimos(), 12345);
  EXPECT_EQ(c.campo("DATA_ITEM").data(), QDate(2013, 12, 31));

  // An unknown name is refused both on input and on output.
  EXPECT_THROW(p.param("NAO_HA", 1), bd::ErroBanco);
  EXPECT_THROW(p.saida("NAO_HA"), bd::ErroBanco);
  Procedimento ausente(t, QStringLiteral("NAO_EXISTE"));
  // A procedure that does not exist fails only when it is run, not when it is built.
  EXPECT_THROW(ausente.executa(), bd::ErroBanco);
}

TEST_F(DatabaseProcedure, ProcedureFailureBringsTheEngineMessage) {
  // SET TERM lets the procedure body end with its own semicolon.
  roda(QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado pelo banco: ação inválida';"
                      "SET TERM ^ ;"
                      "CREATE PROCEDURE RECUSA AS BEGIN EXCEPTION E_RECUSA; END^"
                      "SET TERM ; ^"));
  bd::Transacao t(m_conexao);
  Procedimento p(t, QStringLiteral("RECUSA"));
  try {
    p.executa();
    // Reached only if the procedure's exception did not come out as ErroBanco.
    FAIL();
  } catch (const bd::ErroBanco& e) {
    EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8("Recusado pelo banco: ação inválida"))) << e.what();
    EXPECT_EQ(e.codigoGds(), 335544517);  // exception raised by a procedure
  }
}

// A procedure that stores what it is given, as it comes, and answers the stored row's key.
class DatabaseCall : public BancoDeTeste {
 protected:
  // GUARDA_TUDO has six inputs, one for each column kind: text, two and four decimals, one
  // decimal, a date and a SMALLINT. It inserts them under a generated key and echoes NOME as
  // NOME_OUT.
  void SetUp() override {
    BancoDeTeste::SetUp();
    roda(QStringLiteral(
        "CREATE TABLE GUARDA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), CENTAVOS NUMERIC(18,2), "
        "QUANTIA NUMERIC(18,4), MESES NUMERIC(5,1), DIA DATE, CODIGO SMALLINT);"
        "CREATE GENERATOR GEN_GUARDA;"
        "SET TERM ^ ;"
        "CREATE PROCEDURE GUARDA_TUDO (NOME VARCHAR(10), CENTAVOS NUMERIC(18,2), QUANTIA NUMERIC(18,4), "
        "MESES NUMERIC(5,1), DIA DATE, CODIGO SMALLINT)"
        " RETURNS (ID_OUT INTEGER, NOME_OUT VARCHAR(10)) AS BEGIN"
        "  ID_OUT = GEN_ID(GEN_GUARDA, 1);"
        "  INSERT INTO GUARDA VALUES (:ID_OUT, :NOME, :CENTAVOS, :QUANTIA, :MESES, :DIA, :CODIGO);"
        "  NOME_OUT = NOME;"
        "END^"
        "SET TERM ; ^"));
  }

  // Runs the procedure and gives the row it stored, each column as the layer shows it ("<nulo>"
  // for null).
  QStringList Grava(bd::Transacao& t, Procedimento& p) {
    p.executa();
    bd::Consulta c(t, QStringLiteral("SELECT NOME, CENTAVOS, QUANTIA, MESES, DIA, CODIGO FROM GUARDA WHERE ID = :ID"));
    // The row stored by this run is found by the key the procedure returned.
    c.param("ID", p.saida(QStringLiteral("ID_OUT")).inteiro());
    c.abre();
    QStringList r;
    for (int i = 1; i <= c.quantidadeCampos(); ++i)
      r << (c.campo(i).nulo() ? QStringLiteral("<nulo>") : c.campo(i).valor().comoTexto());
    return r;
  }
};

TEST_F(DatabaseCall, ValuesWrittenInPlaceCrossExactlyByResolvedPositions) {
  bd::Transacao t(m_conexao, {"read_committed", "rec_version", "nowait"});
  Procedimento p(t, QStringLiteral("guarda_tudo"));
  const int nome = p.posicaoEntrada("Nome");
  const int centavos = p.posicaoEntrada("CENTAVOS");
  const int quantia = p.posicaoEntrada("QUANTIA");
  const int meses = p.posicaoEntrada("MESES");
  const int dia = p.posicaoEntrada("DIA");
  const int codigo = p.posicaoEntrada("CODIGO");
  // Positions follow the declared order and ignore case.
  EXPECT_EQ((QList<int>{nome, centavos, quantia, meses, dia, codigo}), (QList<int>{1, 2, 3, 4, 5, 6}));
  // Outputs are numbered separately from inputs: NOME_OUT is output 2.
  EXPECT_EQ(p.posicaoSaida("nome_out"), 2);

  // Every value crosses as an exact decimal: 0,29 is 0,29, 12,5 months are 12,5.
  p.defineTexto(nome, u"José");
  // Setters take ten-thousandths whatever the column's scale: 2900 is 0,29 in the two-place
  // CENTAVOS, and 125000 is 12,5 in the one-place MESES.
  p.defineDezMilesimos(centavos, 2900);
  p.defineDezMilesimos(quantia, 12345600);
  p.defineDezMilesimos(meses, 125000);
  p.defineData(dia, QDate(2013, 5, 31));
  p.defineInteiro(codigo, 7);
  // An input written in place reads back before the run.
  EXPECT_EQ(p.valorParametro(centavos).comoDezMilesimos(), 2900);
  EXPECT_EQ(p.valorParametro(QStringLiteral("NOME")).comoTexto(), QStringLiteral("José"));
  EXPECT_EQ(Grava(t, p), (QStringList{"José", "0,29", "1234,56", "12,5", "31/05/2013", "7"}));
  EXPECT_EQ(p.saida(2).texto(), QStringLiteral("José"));
  t.commit();
}

// However the other inputs were given, and after a clearing, an input not set is null: never an
// empty text, a zero or a date of its own.
struct CasoNulo {
  const char* nome;
  // A plain function pointer: the captureless lambdas below convert to it.
  void (*preenche)(Procedimento& p);
  const char* linha;  // the stored row, columns joined by '|'
};
// Gives gtest the case name to print, instead of the struct's bytes.
void PrintTo(const CasoNulo& c, std::ostream* os) { *os << c.nome; }

class UnsetInput : public DatabaseCall, public testing::WithParamInterface<CasoNulo> {};

TEST_P(UnsetInput, GoesAsNull) {
  bd::Transacao t(m_conexao);
  Procedimento p(t, QStringLiteral("GUARDA_TUDO"));
  GetParam().preenche(p);
  // An empty first field in the joined row means an empty text, as opposed to "<nulo>".
  EXPECT_EQ(Grava(t, p).join(u'|'), QString::fromLatin1(GetParam().linha));
  t.commit();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UnsetInput,
    testing::Values(
        CasoNulo{"NothingSet", [](Procedimento&) {}, "<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"},
        CasoNulo{"ByNameOnly", [](Procedimento& p) { p.param("NOME", "a"); }, "a|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"},
        CasoNulo{"InPlaceOnly", [](Procedimento& p) { p.defineInteiro(6, 3); }, "<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|3"},
        CasoNulo{"ClearedAfterBothWays",
                 [](Procedimento& p) {
                   p.param("NOME", "a");
                   p.defineDezMilesimos(3, 10000);
                   p.defineData(5, QDate(2013, 1, 2));
                   // Clearing drops the values set both ways.
                   p.limpaParametros();
                 },
                 "<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"},
        CasoNulo{"ClearedThenOneSet",
                 [](Procedimento& p) {
                   p.defineTexto(1, u"a");
                   p.param("CODIGO", 4);
                   p.limpaParametros();
                   // 10000 ten-thousandths is 1, which comoTexto shows as "1".
                   p.param("MESES", bd::DezMilesimos{10000});
                 },
                 "<nulo>|<nulo>|<nulo>|1|<nulo>|<nulo>"},
        CasoNulo{"SetNullInPlace",
                 [](Procedimento& p) {
                   p.defineTexto(1, u"a");
                   p.defineNulo(1);
                 },
                 "<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"},
        // The last value given counts, whichever way each came.
        CasoNulo{"InPlaceAfterByName",
                 [](Procedimento& p) {
                   p.param("NOME", "antes");
                   p.defineTexto(1, u"depois");
                 },
                 "depois|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"},
        CasoNulo{"ByNameAfterInPlace",
                 [](Procedimento& p) {
                   p.defineTexto(1, u"antes");
                   // param by position replaces a value that was written in place.
                   p.param(1, "depois");
                 },
                 "depois|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"},
        CasoNulo{"AnEmptyTextIsNotNull", [](Procedimento& p) { p.defineTexto(1, u""); },
                 "|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"}));

TEST_F(DatabaseCall, ValuesStayFromOneRunToTheNext) {
  bd::Transacao t(m_conexao);
  Procedimento p(t, QStringLiteral("GUARDA_TUDO"));
  p.param("NOME", "sempre");
  p.defineInteiro(6, 9);
  // Each run inserts a new row under a new key, so the two reads do not see each other.
  EXPECT_EQ(Grava(t, p), (QStringList{"sempre", "<nulo>", "<nulo>", "<nulo>", "<nulo>", "9"}));
  p.defineDezMilesimos(2, 100);
  // Only CENTAVOS changed: NOME and CODIGO kept their values from the first run.
  EXPECT_EQ(Grava(t, p), (QStringList{"sempre", "0,01", "<nulo>", "<nulo>", "<nulo>", "9"}));
  t.commit();
}

TEST_F(DatabaseCall, RefusesWhatDoesNotFitAndNamesThatDoNotExist) {
  bd::Transacao t(m_conexao);
  Procedimento p(t, QStringLiteral("GUARDA_TUDO"));
  EXPECT_THROW(p.posicaoEntrada("NAO_HA"), bd::ErroBanco);
  // procuraEntrada answers 0 for an unknown name where posicaoEntrada throws. NOME is only an
  // input, so there is no output of that name.
  EXPECT_EQ(p.procuraEntrada("NAO_HA"), 0);
  EXPECT_THROW(p.posicaoSaida("NOME"), bd::ErroBanco);
  // With six inputs, 0 and 7 lie outside the 1-based range.
  for (int fora : {0, 7}) {
    EXPECT_THROW(p.defineTexto(fora, u"x"), bd::ErroBanco) << fora;
    EXPECT_THROW(p.param(fora, "x"), bd::ErroBanco) << fora;
  }
  // Written in place: refused at once.
  EXPECT_THROW(p.defineTexto(p.posicaoEntrada("NOME"), u"onze letras"), bd::ErroBanco);
  // 70000 is beyond SMALLINT's limit of 32767.
  EXPECT_THROW(p.defineInteiro(p.posicaoEntrada("CODIGO"), 70000), bd::ErroBanco);
  // 3000000000000 ten-thousandths is 300000000, far more than NUMERIC(5,1) holds.
  EXPECT_THROW(p.defineDezMilesimos(p.posicaoEntrada("MESES"), int64_t(3000000000000)), bd::ErroBanco);
  // Given by name: refused when the procedure runs, and nothing is stored.
  p.param("NOME", "onze letras");
  EXPECT_THROW(p.executa(), bd::ErroBanco);
  // Rolled back after the refused run, before the next procedure uses the transaction.
  t.rollback();
  Procedimento inexistente(t, QStringLiteral("NAO_EXISTE"));
  // prepara reports the missing procedure at once, where executa would only report it when run.
  EXPECT_THROW(inexistente.prepara(), bd::ErroBanco);
}

TEST_F(DatabaseCall, AReconnectionPreparesAgainAndKeepsTheValues) {
  bd::Transacao t(m_conexao);
  Procedimento p(t, QStringLiteral("GUARDA_TUDO"));
  p.defineTexto(p.posicaoEntrada("NOME"), u"antes");
  p.param("CODIGO", 5);
  m_conexao.desconecta();
  // Disconnecting drops the preparation, but the values set both ways remain.
  EXPECT_FALSE(p.preparada());
  m_conexao.conecta();
  // Grava's executa prepares again on the new connection before running.
  EXPECT_EQ(Grava(t, p), (QStringList{"antes", "<nulo>", "<nulo>", "<nulo>", "<nulo>", "5"}));
  t.commit();
}

}  // namespace

}  // namespace procedimento_testes
