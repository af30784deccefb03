// The database objects the writer and the annex blocks read.

#include "GravacaoTeste.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace objetos_banco_gravacao_testes {

namespace {

using gravacao_teste::WithStorage;

// Every test in this fixture starts from the case prepared under the name "empresa_original", and
// each test reaches it through Banco().
class WritingDatabaseObjects : public WithStorage {
 protected:
  void SetUp() override { PreparaCaso(QStringLiteral("empresa_original")); }
};

// One Procedimento is executed twice inside one transaction. Resetting E_TOLV_ITEM before the
// second executa() reruns the procedure for item 13, whose output key comes back null instead of
// echoing the parameter.
TEST_F(WritingDatabaseObjects, ReturnsTheLinesJudicialValuesOrNullWithoutIt) {
  bd::Conexao conexao(Banco());
  conexao.conecta();
  bd::Transacao tr(conexao);
  bd::Procedimento p(tr, QStringLiteral("RETORNAJUCICIAIS"));
  p.param(QStringLiteral("E_TOLV_ITEM"), 10);
  p.executa();
  EXPECT_EQ(p.saida(QStringLiteral("OUT_E_TOLV_ITEM")).inteiro(), 10);
  // Amounts are read as ten-thousandths, the unit CentavosDe turns into cents, so 10100 reads as
  // 1.01.
  EXPECT_EQ(p.saida(QStringLiteral("VL_ANOANTERIOR_JAN")).dezMilesimos(), 10100);
  EXPECT_EQ(p.saida(QStringLiteral("VL_RETIDO_13")).dezMilesimos(), 10000);
  EXPECT_EQ(p.saida(QStringLiteral("VL_DEPOSITO_SET")).dezMilesimos(), 90900);
  p.param(QStringLiteral("E_TOLV_ITEM"), 13);  // a line without its judicial row
  p.executa();
  EXPECT_TRUE(p.saida(QStringLiteral("OUT_E_TOLV_ITEM")).nulo());
}

TEST_F(WritingDatabaseObjects, DeclarantViewsByBeneficiaryKind) {
  // Each call opens its own connection and transaction. It returns fields 1 and 2 of every row,
  // joined by one space, in TOLV_ITEM_DK order.
  const auto lista = [&](const QString& visao) {
    bd::Conexao conexao(Banco());
    conexao.conecta();
    bd::Transacao tr(conexao);
    bd::Consulta q(tr, QStringLiteral("SELECT TOLV_ITEM_DK, NM_NM_EMPR FROM %1 ORDER BY TOLV_ITEM_DK").arg(visao));
    QStringList r;
    for (q.abre(); !q.eof(); q.proximo()) r << q.campo(1).texto() + u' ' + q.campo(2).texto();
    return r;
  };
  // The two views split items 10 to 18 between them: this one takes 10, 11, 14, 15, 16 and 18, and
  // the PJ view takes 12, 13 and 17. No item appears in both.
  EXPECT_EQ(lista(QStringLiteral("V_TOLV_ITENS_FONTE1")),
            QStringList({"10 Ana Lúcia Prates", "11 José D'Ávila", "14 Carlos Éden", "15 Carlos Éden", "16 Ana Lúcia Prates",
                         "18 Carlos Éden"}));
  EXPECT_EQ(lista(QStringLiteral("V_TOLV_ITENS_FONTE1_PJ")),
            QStringList({"12 Serviços Técnicos S/A", "13 Serviços Técnicos S/A", "17 D'Água Comércio Ltda"}));
}

TEST_F(WritingDatabaseObjects, FundAndProcessLinesInTheFilesOrder) {
  bd::Conexao conexao(Banco());
  conexao.conecta();
  bd::Transacao tr(conexao);
  // Unlike the previous test, both queries here run in the single transaction opened above.
  const auto lista = [&](const QString& sql) {
    bd::Consulta q(tr, sql);
    QStringList r;
    for (q.abre(); !q.eof(); q.proximo()) r << q.campo(1).texto() + u' ' + q.campo(2).texto();
    return r;
  };
  // Only lines of funds, each with its fund.
  EXPECT_EQ(lista(QStringLiteral("SELECT FONTE_DK, TOLV_ITEM_DK FROM V_TOLV_ITENS_FONTE_FCI1 "
                                 "ORDER BY FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ")),
            QStringList({"2 19", "3 30", "3 31", "3 32"}));
  // By court and number of the process, then code, kind and number; the process's data beside.
  EXPECT_EQ(lista(QStringLiteral("SELECT TOLV_ITEM_DK, TIPO_PROCESSO || NR_PF_PJ FROM TOLV_ITENS_PROCESSO")),
            QStringList({"40 100000011120134010000", "41 200012345620138260100", "42 200012345620138260100",
                         "43 200012345620138260100"}));
}

}  // namespace

}  // namespace objetos_banco_gravacao_testes
