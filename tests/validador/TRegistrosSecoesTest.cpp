/*
 * Imports declarations through the WithStorage fixture and reads the stored rows back with SQL,
 * one test per section. The sections are funds and processes, accumulated income, health plan
 * operators, payments abroad, the waiver of the foreign tax number, and complementary information.
 * Importa stores each declaration built by Declaracao from plain lines and lines made by Mensal,
 * and m_dados carries the counts the import keeps. Across the tests a CPF is stored by its first
 * nine digits and a CNPJ by its first twelve. Amounts given in cents come back divided by 100 with
 * a decimal comma.
 */
#include <gtest/gtest.h>

#include "GravacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_registros_secoes_testes {

namespace {

using namespace gravacao_teste;

using ImportedSections = WithStorage;

TEST_F(ImportedSections, FundsAndProcessesGiveTheirKeyToTheirLines) {
  Importa(Declaracao({QStringLiteral("FCI|11222333000181|FUNDO UM|"), QStringLiteral("IDREC|3277|"),
                      QStringLiteral("BPJFCI|11444777000161|EMPRESA EXEMPLO LTDA|"), Mensal("RTRT", {"100"}),
                      QStringLiteral("FCI|22333444000104|FUNDO DOIS|"), QStringLiteral("IDREC|3277|"),
                      QStringLiteral("BPFFCI|11144477735|MARIA SOUZA|"), Mensal("RTRT", {"200"}),
                      QStringLiteral("PROC|2|00012345620138010001|2|11222333000181|ESCRITORIO LTDA|"),
                      QStringLiteral("IDREC|5936|"), QStringLiteral("BPFPROC|12345678909|JOAO LIMA||"),
                      Mensal("RTRT", {"300"}), QStringLiteral("PROC|3|00099999920138260001||0||"),
                      QStringLiteral("IDREC|5936|"), QStringLiteral("BPJPROC|11222333000181|OUTRA LTDA|"),
                      Mensal("RTRT", {"400"})}));
  // Each line under the key of the source it follows.
  const QString sql = QStringLiteral(
      "SELECT F.IN_TIPO || ';' || F.NR_PF_PJ || ';' || COALESCE(F.NM_NM_EMPR, '-') || ';' || COALESCE(F.TIPO_PROCESSO, '-') "
      "|| ';' || COALESCE(F.IN_PF_PJ_ADVOGADO, '-') || ';' || COALESCE(F.NR_ADVOGADO, '-') || ';' || "
      "COALESCE(F.NM_ADVOGADO, '-') FROM TOLV_ITENS I JOIN FONTES F ON F.FONTE_DK = I.E_FONTE_DK "
      "WHERE I.VL_RENDIME_JAN = %1");
  // Each item is picked by its January amount: "100" in cents is stored as 1, so sql.arg(1) reads
  // the item under the first fund. A fund gets type 0, process type 0 and empty lawyer fields. A
  // process whose lawyer fields are empty leaves them null instead.
  EXPECT_EQ(Valor(sql.arg(1)), QStringLiteral("0;112223330001;FUNDO UM;0;;;"));
  EXPECT_EQ(Valor(sql.arg(2)), QStringLiteral("0;223334440001;FUNDO DOIS;0;;;"));
  EXPECT_EQ(Valor(sql.arg(3)), QStringLiteral("1;00012345620138010001;;2;2;112223330001;ESCRITORIO LTDA"));
  EXPECT_EQ(Valor(sql.arg(4)), QStringLiteral("1;00099999920138260001;;3;-;-;-"));
  // Every section opens its own source row, so the four items point to four keys.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT E_FONTE_DK) FROM TOLV_ITENS")), QStringLiteral("4"));
  const TArquivoDados::Contadores& c = m_dados->Contagem;
  EXPECT_EQ(c.Fundos, 2);
  EXPECT_EQ(c.ProcessosTrabalho, 1);
  EXPECT_EQ(c.ProcessosEstadual, 1);
  EXPECT_EQ(c.ProcessosFederal, 0);
}

TEST_F(ImportedSections, AccumulatedIncomeOfBothKindsWithTheLinesOwnLawyer) {
  // What the analysis left from the file's last lawyer: no item takes it.
  m_dados->TipoAdvogado = 2;
  Importa(Declaracao({QStringLiteral("RRA|1||||"), QStringLiteral("IDREC|1889|"),
                      QStringLiteral("BPFRRA|11144477735|MARIA SOUZA|APOSENTADORIA|20120115|"),
                      Mensal("RTRT", {"123456", "", "", "", "", "", "", "", "", "", "", "700"}),
                      Mensal("QTMESES", {"125"}), Mensal("DAJUD", {"", "300"}), Mensal("RIMOG", {"50"}),
                      QStringLiteral("RRA|2|00012345620138010001|2|11222333000181|ESCRITORIO LTDA|"),
                      QStringLiteral("IDREC|1889|"), QStringLiteral("BPFRRA|12345678909|JOAO LIMA|SALARIOS||"),
                      Mensal("RTIRF", {"99"}),
                      QStringLiteral("RRA|2|00099999920138010001||11144477735|ADVOGADO PESSOA|"),
                      QStringLiteral("IDREC|1889|"), QStringLiteral("BPFRRA|98765432100|ANA ROCHA|PENSAO||"),
                      Mensal("RTPO", {"10"})}));
  const QString sql = QStringLiteral(
      "SELECT IN_TIPO_RRA, COALESCE(RRA_PROCESSO, ''), COALESCE(IN_PF_PJ_ADVOGADO, '-'), COALESCE(NR_ADVOGADO, '-'), "
      "NATUREZA, IN_MOLESTIA, VL_RENDIME_JAN, VL_RENDIME_DEZ, QTDE_MESES_JAN, VL_CUSTAS_FEV, VL_RETIDO_JAN, "
      "VL_DEDUCAO_PO_JAN, VL_MOLESTIA_JAN FROM RRA_ITEM WHERE NR_PF_PJ = '%1'");
  // Maria's item traces the scaling. RTRT's first and twelfth amounts, 123456 and 700, become
  // 1234,56 and 7. QTMESES 125 becomes 12,5, DAJUD's February 300 becomes 3, and RIMOG 50 becomes
  // 0,5. With no process, her lawyer fields stay null although TipoAdvogado was set to 2.
  EXPECT_EQ(Linha(sql.arg(QStringLiteral("111444777"))),
            (QStringList{"1", "", "-", "-", "APOSENTADORIA", "S", "1234,56", "7", "12,5", "3", "0", "0", "0,5"}));
  // João's item takes its own section's lawyer, type 2, and RTIRF 99 becomes 0,99 withheld in
  // January.
  EXPECT_EQ(Linha(sql.arg(QStringLiteral("123456789"))),
            (QStringList{"2", "00012345620138010001", "2", "112223330001", "SALARIOS", "N", "0", "0", "0", "0", "0,99",
                         "0", "0"}));
  // A lawyer given by CPF is stored with type 1 and nine digits, and RTPO 10 becomes a 0,1
  // deduction.
  EXPECT_EQ(Linha(sql.arg(QStringLiteral("987654321"))),
            (QStringList{"2", "00099999920138010001", "1", "111444777", "PENSAO", "N", "0", "0", "0", "0", "0", "0,1",
                         "0"}));
  // The report date 20120115 reads back as 15/01/2012. Maria alone has a date, and she alone has
  // IN_MOLESTIA set to S.
  EXPECT_EQ(Valor(QStringLiteral("SELECT DATA_LAUDO FROM RRA_ITEM WHERE NR_PF_PJ = '111444777'")),
            QStringLiteral("15/01/2012"));
  // Without a report, the date that stands for none.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(CAST(DATA_LAUDO AS VARCHAR(10)), '-') FROM RRA_ITEM "
                                 "WHERE NR_PF_PJ = '123456789'")),
            QStringLiteral("1899-12-30"));
  // The one section whose first field is 1 counts under RraDeclarante, and the two with 2 count
  // under RraProcesso.
  EXPECT_EQ(m_dados->Contagem.RraDeclarante, 1);
  EXPECT_EQ(m_dados->Contagem.RraProcesso, 2);
}

TEST_F(ImportedSections, OperatorStoredAndReusedWithANewHolderAndDependants) {
  const QString operadora = QStringLiteral("OPSE|11222333000181|OPERADORA SAUDE LTDA|123455|");
  Importa(Declaracao({QStringLiteral("PSE|"), operadora, QStringLiteral("TPSE|12345678909|MARIA SOUZA|100000|")}));
  // The first import stores the operator; its key is read back so the second import can be checked
  // against it.
  const QString chave = Valor(QStringLiteral("SELECT TPO_ID FROM TB_PS_OPERADORA"));
  Importa(Declaracao({QStringLiteral("PSE|"), operadora, QStringLiteral("TPSE|11144477735|JOSE SOUZA|123|"),
                      QStringLiteral("DTPSE|98765432100|20000101|ANA SOUZA|03|50000|"),
                      QStringLiteral("DTPSE||20100531|PEDRO SOUZA||29|")}));
  // Importing the same OPSE line again adds no operator, and the new holder is stored under the
  // key already there.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_OPERADORA")), QStringLiteral("1"));
  EXPECT_EQ(Linha(QStringLiteral("SELECT TPT_TPO_ID, TPT_IN_PF_PJ, TPT_VL_PAGO FROM TB_PS_TITULAR "
                                 "WHERE TPT_NR_PF_PJ = '111444777'")),
            (QStringList{chave, "1", "1,23"}));
  const QString titular = Valor(QStringLiteral("SELECT TPT_ID FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '111444777'"));
  const QString dependentes = QStringLiteral(
      "SELECT TPD_TPT_ID, COALESCE(TPD_IN_PF_PJ, '-'), COALESCE(TPD_NR_PF_PJ, '-'), COALESCE(TPD_NOME, '-'), "
      "TPD_DT_NASC, COALESCE(TPD_TPRD_CD, '-'), TPD_VL_PAGO FROM TB_PS_DEPENDENTE WHERE TPD_DT_NASC = '%1'");
  // A dependant given with a CPF stores type 1 and nine digits but no name, and 50000 becomes 500.
  // One without a CPF stores its name with no type, number or relation code, and 29 becomes 0,29.
  EXPECT_EQ(Linha(dependentes.arg(QStringLiteral("20000101"))),
            (QStringList{titular, "1", "987654321", "-", "20000101", "03", "500"}));
  EXPECT_EQ(Linha(dependentes.arg(QStringLiteral("20100531"))),
            (QStringList{titular, "-", "-", "PEDRO SOUZA", "20100531", "-", "0,29"}));
  EXPECT_EQ(m_dados->Contagem.DependentesAdicionados, 2);
}

TEST_F(ImportedSections, PaymentAbroadWithItsPaymentsUnderTheSequenceKey) {
  // A beneficiary the editor stored under a key of its own: the import's keys come after it.
  m_pasta.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
  m_pasta.roda(kBanco, QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, "
                                      "TREM_IN_TIPO_BENEFICIARIO) VALUES (40, 'X1', 105, '2');"));
  QString brpde = QStringLiteral("BRPDE|2|105|NIF123|N|N||COMPANY LTD|011|MAIN STREET|1234567|SUITE 9|DOWNTOWN|99999|"
                                 "SPRINGFIELD|STATE|5551234|");
  Importa(Declaracao({QStringLiteral("RPDE|"), brpde, QStringLiteral("VRPDE|20130415|0473|100|123456|2900|10|"),
                      QStringLiteral("VRPDE|20130520|0473|100|100|||")}));
  const QString chave = Valor(QStringLiteral("SELECT TREM_ID FROM TB_REMESSA WHERE TREM_NIF = 'NIF123'"));
  EXPECT_EQ(chave, QStringLiteral("41"));
  EXPECT_EQ(Linha(QStringLiteral("SELECT TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_PF_PJ, TREM_NOME, "
                                 "TREM_CD_REL_FONTE_BENEFICIARIO, COALESCE(TREM_NUMERO, '-'), TREM_CIDADE, "
                                 "TREM_TELEFONE FROM TB_REMESSA WHERE TREM_ID = 41")),
            (QStringList{"105", "2", "1", "COMPANY LTD", "011", "", "SPRINGFIELD", "5551234"}));
  const QString pagamentos = QStringLiteral(
      "SELECT TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, COALESCE(TVRE_CD_FORMA_TRIBUTACAO, -1), "
      "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF FROM TB_VALOR_REMESSA WHERE TVRE_DATA = '%1'");
  // The first VRPDE line gives 15/04/2013, form of taxation 10, 123456 as 1234,56 paid and 2900 as
  // 29 withheld. The second, with empty fields, stores no form and 0 withheld.
  EXPECT_EQ(Linha(pagamentos.arg(QStringLiteral("2013-04-15"))),
            (QStringList{"41", "15/04/2013", "0473", "100", "10", "1234,56", "29"}));
  EXPECT_EQ(Linha(pagamentos.arg(QStringLiteral("2013-05-20"))),
            (QStringList{"41", "20/05/2013", "0473", "100", "-1", "1", "0"}));
  // Both VRPDE lines hang from the one BRPDE, so one payment abroad is counted.
  EXPECT_EQ(m_dados->Contagem.Remessas, 1);
}

// The waiver of the foreign tax number: only for a beneficiary without one, and only one of the
// two indicators.
struct CasoDispensa {
  const char* nif;
  const char* beneficiario;
  const char* pais;
  const char* esperado;
};
// Prints a case as its tax number, a slash and the two indicators, so failures name the case.
void PrintTo(const CasoDispensa& c, std::ostream* os) { *os << c.nif << '/' << c.beneficiario << c.pais; }

class NifWaiver : public WithStorage, public testing::WithParamInterface<CasoDispensa> {};

TEST_P(NifWaiver, StoredAsTheFileAllows) {
  const CasoDispensa& c = GetParam();
  Importa(Declaracao({QStringLiteral("RPDE|"),
                      QStringLiteral("BRPDE|1|105|%1|%2|%3||PERSON NAME|011||||||||").arg(c.nif, c.beneficiario, c.pais)}));
  // The expected text is the beneficiary indicator, the country indicator, a slash and the
  // relation code, with - for a null. The relation code reads empty in every case.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(TREM_IN_BENEF_DISPENSA_NIF, '-') || COALESCE(TREM_IN_PAIS_DISPENSA_NIF, '-') "
                                 "|| '/' || COALESCE(TREM_CD_REL_FONTE_BENEFICIARIO, '-') FROM TB_REMESSA")),
            QString::fromLatin1(c.esperado));
}

// Without a tax number, S on one indicator alone keeps both as given. S on both, N on both, or any
// tax number at all stores N twice.
INSTANTIATE_TEST_SUITE_P(Indicators, NifWaiver,
                         testing::Values(CasoDispensa{"", "S", "N", "SN/"}, CasoDispensa{"", "N", "S", "NS/"},
                                         CasoDispensa{"", "S", "S", "NN/"}, CasoDispensa{"", "N", "N", "NN/"},
                                         CasoDispensa{"NIF9", "S", "N", "NN/"},
                                         // Neither "S" nor "N": both stay empty.
                                         CasoDispensa{"", "X", "Y", "/"}));

TEST_F(ImportedSections, ComplementaryInformationOnlyOfAnExistingBeneficiaryAndTheStoredSummaryStays) {
  Importa(Declaracao({QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|11144477735|MARIA SOUZA||"),
                      Mensal("RTRT", {"100"}), QStringLiteral("RRA|1||||"), QStringLiteral("IDREC|1889|"),
                      QStringLiteral("BPFRRA|98765432100|ANA ROCHA|PENSAO||"), Mensal("RTRT", {"100"})}));
  // A summary row written for Maria before this import; the INF line must fill its note and keep
  // Q2NT and Q4L1.
  m_pasta.roda(kBanco, QStringLiteral("INSERT INTO COMPROVANTES_PF (NR_PF, Q2NT, Q4L1) VALUES ('111444777', "
                                      "'SALARIO', 10);"));
  QStringList perguntas;
  // The callback given to Importa decides whether a beneficiary exists, here from either
  // beneficiary table. It records each number asked with + or -.
  Importa(Declaracao({QStringLiteral("INF|11144477735|PAGO EM DUAS PARCELAS|"),
                      QStringLiteral("INF|98765432100|ACUMULADOS|"), QStringLiteral("INF|12345678909|NINGUEM|")}),
          [&](TDataAccess& banco, const QString& ni) {
            const bool existe = banco.ExisteBeneficiario(QStringLiteral("1"), ni) || banco.ExisteBeneficiarioRra(ni);
            perguntas << ni + (existe ? u'+' : u'-');
            return existe;
          });
  // The callback is asked once per INF line, in file order, with the full eleven-digit CPF.
  EXPECT_EQ(perguntas, (QStringList{"11144477735+", "98765432100+", "12345678909-"}));
  EXPECT_EQ(Linha(QStringLiteral("SELECT INFO_COMPL, Q2NT, Q4L1 FROM COMPROVANTES_PF WHERE NR_PF = '111444777'")),
            (QStringList{"PAGO EM DUAS PARCELAS", "SALARIO", "10"}));
  // Ana, found only through the accumulated-income check, also ends with a row holding her note.
  EXPECT_EQ(Valor(QStringLiteral("SELECT INFO_COMPL FROM COMPROVANTES_PF WHERE NR_PF = '987654321'")),
            QStringLiteral("ACUMULADOS"));
  // The unknown number gets no row at all.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM COMPROVANTES_PF WHERE NR_PF = '123456789'")), QStringLiteral("0"));
}

}  // namespace

}  // namespace t_registros_secoes_testes
