/*
 * Tests the declarations cursor against a freshly prepared database. Abre runs a filter clause,
 * and Le hands back rows in batches no bigger than asked until Fim. A statement that fails leaves
 * the cursor empty but ready for a new clause. The fixture inserts 251 rows, and the cursor is
 * made on first use over the fixture's index. TearDown drops it before the base tears the index
 * down.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "logica/CursorDeclaracoes.h"
#include "logica/FiltroDeclaracoes.h"
#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/mensagens/Erros.h"
#include "suporte/FalhasBancoRegistradas.h"
#include "suporte/IndiceTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace cursor_declaracoes_testes {

namespace {

// With the company row, a full read expects kLinhas + 1 = 251 rows.
constexpr int kLinhas = 250;

// An index of 250 persons' declarations of 2013, every third one written, and a company of 2014,
// made once per run and copied: the same rows with the same keys in every test.
class DeclarationsCursor : public ComIndiceTemp {
 protected:
  void SetUp() override {
    ComIndiceTemp::SetUp();
    declaracao_teste::BancoPreparado(
        m_pasta, QStringLiteral("cursor-declaracoes"), QStringLiteral("Tolv.FDB"),
        QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                       "  WHILE (I < %1) DO BEGIN\n"
                       "    INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_STATUS, ARQUIVO)\n"
                       "    VALUES (NEXT VALUE FOR GEN_TOLV_DK, '1', LPAD(100000000 + :I, 9, '0'), '2013',\n"
                       "            'PESSOA ' || :I, IIF(MOD(:I, 3) = 0, 1, 0), 'P' || :I || '.FDB');\n"
                       "    I = I + 1;\n"
                       "  END\nEND^\nSET TERM ; ^\n"
                       "INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_STATUS) "
                       "VALUES (NEXT VALUE FOR GEN_TOLV_DK, '2', '114447770001', '2014', 'EMPRESA', 2)")
            .arg(kLinhas));
  }
  void TearDown() override {
    // The cursor was built over Indice(), so it is destroyed before the base's TearDown runs.
    m_cursor.reset();
    ComIndiceTemp::TearDown();
  }

  // Made on the first call, after SetUp has the index ready. Later calls return the same cursor,
  // so its state carries across the test.
  CursorDeclaracoes& Cursor() {
    if (!m_cursor) m_cursor = std::make_unique<CursorDeclaracoes>(Indice());
    return *m_cursor;
  }

  // Every row left, in batches of `lote`.
  std::vector<CursorDeclaracoes::Linha> Resto(int lote) {
    std::vector<CursorDeclaracoes::Linha> todas;
    // Stops on Fim, not on an empty batch. Each batch must carry no failure message and at most
    // lote rows.
    while (!Cursor().Fim()) {
      QString falha;
      const auto lidas = Cursor().Le(lote, falha);
      EXPECT_EQ(falha, QString());
      EXPECT_LE(int(lidas.size()), lote);
      todas.insert(todas.end(), lidas.begin(), lidas.end());
    }
    return todas;
  }

  std::unique_ptr<CursorDeclaracoes> m_cursor;
};

TEST_F(DeclarationsCursor, ReadsBatchesInKindAndNumberOrderUntilTheEnd) {
  QString falha;
  // No boxes and no year limit: the clause covers every row.
  ASSERT_TRUE(Cursor().Abre(FiltroDeclaracoes::Monta({}, false), falha));
  EXPECT_EQ(falha, QString());
  const auto primeiras = Cursor().Le(100, falha);
  ASSERT_EQ(primeiras.size(), 100u);
  EXPECT_FALSE(Cursor().Fim());
  const auto resto = Resto(100);
  // 251 - 100 = 151 rows are left after the first batch.
  ASSERT_EQ(resto.size(), size_t(kLinhas + 1 - 100));
  EXPECT_TRUE(Cursor().Fim());
  // A read past the end returns nothing rather than starting over.
  EXPECT_TRUE(Cursor().Le(100, falha).empty());

  const CursorDeclaracoes::Linha& primeira = primeiras.front();
  // Rows sort by kind, then number, so person 0 comes first and the kind '2' company comes last.
  EXPECT_EQ(primeira.tipo, QStringLiteral("1"));
  EXPECT_EQ(primeira.numero, QStringLiteral("100000000"));
  // The formatted CPF is checked only up to its dash, since its check digits follow from the
  // generated number.
  EXPECT_EQ(primeira.cpfCnpj.left(12), QStringLiteral("100.000.000-"));
  EXPECT_EQ(primeira.nome, QStringLiteral("PESSOA 0"));
  EXPECT_EQ(primeira.ano, QStringLiteral("2013"));
  EXPECT_EQ(primeira.arquivo, QStringLiteral("P0.FDB"));
  EXPECT_EQ(primeira.status, 1);
  EXPECT_GT(primeira.chave, 0);
  EXPECT_EQ(primeiras[1].status, 0);
  // The next to last row is person 249, the last person before the company.
  EXPECT_EQ(resto[resto.size() - 2].numero, QStringLiteral("100000249"));
  const CursorDeclaracoes::Linha& empresa = resto.back();
  // The company's stored digits come back formatted with check digits, and its NULL file comes
  // back as an empty string.
  EXPECT_EQ(empresa.cpfCnpj, QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(empresa.status, 2);
  EXPECT_EQ(empresa.arquivo, QString());
}

TEST_F(DeclarationsCursor, OpeningAgainRunsTheNewClauseFromItsStart) {
  QString falha;
  ASSERT_TRUE(Cursor().Abre(FiltroDeclaracoes::Monta({}, false), falha));
  // Leaves the first clause part-read, so the reopening below must drop the rest of it.
  Cursor().Le(10, falha);
  // The prefix 10000012 matches numbers 100000120 to 100000129 only. Read three at a time, those
  // ten rows come in batches of 3, 3, 3 and 1.
  ASSERT_TRUE(Cursor().Abre(FiltroDeclaracoes::Monta({QStringLiteral("10000012"), {}, {}}, false), falha));
  QStringList numeros;
  for (const auto& l : Resto(3)) numeros << l.numero;
  EXPECT_EQ(numeros, QStringList({"100000120", "100000121", "100000122", "100000123", "100000124", "100000125",
                                  "100000126", "100000127", "100000128", "100000129"}));
  // The year limit of the open lists leaves the 2014 company in; a year box filters it alone.
  ASSERT_TRUE(Cursor().Abre(FiltroDeclaracoes::Monta({{}, {}, QStringLiteral("2014")}, true), falha));
  const auto ano = Resto(100);
  ASSERT_EQ(ano.size(), 1u);
  EXPECT_EQ(ano[0].nome, QStringLiteral("EMPRESA"));
  // falha stays empty through every reopening and read.
  EXPECT_EQ(falha, QString());
}

// A clause whose parameters the statement does not have fails before the statement opens: its
// message comes back to the caller. A statement the database refuses fails as it opens: the
// collection reports it.
struct CasoFalha {
  // Names the case in the test output.
  const char* nome;
  // True builds a clause binding a parameter P0 that its condition never uses. False builds a
  // condition on a column the table lacks.
  bool parametroAlheio;
};

class DeclarationsCursorFailure : public DeclarationsCursor, public testing::WithParamInterface<CasoFalha> {};

TEST_P(DeclarationsCursorFailure, AStatementThatFailsLeavesNoRowsAndTheCursorUsable) {
  // Holds conditions, parameter names and values, where names and values match by position.
  FiltroDeclaracoes::Clausula invalida;
  if (GetParam().parametroAlheio) {
    invalida.condicoes << QStringLiteral("AN_RETENCA = '2013'");
    invalida.parametros << QStringLiteral("P0");
    invalida.valores << bd::Dado(QStringLiteral("1"));
  } else {
    invalida.condicoes << QStringLiteral("NAO_EXISTE = 1");
  }
  // Collects the database failures reported while it lives. This shows whether a failure went back
  // in the caller's message or into the register.
  FalhasBancoRegistradas registradas;
  QString falha;
  EXPECT_FALSE(Cursor().Abre(invalida, falha));
  if (GetParam().parametroAlheio) {
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ")))
        << falha.toStdString();
    EXPECT_TRUE(registradas.falhas().empty());
  } else {
    EXPECT_EQ(falha, QString());
    ASSERT_EQ(registradas.falhas().size(), 1u);
    EXPECT_TRUE(registradas.mensagens()[0].startsWith(QStringLiteral("Não foi possível abrir a consulta.")));
  }
  // Either way the cursor stands at Fim, and a read returns neither rows nor a message.
  EXPECT_TRUE(Cursor().Fim());
  QString leitura;
  EXPECT_TRUE(Cursor().Le(100, leitura).empty());
  EXPECT_EQ(leitura, QString());
  FalhasBanco::DefineDeclaracao(false);
  falha.clear();
  // A valid clause after the failure reads all 251 rows from the start.
  EXPECT_TRUE(Cursor().Abre(FiltroDeclaracoes::Monta({}, false), falha));
  EXPECT_EQ(Resto(100).size(), size_t(kLinhas + 1));
}

// The last argument names each instance by its nome.
INSTANTIATE_TEST_SUITE_P(Cases, DeclarationsCursorFailure,
                         testing::Values(CasoFalha{"ParameterNotInTheStatement", true},
                                         CasoFalha{"StatementRefused", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace cursor_declaracoes_testes
