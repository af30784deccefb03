/*
 * Exercises TTabelaEditavel, a cursor over one table that appends, edits, stores, moves and
 * deletes rows, against the test database that ComBancoRemessa prepares. Each test gets one table
 * over TB_REMESSA and one detail table over TB_VALOR_REMESSA that is filtered by a master key.
 * Both tables are bound to a single read_committed, nowait transaction, which TearDown rolls back
 * when it is still active. The tests trace positions, which count from 1 and are 0 on an empty
 * table, along with keys and the edit state through each operation; one test commits and reads the
 * result back with Le.
 */
#include <gtest/gtest.h>

#include <memory>

#include "plataforma/bd/Transacao.h"
#include "secoes/RemessaBancoTeste.h"
#include "secoes/TTabelaEditavel.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tabela_editavel_testes {

namespace {

using remessa_teste::ComBancoRemessa;

// The beneficiaries' table and its lines, in a transaction of the test's own.
class EditableTable : public ComBancoRemessa {
 protected:
  // The base SetUp runs first, so the transaction opens on the database it prepares; both tables
  // then share this transaction, so whatever they store is discarded in TearDown unless a test
  // commits.
  void SetUp() override {
    ComBancoRemessa::SetUp();
    transacao = std::make_unique<bd::Transacao>(*TColecao::GetBancoDeclaracao(),
                                                QStringList{QStringLiteral("read_committed"), QStringLiteral("nowait")});
    // The Definicao gives the table, its key column, the columns read, the master column (empty
    // here) and a flag that is false here and true for the detail table.
    remessas = std::make_unique<TTabelaEditavel>(TTabelaEditavel::Definicao{
        QStringLiteral("TB_REMESSA"), QStringLiteral("TREM_ID"),
        {QStringLiteral("TREM_ID"), QStringLiteral("TREM_NOME"), QStringLiteral("TREM_NI"), QStringLiteral("TREM_CD_PAIS")},
        {}, false});
    // Filtered by TREM_ID: DefineMestre chooses which master's rows the table holds.
    valores = std::make_unique<TTabelaEditavel>(TTabelaEditavel::Definicao{
        QStringLiteral("TB_VALOR_REMESSA"), QStringLiteral("TVRE_ID"),
        {QStringLiteral("TVRE_ID"), QStringLiteral("TREM_ID"), QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")},
        QStringLiteral("TREM_ID"), true});
    remessas->DefineTransacao(transacao.get());
    valores->DefineTransacao(transacao.get());
  }
  // The tables go before the transaction they point to; the rollback is conditional because a test
  // may already have committed.
  void TearDown() override {
    remessas.reset();
    valores.reset();
    if (transacao->ativa()) transacao->rollback();
    transacao.reset();
    ComBancoRemessa::TearDown();
  }

  // Uses EXPECT rather than ASSERT so that a failure is reported and the test goes on; the key
  // returned is the one given when the row is stored.
  int Nova(const QString& nome) {
    EXPECT_TRUE(remessas->Acrescenta());
    remessas->DefineValor(QStringLiteral("TREM_NOME"), nome);
    EXPECT_TRUE(remessas->Grava());
    return remessas->Chave();
  }
  QString Nome() const { return remessas->Texto(QStringLiteral("TREM_NOME")); }

  std::unique_ptr<bd::Transacao> transacao;
  std::unique_ptr<TTabelaEditavel> remessas;
  std::unique_ptr<TTabelaEditavel> valores;
};

// Keys 1, 2 and 3 come from a sequence on an empty table; while inserting, Chave is 0 and the new
// row already holds position 1.
TEST_F(EditableTable, AppendsStoresAndNavigatesInKeyOrder) {
  remessas->Abre();
  EXPECT_TRUE(remessas->Vazia());
  EXPECT_EQ(remessas->Posicao(), 0);
  ASSERT_TRUE(remessas->Acrescenta());
  EXPECT_EQ(remessas->GetEstado(), TTabelaEditavel::Estado::Inserindo);
  EXPECT_EQ(remessas->Posicao(), 1);
  EXPECT_EQ(remessas->Chave(), 0);
  remessas->DefineValor(QStringLiteral("TREM_NOME"), QStringLiteral("Ana"));
  ASSERT_TRUE(remessas->Grava());
  // The key comes from the table's sequence when the row is stored.
  EXPECT_EQ(remessas->Chave(), 1);
  EXPECT_EQ(Nova("Bia"), 2);
  EXPECT_EQ(Nova("Caio"), 3);
  EXPECT_EQ(remessas->Quantidade(), 3);
  EXPECT_EQ(remessas->Posicao(), 3);

  ASSERT_TRUE(remessas->Primeiro());
  EXPECT_EQ(Nome(), "Ana");
  ASSERT_TRUE(remessas->Proximo());
  EXPECT_EQ(Nome(), "Bia");
  EXPECT_EQ(remessas->Posicao(), 2);
  ASSERT_TRUE(remessas->Ultimo());
  EXPECT_EQ(Nome(), "Caio");
  ASSERT_TRUE(remessas->Proximo());  // past the last it stays
  EXPECT_EQ(remessas->Posicao(), 3);
  // Localiza searches by key; a key not found leaves the cursor on its row, as the check after 99
  // shows.
  ASSERT_TRUE(remessas->Localiza(1));
  EXPECT_EQ(Nome(), "Ana");
  EXPECT_FALSE(remessas->Localiza(99));
  EXPECT_EQ(Nome(), "Ana");

  // What another reader sees once committed.
  transacao->commit();
  // The inner select orders the names by key before they are joined, so the string is in insertion
  // order.
  EXPECT_EQ(Le(QStringLiteral("select list(trem_nome, ',') from (select trem_nome from tb_remessa order by trem_id)")),
            "Ana,Bia,Caio");
}

// Rows 10 and 30 are inserted directly; a row given key 20 by hand lands between them at position
// 2, and the sequence then yields 31, one past the largest stored key.
TEST_F(EditableTable, RowWithItsOwnKeyGoesToItsPlace) {
  Roda(QStringLiteral("insert into tb_remessa (trem_id, trem_nome) values (10, 'Dez');\n"
                      "insert into tb_remessa (trem_id, trem_nome) values (30, 'Trinta')"));
  remessas->Abre();
  ASSERT_TRUE(remessas->Acrescenta());
  remessas->DefineValor(QStringLiteral("TREM_ID"), 20);
  remessas->DefineValor(QStringLiteral("TREM_NOME"), QStringLiteral("Vinte"));
  ASSERT_TRUE(remessas->Grava());
  EXPECT_EQ(remessas->Chaves(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(remessas->Posicao(), 2);
  // The sequence went past every stored key.
  EXPECT_EQ(Nova("Nova"), 31);
}

// Three rows; the cursor is moved to Bia, the one with key 2.
TEST_F(EditableTable, EditCancelAndDeleteMoveTheCursorAsTheEditor) {
  remessas->Abre();
  Nova("Ana");
  Nova("Bia");
  Nova("Caio");
  ASSERT_TRUE(remessas->Localiza(2));
  remessas->DefineValor(QStringLiteral("TREM_NOME"), QStringLiteral("Beatriz"));
  EXPECT_EQ(remessas->GetEstado(), TTabelaEditavel::Estado::Editando);
  EXPECT_TRUE(remessas->Modificada());
  remessas->Cancela();
  EXPECT_EQ(Nome(), "Bia");

  // A move stores the pending edit first.
  remessas->DefineValor(QStringLiteral("TREM_NOME"), QStringLiteral("Beatriz"));
  ASSERT_TRUE(remessas->Proximo());
  EXPECT_EQ(Nome(), "Caio");
  ASSERT_TRUE(remessas->Anterior());
  EXPECT_EQ(Nome(), "Beatriz");

  // An append given up goes back where the cursor stood.
  ASSERT_TRUE(remessas->Acrescenta());
  EXPECT_EQ(remessas->Posicao(), 4);
  remessas->Cancela();
  // Cancelling the append drops the row at position 4 and returns to position 2, so the count
  // stays 3.
  EXPECT_EQ(remessas->Posicao(), 2);
  EXPECT_EQ(remessas->Quantidade(), 3);

  // Deleting Beatriz at position 2 moves to Caio, the row after it; deleting Caio, now last, moves
  // back to Ana; the third deletion empties the table and the position becomes 0.
  remessas->Exclui();
  EXPECT_EQ(remessas->Quantidade(), 2);
  EXPECT_EQ(Nome(), "Caio");
  remessas->Exclui();
  EXPECT_EQ(Nome(), "Ana");
  remessas->Exclui();
  EXPECT_TRUE(remessas->Vazia());
  EXPECT_EQ(remessas->Posicao(), 0);
}

// antesDeGravar returning false refuses every store, and every move or append that first has to
// store the pending edit; aposGravar counts the stores that succeed.
TEST_F(EditableTable, ARefusedStoreKeepsTheRowAndDoesNotMove) {
  remessas->Abre();
  Nova("Ana");
  Nova("Bia");
  bool recusa = true;
  int avisos = 0;
  remessas->antesDeGravar = [&] { return !recusa; };
  remessas->aposGravar = [&] { ++avisos; };
  remessas->DefineValor(QStringLiteral("TREM_NOME"), QStringLiteral("Bianca"));
  // The refused move keeps the cursor on position 2 with the unstored "Bianca" still showing.
  EXPECT_FALSE(remessas->Primeiro());
  EXPECT_EQ(remessas->Posicao(), 2);
  EXPECT_EQ(Nome(), "Bianca");
  EXPECT_FALSE(remessas->Acrescenta());
  EXPECT_EQ(remessas->GetEstado(), TTabelaEditavel::Estado::Editando);
  // Once stores are allowed, the same move stores the edit, calls aposGravar once and reaches Ana.
  recusa = false;
  EXPECT_TRUE(remessas->Primeiro());
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(Nome(), "Ana");
}

TEST_F(EditableTable, TheStoredRowShowsWhatTheDatabaseMadeOfIt) {
  remessas->Abre();
  ASSERT_TRUE(remessas->Acrescenta());
  remessas->DefineValor(QStringLiteral("TREM_NI"), QStringLiteral("12345678909"));
  ASSERT_TRUE(remessas->Grava());
  // The trigger keeps a valid CPF as its base.
  EXPECT_EQ(remessas->Texto(QStringLiteral("TREM_NI")), "123456789");
}

// Master 1 owns values 1 and 3 and master 2 owns value 2, all inserted directly.
TEST_F(EditableTable, DetailFollowsTheMasterAndReadsItsRowsAtOnce) {
  Roda(QStringLiteral("insert into tb_remessa (trem_id, trem_nome) values (1, 'Ana');\n"
                      "insert into tb_remessa (trem_id, trem_nome) values (2, 'Bia');\n"
                      "insert into tb_valor_remessa (tvre_id, trem_id, tvre_vl_rendimento_pago) values (1, 1, 10);\n"
                      "insert into tb_valor_remessa (tvre_id, trem_id, tvre_vl_rendimento_pago) values (2, 2, 20);\n"
                      "insert into tb_valor_remessa (tvre_id, trem_id, tvre_vl_rendimento_pago) values (3, 1, 30)"));
  valores->DefineMestre(1);
  valores->Abre();
  EXPECT_EQ(valores->Chaves(), (std::vector<int>{1, 3}));
  // Position 2 under master 1 is value 3; its 30 comes back as 300000 ten-thousandths.
  EXPECT_EQ(valores->ValorEm(2, QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).comoDezMilesimos(), 300000);
  // Changing the master rereads the rows without another Abre.
  valores->DefineMestre(2);
  EXPECT_EQ(valores->Chaves(), (std::vector<int>{2}));

  // A new line goes under the master and takes the next key.
  ASSERT_TRUE(valores->Acrescenta());
  EXPECT_EQ(valores->Valor(QStringLiteral("TREM_ID")).comoInteiro(), 2);
  valores->DefineValor(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO"), bd::DezMilesimos{12345});
  ASSERT_TRUE(valores->Grava());
  // The new line takes key 4, one past the largest stored value key 3, and sits after value 2
  // under master 2.
  EXPECT_EQ(valores->Chave(), 4);
  EXPECT_EQ(valores->Chaves(), (std::vector<int>{2, 4}));
  EXPECT_EQ(valores->ValorEm(2, QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).comoDezMilesimos(), 12345);
  // No row has master 0, so the table is left empty.
  valores->DefineMestre(0);
  EXPECT_TRUE(valores->Vazia());
}

}  // namespace

}  // namespace t_tabela_editavel_testes
