/*
 * Exercises TzuqRraDAO against the test database that ComDeclaracaoAberta opens. Each test builds
 * items through TRraTipoFactory and writes them with Salva. It then checks the stored columns with
 * raw SQL through Le, or seeds rows with Roda, and reads them back with Busca and the browsing
 * calls. The DAO is the object TzuqRraDAO::DaDeclaracao keeps for m_tolv, so its browsing place
 * and its open read transaction carry from call to call within a test. Tests that switch on the
 * verification flag or the injected database failures switch them off again, in the test or in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SecoesTeste.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/TRraTipoFactory.h"
#include "secoes/TzuqRra.h"
#include "secoes/TzuqRraDAO.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_rra_dao_testes {

namespace {

using secoes_teste::ComDeclaracaoAberta;

// Stored in NR_PF_PJ without its last two digits, as the expected strings below show.
const QString kCpf = QStringLiteral("52998224725");
const QString kCnpjAdvogado = QStringLiteral("11222333000181");

// Builds amounts from text as typed; a decimal comma is accepted, as in V("2,55") below.
Valor V(const char* texto) { return Valor::deTexto(QString::fromUtf8(texto)); }

// The seven stored series of an item, in the order of their columns.
TMonetario& Serie(TzuqRra& item, int serie, int mes) {
  TValoresRra& v = item.GetValores();
  switch (serie) {
    case 0: return v.GetRendimento(mes);
    case 1: return v.GetRetido(mes);
    case 2: return v.GetDeducaoPO(mes);
    case 3: return v.GetDeducaoPA(mes);
    case 4: return v.GetMolestia(mes);
    case 5: return v.GetCustas(mes);
    // Series 0 to 5 are amounts; every other index lands here on the month counts, so callers keep
    // to 0..6.
    default: return v.GetMeses(mes);
  }
}

// A different amount in every column; the months keep two decimals.
Valor ValorDoCampo(int serie, int mes) {
  // Months (series 6) become mes + 0,15, so December is 12,15. The others get a distinct amount
  // per cell: series 2, month 3 gives (2*12+3)*10000+2500 = 272500 ten-thousandths, or 27,25.
  return serie == 6 ? Valor::deDezMilesimos(mes * 10000 + 1500) : Valor::deDezMilesimos((serie * 12 + mes) * 10000 + 2500);
}

// Adds the shared DAO and a factory for ready items to the open declaration.
class RraDAO : public ComDeclaracaoAberta {
 protected:
  // The flag lives on a process-wide instance, so it is reset before the declaration closes to
  // keep one test's setting out of the next.
  void TearDown() override {
    TVerificacaoEmCurso::instancia().DefineListaComDeclaracao(false);
    ComDeclaracaoAberta::TearDown();
  }
  // Every item gets a beneficiary with a name and a January income of 100; the tests set only what
  // they check on top of that.
  std::unique_ptr<TzuqRra> Item(uint8_t tipo, const QString& cpf = kCpf) {
    auto item = TRraTipoFactory::CriaRra(m_tolv, tipo);
    item->GetBeneficiario().SetNi(cpf);
    item->GetBeneficiario().GetNome().SetValor(QStringLiteral("JOSE DA SILVA"));
    item->GetValores().GetRendimento(1).SetValorMonetario(V("100"));
    return item;
  }
  // Looked up on each call; the last test checks that every lookup yields the same object.
  TzuqRraDAO& Dao() { return TzuqRraDAO::DaDeclaracao(m_tolv); }
};

TEST_F(RraDAO, EveryColumnRoundTrips) {
  auto item = Item(2);
  item->GetNatureza().SetValor(QStringLiteral("Diferenças salariais"));
  item->GetProcesso().SetValor(QStringLiteral("00012345620135010001"));
  item->GetAdvogado().SetNi(kCnpjAdvogado);
  item->GetAdvogado().GetNome().SetValor(QStringLiteral("SOUZA ADVOGADOS"));
  item->GetInMolestia().SetValor(QStringLiteral("S"));
  item->GetDataLaudo().SetValor(QStringLiteral("15/05/2013"));
  for (int s = 0; s < 7; ++s)
    for (int m = 1; m <= 12; ++m) Serie(*item, s, m).SetValorMonetario(ValorDoCampo(s, m));
  // Salva gives the item its key and clears the modified flags of its parts.
  Dao().Salva(*item);
  ASSERT_GT(item->GetId(), 0);
  EXPECT_FALSE(item->GetValores().GetModificado());
  EXPECT_FALSE(item->GetBeneficiario().GetModificado());
  EXPECT_FALSE(item->GetAdvogado().GetModificado());
  // The numbers are stored without their last two digits, each after its indicator: kCpf becomes 1
  // and 529982247, and kCnpjAdvogado becomes 2 and 112223330001. The report date goes out as
  // 2013-05-15.
  EXPECT_EQ(Le("SELECT IN_TIPO_RRA || IN_PF_PJ || NR_PF_PJ || '|' || IN_PF_PJ_ADVOGADO || NR_ADVOGADO || '|' || "
               "IN_MOLESTIA || DATA_LAUDO FROM RRA_ITEM"),
            "21529982247|2112223330001|S2013-05-15");
  // The lawyer's name is stored in BENEFICIARIOS, keyed by indicator and shortened number.
  EXPECT_EQ(Le("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE IN_PF_PJ = '2' AND NR_PF_PJ = '112223330001'"),
            "SOUZA ADVOGADOS");
  // Month counts keep two decimals in the column: 12*10000+1500 ten-thousandths is 12,15.
  EXPECT_EQ(Le("SELECT QTDE_MESES_DEZ FROM RRA_ITEM"), "12,15");

  // A type 1 item that reads a type 2 row shows that Busca takes the type from the row, and with
  // it the process's required flag.
  auto lido = TRraTipoFactory::CriaRra(m_tolv, 1);
  lido->SetId(item->GetId());
  Dao().Busca(*lido);
  EXPECT_EQ(lido->GetId(), item->GetId());
  EXPECT_EQ(lido->GetTipo(), 2);
  EXPECT_FALSE(lido->GetProcesso().GetOpcional());
  EXPECT_EQ(lido->GetBeneficiario().GetNiDigitos(), kCpf);
  EXPECT_EQ(lido->GetBeneficiario().GetNome().GetValor(), "JOSE DA SILVA");
  EXPECT_EQ(lido->GetNatureza().GetValor(), "Diferenças salariais");
  EXPECT_EQ(lido->GetProcesso().GetValor(), "00012345620135010001");
  EXPECT_EQ(lido->GetAdvogado().GetNiDigitos(), kCnpjAdvogado);
  EXPECT_EQ(lido->GetAdvogado().GetNome().GetValor(), "SOUZA ADVOGADOS");
  EXPECT_EQ(lido->GetInMolestia().GetValor(), "S");
  EXPECT_EQ(lido->GetDataLaudo().GetValor(), "15/05/2013");
  for (int s = 0; s < 7; ++s)
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Serie(*lido, s, m).GetValorMonetario(), ValorDoCampo(s, m)) << s << "/" << m;
  // GetFormatado shows one decimal, so the stored 12,15 appears as 12,2.
  EXPECT_EQ(lido->GetValores().GetMeses(12).GetFormatado(), "12,2");
  EXPECT_FALSE(lido->GetValores().GetModificado());
  EXPECT_FALSE(lido->GetNatureza().GetModificado());

  // Saved again it rewrites its own row.
  lido->GetValores().GetRendimento(1).SetValorMonetario(V("1"));
  // The key already set makes this an update, not a second row. The count of 1 grouped by the new
  // January value 1.0000 shows both.
  Dao().Salva(*lido);
  EXPECT_EQ(lido->GetId(), item->GetId());
  EXPECT_EQ(Le("SELECT COUNT(*) || '|' || VL_RENDIME_JAN FROM RRA_ITEM GROUP BY VL_RENDIME_JAN"), "1|1.0000");
}

TEST_F(RraDAO, EmptyFieldsAreStoredAsNullsAndTheEmptyDate) {
  auto item = Item(1);
  item->GetInMolestia().Limpa();
  Dao().Salva(*item);
  // COALESCE turns NULLs into 'nulo' to tell them from empty strings. A cleared InMolestia is
  // stored as N and a missing report date as 1899-12-30.
  EXPECT_EQ(Le("SELECT COALESCE(NATUREZA, 'nulo') || COALESCE(RRA_PROCESSO, 'nulo') || "
               "COALESCE(IN_PF_PJ_ADVOGADO, 'nulo') || COALESCE(NR_ADVOGADO, 'nulo') || IN_MOLESTIA || DATA_LAUDO "
               "FROM RRA_ITEM"),
            "nulonulonulonuloN1899-12-30");
  auto lido = TRraTipoFactory::CriaRra(m_tolv, 1);
  lido->SetId(item->GetId());
  Dao().Busca(*lido);
  // Read back, the NULL columns become empty values and the stored date shows as 30/12/1899.
  EXPECT_TRUE(lido->GetNatureza().GetValor().isEmpty());
  EXPECT_TRUE(lido->GetProcesso().GetValor().isEmpty());
  EXPECT_TRUE(lido->GetAdvogado().GetNiDigitos().isEmpty());
  EXPECT_EQ(lido->GetInMolestia().GetValor(), "N");
  EXPECT_EQ(lido->GetDataLaudo().GetValor(), "30/12/1899");

  // An unknown key clears the item and keeps its type.
  lido->SetId(9999);
  // Key 9999 has no row.
  Dao().Busca(*lido);
  EXPECT_EQ(lido->GetId(), 0);
  EXPECT_EQ(lido->GetTipo(), 1);
  EXPECT_TRUE(lido->GetBeneficiario().GetNiDigitos().isEmpty());
}

TEST_F(RraDAO, ABeneficiaryWhoIsHisOwnLawyerLendsHimHisName) {
  auto item = Item(2);
  item->GetProcesso().SetValor(QStringLiteral("123"));
  item->GetAdvogado().SetNi(kCpf);
  item->GetAdvogado().GetNome().SetValor(QStringLiteral("OUTRO NOME"));
  Dao().Salva(*item);
  // Salva replaced the lawyer's own name with the beneficiary's, so BENEFICIARIOS keeps a single
  // name for the shared number.
  EXPECT_EQ(item->GetAdvogado().GetNome().GetValor(), "JOSE DA SILVA");
  EXPECT_EQ(Le("SELECT IN_PF_PJ_ADVOGADO || NR_ADVOGADO FROM RRA_ITEM"), "1529982247");
  EXPECT_EQ(Le("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '529982247'"), "JOSE DA SILVA");
}

TEST_F(RraDAO, AnEquivalentItemIsOneOfTheSameTypeBeneficiaryNatureProcessAndLawyer) {
  auto primeiro = Item(2);
  primeiro->GetProcesso().SetValor(QStringLiteral("123"));
  primeiro->GetAdvogado().SetNi(kCnpjAdvogado);
  Dao().Salva(*primeiro);
  // The saved item is not counted as a duplicate of itself.
  EXPECT_FALSE(Dao().JaExiste(*primeiro));

  auto outro = Item(2);
  outro->GetProcesso().SetValor(QStringLiteral("123"));
  outro->GetAdvogado().SetNi(kCnpjAdvogado);
  EXPECT_TRUE(Dao().JaExiste(*outro));
  // Changing only the lawyer, then only the nature, then only the type, each breaks the match.
  outro->GetAdvogado().Limpar();
  EXPECT_FALSE(Dao().JaExiste(*outro));
  outro->GetAdvogado().SetNi(kCnpjAdvogado);
  outro->GetNatureza().SetValor(QStringLiteral("Aposentadoria"));
  EXPECT_FALSE(Dao().JaExiste(*outro));
  auto deOutroTipo = Item(1);
  deOutroTipo->GetProcesso().SetValor(QStringLiteral("123"));
  deOutroTipo->GetAdvogado().SetNi(kCnpjAdvogado);
  EXPECT_FALSE(Dao().JaExiste(*deOutroTipo));

  // Read-committed: an item another connection committed meanwhile counts at once.
  Roda(QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) VALUES "
                      "(900, '1', '529982247', 'Aposentadoria');"));
  // Row 900 leaves process and lawyer NULL, so it matches an item with both empty and the same
  // beneficiary, type and nature.
  auto igual = Item(1);
  igual->GetNatureza().SetValor(QStringLiteral("Aposentadoria"));
  EXPECT_TRUE(Dao().JaExiste(*igual));
}

TEST_F(RraDAO, CountsAndPlacesFollowTheBrowsingAcrossWindows) {
  auto item = Item(1);
  // On an empty table the counts are 0 and BuscaUltimo finds nothing: the key stays 0 and the
  // fields already set stay as well.
  EXPECT_EQ(Dao().QuantidadeRegistros(*item), 0);
  EXPECT_FALSE(Dao().ExisteRegistro());
  item->SetId(0);
  Dao().BuscaUltimo(*item);
  EXPECT_EQ(item->GetId(), 0);
  EXPECT_EQ(item->GetBeneficiario().GetNiDigitos(), kCpf);

  // 230 items of the declarant and a few by court order between them.
  std::vector<int> chaves;
  for (int i = 0; i < 230; ++i) {
    auto novo = Item(1);
    novo->GetNatureza().SetValor(QStringLiteral("Item numero ") + QString::number(i));
    Dao().Salva(*novo);
    chaves.push_back(novo->GetId());
    EXPECT_EQ(Dao().PosicaoAtual(*novo), i + 1);
    // i % 100 == 50 holds only for i = 50 and i = 150, so exactly two type 2 items fall among the
    // 230, as counted below.
    if (i % 100 == 50) Dao().Salva(*Item(2));
  }
  // QuantidadeRegistros counts only the rows of the given item's type.
  EXPECT_EQ(Dao().QuantidadeRegistros(*item), 230);
  EXPECT_EQ(Dao().QuantidadeRegistros(*Item(2)), 2);
  EXPECT_TRUE(Dao().ExisteRegistro());

  auto cursor = Item(1);
  Dao().BuscaPrimeiro(*cursor);
  EXPECT_EQ(cursor->GetId(), chaves[0]);
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 1);
  for (int i = 1; i < 230; ++i) {
    Dao().BuscaProximo(*cursor);
    ASSERT_EQ(cursor->GetId(), chaves[size_t(i)]) << i;
    ASSERT_EQ(Dao().PosicaoAtual(*cursor), i + 1);
    ASSERT_EQ(cursor->GetNatureza().GetValor(), QStringLiteral("Item numero ") + QString::number(i));
  }
  // A move past the end leaves the cursor on the last item.
  Dao().BuscaProximo(*cursor);
  EXPECT_EQ(cursor->GetId(), chaves.back());
  for (int i = 228; i >= 0; --i) {
    Dao().BuscaAnterior(*cursor);
    ASSERT_EQ(cursor->GetId(), chaves[size_t(i)]) << i;
    ASSERT_EQ(Dao().PosicaoAtual(*cursor), i + 1);
  }
  Dao().BuscaUltimo(*cursor);
  EXPECT_EQ(cursor->GetId(), chaves.back());
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 230);

  // A jump by key is counted once; the moves from it carry the place along.
  cursor->SetId(chaves[150]);
  // After a jump the place is derived from the key: chaves[150] is the 151st item.
  Dao().Busca(*cursor);
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 151);
  Dao().BuscaAnterior(*cursor);
  EXPECT_EQ(cursor->GetId(), chaves[149]);
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 150);
  Dao().BuscaProximo(*cursor);
  Dao().BuscaProximo(*cursor);
  EXPECT_EQ(cursor->GetId(), chaves[151]);
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 152);

  // A saved item keeps its place; deleting the last one makes the previous one last.
  cursor->GetValores().GetRetido(2).SetValorMonetario(V("1"));
  // An update keeps the place, and the next move goes on from 152 to 153.
  Dao().Salva(*cursor);
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 152);
  Dao().BuscaProximo(*cursor);
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 153);
  cursor->SetId(chaves.back());
  Dao().Busca(*cursor);
  Dao().Exclui(*cursor);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM RRA_ITEM WHERE RRA_ITEM_ID = " + QString::number(chaves.back())), "0");
  // Limpar drops the key before BuscaUltimo, which then finds the new last item, chaves[228].
  cursor->Limpar();
  Dao().BuscaUltimo(*cursor);
  EXPECT_EQ(cursor->GetId(), chaves[228]);
  EXPECT_EQ(Dao().QuantidadeRegistros(*cursor), 229);
  EXPECT_EQ(Dao().PosicaoAtual(*cursor), 229);

  // The other type is browsed on its own.
  auto justica = Item(2);
  // The two type 2 items take places 1 and 2; a further BuscaProximo stays at 2.
  Dao().BuscaPrimeiro(*justica);
  EXPECT_EQ(Dao().PosicaoAtual(*justica), 1);
  Dao().BuscaProximo(*justica);
  EXPECT_EQ(Dao().PosicaoAtual(*justica), 2);
  Dao().BuscaProximo(*justica);
  EXPECT_EQ(Dao().PosicaoAtual(*justica), 2);
  EXPECT_EQ(justica->GetTipo(), 2);
}

// A stored item that breaks its rules loads whole: saving it again writes back what was read.
TEST_F(RraDAO, AStoredItemThatBreaksItsRulesLoadsWhole) {
  // Seeds a row that breaks the item's rules: a nine-digit number of one repeated digit, a nature
  // of digits, a process with a hyphen, a three-digit lawyer number, and amounts in March and
  // December. The second statement renames that beneficiary.
  Roda(QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, NR_ADVOGADO, "
                      "IN_PF_PJ_ADVOGADO, VL_RENDIME_MAR, QTDE_MESES_MAR, VL_CUSTAS_DEZ) VALUES (5, '2', '111111111', "
                      "'1234', 'ABC-1', '123', '1', 10, 2.55, 3);"
                      "UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'JOAO 2' WHERE NR_PF_PJ = '111111111';"));
  TErros achados;
  auto item = Item(2);
  // Problems met while loading go to this list instead of stopping the load. The list is detached
  // right after, so later calls do not report into a local.
  item->SetErros(&achados);
  item->SetId(5);
  Dao().Busca(*item);
  item->SetErros(nullptr);
  // The nine stored digits come back as eleven.
  EXPECT_EQ(item->GetBeneficiario().GetNiDigitos(), "11111111111");
  EXPECT_EQ(item->GetBeneficiario().GetNome().GetValor(), "JOAO 2");
  EXPECT_EQ(item->GetNatureza().GetValor(), "1234");
  EXPECT_EQ(item->GetProcesso().GetValor(), "ABC-1");
  EXPECT_EQ(item->GetAdvogado().GetNiDigitos(), "123");
  EXPECT_EQ(item->GetValores().GetRendimento(3).GetValorMonetario(), V("10"));
  EXPECT_EQ(item->GetValores().GetMeses(3).GetValorMonetario(), V("2,55"));
  EXPECT_EQ(item->GetValores().GetCustas(12).GetValorMonetario(), V("3"));
  // At least two problems are reported, yet every field keeps its stored value.
  EXPECT_GE(achados.GetQuantidade(), 2);

  TErros erros;
  // The loaded item still fails its own checks.
  item->VerificaItem(erros);
  EXPECT_TRUE(erros.ContemCodigo(Mensagens::kCpfInvalido));
  EXPECT_TRUE(erros.ContemCodigo(Mensagens::kNaturezaRraInvalida));
  EXPECT_TRUE(erros.ContemCodigo(Mensagens::kCaracteresProcesso));

  Dao().Salva(*item);
  // Saving writes back what was read: 10.0000, 2.5500 and 3.0000, each with four decimals in its
  // column.
  EXPECT_EQ(Le("SELECT NATUREZA || RRA_PROCESSO || VL_RENDIME_MAR || QTDE_MESES_MAR || VL_CUSTAS_DEZ FROM RRA_ITEM"),
            "1234ABC-110.00002.55003.0000");
}

TEST_F(RraDAO, ASaveThatCouldNotRunKeepsTheItemChanged) {
  auto item = Item(1);
  FalhasBanco::DefineIndice(true);
  // Turns an EColecaoError into its code, and a call that throws nothing into 0, so each call's
  // outcome can be compared.
  auto codigo = [](auto&& chamada) {
    try {
      chamada();
    } catch (const EColecaoError& e) {
      return int(e.Codigo());
    }
    return 0;
  };
  // A failed write reports 96. The key stays 0 and the parts stay marked modified, so a later
  // Salva still writes them, as the end of the test shows.
  EXPECT_EQ(codigo([&] { Dao().Salva(*item); }), 96);
  EXPECT_EQ(item->GetId(), 0);
  EXPECT_TRUE(item->GetValores().GetModificado());
  EXPECT_TRUE(item->GetBeneficiario().GetModificado());
  // Reads fail with 97 while the failures are on.
  EXPECT_EQ(codigo([&] { Dao().JaExiste(*item); }), 97);
  EXPECT_EQ(codigo([&] { Dao().QuantidadeRegistros(*item); }), 97);
  FalhasBanco::DefineIndice(false);
  // Nothing reached the table.
  EXPECT_EQ(Le("SELECT COUNT(*) FROM RRA_ITEM"), "0");
  Dao().Salva(*item);
  EXPECT_GT(item->GetId(), 0);
}

TEST_F(RraDAO, AReportDateThatIsNotADateIsRefusedBeforeWriting) {
  auto item = Item(1);
  item->GetDataLaudo().SetValor(QStringLiteral("31/02/2013"));
  // The date is refused with EDataInvalida before any row is touched, so the count stays 0.
  EXPECT_THROW(Dao().Salva(*item), EDataInvalida);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM RRA_ITEM"), "0");
}

// The object lives with the open declaration and ends its transaction when the declaration's
// collections go, before the connection may move.
TEST_F(RraDAO, TheObjectLivesAndEndsWithTheDeclaration) {
  TzuqRraDAO& dao = Dao();
  EXPECT_EQ(&Dao(), &dao);
  auto item = Item(1);
  dao.JaExiste(*item);  // leaves its read transaction active

  bd::Conexao& conexao = *TColecao::GetBancoDeclaracao();
  // Counts the connection's transactions through Firebird's monitoring table. The lambda's own
  // transaction is counted in both calls, so the difference between the two calls is the DAO's
  // transaction.
  auto transacoes = [&] {
    bd::Transacao tr(conexao);
    bd::Consulta q(tr, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = "
                                      "CURRENT_CONNECTION"));
    q.abre();
    const int n = q.campo(1).inteiro();
    tr.commit();
    return n;
  };
  const int antes = transacoes();
  // LiberaItens frees the declaration's collections; this ends the DAO's read transaction and
  // leaves no collection for section 1.
  m_tolv.LiberaItens();
  EXPECT_EQ(transacoes(), antes - 1);
  EXPECT_EQ(m_tolv.GetColecaoSecao(1), nullptr);
}

}  // namespace

}  // namespace tzuq_rra_dao_testes
