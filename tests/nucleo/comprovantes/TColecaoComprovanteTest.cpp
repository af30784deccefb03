/*
 * Exercises the declaration's statement collection: loading a person's or a company's statement
 * from its lines, storing edits with GravaComprovante and checking the stored rows with plain SQL.
 * The first fixture makes lines in memory and hands them to the collection through
 * DefineFonteLinhas, filtered by beneficiary number. The second stores real lines of the declarant
 * and of a fund through the lines collection, and lets the collection find them itself. Tests
 * follow the statement page's order: clear, load, mark unchanged, edit, then store, comparing the
 * store's return code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "nucleo/ComprovanteTeste.h"
#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/LinhasTeste.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/comprovantes/TColecaoCompensavel.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/comprovantes/TColecaoComprovantePF.h"
#include "nucleo/comprovantes/TColecaoComprovantePJ.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/comprovantes/TComprovantePJ.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_colecao_comprovante_testes {

namespace {

using namespace declaracao_teste;
using comprovante_teste::Codigo;
using comprovante_teste::R;
using comprovante_teste::T;

// The stored tables hold these numbers without their last two digits, as '529982247' and
// '112223330001' in the queries below.
const QString kPessoa = QStringLiteral("52998224725");
const QString kEmpresa = QStringLiteral("11222333000181");

// A declaration with its database and key, whose lines are made by hand and handed to the
// statements as the lines collection would hand them.
class StatementCollection : public ComDeclaracao {
 protected:
  // A declaration key is needed for anything to be stored; the test at 441 shows a store returning
  // 0 without it.
  void SetUp() override {
    ComDeclaracao::SetUp();
    m_tolv.SetTolvDK(QStringLiteral("1"));
    m_pessoa.SetNi(kPessoa);
    m_empresa.SetNi(kEmpresa);
    // The collection asks for a beneficiary's lines through this callback. It is handed every
    // hand-made line whose number digits match, in the order the lines were made, so one
    // beneficiary's lines never reach another's statement.
    Colecao().DefineFonteLinhas([this](const TBeneficiarioTolv& beneficiario, const auto& adiciona) {
      for (const auto& linha : m_linhas)
        if (linha->GetBeneficiario().GetNiDigitos() == beneficiario.GetNiDigitos()) adiciona(*linha);
    });
  }

  TColecaoComprovante& Colecao() { return m_tolv.GetColecaoComprovante(); }

  // m_linhas owns each line so it outlives the statements that read it. The returned reference
  // stays valid as the vector grows, because only the unique_ptr is moved.
  TTolvItem& Linha(const QString& ni, const char* codigo, const char* regime, const char* resumo) {
    m_linhas.push_back(std::make_unique<TTolvItem>(m_tolv, m_tolv));
    m_linhas.back()->SetCodigoRetencao(Codigo(codigo, regime, resumo));
    m_linhas.back()->GetBeneficiario().SetNi(ni);
    return *m_linhas.back();
  }

  // Cleared and loaded, then marked unchanged, as the statement page does.
  void Carrega(TComprovante& comprovante) {
    comprovante.Limpar();
    EXPECT_TRUE(Colecao().CarregaComprovante(comprovante));
    comprovante.SetModificado(false);
  }

  // Le returns the query's single value as text; Roda runs statements with no result. Both act on
  // the test folder's database.
  QString Le(const QString& sql) { return m_pasta.le(kBanco, sql); }
  void Roda(const QString& sql) { m_pasta.roda(kBanco, sql); }

  // A salary and a partly taxable pension of the person.
  void LinhasDaPessoa() {
    // The deduction of one ten-thousandth and the largest exempt amount test the stored precision
    // and range: 0,0001 in Q3L2 and 99999999999,99 in Q4L1.
    TTolvItem& salario = Linha(kPessoa, "0561", "C", "Rendimento do trabalho");
    salario.GetTributaveis().GetRendimento(1).SetValorMonetario(R("5.000,00"));
    salario.GetTributaveis().GetDeducaoPO(1).SetValorMonetario(Valor::deDezMilesimos(1));
    salario.GetIsentos().GetRip65(1).SetValorMonetario(R("99.999.999.999,99"));
    // Code 3533 is the code of the partial amounts: COMPENSAVEIS rows are keyed by it.
    TTolvItem& pensao = Linha(kPessoa, "3533", "P", "Aposentadoria");
    pensao.GetTributaveis().GetRendimento(1).SetValorMonetario(R("1.000,00"));
    pensao.GetTributaveis().GetRetido(1).SetValorMonetario(R("100,00"));
  }

  // Both beneficiaries belong to the declaration. Only the person has lines by default; the
  // company has lines only where a test makes them.
  TBeneficiarioTolv m_pessoa{&m_tolv};
  TBeneficiarioTolv m_empresa{&m_tolv};
  std::vector<std::unique_ptr<TTolvItem>> m_linhas;
};

TEST_F(StatementCollection, APersonsStatementIsStoredExactlyAndComesBackOverItsLines) {
  LinhasDaPessoa();
  TComprovantePF comprovante(m_pessoa);
  Carrega(comprovante);
  EXPECT_EQ(comprovante.GetNatureza().GetValor(), QStringLiteral("Rendimento do trabalho"));
  comprovante.GetNatureza().SetValor(QStringLiteral("Salário"));
  comprovante.GetInfoComplementar().SetValor(QStringLiteral("Primeira linha\r\nSegunda"));
  // Of these 70 characters, Q4L8DESCR gives back only the 59 A's.
  comprovante.GetQuadro4().GetDescricao().SetValor(QString(59, u'A') + u' ' + QString(10, u'B'));
  // Four decimal places survive: COMPENSAVEIS holds 400,1234.
  comprovante.GetParcial(0).GetRendimento().SetValorMonetario(R("400,1234"));
  comprovante.GetParcial(0).GetImposto().SetValorMonetario(R("30,00"));
  // A person's first store returns 1, and later stores in these tests return 2.
  EXPECT_EQ(Colecao().GravaComprovante(comprovante), 1);

  const QString linha = QStringLiteral(" FROM COMPROVANTES_PF WHERE NR_PF = '529982247'");
  EXPECT_EQ(Le("SELECT Q2NT" + linha), QStringLiteral("Salário"));
  EXPECT_EQ(Le("SELECT Q3L2" + linha), QStringLiteral("0,0001"));
  EXPECT_EQ(Le("SELECT Q4L1" + linha), QStringLiteral("99999999999,99"));
  EXPECT_EQ(Le("SELECT Q4L8DESCR" + linha), QString(59, u'A'));
  EXPECT_EQ(Le("SELECT INFO_COMPL" + linha), QStringLiteral("Primeira linha\r\nSegunda"));
  EXPECT_EQ(Le("SELECT REND_COMPENSAVEL FROM COMPENSAVEIS WHERE NR_PF = '529982247' AND COD_RETENCAO = '3533'"),
            QStringLiteral("400,1234"));

  TComprovantePF outro(m_pessoa);
  Carrega(outro);
  EXPECT_EQ(outro.GetNatureza().GetValor(), QStringLiteral("Salário"));
  EXPECT_EQ(outro.GetInfoComplementar().GetValor(), QStringLiteral("Primeira linha\r\nSegunda"));
  EXPECT_EQ(outro.GetParcial(0).GetRendimento().GetValorMonetario(), R("400,1234"));
  // 5.000,00 of salary plus 400,1234 of partial income gives 5.400,12 shown to two places.
  EXPECT_EQ(T(outro.GetQuadro3().GetTotalQ3L1()), QStringLiteral("5.400,12"));
  EXPECT_EQ(T(outro.GetQuadro4().GetLinha01()), QStringLiteral("99.999.999.999,99"));

  // Unchanged: nothing but changed partial amounts is stored.
  Roda(QStringLiteral("UPDATE COMPROVANTES_PF SET INFO_COMPL = 'outra'"));
  // outro was marked unchanged after loading, so the store leaves the UPDATE's value in
  // INFO_COMPL.
  EXPECT_EQ(Colecao().GravaComprovante(outro), 2);
  EXPECT_EQ(Le("SELECT INFO_COMPL" + linha), QStringLiteral("outra"));
  // The main code's description in other letters is kept as no nature of its own.
  outro.GetNatureza().SetValor(QStringLiteral("RENDIMENTO DO TRABALHO"));
  // A nature equal to the main code's description apart from letter case is stored as an empty
  // Q2NT. This store also writes INFO_COMPL back from the statement.
  EXPECT_EQ(Colecao().GravaComprovante(outro), 2);
  EXPECT_EQ(Le("SELECT Q2NT" + linha), QString());
  EXPECT_EQ(Le("SELECT INFO_COMPL" + linha), QStringLiteral("Primeira linha\r\nSegunda"));
}

TEST_F(StatementCollection, PartialAmountsAreStoredOnlyWhenThereIsOneAndRemovedWhenBackToZero) {
  LinhasDaPessoa();
  TComprovantePF comprovante(m_pessoa);
  Carrega(comprovante);
  const QString conta = QStringLiteral("SELECT COUNT(*) FROM COMPENSAVEIS");
  // Flagged as changed but with zero amounts: still no COMPENSAVEIS row.
  comprovante.GetParcial(0).SetModificado(true);
  Colecao().GravaComprovante(comprovante);
  EXPECT_EQ(Le(conta), QStringLiteral("0"));
  comprovante.GetParcial(0).GetImposto().SetValor(QStringLiteral("10,00"));
  Colecao().GravaComprovante(comprovante);
  EXPECT_EQ(Le(conta), QStringLiteral("1"));
  // Setting the amount back to zero deletes the row written just before.
  comprovante.GetParcial(0).GetImposto().SetValor(QStringLiteral("0"));
  Colecao().GravaComprovante(comprovante);
  EXPECT_EQ(Le(conta), QStringLiteral("0"));
}

TEST_F(StatementCollection, StoredPartialAmountsAreKeptWithinTheLine) {
  LinhasDaPessoa();
  // The stored 1500 and 200 exceed the pension's 1.000,00 income and 100,00 tax; loading yields
  // the line's amounts. A row for code 9999 is also present.
  Roda(QStringLiteral("INSERT INTO COMPENSAVEIS VALUES ('529982247', '3533', 1500, 200);"
                      "INSERT INTO COMPENSAVEIS VALUES ('529982247', '9999', 1, 1);"));
  TComprovantePF comprovante(m_pessoa);
  Carrega(comprovante);
  EXPECT_EQ(T(comprovante.GetParcial(0).GetRendimento()), QStringLiteral("1.000,00"));
  EXPECT_EQ(T(comprovante.GetParcial(0).GetImposto()), QStringLiteral("100,00"));
}

TEST_F(StatementCollection, AnImportRefusesTheSecondStatementOfAPerson) {
  LinhasDaPessoa();
  Linha(QStringLiteral("11144477735"), "0561", "C", "Trabalho");
  TBeneficiarioTolv outraPessoa(&m_tolv);
  outraPessoa.SetNi(QStringLiteral("11144477735"));
  Roda(QStringLiteral("INSERT INTO IMPCOMPS VALUES ('529982247')"));
  TColecaoComprovantePF& pf = Colecao().GetColecaoPF();
  pf.SetInterativo(false);
  // Non-interactive mode needs this call before importing: the test expects it to return 1 and to
  // empty the persons recorded in IMPCOMPS.
  EXPECT_EQ(pf.GetControleDuplicatas(), 1);
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM IMPCOMPS")), QStringLiteral("0"));

  TComprovantePF comprovante(m_pessoa);
  TComprovantePF outro(outraPessoa);
  // One import: clear, load, set an amount and return the store's result.
  const auto importa = [&](TComprovantePF& c) {
    c.Limpar();
    Colecao().CarregaComprovante(c);
    c.GetQuadro4().GetLinha02().SetValor(QStringLiteral("1,00"));
    return Colecao().GravaComprovante(c);
  };
  EXPECT_EQ(importa(comprovante), 1);
  EXPECT_EQ(importa(outro), 1);
  // The other person's import in between does not matter: the same person imported twice gets
  // kDuplicado.
  EXPECT_EQ(importa(comprovante), TColecaoComprovantePF::kDuplicado);
  // Back on the statement page the same person saves again.
  pf.SetInterativo(true);
  // In interactive mode the same statement is stored normally and returns 2.
  EXPECT_EQ(importa(comprovante), 2);
}

TEST_F(StatementCollection, NothingIsStoredWithoutTheDeclarationsKeyOrTheBeneficiarysNumber) {
  LinhasDaPessoa();
  TComprovantePF comprovante(m_pessoa);
  Carrega(comprovante);
  comprovante.GetInfoComplementar().SetValor(QStringLiteral("x"));
  m_tolv.SetTolvDK(QString());
  // With the declaration key empty, the store returns 0.
  EXPECT_EQ(Colecao().GravaComprovante(comprovante), 0);
  m_tolv.SetTolvDK(QStringLiteral("1"));
  TBeneficiarioTolv semNumero(&m_tolv);
  TComprovantePF vazio(semNumero);
  vazio.GetInfoComplementar().SetValor(QStringLiteral("x"));
  // A beneficiary with no number also gets 0, and the count shows neither store wrote a row.
  EXPECT_EQ(Colecao().GravaComprovante(vazio), 0);
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM COMPROVANTES_PF")), QStringLiteral("0"));
}

TEST_F(StatementCollection, AStoreOfTheComplementaryInformationAloneKeepsTheRest) {
  // The second call passes NULL for every value but the person's number and INFO_COMPL. The third
  // call is for a person with no earlier row.
  Roda(QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_COMPROV_PF(0, 'Natureza', '529982247', 1, 2, 3, 4, 5, 6, 7, 8, "
                      "9, 10, 'Outros', 'antes');"
                      "EXECUTE PROCEDURE INCLUI_ATU_COMPROV_PF(NULL, NULL, '529982247', NULL, NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'depois');"
                      "EXECUTE PROCEDURE INCLUI_ATU_COMPROV_PF(NULL, NULL, '111444777', NULL, NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'nova');"));
  // The first call's values survive the second call and only INFO_COMPL changes; amounts come back
  // with four decimal places, 1.0000 and 10.0000.
  EXPECT_EQ(Le(QStringLiteral("SELECT Q2NT || Q3L2 || Q4L8 || Q4L8DESCR || INFO_COMPL FROM COMPROVANTES_PF "
                              "WHERE NR_PF = '529982247'")),
            QStringLiteral("Natureza1.000010.0000Outrosdepois"));
  // The new person's amounts given as NULL read back as 0, not NULL.
  EXPECT_EQ(Le(QStringLiteral("SELECT Q4L1 FROM COMPROVANTES_PF WHERE NR_PF = '111444777'")), QStringLiteral("0"));
}

TEST_F(StatementCollection, HealthPlansAndIncomeReceivedCumulativelyComeWithThePersonsStatement) {
  Roda(QStringLiteral(
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '123456780001', 'SAUDE BOA');"
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '111444777', 'JOSE DEPENDENTE');"
      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '123456780001');"
      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (2, '987654320001');"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (1, 1, '529982247', 1234.5);"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (2, 2, '529982247', 10);"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (3, 1, '111444777', 99);"
      "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_NOME, TPD_VL_PAGO)"
      " VALUES (1, 1, '1', '111444777', NULL, 100);"
      "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_NOME, TPD_VL_PAGO)"
      " VALUES (2, 1, NULL, NULL, 'MARIA', 50.25);"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN,"
      " VL_RENDIME_DEZ, VL_CUSTAS_MAR, VL_DEDUCAO_PO_ABR, VL_DEDUCAO_PA_MAI, VL_RETIDO_JUN, VL_MOLESTIA_JUL,"
      " QTDE_MESES_JAN, QTDE_MESES_FEV) VALUES (1, '2', '529982247', 'Aposentadoria', '12345', 100, 0.5, 1, 2, 3,"
      " 4, 5, 600, 500.5);"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO) VALUES (2, '1',"
      " '529982247', NULL, NULL);"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO) VALUES (3, '1',"
      " '529982247', 'Salários', NULL);"));
  TComprovantePF comprovante(m_pessoa);
  Carrega(comprovante);
  // Only titular rows of number 529982247 appear; the 99 of 111444777 does not. Each operator
  // comes as |O|, its number, its name from BENEFICIARIOS (empty when there is none) and its
  // amount. Its dependants follow as |D| entries, with an empty number when none is stored.
  EXPECT_EQ(comprovante.GetPlanosSaude(),
            QStringList({"|O|", "123456780001", "SAUDE BOA", "1234,50", "|D|", "", "MARIA", "50,25", "|D|",
                         "111444777", "JOSE DEPENDENTE", "100,00", "|O|", "987654320001", "", "10,00"}));
  ASSERT_TRUE(comprovante.TemRra());
  TQuadroListaRRA& rra = comprovante.GetListaRra();
  // All three RRA rows of the person become items, even those with no nature or process.
  ASSERT_EQ(rra.GetQuantidade(), 3);
  EXPECT_EQ(rra.GetItem(0).GetDescricao().GetValor(), QString());
  EXPECT_EQ(rra.GetItem(1).GetDescricao().GetValor(), QStringLiteral("Salários"));
  TQuadroRRA& bloco = rra.GetItem(2);
  // The description joins the nature and the process with " -  Processo Nº: ".
  EXPECT_EQ(bloco.GetDescricao().GetValor(), QStringLiteral("Aposentadoria -  Processo Nº: 12345"));
  EXPECT_EQ(bloco.GetProcesso().GetValor(), QStringLiteral("12345"));
  EXPECT_EQ(bloco.GetNatureza().GetValor(), QStringLiteral("Aposentadoria"));
  // January's 100 plus December's 0.5 gives 100,50.
  EXPECT_EQ(T(bloco.GetRendimento()), QStringLiteral("100,50"));
  EXPECT_EQ(T(bloco.GetCustas()), QStringLiteral("1,00"));
  EXPECT_EQ(T(bloco.GetPrevidenciaOficial()), QStringLiteral("2,00"));
  EXPECT_EQ(T(bloco.GetPensaoAlimenticia()), QStringLiteral("3,00"));
  EXPECT_EQ(T(bloco.GetImpostoRetido()), QStringLiteral("4,00"));
  EXPECT_EQ(T(bloco.GetMolestia()), QStringLiteral("5,00"));
  EXPECT_EQ(bloco.GetQuantidadeMeses().GetFormatado(), QStringLiteral("999,9"));
  // The two month counts, 600 and 500.5, add up to 1.100,5, while the quantity of months above
  // shows 999,9.
  EXPECT_EQ(bloco.GetMeses().GetFormatado(), QStringLiteral("1.100,5"));
  // Loading again after clearing does not repeat them.
  Carrega(comprovante);
  // Carrega clears first, so the 3 items and 16 plan entries are not doubled.
  EXPECT_EQ(comprovante.GetListaRra().GetQuantidade(), 3);
  EXPECT_EQ(comprovante.GetPlanosSaude().size(), 16);
}

TEST_F(StatementCollection, ACompanysDescriptionsAreStoredOnlyWhenTheyAreItsOwn) {
  TTolvItem& linha = Linha(kEmpresa, "1708", "C", "Serviços profissionais");
  linha.GetTributaveis().GetRendimento(3).SetValorMonetario(R("1.000,00"));
  // Income in months 3 and 11 gives two statement lines, one per month.
  linha.GetTributaveis().GetRendimento(11).SetValorMonetario(R("2.000,00"));
  TComprovantePJ comprovante(m_empresa);
  Carrega(comprovante);
  ASSERT_EQ(comprovante.GetQuantidadeLinhas(), 2);
  comprovante.GetLinha(0).SetDescricao(QStringLiteral("Consultoria"));
  comprovante.GetLinha(1).SetDescricao(QStringLiteral("SERVIÇOS PROFISSIONAIS"));
  comprovante.GetLinha(1).SetModificado(true);
  comprovante.GetInfoComplementar().SetValor(QStringLiteral("Geral"));
  comprovante.GetInfoComplementarIn4().SetValor(QStringLiteral("IN4"));
  EXPECT_EQ(Colecao().GravaComprovante(comprovante), 2);
  // Only month 03 is stored. Month 11's text matches the code's description apart from case, so no
  // row is written for it.
  EXPECT_EQ(Le(QStringLiteral("SELECT LIST(MES || ':' || NAT_RENDIMENTO) FROM COMPROVANTES_PJ WHERE NR_PJ = "
                              "'112223330001'")),
            QStringLiteral("03:Consultoria"));
  EXPECT_EQ(Le(QStringLiteral("SELECT INFO_COMPL || INFO_COMPL_IN4 FROM COMPROVANTES_PJ_COMPL")), QStringLiteral("GeralIN4"));

  TComprovantePJ outro(m_empresa);
  Carrega(outro);
  EXPECT_EQ(outro.GetLinha(0).GetDescricao(), QStringLiteral("Consultoria"));
  // With no stored row, month 11 shows the code's own description again.
  EXPECT_EQ(outro.GetLinha(1).GetDescricao(), QStringLiteral("Serviços profissionais"));
  EXPECT_EQ(outro.GetInfoComplementar().GetValor(), QStringLiteral("Geral"));
  EXPECT_EQ(outro.GetInfoComplementarIn4().GetValor(), QStringLiteral("IN4"));
  EXPECT_TRUE(Colecao().GetColecaoPJ().LocalizaComprovante(outro));

  // Back to the code's description: removed; the texts emptied are stored empty.
  outro.GetLinha(0).SetDescricao(QStringLiteral("serviços profissionais"));
  outro.GetInfoComplementarIn4().SetValor(QString());
  Colecao().GravaComprovante(outro);
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM COMPROVANTES_PJ")), QStringLiteral("0"));
  EXPECT_EQ(Le(QStringLiteral("SELECT COALESCE(INFO_COMPL_IN4, 'nulo') FROM COMPROVANTES_PJ_COMPL")), QStringLiteral("nulo"));
}

TEST_F(StatementCollection, TheDeclarationFileReadsTheComplementaryInformationOfPersonsAndCompanies) {
  LinhasDaPessoa();
  TComprovantePF pf(m_pessoa);
  Carrega(pf);
  pf.GetInfoComplementar().SetValor(QStringLiteral("Pessoa"));
  Colecao().GravaComprovante(pf);
  TComprovantePJ pj(m_empresa);
  Carrega(pj);
  pj.GetInfoComplementar().SetValor(QStringLiteral("Empresa"));
  Colecao().GravaComprovante(pj);
  // INFOCOMPS lists both kinds together: type 1 for the person and type 2 for the company, each
  // with its stored number and its text.
  EXPECT_EQ(Le(QStringLiteral("SELECT LIST(IN_PF_PJ || NR_PF_PJ || INFO_COMPL, ';') FROM (SELECT * FROM INFOCOMPS "
                              "ORDER BY NR_PF_PJ)")),
            QStringLiteral("2112223330001Empresa;1529982247Pessoa"));

  Colecao().GetColecaoPF().ExcluiComprovante(m_pessoa);
  Colecao().GetColecaoPJ().ExcluiComprovante(m_empresa);
  // Deleting each statement through its own collection removes its INFOCOMPS entry.
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM INFOCOMPS")), QStringLiteral("0"));
}

TEST_F(StatementCollection, TheDeclarationFreesItsStatementsCollection) {
  TColecaoComprovante* colecao = &m_tolv.GetColecaoComprovante();
  // Until LiberaItens, the declaration returns the same collection object each time.
  EXPECT_EQ(&m_tolv.GetColecaoComprovante(), colecao);
  m_tolv.LiberaItens();
  // Made anew on the next use, without the lines of the tests.
  TComprovantePF comprovante(m_pessoa);
  // Loading still succeeds on the new collection.
  EXPECT_TRUE(m_tolv.GetColecaoComprovante().CarregaComprovante(comprovante));
  EXPECT_FALSE(comprovante.TemRendimentos());
}

// Over the lines the lines collection stored, of the declarant and of a fund.
class StatementFromTheLines : public linhas_teste::ComLinhas {
 protected:
  // The line's income of some months.
  void Grava(TTolvAnexo& dono, const QString& numero, const char* codigo,
             std::initializer_list<std::pair<int, const char*>> meses) {
    // The line belongs to dono, the declarant or the fund, and is identified by number, the name
    // NOME and the code.
    TTolvItem linha(m_tolv, dono);
    linhas_teste::Identifica(linha, numero, QStringLiteral("NOME"), QString::fromLatin1(codigo));
    for (const auto& [mes, valor] : meses) linha.GetTributaveis().GetRendimento(mes).SetValorMonetario(R(valor));
    dono.GetItens().SetModoLista(false);
    // The line must be reported as newly included; with list mode turned off just before, it is
    // stored outright.
    ASSERT_EQ(dono.GetItens().Grava(linha), TColecaoTolvItem::kIncluida);
  }
};

TEST_F(StatementFromTheLines, StatementsAreBuiltFromTheStoredLinesOfEverySource) {
  // The fund gets source key 2, the same value that the template's source generator gives first.
  TAnexoFC fundo(m_tolv);
  fundo.SetFonteDK(QStringLiteral("2"));
  fundo.GetResumo().Zera();
  Grava(m_tolv, kPessoa, "0561", {{1, "1.000,00"}});
  Grava(m_tolv, kPessoa, "3533", {{2, "1.500,00"}});
  Grava(fundo, kPessoa, "6800", {{3, "44,00"}});
  const QString soDoFundo = QStringLiteral("11144477735");
  Grava(fundo, soDoFundo, "6800", {{3, "10,00"}});
  Grava(m_tolv, kEmpresa, "1708", {{5, "700,00"}, {7, "300,00"}, {13, "1,00"}});

  TBeneficiarioTolv pessoa(&m_tolv);
  pessoa.SetNi(kPessoa);
  TComprovantePF pf(pessoa);
  EXPECT_TRUE(m_tolv.GetColecaoComprovante().CarregaComprovante(pf));
  // The two declarant lines and the person's fund line make three items; the other person's fund
  // line is not among them.
  EXPECT_EQ(pf.GetQuantidadeItens(), 3);
  EXPECT_TRUE(pf.TemLinhaDeclaracao());
  // 1.000,00 + 1.500,00 from the declarant's lines; the fund's 44,00 goes to Q5 instead.
  EXPECT_EQ(T(pf.GetQuadro3().GetTotalQ3L1()), QStringLiteral("2.500,00"));
  EXPECT_EQ(T(pf.GetQuadro5().GetTotalLinha02()), QStringLiteral("44,00"));
  // The nature shown is the description of the pension code 3533.
  EXPECT_EQ(pf.GetNatureza().GetValor(),
            QStringLiteral("Proventos de aposentadoria, reserva, reforma ou pensão pagos por previdência pública"));

  TBeneficiarioTolv outraPessoa(&m_tolv);
  outraPessoa.SetNi(soDoFundo);
  TComprovantePF soFundo(outraPessoa);
  m_tolv.GetColecaoComprovante().CarregaComprovante(soFundo);
  EXPECT_TRUE(soFundo.TemRendimentos());
  // A person with fund lines only has income, but no line of the declarant's own.
  EXPECT_FALSE(soFundo.TemLinhaDeclaracao());

  TBeneficiarioTolv empresa(&m_tolv);
  empresa.SetNi(kEmpresa);
  TComprovantePJ pj(empresa);
  m_tolv.GetColecaoComprovante().CarregaComprovante(pj);
  // Months 5 and 7 give two lines; the 1,00 of month 13 does not add a third.
  ASSERT_EQ(pj.GetQuantidadeLinhas(), 2);
  EXPECT_EQ(pj.GetLinha(0).GetMes(), 5);
  EXPECT_EQ(pj.GetLinha(1).GetMes(), 7);
}

}  // namespace

}  // namespace t_colecao_comprovante_testes
