/*
 * Tests the complete-declaration report TFoRelatoDeclaracaoDed and its reader
 * LeituraDeclaracaoCompleta against real declaration databases. Each test creates a declarant with
 * Cria, fills its database through Roda with SQL built here, runs the report through Executa, and
 * reads the result back from the fixture's m_saida, one string per page from Paginas, and m_caixa,
 * the messages shown. The reader test opens its own read-only transaction and walks each section
 * with the Proximo* calls. The batch tests skip Executa and drive the report's Relatorio directly,
 * in order: Carrega, Prepara, then prepara for the first batch and preparaProximoLote for each
 * later one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RelatoriosTeste.h"
#include "controles/ExibicaoErros.h"
#include "nucleo/colecoes/ConexaoDeclaracaoPropria.h"
#include "plataforma/bd/Transacao.h"
#include "relatorios/LeituraDeclaracaoCompleta.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_relato_declaracao_ded_testes {

using namespace relatorios_teste;

namespace {

// A company number: the declarant made with it prints as "CNPJ 11.444.777/0001-61", and its
// footers carry that form.
const QString kCnpj = QStringLiteral("11444777000161");
// A person's number: the declarant made with it prints as "CPF 111.444.777-35".
const QString kCpf = QStringLiteral("11144477735");

// A line of the declarant or of an annex: every taxable month of `rendimento`, tax of a tenth.
QString Linha(int chave, int fonte, const char* codigo, const char* tipo, const char* numero, const char* nome,
              const char* extra = "", const char* valoresExtra = "") {
  // Each of the 13 month columns, "13" included, gets income 1000 and tax 100. Twelve months
  // therefore total 12.000,00, and the 13th shows 1.000,00 apart from that total, as page 1 of the
  // first test expects.
  QString colunas, valores;
  for (const char* mes : {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"}) {
    colunas += QStringLiteral(", VL_RENDIME_%1, VL_RETIDO_%1").arg(QString::fromLatin1(mes));
    valores += QStringLiteral(", 1000, 100");
  }
  // Each chained arg fills the lowest placeholders left. (colunas, extra) takes %1 and %2, chave
  // takes %3, fonte takes %4, and the last call takes %5 to %10, so the order of the arg calls
  // must not change. extra's columns follow the month columns, and valoresExtra follows the month
  // values, in the same order.
  return QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR%1%2) "
                        "VALUES (%3, %4, '%5', '%6', '%7', '%8'%9%10);\n")
      .arg(colunas, QString::fromLatin1(extra))
      .arg(chave)
      .arg(fonte)
      .arg(QString::fromLatin1(codigo), QString::fromLatin1(tipo), QString::fromLatin1(numero), QString::fromLatin1(nome),
           valores, QString::fromLatin1(valoresExtra));
}

// Fixture over ComDeclaracoes, which supplies Cria, Indice, m_pasta, m_saida and m_caixa.
class WholeDeclaration : public ComDeclaracoes {
 protected:
  // Runs the SQL in the declaration's own database, found by its name.
  void Roda(const TTolv& tolv, const QString& sql) { m_pasta.roda(tolv.GetNomeBancoDeclaracao(), sql); }
  // visualiza true asks for the preview; false prints at once. Warnings go to ExibeAviso and are
  // checked through m_caixa.
  void Executa(const TTolv& tolv, bool visualiza = true) {
    ExecutaRelatorio<TFoRelatoDeclaracaoDed>(ExibeAviso, tolv, Indice(), visualiza);
  }
  // Every page's lines joined by " | ".
  QStringList Paginas() const {
    QStringList r;
    // Pages are numbered from 1; joining each page's lines lets a test look for a run of text that
    // crosses line breaks.
    for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) r << m_saida.Linhas(n).join(QStringLiteral(" | "));
    return r;
  }
};

}  // namespace

TEST_F(WholeDeclaration, ACompanyWithEverySectionPrintsThemInOrderEachOnItsPages) {
  TTolv& empresa = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  // Item 1 is a person under 0561 and item 2 a company under 1708, both under source 1.
  QString sql = Linha(1, 1, "0561", "1", "111444777", "ANA SOUZA", ", VL_ANOATUAL_JAN", "") +
                Linha(2, 1, "1708", "2", "114447770001", "PRESTADORA DE SERVICOS SA");
  // Removes the column passed to the first Linha call, which was given no value, so the column and
  // value lists agree again.
  sql.replace(QStringLiteral(", VL_ANOATUAL_JAN"), QString());
  // A deposit on item 1 for March only, 55.5, which is printed as "0,00 0,00 55,50 0,00". Source 2
  // has IN_TIPO 0 and heads the fund page. Sources 3 and 4 have IN_TIPO 1 and differ in
  // TIPO_PROCESSO, and only source 3 has a lawyer.
  sql += QStringLiteral(
      "INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_DEPOSITO_MAR) VALUES (1, 55.5);\n"
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', '999888777000', 'FUNDO ALFA', 0);\n"
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, "
      "TIPO_PROCESSO) VALUES (3, '2', '123456780001', 'PROCESSO UM', 1, '1', '529982247', 'DR PRIMEIRO', '1');\n"
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) "
      "VALUES (4, '2', '223456780001', 'PROCESSO DOIS', 1, '2');\n");
  // One item for each of sources 2, 3 and 4, so each of them heads a page of its own, pages 2 to
  // 4.
  sql += Linha(3, 2, "3277", "1", "222333444", "COTISTA DO FUNDO") + Linha(4, 3, "5928", "1", "333444555", "RECLAMANTE UM") +
         Linha(5, 4, "5928", "1", "444555666", "RECLAMANTE DOIS");
  // RRA items 1 and 2 share type '1', process 111 and the beneficiary, so page 5 shows them under
  // one heading. Item 3 is of type '2' and goes on page 6, with April income 20 and 3 months.
  // These rows are followed by one payment abroad and one health operator with a holder and a
  // dependant without a number.
  sql += QStringLiteral(
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) VALUES ('1', '555666777', 'BENEFICIARIA RRA', 'B');\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_MAR) "
      "VALUES (1, '1', '555666777', 'Aposentadoria', '111', 1234.5);\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_MAR) "
      "VALUES (2, '1', '555666777', 'Aposentadoria', '111', 10);\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, NR_ADVOGADO, IN_PF_PJ_ADVOGADO, "
      "VL_RENDIME_ABR, QTDE_MESES_ABR) VALUES (3, '2', '555666777', 'Pensão', '222', '529982247', '1', 20, 3);\n"
      "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
      "TREM_CD_REL_FONTE_BENEFICIARIO, TREM_IN_PAIS_DISPENSA_NIF) VALUES (1, '', 249, '2', 'FOREIGN CORP', 'x', 'S');\n"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
      "TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 1, '2013-05-10', '0473', 1, 1, 2500, 375);\n"
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) VALUES ('2', '660000000001', 'OPERADORA SAUDE', 'O');\n"
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) VALUES ('1', '500000000', 'TITULAR DO PLANO', 'T');\n"
      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, '2', '660000000001', '123456');\n"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (1, 1, '1', '500000000', 800);\n"
      "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, TPD_VL_PAGO) "
      "VALUES (1, 1, 'FILHO SEM CPF', '', '04', 200);\n");
  // No message may be shown; the assertion prints the last one if it was.
  Roda(empresa, sql);
  Executa(empresa);
  ASSERT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
  const QStringList paginas = Paginas();
  // The declarant's page, the fund, the two processes, the two RRA pages, the page abroad and the
  // health plan make eight pages.
  ASSERT_EQ(paginas.size(), 8);
  // Checks that the fragments appear on the page in the given order. Each search starts just past
  // the previous match. Example: if "A" ends at 10, "B" is searched for from 10. A missing
  // fragment fails and leaves the start where it was, so the fragments after it are still checked.
  const auto contem = [&paginas](int pagina, const QStringList& trechos) {
    SCOPED_TRACE(paginas[pagina - 1].toStdString());
    qsizetype desde = 0;
    for (const QString& t : trechos) {
      const qsizetype onde = paginas[pagina - 1].indexOf(t, desde);
      EXPECT_GE(onde, desde) << "fora de ordem ou ausente: " << t.toStdString();
      if (onde >= 0) desde = onde + t.size();
    }
  };
  // The declarant's lines: a person under a code with the 13th, the deposits alone in the
  // suspended block; a company with no deduction row and no 13th.
  contem(1, {"Tipo: Original | Declaração completa | Ano-calendário: 2013",
             "CNPJ 11.444.777/0001-61 Nome empresarial EMPRESA DE TESTE LTDA", "Responsável pelo preenchimento",
             "Código receita 0561 CPF 111.444.777-35 Nome ANA SOUZA",
             "Jan Fev Mar Abr Mai Jun Jul Ago Set Out Nov Dez Total 13º", "Rendimentos tributáveis",
             "1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 "
             "1.000,00 12.000,00 1.000,00",
             "Previdência oficial", "Imposto retido", "100,00 1.200,00 100,00", "Tributação com exigibilidade suspensa",
             "Depósito judicial | 0,00 0,00 55,50 0,00", "Código receita 1708 CNPJ 11.444.777/0001-61 Nome empresarial "
             "PRESTADORA DE SERVICOS SA | Jan Fev Mar Abr Mai Jun Jul Ago Set Out Nov Dez Total | Rendimentos tributáveis",
             "12.000,00 | Imposto retido", "Data: ", "Declarante: 11.444.777/0001-61 Versão 1.5 Página 1"});
  // None of the items has an illness value, so page 1 has no illness row.
  EXPECT_FALSE(paginas[0].contains(QStringLiteral("Moléstia")));
  // Each annex on its own page under its heading; each process names its own number and lawyer.
  contem(2, {"Fundo ou clube de investimentos | CNPJ Nome empresarial | 99.988.877/7000-02 FUNDO ALFA",
             "Código receita 3277 CPF 222.333.444-05 Nome COTISTA DO FUNDO", "Página 2"});
  // TIPO_PROCESSO '1' prints "Justiça federal". Its lawyer's number and name stand under the
  // process number.
  contem(3, {"Justiça do trabalho/federal/estadual/Distrito Federal : Justiça federal",
             "Número do processo CPF    Advogado | 12.345.678/0001-95 529.982.247-25 DR PRIMEIRO",
             "Código receita 5928 CPF 333.444.555-08 Nome RECLAMANTE UM", "Página 3"});
  // The page for the process with TIPO_PROCESSO '2' uses the wider CPF/CNPJ headings.
  contem(4, {"Justiça do trabalho/federal/estadual/Distrito Federal : Justiça do trabalho",
             "Número do processo CPF/CNPJ    Advogado/Escritório de advocacia | 22.345.678/0001-49 | Código receita",
             "RECLAMANTE DOIS", "Página 4"});
  // Source 4 has no lawyer, so the number and name of source 3's process and lawyer must not
  // appear on its page.
  EXPECT_FALSE(paginas[3].contains(QStringLiteral("12.345.678/0001-95")));
  EXPECT_FALSE(paginas[3].contains(QStringLiteral("DR PRIMEIRO")));
  // Accumulated income: the process and the beneficiary once for two items of both; only the
  // months with a value, and the total; the court's items on a page of their own.
  contem(5, {"Rendimentos recebidos acumuladamente - RRA - Declarante",
             "Número do processo/requerimento CPF/CNPJ advogado Advogado/Escritório de advocacia | 111 | "
             "Código receita 1889 CPF/Beneficiário 555.666.777-20 Nome BENEFICIARIA RRA",
             "Natureza do rendimento recebido acumuladamente: Aposentadoria", "Março 1.234,50 0,00 0,00 0,00 0,00 0,00 0,0",
             "Total 1.234,50", "Natureza do rendimento", "Março 10,00", "Total 10,00", "Página 5"});
  // Items 1 and 2 share the process and the beneficiary, so each heading is printed once for both.
  EXPECT_EQ(paginas[4].count(QStringLiteral("Número do processo/requerimento")), 1);
  EXPECT_EQ(paginas[4].count(QStringLiteral("CPF/Beneficiário")), 1);
  // Only months with a value are listed, and items 1 and 2 have only March.
  EXPECT_FALSE(paginas[4].contains(QStringLiteral("Abril")));
  contem(6, {"Rendimentos recebidos acumuladamente - RRA - Justiça", "CPF advogado Advogado | 222 529.982.247-25",
             "Abril 20,00 0,00 0,00 0,00 0,00 0,00 3,0", "Total 20,00 0,00 0,00 0,00 0,00 0,00 3,0", "Página 6"});
  // Abroad: a company with a code that is no number gets the text of 900.
  contem(7, {"Rendimentos pagos a residentes ou domiciliados no exterior", "CNPJ: Nome empresarial: FOREIGN CORP",
             "País ESTADOS UNIDOS NIF", "Motivo de não preenchimento do NIF: País não exige NIF",
             "Não há relação entre a fonte pagadora e a beneficiária no exterior.",
             "Data Código receita Tipo rendimento Forma tributação Valor pago em R$ IRRF", "10/05/2013",
             "R$ 2.500,00 R$ 375,00", "Página 7"});
  contem(8, {"Plano privado de assistência à saúde - coletivo empresarial | CNPJ: 66.000.000/0001-08 | "
             "Nome empresarial da operadora: OPERADORA SAUDE | ANS: 12345-6",
             "CPF do titular Nome do titular Valor pago no ano referente ao titular | 500.000.000-51 TITULAR DO PLANO "
             "R$ 800,00 | CPF do dependente Nome do dependente Data de nascimento Relação de dependência Valor pago no ano | "
             "FILHO SEM CPF Filho(a) R$ 200,00",
             "Página 8"});
  // The declarant block on page 1 only; the declarant in every footer.
  for (int n = 2; n <= 8; ++n) {
    // Pages 2 to 8 carry no declarant block, but each footer names the declarant and the page's
    // own number.
    EXPECT_FALSE(paginas[n - 1].contains(QStringLiteral("Responsável"))) << n;
    EXPECT_TRUE(paginas[n - 1].contains(QStringLiteral("Declarante: 11.444.777/0001-61 Versão 1.5 Página %1").arg(n))) << n;
  }

  // Printed at once: the same pages.
  Executa(empresa, false);
  EXPECT_EQ(m_saida.chamadas, QStringList({"tela", "impressora"}));
  EXPECT_EQ(Paginas(), paginas);
}

// A person with no lines of their own and a single fund item: page 1 holds only the declarant, and
// the fund starts on page 2.
TEST_F(WholeDeclaration, APersonWithoutLinesButWithAFundShowsTheFundFromPageTwo) {
  // The lambda sets the special situation and the event before the test uses the declaration, and
  // page 1 is then expected to show the event's date.
  TTolv& pessoa = Cria(kCpf, QStringLiteral("ANA SOUZA"), [](TTolv& t) {
    t.SetSituacaoEspecial(1);
    t.SetTipoEvento(2);
    t.SetDataEvento(QStringLiteral("05/03/2014"));
  });
  Roda(pessoa, QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                              "VALUES (2, '2', '999888777000', 'FUNDO ALFA', 0);\n") +
                   Linha(1, 2, "3277", "1", "222333444", "COTISTA DO FUNDO"));
  Executa(pessoa);
  const QStringList paginas = Paginas();
  ASSERT_EQ(paginas.size(), 2);
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("Data do evento: 05/03/2014 - Saída definitiva do país")));
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("CPF 111.444.777-35 Nome ANA SOUZA")));
  // A person declarant prints no company-only text.
  EXPECT_FALSE(paginas[0].contains(QStringLiteral("perante o CNPJ")));
  EXPECT_FALSE(paginas[0].contains(QStringLiteral("Fundo")));
  EXPECT_FALSE(paginas[0].contains(QStringLiteral("Código receita")));
  EXPECT_TRUE(paginas[1].contains(QStringLiteral("Fundo ou clube de investimentos | CNPJ Nome empresarial | "
                                                 "99.988.877/7000-02 FUNDO ALFA | Código receita 3277")));
  // The fund page leaves the declarant's name out of its body.
  EXPECT_FALSE(paginas[1].contains(QStringLiteral("ANA SOUZA")));
}

// With an empty database, no output is made; one message is shown instead.
TEST_F(WholeDeclaration, NothingToPrintIsToldAndNoPageIsMade) {
  TTolv& pessoa = Cria(kCpf, QStringLiteral("ANA SOUZA"));
  Executa(pessoa);
  EXPECT_TRUE(m_saida.chamadas.isEmpty());
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, "Não existem dados a serem impressos.");
}

// The reader on its own: payments merged into their payee (those of a payee not asked skipped), an
// operator without holders in one row, dependants merged into their holder, and Reinicia.
TEST_F(WholeDeclaration, TheReaderMergesEachSectionsRowsByTheirKey) {
  // The reader test uses the company declarant.
  TTolv& empresa = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  using L = LeituraDeclaracaoCompleta;
  // Each call opens its own connection and read-snapshot transaction, and the reader lives only
  // while f runs, so each call sees the database as it is at that moment.
  const auto le = [&](const std::function<void(L&)>& f) {
    ConexaoDeclaracaoPropria conexao(empresa.GetNomeBancoDeclaracao());
    bd::Transacao t(conexao.Conexao(), bd::OpcoesTransacao::retratoLeitura());
    L leitura(t);
    f(leitura);
  };
  // An empty database has no data, and reading RRA yields nothing rather than failing.
  le([](L& l) {
    EXPECT_FALSE(l.TemDados());
    L::Rra r;
    EXPECT_FALSE(l.ProximoRra(r));
  });
  // The payees are inserted with ids 1, 3, 2, and payee 1's payments are 20 first and then 10.
  // Operator 1 has no holder; operator 2 has holder 5 with two dependants, one without a birth
  // date.
  Roda(empresa, QStringLiteral(
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_MAR, QTDE_MESES_DEZ) "
      "VALUES (1, '2', '555666777', 'Pensão', '222', 1234.5, 3);\n"
      "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
      "VALUES (1, 'N1', 249, '2', 'PRIMEIRA');\n"
      "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
      "VALUES (3, 'N3', 249, '1', 'TERCEIRA');\n"
      "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
      "VALUES (2, 'N2', 249, '1', 'SEGUNDA');\n"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
      "VALUES (1, 1, '0473', 20, 2);\n"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
      "VALUES (2, 2, '0473', 99, 9);\n"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
      "VALUES (3, 1, '0473', 10, 1);\n"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
      "VALUES (4, 3, '0473', 30, 3);\n"
      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, '2', '660000000001', '111111');\n"
      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (2, '2', '770000000001', '222222');\n"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (5, 2, '1', '500000000', 800);\n"
      "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, TPD_VL_PAGO) "
      "VALUES (1, 5, 'FILHO', '20050102', '04', 200);\n"
      "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, TPD_VL_PAGO) "
      "VALUES (2, 5, 'FILHA', '', '04', 100);\n"));
  le([](L& l) {
    EXPECT_TRUE(l.TemDados());
    // Two passes, each after Reinicia, must read the same rows, so the reader must start over from
    // the beginning every time.
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez);
      l.Reinicia();
      L::Rra r;
      ASSERT_TRUE(l.ProximoRra(r));
      EXPECT_EQ(r.tipo.trimmed(), "2");
      EXPECT_EQ(r.natureza, "Pensão");
      // meses is indexed by month and then by column: [2][0] is March's income, 1234.5, and
      // [11][6] is December's month count, 3. Columns that were not filled compare equal to a
      // default Valor.
      EXPECT_EQ(r.meses[2][0], Valor::deTexto(u"1.234,50"));
      EXPECT_EQ(r.meses[11][6], Valor::deReais(3));
      EXPECT_EQ(r.meses[0][0], Valor());
      EXPECT_FALSE(l.ProximoRra(r));
      QStringList remessas;
      L::Remessa remessa;
      L::Pagamento p;
      // Payees come out by id, PRIMEIRA, SEGUNDA, TERCEIRA, although they were inserted in another
      // order.
      while (l.ProximaRemessa(remessa)) {
        QString linha = remessa.nome;
        while (remessa.id != 2 && l.ProximoPagamento(remessa.id, p)) linha += u' ' + p.valor.formata(2, true);
        remessas << linha;
      }
      // PRIMEIRA's two payments are expected as 10,00 then 20,00, the reverse of their insertion.
      EXPECT_EQ(remessas, (QStringList{"PRIMEIRA 10,00 20,00", "SEGUNDA", "TERCEIRA 30,00"}));
      QStringList planos;
      L::Titular t;
      L::Dependente d;
      while (l.ProximoTitular(t)) {
        // An operator with no holder comes as one row with temTitular false. Dependants are read
        // only under a holder.
        QString linha = t.ans + (t.temTitular ? u' ' + t.cpf : QString());
        while (t.temTitular && l.ProximoDependente(t.id, d)) linha += u' ' + d.nome + u'/' + d.nascimento;
        planos << linha;
      }
      // Dependants without a number in the order they were kept.
      EXPECT_EQ(planos, (QStringList{"111111", "222222 500000000 FILHO/20050102 FILHA/"}));
    }
  });
}

// 1,199 health-plan operators without holders, each heading its page after page 1 (a page that
// costs one row to lay out): three batches in the preview.
TEST_F(WholeDeclaration, AThousandTwoHundredPagesComeInBatchesOfFiveHundredNumberedOn) {
  TTolv& empresa = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  Roda(empresa, QStringLiteral("SET TERM ^ ;\n"
                               "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN\n"
                               "  WHILE (I <= 1200) DO BEGIN\n"
                               "    INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV)\n"
                               "    VALUES ('2', LPAD(:I, 12, '0'), 'OPERADORA ' || LPAD(:I, 4, '0'), 'O');\n"
                               "    INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS)\n"
                               "    VALUES (:I, '2', LPAD(:I, 12, '0'), '123456');\n"
                               "    I = I + 1;\n"
                               "  END\n"
                               "END^\n"
                               "SET TERM ; ^\n"));
  // Builds the report by hand so that each batch can be prepared and counted.
  TFoRelatoDeclaracaoDed relatorio(Indice());
  ASSERT_TRUE(relatorio.Carrega(empresa));
  relatorio.Prepara();
  ASSERT_FALSE(relatorio.SemDados());
  relatorio::Relatorio& rel = relatorio.Relatorio();
  const struct {
    int primeira, ultima;
  } lotes[] = {{1, 500}, {501, 1000}, {1001, 1200}};
  for (size_t i = 0; i < std::size(lotes); ++i) {
    SCOPED_TRACE(i);
    relatorio::PaginasRelatorio paginas;
    // The first batch comes from prepara and each later one from preparaProximoLote. Both return
    // the number of pages made: 500, 500 and 200.
    const int feitas = i == 0 ? rel.prepara(paginas) : rel.preparaProximoLote(paginas);
    ASSERT_EQ(feitas, lotes[i].ultima - lotes[i].primeira + 1);
    // Another batch is due only after the first two.
    EXPECT_EQ(rel.temProximoLote(), i + 1 < std::size(lotes));
    const QStringList primeira = LeitorPaginas::Linhas(paginas.pagina(1));
    const QStringList ultima = LeitorPaginas::Linhas(paginas.pagina(paginas.quantidade()));
    // Page numbers carry on across batches: the second batch starts at "Página 501", not at 1.
    EXPECT_TRUE(primeira.last().endsWith(QStringLiteral("Página %1").arg(lotes[i].primeira)));
    EXPECT_TRUE(ultima.last().endsWith(QStringLiteral("Página %1").arg(lotes[i].ultima)));
    // Only the first batch holds the declarant block.
    EXPECT_EQ(primeira.contains(QStringLiteral("Responsável pelo preenchimento")), i == 0);
    // A later batch goes on with the operator it stands on, under its heading.
    if (i > 0) {
      EXPECT_TRUE(primeira.join(u'|').contains(QStringLiteral("OPERADORA %1").arg(lotes[i].primeira, 4, 10, QLatin1Char('0'))))
          << primeira.join(u'|').toStdString();
    }
  }
  // After the last batch, asking for one more makes no pages.
  relatorio::PaginasRelatorio nada;
  EXPECT_EQ(rel.preparaProximoLote(nada), 0);
}

// The last page of a batch is as full as any other: batch after batch, the preview shows the
// pages of one printing, an entry that runs past a batch going on at the start of the next.
TEST_F(WholeDeclaration, EachBatchsLastPageIsFilledLikeAnyOther) {
  // The company declarant with 40 lines of its own.
  TTolv& empresa = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  QString sql;
  for (int i = 1; i <= 40; ++i) {
    const QByteArray numero = QByteArray::number(100000000 + i);
    const QByteArray nome = "BENEFICIARIO " + QByteArray::number(i);
    // Every third line (i divisible by 3) is a company under 1708; the rest are people under 0561.
    // The lines differ in height, so page breaks fall at varying places.
    sql += Linha(i, 1, i % 3 ? "0561" : "1708", i % 3 ? "1" : "2", numero.constData(), nome.constData());
  }
  Roda(empresa, sql);
  TFoRelatoDeclaracaoDed relatorio(Indice());
  ASSERT_TRUE(relatorio.Carrega(empresa));
  relatorio.Prepara();
  relatorio::Relatorio& rel = relatorio.Relatorio();
  // Keeps the report's own cut so that it can be restored for the batched run.
  const relatorio::Relatorio::CorteLote corte = rel.corteLote();
  // With a batch size of 0, the one prepara call below is taken as the whole report, the reference
  // for the batched run.
  rel.setLotePaginas(0);
  relatorio::PaginasRelatorio inteiro;
  rel.prepara(inteiro);
  const auto esperadas = LeitorPaginas::LinhasDasPaginas(inteiro);
  // More than eight pages, so the run in threes has at least three batches.
  ASSERT_GT(esperadas.size(), 8u);
  // The report's own cut, in batches of three pages.
  rel.setLotePaginas(3, corte);
  std::vector<QStringList> vistas;
  relatorio::PaginasRelatorio lote;
  // Prepares the first batch, then one more each turn until none is due. limpa empties lote so
  // that each batch's pages are collected once.
  for (int feitas = rel.prepara(lote);; feitas = rel.preparaProximoLote(lote)) {
    EXPECT_LE(feitas, 3);
    for (const QStringList& p : LeitorPaginas::LinhasDasPaginas(lote)) vistas.push_back(p);
    if (!rel.temProximoLote()) break;
    // Every batch before the last has exactly three pages, so no batch may stop short.
    EXPECT_EQ(feitas, 3);
    lote.limpa();
  }
  // Batch after batch, the pages must match the whole report page for page, line for line.
  ASSERT_EQ(vistas.size(), esperadas.size());
  for (size_t n = 0; n < vistas.size(); ++n) EXPECT_EQ(vistas[n], esperadas[n]) << n + 1;
}

}  // namespace t_fo_relato_declaracao_ded_testes
