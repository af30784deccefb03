/*
 * Exercises the data-access objects for payments-abroad beneficiaries and their value lines
 * against the database set up by ComBancoRemessa, whose Roda runs SQL directly and Le reads one
 * result back as text. The tests cover a round trip of every column, the single stored form of the
 * identification number whichever road wrote it, key numbering shared by direct SQL and the DAOs,
 * deletion of a beneficiary with its lines, conversion of amounts and dates, ordered walks, and
 * import batches. In a batch, a value DAO built from the beneficiary DAO writes in the same
 * transaction, and only Confirma commits it. The last test runs after closing connections, where
 * each DAO call returns empty or zero instead of failing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "secoes/ConversaoRemessa.h"
#include "secoes/RemessaBancoTeste.h"
#include "secoes/TzuqRemessa.h"
#include "secoes/TzuqRemessaDAO.h"
#include "secoes/TzuqValorRemessa.h"
#include "secoes/TzuqValorRemessaDAO.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_remessa_dao_testes {

namespace {

using remessa_teste::ComBancoRemessa;

// Fixture adding two builders to the database fixture: a beneficiary with every field filled, and
// a value line stored through a given DAO.
class PaymentsAbroadDAO : public ComBancoRemessa {
 protected:
  // A person in Paraguay with every field filled.
  static void Pessoa(TzuqRemessa& r) {
    r.SetInTipoBeneficiario(QStringLiteral("1"));
    r.SetCdPais(QStringLiteral("586"));
    r.SetNif(QStringLiteral("PY-12345/6"));
    r.SetInBenefDispensaNif(QStringLiteral("N"));
    r.SetInPaisDispensaNif(QStringLiteral("N"));
    r.SetCdRelFonteBeneficiario(QStringLiteral("900"));
    // Eleven digits that the DAO keeps as a nine-digit base in the table and gives back whole on
    // reading, as the round-trip test checks.
    r.SetNiComErro(QStringLiteral("12345678909"));
    r.GetNome().SetNomeComErro(QStringLiteral("José da Conceição"));
    r.SetLogradouro(QStringLiteral("Avenida Mariscal López"));
    r.SetNumero(QStringLiteral("1234B"));
    r.SetComplemento(QStringLiteral("Piso 3"));
    r.SetBairro(QStringLiteral("Villa Morra"));
    r.SetCxPostal(QStringLiteral("1209"));
    r.SetCidade(QStringLiteral("Asunción"));
    r.SetTelefone(QStringLiteral("59521600000"));
    r.SetEstado(QStringLiteral("Central"));
  }

  // Stores a line of the beneficiary: date, code, type, form, paid, tax.
  static int Linha(TzuqValorRemessaDAO& dao, TzuqRemessa& r, const char* data, const char* pago, const char* irrf) {
    // Only the date and the two amounts vary between calls; the codes are fixed so that a failure
    // points at the varying arguments. Returns whatever Inclui returns, which these tests use as
    // the new line key.
    TzuqValorRemessa v;
    // Every caller stores the beneficiary first, so the line is written with a key that already
    // exists.
    v.SetRemessa(&r);
    v.SetData(QString::fromLatin1(data));
    v.SetCdRetencao(QStringLiteral("0473"));
    v.SetCdTipoRendimento(QStringLiteral("110"));
    v.SetCdFormaTributacao(QStringLiteral("10"));
    // Amounts arrive in the comma-decimal form with dot thousands separators, such as
    // "1.234,5678", and are converted before they are stored.
    v.SetVlRendimentoPago(QString::fromUtf8(pago));
    v.SetVlIrrf(QString::fromUtf8(irrf));
    return dao.Inclui(v);
  }
};

TEST_F(PaymentsAbroadDAO, StoresAndReadsEveryColumnOfTheBeneficiary) {
  TzuqRemessaDAO dao;
  // The empty table gives an empty list and a count of zero before anything is written.
  EXPECT_TRUE(dao.ConsultaTodas().empty());
  EXPECT_EQ(dao.QuantidadeRegistros(), 0);

  TzuqRemessa pessoa;
  Pessoa(pessoa);
  // Inclui returns the new key and also writes it into the object, which is what the next check
  // relies on.
  const int id = dao.Inclui(pessoa);
  EXPECT_GT(id, 0);
  EXPECT_EQ(pessoa.GetId(), id);
  TzuqRemessa vazia;  // only the kind: every other column empty
  vazia.SetInTipoBeneficiario(QStringLiteral("2"));
  dao.Inclui(vazia);

  const auto lidas = dao.ConsultaTodas();
  // ConsultaTodas returns rows in key order, so index 0 is the full person and index 1 the nearly
  // empty row.
  ASSERT_EQ(lidas.size(), 2u);
  EXPECT_EQ(dao.QuantidadeRegistros(), 2);
  const TzuqRemessa& r = *lidas[0];
  EXPECT_EQ(r.GetId(), id);
  EXPECT_EQ(r.GetInTipoBeneficiario(), "1");
  EXPECT_EQ(r.GetCdPais(), "586");
  EXPECT_EQ(r.GetNif(), "PY-12345/6");
  EXPECT_EQ(r.GetInBenefDispensaNif(), "N");
  EXPECT_EQ(r.GetInPaisDispensaNif(), "N");
  EXPECT_EQ(r.GetCdRelFonteBeneficiario(), "900");
  // The table holds only "123456789", as the raw read below shows, yet the whole eleven digits
  // come back.
  EXPECT_EQ(r.GetNiDigitos(), "12345678909");
  EXPECT_EQ(r.GetNome().GetValor(), QStringLiteral("José da Conceição"));
  EXPECT_EQ(r.GetLogradouro(), QStringLiteral("Avenida Mariscal López"));
  EXPECT_EQ(r.GetNumero(), "1234B");
  EXPECT_EQ(r.GetComplemento(), "Piso 3");
  EXPECT_EQ(r.GetBairro(), "Villa Morra");
  EXPECT_EQ(r.GetCxPostal(), "1209");
  EXPECT_EQ(r.GetCidade(), QStringLiteral("Asunción"));
  EXPECT_EQ(r.GetTelefone(), "59521600000");
  EXPECT_EQ(r.GetEstado(), "Central");
  // Reads the raw columns: the kind indicator "1" derived from the number, and the number cut to
  // its base.
  EXPECT_EQ(Le(QStringLiteral("SELECT TREM_IN_PF_PJ || '/' || TREM_NI FROM TB_REMESSA WHERE TREM_ID = %1").arg(id)),
            "1/123456789");

  const TzuqRemessa& v = *lidas[1];
  EXPECT_EQ(v.GetInTipoBeneficiario(), "2");
  // Columns never set read back as a null QString rather than as some default text.
  EXPECT_EQ(v.GetCdPais(), QString());
  EXPECT_EQ(v.GetNiDigitos(), QString());
  EXPECT_EQ(v.GetNome().GetValor(), QString());
  EXPECT_EQ(v.GetCidade(), QString());

  // Atualiza finds the row by the key given with SetId; every other field comes from this object,
  // not from the stored row.
  TzuqRemessa mudada;
  Pessoa(mudada);
  mudada.SetId(id);
  mudada.SetCdPais(QStringLiteral("63"));
  mudada.SetNiComErro(QStringLiteral("11222333000181"));
  mudada.GetNome().SetNomeComErro(QStringLiteral("Outra Empresa SA"));
  mudada.SetInTipoBeneficiario(QStringLiteral("2"));
  // Clearing a field writes it empty, and it reads back empty.
  mudada.SetEstado(QString());
  dao.Atualiza(mudada);
  const auto depois = dao.ConsultaTodas();
  EXPECT_EQ(depois[0]->GetCdPais(), "63");
  EXPECT_EQ(depois[0]->GetNiDigitos(), "11222333000181");
  EXPECT_EQ(depois[0]->GetNome().GetValor(), "Outra Empresa SA");
  EXPECT_EQ(depois[0]->GetEstado(), QString());
  // The fourteen-digit number is now stored as its twelve-digit base, and the kind indicator
  // follows the number to "2".
  EXPECT_EQ(Le(QStringLiteral("SELECT TREM_IN_PF_PJ || '/' || TREM_NI FROM TB_REMESSA WHERE TREM_ID = %1").arg(id)),
            "2/112223330001");
}

// However the number reached the table, it is stored in one form and reads back whole.
struct CasoNi {
  // Test name given by the name generator; it must be unique and a valid identifier.
  const char* nome;
  // Text written straight into the column by SQL.
  const char* gravado;
  // Column value expected after the DAO writes the read number back; an empty text means NULL.
  const char* armazenado;
  // Digits GetNiDigitos must give when the raw row is read.
  const char* lido;
};

class StoredNumber : public PaymentsAbroadDAO, public testing::WithParamInterface<CasoNi> {};

// Writes a raw row with key 1, reads it through the DAO, then stores the read digits as a second
// row through the DAO. Both rows must hold the same column value, so the count is 2.
TEST_P(StoredNumber, HasOneFormWhateverThePath) {
  const CasoNi& caso = GetParam();
  // The road of a table editor or of the import: the column written directly.
  Roda(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NI, TREM_NOME) VALUES (1, '%1', 'Direto')")
           .arg(QString::fromLatin1(caso.gravado)));
  TzuqRemessaDAO dao;
  const auto lidas = dao.ConsultaTodas();
  ASSERT_EQ(lidas.size(), 1u);
  EXPECT_EQ(lidas[0]->GetNiDigitos(), QString::fromLatin1(caso.lido));
  // The road of the data-access object: the number as read, written back.
  TzuqRemessa r;
  r.SetNiComErro(lidas[0]->GetNiDigitos());
  r.GetNome().SetNomeComErro(QStringLiteral("Pelo Objeto"));
  dao.Inclui(r);
  // IS NOT DISTINCT FROM also matches NULL with NULL, which lets the Empty case count its two null
  // columns where a plain equality would count none.
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA WHERE TREM_NI IS NOT DISTINCT FROM %1")
                   .arg(*caso.armazenado ? QStringLiteral("'%1'").arg(QString::fromLatin1(caso.armazenado))
                                         : QStringLiteral("NULL"))),
            "2");
}

// Valid numbers, whole, cut or padded with blanks, are stored as the base and read whole. Numbers
// with wrong check digits stay whole on both sides, and empty stays NULL.
INSTANTIATE_TEST_SUITE_P(
    Paths, StoredNumber,
    testing::Values(CasoNi{"CpfBase", "123456789", "123456789", "12345678909"},
                    CasoNi{"WholeCpf", "12345678909", "123456789", "12345678909"},
                    CasoNi{"CpfWithBlanks", " 12345678909 ", "123456789", "12345678909"},
                    CasoNi{"InvalidCpfStaysWhole", "12345678900", "12345678900", "12345678900"},
                    CasoNi{"CnpjBase", "112223330001", "112223330001", "11222333000181"},
                    CasoNi{"WholeCnpj", "11222333000181", "112223330001", "11222333000181"},
                    CasoNi{"InvalidCnpjStaysWhole", "11222333000180", "11222333000180", "11222333000180"},
                    CasoNi{"Empty", "", "", ""}),
    [](const testing::TestParamInfo<CasoNi>& info) { return std::string(info.param.nome); });

TEST_F(PaymentsAbroadDAO, OneKeyPolicyForDirectAndObjectWrites) {
  // Someone stored rows with keys of its own, above the sequence.
  Roda(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID) VALUES (10);"
                      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID) VALUES (20, 10);"));
  TzuqRemessaDAO dao;
  TzuqValorRemessaDAO valores;
  TzuqRemessa r;
  EXPECT_EQ(dao.Inclui(r), 11);
  EXPECT_EQ(Linha(valores, r, "", "1", "0"), 21);
  // NovaChave reserves 12 without writing a row; the value DAO reserves 22 the same way.
  const int chave = dao.NovaChave();
  EXPECT_EQ(chave, 12);
  EXPECT_EQ(valores.NovaChave(), 22);
  // A key taken from the sequence is never given again, whoever writes next.
  Roda(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID) VALUES (%1)").arg(chave));
  // A row written directly with a key below the counter neither moves the counter back nor blocks
  // it.
  Roda(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID) VALUES (5)"));
  TzuqRemessa outra;
  // Gets 13: the reserved 12 is not given again even though a direct write used it.
  EXPECT_EQ(dao.Inclui(outra), 13);
  // A row without a key of its own gets the next one.
  Roda(QStringLiteral("INSERT INTO TB_REMESSA (TREM_NOME) VALUES ('Sem chave')"));
  // The row written without a key gets 14, so the table's own key filling draws from the same
  // counter as the DAO.
  EXPECT_EQ(Le(QStringLiteral("SELECT TREM_ID FROM TB_REMESSA WHERE TREM_NOME = 'Sem chave'")), "14");
}

// Two beneficiaries with lines; only the first is deleted, so the second's row and line must
// survive.
TEST_F(PaymentsAbroadDAO, DeletingTheBeneficiaryTakesItsLinesInTheSameTransaction) {
  TzuqRemessaDAO dao;
  TzuqValorRemessaDAO valores;
  TzuqRemessa a;
  TzuqRemessa b;
  dao.Inclui(a);
  dao.Inclui(b);
  Linha(valores, a, "10/01/2013", "1", "0");
  Linha(valores, a, "11/01/2013", "2", "0");
  Linha(valores, b, "12/01/2013", "3", "0");
  dao.Exclui(a);
  // LIST joins the values of every row; with one row left it is exactly b's key.
  EXPECT_EQ(Le(QStringLiteral("SELECT LIST(TREM_ID) FROM TB_REMESSA")), QString::number(b.GetId()));
  // The one line left is b's, so both of a's lines went with a.
  EXPECT_EQ(Le(QStringLiteral("SELECT LIST(TREM_ID) FROM TB_VALOR_REMESSA")), QString::number(b.GetId()));

  // A table editor's delete of the row takes the lines too.
  Roda(QStringLiteral("DELETE FROM TB_REMESSA WHERE TREM_ID = %1").arg(b.GetId()));
  // A plain SQL delete also removes the lines, so the link between the tables is kept by the
  // database itself and not only by Exclui.
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), "0");
}

// A trigger that refuses every delete makes Exclui fail after it could already have removed the
// lines.
TEST_F(PaymentsAbroadDAO, AFailedDeletionDoesNotTakeTheLines) {
  TzuqRemessaDAO dao;
  TzuqValorRemessaDAO valores;
  TzuqRemessa a;
  dao.Inclui(a);
  Linha(valores, a, "10/01/2013", "1", "0");
  Linha(valores, a, "11/01/2013", "2", "0");
  // SET TERM switches the statement terminator to ^, so the semicolon inside the trigger body does
  // not end the statement, then switches it back.
  Roda(QStringLiteral("SET TERM ^ ;\n"
                      "CREATE EXCEPTION TESTE_RECUSA 'recusada'^\n"
                      "CREATE TRIGGER TESTE_RECUSA FOR TB_REMESSA BEFORE DELETE AS BEGIN EXCEPTION TESTE_RECUSA; END^\n"
                      "SET TERM ; ^\n"));
  // FalhaDe runs the lambda and gives back the EFalhaBanco it raised.
  const EFalhaBanco falha = FalhaDe([&] { dao.Exclui(a); });
  EXPECT_TRUE(falha.Fatal());
  // Both lines are still there: their removal was undone together with the refused delete.
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), "2");
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), "1");
  // The message carries the EXCLUI_REMESSA text, which the test uses to tell where the failure
  // arose.
  EXPECT_TRUE(falha.Mensagem().contains(QStringLiteral("EXCLUI_REMESSA")));
}

// b is never stored; JaExiste matches it against a, and changing any one of kind, country or NIF
// makes it no longer match.
TEST_F(PaymentsAbroadDAO, AlreadyExistsByNifCountryAndKind) {
  TzuqRemessaDAO dao;
  TzuqRemessa a;
  Pessoa(a);
  dao.Inclui(a);
  TzuqRemessa b;
  Pessoa(b);
  EXPECT_TRUE(dao.JaExiste(b));
  b.SetInTipoBeneficiario(QStringLiteral("2"));
  EXPECT_FALSE(dao.JaExiste(b));
  b.SetInTipoBeneficiario(QStringLiteral("1"));
  b.SetCdPais(QStringLiteral("63"));
  EXPECT_FALSE(dao.JaExiste(b));
  b.SetCdPais(QStringLiteral("586"));
  b.SetNif(QStringLiteral("OUTRO"));
  EXPECT_FALSE(dao.JaExiste(b));
}

// Checks the scale and format of amounts on the way in and out, and what an empty date becomes.
TEST_F(PaymentsAbroadDAO, LinesKeepExactAmountsAndAnEmptyDate) {
  TzuqRemessaDAO dao;
  TzuqValorRemessaDAO valores;
  TzuqRemessa r;
  dao.Inclui(r);
  const int primeira = Linha(valores, r, "05/03/2013", "1.234,5678", "0,1");
  const int segunda = Linha(valores, r, "", "99.999.999.999,99", "0");
  EXPECT_EQ(Le(QStringLiteral("SELECT TVRE_VL_RENDIMENTO_PAGO || ' ' || TVRE_VL_IRRF FROM TB_VALOR_REMESSA "
                              "WHERE TVRE_ID = %1").arg(primeira)),
            "1234.5678 0.1000");
  // An empty date is stored as this fixed day and read back empty, as the later checks show.
  EXPECT_EQ(Le(QStringLiteral("SELECT CAST(TVRE_DATA AS VARCHAR(10)) FROM TB_VALOR_REMESSA WHERE TVRE_ID = %1").arg(segunda)),
            "1899-12-30");

  // Lines of one beneficiary in key order; a read line carries only the beneficiary key, so
  // GetRemessa stays null.
  const auto lidas = valores.ConsultaPorRemessa(r.GetId());
  ASSERT_EQ(lidas.size(), 2u);
  const TzuqValorRemessa& a = *lidas[0];
  EXPECT_EQ(a.GetId(), primeira);
  EXPECT_EQ(a.GetIdRemessa(), r.GetId());
  EXPECT_EQ(a.GetRemessa(), nullptr);
  EXPECT_EQ(a.GetData(), "05/03/2013");
  // Read back with a comma, no thousands dots and no trailing zeros: 0.1000 becomes "0,1".
  EXPECT_EQ(a.GetVlRendimentoPago(), "1234,5678");
  EXPECT_EQ(a.GetVlIrrf(), "0,1");
  EXPECT_EQ(a.GetCdRetencao(), "0473");
  EXPECT_EQ(a.GetCdTipoRendimento(), "110");
  EXPECT_EQ(a.GetCdFormaTributacao(), "10");
  EXPECT_EQ(lidas[1]->GetData(), QString());
  EXPECT_EQ(lidas[1]->GetVlRendimentoPago(), "99999999999,99");
  EXPECT_EQ(lidas[1]->GetVlIrrf(), "0");
  // A date stored as null by another road also reads empty.
  Roda(QStringLiteral("UPDATE TB_VALOR_REMESSA SET TVRE_DATA = NULL WHERE TVRE_ID = %1").arg(primeira));

  // Updates the second line by its key; every field is set again because Atualiza writes them all.
  TzuqValorRemessa mudada;
  mudada.SetRemessa(&r);
  mudada.SetId(segunda);
  mudada.SetData(QStringLiteral("31/12/2013"));
  mudada.SetCdRetencao(QStringLiteral("0610"));
  mudada.SetCdTipoRendimento(QStringLiteral("110"));
  mudada.SetCdFormaTributacao(QStringLiteral("40"));
  mudada.SetVlRendimentoPago(QStringLiteral("0,0001"));
  mudada.SetVlIrrf(QStringLiteral("0"));
  valores.Atualiza(mudada);
  std::vector<std::unique_ptr<TzuqValorRemessa>> de_novo;
  // CarregaPorRemessa fills a vector owned by the caller instead of returning a new one.
  valores.CarregaPorRemessa(r.GetId(), de_novo);
  ASSERT_EQ(de_novo.size(), 2u);
  // The first line, set to NULL by a direct update, reads empty just like the fixed-day date.
  EXPECT_EQ(de_novo[0]->GetData(), QString());
  EXPECT_EQ(de_novo[1]->GetData(), "31/12/2013");
  EXPECT_EQ(de_novo[1]->GetCdRetencao(), "0610");
  EXPECT_EQ(de_novo[1]->GetCdFormaTributacao(), "40");
  EXPECT_EQ(de_novo[1]->GetVlRendimentoPago(), "0,0001");

  valores.Exclui(primeira);
  EXPECT_EQ(valores.ConsultaPorRemessa(r.GetId()).size(), 1u);
  // A key with no lines gives an empty list, not a failure.
  EXPECT_TRUE(valores.ConsultaPorRemessa(r.GetId() + 1).empty());
}

// Each conversion failure raises EConversaoRemessa before any row is written.
TEST_F(PaymentsAbroadDAO, ATextThatIsNoAmountStoresNothing) {
  TzuqRemessaDAO dao;
  TzuqValorRemessaDAO valores;
  TzuqRemessa r;
  dao.Inclui(r);
  // "1,2,3" is no amount, "31/02/2013" is no date, and an empty paid amount is refused, unlike an
  // empty date.
  EXPECT_THROW(Linha(valores, r, "01/01/2013", "12,5", "1,2,3"), EConversaoRemessa);
  EXPECT_THROW(Linha(valores, r, "31/02/2013", "12,5", "0"), EConversaoRemessa);
  EXPECT_THROW(Linha(valores, r, "01/01/2013", "", "0"), EConversaoRemessa);
  // A line built without a form code, retention code or date also raises.
  TzuqValorRemessa semForma;
  semForma.SetRemessa(&r);
  semForma.SetCdTipoRendimento(QStringLiteral("110"));
  semForma.SetVlRendimentoPago(QStringLiteral("1"));
  semForma.SetVlIrrf(QStringLiteral("0"));
  EXPECT_THROW(valores.Inclui(semForma), EConversaoRemessa);
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), "0");

  TzuqRemessa paisTexto;
  paisTexto.SetCdPais(QStringLiteral("PY"));
  // A country that is not a number raises; the count stays at the one beneficiary stored before.
  EXPECT_THROW(dao.Inclui(paisTexto), EConversaoRemessa);
  EXPECT_EQ(dao.QuantidadeRegistros(), 1);
}

// Lines are stored out of order, b's first, to show the walk orders them by beneficiary and then
// by line key, not by line key alone.
TEST_F(PaymentsAbroadDAO, WalksBeneficiariesAndLinesInKeyOrder) {
  TzuqRemessaDAO dao;
  TzuqValorRemessaDAO valores;
  TzuqRemessa a;
  TzuqRemessa b;
  dao.Inclui(a);
  dao.Inclui(b);
  Linha(valores, b, "01/02/2013", "3", "0");
  Linha(valores, a, "01/01/2013", "1", "0");
  Linha(valores, a, "02/01/2013", "2", "0");
  QStringList visto;
  TzuqRemessa remessa;
  // PercorreTodas takes an object to fill and a callback called once for each row.
  dao.PercorreTodas(remessa, [&visto](TzuqRemessa& r) { visto << QStringLiteral("B%1").arg(r.GetId()); });
  TzuqValorRemessa valor;
  valores.PercorreTodos(valor, [&visto](TzuqValorRemessa& v) {
    visto << QStringLiteral("%1:%2").arg(v.GetIdRemessa()).arg(v.GetVlRendimentoPago());
  });
  // Gives a:1, a:2, b:3 although b's line has the smallest key.
  EXPECT_EQ(visto, QStringList({QStringLiteral("B%1").arg(a.GetId()), QStringLiteral("B%1").arg(b.GetId()),
                                QStringLiteral("%1:1").arg(a.GetId()), QStringLiteral("%1:2").arg(a.GetId()),
                                QStringLiteral("%1:3").arg(b.GetId())}));

  // In one read, each beneficiary with its own lines; one without lines comes with none.
  TzuqRemessa semLinhas;
  dao.Inclui(semLinhas);
  visto.clear();
  // PercorreComValores hands each beneficiary with a span of its own lines, each pointing back to
  // the object passed to the callback.
  dao.PercorreComValores(remessa, [&](TzuqRemessa& r, std::span<TzuqValorRemessa> linhas) {
    QString texto = QStringLiteral("B%1").arg(r.GetId());
    for (const TzuqValorRemessa& v : linhas) {
      EXPECT_EQ(v.GetRemessa(), &r);
      texto += QStringLiteral(" %1:%2").arg(v.GetIdRemessa()).arg(v.GetVlRendimentoPago());
    }
    visto << texto;
  });
  // The beneficiary stored without lines still appears, with an empty span.
  EXPECT_EQ(visto, QStringList({QStringLiteral("B%1 %1:1 %1:2").arg(a.GetId()), QStringLiteral("B%1 %1:3").arg(b.GetId()),
                                QStringLiteral("B%1").arg(semLinhas.GetId())}));
}

TEST_F(PaymentsAbroadDAO, BatchStoresBeneficiariesAndLinesInOneTransactionCommittedAtTheEnd) {
  {
    TzuqRemessaDAO dao;
    // Built from dao, so its writes go into the same transaction and see the beneficiaries not yet
    // committed.
    TzuqValorRemessaDAO valores(dao);
    dao.SetModoImportacao(true);
    valores.SetModoImportacao(true);
    for (int i = 0; i < 3; ++i) {
      TzuqRemessa r;
      dao.Inclui(r);
      // The line sees its beneficiary, stored but not yet committed.
      Linha(valores, r, "01/01/2013", "1", "0");
    }
    // Le does not see the uncommitted rows, so nothing shows before Confirma.
    EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), "0");
    // Confirma commits beneficiaries and lines together; after the scope both counts are 3.
    dao.Confirma();
  }
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), "3");
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), "3");
}

// Leaving the scope through an exception, without Confirma, must leave both tables empty.
TEST_F(PaymentsAbroadDAO, BatchInterruptedByAnExceptionStoresNothing) {
  try {
    TzuqRemessaDAO dao;
    TzuqValorRemessaDAO valores(dao);
    dao.SetModoImportacao(true);
    valores.SetModoImportacao(true);
    TzuqRemessa r;
    dao.Inclui(r);
    Linha(valores, r, "01/01/2013", "1", "0");
    throw std::runtime_error("linha ilegível");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), "0");
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), "0");
  // No database failure is recorded and m_caixa got no calls, so the discarded batch is quiet.
  EXPECT_FALSE(FalhasBanco::Declaracao());
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(PaymentsAbroadDAO, FailedCommitAtTheBatchEndRaisesTheFailureWhereItHappens) {
  // Sets up a refusal of the commit whenever the value table has rows, which the batch below
  // ensures.
  declaracao_teste::RecusaConfirmacao(m_pasta, kBanco, QStringLiteral("EXISTS (SELECT 1 FROM TB_VALOR_REMESSA)"));
  {
    TzuqRemessaDAO dao;
    TzuqValorRemessaDAO valores(dao);
    dao.SetModoImportacao(true);
    valores.SetModoImportacao(true);
    TzuqRemessa r;
    dao.Inclui(r);
    Linha(valores, r, "01/01/2013", "1", "0");
    // The failure comes out of Confirma itself, with the declaration side and the refusal message.
    const EFalhaBanco falha = FalhaDe([&] { dao.Confirma(); });
    EXPECT_TRUE(falha.Fatal());
    EXPECT_EQ(falha.GetLado(), EFalhaBanco::Lado::Declaracao);
    EXPECT_TRUE(falha.Mensagem().contains(QStringLiteral("confirmacao recusada")));
  }
  // Nothing was sent to m_caixa, and the line count of 0 shows the refused batch stored nothing.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), "0");
}

// Runs without the database fixture: once connections are closed, writes return key 0 and reads
// give empty results instead of raising.
TEST(TzuqRemessaDAO, WithoutAnOpenDeclarationNeitherReadsNorWrites) {
  TColecao::FechaConexoes();
  TzuqRemessaDAO dao;
  EXPECT_FALSE(dao.Conectado());
  TzuqRemessa r;
  EXPECT_EQ(dao.Inclui(r), 0);
  EXPECT_TRUE(dao.ConsultaTodas().empty());
  EXPECT_EQ(dao.QuantidadeRegistros(), 0);
  TzuqValorRemessaDAO valores;
  TzuqValorRemessa v;
  EXPECT_EQ(valores.Inclui(v), 0);
}

}  // namespace

}  // namespace tzuq_remessa_dao_testes
