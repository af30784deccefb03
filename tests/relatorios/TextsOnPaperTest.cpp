#include <gtest/gtest.h>

#include "DeclaracaoMaxima.h"
#include "MoldurasTeste.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "suporte/ConferenciaImpressao.h"

// Its own scope: the test programs are built several files to a unit.
namespace texts_on_paper_testes {

using namespace relatorios_teste;

namespace {

// The declaration reports over the declaration with the longest names and widest amounts, as a
// printer and a PDF file have them: every text at its font's size and within its box there.
class TextsOnPaper : public DeclaracaoMaxima {
 protected:
  void SetUp() override {
    DeclaracaoMaxima::SetUp();
    m_tolv = &Monta();
  }
  TTolv* m_tolv = nullptr;
};

TEST_F(TextsOnPaper, EveryDeclarationReportKeepsItsTextsInTheirBoxes) {
  // Within their boxes on paper, and within their frames, none struck through by a rule.
  const auto Confere = [](const relatorio::PaginasRelatorio& paginas, const QString& relatorio, int ate = 3) {
    ConferenciaImpressao::Confere(paginas, relatorio, ate);
    ConfereMolduras(paginas, relatorio, ate);
  };
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(*m_tolv, Indice(), true, true);
  Confere(m_saida.paginas, QStringLiteral("totais por código - analítico"));
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(*m_tolv, Indice(), true, false);
  Confere(m_saida.paginas, QStringLiteral("totais por código - sintético"));
  ExecutaRelatorio<TFoRelatoListBenef2010>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("lista de beneficiários"));
  ExecutaRelatorio<TFoRelatoResumo>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("resumo"));
  ExecutaRelatorio<TFoRelatoDeclaracaoDed>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("declaração completa"), 4);
  ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(*m_tolv, Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("total mensal por código"));
  ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), Indice(), true);
  Confere(m_saida.paginas, QStringLiteral("gerencial"));
}

// A company's name may be one run of letters without a blank, as long as the database keeps it:
// wherever the list prints one (a beneficiary, a fund, a process's lawyer, a payee abroad), it
// breaks inside the word and stays within its box, on paper as on the page, and reads whole.
class NamesWithoutBlanks : public ComDeclaracoes {};

TEST_F(NamesWithoutBlanks, BreakInsideTheWordWithinTheirBoxes) {
  const QString nome = QStringLiteral("EMPRESAWMUITOLONGA").repeated(9).left(150);
  TTolv& t = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DECLARANTE LTDA"));
  m_pasta.roda(t.GetNomeBancoDeclaracao(),
               QStringLiteral(
                   "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '114447770001', '%1');\n"
                   "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN)"
                   " VALUES (1, 1, '1708', '2', '114447770001', 10);\n"
                   "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                   "'999888777000', '%1', 0);\n"
                   "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN)"
                   " VALUES (2, 2, '6800', '2', '114447770001', 10);\n"
                   "INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
                   "NM_ADVOGADO) VALUES (3, '00000000000000000001', 1, '2', '2', '114447770001', '%1');\n"
                   "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN)"
                   " VALUES (3, 3, '5936', '2', '114447770001', 10);\n"
                   "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, "
                   "TREM_NOME) VALUES (1, '%2', 249, '2', '114447770001', '%1');\n"
                   "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO) "
                   "VALUES (1, 1, '0473', 10);\n")
                   .arg(nome, QString(30, u'W')));
  ExecutaRelatorio<TFoRelatoListBenef2010>(t, Indice(), true);
  ConferenciaImpressao::Confere(m_saida.paginas, QStringLiteral("lista de beneficiários"), 6);
  int inteiros = 0;
  for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) {
    // A page comes back by value: kept while its items are walked.
    const auto pagina = m_saida.paginas.pagina(n);
    for (const relatorio::ItemPagina& item : pagina.itens()) inteiros += item.texto.contains(nome);
  }
  // The beneficiary on each of its three pages, the fund's and the lawyer's headings, the payee.
  EXPECT_EQ(inteiros, 6);
}

}  // namespace

}  // namespace texts_on_paper_testes
