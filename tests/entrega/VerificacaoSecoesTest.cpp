// The declaration's own sections: identification, indicators against the sections' data, the
// persons responsible and the rules for a declaration without beneficiaries of its own.

#include "VerificacaoTeste.h"
#include "entrega/ChecagensDeclaracao.h"
#include "entrega/TVerificacaoPendencias.h"
#include "nucleo/mensagens/Erros.h"
#include "secoes/TRegistroAns.h"

// Its own scope: the test programs are built several files to a unit.
namespace verificacao_secoes_testes {

namespace {

using namespace verificacao_teste;

// The findings as "E|W <code> <object> <owner> <subject>".
QStringList Achados(const TErros& erros) {
  // Builds one text per finding in the order TErros holds them, so each expected list below also
  // fixes the order in which a check reports.
  QStringList r;
  for (int i = 0; i < erros.GetQuantidade(); ++i) {
    const TErro& e = erros.GetErro(i);
    // Type 1 is written E and any other type W. The two-argument arg fills owner and subject
    // together, and trimmed drops the trailing spaces left when they are empty: code 274 on object
    // 0 with neither reads "W 274 0". An empty owner before a non-empty subject would still leave
    // a double space inside.
    r << QStringLiteral("%1 %2 %3 %4 %5")
             .arg(e.Tipo() == 1 ? "E" : "W")
             .arg(e.Codigo())
             .arg(e.Objeto())
             .arg(e.AQuemPertence(), e.QuemEh())
             .trimmed();
  }
  return r;
}

// ---------------------------------------------------------------------------------------------
// Indicators against the sections' data.

struct CasoIndicadores {
  // The instantiation's name generator uses this, so it must be a valid test name: only letters,
  // digits or underscores.
  const char* nome;
  IndicadoresSecoes indicadores;
  FatosSecoes fatos;
  QStringList achados;
  // The markers VerificaIndicadores is expected to leave, compared field by field in the test.
  MarcadoresSecoes marcadores;
};

MarcadoresSecoes Limpos() { return {}; }
// Each argument that is true turns its marker off, and each one that is false turns it on.
// Sem(true, true, true, true) therefore gives four false markers, the state expected when every
// indicator is on with no record behind it.
MarcadoresSecoes Sem(bool planos, bool fundos, bool justica, bool remessas) {
  MarcadoresSecoes m;
  m.PlanosSaude = !planos;
  m.FundosClubes = !fundos;
  m.Justica = !justica;
  m.Remessas = !remessas;
  return m;
}
// The argument order differs from Ind: here payments abroad come before health plans. The two
// accumulated-income flags default to false, so the five-argument cases leave them off.
FatosSecoes Fatos(bool linhas, bool fundos, bool processos, bool remessas, bool planos, bool rraJus = false,
                  bool rraDec = false) {
  FatosSecoes f;
  f.LinhasProprias = linhas;
  f.AnexosFundo = fundos;
  f.AnexosProcesso = processos;
  f.Remessas = remessas;
  f.PlanosSaude = planos;
  f.RraJustica = rraJus;
  f.RraDeclarante = rraDec;
  return f;
}
// Aggregate initialization follows the field order of IndicadoresSecoes, which the parameter names
// give as funds administrator, lawyer, health plan and payments abroad. Reordering those fields
// would change every case without a compile error.
IndicadoresSecoes Ind(bool admFc, bool advogado, bool plano, bool remessa) {
  return {admFc, advogado, plano, remessa};
}

class ChecksIndicators : public testing::TestWithParam<CasoIndicadores> {};

TEST_P(ChecksIndicators, WarningsAndMarkers) {
  const CasoIndicadores& c = GetParam();
  TErros erros;
  TTolv t;
  // The formatted taxpayer number is the subject of the identification-level finding, as in "W 169
  // 5 1 11.444.777/0001-61".
  t.GetContribuinte().SetNi(kMatriz);
  // Starts default-constructed. VerificaIndicadores writes the markers it decides on, and each of
  // the four is then compared on its own.
  MarcadoresSecoes m;
  // The findings go to erros and the markers to m, and both are read only after the call.
  VerificaIndicadores(t, c.indicadores, c.fatos, erros, m);
  EXPECT_EQ(Achados(erros), c.achados);
  EXPECT_EQ(m.PlanosSaude, c.marcadores.PlanosSaude);
  EXPECT_EQ(m.FundosClubes, c.marcadores.FundosClubes);
  EXPECT_EQ(m.Justica, c.marcadores.Justica);
  EXPECT_EQ(m.Remessas, c.marcadores.Remessas);
}

// As traced in these cases, all four indicators on with only the declaration's own lines stored
// gives one warning per indicator, in the order 263, 32, 169, 222, and every marker goes off. All
// records stored with no indicator gives four identical "W 274 0" warnings, and the markers stay
// as Limpos.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChecksIndicators,
    testing::Values(
        CasoIndicadores{"Consistent", Ind(true, true, true, true), Fatos(true, true, true, true, true), {}, Limpos()},
        CasoIndicadores{"NothingIndicatedNothingStored", Ind(false, false, false, false),
                        Fatos(true, false, false, false, false), {}, Limpos()},
        CasoIndicadores{"IndicatedWithoutRecord", Ind(true, true, true, true), Fatos(true, false, false, false, false),
                        {"W 263 53 0 cnpj", "W 32 4 1", "W 169 5 1 11.444.777/0001-61", "W 222 6 0 0"},
                        Sem(true, true, true, true)},
        CasoIndicadores{"RecordsWithoutIndicator", Ind(false, false, false, false), Fatos(true, true, true, true, true),
                        {"W 274 0", "W 274 0", "W 274 0", "W 274 0"}, Limpos()},
        // The court's accumulated income is a process of its own.
        CasoIndicadores{"LawyerOnlyWithCourtAccumulatedIncome", Ind(false, true, false, false),
                        Fatos(true, false, false, false, false, true), {}, Limpos()},
        CasoIndicadores{"CourtAccumulatedIncomeWithoutLawyerIsNotInconsistent", Ind(false, false, false, false),
                        Fatos(true, false, false, false, false, true), {}, Limpos()}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------
// A declaration without beneficiaries of its own.

struct CasoSemBeneficiario {
  const char* nome;
  // The declaration type passed to the check: O for an original and R for a rectifying declaration
  // in the cases below.
  const char* tipo;
  IndicadoresSecoes indicadores;
  FatosSecoes fatos;
  QStringList achados;
};

class ChecksWithoutBeneficiary : public testing::TestWithParam<CasoSemBeneficiario> {};

TEST_P(ChecksWithoutBeneficiary, FindingByKind) {
  const CasoSemBeneficiario& c = GetParam();
  TErros erros;
  // The string "1" matches the owner field of every expected finding, such as "E 89 22 1" (error,
  // code 89, object 22).
  VerificaSemBeneficiario(QString::fromLatin1(c.tipo), c.indicadores, c.fatos, QStringLiteral("1"), erros);
  EXPECT_EQ(Achados(erros), c.achados);
  // Achados leaves the message out. The text is therefore checked here only for being present, and
  // only on the first finding when one is expected.
  if (!c.achados.isEmpty()) {
    const TErro& e = erros.GetErro(0);
    EXPECT_EQ(e.GetMensagem().isEmpty(), false);
  }
}

// All four indicators are off, the base for cases where only the stored data differs.
const IndicadoresSecoes kNenhum = Ind(false, false, false, false);

// As traced in these cases, an empty original is error 89 and an empty rectifying declaration is
// warning 91. Funds that are indicated and stored give warning 275 for either type. For a
// rectifying declaration, only health plans give error 90, while only processes, or payments
// abroad with the funds indicator on but no fund stored, give warning 90. Data stored under an
// indicator that is off falls back to the empty case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChecksWithoutBeneficiary,
    testing::Values(
        CasoSemBeneficiario{"WithLines", "O", kNenhum, Fatos(true, false, false, false, false), {}},
        CasoSemBeneficiario{"OnlyTheDeclarantsAccumulatedIncome", "O", kNenhum, Fatos(false, false, false, false, false, false, true),
                            {}},
        CasoSemBeneficiario{"EmptyOriginal", "O", kNenhum, Fatos(false, false, false, false, false), {"E 89 22 1"}},
        // Health plans and processes do not count for an original.
        CasoSemBeneficiario{"OriginalOnlyHealthPlansAndProcesses", "O", Ind(false, true, true, false),
                            Fatos(false, false, true, false, true), {"E 89 22 1"}},
        CasoSemBeneficiario{"OriginalWithIndicatedFunds", "O", Ind(true, false, false, false),
                            Fatos(false, true, false, false, false), {"W 275 22 1"}},
        CasoSemBeneficiario{"OriginalWithFundsWithoutIndicator", "O", kNenhum, Fatos(false, true, false, false, false),
                            {"E 89 22 1"}},
        CasoSemBeneficiario{"OriginalWithPaymentsAbroad", "O", Ind(false, false, false, true),
                            Fatos(false, false, false, true, false), {"W 275 22 1"}},
        CasoSemBeneficiario{"EmptyRectifying", "R", kNenhum, Fatos(false, false, false, false, false),
                            {"W 91 22 1"}},
        CasoSemBeneficiario{"RectifyingOnlyHealthPlans", "R", Ind(false, false, true, false),
                            Fatos(false, false, false, false, true), {"E 90 22 1"}},
        CasoSemBeneficiario{"RectifyingWithIndicatedFunds", "R", Ind(true, false, false, false),
                            Fatos(false, true, false, false, false), {"W 275 22 1"}},
        CasoSemBeneficiario{"RectifyingPaymentsAbroadWithoutFundsIndicator", "R", Ind(false, false, false, true),
                            Fatos(false, false, false, true, false), {"W 275 22 1"}},
        CasoSemBeneficiario{"RectifyingPaymentsAbroadWithIndicatorWithoutFunds", "R", Ind(true, false, false, true),
                            Fatos(false, false, false, true, false), {"W 90 22 1"}},
        CasoSemBeneficiario{"RectifyingOnlyProcesses", "R", Ind(false, true, false, false),
                            Fatos(false, false, true, false, false), {"W 90 22 1"}},
        // Payments abroad and health plans stored under an indicator that is off do not count.
        CasoSemBeneficiario{"OriginalPaymentsAbroadWithoutIndicator", "O", kNenhum, Fatos(false, false, false, true, false),
                            {"E 89 22 1"}},
        CasoSemBeneficiario{"RectifyingPaymentsAbroadWithoutIndicator", "R", kNenhum, Fatos(false, false, false, true, false),
                            {"W 91 22 1"}},
        CasoSemBeneficiario{"RectifyingHealthPlansWithoutIndicator", "R", kNenhum, Fatos(false, false, false, false, true),
                            {"W 91 22 1"}},
        CasoSemBeneficiario{"RectifyingHealthPlansAndPaymentsAbroadWithoutIndicator", "R", Ind(false, false, true, false),
                            Fatos(false, false, false, true, true), {"E 90 22 1"}},
        // The court's accumulated income is a process.
        CasoSemBeneficiario{"RectifyingOnlyCourtAccumulatedIncome", "R", Ind(false, true, false, false),
                            Fatos(false, false, false, false, false, true), {"W 90 22 1"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------
// Identification: stored values that break a rule are findings, read as the loaders keep them.

struct CasoIdentificacao {
  const char* nome;
  // Runs after the fixture's valid setup, so each case differs by one change from the Valid case,
  // which expects no finding.
  std::function<void(TTolv&)> prepara;
  QStringList achados;
};

class ChecksIdentification : public testing::TestWithParam<CasoIdentificacao> {};

TEST_P(ChecksIdentification, Findings) {
  // Receives what the setters report while the declaration is filled and is never compared. It is
  // declared before t, so it is destroyed after t, which is handed its address.
  TErros carga;
  TTolv t;
  t.SetErros(&carga);
  t.SetFonteDK(QStringLiteral("1"));
  t.GetContribuinte().SetNi(kMatriz);
  t.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA TESTE LTDA"));
  t.SetAnoCalendario(QStringLiteral("2013"));
  // Nature 0 from the declaration's own list. The WithoutNature case replaces it with nullptr to
  // get error 189.
  t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
  GetParam().prepara(t);
  // A separate list, so only what VerificaIdentificacao reports is compared, not what the setup
  // put in carga.
  TErros erros;
  VerificaIdentificacao(t, erros);
  EXPECT_EQ(Achados(erros), GetParam().achados);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChecksIdentification,
    testing::Values(
        CasoIdentificacao{"Valid", [](TTolv&) {}, {}},
        CasoIdentificacao{"WithoutName", [](TTolv& t) { t.GetContribuinte().GetNome().SetNomeComErro({}); },
                          {"E 50 10 1 11.444.777/0001-61"}},
        CasoIdentificacao{"WithoutYear", [](TTolv& t) { t.CarregaAnoCalendario({}); },
                          {"E 74 10 1 11.444.777/0001-61"}},
        CasoIdentificacao{"WithoutNature", [](TTolv& t) { t.SetNatureza(nullptr); },
                          {"E 189 11 1 11.444.777/0001-61"}},
        CasoIdentificacao{"EventDateOutsideTheYear",
                          [](TTolv& t) {
                            // With the year 2013, an event date of 10/05/2012 lies in the previous
                            // year and gives error 132. Special situation 1 with no date gives
                            // error 127 on object 46 instead of object 10.
                            t.SetSituacaoEspecial(1);
                            t.SetDataEvento(QStringLiteral("10/05/2012"));
                          },
                          {"E 132 10 1 11.444.777/0001-61"}},
        CasoIdentificacao{"SpecialSituationWithoutDate", [](TTolv& t) { t.SetSituacaoEspecial(1); },
                          {"E 127 46 1 11.444.777/0001-61"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------
// The run: the declaration's sections in their order, each with its title row.

class DeclarationSections : public WithIndex {
 protected:
  // Runs the whole verification on one declaration, addressed by its index entry: for kMatriz,
  // Entrada gives "2013" followed by "114447770001".
  QStringList Executa(const QString& ni) {
    m_run.SetDeclaracoes({Entrada(ni)});
    m_run.SetServicos(&m_servicos);
    // Passed by reference and not read afterwards; only the returned success is checked.
    int contador = 0;
    EXPECT_TRUE(m_run.ExecutarVerificacao(contador));
    return Textos(m_run.GetLinhas());
  }
  // Declared before m_run, so it is destroyed after the run that Executa hands its address to.
  ServicosFalsos m_servicos;
  TVerificacaoPendencias m_run;
};

TEST_F(DeclarationSections, OrderOfTheSectionsWithTheirTitles) {
  // The funds indicator is on, processes are off and the CNPJ responsible is empty. The run's
  // findings are then a funds indicator without its record, a missing CPF for the CNPJ
  // responsible, and an original with no beneficiary.
  Cria(kMatriz, 0, true, false, QStringLiteral("EMPRESA TESTE LTDA"), QString());
  const QStringList linhas = Executa(kMatriz);
  // The first row is skipped by mid(1) below; the size check keeps that comparison meaningful.
  ASSERT_GE(linhas.size(), 2);
  EXPECT_EQ(linhas.mid(1), QStringList({"10Identificação do declarante",
                                        "W 4 1  Instituição administradora ou intermediadora de fundos ou clubes sem "
                                        "o preenchimento da respectiva ficha.",
                                        "20Responsável pelo preenchimento da declaração",
                                        "10Responsável perante o CNPJ",
                                        "E 12 1 11.444.777/0 CPF do responsável perante o CNPJ inválido ou não "
                                        "informado.",
                                        "10Beneficiários",
                                        "E 22 1  Não é permitida a entrega de declaração original sem beneficiário.",
                                        kFimDeclaracao}))
      << linhas.join(u'\n').toStdString();
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// Health plans: operators, holders and dependants read together, each finding under its rows.

TEST_F(DeclarationSections, HealthPlans) {
  // Runs inside Cria before the declaration is stored, so the health plan section is checked and
  // written.
  m_ajusta = [](TTolv& t) { t.SetInPlanoSaude(1); };
  Cria(kMatriz);
  // A registration number with the check digit that TRegistroAns computes, the only operator
  // expected to pass the ANS check.
  const QString ans = QStringLiteral("12345") + TRegistroAns::CalculaDV(QStringLiteral("12345"));
  // Adds one to the valid check digit modulo 10, so it always differs from it: a computed 9
  // becomes 0, and a 4 becomes 5. Operator 3 stores this and gets "Registro ANS inválido".
  const QString ansErrado = QStringLiteral("12345") + QString::number((TRegistroAns::CalculaDV("12345").toInt() + 1) % 10);
  // Operator 1 has a holder paid 0 with no dependants. Operator 2 has a blank registration, no
  // BENEFICIARIOS row and no holder. Operator 3's holder has dependants that break the CPF, name,
  // birth-date and value rules. %1 and %2 take ans and ansErrado.
  Roda(kMatriz, QStringLiteral(R"(
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)
  VALUES (1, 1, '0561', '1', '111444777', 'FULANO DE TAL', 1000);
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '123456780001', 'OPERADORA UM');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '987654320001', 'OPERADORA TRES');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '529982247', 'BELTRANO DA SILVA');
INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, '2', '123456780001', '%1');
INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (2, '2', '112223330001', ' ');
INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (3, '2', '987654320001', '%2');
INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (10, 1, '1', '111444777', 0);
INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (11, 3, '1', '529982247', 100);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_VL_PAGO) VALUES (20, 11, '', 0);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_DT_NASC, TPD_VL_PAGO)
  VALUES (21, 11, '1', '529982247', '20000101', 50);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_VL_PAGO)
  VALUES (22, 11, 'CICLANO DE TAL', '20140101', 99999999999);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_VL_PAGO)
  VALUES (23, 11, 'DEPENDENTE QUATRO', '20000230', 10);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_VL_PAGO)
  VALUES (24, 11, 'DEPENDENTE CINCO', '0230', 10);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_VL_PAGO)
  VALUES (25, 11, 'DEPENDENTE SEIS', '20010229', 10);
)").arg(ans, ansErrado));
  const QStringList linhas = Executa(kMatriz);
  // Everything after this title row is compared, down to the blank closing row, so a new or
  // reordered finding anywhere in the section fails the test.
  const qsizetype inicio = linhas.indexOf(QStringLiteral("20Beneficiários"));
  ASSERT_GE(inicio, 0) << linhas.join(u'\n').toStdString();
  EXPECT_EQ(linhas.mid(inicio + 1),
            QStringList({
                "20Rendimentos recebidos acumuladamente - Declarante",
                "3012.345.678/0001-95  Plano privado de assistência à saúde - coletivo empresarial",
                "10Titular - 111.444.777-35 - FULANO DE TAL",
                "W 55 10 valor O valor pago no ano referente ao titular igual a zero.",
                "E 55 10 valor Titular sem dependente e informado com valor pago no ano igual a zero.",
                "3011.222.333/0001-81  Plano privado de assistência à saúde - coletivo empresarial",
                "E 54 2 ans Número de registro na ANS ausente.",
                "E 54 2 nome Nome não informado.",
                "E 54 2 cnpj Operadora de plano de saúde sem titular cadastrado.",
                "3098.765.432/0001-98  Plano privado de assistência à saúde - coletivo empresarial",
                "E 54 3 ans Registro ANS inválido.",
                "10Titular - 529.982.247-25 - BELTRANO DA SILVA",
                "10         Dependente - ",
                "W 56 20 cpf CPF e data de nascimento do dependente não informados.",
                "E 56 20 nome Nome inválido ou ausente.",
                "E 56 20 valor O valor pago no ano para o(a) dependente não pode ser igual a zero.",
                "10         Dependente - BELTRANO DA SILVA",
                "E 56 21 cpf CPF do dependente igual ao do titular.",
                "10         Dependente - CICLANO DE TAL",
                // A birth after the calendar year.
                "E 56 22 dt_nasciment Ano inválido.",
                "E 56 22 valor Valor superior a R$ 9.999.999,99.",
                // An impossible date is named in its message, as stored when it is not a full date.
                "10         Dependente - DEPENDENTE QUATRO",
                "E 56 23 dt_nasciment Data inválida: 30/02/2000.",
                "10         Dependente - DEPENDENTE CINCO",
                "E 56 24 dt_nasciment Data inválida: 0230.",
                "10         Dependente - DEPENDENTE SEIS",
                "W 56 25 dt_nasciment Verifique dia, mês e ano da data de nascimento.",
                kFimDeclaracao,
            }))
      << linhas.join(u'\n').toStdString();
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The indicator off: the section is neither checked nor written, and the data it keeps out is
// flagged under the identification.
TEST_F(DeclarationSections, PaymentsAbroadWithoutIndicatorAreNotVerified) {
  // There is no m_ajusta, so the payments-abroad indicator stays off while the SQL below stores a
  // payment abroad.
  Cria(kMatriz);
  Roda(kMatriz, QStringLiteral(R"(
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)
  VALUES (1, 1, '0561', '1', '111444777', 'FULANO DE TAL', 1000);
INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) VALUES (1, 'B', 586, '2', 'Um');
)"));
  const QStringList linhas = Executa(kMatriz);
  // Rows 1 and 2: the inconsistency warning sits directly under the identification title.
  EXPECT_EQ(linhas.mid(1, 2),
            QStringList({"10Identificação do declarante",
                         "W 0   Declaração inconsistente. Feche e abra novamente a declaração para recuperação "
                         "automática de consistência."}))
      << linhas.join(u'\n').toStdString();
  // The stored beneficiary's row would appear only if the section were written.
  EXPECT_FALSE(linhas.contains(QStringLiteral("10Beneficiário - Um")));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// A declaration without beneficiaries of its own, as the run finds it in its database: what its
// sections hold counts under their indicators.

struct CasoSemBeneficiarioNoBanco {
  const char* nome;
  const char* tipo;
  // Passed to Cria as the processes indicator; the two flags below are set through m_ajusta.
  bool advogado;
  bool planoSaude;
  bool remessa;
  const char* sql;
  // The row expected right after the "10Beneficiários" title.
  const char* achado;
};

class NoBeneficiaryInTheDatabase : public DeclarationSections,
                               public testing::WithParamInterface<CasoSemBeneficiarioNoBanco> {};

TEST_P(NoBeneficiaryInTheDatabase, FindingUnderBeneficiaries) {
  const CasoSemBeneficiarioNoBanco& c = GetParam();
  // Captures the parameter by reference. The lambda is called only inside Cria below, while
  // GetParam's value is still alive.
  m_ajusta = [&c](TTolv& t) {
    t.SetTipoDeclaracao(QString::fromLatin1(c.tipo));
    t.SetInPlanoSaude(c.planoSaude ? 1 : 0);
    t.SetInRemessa(c.remessa ? 1 : 0);
  };
  // Funds are off, processes follow the case, and the CNPJ responsible takes its default.
  Cria(kMatriz, 0, false, c.advogado);
  Roda(kMatriz, QString::fromLatin1(c.sql));
  const QStringList linhas = Executa(kMatriz);
  const qsizetype i = linhas.indexOf(QStringLiteral("10Beneficiários"));
  ASSERT_GE(i, 0) << linhas.join(u'\n').toStdString();
  // Guards the index on the next line: a title as the last row would otherwise read past the end.
  ASSERT_LT(i + 1, linhas.size());
  EXPECT_EQ(linhas[i + 1], QString::fromUtf8(c.achado)) << linhas.join(u'\n').toStdString();
}

// These agree with the VerificaSemBeneficiario table. A payment abroad without its indicator
// leaves an original empty, which is an error. An operator without its indicator leaves a
// rectifying declaration empty, which warns that the earlier delivery is excluded. The court's
// accumulated income under the lawyer indicator counts as a process for a rectifying declaration.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoBeneficiaryInTheDatabase,
    testing::Values(
        CasoSemBeneficiarioNoBanco{
            "OriginalWithPaymentsAbroadWithoutIndicator", "O", false, false, false,
            "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
            "VALUES (1, 'B', 586, '2', 'Um')",
            "E 22 1  Não é permitida a entrega de declaração original sem beneficiário."},
        CasoSemBeneficiarioNoBanco{
            "RectifyingWithOperatorsWithoutIndicator", "R", false, false, false,
            "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
            "VALUES (1, '2', '123456780001', '123456')",
            "W 22 1  Tolv sem beneficiário exclui a declaração entregue anteriormente."},
        CasoSemBeneficiarioNoBanco{
            "RectifyingOnlyWithCourtAccumulatedIncome", "R", true, false, false,
            "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ) VALUES (1, '2', '111444777')",
            "W 22 1  Não é permitida a entrega de declaração sem beneficiário."}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// A health-plan name that breaks its rule is told by its message alone, without the name.
TEST_F(DeclarationSections, HealthPlanNamesWithoutArgument) {
  // Switches the health plan indicator on so that the section's names are checked.
  m_ajusta = [](TTolv& t) { t.SetInPlanoSaude(1); };
  Cria(kMatriz);
  const QString ans = QStringLiteral("12345") + TRegistroAns::CalculaDV(QStringLiteral("12345"));
  // The names holding digits ("BELTRANO 2", "CICLANO 3") and the operator name "OP" each break a
  // name rule.
  Roda(kMatriz, QStringLiteral(R"(
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)
  VALUES (1, 1, '0561', '1', '111444777', 'FULANO DE TAL', 1000);
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '123456780001', 'OP');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '529982247', 'BELTRANO 2');
INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, '2', '123456780001', '%1');
INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (10, 1, '1', '529982247', 100);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_VL_PAGO) VALUES (20, 10, 'CICLANO 3', '20000101', 10);
)").arg(ans));
  const QStringList linhas = Executa(kMatriz);
  // Anchored on operator 1's header row, the one with the valid registration, so only name
  // findings follow it.
  const qsizetype inicio = linhas.indexOf(QStringLiteral("3012.345.678/0001-95  Plano privado de assistência à saúde - coletivo empresarial"));
  ASSERT_GE(inicio, 0) << linhas.join(u'\n').toStdString();
  // Five rows: the operator's name finding, then the holder and dependant rows, each followed by
  // its own name finding. No message carries a copy of the name.
  EXPECT_EQ(linhas.mid(inicio + 1, 5),
            QStringList({"E 54 1 nome Nome empresarial incompleto ou inválido.",
                         "10Titular - 529.982.247-25 - BELTRANO 2",
                         "E 55 10 nome Não são válidos algarismos (0,1 ... 9) no Nome.",
                         "10         Dependente - CICLANO 3",
                         "E 56 20 nome Não são válidos algarismos (0,1 ... 9) no Nome."}))
      << linhas.join(u'\n').toStdString();
}

}  // namespace

}  // namespace verificacao_secoes_testes
