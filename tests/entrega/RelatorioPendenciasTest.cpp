// The pendency report: what each row prints, and the texts of a run with errors and warnings as
// the PDF carries them.

#include <QTemporaryDir>

#include "VerificacaoTeste.h"
#include "entrega/gui/RelatorioPendencias.h"
#include "entrega/TVerificacaoPendencias.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "suporte/ConferenciaImpressao.h"
#include "suporte/TextoPdf.h"
#include "suporte/TextosLongos.h"

// Its own scope: the test programs are built several files to a unit.
namespace relatorio_pendencias_testes {

namespace {

using namespace verificacao_teste;
using C = TFrRelPendencias::Componente;

LinhaVerificacao Linha(const QString& descricao, int gravidade = LinhaVerificacao::kOutra) {
  LinhaVerificacao l;
  l.descricao = descricao;
  l.gravidade = gravidade;
  return l;
}

struct CasoLinha {
  const char* descricao;
  C anterior;
  C componente;
  const char* impresso;
};

class ReportLine : public testing::TestWithParam<CasoLinha> {};

TEST_P(ReportLine, ComponentAndText) {
  const CasoLinha& caso = GetParam();
  const LinhaVerificacao linha = Linha(QString::fromUtf8(caso.descricao));
  const C componente = TFrRelPendencias::ComponenteDe(linha.Tipo(), caso.anterior);
  EXPECT_EQ(componente, caso.componente);
  EXPECT_EQ(TFrRelPendencias::TextoImpresso(linha, componente), QString::fromUtf8(caso.impresso));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReportLine,
    testing::Values(CasoLinha{"0811.444.777/0001-61     EMPRESA", C::Nenhum, C::Declarantes,
                              "11.444.777/0001-61     EMPRESA"},
                    CasoLinha{"09Rendimentos pagos", C::Nenhum, C::Fundos, "Rendimentos pagos"},
                    CasoLinha{"1100012345620135010001     Processo", C::Nenhum, C::Fundos,
                              "00012345620135010001     Processo"},
                    CasoLinha{"30Plano", C::Nenhum, C::Fundos, "Plano"},
                    CasoLinha{"10Beneficiários", C::Nenhum, C::Quadros, "Beneficiários"},
                    CasoLinha{"20Beneficiários", C::Nenhum, C::QuadrosOk, "Beneficiários"},
                    CasoLinha{"01Valor inválido.", C::Nenhum, C::Erros, "ERRO : Valor inválido."},
                    CasoLinha{"00Data do laudo não informada.", C::Nenhum, C::Erros,
                              "AVISO: Data do laudo não informada."},
                    CasoLinha{"                  ", C::Erros, C::Nenhum, ""},
                    // A beneficiary's row of accumulated income prints as the row before it.
                    CasoLinha{"13529.982.247-25 - BELTRANO", C::Fundos, C::Fundos, "529.982.247-25 - BELTRANO"}));

TEST(PendingItemsReport, LongTextsAreCut) {
  const LinhaVerificacao erro = Linha(QStringLiteral("01") + QString(250, u'x'), LinhaVerificacao::kErro);
  EXPECT_EQ(TFrRelPendencias::TextoImpresso(erro, C::Erros).size(), 7 + 193);
  const LinhaVerificacao quadro = Linha(QStringLiteral("10") + QString(250, u'y'));
  EXPECT_EQ(TFrRelPendencias::TextoImpresso(quadro, C::Quadros).size(), 120);
}

TEST(PendingItemsReport, DeclarantNumberInTheFooter) {
  EXPECT_EQ(TFrRelPendencias::NiDoCabecalho(QStringLiteral("11.444.777/0001-61     EMPRESA 2")), "11.444.777/0001-61");
  EXPECT_EQ(TFrRelPendencias::NiDoCabecalho(QStringLiteral("123.456.789-09     FULANO")), "123.456.789-09");
  // The warning cap's row is no declarant's: its 5000 never reaches the footer.
  EXPECT_EQ(TFrRelPendencias::NiDoCabecalho(
                QStringLiteral("ATINGIDOS 5000 AVISOS! AGORA SOMENTE ERROS SERÃO MOSTRADOS.")),
            QString());
}

TEST(PendingItemsReport, EmptyListPrintsOnePageWithZeroTotals) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("vazio.pdf"));
  TFrRelPendencias relatorio({}, 0, 0, QDate(2014, 3, 5));
  QString erro;
  ASSERT_TRUE(relatorio::EscrevePdf(relatorio.QrpPendencias(), arquivo, &erro)) << erro.toStdString();
  const QString texto = TextoPdf(arquivo);
  EXPECT_EQ(texto.count(u'\f'), 1);
  EXPECT_TRUE(texto.contains(QStringLiteral("Verificação de pendências")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Total de erros: 0000")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Total de avisos: 0000")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Data: 05/03/2014")));
}

// The longest rows: a company's name of 150 characters in the declaration's row and in a finding
// at its cut of 193, findings in words and in one unbroken run, and beneficiaries' names of wide
// letters. Each prints whole within its row, no smaller than 7 points, on the page record, a
// printer and a PDF.
TEST(PendingItemsReport, LongestRowsStayWithinTheRow) {
  const QString nome = TextoLongo(QStringLiteral("WAGNER MOHAMMED HOWARD MÜLLER "), 150);
  const QString largo = TextoLongo(QStringLiteral("WMW MOWM "), 150);
  const std::vector<LinhaVerificacao> linhas = {
      Linha(QStringLiteral("0811.444.777/0001-61     ") + nome + QStringLiteral("     Ano-calendário: 2013")),
      Linha(QStringLiteral("10Beneficiários")),
      Linha(QStringLiteral("01Dedução indevida para código/beneficiário: 3208 529.982.247-25 ") + nome,
            LinhaVerificacao::kErro),
      Linha(QStringLiteral("01") + TextoLongo(QStringLiteral("DEDUÇÃO INDEVIDA PARA CÓDIGO/BENEFICIÁRIO: 3208 MWM "),
                                          250),
            LinhaVerificacao::kErro),
      Linha(QStringLiteral("00") + QString(250, u'W'), LinhaVerificacao::kAviso),
      Linha(QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior")),
      Linha(QStringLiteral("10Beneficiário - ") + largo),
      Linha(QStringLiteral("11Rendimentos recebidos acumuladamente - Declarante")),
      Linha(QStringLiteral("13529.982.247-25 - ") + largo),
      Linha(QStringLiteral("00Data do laudo não informada."), LinhaVerificacao::kAviso)};
  TFrRelPendencias relatorio(linhas, 2, 2, QDate(2014, 3, 5));
  relatorio::PaginasRelatorio paginas;
  ASSERT_EQ(relatorio.QrpPendencias().preparaTudo(paginas), 1);
  ConferenciaImpressao::Confere(paginas, QStringLiteral("pendências, dados extremos"));

  QStringList esperados;
  C anterior = C::Nenhum;
  for (const LinhaVerificacao& l : linhas) {
    anterior = TFrRelPendencias::ComponenteDe(l.Tipo(), anterior);
    esperados << TFrRelPendencias::TextoImpresso(l, anterior);
  }
  QStringList impressos;
  const relatorio::PaginaRelatorio pagina = paginas.pagina(1);
  for (const relatorio::ItemPagina& item : pagina.itens()) {
    if (item.tipo != relatorio::ItemPagina::Tipo::Texto || !esperados.contains(item.texto)) continue;
    impressos << item.texto;
    EXPECT_GE(pagina.recursos()->fonte(item.recurso).pointSizeF(), 7.0) << item.texto.toStdString();
  }
  EXPECT_EQ(impressos, esperados);
}

// A run over a declaration with errors and warnings, printed as the user would get it.
class ReportOfARun : public WithIndex {
 protected:
  // One error and two warnings.
  void Verifica() {
    m_ajusta = [](TTolv& t) { t.SetInPlanoSaude(1); };
    Cria(kMatriz);
    Roda(kMatriz, QStringLiteral(R"(
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_ABR,
  VL_DEDUCAO_ABR) VALUES (2, 1, '3208', '1', '529982247', 'BELTRANO DA SILVA', 1000, 10);
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, IN_MOLESTIA, VL_MOLESTIA_FEV, QTDE_MESES_FEV)
  VALUES (3, '1', '529982247', 'APOSENTADORIA', 'S', 10, 1);
)"));
    run.SetServicos(&m_servicos);
    run.SetDeclaracoes({Entrada(kMatriz)});
    int contador = 0;
    ASSERT_TRUE(run.ExecutarVerificacao(contador));
    ASSERT_EQ(run.GetNumErros(), 1);
    ASSERT_EQ(run.GetNumAvisos(), 2);
  }
  TVerificacaoPendencias run;

 private:
  ServicosFalsos m_servicos;
};

TEST_F(ReportOfARun, TextsOfThePdf) {
  ASSERT_NO_FATAL_FAILURE(Verifica());

  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("pendencias.pdf"));
  QString erro;
  ASSERT_TRUE(EscreveRelPendencias(run, arquivo, &erro)) << erro.toStdString();
  // The layout spreads a line's texts apart: blanks are compared as one.
  const QString texto = TextoPdf(arquivo).simplified();
  for (const char* esperado :
       {"Verificação de pendências", "11.444.777/0001-61 EMPRESA TESTE LTDA Ano-calendário: 2013",
        "Identificação do declarante",
        "AVISO: Plano privado de assistência à saúde sem o preenchimento da respectiva ficha.",
        "Responsável pelo preenchimento da declaração", "Beneficiários",
        "ERRO : Dedução indevida para código/beneficiário: 3208 529.982.247-25 Abr.",
        "Rendimentos recebidos acumuladamente - Declarante", "529.982.247-25 - BELTRANO DA SILVA",
        "AVISO: Data do laudo não informada.", "Total de erros: 0001", "Total de avisos: 0002",
        "Declarante: 11.444.777/0001-61", "Versão 1.5", "Página 1 de 1"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
  // The section without findings has its title (and the picture of a clean section).
  EXPECT_TRUE(texto.contains(QStringLiteral("Responsável perante o CNPJ")));
  // The rows' kinds are not printed.
  EXPECT_FALSE(texto.contains(QStringLiteral("0811.")));
  EXPECT_FALSE(texto.contains(QStringLiteral("20Benef")));
}

// As a printer and a PDF file have the pages: every text at its font's size and within its box.
TEST_F(ReportOfARun, TextsKeepTheirSizeAndBoxesOnPaper) {
  ASSERT_NO_FATAL_FAILURE(Verifica());
  TFrRelPendencias relatorio(run.GetLinhas(), run.GetNumErros(), run.GetNumAvisos(), QDate(2014, 3, 5));
  relatorio::PaginasRelatorio paginas;
  ASSERT_EQ(relatorio.QrpPendencias().preparaTudo(paginas), 1);
  ConferenciaImpressao::Confere(paginas, QStringLiteral("pendências"));
}

}  // namespace

}  // namespace relatorio_pendencias_testes
