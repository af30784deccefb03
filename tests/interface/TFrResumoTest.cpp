/*
 * Tests the summary page by opening it inside a real declaration container over a prepared test
 * database, then reading its fields, its detail grid and its codes grid. Abre prepares the
 * declaration, fixes its generation date, builds the container with the chosen annex groups, and
 * then creates, initializes, shows and enters the page, in that order. Each test calls Abre once
 * before any check. TearDown undoes this in reverse: first the page, then the container, then the
 * declaration's items, and last the databases.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "controles/TEditData.h"
#include "controles/TTolvEdit.h"
#include "nucleo/ResumoTeste.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TFrResumo.h"
#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/modelo/TResumo.h"
#include "suporte/LeiauteTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fr_resumo_testes {

namespace {

// The summary page inside a page container that shows funds and processes as asked.
class SummaryPage : public declaracao_teste::ComBancos {
 protected:
  // judicial and ano are passed on to the preparation of the test declaration. fundos and
  // processos only choose which annex groups the container shows, and that decides which rows the
  // detail grid lists.
  void Abre(bool judicial, bool fundos, bool processos, const QString& ano = QStringLiteral("2013")) {
    resumo_teste::Prepara(m_pasta, m_tolv, judicial, ano);
    // A fixed generation date, so the date field can be compared against 20/02/2014.
    m_tolv.SetDataGeracao(QDateTime(QDate(2014, 2, 20), QTime(10, 30)));
    conteiner = std::make_unique<TFrDeclaracao>();
    conteiner->SetDeclaracao(&m_tolv);
    conteiner->MostraFundos(fundos);
    conteiner->MostraProcessos(processos);
    // The page is created with the container as its parent widget. The unique_ptr owns the
    // container, and pagina is never deleted on its own.
    pagina = new TFrResumo(conteiner.get());
    pagina->resize(760, 520);
    TContextoPagina contexto;
    contexto.declaracao = &m_tolv;
    contexto.conteiner = conteiner.get();
    pagina->Inicializa(contexto);
    pagina->show();
    // Entering the frame is the step the tests rely on to load values into the page. Calling it
    // again rereads the declaration, as NothingCanBeChanged does after clearing the date.
    pagina->FrameEnter();
  }
  void TearDown() override {
    // The null check covers a test that failed before Abre created the page.
    if (pagina) pagina->Finaliza();
    // The container, and the page under it, go before the items they point at are released and
    // before the databases close.
    conteiner.reset();
    m_tolv.LiberaItens();
    ComBancos::TearDown();
  }
  // The column is looked up by field name, so the checks do not depend on column order.
  QString Celula(int linha, const char* campo) {
    return pagina->DbgDiscriminado()->model()->index(linha, pagina->Coluna(campo)).data().toString();
  }
  // Checks whether the detail tab is shown in the tab widget, not just whether it exists.
  bool Discriminado() { return pagina->PgResumo()->isTabVisible(pagina->PgResumo()->indexOf(pagina->TsDiscriminado())); }

  TTolv m_tolv;
  std::unique_ptr<TFrDeclaracao> conteiner;
  TFrResumo* pagina = nullptr;
};

TEST_F(SummaryPage, ShowsTheOverallTotalsAndOneRowPerSource) {
  Abre(true, true, true);
  EXPECT_EQ(pagina->PgResumo()->currentWidget(), pagina->TsGeral());
  EXPECT_EQ(pagina->findChild<QLineEdit*>(QStringLiteral("DeTotRend"))->text(), QStringLiteral("20.300,00"));
  EXPECT_EQ(pagina->findChild<QLineEdit*>(QStringLiteral("DeTotBen"))->text(), QStringLiteral("4"));
  EXPECT_EQ(pagina->findChild<QLineEdit*>(QStringLiteral("DeTotAnoAtual"))->text(), QStringLiteral("1.234,56"));
  EXPECT_EQ(pagina->DtpDataGera()->Data(), QDate(2014, 2, 20));
  ASSERT_TRUE(Discriminado());
  QAbstractItemModel* m = pagina->DbgDiscriminado()->model();
  // Three rows, one per source, because every annex group is on.
  ASSERT_EQ(m->rowCount(), 3);
  EXPECT_EQ(Celula(0, "TIPO_FONTE"), QStringLiteral("Adm"));
  // The first row holds the declarant's own number, formatted.
  EXPECT_EQ(Celula(0, "CPF_CNPJ"), m_tolv.GetContribuinte().GetFormatado());
  EXPECT_EQ(Celula(0, "NM_NM_EMPR"), QStringLiteral("ADMINISTRADORA DE FUNDOS LTDA"));
  EXPECT_EQ(Celula(1, "TIPO_FONTE"), QStringLiteral("FC"));
  EXPECT_EQ(Celula(1, "CPF_CNPJ"), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(Celula(1, "TOT_REND"), QStringLiteral("800,00"));
  EXPECT_EQ(Celula(2, "TIPO_FONTE"), QStringLiteral("Just Trab/Fed"));
  EXPECT_EQ(Celula(2, "TOT_IRRF"), QStringLiteral("1.800,00"));
  EXPECT_EQ(m->headerData(pagina->Coluna("CPF_CNPJ"), Qt::Horizontal).toString(),
            QStringLiteral("Fonte Pagadora/\nNº do Processo"));
  EXPECT_FALSE(pagina->DbgDiscriminado()->isColumnHidden(pagina->Coluna("TOT_DEP_SUBJUD")));
  // The codes of the lines, each once.
  EXPECT_EQ(pagina->GradeCodigos()->model()->rowCount(), 4);
  EXPECT_EQ(pagina->GradeCodigos()->model()->index(0, 0).data().toString(), QStringLiteral("0561"));
}

TEST_F(SummaryPage, WithoutJudicialTotalsTheTwoGroupsGoAndTheOthersMoveUp) {
  Abre(false, true, false);
  EXPECT_FALSE(pagina->Grupo("GbCompensacao")->isVisible());
  EXPECT_FALSE(pagina->Grupo("GbExigibilidade")->isVisible());
  // No hole is left where the hidden groups stood: the next ones follow closer than a group is tall.
  QWidget* totais = pagina->Grupo("GbTotais");
  QWidget* gravacao = pagina->Grupo("GbGravacao");
  QWidget* codigos = pagina->Grupo("GbCodigos");
  EXPECT_TRUE(DeCimaParaBaixo({totais, gravacao, codigos}));
  const int altura = totais->height();
  EXPECT_LT(RetanguloEm(gravacao).top() - RetanguloEm(totais).bottom(), altura);
  EXPECT_LT(RetanguloEm(codigos).top() - RetanguloEm(gravacao).bottom(), altura);
  // Each group still lies inside its parent after moving up.
  for (QWidget* g : {totais, gravacao, codigos}) EXPECT_TRUE(DentroDe(g, g->parentWidget()));
  // The current-year total column is hidden in this setup too.
  EXPECT_TRUE(pagina->DbgDiscriminado()->isColumnHidden(pagina->Coluna("TOT_ANO_ATU")));
  // Funds shown, processes not: the process is not listed.
  EXPECT_EQ(pagina->DbgDiscriminado()->model()->rowCount(), 2);
}

TEST_F(SummaryPage, OnlyProcessesListTheDeclarantFirst) {
  // With only processes shown, a declarant row ("Decl") heads the list in place of an
  // administrator row.
  Abre(false, false, true);
  ASSERT_TRUE(Discriminado());
  ASSERT_EQ(pagina->DbgDiscriminado()->model()->rowCount(), 2);
  EXPECT_EQ(Celula(0, "TIPO_FONTE"), QStringLiteral("Decl"));
  EXPECT_EQ(Celula(1, "TIPO_FONTE"), QStringLiteral("Just Trab/Fed"));
}

TEST_F(SummaryPage, ADeclarationWithoutAnnexesHidesTheDetail) {
  // The year 2003 with no annexes: the detail tab is not visible at all.
  Abre(false, false, false, QStringLiteral("2003"));
  EXPECT_FALSE(Discriminado());
}

TEST_F(SummaryPage, TheYear2004TitlesTheLawyer) {
  // Same column as in the first test, but the year 2004 changes the header text.
  Abre(false, false, true, QStringLiteral("2004"));
  EXPECT_EQ(pagina->DbgDiscriminado()->model()->headerData(pagina->Coluna("CPF_CNPJ"), Qt::Horizontal).toString(),
            QStringLiteral("Fonte Pagadora/\nAdvogado/Esc. Advocacia"));
}

TEST_F(SummaryPage, NothingCanBeChanged) {
  Abre(false, true, true);
  // Typing into the date control leaves the stored date unchanged.
  pagina->DtpDataGera()->SetTexto(QStringLiteral("01/01/2014"));
  EXPECT_EQ(pagina->DtpDataGera()->Data(), QDate(2014, 2, 20));
  auto* volumes = pagina->findChild<QLineEdit*>(QStringLiteral("DeQtdVolumes"));
  EXPECT_TRUE(volumes->isReadOnly());
  // A declaration never written shows no date and no button.
  m_tolv.SetDataGeracao(TTolv::DataZero());
  pagina->FrameEnter();
  // The zero date shows as an empty, invalid date.
  EXPECT_FALSE(pagina->DtpDataGera()->Data().isValid());
  EXPECT_FALSE(pagina->DtpDataGera()->BotaoCalendario()->isVisible());
  // A total changed elsewhere shows at once.
  m_tolv.GetResumoGeral().GetTotIrrf().SetValorMonetario(Valor::deReais(5));
  // No FrameEnter call comes between the change and this check, so the update cannot come from
  // re-entering the page.
  EXPECT_EQ(pagina->findChild<QLineEdit*>(QStringLiteral("DeTotIrrf"))->text(), QStringLiteral("5,00"));
}

}  // namespace

}  // namespace t_fr_resumo_testes
